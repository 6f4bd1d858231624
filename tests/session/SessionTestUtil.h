#pragma once
#include "session/Session.h"
#include "nmea/Nmea.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <functional>

// Runs the event loop until Pred holds or Ms pass.
inline bool WaitUntil(const std::function<bool()>& Pred, int Ms = 5000) {
    QDeadlineTimer deadline(Ms);
    while (!Pred()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

inline QByteArray ReadFile(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WithChecksum (nmea/Nmea.h) gives a line with its checksum, as the multiplexer sends it.
