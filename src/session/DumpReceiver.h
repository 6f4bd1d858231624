#pragma once
// TDumpReceiver: one memory dump the multiplexer sends, from its announcement to its last
// block. It keeps the bytes up to the announced size (a device that sends more cannot grow
// the tool's memory), counts the blocks and watches for a stall. The session owns it while
// it runs and releases it (Procedure.h).
//
// Its end: done with the last block; failed when no block came for IdleMs ("The memory dump
// stopped after N of M blocks"); Stop() for everything else (a new announcement, a bad block,
// a lost link, Cancel), which the session tells itself.

#include "session/Procedure.h"
#include "tools/BinaryData.h"

#include <QTimer>

class TDumpReceiver : public TProcedure {
    Q_OBJECT
public:
    // The largest dump the multiplexer's memory can hold; an announcement above it is refused.
    static constexpr quint32 MaxSize = 16u * 1024 * 1024;

    // LastBlock: the number of the block that completes the dump. IdleMs: no block for this
    // long is a stall.
    TDumpReceiver(quint32 Address, quint32 Size, quint32 LastBlock, int IdleMs);

    // One block; true when it completed the dump (its number is the last one and the
    // announced bytes are all there), which ends it as done.
    bool Block(quint32 Number, const QByteArray& Bytes);
    void Stop();

    quint32 Address() const { return FAddress; }
    quint32 Size() const { return FSize; }
    quint32 Blocks() const { return LastBlock + 1; }
    quint32 BlocksReceived() const { return Received; }
    const TBinaryData& Data() const { return FData; }

private:
    QString StalledText() const;
    void End(TEnd End, const QString& Message = {});

    quint32 FAddress, FSize, LastBlock;
    quint32 Received = 0;
    TBinaryData FData;
    QTimer Idle;
};
