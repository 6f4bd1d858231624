// stats_shots: a picture of the statistics window beside the main window with a few minutes
// of load history, for the documentation.
//
//   xvfb-run -s "-screen 0 1366x768x24" stats_shots docs
//
// Starts hnxsim in the process, connects the window and switches the statistics on. The
// minutes before come from the simulator's own load model run quickly over back-dated
// times (with a pause of the statistics in the middle), so the shot needs no long wait;
// the last seconds are the simulator's real reports. Writes <dir>/load-history.png from
// the screen. Not a test.

#include "FakeDialogs.h"
#include "WaitFor.h"
#include "app/MainCommandLine.h"
#include "app/MainForm.h"
#include "app/WindowApplication.h"
#include "sim/SimLoad.h"
#include "sim/Simulator.h"
#include "tools/LoadPlotModule.h"
#include "tools/Statistics.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <cstdio>

namespace {

// Minutes of real-time traffic with bursts, as the simulator's live tick would send it,
// ending at EndMs; the statistics are off from PauseFrom to PauseTo (ms before EndMs).
void FillHistory(TLoadHistory& History, qint64 EndMs, int Seconds, int PauseFrom, int PauseTo) {
    constexpr int TickMs = 20, RealTimeRate = 12, N2KShare = 4; // every 4th line from the bus
    TSimLoad Load(3, true);
    TSimBursts Bursts(3, 40);
    double Due = 0;
    int Sent = 0;
    unsigned Overflows = 0;
    qint64 LastOverflow = -1;
    const qint64 Start = EndMs - Seconds * 1000LL;
    for (qint64 t = Start; t < EndMs; t += TickMs) {
        Due += RealTimeRate * Bursts.Factor(t - Start) * TickMs / 1000.0;
        const int Lines = int(Due);
        Due -= Lines;
        const int FromBus = (Sent + Lines) / N2KShare - Sent / N2KShare;
        Sent += Lines;
        Overflows |= Load.Carry(TickMs, Lines, FromBus);
        if (Overflows && (LastOverflow < 0 || t - LastOverflow >= 500)) {
            History.AddOverflow(t, Overflows);
            Overflows = 0;
            LastOverflow = t;
        }
        if ((t - Start) % 1000 != 0) continue;
        const std::array<quint32, 6> Report = Load.Report();
        const qint64 Before = EndMs - t;
        if (Before <= PauseFrom && Before > PauseTo) {
            History.Break();
            continue;
        }
        History.AddReport(t + 3, Report.data(), int(Report.size()));
    }
}

} // namespace

int main(int argc, char** argv) {
    THNXApplication App(argc, argv);
    SetLoadPlotFolder(HNX_PLOT_MODULE_FOLDER);
    const QStringList Args = App.arguments();
    if (Args.size() != 2) {
        std::fprintf(stderr, "usage: stats_shots DIR\n");
        return 2;
    }
    TSimOptions Options;
    TSimulator Sim(Options);
    if (!Sim.ListenTcp(QHostAddress::LocalHost, 0)) return 1;

    TFakeDialogs Dialogs;
    TMainFormOptions FormOptions;
    FormOptions.ListSerialPorts = false;
    TMainForm Form(Dialogs, FormOptions);
    Form.show();
    QString Error;
    if (!ConnectTo(Form, QString("tcp://127.0.0.1:%1").arg(Sim.TcpPort()), Error) ||
        !WaitFor([&] { return Form.Session->RXState == stNormal && Form.btnSend->isEnabled(); },
                 20000)) {
        std::fprintf(stderr, "no readout: %s\n", qPrintable(Error));
        return 1;
    }
    FillHistory(Form.Session->LoadHistory, QDateTime::currentMSecsSinceEpoch(), 420, 150000,
                120000);
    Form.Session->LoadHistory.Break(); // the statistics are switched on just now
    // Where a person at this screen puts it: at the left edge, the statistics on its right.
    Form.move(0, 0);
    Form.miStats->trigger();
    // A few of the simulator's own reports, and one redraw of the plot after them.
    WaitFor([] { return false; }, 3500);
    QDir().mkpath(Args[1]);
    QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(Args[1] + "/load-history.png");
    Form.close();
    return 0;
}
