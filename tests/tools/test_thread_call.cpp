// Calls onto another thread: they run there, the caller waits for the end and gets the
// exception, and what the function wrote is there when the call returns.
#include "tools/ThreadCall.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QThread>
#include <stdexcept>

namespace {
void NeedApplication() {
    static int argc = 1;
    static char name[] = "test_tools";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}
} // namespace

TEST(ThreadCall, RunsThereWaitsAndCarriesTheException) {
    NeedApplication();
    QThread thread;
    QObject there;
    there.moveToThread(&thread);
    thread.start();

    QThread* ranOn = nullptr;
    std::vector<int> written;
    CallOnThreadOf(&there, [&] {
        ranOn = QThread::currentThread();
        for (int i = 0; i < 1000; ++i)
            written.push_back(i);
    });
    EXPECT_EQ(ranOn, &thread);
    EXPECT_EQ(written.size(), 1000u);

    EXPECT_THROW(CallOnThreadOf(&there, [] { throw std::runtime_error("refused"); }),
                 std::runtime_error);

    // Posted calls run in order, and a blocking call behind them sees their work done.
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        PostToThreadOf(&there, [&order, i] { order.push_back(i); });
    CallOnThreadOf(&there, [&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));

    // An object of the calling thread: at once, on this thread.
    QObject here;
    CallOnThreadOf(&here, [&] { ranOn = QThread::currentThread(); });
    EXPECT_EQ(ranOn, QThread::currentThread());

    CallOnThreadOf(&there, [&] { there.moveToThread(QCoreApplication::instance()->thread()); });
    thread.quit();
    thread.wait();
}
