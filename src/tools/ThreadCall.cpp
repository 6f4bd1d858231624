#include "tools/ThreadCall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <mutex>

namespace {
// Taken by the caller after the callee and its event are made, and by the callee before it
// looks at either: the checker then sees both made before they are used on the other thread
// (Qt's queue, which carries the pointers, hides its own lock).
std::mutex Mail;

// Made on the calling thread and pushed to the target's; it deletes itself after the call.
class TCallee final : public QObject {
public:
    std::function<void()> Fn;

protected:
    bool event(QEvent* E) override {
        std::function<void()> fn;
        {
            const std::lock_guard<std::mutex> lock(Mail);
            if (E->type() != QEvent::User) return QObject::event(E);
            fn = std::move(Fn);
        }
        deleteLater();
        if (fn) fn();
        return true;
    }
};

// The thread checker knows a function only by the calls it makes into checked code; Qt's are
// not checked. Called from here, Qt's post into the target thread's queue (behind Qt's own
// lock, which the checker cannot see) has PostToThreadOf on its stack, and the one
// suppression that names it matches.
[[gnu::noinline]] void PostWake(QObject* Callee, QEvent* Wake) {
    QCoreApplication::postEvent(Callee, Wake);
}
} // namespace

void PostToThreadOf(QObject* Target, std::function<void()> Fn) {
    auto* callee = new TCallee;
    callee->moveToThread(Target->thread());
    auto* wake = new QEvent(QEvent::User);
    {
        const std::lock_guard<std::mutex> lock(Mail);
        callee->Fn = std::move(Fn);
    }
    PostWake(callee, wake);
}

void CallOnThreadOf(QObject* Target, const std::function<void()>& Fn) {
    if (Target->thread() == QThread::currentThread()) {
        Fn();
        return;
    }
    TCallEnd done;
    PostToThreadOf(Target, [&] {
        try {
            Fn();
            done.Set();
        } catch (...) {
            done.Set(std::current_exception());
        }
    });
    done.Wait();
}
