/*
 * Helpers shared by the hnxctl verbs: data lines to stdout, an event loop that runs in bounded
 * turns until a condition holds, the time ends or Ctrl-C comes, and a progress tick that counts
 * elapsed seconds. The Ctrl-C flag is set by the signal handler and read by CtlRunUntil.
 */
#include "cli/CtlLoop.h"
#include "cli/CtlUI.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <csignal>
#include <cstdio>
#include <memory>

void CtlPrint(const QByteArray& Line) {
    std::fwrite(Line.constData(), 1, size_t(Line.size()), stdout);
    std::fputc('\n', stdout);
}

bool CtlRunUntil(const std::function<bool()>& Done, int Ms, const std::function<void()>& Tick) {
    QDeadlineTimer deadline(Ms);
    while (!Done()) {
        if (Tick) Tick();
        if (deadline.hasExpired() || CtlInterrupted()) return false;
        // Each wait is capped at 50 ms, so Tick, the deadline and the Ctrl-C flag are checked
        // again even when no event arrives.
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

std::function<void()> CtlSecondsProgress(const char* Task, int Seconds) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock, Task, Seconds] {
        CtlShowProgress(QString::fromLatin1(Task), int(clock->elapsed() / 1000), Seconds);
    };
}
