#include "network/XportRunner.h"

#include <QEventLoop>
#include <exception>

TXPortRunner::TXPortRunner(const TXPortOptions& Options) : Context(new QObject) {
    Context->moveToThread(&Thread);
    Thread.start();
    // The sockets belong to the thread that creates them.
    QMetaObject::invokeMethod(
        Context, [this, Options] { X = new TXPort(Options); }, Qt::BlockingQueuedConnection);
}

TXPortRunner::~TXPortRunner() {
    QMetaObject::invokeMethod(
        Context, [this] { delete X; }, Qt::BlockingQueuedConnection);
    Thread.quit();
    Thread.wait();
    delete Context;
}

void TXPortRunner::Run(const std::function<void(TXPort&)>& Fn) {
    FBusy = true;
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    QMetaObject::invokeMethod(Context, [&] {
        try {
            Fn(*X);
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                done = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    if (!done) loop.exec(QEventLoop::AllEvents);
    FBusy = false;
    if (error) std::rethrow_exception(error);
}
