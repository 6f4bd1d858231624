// How the readout and a command's wait end: each on its own reply or its own time-out.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "SimPeer.h"

#include "tools/WiFiAccessPoint.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class SessionWaits : public ::testing::Test {
protected:
    TSimOptions Options = TSimPeer::Quiet();
    std::unique_ptr<TSimPeer> Peer;
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    std::unique_ptr<TSession> Session;
    int Reads = 0;

    TSessionTimings Timings{.TimeOutMs = 1000};

    void Open() {
        Peer = std::make_unique<TSimPeer>(Options);
        ASSERT_TRUE(Peer->Sim.ListenTcp(QHostAddress::LocalHost, 0));
        Session = std::make_unique<TSession>(Comm, Ui, Timings);
        QObject::connect(Session.get(), &TSession::ConfigurationRead, [this] { ++Reads; });
        ASSERT_TRUE(
            Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(Peer->Sim.TcpPort())));
    }
};

// A device that sends part of the series and never "$PKWMRDY": the readout ends, says so, and
// the next Read Configuration works.
TEST_F(SessionWaits, ASeriesThatStopsEndsTheReadoutAsIncomplete) {
    Options.Faults.ReadoutCutAfter = 5;
    Open();
    ASSERT_TRUE(WaitUntil([&] { return !Ui.Messages.isEmpty(); }));
    EXPECT_EQ(Ui.Messages, QStringList{TSession::ReadoutIncomplete});
    EXPECT_EQ(Session->RXState, stNormal);
    EXPECT_EQ(Reads, 0);
    EXPECT_FALSE(Ui.Enables.contains(true));

    Peer->SetFaults([](TSimFaults& F) { F.ReadoutCutAfter = 0; });
    Session->ReadConfiguration();
    ASSERT_TRUE(WaitUntil([&] { return Reads == 1; }));
    EXPECT_EQ(Ui.Messages.size(), 1);
    EXPECT_FALSE(Session->ReadoutRunning());
}

// The closing "$PKWMRDY" of a readout does not answer a write sent meanwhile.
TEST_F(SessionWaits, TheReadoutsReadyIsNoAnswerToAnotherCommand) {
    Options.Interface = siWiFi;
    Options.Faults.NoAcks = true;
    Options.Faults.ReadoutCutAfter = 5; // the series stays open until the test closes it
    Open();
    ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stGetConfig; }));
    Session->SendCommand(WiFiWriteSentence("Boat", "secret123", 6));
    Peer->Sim.SendLine("$PKWMRDY"); // arrives while the command waits
    EXPECT_THROW(Session->AwaitResponse(PKWMWI, 1000), ETimeOut);
    EXPECT_EQ(Reads, 1); // the readout ended meanwhile

    // An answer of the awaited kind still ends it, and so does a "$PKWMRDY" outside a readout.
    Peer->SetFaults([](TSimFaults& F) { F.NoAcks = false; });
    Session->SendCommand(WiFiWriteSentence("Boat", "secret123", 6));
    EXPECT_NO_THROW(Session->AwaitResponse(PKWMWI, 1000));
    Peer->Sim.SendLine("$PKWMRDY");
    EXPECT_NO_THROW(Session->AwaitResponse(PKWMWI, 1000));
}

// One send at a time: a table store started inside a full send's wait (from a line handled
// there) is refused, and the full send goes on to its end.
TEST_F(SessionWaits, ASendStartedInsideAnotherIsRefused) {
    Open();
    ASSERT_TRUE(WaitUntil([&] { return Reads == 1; }));
    QString refused;
    Ui.OnSentence = [&](const TSentence& S) {
        if (S.Command != PKWMCF || !refused.isEmpty()) return;
        try {
            Session->StoreRoutingTable();
            refused = QStringLiteral("ran");
        } catch (const EHNXError& E) {
            refused = E.message();
        }
    };
    EXPECT_TRUE(Session->SendConfiguration());
    EXPECT_EQ(refused, QStringLiteral("The multiplexer is still busy with a send"));
    EXPECT_TRUE(Ui.Messages.isEmpty()) << qPrintable(Ui.Messages.join('|'));
    // The last step of the full send went out.
    const QList<QByteArray> sent = Peer->Received();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const QByteArray& L) { return L.startsWith("$PKWMDS,C,2"); }));
}

// Received lines are dispatched as they arrive, not on the drain tick: with the tick held
// off, the readout and a command's wait still end on their replies; the monitor is repainted
// on the tick only, once for all the lines dispatched before it.
TEST_F(SessionWaits, LinesAreHandledAsTheyArriveAndTheMonitorOnTheTick) {
    Timings.NmeaReadMs = 3600 * 1000;
    Open();
    ASSERT_TRUE(WaitUntil([&] { return Reads == 1; }));
    EXPECT_NO_THROW(Session->SendAndWait("$PKWMCF,C,1,2", PKWMCF));
    EXPECT_FALSE(Ui.Shown.isEmpty());
    EXPECT_EQ(Ui.Refreshes, 0);
    Session->NmeaReadTimerTimer();
    EXPECT_EQ(Ui.Refreshes, 1);
    Session->NmeaReadTimerTimer();
    EXPECT_EQ(Ui.Refreshes, 1) << "nothing new to show";
}

} // namespace
