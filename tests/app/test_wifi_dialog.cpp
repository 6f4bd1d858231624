// The WiFi access point dialog, alone and from the window against the simulated WiFi model
// over a pseudo-terminal.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MainCommandLine.h"
#include "sim/Simulator.h"
#include "tools/WiFiSettings.h"

namespace {
constexpr int LinkWaitMs = 10000; // readout over the pseudo-terminal on a loaded machine
} // namespace

// The dialog on its own: it checks its fields, shows an answer from the device, and accepts only
// valid input.
TEST_F(WindowTest, WiFiDialogChecksEveryFieldAndShowsAnswers) {
    TWiSettings dlg(Dialogs);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "WiFi Access Point Parameters");
    // Before any answer arrives, the SSID shows "..." and the channel is 0; the window test relies
    // on "..." to mean the dialog is not yet filled.
    EXPECT_EQ(dlg.SSID(), "...");
    EXPECT_EQ(dlg.Channel(), 0);
    // Three characters, one a comma, and no channel: every message, and the dialog stays.
    dlg.edtSSID->setText("Deck");
    dlg.edtPassPhrase->setText("a,b");
    dlg.OKBtn->click();
    // Each broken rule adds its own message, in this order, and OK leaves the dialog open.
    EXPECT_EQ(Dialogs.Messages, QStringList({"Password must be at least 8 characters",
                                             "Invalid character in password (!$*\\^ or ,)",
                                             "Select a channel from 1 to 11"}));
    EXPECT_TRUE(dlg.isVisible());

    dlg.ShowAnswer({"Boat", "password1", 6, true});
    EXPECT_EQ(dlg.cbChannel->currentText(), "6");
    dlg.ShowAnswer({"Boat", "password1", 12, true});
    // A channel outside the list leaves nothing selected, where 6 selects its own item.
    EXPECT_EQ(dlg.cbChannel->currentIndex(), -1);
    // With channel 11 set, every field passes, so OK gives no message and accepts.
    dlg.SetChannel(11);
    Dialogs.Messages.clear();
    dlg.OKBtn->click();
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// The window's WiFi menu items run against a simulated WiFi model without NMEA 2000, reached
// through the pseudo-terminal path that OpenPty returns.
TEST_F(WindowTest, WiFiSetupFromTheWindow) {
    TSimOptions o;
    o.LiveRate = 0;
    o.Interface = siWiFi;
    o.N2K = false;
    o.TcpPort = -1;
    TSimulator sim(o);
    const QString path = sim.OpenPty();
    ASSERT_FALSE(path.isEmpty());
    Open();
    QString error;
    ASSERT_TRUE(ConnectTo(*Form, path, error)) << error.toStdString();
    // The readout must be finished before the menu items are used.
    ASSERT_TRUE(WaitFor(
        [&] { return Form->Session->RXState == stNormal && Form->Session->MuxInterface == 3; },
        LinkWaitMs));

    bool acted = false;
    // The test edits the dialog from inside miWiFiSetupClick. That call returns only after the
    // dialog is done, so a timer running during it must do the work, and acted is already true
    // once it returns.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = Form->findChild<TWiSettings*>();
        // Act once the device's answer has filled the dialog.
        if (acted || !dlg || dlg->SSID() == "...") return;
        // Setting acted first keeps the timer from acting twice while the dialog closes.
        acted = true;
        EXPECT_EQ(dlg->SSID(), "Harbinet-12345678");
        EXPECT_EQ(dlg->Channel(), 6);
        dlg->edtSSID->setText("Deck");
        dlg->edtPassPhrase->setText("longenough");
        dlg->SetChannel(9);
        dlg->OKBtn->click();
    });
    poll.start(5);
    Form->miWiFiSetupClick();
    ASSERT_TRUE(acted);
    // The write to the device runs on after the dialog closes, so the simulator's stored settings
    // are checked only once it has ended.
    ASSERT_TRUE(WaitFor([&] { return !Form->Session->WiFiWriteRunning(); }, LinkWaitMs));
    EXPECT_EQ(sim.Config().SSID, "Deck");
    EXPECT_EQ(sim.Config().Password, "longenough");
    EXPECT_EQ(sim.Config().Channel, 9u);
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join('|').toStdString();
    EXPECT_EQ(Form->NoticePanel->text(), "WiFi settings written to the multiplexer");

    Dialogs.AnswerYes = true;
    Form->miWiFiInitClick();
    // The confirmation is asked exactly once, and it quotes the SSID and password about to be set.
    ASSERT_EQ(Dialogs.Questions.size(), 1);
    EXPECT_TRUE(Dialogs.Questions[0].contains("SSID:\t\tHarbinet-12345678\rPassword:\tTideMark"));
    // The command has reached the device once the simulator's transcript holds a line starting
    // with $PKWMWI,A.
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const TSimTranscriptEntry& e : sim.Transcript())
                if (e.Line.startsWith("$PKWMWI,A")) return true;
            return false;
        },
        LinkWaitMs));
    Form->close();
}
