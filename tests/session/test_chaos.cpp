// Every long procedure against a simulated multiplexer that misbehaves once in its middle
// (TSimChaos): whatever comes, the procedure ends within its own time-out, the person hears of
// it at most once, the session is back in its normal state, and the link answers the next
// command or is cleanly closed. The table of outcomes is printed.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "SimPeer.h"

#include "sim/SimChaos.h"
#include "tools/ThreadCall.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

enum TProcKind { prReadout, prSend, prStore, prFirmware, prDump, prScan, prWiFi, prCount };
const char* const ProcedureNames[] = {"readout",     "full send", "table store", "firmware update",
                                      "memory dump", "N2K scan",  "WiFi write"};

// Short, so that the table runs quickly; the silence outlasts every time-out.
const TSessionTimings Timings{
    .TimeOutMs = 800, .ResponseMs = 800, .PortScanMs = 0, .DumpIdleMs = 800, .WiFiAnswerMs = 800};
constexpr int SilenceMs = 1500;
constexpr int EndBoundMs = 20000; // far beyond any procedure's own time-out: a hang

class Chaos {
public:
    explicit Chaos(TProcKind P) : Proc(P) {
        TSimOptions o = TSimPeer::Quiet();
        o.LoaderAnnounceMs = 300;
        if (P == prWiFi) o.Interface = siWiFi;
        Sim = new TSimulator(o);
        Sim->moveToThread(&Thread);
        Thread.start();
        quint16 port = 0;
        CallOnThreadOf(Sim,
            [&] {
                Sim->ListenTcp(QHostAddress::LocalHost, 0);
                port = Sim->TcpPort();
                Mischief = new TSimChaos(*Sim, SilenceMs);
            });
        Session = std::make_unique<TSession>(Comm, Ui, Timings);
        QObject::connect(Session.get(), &TSession::FirmwareUpdateFinished,
                         [this](bool) { ++Ends; });
        QObject::connect(Session.get(), &TSession::MemoryDumpSaved, [this] { ++Ends; });
        Ui.FileToChoose = Dir.filePath("dump.hex");
        Ready =
            Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(port)) &&
            WaitUntil([&] { return Session->RXState == stNormal && Ui.Enables.contains(true); });
    }
    ~Chaos() {
        Session.reset();
        CallOnThreadOf(Sim,
            [S = Sim] {
                S->Stop();
                delete S;
            });
        Thread.quit();
        Thread.wait();
    }

    // Runs the procedure with Event after its AtLine-th line; the outcome for the table.
    std::string Run(TChaosEvent Event, int AtLine) {
        Ui.Messages.clear();
        CallOnThreadOf(Mischief, [=, this] { Mischief->Arm(Event, AtLine); });
        Start();
        EXPECT_TRUE(WaitUntil([&] { return Ended(); }, EndBoundMs)) << "the procedure hangs";
        EXPECT_TRUE(WaitUntil([&] { return MischiefOver(); }, EndBoundMs));
        // The procedure may have ended on its last reply before the drop behind it was seen.
        if (Event == ceClose) {
            EXPECT_TRUE(WaitUntil([&] { return !Session->Connected(); }, EndBoundMs))
                << "a dropped link goes unnoticed";
        }
        EXPECT_TRUE(WaitUntil([&] { return Session->RXState == stNormal; }, EndBoundMs))
            << "state " << int(Session->RXState);
        // The link answers the next command; what the event sent before that answer has
        // been dispatched by then (a procedure that ended on its own reply does not wait
        // for the event behind it).
        const bool open = Session->Connected(), loader = Session->MuxInLoader;
        if (open && !loader) {
            Session->SendCommand("$PKWMVER");
            try {
                Session->AwaitResponse(PKWMVER, 5000);
            } catch (const EHNXError& E) {
                ADD_FAILURE() << "the link does not answer: " << qPrintable(E.message());
            }
        }
        EXPECT_LE(Ui.Messages.size(), 1) << qPrintable(Ui.Messages.join(" | "));
        // Whatever ended the procedure, its object has been let go of, from the outermost loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Session->findChildren<::TProcedure*>().isEmpty()) << "a procedure is left over";
        const std::string outcome =
            Ui.Messages.isEmpty() ? "done" : Ui.Messages.first().section('\r', 0, 0).toStdString();
        return outcome + (!open ? " [closed]" : loader ? " [bootloader]" : "");
    }

    bool Ready = false;

private:
    void Start() {
        // As the window's general error display: a time-out is shown, an aborted wait is not.
        const auto guarded = [this](auto&& Fn) {
            try {
                Fn();
            } catch (const ESessionAborted&) {
            } catch (const EHNXError& E) {
                Ui.ShowMessage(E.message());
            }
        };
        switch (Proc) {
        case prReadout: Session->ReadConfiguration(); break;
        case prSend: guarded([&] { Session->SendConfiguration(); }); break;
        case prStore: guarded([&] { Session->StoreRoutingTable(); }); break;
        case prFirmware: Session->UpdateFirmware(true); break;
        case prDump: Session->SendCommand("$PKWMDUMP,1000,3000"); break;
        case prScan: Session->N2KDeviceList.Scan(); break;
        case prWiFi: Session->WriteWiFi("Boat", "secret123", 6); break;
        case prCount: break;
        }
    }
    bool Ended() const {
        if (!Session->Connected()) return true;
        switch (Proc) {
        case prReadout: return Session->RXState != stGetVersion && Session->RXState != stGetConfig;
        case prFirmware: return Session->RXState != stFwUpdStart && Session->RXState != stFwUpdEnd;
        case prDump: return Ends > 0 || !Ui.Messages.isEmpty();
        case prScan: return !Session->N2KDeviceList.Scanning();
        case prWiFi: return !Session->WiFiWriteRunning();
        default: return true; // ran to its end inside Start
        }
    }
    bool MischiefOver() const {
        bool over = false;
        CallOnThreadOf(Mischief, [&] { over = Mischief->Quiet(); });
        return over;
    }

    TProcKind Proc;
    QThread Thread;
    TSimulator* Sim = nullptr;
    TSimChaos* Mischief = nullptr;
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    std::unique_ptr<TSession> Session;
    QTemporaryDir Dir;
    int Ends = 0;
};

// Lines each procedure sends at least, so that the event lands inside it.
const int Steps[] = {2, 10, 2, 1, 1, 1, 1};

TEST(ChaosTable, EveryProcedureSurvivesEveryEvent) {
    QRandomGenerator random(16);
    std::string table = "procedure        | event            | outcome\n";
    for (int p = 0; p < prCount; ++p)
        for (int e = 0; e < ceCount; ++e) {
            const int at = 1 + int(random.bounded(quint32(Steps[p])));
            SCOPED_TRACE(std::string(ProcedureNames[p]) + " x " + ChaosEventName(TChaosEvent(e)) +
                         " after line " + std::to_string(at));
            Chaos run{TProcKind(p)};
            ASSERT_TRUE(run.Ready);
            char row[200];
            std::snprintf(row, sizeof row, "%-16s | %-16s | %s\n", ProcedureNames[p],
                          ChaosEventName(TChaosEvent(e)), run.Run(TChaosEvent(e), at).c_str());
            table += row;
        }
    std::printf("%s", table.c_str());
}

} // namespace
