// Demo mode: the simulator inside the process, and the window connected to it.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MainCommandLine.h"
#include "app/MainDemo.h"
#include "app/MonitorView.h"

#include <QPlainTextEdit>

namespace {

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
    if (!Shot.isEmpty()) {
        WaitFor([&] { return Form->Monitor->NmeaData.size() >= 60; }, 20000);
        Form->Monitor->Refresh();
        Form->grab().save(QString::fromLocal8Bit(Shot));
    }
    Form->close(); // the link closes before the simulator goes
}

} // namespace
