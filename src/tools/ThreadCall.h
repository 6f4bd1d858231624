#pragma once
// Runs a function on the thread of another object.
//
// Qt's own cross-thread calls (QMetaObject::invokeMethod with a functor, queued or blocking)
// hand the function and what it captures over behind locks the thread checker cannot see,
// and run it inside Qt's slot-object templates, which the checker's suppressions would have
// to name. Here the function crosses in a mailbox behind a standard mutex, and a blocking
// call learns of its end through a TCallEnd: the checker sees every hand-over and the
// frames of the function itself, so a race inside it is reported.
//
// The target's thread must run an event loop.
#include <QObject>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

// The end of work done on another thread, told behind a standard mutex and condition variable.
// A std::future would do the same, but its wait ends inside the standard library's futex code,
// which the thread checker does not see: everything the other thread wrote before the end then
// looks raced with what the waiting thread does after it.
class TCallEnd {
public:
    // Notified under the lock: the waiter may destroy this object as soon as it sees the end,
    // so nothing of it is touched once the lock is given up.
    void Set(std::exception_ptr Error = nullptr) {
        const std::lock_guard<std::mutex> lock(M);
        Done = true;
        Failure = std::move(Error);
        Cv.notify_all();
    }
    bool Ready() const {
        const std::lock_guard<std::mutex> lock(M);
        return Done;
    }
    // Waits for the end; an exception handed to Set is thrown here.
    void Wait() const {
        std::unique_lock<std::mutex> lock(M);
        Cv.wait(lock, [this] { return Done; });
        if (Failure) std::rethrow_exception(Failure);
    }

private:
    mutable std::mutex M;
    mutable std::condition_variable Cv;
    bool Done = false;
    std::exception_ptr Failure;
};

// Runs Fn there and returns at once; Fn is kept until it has run, and must not throw.
void PostToThreadOf(QObject* Target, std::function<void()> Fn);
// Runs Fn there and waits until it has run; an exception of Fn is thrown here. For an object
// of the calling thread Fn runs at once.
void CallOnThreadOf(QObject* Target, const std::function<void()>& Fn);
