/*
 * Collects one announced memory dump block by block. Block keeps bytes up to the announced size,
 * and each block restarts the single-shot idle timer; if the timer fires, the dump ends as failed.
 * Every end passes through End, which stops the timer and reports only while still running.
 */
#include "session/DumpReceiver.h"
#include <QCoreApplication>

TDumpReceiver::TDumpReceiver(quint32 Address, quint32 Size, quint32 LastBlock, int IdleMs)
    : FAddress(Address), FSize(Size), LastBlock(LastBlock) {
    Idle.setSingleShot(true);
    Idle.setInterval(IdleMs);
    connect(&Idle, &QTimer::timeout, this, [this] { End(peFailed, StalledText()); });
    Idle.start();
}

bool TDumpReceiver::Block(quint32 Number, const QByteArray& Bytes) {
    if (!Running()) return false;
    ++Received;
    Idle.start();
    // Room becomes zero once the buffer is full, and later bytes are then dropped; with FSize 10,
    // 8 bytes held and a 4-byte block, only its first 2 bytes are kept.
    const qsizetype room = qsizetype(FSize) - FData.Size();
    if (room > 0) FData.Write(Bytes.left(room));
    // The last number alone does not finish the dump: if bytes are still short, it keeps waiting
    // until more arrive or the idle timer fails it.
    if (Number != LastBlock || FData.Size() != qsizetype(FSize)) return false;
    End(peDone);
    return true;
}

void TDumpReceiver::Stop() {
    End(peCancelled);
}

void TDumpReceiver::End(TEnd End, const QString& Message) {
    if (!Running()) return;
    Idle.stop();
    Finish(End, Message);
}

QString TDumpReceiver::StalledText() const {
    return QCoreApplication::translate("TSession", "The memory dump stopped after %1 of %2 blocks")
        .arg(Received)
        .arg(quint64(LastBlock) + 1);
}
