#pragma once
// The last minutes of traffic, in memory, for the support bundle.
//
// Append runs on the receive path for every line, so it only copies the bytes into a fixed
// block: no allocation once the blocks exist, no lock (the session's thread only). Whole
// blocks are dropped from the front when the oldest is past the time window or the bytes
// run over the bound; Lines() leaves out what lies before the window.

#include "nmea/TrafficRecord.h"

#include <QByteArray>
#include <QList>
#include <deque>
#include <memory>
#include <vector>

class TTrafficRing {
public:
    static constexpr qint64 DefaultKeepMs = 5 * 60 * 1000;
    static constexpr qsizetype DefaultMaxBytes = 32 << 20;

    explicit TTrafficRing(qint64 KeepMs = DefaultKeepMs, qsizetype MaxBytes = DefaultMaxBytes);

    // One line (no CR LF) at Ms since 1970 UTC; Dir 'r' received, 'w' sent.
    void Append(qint64 Ms, char Dir, const char* Line, qsizetype Size);
    void Append(qint64 Ms, char Dir, const QByteArray& Line) {
        Append(Ms, Dir, Line.constData(), Line.size());
    }
    // The lines from NowMs - KeepMs on, oldest first.
    QList<TRecordLine> Lines(qint64 NowMs) const;
    // Bytes held, blocks included whole (never more than the bound plus one block).
    qsizetype Bytes() const { return static_cast<qsizetype>(Blocks.size()) * BlockBytes; }
    void Clear();

    static constexpr qsizetype BlockBytes = 64 * 1024;
    static constexpr qsizetype MaxLine = 4096; // longer lines are cut: no wire line is that long

private:
    struct TBlock {
        std::unique_ptr<char[]> Data{new char[BlockBytes]};
        qsizetype Used = 0;
        qint64 LastMs = 0;
    };
    void NewBlock();

    qint64 KeepMs;
    qsizetype MaxBlocks;
    std::deque<TBlock> Blocks;
    TBlock Spare; // the last dropped block, reused so a full ring does not allocate
    bool HaveSpare = false;
};
