// The tool's own settings, the settings reset through the about box, and the group enabler.

#include "WindowFixture.h"
#include "widgets/AboutBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QTimer>

namespace {

// The settings store that the tests clear, fill and read back around the window's own saving.
QSettings Store() {
    return QSettings("Keelworks", "HNXConfig3");
}

TEST_F(WindowTest, FirstStartHasNoPortAndTheDefaultNetworkPort) {
    // On a first start no port is selected, the host is empty, the network port is 10110 and
    // Connect stays disabled.
    Open();
    EXPECT_EQ(Form->cbPort->currentIndex(), -1);
    EXPECT_EQ(Form->edtMuxIP->text(), "");
    EXPECT_EQ(Form->edtMuxPort->text(), "10110");
    EXPECT_FALSE(Form->btnConnect->isEnabled());
}

TEST_F(WindowTest, StoredValuesAreRestored) {
    const struct {
        QVariant Port, IP, NetPort;
        int ExpectPort;
        const char* ExpectIP;
        const char* ExpectNetPort;
    } Cases[] = {
        {2, "10.0.0.7", "2000", 2, "10.0.0.7", "2000"},
        {2, "", "", 2, "", "10110"},          // an empty network port gets the default
        {9, "h", "1", -1, "h", "1"},          // an entry no longer listed: no selection
        {"x", "h", "1", -1, "", "10110"},     // unreadable: reading stops at once
        {1, QVariant(), "1", 1, "", "10110"}, // missing "IP": "NetPort" is not read
    };
    // Reading stops at the first unreadable value. With Port "x", the stored IP and NetPort are
    // ignored and the defaults stay. With no IP key, NetPort is not read either.
    for (const auto& C : Cases) {
        // The window is destroyed without closing, so the values it holds are not written over
        // those prepared here.
        Form.reset(); // without closing, so the window does not save its own values
        QSettings S = Store();
        S.clear();
        S.setValue("Port", C.Port);
        // When IP is invalid the key is left out entirely, not stored empty.
        if (C.IP.isValid()) S.setValue("IP", C.IP);
        S.setValue("NetPort", C.NetPort);
        S.sync();
        Open();
        EXPECT_EQ(Form->cbPort->currentIndex(), C.ExpectPort) << C.Port.toString().toStdString();
        EXPECT_EQ(Form->edtMuxIP->text(), C.ExpectIP);
        EXPECT_EQ(Form->edtMuxPort->text(), C.ExpectNetPort);
    }
}

TEST_F(WindowTest, SettingsSurviveARestartOfTheWindow) {
    Open();
    Form->cbPort->setCurrentIndex(2);
    Form->edtMuxIP->setText("192.168.1.20");
    Form->edtMuxPort->setText("2323");
    Reopen();
    EXPECT_EQ(Form->cbPort->currentIndex(), 2);
    EXPECT_EQ(Form->edtMuxIP->text(), "192.168.1.20");
    EXPECT_EQ(Form->edtMuxPort->text(), "2323");
    EXPECT_TRUE(Form->btnConnect->isEnabled());
    EXPECT_TRUE(Form->edtMuxIP->isVisible());

    // The store is cleared first, so the Port found afterwards can only come from the save on
    // closing.
    Store().clear();
    Form->close();
    EXPECT_EQ(Store().value("Port").toInt(), 2);
}

TEST_F(WindowTest, PortSelectionIsSavedAtOnce) {
    Open();
    Form->edtMuxIP->setText("h");
    Form->cbPort->setCurrentIndex(1);
    // Activating an entry saves the port and the host right away, without closing the window.
    Q_EMIT Form->cbPort->activated(1);
    EXPECT_EQ(Store().value("Port").toInt(), 1);
    EXPECT_EQ(Store().value("IP").toString(), "h");
}

TEST_F(WindowTest, SettingsResetThroughTheAboutBoxRemovesTheKey) {
    Open();
    Form->cbPort->setCurrentIndex(2);
    Form->SaveSettings(false);
    ASSERT_TRUE(Store().contains("Port"));
    // The about box is modal; ask for the reset from inside its event loop, as the double
    // click on its icon does.
    QTimer::singleShot(0, Form.get(), [this] {
        auto* About = Form->findChild<TAboutBox*>();
        ASSERT_NE(About, nullptr);
        EXPECT_TRUE(About->lblVersion->text().contains(GetAppVersion()));
        About->RequestReset();
    });
    // Returns only after the box has closed. The reset hides the window, shows the reset message
    // and leaves the store empty.
    Form->miAboutClick();
    EXPECT_TRUE(Form->RemoveFromRegistry);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Dialogs.Messages.contains(TAboutBox::ResetMessage));
    EXPECT_TRUE(Store().allKeys().isEmpty());

    // After the reset the window starts as on a first start.
    Reopen();
    EXPECT_EQ(Form->cbPort->currentIndex(), -1);
    EXPECT_EQ(Form->edtMuxPort->text(), "10110");
}

TEST_F(WindowTest, EnableGroupEmptiesOnlyItsDirectChildren) {
    Open();
    auto* Group = Find<QGroupBox>("gbN2KOptions");
    auto* Check = Find<QCheckBox>("chbConvAllPGNs");
    auto* Func = Find<QComboBox>("cbDevFuncHost");
    auto* SA = Find<QLineEdit>("edtSAHost");
    Form->EnableGroup(Group, true);
    Form->EnableGroup(Find<QWidget>("gbN2kDeviceSettings"), true);
    Form->EnableGroup(Form->tabNMEA2000, true);
    Check->setChecked(true);
    Func->setCurrentIndex(3);
    SA->setText("12");

    // The tab's own call disables the group on it but leaves the group's controls alone.
    Form->EnableGroup(Form->tabNMEA2000, false);
    EXPECT_FALSE(Group->isEnabled());
    EXPECT_TRUE(Check->isChecked());

    // Disabling a group itself clears its direct children: check boxes are unchecked, lists get no
    // selection and edits are emptied.
    Form->EnableGroup(Group, false);
    Form->EnableGroup(Find<QWidget>("gbN2kDeviceSettings"), false);
    EXPECT_FALSE(Check->isChecked());
    EXPECT_EQ(Func->currentIndex(), -1);
    EXPECT_EQ(SA->text(), "");

    // Enabling again restores nothing; the refresh fills the controls.
    Form->EnableGroup(Form->tabNMEA2000, true);
    Form->EnableGroup(Group, true);
    Form->EnableGroup(Find<QWidget>("gbN2kDeviceSettings"), true);
    EXPECT_TRUE(Check->isEnabled());
    EXPECT_FALSE(Check->isChecked());
    EXPECT_EQ(SA->text(), "");

    // Only group boxes and tab sheets are handled.
    Form->EnableGroup(Func, false);
    EXPECT_TRUE(Func->isEnabled());
}

TEST_F(WindowTest, HostFieldsFollowThePortKind) {
    Open();
    // AddSerialPort returns the new entry's index. ShowConnectionState is called directly so the
    // host fields follow the chosen entry.
    const int Serial = Form->AddSerialPort("/dev/ttyFAKE0");
    Form->cbPort->setCurrentIndex(Serial);
    Form->Session->ShowConnectionState();
    EXPECT_FALSE(Form->edtMuxIP->isVisible());
    EXPECT_FALSE(Form->lbPort->isVisible());
    EXPECT_TRUE(Form->btnConnect->isEnabled());

    Form->cbPort->setCurrentIndex(2);
    Form->Session->ShowConnectionState();
    EXPECT_TRUE(Form->edtMuxIP->isVisible());
    // A network entry needs a host, so Connect follows the host field as it is filled and cleared.
    EXPECT_FALSE(Form->btnConnect->isEnabled()); // no host yet
    Form->edtMuxIP->setText("127.0.0.1");
    EXPECT_TRUE(Form->btnConnect->isEnabled());
    Form->edtMuxIP->clear();
    EXPECT_FALSE(Form->btnConnect->isEnabled());
}

TEST_F(WindowTest, GeometryAndSplitterAreRemembered) {
    Open();
    const QRect Avail = Form->screen()->availableGeometry();
    // The window is made 40 by 30 larger than its minimum and placed 20 by 30 from the available
    // area's corner. The splitter moves 30 toward its second pane, so the test can check that
    // position, size and splitter sizes all come back.
    const QSize Size = Form->minimumSizeHint() + QSize(40, 30);
    Form->setGeometry(QRect(Avail.topLeft() + QPoint(20, 30), Size));
    auto* Split = Find<QSplitter>("Splitter");
    const QList<int> Sizes = Split->sizes();
    Split->setSizes({Sizes[0] - 30, Sizes[1] + 30});
    const QList<int> Chosen = Split->sizes();
    const QRect Placed = Form->geometry();
    Reopen(); // closing saves
    EXPECT_EQ(Form->geometry().size(), Placed.size());
    EXPECT_EQ(Form->geometry().topLeft(), Placed.topLeft());
    EXPECT_EQ(Find<QSplitter>("Splitter")->sizes(), Chosen);
    EXPECT_TRUE(Store().contains("Port")); // beside the connection's values
}

TEST_F(WindowTest, AStoredGeometryOffEveryScreenIsIgnored) {
    // A rectangle far from any screen. A stored geometry like this is ignored, and the window's
    // top-left lands inside the available area.
    const QRect Off(-30000, 40000, 900, 700);
    ASSERT_FALSE(TMainForm::OnSomeScreen(Off));
    Store().setValue("Geometry", Off);
    Open();
    const QRect Avail = Form->screen()->availableGeometry();
    EXPECT_TRUE(TMainForm::OnSomeScreen(Form->frameGeometry()));
    EXPECT_TRUE(Avail.contains(Form->frameGeometry().topLeft()));
}

} // namespace
