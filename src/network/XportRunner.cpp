#include "network/XportRunner.h"

#include "tools/ThreadCall.h"

#include <QEventLoop>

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
    TCallEnd done;
    PostToThreadOf(Context, [&] {
        std::exception_ptr error;
        try {
            Fn(*X);
        } catch (...) {
            error = std::current_exception();
        }
        // The loop is told first: once the end is set, this call may have returned.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        done.Set(error);
    });
    if (!done.Ready()) loop.exec(QEventLoop::AllEvents);
    FBusy = false;
    done.Wait(); // an exception of the exchange is thrown here
}
