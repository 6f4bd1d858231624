// The firmware update and the factory reset through the session, against the simulated
// multiplexer's bootloader over loopback TCP. The upload blocks the session's thread as it
// does in the tool, so the simulator runs on a thread of its own.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "SimPeer.h"

#include "firmware/Bootloader.h"
#include "firmware/FwToy.h"
#include "firmware/FwUpdate.h"
#include "tools/ThreadCall.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int UpdateWaitMs = 30000; // generous: an upload, a restart and a readout

class FirmwareUpdate : public ::testing::Test {
protected:
    FirmwareUpdate() {
        Options = TSimPeer::Quiet();
        Options.LoaderAnnounceMs = 300;
    }
    ~FirmwareUpdate() override {
        Session.reset();
        if (Sim) CallOnThreadOf(Sim, [S = Sim] { S->Stop(); delete S; });
        Thread.quit();
        Thread.wait();
    }

    // The simulator on its thread, the session connected over TCP with the configuration read.
    void Start() {
        const quint16 port = StartSim();
        Session = std::make_unique<TSession>(Comm, Ui);
        QObject::connect(Session.get(), &TSession::FirmwareUpdateFinished,
                         [this](bool ok) { Ends << ok; });
        ASSERT_TRUE(Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(port)));
        ASSERT_TRUE(
            WaitUntil([&] { return Session->RXState == stNormal && Ui.Enables.contains(true); },
                      UpdateWaitMs));
    }
    // The simulator on its thread; its TCP port.
    quint16 StartSim() {
        Sim = new TSimulator(Options);
        Sim->moveToThread(&Thread);
        Thread.start();
        quint16 port = 0;
        CallOnThreadOf(Sim, [&] {
            Sim->ListenTcp(QHostAddress::LocalHost, 0);
            port = Sim->TcpPort();
        });
        return port;
    }
    bool Sent(const QByteArray& Line) const {
        for (const TSimTranscriptEntry& e : Sim->Transcript())
            if (e.Line.startsWith(Line + '*') || e.Line == Line) return true;
        return false;
    }
    void SetLoaderFaults(const TSimLoaderFaults& F) {
        TSimFaults f = Sim->Options().Faults;
        f.Loader = F;
        Sim->SetFaults(f);
    }
    QString WriteFile(const QByteArray& Content) {
        const QString name = Dir.filePath(QStringLiteral("fw%1.hnx").arg(++Files));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Content);
        return name;
    }
    bool AwaitEnd() {
        const bool ended = WaitUntil([&] { return !Ends.isEmpty() && Session->RXState == stNormal; }, UpdateWaitMs);
        if (!ended)
            ADD_FAILURE() << "state " << int(Session->RXState) << " messages "
                          << qPrintable(Ui.Messages.join('|')) << " tasks " << qPrintable(Ui.Tasks.join('|'));
        return ended;
    }

    TSimOptions Options;
    QThread Thread;
    TSimulator* Sim = nullptr;
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    std::unique_ptr<TSession> Session;
    QList<bool> Ends;
    QTemporaryDir Dir;
    int Files = 0;
};

TEST_F(FirmwareUpdate, CarriedFirmwareUpdatesAndTheConfigurationIsReadAgain) {
    Start();
    Ui.Enables.clear();
    Session->UpdateFirmware(true);
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(Ends, QList<bool>{true});
    EXPECT_TRUE(Ui.Messages.contains("The firmware update was successful")) << qPrintable(Ui.Messages.join('|'));
    EXPECT_FALSE(Session->UpdateRunning());
    EXPECT_EQ(Session->MuxVersionString, GetFwVersion());
    EXPECT_TRUE(Ui.Questions.isEmpty()); // a newer version is not asked about
    EXPECT_EQ(Ui.Tasks, (QStringList{"Starting bootloader...", "Erasing...", "Programming..."}));
    EXPECT_EQ(Ui.ProgressMax, 63);
    EXPECT_EQ(Ui.Positions.last(), 63);
    EXPECT_EQ(Ui.ConnectionGroup, (QList<bool>{false, true}));
    // The restarted multiplexer's configuration is read again.
    EXPECT_TRUE(WaitUntil([&] { return Session->RXState == stNormal && Ui.Enables.endsWith(true); }, UpdateWaitMs));
    EXPECT_TRUE(Sent("$PKWMRESET"));
    EXPECT_TRUE(Sent("$PKWMCFQ"));
}

TEST_F(FirmwareUpdate, AFileWithAFaultAnywhereIsRefusedBeforeTheReset) {
    Start();
    uint8_t v[3] = {4, 0, 0};
    QByteArray file = MakeSimFirmware(2, v, {{0x10, 0x70, 512, 4}, {0x20, 0x70, 2048, 2}});
    file[file.size() - 1] = char(file[file.size() - 1] ^ 1); // the block this multiplexer never uses
    Ui.FileToChoose = WriteFile(file);
    Session->UpdateFirmware(false);
    EXPECT_EQ(Ui.Messages, QStringList{"Firmware has wrong checksum)"});
    EXPECT_FALSE(Session->UpdateRunning());
    EXPECT_EQ(Session->RXState, stNormal);
    Session->SendAndWait("$PKWMVER", PKWMVER); // a fence: everything sent before has arrived
    EXPECT_FALSE(Sent("$PKWMRESET"));

    // No block for the announced hardware: nothing is erased.
    Ui.Messages.clear();
    Ui.FileToChoose = WriteFile(MakeSimFirmware(2, v, {{0x20, 0x70, 2048, 2}}));
    Session->UpdateFirmware(false);
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(Ui.Messages.first(), "No matching firmware image found in file");
    EXPECT_EQ(Ui.Messages.last(), "The firmware update failed");
}

TEST_F(FirmwareUpdate, OlderFirmwareIsAskedAboutAndDeclined) {
    Start();
    uint8_t v[3] = {3, 17, 0};
    Ui.FileToChoose = WriteFile(MakeSimFirmware(2, v, {{0x10, 0x70, 512, 4}}));
    Ui.Answer = false;
    Session->UpdateFirmware(false);
    EXPECT_EQ(Ui.Questions, QStringList{"The version of this firmware file is lower than the version\r"
                                        "of the multiplexer. Do you really want to proceed?"});
    EXPECT_FALSE(Session->UpdateRunning());
    EXPECT_EQ(Session->RXState, stNormal);
}

// A failed upload leaves the multiplexer in its bootloader; the update is offered again and
// finishes without another reset.
TEST_F(FirmwareUpdate, AFailedUploadIsOfferedAgainAndFinished) {
    Start();
    SetLoaderFaults({blProgramPage, 0, 0, false, 0});
    Ui.Answer = true;
    Session->UpdateFirmware(true);
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(Ends, QList<bool>{false});
    EXPECT_EQ(Ui.Messages, (QStringList{"Bootloader: Programming timeout", "The firmware update failed"}));
    EXPECT_FALSE(Session->UpdateRunning());
    ASSERT_TRUE(WaitUntil([&] { return Ui.FirmwareUpdates == 1; }, UpdateWaitMs)); // offered, accepted
    EXPECT_TRUE(Session->MuxInLoader);

    SetLoaderFaults({});
    Ui.Messages.clear();
    Ends.clear();
    Session->UpdateFirmware(true);
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(Ends, QList<bool>{true});
    EXPECT_EQ(Ui.Messages.first(), "The firmware update was successful");
    EXPECT_EQ(Session->MuxVersionString, GetFwVersion());
}

// The window redraws the progress after every page, and lines are dispatched in that redraw.
// A second announcement taken with the first, in the redraw or after the upload, is the same
// wait; nothing ends the update under the upload.
TEST_F(FirmwareUpdate, ASecondAnnouncementInTheSameWriteEndsNothing) {
    Options.Faults.LoaderTwice = true;
    Start();
    for (const bool redraw : {true, false}) {
        SCOPED_TRACE(redraw ? "the progress redraw dispatches lines" : "no nested loop");
        Ui.OnProgress =
            redraw ? std::function<void()>([] { QCoreApplication::processEvents(); }) : nullptr;
        Ui.Messages.clear();
        Ends.clear();
        Session->UpdateFirmware(true);
        ASSERT_TRUE(AwaitEnd());
        EXPECT_EQ(Ends, QList<bool>{true});
        EXPECT_EQ(Ui.Messages, QStringList{"The firmware update was successful"});
        ASSERT_TRUE(WaitUntil(
            [&] { return Session->RXState == stNormal && !Session->MuxVersionString.isEmpty(); }));
    }
}

// The success box opens with nothing left that could put a failure on top of it.
TEST_F(FirmwareUpdate, TheSuccessBoxHasNoTimeOutBehindIt) {
    Start();
    bool timerBehind = true;
    Ui.OnMessage = [&](const QString& Text) {
        if (Text == "The firmware update was successful")
            timerBehind = Session->UpdateRunning() ||
                          (Session->ReadoutRunning() && Session->RXState != stGetConfig);
    };
    Session->UpdateFirmware(true);
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(Ends, QList<bool>{true});
    EXPECT_FALSE(timerBehind);
}

// The link drops mid-upload and the loss is taken while the upload's failure is shown: the
// session stays disconnected and disabled, and no failure follows later.
TEST_F(FirmwareUpdate, ALinkLostMidUploadLeavesTheControlsDisabled) {
    Options.Faults.Loader.DropAfterPages = 10;
    Start();
    Ui.OnProgress = [] { QCoreApplication::processEvents(); };
    Ui.OnMessage = [&](const QString&) { WaitUntil([&] { return !Session->Connected(); }); };
    Session->UpdateFirmware(true);
    ASSERT_TRUE(AwaitEnd());
    ASSERT_TRUE(WaitUntil([&] { return !Session->Connected(); }));
    EXPECT_EQ(Ends, QList<bool>{false});
    EXPECT_EQ(Ui.Enables.last(), false);
    EXPECT_FALSE(Session->ReadoutRunning());
    EXPECT_FALSE(Ui.Messages.contains("The firmware update failed"))
        << qPrintable(Ui.Messages.join('|'));
    EXPECT_TRUE(Ui.Messages.last().startsWith("TCP Connection lost"))
        << qPrintable(Ui.Messages.join('|'));
    EXPECT_FALSE(Session->UpdateRunning());
}

// A multiplexer that waits in its bootloader when the tool connects answers no version query:
// the update is offered at once.
TEST_F(FirmwareUpdate, ABootloaderFoundOnConnectIsOffered) {
    Options.StartInLoader = true;
    const quint16 port = StartSim();
    Session = std::make_unique<TSession>(Comm, Ui);
    Ui.Answer = true;
    ASSERT_TRUE(Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(port)));
    ASSERT_TRUE(WaitUntil([&] { return Ui.FirmwareUpdates == 1; }, UpdateWaitMs));
    EXPECT_EQ(Ui.Questions.size(), 1);
    EXPECT_TRUE(Ui.Questions.first().startsWith("The multiplexer is waiting in its bootloader"));
    EXPECT_TRUE(Session->MuxInLoader);
    EXPECT_EQ(Session->RXState, stNormal);
    EXPECT_FALSE(Session->ReadoutRunning());
    EXPECT_TRUE(Ui.Messages.isEmpty()) << qPrintable(Ui.Messages.join('|'));
}

TEST_F(FirmwareUpdate, NoBootloaderAnswersTheReset) {
    Options.Faults.LoaderNoAnnounce = true;
    Start();
    Session->UpdateFirmware(true);
    ASSERT_TRUE(AwaitEnd());
    EXPECT_EQ(Ui.Messages, QStringList{"Bootloader: Initialisation failed"});
    EXPECT_GE(Ui.ProgressHides, 1);
    EXPECT_EQ(Ui.Busy.last(), false);
    EXPECT_FALSE(Session->UpdateRunning());
}

TEST_F(FirmwareUpdate, WrongLinkForTheModelSendsNothing) {
    EXPECT_EQ(CheckUpdateLink(2, cmUDP), "The Harbinet must be set to TCP mode\rbefore updating");
    EXPECT_EQ(CheckUpdateLink(2, cmTCP), "");
    EXPECT_EQ(CheckUpdateLink(3, cmTCP),
              "The Harbinet firmware cannot be updated via\rWiFi. Connect via USB first before updating");
    EXPECT_EQ(CheckUpdateLink(3, cmSerial), "");
    EXPECT_EQ(CheckUpdateLink(1, cmUDP), "");
    EXPECT_TRUE(FirmwareIsOlder({3, 18, 2}, 3, 18, 10));
    EXPECT_FALSE(FirmwareIsOlder({3, 18, 2}, 3, 18, 2));
    EXPECT_TRUE(FirmwareIsOlder({3, 19, 0}, 3, 18, 300)); // a patch level of 256 or more counts into the minor
    EXPECT_EQ(LoaderHardwareID("20"), 0x20);
    EXPECT_EQ(LoaderHardwareID("1ff"), 0xFF);
    EXPECT_EQ(LoaderHardwareID("XYZ"), 0);
    EXPECT_EQ(LoaderHardwareID("0x20"), 0);
    EXPECT_EQ(LoaderHardwareID(""), 0);
}

TEST_F(FirmwareUpdate, FactoryResetAsksAndReadsAgainEitherWay) {
    Start();
    for (bool yes : {false, true}) {
        Ui.Answer = yes;
        Ui.Enables.clear();
        Session->ResetFactorySettings();
        EXPECT_EQ(Session->RXState, stGetVersion);
        ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stNormal && Ui.Enables.contains(true); }, UpdateWaitMs));
        EXPECT_EQ(Sent("$PKWMRESET,1"), yes);
    }
}

} // namespace
