// A configuration edited without a device, and the comparison before sending: New and Open
// Configuration, the title's mark, closing with unsaved edits, Send to Multiplexer, and the
// load through "Compare with Multiplexer", against hnxsim.

#include "TabsFixture.h"
#include "app/CompareDialog.h"
#include "config/ConfigFile.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

class OfflineTest : public TabsTest {
protected:
    // The simulator, started under the window that is already open.
    void StartSim(TSimInterface Interface, bool N2K) {
        QFile f(PathOf("profile.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Profile());
        f.close();
        Options.LiveRate = 0;
        Options.Interface = Interface;
        Options.N2K = N2K;
        Options.ProfileFile = f.fileName();
        Sim = std::make_unique<TSimulator>(Options);
        ASSERT_TRUE(Sim->ListenTcp(QHostAddress::LocalHost, 0));
    }
    void ConnectAndRead() {
        QString error;
        ASSERT_TRUE(ConnectTo(*Form, QString("tcp://127.0.0.1:%1").arg(Sim->TcpPort()), error));
        ASSERT_TRUE(WaitFor([&] { return ReadoutDone(); }, ReadoutTimeOutMs));
        ASSERT_TRUE(WaitFor([&] { return Form->Session->N2KDeviceList.ScanState() == scIdle; },
                            ReadoutTimeOutMs));
    }
    bool ReadoutDone() const {
        return Form->Session->RXState == stNormal && Find<QWidget>("cbModeIn2")->isEnabled();
    }
    // The differences between the device and File as a load of it would leave the device.
    QList<TDifference> DeviceAgainst(const QString& File) const {
        TMuxConfig over;
        LoadOver(TConfigFile::Read(File), Form->Session->MuxConfig, over);
        return DiffConfigs(Form->Session->MuxConfig, over);
    }
    QByteArray InformationDevice(const QString& File) const {
        for (const auto& [key, value] : TConfigFile::Read(File).Section("Information"))
            if (key == "Device") return value;
        return {};
    }
    // Answers the comparison when it opens: Act gets the dialog.
    void WhenCompared(std::function<void(TCompareDialog&)> Act) {
        WhenModal([Act](QWidget* W) {
            auto* D = qobject_cast<TCompareDialog*>(W);
            if (!D) {
                W->close();
                return;
            }
            Act(*D);
        });
    }
};

TEST_F(OfflineTest, ANewWiFiFileIsEditedSavedAndSentThroughTheComparison) {
    Open();
    const QString Boat = PathOf("boat.ini");
    Dialogs.ItemAnswer = 5; // WiFi with NMEA 2000
    Form->miNew->trigger();
    // Every tab edits the file as for a connected device of that model; nothing is sent.
    EXPECT_TRUE(Find<QWidget>("cbPrioTimeout")->isEnabled());
    EXPECT_TRUE(TabShown(Form->tabNMEA2000));
    EXPECT_FALSE(Find<QWidget>("cbSentence")->isEnabled());
    EXPECT_FALSE(Find<QWidget>("btnShowN2KDevices")->isEnabled());
    EXPECT_TRUE(Form->windowTitle().startsWith("Untitled[*]"));
    EXPECT_FALSE(Form->isWindowModified());
    Select("cbPrioTimeout", 5);
    Type("edtTalkID2", "GN");
    EXPECT_EQ(Form->Session->MuxConfig.PrioTimeout, 5u);
    EXPECT_EQ(Form->Session->MuxConfig.TalkID2, "GN");
    EXPECT_TRUE(Form->isWindowModified());
    EXPECT_FALSE(Form->miSendToMux->isEnabled());

    Dialogs.FileNames = {Boat};
    Form->miSave->trigger();
    ASSERT_TRUE(QFileInfo::exists(Boat));
    EXPECT_EQ(InformationDevice(Boat), "Harbinet-3Wi with NMEA 2000");
    EXPECT_TRUE(Form->windowTitle().startsWith("boat.ini[*]"));
    EXPECT_FALSE(Form->isWindowModified());

    // A device comes: the edited configuration waits aside, and is sent through the
    // comparison; only what differs goes, and the readout after it finds nothing left.
    StartSim(siWiFi, true);
    ConnectAndRead();
    EXPECT_TRUE(Find<QWidget>("btnShowN2KDevices")->isEnabled());
    ASSERT_TRUE(Form->miSendToMux->isEnabled());
    const qsizetype Differing = DeviceAgainst(Boat).size();
    ASSERT_GT(Differing, 0);
    Sim->ClearTranscript();
    int Rows = -1;
    WhenCompared([&](TCompareDialog& D) {
        Rows = D.grDiffs->rowCount();
        D.btnSendChosen->click();
    });
    Form->miSendToMux->trigger();
    EXPECT_EQ(Rows, Differing);
    ASSERT_TRUE(WaitFor(
        [&] { return Form->statusBar()->currentMessage().contains("holds every value sent"); },
        ReadoutTimeOutMs));
    EXPECT_TRUE(DeviceAgainst(Boat).isEmpty());
    EXPECT_EQ(SentOf("$PKWMCF"), QList<QByteArray>{"$PKWMCF,C,3,5"});
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();

    // Disconnected, the window edits the file again.
    Form->btnConnect->click();
    ASSERT_TRUE(WaitFor([&] { return Form->Session->Offline; }));
    EXPECT_EQ(Form->Session->MuxConfig.TalkID2, "GN");
    EXPECT_TRUE(Find<QWidget>("cbPrioTimeout")->isEnabled());
    EXPECT_TRUE(Form->windowTitle().startsWith("boat.ini[*]"));
    Form->close();
}

TEST_F(OfflineTest, AnOpenedFileKeepsItsModelAndClosingAsksForItsEdits) {
    const QString Boat = PathOf("boat.ini");
    {
        TMuxConfig c;
        TConfigFile::FromText("[Configuration]\n").LoadInto(c);
        SaveConfigFile(Boat, c, {"test", "Harbinet-3E", "", ""});
    }
    Open();
    Dialogs.ItemAnswer = 2; // as the file says: Ethernet, without NMEA 2000
    Dialogs.FileNames = {Boat};
    Form->miOpen->trigger();
    EXPECT_TRUE(Dialogs.Questions.last().endsWith("Harbinet-3E (Ethernet) without NMEA 2000"))
        << Dialogs.Questions.join('|').toStdString();
    EXPECT_FALSE(TabShown(Form->tabNMEA2000));
    EXPECT_TRUE(Find<QWidget>("cbModeIn2")->isEnabled());
    EXPECT_FALSE(Find<QWidget>("btnRouteCapture")->isEnabled());
    EXPECT_EQ(Form->PanelText(3), "Config file: " + Boat);
    Select("cbPrioTimeout", 4);
    EXPECT_TRUE(Form->isWindowModified());

    // Cancel keeps the window; Save writes the edit before it closes.
    Dialogs.SaveAnswer = TUserDialogs::scCancel;
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(Form->isVisible());
    Dialogs.SaveAnswer = TUserDialogs::scStore;
    EXPECT_TRUE(Form->close());
    TMuxConfig saved;
    LoadConfigFile(Boat, saved);
    EXPECT_EQ(saved.PrioTimeout, 4u);
    EXPECT_EQ(InformationDevice(Boat), "Harbinet-3E");
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
}

TEST_F(OfflineTest, ALoadSendsOnlyTheTickedRowsOrEverythingWithSendAll) {
    Start(siUSB, true);
    const QString Saved = PathOf("saved.ini");
    Dialogs.FileNames = {Saved};
    Form->miSave->trigger();
    // Two settings change on the device after the save.
    Select("cbPrioTimeout", 5);
    Select("cbBaudIn2", 0);
    ASSERT_TRUE(WaitFor([&] { return !SentOf("$PKWMSP").isEmpty(); }));
    Sim->ClearTranscript();

    QStringList Keys, Values;
    WhenCompared([&](TCompareDialog& D) {
        for (int r = 0; r < D.grDiffs->rowCount(); ++r) {
            QTableWidgetItem* Key = D.grDiffs->item(r, 0);
            Keys << Key->text();
            Values << D.grDiffs->item(r, 1)->text() + " / " + D.grDiffs->item(r, 2)->text();
            // Keep the device's speed, take the file's time-out.
            if (Key->text().startsWith("Baud")) Key->setCheckState(Qt::Unchecked);
        }
        D.btnSendChosen->click();
    });
    Dialogs.FileNames = {Saved};
    Form->miLoad->trigger();
    EXPECT_EQ(Keys.size(), 2) << Keys.join('|').toStdString();
    // Each value with its meaning, as the window's list shows it.
    EXPECT_TRUE(Values.contains("5 (30 sec.) / 1 (2 sec.)")) << Values.join('|').toStdString();
    ASSERT_TRUE(
        WaitFor([&] { return ReadoutDone() && Sent().contains("$PKWMCFQ"); }, ReadoutTimeOutMs));
    EXPECT_EQ(SentOf("$PKWMCF"), QList<QByteArray>{"$PKWMCF,C,3,1"});
    EXPECT_TRUE(SentOf("$PKWMSP").isEmpty()) << Sent().join('|').toStdString();
    EXPECT_EQ(DeviceAgainst(Saved).size(), 1);
    EXPECT_EQ(Form->PanelText(3), "Config file: " + Saved);

    // Send All: the whole file, as a load always sent it.
    Sim->ClearTranscript();
    WhenCompared([](TCompareDialog& D) { D.btnSendAll->click(); });
    Dialogs.FileNames = {Saved};
    Form->miLoad->trigger();
    EXPECT_EQ(Sent().value(0), "$PKWMCF,C,3,1");
    EXPECT_EQ(SentOf("$PKWMDS").size(), 3);
    EXPECT_FALSE(SentOf("$PKWMSP").isEmpty());
    EXPECT_TRUE(DeviceAgainst(Saved).isEmpty());
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
    Form->close();
}

TEST_F(OfflineTest, ShortcutsReachTheFileItems) {
    Start(siUSB, false);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // F5 reads the configuration again.
    Sim->ClearTranscript();
    QTest::keyClick(Form.get(), Qt::Key_F5);
    ASSERT_TRUE(WaitFor([&] { return Sent().contains("$PKWMCFQ"); }));
    ASSERT_TRUE(WaitFor([&] { return ReadoutDone(); }, ReadoutTimeOutMs));
    // Ctrl+S asks for a name once; Ctrl+Shift+S asks again; Ctrl+O loads while connected.
    Dialogs.FileNames = {PathOf("a.ini")};
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(PathOf("a.ini")));
    Dialogs.FileNames = {PathOf("b.ini")};
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QFileInfo::exists(PathOf("b.ini")));
    EXPECT_EQ(Dialogs.Presets, QStringList{PathOf("a.ini")});
    bool Compared = false;
    WhenCompared([&](TCompareDialog& D) {
        Compared = true;
        D.reject();
    });
    Dialogs.FileNames = {PathOf("b.ini")};
    QTest::keyClick(Form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(Compared);
    // Disconnected, Ctrl+O opens a file for editing instead.
    Form->btnConnect->click();
    Form->activateWindow(); // the comparison had the focus
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Dialogs.ItemAnswer = 0;
    Dialogs.FileNames = {PathOf("b.ini")};
    QTest::keyClick(Form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(Form->Session->Offline);
    EXPECT_TRUE(Form->windowTitle().startsWith("b.ini[*]"));
    Form->close();
}

} // namespace
