#include "link/RxThread.h"

#include "link/RxWorker.h"
#include "tools/ThreadCall.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

TRXThread::TRXThread(TLineQueue& Queue, TPacketReceiver& Receiver, TLinkEvents& Events)
    : Queue(Queue), Receiver(Receiver), Events(Events) {
    WakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Nothing posted before the thread runs is lost: Run() drains the mailbox first.
    Thread = std::thread([this] { Run(); });
}

TRXThread::~TRXThread() {
    Stop();
    if (WakeFd >= 0) ::close(WakeFd);
}

void TRXThread::Post(std::function<void()> Fn) {
    {
        std::lock_guard lock(MailLock);
        Mail.push_back(std::move(Fn));
    }
    const uint64_t one = 1;
    (void)!::write(WakeFd, &one, sizeof one);
}

void TRXThread::Call(const std::function<void(TRXWorker&)>& Fn, const TWait& Wait) {
    if (Stopped) return;
    TCallEnd done;
    Post([this, &Fn, &done] {
        Fn(*Worker);
        done.Set();
    });
    if (Wait) Wait([&done] { return done.Ready(); });
    done.Wait();
}

bool TRXThread::Hand(std::function<void(TRXWorker&)> Fn) {
    if (Stopped) return false;
    Post([this, Fn = std::move(Fn)] { Fn(*Worker); });
    return true;
}

void TRXThread::Stop() {
    if (Stopped) return;
    Call([this](TRXWorker& w) {
        w.Close();
        QuitRequested = true; // also when the loop has not started yet
        Loop->quit();
    });
    Stopped = true;
    Thread.join();
}

void TRXThread::RunMail() {
    uint64_t count = 0;
    (void)!::read(WakeFd, &count, sizeof count);
    // A mail that runs a loop of its own (a TCP connect) gets here again; what was posted
    // meanwhile runs after it, in order, from the loop below.
    if (InMail) return;
    InMail = true;
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(MailLock);
            if (Mail.empty()) {
                InMail = false;
                return;
            }
            fn = std::move(Mail.front());
            Mail.pop_front();
        }
        fn();
    }
}

void TRXThread::Run() {
    pthread_setname_np(pthread_self(), "hnx-rx");
    // Below normal priority: the window must stay responsive during a flood.
    ::setpriority(PRIO_PROCESS, 0, ::getpriority(PRIO_PROCESS, 0) + 2);
    QEventLoop loop;
    Loop = &loop;
    TRXWorker worker(Queue, Receiver, Events);
    Worker = &worker;
    QSocketNotifier wake(WakeFd, QSocketNotifier::Read);
    QObject::connect(&wake, &QSocketNotifier::activated, &worker, [this] { RunMail(); });
    RunMail();
    if (!QuitRequested) loop.exec();
    worker.Close();
    Worker = nullptr;
    Loop = nullptr;
}
