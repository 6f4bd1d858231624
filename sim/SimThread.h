#pragma once
// The simulator on a thread of its own, for tests and benchmarks whose own thread blocks (an
// upload waits for its answers as it does in the tool) or must not hold up the simulator's
// pacing. The thread is a std::thread serving an event loop, and every hand-over goes through
// TCallEnd, CallOnThreadOf or the final join: the thread checker sees those, while Qt's
// own waits (QThread::wait, blocking queued calls) happen inside a library it cannot look into.
#include "sim/Simulator.h"
#include "tools/ThreadCall.h"

#include <QEventLoop>
#include <functional>
#include <thread>

class TSimThread {
public:
    explicit TSimThread(const TSimOptions& Options) {
        TCallEnd ready;
        Thread = std::thread([this, Options, &ready] {
            QEventLoop loop;
            TSimulator sim(Options);
            Loop = &loop;
            Sim = &sim;
            ready.Set();
            loop.exec();
        });
        ready.Wait();
    }
    ~TSimThread() {
        QMetaObject::invokeMethod(Loop, &QEventLoop::quit, Qt::QueuedConnection);
        Thread.join();
    }
    TSimThread(const TSimThread&) = delete;
    TSimThread& operator=(const TSimThread&) = delete;

    // Runs F on the simulator's thread and waits until it has run.
    void Run(const std::function<void(TSimulator&)>& F) {
        CallOnThreadOf(Sim, [&] { F(*Sim); });
    }

private:
    std::thread Thread;
    QEventLoop* Loop = nullptr;
    TSimulator* Sim = nullptr;
};
