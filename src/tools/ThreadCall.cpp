#include "tools/ThreadCall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <future>
#include <mutex>

namespace {
// Made on the calling thread and pushed to the target's; the posted event only wakes it, and
// the function is taken from the mailbox under the mutex. It deletes itself after the call.
class TCallee final : public QObject {
public:
    explicit TCallee(std::function<void()> Fn) {
        const std::lock_guard<std::mutex> lock(Mail);
        this->Fn = std::move(Fn);
    }

protected:
    bool event(QEvent* E) override {
        if (E->type() != QEvent::User) return QObject::event(E);
        std::function<void()> fn;
        {
            const std::lock_guard<std::mutex> lock(Mail);
            fn = std::move(Fn);
        }
        deleteLater();
        if (fn) fn();
        return true;
    }

private:
    std::mutex Mail;
    std::function<void()> Fn;
};
} // namespace

void PostToThreadOf(QObject* Target, std::function<void()> Fn) {
    auto* callee = new TCallee(std::move(Fn));
    callee->moveToThread(Target->thread());
    QCoreApplication::postEvent(callee, new QEvent(QEvent::User));
}

void CallOnThreadOf(QObject* Target, const std::function<void()>& Fn) {
    if (Target->thread() == QThread::currentThread()) {
        Fn();
        return;
    }
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    PostToThreadOf(Target, [&] {
        try {
            Fn();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    ended.get();
}
