// The session over real loopback links against the simulated multiplexer.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "SimPeer.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The four ways Open reaches the simulator; lkUDP and lkUDPAll share one simulator socket setup
// and differ only in the port entry passed to Connect.
enum TLinkKind { lkTCP, lkUDP, lkUDPAll, lkSerial };

// Fixture with one simulated peer, the comm settings, a fake UI and a session built on them; tests
// that loop over link kinds replace the peer and UI each round, so Received, Enables and Messages
// hold only that round's traffic.
class SessionLink : public ::testing::Test {
protected:
    std::unique_ptr<TSimPeer> Peer = std::make_unique<TSimPeer>();
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    // Tests that need quicker failures change these before the session is made, because Make hands
    // them to the session's constructor.
    TSessionTimings Timings{.TimeOutMs = 4000, .ResponseMs = 1000};
    std::unique_ptr<TSession> Session;
    // Every ConnectionChanged value in arrival order, so a connect followed by one loss must read
    // exactly {true, false}.
    QList<bool> Changes;

    // Open calls this only when no session exists, so a test that resets Session gets a new one
    // built with the current Timings.
    void Make() {
        Session = std::make_unique<TSession>(Comm, Ui, Timings);
        QObject::connect(Session.get(), &TSession::ConnectionChanged,
                         [this](bool c) { Changes << c; });
    }

    bool Open(TLinkKind Kind) {
        if (!Session) Make();
        TSimulator& sim = Peer->Sim;
        switch (Kind) {
        case lkTCP:
            if (!sim.ListenTcp(QHostAddress::LocalHost, 0)) return false;
            return Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(sim.TcpPort()));
        case lkUDP:
        case lkUDPAll:
            // The simulator answers whoever sent the last datagram; the tool takes any free
            // local port.
            if (!sim.OpenUdp(0, QHostAddress::LocalHost, 0)) return false;
            Comm.UDPLocalPort = 0;
            // Both UDP kinds use the same simulator socket; only the port entry differs, PortUDP
            // or PortUDPAll.
            return Session->Connect(Kind == lkUDP ? PortUDP : PortUDPAll,
                                    QStringLiteral("127.0.0.1:%1").arg(sim.UdpPort()));
        case lkSerial: {
            const QString path = sim.OpenPty();
            if (path.isEmpty()) return false;
            // The pseudo-terminal path is added as a new port entry, with the path also as its
            // friendly name.
            Comm.Ports << path;
            Comm.FriendlyPorts << path;
            // The index of that new entry, the last one, selects it; a serial link takes no
            // address text.
            return Session->Connect(int(Comm.Ports.size() - 1), QString());
        }
        }
        // Reached only for a value outside the enum.
        return false;
    }

    // Connected and the whole configuration read.
    bool OpenAndRead(TLinkKind Kind) {
        // The end of the readout is taken as the normal receive state plus at least one enable of
        // the UI; a WaitUntil time-out makes the whole result false.
        return Open(Kind) &&
               WaitUntil([&] { return Session->RXState == stNormal && Ui.Enables.contains(true); });
    }
};

} // namespace

TEST_F(SessionLink, EveryLinkConnectsAndReadsTheConfiguration) {
    // lkUDPAll is left out because that mode only monitors and never reads the configuration.
    for (TLinkKind kind : {lkTCP, lkUDP, lkSerial}) {
        SCOPED_TRACE(int(kind));
        // Session itself is kept, so the second and third rounds reconnect the same session after
        // its Disconnect.
        Peer = std::make_unique<TSimPeer>();
        Ui = TFakeUI();
        Changes.clear();
        ASSERT_TRUE(OpenAndRead(kind));
        // At least four commands must have arrived before mid(0, 4) is compared.
        ASSERT_GE(Peer->Received().size(), 4);
        // The version reply of a model with NMEA 2000 starts the network scan first.
        EXPECT_EQ(Peer->Received().mid(0, 4),
                  (QList<QByteArray>{"$PKWMCF,A", "$PKWMVER", "$PKWMNR,60928,255", "$PKWMCFQ"}));
        // Every command the session sent carried a correct checksum.
        EXPECT_EQ(Peer->BadChecksums(), 0);
        EXPECT_EQ(Session->MuxDeviceString, QStringLiteral("Harbinet-3E"));
        EXPECT_EQ(Session->MuxVersionString, QStringLiteral("3.18.2"));
        EXPECT_EQ(Session->MuxSerialString, QStringLiteral("12345678"));
        EXPECT_EQ(Session->MuxInterface, 2);
        EXPECT_TRUE(Session->ConfigTimer.isActive());
        EXPECT_FALSE(Session->ReadoutRunning());
        EXPECT_TRUE(WaitUntil([&] { return Ui.Sentences.contains(WithChecksum("$PKWMRDY")); }));

        // Disconnect must undo everything the readout set: interface back to -1, device string
        // empty, config timer stopped, UI disabled, and one false after the one true.
        Session->Disconnect();
        EXPECT_FALSE(Session->Connected());
        EXPECT_EQ(Ui.Enables.last(), false);
        EXPECT_EQ(Session->MuxInterface, -1);
        EXPECT_TRUE(Session->MuxDeviceString.isEmpty());
        EXPECT_FALSE(Session->ConfigTimer.isActive());
        EXPECT_EQ(Changes, (QList<bool>{true, false}));
        // On failure the joined messages are printed, so an unexpected error text shows in the
        // test output.
        EXPECT_TRUE(Ui.Messages.isEmpty()) << Ui.Messages.join(QLatin1Char('/')).toStdString();
    }
}

// In UDP All mode the session sends only the first two commands, then passes received sentences on
// without reading the configuration or enabling the controls.
TEST_F(SessionLink, UdpAllOnlyMonitors) {
    ASSERT_TRUE(Open(lkUDPAll));
    ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stNormal; }));
    // A sentence from the simulator shows that the link carries traffic even though no readout
    // follows.
    Peer->Sim.SendLine("$GPRMC,1");
    ASSERT_TRUE(WaitUntil([&] { return Ui.Sentences.contains(WithChecksum("$GPRMC,1")); }));
    EXPECT_EQ(Peer->Received(), (QList<QByteArray>{"$PKWMCF,A", "$PKWMVER"}));
    EXPECT_FALSE(Ui.Enables.contains(true));
    EXPECT_TRUE(Session->MuxDeviceString.isEmpty());
    EXPECT_EQ(Session->MuxInterface, -1);
}

TEST_F(SessionLink, SilentMultiplexerTimesOut) {
    // Version reply suppressed and time-out cut to 200 ms: the session gives up, shows one message
    // and returns to the normal state while staying connected.
    Timings.TimeOutMs = 200;
    Peer->SetFaults([](TSimFaults& F) { F.NoVersionReply = true; });
    ASSERT_TRUE(Open(lkTCP));
    // Right after Connect the session is still waiting for the version reply.
    EXPECT_EQ(Session->RXState, stGetVersion);
    ASSERT_TRUE(WaitUntil([&] { return !Ui.Messages.isEmpty(); }));
    EXPECT_EQ(Ui.Messages, QStringList{QStringLiteral("Multiplexer does not respond")});
    EXPECT_EQ(Session->RXState, stNormal);
    EXPECT_FALSE(Ui.Enables.contains(true));
    EXPECT_TRUE(Session->Connected());
}

TEST_F(SessionLink, ChangeWaitEndsWithItsKindOrReady) {
    ASSERT_TRUE(OpenAndRead(lkTCP));
    // Three waits that must each end without an exception.
    EXPECT_NO_THROW(Session->SendAndWait("$PKWMCF,C,3,4", PKWMCF));
    // A table clear is answered with ready, which also ends a wait for the table's own kind.
    EXPECT_NO_THROW(Session->SendAndWait("$PKWMRTE,C,DELETE", PKWMRTE));
    EXPECT_NO_THROW(Session->SendAndWaitReady("$PKWMMB,C,DELETE"));
    // After the waits no response kind is pending.
    EXPECT_EQ(Session->WaitForResponse, PKWMNone);
    EXPECT_TRUE(Peer->Got("$PKWMRTE,C,DELETE"));
}

TEST_F(SessionLink, UnansweredChangeTimesOut) {
    // Acks are suppressed only after the readout, so the readout itself is still answered; the 150
    // ms wait makes the time-out come quickly.
    Timings.ResponseMs = 150;
    ASSERT_TRUE(OpenAndRead(lkTCP));
    Peer->SetFaults([](TSimFaults& F) { F.NoAcks = true; });
    try {
        Session->SendAndWait("$PKWMCF,C,5,4", PKWMCF);
        // Reaching this line means SendAndWait returned instead of throwing ETimeOut.
        ADD_FAILURE() << "no answer must raise";
    } catch (const ETimeOut& E) {
        EXPECT_EQ(E.message(), QStringLiteral("Multiplexer does not respond"));
    }
    // Even after the time-out the command went out, the pending kind is cleared and the UI's last
    // busy state is false.
    EXPECT_TRUE(Peer->Got("$PKWMCF,C,5,4"));
    EXPECT_EQ(Session->WaitForResponse, PKWMNone);
    EXPECT_EQ(Ui.Busy.last(), false) << "the time-out restores the cursor";
}

// SendAndWait is called from inside the UI's sentence handler; lines that arrive during that wait
// must still reach the UI in arrival order, the earlier line before the answer.
TEST_F(SessionLink, WaitInsideAHandlerKeepsLinesFlowingInOrder) {
    ASSERT_TRUE(OpenAndRead(lkTCP));
    bool answered = false;
    Ui.OnSentence = [&](const TSentence& S) {
        // The handler also runs for the later lines and must return at once for them; only the
        // trigger starts the nested wait.
        if (!S.Sentence.startsWith("$GPTRG")) return;
        // The answer comes after a line that is already on its way.
        Peer->Sim.SendLine("$GPAFT,1");
        Session->SendAndWait("$PKWMCF,C,1,2", PKWMCF);
        answered = true;
    };
    // The readout's sentences are cleared, so the first three entries are the trigger, the line
    // sent before the answer, and the answer.
    Ui.Sentences.clear();
    Peer->Sim.SendLine("$GPTRG,1");
    ASSERT_TRUE(WaitUntil([&] { return answered; }));
    ASSERT_TRUE(WaitUntil([&] { return Ui.Sentences.size() >= 3; }));
    QList<QByteArray> heads;
    for (const QByteArray& l : Ui.Sentences)
        heads << l.left(6);
    EXPECT_EQ(heads.mid(0, 3), (QList<QByteArray>{"$GPTRG", "$GPAFT", "$PKWMC"}));
}

TEST_F(SessionLink, ShutdownDuringAWaitEndsItQuietly) {
    ASSERT_TRUE(OpenAndRead(lkTCP));
    // With no acks the wait cannot end by an answer; the timer 20 ms later shuts the session down
    // while the handler is still inside it.
    Peer->SetFaults([](TSimFaults& F) { F.NoAcks = true; });
    bool returned = false;
    Ui.OnSentence = [&](const TSentence& S) {
        if (!S.Sentence.startsWith("$GPTRG")) return;
        QTimer::singleShot(20, Session.get(), [&] { Session->Shutdown(); });
        Session->SendAndWait("$PKWMCF,C,1,2", PKWMCF);
        returned = true;
    };
    Peer->Sim.SendLine("$GPTRG,1");
    ASSERT_TRUE(WaitUntil([&] { return !Session->Connected(); }));
    // The wait must not return normally, the pending kind must be cleared, and no message is
    // shown.
    EXPECT_FALSE(returned) << "the handler does not go on as if answered";
    EXPECT_EQ(Session->WaitForResponse, PKWMNone);
    EXPECT_TRUE(Ui.Messages.isEmpty()) << Ui.Messages.join(QLatin1Char('/')).toStdString();
}

TEST_F(SessionLink, LostLinkIsShownOnceAtTheNextDrainWithoutASend) {
    // No periodic send within the test: the receive thread's report alone must do it.
    Timings.ConfigMs = 600000;
    // Each round resets Session, so a new session is built for each link kind.
    for (TLinkKind kind : {lkTCP, lkSerial}) {
        SCOPED_TRACE(int(kind));
        Peer = std::make_unique<TSimPeer>();
        Ui = TFakeUI();
        Changes.clear();
        Session.reset();
        ASSERT_TRUE(OpenAndRead(kind));
        // Taken while connected, since the loss message must contain this name.
        const QString name = Comm.LinkName();
        // Commands sent so far; the loss must be found without a single further send.
        const qsizetype sent = Peer->Received().size();
        Peer->Sim.SendLine("$GPLST,1");
        ASSERT_TRUE(WaitUntil([&] { return Ui.Sentences.contains(WithChecksum("$GPLST,1")); }));
        // The multiplexer goes away: the TCP peer closes, the terminal hangs up.
        Peer->Sim.Stop();
        ASSERT_TRUE(WaitUntil([&] { return !Ui.Messages.isEmpty(); }));
        EXPECT_EQ(Peer->Received().size(), sent) << "found without sending anything";
        ASSERT_EQ(Ui.Messages.size(), 1);
        // Both link kinds are checked against the same "TCP Connection lost" prefix, followed by a
        // carriage return and the link name.
        EXPECT_TRUE(Ui.Messages[0].startsWith(QStringLiteral("TCP Connection lost\r") + name))
            << Ui.Messages[0].toStdString();
        EXPECT_FALSE(Session->Connected());
        EXPECT_EQ(Changes, (QList<bool>{true, false}));
        EXPECT_FALSE(Session->ConfigTimer.isActive());
        EXPECT_EQ(Ui.Enables.last(), false);
        // Only the serial round rescans the port list, so the TCP round must report no change.
        EXPECT_EQ(Ui.PortListChanges, kind == lkSerial ? 1 : 0) << "told when the list changed";
        // Shown once: later drains and sends add nothing.
        Session->NmeaReadTimerTimer();
        Session->SendCommand("$PKWMCF,A");
        Session->NmeaReadTimerTimer();
        EXPECT_EQ(Ui.Messages.size(), 1);
    }
    // The hung-up terminal is gone from the rescanned list.
    EXPECT_EQ(Comm.Ports, (QStringList{"UDP All", "UDP", "TCP"}));
}

// The simulator stops and the test keeps sending until the session notices; whether the send or
// the receive side finds the loss, there is one message and one true/false pair.
TEST_F(SessionLink, FailedSendIsALostLinkNamingThePort) {
    ASSERT_TRUE(OpenAndRead(lkTCP));
    const QString name = Comm.LinkName();
    Peer->Sim.Stop();
    // Whichever notices first, the send or the receive thread, the message comes once.
    WaitUntil([&] {
        // Each poll sends a command, so a failed send can be the first to see the closed link.
        Session->SendCommand("$PKWMCF,A");
        return !Session->Connected();
    });
    ASSERT_TRUE(WaitUntil([&] { return !Ui.Messages.isEmpty(); }));
    // A further drain after the loss must not add a second message.
    Session->NmeaReadTimerTimer();
    ASSERT_EQ(Ui.Messages.size(), 1);
    EXPECT_TRUE(Ui.Messages[0].startsWith(QStringLiteral("TCP Connection lost\r") + name))
        << Ui.Messages[0].toStdString();
    EXPECT_EQ(Changes, (QList<bool>{true, false}));
}

// A command without a start character gets '$', one starting with '!' keeps it, and the empty
// command must cause no bad checksum at the peer.
TEST_F(SessionLink, SendAddsTheStartCharacterAndChecksum) {
    ASSERT_TRUE(OpenAndRead(lkTCP));
    Session->SendCommand("PKWMSTAT,C,1");
    Session->SendCommand("!PKWMXX,1");
    Session->SendCommand("");
    // Waiting for the second command is enough, since TCP delivers the first one before it.
    ASSERT_TRUE(WaitUntil([&] { return Peer->Got("!PKWMXX,1"); }));
    EXPECT_TRUE(Peer->Got("$PKWMSTAT,C,1"));
    EXPECT_EQ(Peer->BadChecksums(), 0);
}

// Three failing connects: a missing serial device, a TCP port with no listener, and a non-numeric
// UDP port. Each shows one message, and none starts the timer or a readout or signals a connection
// change.
TEST_F(SessionLink, FailedOpensLeaveEverythingStopped) {
    Make();
    // A serial port that does not exist.
    Comm.Ports << QStringLiteral("/dev/hnx-no-such-port");
    Comm.FriendlyPorts << QStringLiteral("No Such Port");
    EXPECT_FALSE(Session->Connect(int(Comm.Ports.size() - 1), QString()));
    ASSERT_EQ(Ui.Messages.size(), 1);
    // Accepts either a system error that names the path or the session's own message with the
    // friendly name.
    EXPECT_TRUE(Ui.Messages[0].contains(QStringLiteral("/dev/hnx-no-such-port")) ||
                Ui.Messages[0].startsWith(QStringLiteral("Unable to open No Such Port.")));
    // A TCP port nobody listens on: the connection error's own message.
    Ui.Messages.clear();
    // The server takes a free port and is destroyed at the end of the block, leaving a port with
    // no listener.
    quint16 closed = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        closed = s.serverPort();
    }
    EXPECT_FALSE(Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(closed)));
    EXPECT_EQ(Ui.Messages.size(), 1);
    // A port text that is not a number.
    Ui.Messages.clear();
    EXPECT_FALSE(Session->Connect(PortUDP, QStringLiteral("127.0.0.1:abc")));
    EXPECT_EQ(Ui.Messages.size(), 1);
    EXPECT_FALSE(Session->ConfigTimer.isActive());
    EXPECT_FALSE(Session->ReadoutRunning());
    EXPECT_EQ(Ui.Busy.last(), false);
    EXPECT_TRUE(Changes.isEmpty());
}

TEST_F(SessionLink, TextFileGoesOutLineByLineUnlogged) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("lines.txt"));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // CRLF and bare LF ends, an empty line, a line without start character, a line with a
        // wrong checksum of its own, and a last line with no line end.
        f.write("$GPAAA,1\r\n\r\nGPBBB,2\n$GPCCC,3*00\r\n$GPDDD,4");
    }
    ASSERT_TRUE(OpenAndRead(lkTCP));
    // A plain log runs so the test can show that file lines are not logged: LogLines stays 0.
    ASSERT_TRUE(Session->StartLog(dir.filePath(QStringLiteral("log.txt")), false));
    // Drops what the readout sent, so Received holds only the file's lines.
    Peer->Sim.ClearTranscript();
    Session->SendTextFile(name);
    Session->SendTextFile(dir.filePath(QStringLiteral("missing.txt"))); // silently nothing
    // Waiting for the last line is enough, since the lines go out in file order.
    ASSERT_TRUE(WaitUntil([&] { return Peer->Got("$GPDDD,4"); }));
    // Empty lines send nothing, no start character is added and a given checksum is kept as
    // it stands.
    EXPECT_EQ(Peer->Received(), (QList<QByteArray>{"$GPAAA,1", "GPBBB,2", "$GPCCC,3", "$GPDDD,4"}));
    EXPECT_EQ(Peer->BadChecksums(), 1) << "the file's own wrong checksum goes out unchanged";
    EXPECT_EQ(Session->LogLines(), 0u);
    EXPECT_TRUE(Ui.Messages.isEmpty());
}

// Each case sets the firmware version and capability word the simulator reports, then checks
// whether the configuration is read, whether the controls get enabled, and how many notices
// appear.
TEST_F(SessionLink, FirmwareAndCapabilitiesDecideWhetherTheToolConfigures) {
    struct Case {
        const char* Version;
        const char* Caps; // "" the model's own word
        bool ReadsConfig; // "$PKWMCFQ" sent
        bool Enabled;     // controls enabled after the readout
        int Notices;      // messages, warnings and questions shown
    } cases[] = {
        {"3.18.2", "", true, true, 0},      {"3.15.9.", "", false, false, 1},
        {"3.18.2", "A00", true, false, 0},  {"3.18.2", "ZZZZ", true, false, 1},
        {"3.18.2", "8013", true, false, 1}, {"4.0.", "A011", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Version) + " " + c.Caps);
        // Quiet simulator options; Session.reset below gives each case a new session.
        TSimOptions o = TSimPeer::Quiet();
        o.Version = c.Version;
        o.Caps = c.Caps;
        Peer = std::make_unique<TSimPeer>(o);
        Ui = TFakeUI();
        Session.reset();
        ASSERT_TRUE(Open(lkTCP));
        // Only the normal state is awaited, since some cases never enable the controls.
        ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stNormal; }));
        EXPECT_EQ(Peer->Got("$PKWMCFQ"), c.ReadsConfig);
        EXPECT_EQ(Ui.Enables.contains(true), c.Enabled);
        // Messages, warnings and questions are summed, so a case does not depend on which kind of
        // notice it gets.
        EXPECT_EQ(Ui.Messages.size() + Ui.Warnings.size() + Ui.Questions.size(), c.Notices);
        EXPECT_EQ(Session->MuxVersionString, QString::fromLatin1(c.Version));
        Session->Disconnect();
    }
}
