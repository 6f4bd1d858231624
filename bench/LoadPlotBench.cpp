// load_plot_bench: what the load-history plot costs while the statistics window shows it.
//
//   QT_QPA_PLATFORM=offscreen load_plot_bench
//
// The window redraws once a second from a full history (ten minutes, a gap and overflow
// marks in it): BM_Snapshot is taking the snapshot, BM_Show adds handing it to the chart,
// BM_ShowAndPaint adds drawing the plot at the size it has beside the main window. The time
// per iteration of the last one, divided by the one-second period, is the share of a core the
// open window costs when nothing else happens.

#include "tools/LoadHistory.h"
#include "tools/LoadPlot.h"

#include <QApplication>
#include <QDateTime>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

TLoadHistory& FullHistory(qint64 NowMs) {
    static TLoadHistory H;
    if (H.Latest() != 0) return H;
    for (int s = 0; s < TLoadHistory::Seconds; ++s) {
        if (s == 300) H.Break();
        if (s >= 300 && s < 330) continue; // statistics off for half a minute
        const qint64 t = NowMs - (TLoadHistory::Seconds - s) * 1000LL;
        const double w = std::sin(s / 20.0);
        const std::array<quint32, 6> V{quint32(3000 + 2000 * w), quint32(25 + 5 * w),
                                       quint32(20 + 10 * w),     quint32(10 + 5 * w),
                                       quint32(50 + 50 * w),     quint32(40 + 40 * w)};
        H.AddReport(t, V.data(), 6);
        if (s % 40 == 0) H.AddOverflow(t, 3);
    }
    return H;
}

const qint64 Now = QDateTime::currentMSecsSinceEpoch();

void BM_Snapshot(benchmark::State& State) {
    const TLoadHistory& H = FullHistory(Now);
    for (auto _ : State)
        benchmark::DoNotOptimize(H.Snapshot(Now));
}
BENCHMARK(BM_Snapshot);

void BM_Show(benchmark::State& State) {
    const TLoadHistory& H = FullHistory(Now);
    TLoadPlot Plot;
    for (auto _ : State)
        Plot.Show(H.Snapshot(Now), Now);
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

void BM_ShowAndPaint(benchmark::State& State) {
    const TLoadHistory& H = FullHistory(Now);
    TLoadPlot Plot;
    Plot.resize(280, 420);
    QPixmap Canvas(Plot.size());
    for (auto _ : State) {
        Plot.Show(H.Snapshot(Now), Now);
        Plot.render(&Canvas);
    }
}
BENCHMARK(BM_ShowAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
