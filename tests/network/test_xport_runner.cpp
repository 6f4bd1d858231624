// The window's device-server runner: the exchange runs on the worker while the caller's
// events go on in a nested loop; its result or its exception comes back to the caller, and a
// misbehaving module mid-exchange leaves the runner usable.

#include "XPortRig.h"
#include "network/XportRunner.h"
#include "nmea/Errors.h"

#include <QTimer>

namespace {

class XPortRunnerTest : public XPortRig {};

TEST_F(XPortRunnerTest, TheCallersEventsRunWhileTheExchangeDoes) {
    Start(2);
    // A silent module keeps the search waiting for its replies.
    SetFault(1, sxSilent);
    TXPortRunner runner(Options());
    bool ranDuring = false;
    QTimer::singleShot(0, [&] { ranDuring = runner.Busy(); });
    QStringList found;
    const int n = runner.Call<int>([&](TXPort& X) {
        const int count = X.SearchDevices();
        found = X.FoundList;
        return count;
    });
    EXPECT_TRUE(ranDuring) << "the caller's loop stood still during the exchange";
    EXPECT_FALSE(runner.Busy());
    EXPECT_EQ(n, 1);
    EXPECT_EQ(found, QStringList{QStringLiteral("127.0.0.1  (00-20-4A-00-10-01)")});
}

TEST_F(XPortRunnerTest, AnExceptionOfTheExchangeReachesTheCaller) {
    Start(1);
    TXPortRunner runner(Options());
    EXPECT_THROW(runner.Call<bool>([](TXPort&) -> bool { throw ECommError(QStringLiteral("x")); }),
                 ECommError);
    EXPECT_FALSE(runner.Busy());
    // The worker and its TXPort go on after the failure.
    EXPECT_EQ(runner.Call<int>([](TXPort& X) { return X.SearchDevices(); }), 1);
}

// The module closes the connection instead of answering the read: the call fails, and the
// runner's next exchange with the same module works.
TEST_F(XPortRunnerTest, AClosedConnectionMidReadLeavesTheRunnerUsable) {
    Start(1);
    TXPortRunner runner(Options());
    OnSim([&] { Sim->ArmChaos(sxcClose, 1); });
    const auto read = [](TXPort& X) {
        TXPortSetup0 s;
        return X.GetSetup(QStringLiteral("127.0.0.1"), s);
    };
    bool first = true;
    try {
        first = runner.Call<bool>(read);
    } catch (const ECommError&) {
        first = false;
    }
    EXPECT_FALSE(first);
    EXPECT_TRUE(runner.Call<bool>(read));
}

} // namespace
