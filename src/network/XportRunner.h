#pragma once
// Runs TXPort's blocking calls on a worker thread while the calling thread's events keep
// running (the window stays drawn and responsive; its dialog shows that it is busy). The
// worker's TXPort lives as long as the runner: the UDP endpoint is opened when the runner
// is created, as a dialog's TXPort is when the dialog is shown.

#include "network/XportLib.h"

#include <QThread>
#include <functional>

class TXPortRunner {
public:
    explicit TXPortRunner(const TXPortOptions& Options = {});
    ~TXPortRunner();
    TXPortRunner(const TXPortRunner&) = delete;
    TXPortRunner& operator=(const TXPortRunner&) = delete;

    // Fn runs on the worker with its TXPort; returns its result, or rethrows what it threw.
    // The caller's event loop runs meanwhile, so the caller must keep its own controls from
    // starting another call.
    template <class R> R Call(const std::function<R(TXPort&)>& Fn) {
        R result{};
        Run([&](TXPort& X) { result = Fn(X); });
        return result;
    }
    bool Busy() const { return FBusy; }

private:
    void Run(const std::function<void(TXPort&)>& Fn);

    QThread Thread;
    QObject* Context = nullptr; // lives on the worker thread
    TXPort* X = nullptr;
    bool FBusy = false;
};
