// The network dialogs against the simulated device server on this thread: the dialogs' calls
// run on their worker thread while this thread's events (and so the simulator) keep running.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "network/AssignIP.h"
#include "network/Network.h"
#include "network/XportList.h"
#include "sim/SimXPort.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QRadioButton>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int DialogWaitMs = 15000; // a search or a read on a loaded machine

// What the given controls look like at the moment a restart's progress window appears.
class TProgressWatch : public QObject {
public:
    explicit TProgressWatch(QList<QWidget*> Controls) : Controls(std::move(Controls)) {
        qApp->installEventFilter(this);
    }
    ~TProgressWatch() override { qApp->removeEventFilter(this); }
    int Shown = 0;
    QStringList Hidden, Usable; // the controls (object or class names) seen so

protected:
    bool eventFilter(QObject* O, QEvent* E) override {
        if (E->type() == QEvent::Show && qobject_cast<QProgressDialog*>(O) &&
            O->objectName() == "NetProgress") {
            ++Shown;
            for (QWidget* W : Controls) {
                const QString Name =
                    W->objectName().isEmpty() ? W->metaObject()->className() : W->objectName();
                if (!W->isVisible()) Hidden << Name;
                if (W->isEnabled()) Usable << Name;
            }
        }
        return false;
    }

private:
    QList<QWidget*> Controls;
};

QStringList OpenProgressWindows() {
    QStringList Out;
    for (QWidget* W : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog*>(W) && W->isVisible()) Out << W->windowTitle();
    return Out;
}
} // namespace

class NetworkDialogs : public WindowTest {
protected:
    TSimXPort Sim;
    TNetDlgOptions Net;

    void Start(int Count) {
        ASSERT_TRUE(Sim.Start(QHostAddress(QStringLiteral("127.0.0.1")), 0, Count));
        Net.XPort.Broadcast = QHostAddress(QStringLiteral("127.0.0.1"));
        Net.XPort.Port = Sim.Port();
        Net.XPort.ResetPauseMs = 10;
        // The simulator answers from this thread's loop, which a loaded machine (or the thread
        // checker) can hold up well past the half second a real module gets.
        Net.XPort.ReadTimeOutMs = DialogWaitMs;
        Net.ResetSteps = Net.AssignSteps = 2;
        Net.ResetStepMs = Net.AssignStepMs = 10;
        Net.Verify = {.Steps = 4, .FirstTry = 2, .PauseMs = 10, .TryMs = 200};
    }
};

TEST_F(NetworkDialogs, SearchListsModulesAndSelectionEnablesButtons) {
    Start(2);
    TXPortListDlg dlg(Dialogs, Net);
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.lbxIPList->count() == 2; }, DialogWaitMs));
    EXPECT_EQ(dlg.windowTitle(), "Search results");
    EXPECT_EQ(dlg.lblMessage->text(), "Select a Harbinet-3E:");
    EXPECT_TRUE(dlg.lbxIPList->isVisible());
    EXPECT_FALSE(dlg.lblNotFound->isVisible());
    EXPECT_FALSE(dlg.btnOK->isEnabled());
    EXPECT_TRUE(dlg.GetIP().isEmpty());
    dlg.lbxIPList->setCurrentRow(1);
    EXPECT_EQ(dlg.GetIP(), "127.0.0.2");
    EXPECT_EQ(dlg.GetMAC(), "00-20-4A-00-10-02");
    for (QPushButton* b : {dlg.btnOK, dlg.btnReset, dlg.btnChangeIP})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // Factory reset of the selected module, then a new search.
    Dialogs.AnswerYes = true;
    dlg.btnReset->click();
    EXPECT_EQ(Sim.Module(1).FactoryResets, 1);
    EXPECT_EQ(dlg.lbxIPList->count(), 2);
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join('|').toStdString();
    ASSERT_EQ(Dialogs.Questions.size(), 1);
    EXPECT_TRUE(Dialogs.Questions[0].startsWith("HNXConfig3: This restores the factory"));
}

TEST_F(NetworkDialogs, NothingFound) {
    Start(1);
    Sim.SetFaultAll(sxSilent);
    TXPortListDlg dlg(Dialogs, Net);
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.lblNotFound->isVisible(); }, DialogWaitMs));
    EXPECT_EQ(dlg.lblNotFound->text(), "No Harbinet-3E found");
    EXPECT_FALSE(dlg.lbxIPList->isVisible());
    for (QPushButton* b : {dlg.btnOK, dlg.btnReset, dlg.btnChangeIP})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(NetworkDialogs, AssignIPRefusesBadInputAndBroadcastsGoodInput) {
    Start(2);
    TAssignIPDlg dlg(Dialogs, Net);
    dlg.edtMAC->setText("00:20:4A:00:10:02");
    dlg.show();
    dlg.edtIP->setText("127.0.0.6");
    dlg.btnOK->click();
    EXPECT_EQ(Dialogs.Messages, QStringList{"Invalid MAC or IP address entered"});
    EXPECT_TRUE(dlg.isVisible());
    dlg.edtMAC->setText("00-20-4A-00-10-02");
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_TRUE(
        WaitFor([&] { return Sim.Module(1).Address.toString() == "127.0.0.6"; }, DialogWaitMs));
}

TEST_F(NetworkDialogs, SettingsReadEditedWrittenAndVerified) {
    Start(1);
    TNetworkDlg dlg(Dialogs, Net);
    dlg.Host = "127.0.0.1";
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.btnOK->isEnabled(); }, DialogWaitMs));
    EXPECT_EQ(dlg.edtIP->text(), "127.0.0.1");
    EXPECT_EQ(dlg.edtMask->text(), "255.255.255.0");
    EXPECT_EQ(dlg.edtPort->text(), "10110");
    EXPECT_TRUE(dlg.rbUDP->isChecked());
    EXPECT_EQ(dlg.cbUDPMode->currentText(), "Broadcast");
    EXPECT_FALSE(dlg.edtDestIP->isEnabled());

    // Refused input keeps the dialog open with its message.
    dlg.edtPort->setText("70000");
    dlg.btnOK->click();
    dlg.edtPort->setText("10110");
    dlg.edtIP->setText("127.0.0.0");
    dlg.btnOK->click();
    EXPECT_EQ(Dialogs.Messages, QStringList({"Port number must be from 0 to 65535",
                                             "Invalid IP address, network mask or port number "
                                             "entered"}));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Sim.Module(0).SetupWrites, 0);

    // A new address: written with it, the module moves, and is found there.
    Dialogs.Messages.clear();
    dlg.edtIP->setText("127.0.0.5");
    Q_EMIT dlg.edtIP->textEdited("127.0.0.5");
    dlg.rbTCP->setChecked(true);
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.Verified());
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join('|').toStdString();
    EXPECT_EQ(Sim.Module(0).Address.toString(), "127.0.0.5");
    EXPECT_FALSE(TXPortSetup0::FromBytes(Sim.Module(0).Setup).IsUdp());
}

TEST_F(NetworkDialogs, UnreachableAfterTheWrite) {
    Start(1);
    TNetworkDlg dlg(Dialogs, Net);
    dlg.Host = "127.0.0.1";
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return dlg.btnOK->isEnabled(); }, DialogWaitMs));
    // An address the module cannot listen on: a socket holds it without listening, so the
    // module stays where it was and every connection to the new address is refused. All of
    // it stays on loopback.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    const std::unique_ptr<const int, void (*)(const int*)> closer(&holder,
                                                                  [](const int* F) { ::close(*F); });
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(Sim.Port());
    at.sin_addr.s_addr = htonl(0x7f000009); // 127.0.0.9
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    dlg.edtIP->setText("127.0.0.9");
    Q_EMIT dlg.edtIP->textEdited("127.0.0.9");
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.Verified());
    EXPECT_EQ(Dialogs.Messages, QStringList{"Unable to verify network settings!"});
    EXPECT_EQ(Sim.Module(0).SetupWrites, 1);
}

TEST_F(NetworkDialogs, NoAnswerClosesTheSettings) {
    Start(1);
    Sim.SetFaultAll(sxWrongCode);
    TNetworkDlg dlg(Dialogs, Net);
    dlg.Host = "127.0.0.1";
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return !dlg.isVisible(); }, DialogWaitMs));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(Dialogs.Messages, QStringList{"Cannot connect to Harbinet"});
}

// UDP and IP 0.0.0.0: the window keeps its host and switches to "UDP" with the written port.
TEST_F(NetworkDialogs, WindowTakesOverTheWrittenSettings) {
    Start(1);
    TMainFormOptions o = TestOptions();
    o.Net = Net;
    Form = std::make_unique<TMainForm>(Dialogs, o);
    Form->show();
    auto* cbPort = Find<QComboBox>("cbPort");
    auto* edtMuxIP = Find<QLineEdit>("edtMuxIP");
    auto* edtMuxPort = Find<QLineEdit>("edtMuxPort");
    ASSERT_TRUE(cbPort && edtMuxIP && edtMuxPort);
    cbPort->setCurrentIndex(cbPort->findText("TCP"));
    EXPECT_TRUE(Find<QMenu>("miHarbinet3E")->menuAction()->isVisible());
    auto* miNetworkSetup = Find<QAction>("miNetworkSetup");
    edtMuxIP->clear();
    Form->miHarbinet3EClick(); // the submenu opens
    EXPECT_FALSE(miNetworkSetup->isEnabled());
    edtMuxIP->setText("127.0.0.1");
    Form->miHarbinet3EClick();
    EXPECT_TRUE(miNetworkSetup->isEnabled());
    bool acted = false;
    // The dialog runs modally: act on it from a timer once it has read the module.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = Form->findChild<TNetworkDlg*>();
        if (acted || !dlg || !dlg->btnOK->isEnabled()) return;
        acted = true;
        dlg->rbUDP->setChecked(true);
        dlg->edtIP->setText("0.0.0.0");
        dlg->edtPort->setText("2001");
        dlg->btnOK->click();
    });
    poll.start(5);
    Form->miNetworkSetupClick();
    ASSERT_TRUE(acted);
    EXPECT_EQ(cbPort->currentText(), "UDP");
    EXPECT_EQ(edtMuxIP->text(), "127.0.0.1");
    EXPECT_EQ(edtMuxPort->text(), "2001");
    EXPECT_EQ(TXPortSetup0::FromBytes(Sim.Module(0).Setup).LocalPort(), 2001);
}

// While a module restarts, its dialog stays as it was, greyed, under the progress window; the
// progress window goes with the dialog.
TEST_F(NetworkDialogs, RestartProgressLeavesTheDialogWhole) {
    Start(2);
    {
        SCOPED_TRACE("Network Settings");
        TNetworkDlg dlg(Dialogs, Net);
        dlg.Host = "127.0.0.1";
        dlg.show();
        ASSERT_TRUE(WaitFor([&] { return dlg.btnOK->isEnabled(); }, DialogWaitMs));
        TProgressWatch Watch({dlg.gbSettings, dlg.gbProtocol, dlg.edtIP, dlg.btnOK, dlg.btnCancel});
        dlg.edtPort->setText("2002");
        dlg.btnOK->click();
        EXPECT_EQ(Watch.Shown, 1);
        EXPECT_TRUE(Watch.Hidden.isEmpty()) << Watch.Hidden.join(' ').toStdString();
        EXPECT_TRUE(Watch.Usable.isEmpty()) << Watch.Usable.join(' ').toStdString();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(dlg.Verified());
        EXPECT_TRUE(OpenProgressWindows().isEmpty())
            << OpenProgressWindows().join(' ').toStdString();
    }
    {
        SCOPED_TRACE("Assign IP");
        TAssignIPDlg dlg(Dialogs, Net);
        dlg.show();
        dlg.edtMAC->setText("00-20-4A-00-10-02");
        dlg.edtIP->setText("127.0.0.7");
        TProgressWatch Watch({dlg.edtMAC, dlg.edtIP, dlg.btnOK, dlg.btnCancel});
        dlg.btnOK->click();
        EXPECT_EQ(Watch.Shown, 1);
        EXPECT_TRUE(Watch.Hidden.isEmpty()) << Watch.Hidden.join(' ').toStdString();
        EXPECT_TRUE(Watch.Usable.isEmpty()) << Watch.Usable.join(' ').toStdString();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(OpenProgressWindows().isEmpty())
            << OpenProgressWindows().join(' ').toStdString();
    }
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join('|').toStdString();
}
