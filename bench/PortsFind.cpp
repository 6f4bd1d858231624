// The idle and per-tick costs added by the port poll and the monitor's find bar.
//
//   bench_ports_find [--benchmark_repetitions=5]
//
// BM_PortScan: one poll of the system's serial ports as the session makes every 2 s, nothing
// plugged in or out since the last. BM_PortScanFull: the enumeration (QSerialPortInfo and the
// by-id folder) that a change brings. BM_RescanUnchanged: the session's whole poll when nothing
// changed (the list built and compared; the window is not told). BM_MonitorTick/F/L: one
// drain tick's refresh of the monitor with L new lines in a full pane (5; 200, a tick of a
// 10,000 lines/s flood), without (F 0) and with (F 1) the find bar open on a text that
// matches every other line.

#include "QuietUI.h"
#include "app/MonitorFind.h"
#include "app/MonitorView.h"
#include "link/SerialPorts.h"
#include "nmea/Nmea.h"
#include "session/Session.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

struct TCountingUI : TQuietUI {
    void PortListChanged(const QStringList&) override { ++Changes; }
    int Changes = 0;
};

void BM_PortScan(benchmark::State& State) {
    TSystemPortSource Source;
    for (auto _ : State)
        benchmark::DoNotOptimize(Source.Ports());
}
BENCHMARK(BM_PortScan)->Unit(benchmark::kMicrosecond);

// The enumeration itself, as when a device came or went.
void BM_PortScanFull(benchmark::State& State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(TSystemPortSource().Ports());
}
BENCHMARK(BM_PortScanFull)->Unit(benchmark::kMicrosecond);

void BM_RescanUnchanged(benchmark::State& State) {
    TComm Comm(nullptr, true);
    TCountingUI Ui;
    TSession Session(Comm, Ui, TSessionTimings{.PortScanMs = 0});
    for (auto _ : State)
        Session.RescanPorts();
    State.counters["told"] = Ui.Changes;
}
BENCHMARK(BM_RescanUnchanged)->Unit(benchmark::kMicrosecond);

void BM_MonitorTick(benchmark::State& State) {
    QMainWindow Window;
    auto* Part = new QWidget(&Window);
    Window.setCentralWidget(Part);
    TMonitorView Monitor(Part);
    auto* Column = new QVBoxLayout(Part);
    Column->addWidget(Monitor.NmeaView, 1);
    Monitor.PlaceFindBar(Column);
    Window.resize(1000, 500);
    Window.show();
    int N = 0;
    const auto Add = [&] {
        const QByteArray Kind = N % 2 ? "$GPGGA," : "$GPRMC,";
        Monitor.ShowSentence(
            TSentence(Kind + QByteArray::number(N++) + ",120003.00,5419.5097,N,01010.2188,E", ""));
    };
    for (int i = 0; i < TMonitorView::ScrollLines; ++i)
        Add();
    Monitor.Refresh();
    if (State.range(0)) {
        Monitor.FindBar()->Open();
        Monitor.FindBar()->edtFind->setText("GGA");
    }
    for (auto _ : State) {
        for (int i = 0; i < State.range(1); ++i)
            Add();
        Monitor.Refresh();
        QCoreApplication::processEvents(); // the repaint the edit asked for
    }
    State.counters["matches"] = Monitor.FindBar()->Count();
}
BENCHMARK(BM_MonitorTick)->ArgsProduct({{0, 1}, {5, 200}})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
