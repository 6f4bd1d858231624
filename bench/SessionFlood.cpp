// session_flood: what a flood of received lines costs the session core. Starts hnxsim as its
// own process flooding over TCP, connects a session to it (a front end that keeps the last
// 101 lines, as the scrolling monitor does) and reports lines handled, the event loop's
// latency, CPU time and resident memory.
//
//   session_flood [lines per second, default 10000] [seconds, default 10]

#include "QuietUI.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

struct TCountingUI : TQuietUI {
    quint64 Lines = 0;
    quint64 Refreshes = 0;
    QList<QByteArray> Monitor;
    QByteArray Text;
    void ShowSentence(const TSentence& S) override {
        ++Lines;
        if (Monitor.size() > 100) Monitor.removeFirst();
        Monitor.append(S.Sentence);
    }
    void RefreshMonitor() override {
        // The text the pane would be given, once per tick.
        ++Refreshes;
        Text.clear();
        for (const QByteArray& l : Monitor)
            Text += l + "\r\n";
    }
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long RssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rate = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;

    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QStringLiteral(HNXSIM_PATH), {QStringLiteral("--port"), QString::number(port),
                                            QStringLiteral("--rate"), QString::number(rate),
                                            // the rate asked for, without the load model's bursts
                                            QStringLiteral("--bursts"), QStringLiteral("0")});
    if (!sim.waitForStarted(5000)) return std::fprintf(stderr, "hnxsim did not start\n"), 1;

    TComm comm(nullptr, false);
    TCountingUI ui;
    TSession session(comm, ui);
    bool up = false;
    // The simulator needs a moment before it listens.
    for (int i = 0; i < 50 && !up; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        up = s.waitForConnected(1000);
        if (!up) QThread::msleep(100);
    }
    if (!up || !session.Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(port)))
        return std::fprintf(stderr, "no connection\n"), 1;

    // Warm up for a second, then measure.
    QList<double> late;
    QElapsedTimer tick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (tick.isValid()) late << std::max(0.0, tick.nsecsElapsed() / 1e6 - 10.0);
        tick.restart();
    });
    double cpu0 = 0;
    quint64 lines0 = 0;
    long rss0 = 0;
    QElapsedTimer wall;
    QTimer::singleShot(1000, [&] {
        late.clear();
        cpu0 = CpuSeconds();
        lines0 = ui.Lines;
        rss0 = RssKb();
        wall.start();
        tick.invalidate();
        probe.start();
    });
    // Resident memory once a minute, to see it stay flat on long runs.
    QTimer rss;
    QObject::connect(&rss, &QTimer::timeout, [&] {
        std::printf("  after %3.0f s: %ld kB resident, %.0f lines/s so far\n", wall.elapsed() / 1e3,
                    RssKb(), double(ui.Lines - lines0) / (wall.elapsed() / 1e3));
        std::fflush(stdout);
    });
    QTimer::singleShot(1000, [&] { rss.start(60000); });
    QTimer::singleShot(1000 + seconds * 1000, [&] { app.quit(); });
    app.exec();

    const double secs = wall.nsecsElapsed() / 1e9;
    const double cpu = CpuSeconds() - cpu0;
    std::sort(late.begin(), late.end());
    const auto pct = [&](double p) {
        return late.isEmpty() ? 0.0 : late[qsizetype(p * (late.size() - 1))];
    };
    std::printf("lines handled      %.0f /s (asked %d /s), dropped by the queue %llu\n",
                double(ui.Lines - lines0) / secs, rate,
                static_cast<unsigned long long>(comm.Queue.Dropped()));
    std::printf("monitor refreshes  %.1f /s\n", double(ui.Refreshes) / (secs + 1));
    std::printf("event-loop latency median %.2f ms, p99 %.2f ms, max %.2f ms (%lld samples)\n",
                pct(0.5), pct(0.99), late.isEmpty() ? 0.0 : late.last(), qlonglong(late.size()));
    std::printf("CPU (UI + receive thread) %.1f %% of one core\n", 100.0 * cpu / secs);
    std::printf("resident memory    %ld kB -> %ld kB\n", rss0, RssKb());

    session.Shutdown();
    sim.kill();
    sim.waitForFinished(3000);
    return 0;
}
