// window_flood: how the main window fares while the multiplexer floods it.
//
//   hnxsim --port 20110 --flood 10000 --bursts 0 &
//   window_flood tcp://127.0.0.1:20110 600
//
// Connects the window (offscreen) to the given port and, every 10 seconds for the given
// number of seconds, prints the lines shown per second, the event-loop latency (how late a
// 10 ms timer fires: median, 99th percentile, worst), the CPU time the process used per
// second of wall time (all threads, and the user-interface thread alone), and the resident
// memory. Not a test: it asserts nothing and takes as long as it is told.

#include "FakeDialogs.h"
#include "app/MainCommandLine.h"
#include "app/MainForm.h"
#include "app/WindowApplication.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace {

class TProbeForm : public TMainForm {
public:
    using TMainForm::TMainForm;
    void ShowSentence(const TSentence& S) override {
        ++Lines;
        TMainForm::ShowSentence(S);
    }
    quint64 Lines = 0;
};

double ProcessCpuSeconds() {
    rusage U{};
    getrusage(RUSAGE_SELF, &U);
    return U.ru_utime.tv_sec + U.ru_stime.tv_sec + (U.ru_utime.tv_usec + U.ru_stime.tv_usec) / 1e6;
}

double ThreadCpuSeconds() {
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return T.tv_sec + T.tv_nsec / 1e9;
}

long ResidentKiB() {
    QFile F("/proc/self/statm");
    if (!F.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> Parts = F.readAll().split(' ');
    return Parts.size() > 1 ? Parts[1].toLong() * 4 : -1;
}

double Percentile(std::vector<double>& V, double P) {
    if (V.empty()) return 0;
    std::sort(V.begin(), V.end());
    return V[std::min(V.size() - 1, size_t(P * (V.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    THNXApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() < 3) {
        std::fprintf(stderr, "usage: window_flood <port entry> <seconds>\n");
        return 2;
    }
    const int Seconds = Args[2].toInt();
    TFakeDialogs Dialogs;
    TProbeForm Form(Dialogs);
    Form.show();
    QString Error;
    if (!ConnectTo(Form, Args[1], Error) || !Form.Session->Connected()) {
        std::fprintf(stderr, "cannot connect: %s %s\n", qPrintable(Error),
                     qPrintable(Dialogs.Messages.join(" | ")));
        return 1;
    }

    constexpr int ProbeMs = 10;
    std::vector<double> Late;
    QElapsedTimer Clock, Since;
    Clock.start();
    Since.start();
    qint64 LastTick = 0;
    QTimer Probe;
    Probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&Probe, &QTimer::timeout, [&] {
        const qint64 Now = Clock.nsecsElapsed();
        if (LastTick) Late.push_back(std::max(0.0, (Now - LastTick) / 1e6 - ProbeMs));
        LastTick = Now;
    });
    Probe.start(ProbeMs);

    double Cpu0 = ProcessCpuSeconds(), Ui0 = ThreadCpuSeconds();
    std::vector<double> CpuShares; // per report, percent of one core
    quint64 Lines0 = 0;
    std::printf("%6s %9s %8s %8s %8s %7s %7s %9s %8s\n", "t[s]", "lines/s", "p50[ms]", "p99[ms]",
                "max[ms]", "cpu%", "ui%", "rss[KiB]", "dropped");
    QTimer Report;
    QObject::connect(&Report, &QTimer::timeout, [&] {
        const double Wall = Since.nsecsElapsed() / 1e9;
        const double Cpu = ProcessCpuSeconds(), Ui = ThreadCpuSeconds();
        std::vector<double> L;
        L.swap(Late);
        const double Max = L.empty() ? 0 : *std::max_element(L.begin(), L.end());
        CpuShares.push_back(100 * (Cpu - Cpu0) / Wall);
        std::printf("%6lld %9.0f %8.2f %8.2f %8.2f %7.1f %7.1f %9ld %8llu\n",
                    Clock.elapsed() / 1000, (Form.Lines - Lines0) / Wall, Percentile(L, 0.5),
                    Percentile(L, 0.99), Max, 100 * (Cpu - Cpu0) / Wall, 100 * (Ui - Ui0) / Wall,
                    ResidentKiB(), (unsigned long long)Form.Comm->Queue.Dropped());
        std::fflush(stdout);
        Cpu0 = Cpu;
        Ui0 = Ui;
        Lines0 = Form.Lines;
        Since.restart();
        if (Clock.elapsed() >= Seconds * 1000LL) App.quit();
    });
    Report.start(10000);
    const int Result = App.exec();
    Form.close();
    if (!CpuShares.empty()) {
        // The values, not iterators: Percentile sorts the reports in place.
        const auto Range = std::minmax_element(CpuShares.begin(), CpuShares.end());
        const double Lo = *Range.first, Hi = *Range.second;
        const double Median = Percentile(CpuShares, 0.5);
        std::printf("cpu (median of %zu reports): %.1f %% of a core (range %.1f to %.1f) = %.2f x "
                    "the 8 %% goal: %s\n",
                    CpuShares.size(), Median, Lo, Hi, Median / 8.0,
                    Median < 8.0 ? "within" : "OVER");
    }
    if (!Dialogs.Messages.isEmpty())
        std::printf("messages: %s\n", qPrintable(Dialogs.Messages.join(" | ")));
    return Result;
}
