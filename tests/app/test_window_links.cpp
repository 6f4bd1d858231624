// The window connected to the simulator over each kind of link it offers in its port list.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MainCommandLine.h"
#include "app/MonitorView.h"
#include "sim/Simulator.h"
#include "tools/ThreadCall.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QThread>

namespace {

class WindowLinkTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Options.LiveRate = 0;
    }
    void StartSim() { Sim = std::make_unique<TSimulator>(Options); }
    void ConnectTo(const QString& Entry) {
        QString Error;
        ASSERT_TRUE(::ConnectTo(*Form, Entry, Error)) << Error.toStdString();
        ASSERT_TRUE(Form->Session->Connected()) << Dialogs.Messages.join("|").toStdString();
    }
    bool SimReceived(const QByteArray& Prefix) {
        for (const TSimTranscriptEntry& E : Sim->Transcript())
            if (E.Line.startsWith(Prefix)) return true;
        return false;
    }
    TSimOptions Options;
    std::unique_ptr<TSimulator> Sim;
};

TEST_F(WindowLinkTest, SerialDeviceGivenByPath) {
    Options.Interface = siWiFi;
    Options.N2K = false;
    StartSim();
    const QString Path = Sim->OpenPty();
    ASSERT_FALSE(Path.isEmpty());
    Open();
    ConnectTo(Path);
    EXPECT_EQ(Form->cbPort->currentText(), Path);
    EXPECT_FALSE(Form->edtMuxIP->isVisible()); // a serial entry has no host
    EXPECT_FALSE(Find<QMenu>("miHarbinet3E")->menuAction()->isVisible());
    ASSERT_TRUE(WaitFor(
        [&] { return Form->Session->RXState == stNormal && Form->Session->MuxInterface == 3; },
        10000));
    EXPECT_EQ(Form->PanelText(0), "Device: Harbinet-3Wi");
    // A WiFi model on a serial link offers the WiFi menu; no NMEA 2000 tab.
    EXPECT_TRUE(Find<QMenu>("miHarbinet3Wi")->menuAction()->isVisible());
    EXPECT_FALSE(Form->PageControl->isTabVisible(Form->PageControl->indexOf(Form->tabNMEA2000)));
    Form->close();
}

TEST_F(WindowLinkTest, UdpReadsTheConfigurationUdpAllOnlyMonitors) {
    StartSim();
    ASSERT_TRUE(Sim->OpenUdp(0, QHostAddress::LocalHost, 0));
    for (const char* Scheme : {"udp", "udp-all"}) {
        const bool All = QByteArray(Scheme) == "udp-all";
        Open();
        Form->Comm->UDPLocalPort = 0; // any free local port; the simulator answers the sender
        Sim->ClearTranscript();
        ConnectTo(QString("%1://127.0.0.1:%2").arg(Scheme).arg(Sim->UdpPort()));
        EXPECT_EQ(Form->cbPort->currentIndex(), All ? 0 : 1);
        ASSERT_TRUE(WaitFor([&] { return SimReceived("$PKWMVER"); }));
        EXPECT_TRUE(SimReceived("$PKWMCF,A"));
        if (All) {
            // The version reply only ends the wait; nothing of it is shown or used.
            ASSERT_TRUE(WaitFor([&] {
                return Form->Session->RXState == stNormal &&
                       !Form->Session->ReadoutRunning();
            }));
            EXPECT_EQ(Form->PanelText(0), "Device: ");
            EXPECT_FALSE(Find<QWidget>("cbModeIn2")->isEnabled());
            EXPECT_FALSE(SimReceived("$PKWMCFQ"));
        } else {
            ASSERT_TRUE(WaitFor([&] { return Find<QWidget>("cbModeIn2")->isEnabled(); }, 10000));
            EXPECT_TRUE(Form->PanelText(0).startsWith("Device: Harbinet-3"));
        }
        EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
        Form->close();
    }
}

TEST_F(WindowLinkTest, HungUpSerialDeviceIsShownOnceAndTheListRescanned) {
    StartSim();
    const QString Path = Sim->OpenPty();
    ASSERT_FALSE(Path.isEmpty());
    Open();
    ConnectTo(Path);
    ASSERT_TRUE(WaitFor([&] { return Form->Session->RXState == stNormal; }, 10000));
    // The adapter is unplugged: the terminal hangs up and its node goes (a test beside this
    // one may get the same /dev/pts number at once, so the source says so, not the system).
    Ports->Gone.insert(Path);
    Sim->Stop();
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages.isEmpty(); }));
    EXPECT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].startsWith("TCP Connection lost\r" + Path))
        << Dialogs.Messages.join("|").toStdString();
    EXPECT_FALSE(Form->Session->Connected());
    EXPECT_EQ(Form->btnConnect->text(), "Connect");
    EXPECT_TRUE(Form->edtMuxIP->isEnabled());
    // The vanished device is no longer offered.
    EXPECT_EQ(Form->cbPort->count(), 3);
    EXPECT_EQ(Form->cbPort->currentIndex(), -1);
    EXPECT_FALSE(Form->btnConnect->isEnabled());
    Form->close();
    EXPECT_EQ(Dialogs.Messages.size(), 1);
}

TEST_F(WindowLinkTest, RescannedListKeepsTheChosenPortByName) {
    Open();
    Form->AddSerialPort("/dev/ttyFAKE0");
    const int Chosen = Form->AddSerialPort("/dev/ttyFAKE1");
    Form->cbPort->setCurrentIndex(Chosen);
    Form->cbPortChange();
    // Each step: the serial ports a rescan finds, and the entry then chosen.
    struct Step {
        QStringList Serial;
        int Entry;
    } Steps[] = {
        {{"/dev/ttyFAKE1"}, 3},                 // another device went: the choice moves up
        {{}, -1},                               // the chosen device went
        {{"/dev/ttyACM0", "/dev/ttyFAKE1"}, 4}, // it came back: chosen again
    };
    for (const Step& S : Steps) {
        const QStringList Old = Form->Comm->Ports;
        Form->Comm->Ports = QStringList{"UDP All", "UDP", "TCP"} + S.Serial;
        Form->Comm->FriendlyPorts = Form->Comm->Ports;
        Form->PortListChanged(Old);
        EXPECT_EQ(Form->cbPort->count(), Form->Comm->Ports.size());
        EXPECT_EQ(Form->cbPort->currentIndex(), S.Entry) << S.Serial.join(",").toStdString();
        EXPECT_EQ(Form->btnConnect->isEnabled(), S.Entry >= 0);
    }
    Form->close();
}

// The simulator on a thread of its own, as in demo mode, so a flood keeps coming while the
// test's thread is busy.
class TSimThread {
public:
    explicit TSimThread(const TSimOptions& Options) {
        Sim = new TSimulator(Options);
        Sim->moveToThread(&Thread); // before the thread runs, as in demo mode
        Thread.start();
        CallOnThreadOf(
            Sim, [this] { Sim->ListenTcp(QHostAddress::LocalHost, 0), Port = Sim->TcpPort(); });
    }
    ~TSimThread() {
        CallOnThreadOf(Sim, [this] { Sim->Stop(), delete Sim; });
        Thread.quit();
        Thread.wait();
    }
    QThread Thread;
    TSimulator* Sim = nullptr;
    quint16 Port = 0;
};

TEST_F(WindowLinkTest, ClosingTheWindowDuringAFloodEndsCleanly) {
    Options.Faults.FloodRate = 10000;
    TSimThread Flood(Options);
    ASSERT_NE(Flood.Port, 0);
    Open();
    ConnectTo(QString("tcp://127.0.0.1:%1").arg(Flood.Port));
    ASSERT_TRUE(WaitFor([&] { return Form->Monitor->NmeaData.size() == 101; }, 10000));
    Form->close();
    EXPECT_FALSE(Form->Session->Connected());
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
    Form.reset();
}

} // namespace
