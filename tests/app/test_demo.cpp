// Demo mode: the simulator inside the process, and the window connected to it.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MainCommandLine.h"
#include "app/MainDemo.h"
#include "app/MonitorView.h"
#include "firmware/Firmware.h"
#include "firmware/ProgressForm.h"

#include <QProgressBar>

#include <QPlainTextEdit>

namespace {

// Uses demo mode as the program would: the demo label is set before the link exists, then the
// identity read from the simulator replaces the placeholder while keeping the " (simulated)"
// suffix.
TEST_F(WindowTest, DemoModeConnectsToTheSimulatorAndShowsItsIdentity) {
    TDemoSimulator Demo;
    QString Error;
    ASSERT_TRUE(Demo.Start(Error)) << Error.toStdString();
    Open();
    Form->SetDemoMode(true);
    EXPECT_EQ(
        Form->windowTitle(),
        QString::fromUtf8("Harbinet-3 Configuration Tool \u2014 demo (simulated multiplexer)"));
    EXPECT_EQ(Form->PanelText(0), "Device: (simulated)");
    ASSERT_TRUE(ConnectTo(*Form, Demo.PortEntry(), Error)) << Error.toStdString();
    // Both conditions are needed: the receive state can be normal before the version reply has
    // filled the device panel.
    ASSERT_TRUE(WaitFor(
        [&] {
            return Form->Session->RXState == stNormal &&
                   Form->PanelText(0) != "Device: (simulated)";
        },
        10000));
    EXPECT_TRUE(Form->PanelText(0).startsWith("Device: Harbinet-3"));
    EXPECT_TRUE(Form->PanelText(0).endsWith(" (simulated)"));
    EXPECT_EQ(Form->PanelText(1), "Version: 3.18.2");
    EXPECT_EQ(Form->PanelText(2), "Serial: 12345678");
    // Live data scrolls in the monitor.
    EXPECT_TRUE(WaitFor([&] { return Form->Monitor->NmeaData.size() > 5; }, 10000));
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();

    // For the README: HNX_APP_SCREENSHOT=<file.png> saves the window as it is now.
    const QByteArray Shot = qgetenv("HNX_APP_SCREENSHOT");
    // Runs only when the variable is set; 60 lines fill the pane, and Refresh draws them before
    // the grab, so the picture is not taken mid-update.
    if (!Shot.isEmpty()) {
        WaitFor([&] { return Form->Monitor->NmeaData.size() >= 60; }, 20000);
        Form->Monitor->Refresh();
        Form->grab().save(QString::fromLocal8Bit(Shot));
    }
    Form->close(); // the link closes before the simulator goes
}

// SetUp cleared the store, so these three values are the only stored connection; the block ends
// the QSettings object so they are written before the window starts.
TEST_F(WindowTest, DemoModeLeavesTheStoredConnectionAlone) {
    {
        QSettings Store("Keelworks", "HNXConfig3");
        Store.setValue("Port", 0);
        Store.setValue("IP", "192.168.1.20");
        Store.setValue("NetPort", "10110");
    }
    TDemoSimulator Demo;
    QString Error;
    ASSERT_TRUE(Demo.Start(Error)) << Error.toStdString();
    TMainFormOptions Options = TestOptions();
    // Demo mode from the start, so the stored connection is never loaded into the fields.
    Options.Demo = true;
    Form = std::make_unique<TMainForm>(Dialogs, Options);
    Form->show();
    EXPECT_TRUE(Form->DemoMode());
    EXPECT_NE(Form->edtMuxIP->text(), "192.168.1.20"); // not read
    ASSERT_TRUE(ConnectTo(*Form, Demo.PortEntry(), Error)) << Error.toStdString();
    ASSERT_TRUE(WaitFor([&] { return Form->Session->RXState == stNormal; }, 10000));
    Form->close();
    // The window is closed and destroyed first, so whatever it stores on its way out is in place
    // for the checks below.
    Form.reset();
    const QSettings Store("Keelworks", "HNXConfig3");
    EXPECT_EQ(Store.value("Port").toInt(), 0);
    EXPECT_EQ(Store.value("IP").toString(), "192.168.1.20");
    EXPECT_EQ(Store.value("NetPort").toString(), "10110");
    EXPECT_TRUE(Store.contains("Geometry")); // the window's place is still kept
}

TEST_F(WindowTest, AutomaticUpdateOfTheDemoMultiplexer) {
    TDemoSimulator Demo;
    QString Error;
    ASSERT_TRUE(Demo.Start(Error)) << Error.toStdString();
    Open();
    Form->SetDemoMode(true);
    ASSERT_TRUE(ConnectTo(*Form, Demo.PortEntry(), Error)) << Error.toStdString();
    // Waiting for the old version makes the final version check prove that the update replaced it.
    ASSERT_TRUE(WaitFor([&] { return Form->Session->RXState == stNormal && Form->PanelText(1) == "Version: 3.18.2"; },
                        10000));
    QList<int> Positions;
    int Max = -1;
    const QByteArray Shot = qgetenv("HNX_FW_SCREENSHOT");
    Form->miAutomaticUpdate->trigger();
    ASSERT_NE(Form->Progress, nullptr);
    // Connected after the trigger, since Progress exists only from then; each value is recorded,
    // and the maximum is read on every change because the bar's range is set once the update knows
    // the image size.
    QObject::connect(Form->Progress->Bar, &QProgressBar::valueChanged, [&](int V) {
        Positions << V;
        Max = Form->Progress->Bar->maximum();
        // With a maximum of 63 the shots are taken when the bar reaches 31, halfway.
        if (!Shot.isEmpty() && V == Max / 2) Form->window()->grab().save(QString::fromLocal8Bit(Shot));
        if (!Shot.isEmpty() && V == Max / 2) Form->Progress->grab().save(QString::fromLocal8Bit(Shot) + ".progress.png");
    });
    ASSERT_TRUE(WaitFor([&] { return Dialogs.Messages.contains("The firmware update was successful"); }, 60000))
        << Dialogs.Messages.join("|").toStdString();
    EXPECT_EQ(Max, 63); // the carried AVR-class image: 64 pages
    EXPECT_EQ(Positions.last(), Max);
    EXPECT_GT(Positions.size(), 10); // the bar moved page by page
    EXPECT_FALSE(Form->Progress->isVisible());
    ASSERT_TRUE(WaitFor([&] { return Form->Session->RXState == stNormal; }, 10000));
    // The panel is read again after the multiplexer restarts, so it must show the version carried
    // by the image just written.
    EXPECT_EQ(Form->PanelText(1), "Version: " + GetFwVersion());
    EXPECT_FALSE(Form->Session->UpdateRunning());
    Form->close();
}

} // namespace
