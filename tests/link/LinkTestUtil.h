#pragma once
#include "link/Comms.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <deque>
#include <functional>

// Runs the event loop until Pred holds or Ms pass.
inline bool WaitUntil(const std::function<bool()>& Pred, int Ms = 3000) {
    QDeadlineTimer deadline(Ms);
    while (!Pred()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Collects lines from the comm's queue until Count arrived or Ms passed.
inline QList<QByteArray> TakeLines(TComm& Comm, qsizetype Count, int Ms = 3000) {
    QList<QByteArray> got;
    WaitUntil(
        [&] {
            std::deque<QByteArray> d;
            Comm.Queue.TakeAll(d);
            for (auto& l : d)
                got.append(l);
            return got.size() >= Count;
        },
        Ms);
    return got;
}

inline QByteArray Framed(const QByteArray& Data) {
    return FramePacket(reinterpret_cast<const uint8_t*>(Data.constData()), int(Data.size()));
}

inline QByteArray PacketBytes(const TPacket& P) {
    return QByteArray(reinterpret_cast<const char*>(P.Data), P.Length);
}
