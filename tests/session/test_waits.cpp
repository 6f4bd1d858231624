// How the readout and a command's wait end: each on its own reply or its own time-out.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "SimPeer.h"

#include "tools/WiFiAccessPoint.h"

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

    void Open() {
        Peer = std::make_unique<TSimPeer>(Options);
        ASSERT_TRUE(Peer->Sim.ListenTcp(QHostAddress::LocalHost, 0));
        Session = std::make_unique<TSession>(Comm, Ui, TSessionTimings{.TimeOutMs = 1000});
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
    EXPECT_FALSE(Session->TimeOutTimer.isActive());
}

// The closing "$PKWMRDY" of a readout does not answer a write sent meanwhile.
TEST_F(SessionWaits, TheReadoutsReadyIsNoAnswerToAnotherCommand) {
    Options.Interface = siWiFi;
    Options.Faults.NoAcks = true;
    Open();
    ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stGetConfig; }));
    Session->SendCommand(WiFiWriteSentence("Boat", "secret123", 6));
    EXPECT_THROW(Session->AwaitResponse(PKWMWI, 1000), ETimeOut);
    EXPECT_EQ(Reads, 1); // the readout ended meanwhile

    // An answer of the awaited kind still ends it, and so does a "$PKWMRDY" outside a readout.
    Peer->SetFaults([](TSimFaults& F) { F.NoAcks = false; });
    Session->SendCommand(WiFiWriteSentence("Boat", "secret123", 6));
    EXPECT_NO_THROW(Session->AwaitResponse(PKWMWI, 1000));
    Peer->Sim.SendLine("$PKWMRDY");
    EXPECT_NO_THROW(Session->AwaitResponse(PKWMWI, 1000));
}

} // namespace
