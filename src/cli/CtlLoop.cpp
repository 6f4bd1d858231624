#include "cli/CtlLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <cstdio>

void CtlPrint(const QByteArray& Line) {
    std::fwrite(Line.constData(), 1, size_t(Line.size()), stdout);
    std::fputc('\n', stdout);
}

bool CtlRunUntil(const std::function<bool()>& Done, int Ms) {
    QDeadlineTimer deadline(Ms);
    while (!Done()) {
        if (deadline.hasExpired() || CtlInterrupted()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

namespace {
volatile std::sig_atomic_t Interrupted = 0;
extern "C" void OnInterrupt(int) {
    Interrupted = 1;
}
} // namespace

void CtlCatchInterrupt() {
    std::signal(SIGINT, OnInterrupt);
}

bool CtlInterrupted() {
    return Interrupted != 0;
}
