#include "cli/CtlLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>

void CtlPrint(const QByteArray& Line) {
    std::fwrite(Line.constData(), 1, size_t(Line.size()), stdout);
    std::fputc('\n', stdout);
}

bool CtlRunUntil(const std::function<bool()>& Done, int Ms) {
    QDeadlineTimer deadline(Ms);
    while (!Done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}
