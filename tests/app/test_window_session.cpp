// The window driving a session against a peer on a loopback TCP port: the connection
// display, the identity, the model's adaptations, sending, logging and closing cleanly.

#include "FakeMux.h"
#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MainCommandLine.h"
#include "app/MonitorView.h"
#include "app/WindowApplication.h"
#include "nmea/TrafficRecord.h"
#include "session/SupportBundle.h"
#include "tools/Statistics.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

// Each test gets its own fake multiplexer on a loopback TCP port, with canned Replies keyed by
// command. The helpers connect the window to it and wait for the readout that follows, so the
// tests start from a connected window that has finished reading.
class ConnectedTest : public WindowTest {
protected:
    // Prepares the fake peer's answers, opens the window and connects to the peer. It returns once
    // the status panel shows the device name taken from the version reply. With the defaults the
    // reply is "$PKWMVER,3.18.2,Harbinet-3E,12345678,A012" and panel 0 reads "Device:
    // Harbinet-3E".
    void Connect(const QByteArray& Version = "3.18.2", const QByteArray& Caps = "A012") {
        // The reply's fields in order are version, device name, serial and capabilities. The tests
        // read the first three back from panels 1, 0 and 2, and vary Caps to pick a model.
        Mux.Replies["$PKWMVER"] = {"$PKWMVER," + Version + ",Harbinet-3E,12345678," + Caps};
        // The configuration query gets only $PKWMRDY as its answer. ReadoutDone then waits for the
        // receive state to come back to stNormal.
        Mux.Replies["$PKWMCFQ"] = {"$PKWMRDY"};
        Open();
        QString Error;
        // The peer's port is chosen at run time, so the URL is built from Mux.Port(). On failure
        // Error holds the reason and is printed with the assertion.
        ASSERT_TRUE(ConnectTo(*Form, QString("tcp://127.0.0.1:%1").arg(Mux.Port()), Error))
            << Error.toStdString();
        // If the link did not come up, the messages the window showed are printed so the cause is
        // visible.
        ASSERT_TRUE(Form->Session->Connected()) << Dialogs.Messages.join("|").toStdString();
        // The panel is filled from the version reply, so once it shows the device, that reply has
        // been handled.
        ASSERT_TRUE(WaitFor([&] { return Form->PanelText(0) == "Device: Harbinet-3E"; }));
    }
    // Waits for the readout that follows a connect to end. Tests call this before they inspect
    // controls that the readout enables or fills.
    void ReadoutDone() {
        ASSERT_TRUE(WaitFor([&] { return Form->Session->RXState == stNormal; }));
    }
    // Returns the texts of a named combo box in order, so a list can be compared as a whole.
    QStringList Items(const char* Name) {
        auto* Box = Find<QComboBox>(Name);
        QStringList L;
        for (int i = 0; i < Box->count(); ++i)
            L << Box->itemText(i);
        return L;
    }
    // This is a member, so the peer lives exactly as long as the test.
    TFakeMux Mux;
};

TEST_F(ConnectedTest, ConnectingShowsTheIdentityAndEnablesTheWindow) {
    // Once connected, the identity panels are filled and the host field is locked. The
    // configuration, monitor and send controls and the device menu items are all enabled.
    Connect();
    ReadoutDone();
    EXPECT_EQ(Form->PanelText(1), "Version: 3.18.2");
    EXPECT_EQ(Form->PanelText(2), "Serial: 12345678");
    EXPECT_EQ(Form->btnConnect->text(), "Disconnect");
    EXPECT_FALSE(Form->edtMuxIP->isEnabled());
    EXPECT_TRUE(Form->btnReadConfig->isEnabled());
    EXPECT_TRUE(Find<QWidget>("cbViewFilter")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("cbSentence")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("cbModeIn2")->isEnabled());
    for (const char* Item : {"miLoad", "miSave", "miSaveAs", "miUpdateFirmware",
                             "miResetFactorySettings", "miAutomaticUpdate", "miStats"})
        EXPECT_TRUE(Find<QAction>(Item)->isEnabled()) << Item;
    // Connecting sends $PKWMCF,A and the configuration query $PKWMCFQ to the device.
    EXPECT_TRUE(Mux.HasReceived("$PKWMCF,A"));
    EXPECT_TRUE(Mux.HasReceived("$PKWMCFQ"));

    // Disconnecting puts everything back.
    Form->btnConnect->click();
    // The same button toggles the link. After a disconnect it says Connect again, the identity
    // panels are empty and every control enabled above is disabled once more.
    EXPECT_EQ(Form->btnConnect->text(), "Connect");
    EXPECT_EQ(Form->PanelText(0), "Device: ");
    EXPECT_EQ(Form->PanelText(1), "Version: ");
    EXPECT_TRUE(Form->edtMuxIP->isEnabled());
    EXPECT_FALSE(Form->btnReadConfig->isEnabled());
    EXPECT_FALSE(Find<QWidget>("cbSentence")->isEnabled());
    EXPECT_FALSE(Find<QAction>("miStats")->isEnabled());
    EXPECT_FALSE(Find<QWidget>("cbViewFilter")->isEnabled());
}

TEST_F(ConnectedTest, TheModelDecidesListsTabAndMenus) {
    // With NMEA 2000 the priority lists offer 11 entries; without it they offer 5.
    const auto PrioN2K =
        QStringList({"--", "1", "2", "3", "4", "5", "10", "20", "50", "100", "200"});
    const auto PrioPlain = QStringList({"--", "1", "2", "3", "4"});
    // Capabilities "A012" stand for a model with NMEA 2000 and "A003" for one without. The WiFi
    // menu stays hidden in both cases.
    const struct {
        const char* Caps;
        bool N2K;
        bool WiFiMenu;
    } Cases[] = {{"A012", true, false}, {"A003", false, false}};
    // Each case connects again and ends by closing the window before the next Connect.
    for (const auto& C : Cases) {
        Connect("3.18.2", C.Caps);
        ReadoutDone();
        const int Tab = Form->PageControl->indexOf(Form->tabNMEA2000);
        EXPECT_EQ(Form->PageControl->isTabVisible(Tab), C.N2K) << C.Caps;
        // The mode list gets one entry more on the NMEA 2000 model: 8 instead of 7.
        EXPECT_EQ(Items("cbModeIn1").size(), C.N2K ? 8 : 7) << C.Caps;
        EXPECT_EQ(Items("cbPrioIn3"), C.N2K ? PrioN2K : PrioPlain) << C.Caps;
        EXPECT_EQ(Find<QWidget>("cbPrioN2K")->isVisible(), C.N2K);
        EXPECT_EQ(Find<QWidget>("lblN2KInput")->isVisible(), C.N2K);
        EXPECT_EQ(Find<QWidget>("chbRouteN2KOut1")->isVisible(), C.N2K);
        // A WiFi model over TCP does not offer the WiFi menu.
        EXPECT_EQ(Find<QMenu>("miHarbinet3Wi")->menuAction()->isVisible(), C.WiFiMenu);
        Form->close();
    }
}

TEST_F(ConnectedTest, InvalidCapabilitiesLeaveTheControlsDisabled) {
    // Capabilities "8013" are refused. The window says so and leaves the configuration controls
    // disabled, but monitoring and sending still work.
    Connect("3.18.2", "8013");
    ReadoutDone();
    EXPECT_TRUE(Dialogs.Messages.contains(
        "HNXConfig: This version of HNXConfig does not support\rthe connected multiplexer."));
    EXPECT_FALSE(Find<QWidget>("cbModeIn2")->isEnabled());
    // The send group still works: the window monitors and sends.
    EXPECT_TRUE(Find<QWidget>("cbSentence")->isEnabled());
}

TEST_F(ConnectedTest, OldFirmwareGreysTheMonitorAndOffersTheUpdate) {
    // With AnswerYes set, the update question is answered yes. The version "3.15.9." keeps its
    // trailing dot and is shown that way in the firmware line.
    Dialogs.AnswerYes = true;
    Connect("3.15.9.", "A012");
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Questions.isEmpty(); }));
    EXPECT_EQ(Dialogs.Questions.first(),
              "HNXConfig3: HNXConfig3 has detected incompatible firmware in\ryour Harbinet.\r\r"
              "Would you like to perform an automatic update?");
    // Yes starts the update from the carried firmware: the multiplexer is sent to its bootloader.
    ASSERT_TRUE(WaitFor([&] { return Mux.HasReceived("$PKWMRESET"); }));
    // The session stays in the firmware update start state after the reset command has gone out.
    EXPECT_EQ(Form->Session->RXState, stFwUpdStart);
    // Greyed so that a skipper sees it: far from white and from what disabled controls use.
    const QColor Base = Form->Monitor->NmeaView->palette().color(QPalette::Base);
    const QColor White = Form->palette().color(QPalette::Base);
    EXPECT_GE(std::abs(White.lightness() - Base.lightness()), 64);
    for (const auto Role : {QPalette::Base, QPalette::Window, QPalette::Button})
        EXPECT_GE(std::abs(Form->palette().color(QPalette::Disabled, Role).lightness() -
                           Base.lightness()),
                  48);
    auto* Line = Find<QLabel>("FirmwarePanel");
    ASSERT_NE(Line, nullptr);
    EXPECT_TRUE(Line->isVisible());
    EXPECT_EQ(Line->text(), "Firmware 3.15.9. is older than this tool supports");
    // With old firmware the configuration is never queried.
    EXPECT_FALSE(Mux.HasReceived("$PKWMCFQ"));
    // While it lasts: gone with the connection (the update holds the connection group, so
    // the link is closed as a lost link closes it).
    EXPECT_FALSE(Form->btnConnect->isEnabled());
    Form->Session->Disconnect();
    // Without the link, the firmware line is hidden, the receive state is back at normal and no
    // update is running.
    EXPECT_FALSE(Line->isVisible());
    EXPECT_EQ(Form->Session->RXState, stNormal);
    EXPECT_FALSE(Form->Session->UpdateRunning());
}

TEST_F(ConnectedTest, NoVersionReplyTimesOut) {
    // No replies are set on the peer, so the version query goes unanswered. The 300 ms limit lets
    // the timeout come quickly.
    ReplyTimeOutMs = 300;
    Open();
    QString Error;
    ASSERT_TRUE(ConnectTo(*Form, QString("tcp://127.0.0.1:%1").arg(Mux.Port()), Error));
    ASSERT_TRUE(WaitFor([&] { return Dialogs.Messages.contains("Multiplexer does not respond"); }));
    // After the timeout the link stays open (the button still says Disconnect), but the
    // configuration controls are not enabled.
    EXPECT_EQ(Form->Session->RXState, stNormal);
    EXPECT_FALSE(Find<QWidget>("cbModeIn2")->isEnabled());
    EXPECT_EQ(Form->btnConnect->text(), "Disconnect");
}

TEST_F(ConnectedTest, LiveLinesReachTheMonitorOncePerTick) {
    Connect();
    ReadoutDone();
    // The test waits only for the later line to appear and then expects the earlier one to be
    // there as well.
    Mux.Send("$GPGGA,1");
    Mux.Send("$GPRMC,2");
    ASSERT_TRUE(
        WaitFor([&] { return Form->Monitor->NmeaView->toPlainText().contains("$GPRMC,2"); }));
    EXPECT_TRUE(Form->Monitor->NmeaView->toPlainText().contains("$GPGGA,1"));
}

TEST_F(ConnectedTest, SendingKeepsAHistoryOfTwentyAndAddsTheStartCharacter) {
    Connect();
    ReadoutDone();
    // Typed without '$'. Emitting returnPressed does what pressing Enter in the edit does.
    Form->cbSentence->setEditText("PKWMVER");
    Q_EMIT Form->cbSentence->lineEdit()->returnPressed();
    // Read Configuration sent the first one; the typed one follows with its checksum.
    ASSERT_TRUE(WaitFor([&] {
        return std::count_if(Mux.Received.begin(), Mux.Received.end(),
                             [](const QByteArray& L) { return L.startsWith("$PKWMVER*"); }) == 2;
    }));
    // The history keeps the text as it was typed, without the '$'.
    EXPECT_EQ(Form->cbSentence->itemText(0), "PKWMVER");

    // A text differing from an existing entry only in case adds no second entry, so the count
    // stays 1.
    Form->cbSentence->setEditText("pkwmver"); // the same text without regard to case
    Form->btnSend->click();
    EXPECT_EQ(Form->cbSentence->count(), 1);

    // 21 sends after the one entry already there make 22 candidates. Only the newest 20 are kept,
    // newest first: $GPTXT,21 is at index 0 and $GPTXT,2 at index 19, so $GPTXT,1 and PKWMVER are
    // dropped.
    for (int i = 1; i <= 21; ++i) {
        Form->cbSentence->setEditText(QString("$GPTXT,%1").arg(i));
        Form->btnSend->click();
    }
    ASSERT_EQ(Form->cbSentence->count(), 20);
    EXPECT_EQ(Form->cbSentence->itemText(0), "$GPTXT,21");
    EXPECT_EQ(Form->cbSentence->itemText(19), "$GPTXT,2");

    Form->cbSentence->setEditText("");
    // Only lines received from here on are checked for an empty one.
    const int Before = Mux.Received.size();
    Form->btnSend->click(); // an empty text sends nothing
    Form->btnClrHistory->click();
    EXPECT_EQ(Form->cbSentence->count(), 0);
    // Waiting until the last history line has arrived lets earlier sends reach the peer before the
    // check.
    EXPECT_TRUE(WaitFor([&] { return Mux.HasReceived("$GPTXT,21"); }));
    EXPECT_FALSE(Mux.Received.mid(Before).contains(""));
}

TEST_F(ConnectedTest, AfterASendTheTextIsSelectedSoTypingReplacesIt) {
    Connect();
    ReadoutDone();
    QLineEdit* Edit = Form->cbSentence->lineEdit();
    Form->cbSentence->setEditText("$PKWMVER");
    Q_EMIT Edit->returnPressed();
    EXPECT_EQ(Edit->selectedText(), "$PKWMVER");
    // insert replaces the selection, as a key press would.
    Edit->insert("$GPTXT,1"); // what typing does
    EXPECT_EQ(Form->cbSentence->currentText(), "$GPTXT,1");
    Form->btnSend->click();
    // After a button send the text is selected again, so pressing Enter would send the same line
    // again.
    EXPECT_EQ(Edit->selectedText(), "$GPTXT,1"); // Enter would send it again
    EXPECT_TRUE(WaitFor([&] { return Mux.HasReceived("$GPTXT,1*"); }));
}

TEST_F(ConnectedTest, DroppedLinesAreShownLoggedAndEndAReadoutAsIncomplete) {
    // The version reply is given, but the configuration query gets no canned answer; the test
    // feeds the series straight into the receive queue instead.
    Mux.Replies["$PKWMVER"] = {"$PKWMVER,3.18.2,Harbinet-3E,12345678,A012"};
    Mux.Replies["$PKWMCFQ"] = {}; // the series comes through the queue below
    Open();
    QTemporaryDir Dir;
    const QString LogName = Dir.filePath("diag.txt");
    // FileNames answers the next file dialog, so the diagnostic log starts before the link exists
    // and captures the whole session.
    Dialogs.FileNames.push_back(LogName);
    Form->miDiagLog->trigger();
    Form->Monitor->chbNoScroll->setChecked(true); // one line per address: the gap stays
    QString Error;
    ASSERT_TRUE(ConnectTo(*Form, QString("tcp://127.0.0.1:%1").arg(Mux.Port()), Error));
    // stGetConfig means the configuration query is out and the window waits for its series.
    ASSERT_TRUE(WaitFor([&] { return Form->Session->RXState == stGetConfig; }));

    // A flood the display cannot keep up with: the queue keeps its newest lines, and the
    // oldest, the end of the series among them, are lost.
    TLineQueue& Queue = Form->Comm->Queue;
    // Pushes one $PKWMRDY and then DefaultCapacity + 50 GGA lines, DefaultCapacity + 51 in all. A
    // queue that keeps its newest DefaultCapacity lines therefore loses the 51 oldest, $PKWMRDY
    // among them.
    const qsizetype Lost = 51;
    Queue.Push(WithChecksum("$PKWMRDY"));
    for (qsizetype i = 1; i < TLineQueue::DefaultCapacity + Lost; ++i)
        Queue.Push(WithChecksum("$GPGGA," + QByteArray::number(i)));
    // The series' closing line never arrives, so the readout can only end as incomplete. The
    // generous limit allows for the time the flood takes.
    ASSERT_TRUE(WaitFor([&] { return Form->Session->RXState == stNormal; }, 30000));
    EXPECT_TRUE(Dialogs.Messages.contains(
        "The configuration could not be read completely; press Read Configuration"))
        << Dialogs.Messages.join("|").toStdString();
    EXPECT_FALSE(Find<QWidget>("cbModeIn2")->isEnabled());
    const QStringList& Shown = Form->Monitor->NmeaData;
    // The monitor ends with the gap marker followed by exactly one GGA line, the newest one kept.
    const qsizetype Gap = Shown.indexOf("--- 51 lines dropped (the display could not keep up) ---");
    ASSERT_GE(Gap, 0) << Shown.join("|").toStdString();
    ASSERT_EQ(Shown.size(), Gap + 2);
    EXPECT_TRUE(Shown[Gap + 1].startsWith("$GPGGA,"));

    Form->miStopLog->trigger();
    QFile F(LogName);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QByteArray Log = F.readAll();
    // The comment stands where the gap is: after the sent commands, before the first line
    // that survived.
    const qsizetype Comment = Log.indexOf("# 51 lines dropped (the display could not keep up)\r\n");
    ASSERT_GE(Comment, 0);
    EXPECT_EQ(Log.indexOf("$GPGGA,"), Log.indexOf("\n", Comment) + 1 + 9);
    // $PKWMRDY was among the dropped lines, so it never reaches the log.
    EXPECT_FALSE(Log.contains("PKWMRDY"));
}

TEST_F(ConnectedTest, LogMenuWritesPlainAndDiagnosticLogs) {
    Connect();
    ReadoutDone();
    // Only the lines this test causes may reach the logs: no periodic query, and a sent
    // line the device does not answer (an answer arriving late would land in the next log).
    Form->Session->ConfigTimer.stop();
    QTemporaryDir Dir;
    // The plain log first, then the diagnostic one, each written to its own file from the same two
    // events.
    for (bool Diagnostic : {false, true}) {
        const QString Name = Dir.filePath(Diagnostic ? "diag.txt" : "plain.txt");
        Dialogs.FileNames.push_back(Name);
        (Diagnostic ? Form->miDiagLog : Form->miStartLog)->trigger();
        EXPECT_EQ(Dialogs.FilterIndexes.last(), 2); // "Log file (*.txt)"
        EXPECT_FALSE(Form->miStartLog->isEnabled());
        EXPECT_FALSE(Form->miDiagLog->isEnabled());
        EXPECT_TRUE(Form->miStopLog->isEnabled());

        // A received line with a tag block. The plain log keeps only the sentence; the diagnostic
        // log keeps the whole line behind an rx tag.
        Mux.Send("\\s:AB12-1*00\\$GPGGA,1*00");
        ASSERT_TRUE(WaitFor([&] { return Form->PanelText(4) == "Log: 1 lines"; }))
            << Form->PanelText(4).toStdString();
        // A sent line counts at once, without waiting, and is logged as sent, with no checksum
        // added.
        Form->Session->SendCommand("$GPTXT,1");
        EXPECT_EQ(Form->PanelText(4), "Log: 2 lines");
        Form->miStopLog->trigger();
        EXPECT_EQ(Form->PanelText(4), "Log: ---");
        EXPECT_TRUE(Form->miStartLog->isEnabled());

        QFile F(Name);
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        const QByteArray Expect =
            Diagnostic ? "\\t:rx*44\\\\s:AB12-1*00\\$GPGGA,1*00\r\n\\t:tx*42\\$GPTXT,1\r\n"
                       : "$GPGGA,1*00\r\n$GPTXT,1\r\n";
        EXPECT_EQ(F.readAll(), Expect);
    }

    // A file that cannot be created.
    Dialogs.FileNames.push_back(Dir.filePath("missing/dir/log.txt"));
    Form->miStartLog->trigger();
    EXPECT_EQ(Dialogs.Messages.last(),
              QString("Error Creating \"%1\"").arg(Dir.filePath("missing/dir/log.txt")));
    EXPECT_TRUE(Form->miStartLog->isEnabled());
    EXPECT_FALSE(Form->miStopLog->isEnabled());
}

TEST_F(ConnectedTest, RecordTrafficAndSaveSupportBundle) {
    Connect();
    ReadoutDone();
    Form->Session->ConfigTimer.stop();
    QTemporaryDir Dir;
    const QString Record = Dir.filePath("trip.txt");
    Dialogs.FileNames.push_back(Record);
    Form->miRecordLog->trigger();
    EXPECT_EQ(Dialogs.FilterIndexes.last(), 2); // "Log file (*.txt)"
    EXPECT_FALSE(Form->miRecordLog->isEnabled());
    EXPECT_FALSE(Form->miStartLog->isEnabled());
    Mux.Send("\\s:AB12-1*00\\$GPGGA,1*00");
    ASSERT_TRUE(WaitFor([&] { return Form->PanelText(4) == "Log: 1 lines"; }));
    Form->Session->SendCommand("$GPTXT,1");
    Form->miStopLog->trigger();
    EXPECT_TRUE(Form->miRecordLog->isEnabled());
    QFile F(Record);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    // Each record line keeps the tag block it arrived with. The sent line is stored with its
    // checksum, kind 'w' and a time not earlier than the received line's.
    const QList<TRecordLine> Lines = ReadRecord(F.readAll());
    ASSERT_EQ(Lines.size(), 2);
    EXPECT_EQ(Lines[0].Line, "\\s:AB12-1*00\\$GPGGA,1*00");
    EXPECT_EQ(Lines[1], (TRecordLine{::WithChecksum("$GPTXT,1"), Lines[1].Ms, 'w'}));
    EXPECT_GE(Lines[1].Ms, Lines[0].Ms);

    // The support bundle is a zip holding these five entries, in this order.
    const QString Zip = Dir.filePath("bundle.zip");
    Dialogs.FileNames.push_back(Zip);
    Form->miSaveBundle->trigger();
    EXPECT_EQ(Dialogs.FilterIndexes.last(), 1);
    QStringList Names;
    for (const TBundleEntry& E : ReadZip(Zip))
        Names << E.Name;
    EXPECT_EQ(Names, (QStringList{"configuration.ini", "identity.txt", "n2k-devices.txt",
                                  "traffic.log", "tool.txt"}));
    // Cancelled: nothing written, nothing said.
    const qsizetype Said = Dialogs.Messages.size();
    Form->miSaveBundle->trigger();
    EXPECT_EQ(Dialogs.Messages.size(), Said);
    // A place that cannot be written is said.
    Dialogs.FileNames.push_back(Dir.filePath("missing/dir/b.zip"));
    Form->miSaveBundle->trigger();
    EXPECT_EQ(Dialogs.Messages.size(), Said + 1);
}

TEST_F(ConnectedTest, StatisticsItemSwitchesTheReportsAndTheWindow) {
    Connect();
    ReadoutDone();
    Form->miStats->trigger();
    EXPECT_TRUE(Form->Stats->isVisible());
    // The statistics panel opens entirely within the screen's available area.
    EXPECT_TRUE(Form->screen()->availableGeometry().contains(Form->Stats->frameGeometry()));
    Form->miStats->trigger();
    EXPECT_FALSE(Form->Stats->isVisible());
    // Turning statistics on sends $PKWMSTAT,C,1 and turning them off sends $PKWMSTAT,C,0.
    EXPECT_TRUE(WaitFor([&] { return Mux.HasReceived("$PKWMSTAT,C,0"); }));
    EXPECT_TRUE(Mux.HasReceived("$PKWMSTAT,C,1"));

    // The panel's own close button is the same "off".
    Form->miStats->trigger();
    EXPECT_TRUE(Form->Stats->isVisible());
    // Received is cleared so that the wait below sees only the off command caused by closing the
    // dock.
    Mux.Received.clear();
    // Closing the dock also unchecks the menu item and turns the reports off.
    Form->StatsDock->close();
    EXPECT_FALSE(Form->Stats->isVisible());
    EXPECT_FALSE(Form->miStats->isChecked());
    EXPECT_TRUE(WaitFor([&] { return Mux.HasReceived("$PKWMSTAT,C,0"); }));
}

TEST_F(ConnectedTest, ALostConnectionIsReportedAndTheWindowDisconnects) {
    Connect();
    ReadoutDone();
    // The peer closes its side, and the window must notice by itself.
    Mux.DropClient();
    // The receive thread or the next send finds the connection gone; it is said once.
    EXPECT_TRUE(WaitFor([&] {
        // A send on every poll lets a failed write find the loss, not only the receive thread.
        Form->Session->SendCommand("$PKWMCF,A");
        return !Form->Session->Connected();
    }));
    // However many sends fail, the loss is reported exactly once.
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].startsWith("TCP Connection lost\r"))
        << Dialogs.Messages[0].toStdString();
    EXPECT_EQ(Form->btnConnect->text(), "Connect");
}

TEST_F(ConnectedTest, ClosingTheWindowWhileAWaitRunsEndsCleanly) {
    Connect();
    ReadoutDone();
    // The window closes 20 ms in, from the event loop that runs while SendAndWait waits for its
    // reply.
    QTimer::singleShot(20, Form.get(), [this] { Form->close(); });
    // The wait ends with ESessionAborted, not a timeout, and the link is closed.
    EXPECT_THROW(Form->Session->SendAndWait("$PKWMCF,C,3,1", PKWMCF), ESessionAborted);
    EXPECT_FALSE(Form->Session->Connected());
    EXPECT_FALSE(Dialogs.Messages.contains("Multiplexer does not respond"));
    // Destroys the window after an abort in the middle of a wait.
    Form.reset();
}

TEST_F(ConnectedTest, DroppedTextFilesAreSentLineByLine) {
    Connect();
    ReadoutDone();
    QTemporaryDir Dir;
    QFile Text(Dir.filePath("lines.txt"));
    ASSERT_TRUE(Text.open(QIODevice::WriteOnly));
    // A blank line that must be skipped, and a line with a checksum and no '$' that must go out as
    // it stands.
    Text.write("$GPTXT,01,01,01,hello\r\n\r\nPKWMVER*00\n");
    Text.close();
    QFile Ini(Dir.filePath("setup.ini"));
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    // A .ini file dropped with the text file; none of its lines may be sent.
    Ini.write("$GPTXT,should,not,go\r\n");
    Ini.close();

    // The answer to the window's question before sending the dropped lines is yes.
    Dialogs.AnswerYes = true;
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Ini.fileName()), QUrl::fromLocalFile(Text.fileName())});
    ASSERT_TRUE(Form->acceptDrops());
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form.get(), &Enter);
    EXPECT_TRUE(Enter.isAccepted());
    QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form.get(), &Drop);
    // Each line as it stands: a checksum where none is, no '$' added, empty lines skipped.
    ASSERT_TRUE(WaitFor([&] { return Mux.HasReceived("PKWMVER*00"); }))
        << Mux.Received.join("|").toStdString();
    // FrameNmea adds a checksum and a line end; trimming removes the end so the line can be
    // compared with the received lines.
    EXPECT_TRUE(Mux.Received.contains(TComm::FrameNmea("$GPTXT,01,01,01,hello").trimmed()));
    EXPECT_FALSE(Mux.HasReceived("$GPTXT,should"));

    // Nothing is accepted while the link is closed.
    Form->btnConnect->click();
    // Once disconnected, the window refuses drops.
    EXPECT_FALSE(Form->acceptDrops());
}

TEST(GeneralErrorDisplay, ExceptionsFromHandlersAreShownAndDoNotCrossTheLoop) {
    // The application's ShowError hook is replaced so the texts it receives can be counted, and
    // restored afterwards.
    auto* App = qobject_cast<THNXApplication*>(QCoreApplication::instance());
    ASSERT_NE(App, nullptr);
    QStringList Shown;
    const auto Saved = App->ShowError;
    App->ShowError = [&](const QString& Text) { Shown << Text; };
    // Each exception is thrown from a timer inside the event loop. ESessionAborted is shown to no
    // one, so only two texts are expected, in the order the timers fired.
    QTimer::singleShot(0, [] { throw ETimeOut("Multiplexer does not respond"); });
    QTimer::singleShot(0, [] { throw ESessionAborted(QString()); });
    QTimer::singleShot(0, [] { throw std::runtime_error("plain"); });
    EXPECT_TRUE(WaitFor([&] { return Shown.size() == 2; }));
    App->ShowError = Saved;
    EXPECT_EQ(Shown, QStringList({"Multiplexer does not respond", "plain"}));
}

TEST(PortEntry, CommandLineEntriesNameAPort) {
    // Entries can be given as list names, friendly names or paths. Entry is their index in these
    // lists, or -1 when the text is a serial path that is not listed.
    const QStringList Ports = {"UDP All", "UDP", "TCP", "/dev/ttyUSB0"};
    const QStringList Friendly = {"UDP All", "UDP", "TCP", "USB Serial (ttyUSB0)"};
    const struct {
        const char* Text;
        bool Ok;
        int Entry;
        const char* Host;
        const char* Port;
        const char* Path;
    } Cases[] = {
        {"tcp://127.0.0.1:10110", true, 2, "127.0.0.1", "10110", ""},
        {"tcp://mux.local", true, 2, "mux.local", "10110", ""},
        {"udp://10.0.0.2:2000/", true, 1, "10.0.0.2", "2000", ""},
        {"udp-all://:10111", true, 0, "255.255.255.255", "10111", ""},
        {"UDP-ALL://10.0.0.255", true, 0, "10.0.0.255", "10110", ""},
        {"ttyUSB0", true, 3, "", "", ""},
        {"/dev/ttyUSB0", true, 3, "", "", ""},
        {"USB Serial (ttyUSB0)", true, 3, "", "", ""},
        {"/dev/pts/7", true, -1, "", "", "/dev/pts/7"},
        {"tcp://host:0", false, 0, "", "", ""},
        {"tcp://host:99999", false, 0, "", "", ""},
        {"tcp://:10110", false, 0, "", "", ""},
        {"COM9", false, 0, "", "", ""},
        {"ttyUSB7", true, -1, "", "", "/dev/ttyUSB7"}, // unplugged: tried as its path
        {"http://mux.local", false, 0, "", "", ""},
    };
    // An address without a port gets 10110, and udp-all with an empty host gets the broadcast
    // address. A port of 0 or above 65535, an empty TCP host, COM names and unknown schemes are
    // refused, each with an error text.
    for (const auto& C : Cases) {
        QString Error;
        const auto E = ParsePortEntry(C.Text, Ports, Friendly, Error);
        ASSERT_EQ(E.has_value(), C.Ok) << C.Text;
        if (!E) {
            EXPECT_FALSE(Error.isEmpty()) << C.Text;
            continue;
        }
        EXPECT_EQ(E->Entry, C.Entry) << C.Text;
        EXPECT_EQ(E->Host, C.Host) << C.Text;
        EXPECT_EQ(E->Port, C.Port) << C.Text;
        EXPECT_EQ(E->SerialPath, C.Path) << C.Text;
    }
}

} // namespace
