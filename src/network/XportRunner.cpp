#include "network/XportRunner.h"

#include "tools/ThreadCall.h"

#include <QEventLoop>
#include <chrono>
#include <future>

TXPortRunner::TXPortRunner(const TXPortOptions& Options) : Context(new QObject) {
    Context->moveToThread(&Thread);
    Thread.start();
    // The sockets belong to the thread that creates them.
    CallOnThreadOf(Context, [this, &Options] { X = new TXPort(Options); });
}

TXPortRunner::~TXPortRunner() {
    CallOnThreadOf(Context, [this] { delete X; });
    Thread.quit();
    Thread.wait();
    delete Context;
}

void TXPortRunner::Run(const std::function<void(TXPort&)>& Fn) {
    FBusy = true;
    // The window's loop runs on while the exchange does.
    QEventLoop loop;
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    PostToThreadOf(Context, [&] {
        std::exception_ptr error;
        try {
            Fn(*X);
        } catch (...) {
            error = std::current_exception();
        }
        // The loop is told first: once the promise is kept, this call may have returned.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        if (error)
            done.set_exception(error);
        else
            done.set_value();
    });
    if (ended.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        loop.exec(QEventLoop::AllEvents);
    FBusy = false;
    ended.get(); // an exception of the exchange is thrown here
}
