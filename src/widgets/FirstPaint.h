#pragma once
// The moment a window is first on the screen, for work that must not hold up start-up (the
// serial port list) and for the start-up benchmark. Header only: the benchmark's bare window
// program uses it without the tool's libraries.
//
// A widget window paints and flushes its backing store while it handles its first expose
// event; a call queued from there runs once that frame has gone out.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <utility>

class TFirstPaint : public QObject {
public:
    // Calls Do once, queued, after Window's first frame. Window must have been shown.
    static void Then(QWidget* Window, std::function<void()> Do) {
        QWindow* Handle = Window->windowHandle();
        if (!Handle) return;
        if (Handle->isExposed()) {
            QMetaObject::invokeMethod(Window, std::move(Do), Qt::QueuedConnection);
            return;
        }
        Handle->installEventFilter(new TFirstPaint(Window, std::move(Do)));
    }

    // The environment variable the start-up benchmark sets: after the first frame the
    // program prints "first-paint <realtime µs> rss <kB> size <w>x<h> cpu <ms>" (the CPU
    // time of all its threads, which a busy machine changes less than the wall time) and
    // exits at once.
    static constexpr const char* BenchVariable = "HNX_EXIT_AFTER_FIRST_PAINT";

    static void ExitAfterIfAsked(QWidget* Window) {
        if (!qEnvironmentVariableIsSet(BenchVariable)) return;
        Then(Window, [Window] {
            timespec Now{};
            clock_gettime(CLOCK_REALTIME, &Now);
            timespec Cpu{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Cpu);
            std::printf("first-paint %lld rss %ld size %dx%d cpu %.1f\n",
                        static_cast<long long>(Now.tv_sec) * 1000000 + Now.tv_nsec / 1000,
                        ResidentKiB(), Window->width(), Window->height(),
                        double(Cpu.tv_sec) * 1e3 + double(Cpu.tv_nsec) / 1e6);
            std::fflush(stdout);
            // Nothing after the first frame is being measured, the tear-down least of all.
            std::_Exit(0);
        });
    }

    static long ResidentKiB() {
        QFile Status(QStringLiteral("/proc/self/status"));
        if (!Status.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& Line : Status.readAll().split('\n'))
            if (Line.startsWith("VmRSS:"))
                return Line.mid(6).trimmed().split(' ').value(0).toLong();
        return -1;
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Expose && static_cast<QWindow*>(Watched)->isExposed()) {
            QMetaObject::invokeMethod(parent(), std::move(Do), Qt::QueuedConnection);
            Watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    TFirstPaint(QObject* Owner, std::function<void()> Then) : QObject(Owner), Do(std::move(Then)) {}
    std::function<void()> Do;
};
