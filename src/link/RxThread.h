#pragma once
// The receive thread of a serial or TCP channel. Its worker, with the serial port or the
// socket, lives and dies on this thread; other threads reach it only through Call, which
// hands a function over through a locked mailbox and an eventfd wake-up (no Qt objects cross
// threads, so the hand-over is plain to thread checkers too).

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class QEventLoop;
class TRXWorker;
class TLineQueue;
class TPacketReceiver;
class TLinkEvents;

class TRXThread {
public:
    TRXThread(TLineQueue& Queue, TPacketReceiver& Receiver, TLinkEvents& Events);
    ~TRXThread(); // stops the thread
    TRXThread(const TRXThread&) = delete;
    TRXThread& operator=(const TRXThread&) = delete;

    // Runs Fn with the worker on the receive thread and waits until it has run. With Wait,
    // the waiting is Wait's: it returns once the function it is given says Fn has run
    // (the window keeps its loop running meanwhile).
    using TWait = std::function<void(const std::function<bool()>& Finished)>;
    void Call(const std::function<void(TRXWorker&)>& Fn, const TWait& Wait = {});
    // Runs Fn with the worker on the receive thread and returns at once; calls run in the
    // order they were made, Call's and Hand's alike. Fn must not throw. False: the thread has
    // stopped, Fn will not run.
    bool Hand(std::function<void(TRXWorker&)> Fn);
    // Closes the channel, ends the thread and waits for it.
    void Stop();

private:
    void Run();
    void Post(std::function<void()> Fn);
    void RunMail();

    TLineQueue& Queue;
    TPacketReceiver& Receiver;
    TLinkEvents& Events;
    TRXWorker* Worker = nullptr; // owned by Run()
    QEventLoop* Loop = nullptr;  // owned by Run()
    int WakeFd = -1;
    std::mutex MailLock;
    std::deque<std::function<void()>> Mail;
    bool Stopped = false;
    bool QuitRequested = false; // receive thread only
    bool InMail = false;        // receive thread only: a mail is running
    std::thread Thread;
};
