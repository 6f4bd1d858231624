// What the window tells the person: failures with their icon and what failed, a connection
// attempt that can be given up, file dialogs that say what they are for and remember their
// folder, and short confirmations in the status bar.

#include "TabsFixture.h"
#include "app/TabTables.h"
#include "app/WindowApplication.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TKind = TUserDialogs::TMessageKind;

class MessagesTest : public TabsTest {
protected:
    QString Notice() const { return Form->NoticePanel->text(); }
};

// A loopback port nobody listens on.
quint16 ClosedPort() {
    QTcpServer Server;
    EXPECT_TRUE(Server.listen(QHostAddress::LocalHost, 0));
    return Server.serverPort();
}

// A loopback listener whose accept queue is full: a new connection gets no answer at all,
// as from a host that is not there.
class TFullListener {
public:
    TFullListener() {
        Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in A{};
        A.sin_family = AF_INET;
        A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t Len = sizeof A;
        if (::bind(Fd, reinterpret_cast<sockaddr*>(&A), Len) != 0 || ::listen(Fd, 0) != 0 ||
            ::getsockname(Fd, reinterpret_cast<sockaddr*>(&A), &Len) != 0)
            return;
        Port = ntohs(A.sin_port);
        // One connection fills a queue of length 0; it is never accepted.
        Filler = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(Filler, reinterpret_cast<sockaddr*>(&A), sizeof A) != 0) Port = 0;
    }
    ~TFullListener() {
        if (Filler >= 0) ::close(Filler);
        if (Fd >= 0) ::close(Fd);
    }
    quint16 Port = 0;

private:
    int Fd = -1, Filler = -1;
};

// A refused connection, a lost link and an unanswered change: each failure the session
// reports, with how its message starts in English and in German (%1 the simulator's port).
struct TFailureCase {
    const char* Name;
    std::function<void()> Act;
    QString English, German;
};

class FailuresTest : public MessagesTest {
protected:
    std::vector<TFailureCase> Cases() {
        return {
            {"refused connection",
             [this] {
                 Form->Session->Disconnect();
                 QString Error;
                 ASSERT_TRUE(
                     ConnectTo(*Form, QString("tcp://127.0.0.1:%1").arg(ClosedPort()), Error));
             },
             "Connection refused by 127.0.0.1:", "Verbindung von 127.0.0.1:"},
            {"lost link", [this] { Sim->DropPeers(); }, "TCP Connection lost\r127.0.0.1:%1",
             "TCP-Verbindung verloren\r127.0.0.1:%1"},
            {"unanswered change",
             [this] {
                 TSimFaults F = Sim->Options().Faults;
                 F.NoAcks = true;
                 Sim->SetFaults(F);
                 Select("cbModeIn2", 0);
             },
             "Multiplexer does not respond", "Der Multiplexer antwortet nicht"},
        };
    }
    // Runs each case on a fresh connection: the first message shown starts with the case's
    // text in the language chosen, with the error icon. The messages shown, per case.
    QStringList Run(QString TFailureCase::*Text) {
        QStringList Shown;
        ReplyTimeOutMs = 500;
        for (const TFailureCase& C : Cases()) {
            SCOPED_TRACE(C.Name);
            Start(siEthernet, true);
            Dialogs.Messages.clear();
            Dialogs.Kinds.clear();
            C.Act();
            EXPECT_TRUE(WaitFor([&] { return !Dialogs.Messages.isEmpty(); }));
            const QString Message = Dialogs.Messages.value(0);
            const QString Want = C.*Text;
            EXPECT_TRUE(Message.startsWith(Want.contains("%1") ? Want.arg(Sim->TcpPort()) : Want))
                << Message.toStdString();
            EXPECT_EQ(Dialogs.Kinds.value(0), TUserDialogs::mkError);
            Shown << Message;
        }
        return Shown;
    }
};

TEST_F(FailuresTest, FailuresNameWhatFailedWithTheErrorIcon) {
    Run(&TFailureCase::English);
}

// The session's own messages are the window's texts too: under a German desktop they are
// German, what follows them (the reason a link was lost) included.
TEST_F(FailuresTest, SessionMessagesFollowTheDesktopsLanguage) {
    auto* App = qobject_cast<THNXApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(App);
    ASSERT_TRUE(App->InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    const QStringList Shown = Run(&TFailureCase::German);
    App->InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(Shown.size(), 3);
    EXPECT_FALSE(Shown[1].contains("closed")) << Shown[1].toStdString();
}

TEST_F(MessagesTest, AnUnansweredChangeShowsTheDevicesValueAgain) {
    ReplyTimeOutMs = 500;
    Start(siEthernet, true);
    auto* Mode = Find<QComboBox>("cbModeIn2");
    const int Before = Mode->currentIndex();
    ASSERT_EQ(Before, 1);
    TSimFaults F = Sim->Options().Faults;
    F.NoAcks = true;
    Sim->SetFaults(F);
    Select("cbModeIn2", 0);
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages.isEmpty(); }));
    EXPECT_EQ(Mode->currentIndex(), Before);
    EXPECT_EQ(Form->Session->MuxConfig.ModeIn2, quint32(Before));
    // An answered change is what the device holds from then on.
    F.NoAcks = false;
    Sim->SetFaults(F);
    Dialogs.Messages.clear();
    Select("cbModeIn2", 2);
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join('|').toStdString();
    EXPECT_EQ(Mode->currentIndex(), 2);
    F.NoAcks = true;
    Sim->SetFaults(F);
    Select("cbModeIn2", 0);
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages.isEmpty(); }));
    EXPECT_EQ(Mode->currentIndex(), 2);
}

TEST_F(MessagesTest, AHostThatDoesNotAnswerCanBeGivenUp) {
    TFullListener Silent;
    ASSERT_NE(Silent.Port, 0);
    Open();
    // Long enough that only the Cancel can end the attempt within the test.
    Form->Comm->ConnectTimeoutMs = 120000;
    QString Shown;
    bool Clicked = false;
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        auto* Box = Form->findChild<QProgressDialog*>("ConnectingDialog");
        if (Clicked || !Box || !Box->isVisible()) return;
        Shown = Box->labelText();
        Clicked = true;
        auto* Cancel = Box->findChild<QPushButton*>();
        ASSERT_TRUE(Cancel);
        Cancel->click();
    });
    Poll.start(5);
    QString Error;
    ASSERT_TRUE(ConnectTo(*Form, QString("tcp://127.0.0.1:%1").arg(Silent.Port), Error));
    EXPECT_TRUE(Clicked);
    EXPECT_EQ(Shown, QString("Connecting to 127.0.0.1:%1...").arg(Silent.Port));
    EXPECT_FALSE(Form->Session->Connected());
    EXPECT_EQ(Form->btnConnect->text(), "Connect");
    // Given up on purpose: nothing to report.
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join('|').toStdString();
    EXPECT_EQ(Form->findChild<QProgressDialog*>("ConnectingDialog"), nullptr);
}

TEST_F(MessagesTest, FileDialogsSayWhatTheyAreForAndReturnToTheirFolder) {
    Start(siEthernet, true);
    const QString Configs = Dir.filePath("configs"), Logs = Dir.filePath("logs");
    ASSERT_TRUE(QDir().mkpath(Configs) && QDir().mkpath(Logs));
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        QString Title, Folder, Answer;
    };
    const TCase Cases[] = {
        {"save", [&] { Form->miSaveClick(); }, "Save Configuration", "", Configs + "/a.ini"},
        {"log", [&] { Form->miStartLogClick(false); }, "Save Log", "", Logs + "/trip.txt"},
        {"save as", [&] { Form->miSaveAsClick(); }, "Save Configuration", Configs, ""},
        {"load", [&] { Form->miLoadClick(); }, "Load Configuration", Configs, ""},
        {"dump", [&] { Sim->SendMemoryDump(0x100, 0x40); }, "Save Memory Dump", "", ""},
        {"second log",
         [&] {
             Form->miStopLogClick();
             Form->miStartLogClick(false);
         },
         "Save Log", Logs, ""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Dialogs.Requests.clear();
        if (!C.Answer.isEmpty()) Dialogs.FileNames.push_back(C.Answer);
        C.Act();
        ASSERT_TRUE(WaitFor([&] { return !Dialogs.Requests.isEmpty(); }));
        EXPECT_EQ(Dialogs.Requests[0].Title, C.Title);
        EXPECT_EQ(Dialogs.Requests[0].Folder, C.Folder);
    }
}

TEST_F(MessagesTest, StoreLoadAndSaveConfirmInTheStatusBar) {
    Start(siEthernet, true);
    const QString File = Dir.filePath("boat.ini");
    Dialogs.FileNames.push_back(File);
    Form->miSaveClick();
    EXPECT_EQ(Notice(), "Configuration saved to " + File);
    Dialogs.FileNames.push_back(File);
    // The comparison comes first; "Send All" sends the whole file.
    WhenModal([](QWidget* W) { W->findChild<QPushButton*>("btnSendAll")->click(); });
    Form->miLoadClick();
    EXPECT_EQ(Notice(), "Configuration loaded from boat.ini and sent to the multiplexer");
    Form->PageControl->setCurrentWidget(Form->tabRouting);
    Form->Tables->btnRouteStore->click();
    ASSERT_TRUE(WaitFor([&] { return Notice() == "Routing table stored in the multiplexer"; }));
    // The serial number stays in sight beside the confirmation.
    EXPECT_TRUE(Form->StatusPanels[2]->isVisible());
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join('|').toStdString();
}

} // namespace

#include "network/AssignIP.h"
#include "network/Network.h"
#include "tools/WiFiSettings.h"

namespace {

TEST_F(WindowTest, DialogTitlesAreNotCutShort) {
    TWiSettings WiFi(Dialogs, nullptr);
    TAssignIPDlg Assign(Dialogs, {}, nullptr);
    TNetworkDlg Network(Dialogs, {}, nullptr);
    for (QWidget* D : std::initializer_list<QWidget*>{&WiFi, &Assign, &Network}) {
        SCOPED_TRACE(D->windowTitle().toStdString());
        D->adjustSize();
        QFont Bold = D->font();
        Bold.setBold(true);
        EXPECT_GT(D->width(), QFontMetrics(Bold).horizontalAdvance(D->windowTitle()) + 100);
    }
}

} // namespace
