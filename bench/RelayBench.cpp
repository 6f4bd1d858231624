// relay_bench: what sharing the received traffic costs. The relay takes lines as the session
// hands them over (a batch every 20 ms drain tick) and serves them to N loopback readers on a
// thread of their own; reported are the CPU time of the relay's thread against the elapsed
// time, and the latency from a line's hand-over to its arrival at a reader.
//
//   relay_bench [readers, default 10] [lines per second, default 10000] [seconds, default 10]

#include "nmea/Nmea.h"
#include "session/LineRelay.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

qint64 NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ThreadCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Readers on one thread: each line's hand-over time is its third field.
struct TReaders {
    std::vector<int> Fds;
    std::vector<qint64> LatencyNs;
    std::vector<quint64> Lines;
    std::atomic<bool> Stop{false};

    void Connect(int Count, quint16 Port) {
        for (int i = 0; i < Count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(Port);
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
                std::perror("connect");
            Fds.push_back(fd);
        }
        Lines.assign(Fds.size(), 0);
    }
    void Run() {
        std::vector<QByteArray> pending(Fds.size());
        std::vector<pollfd> polls;
        for (int fd : Fds)
            polls.push_back({fd, POLLIN, 0});
        char buf[65536];
        while (!Stop) {
            if (::poll(polls.data(), polls.size(), 100) <= 0) continue;
            for (size_t i = 0; i < polls.size(); ++i) {
                if (!(polls[i].revents & POLLIN)) continue;
                const ssize_t n = ::read(Fds[i], buf, sizeof buf);
                if (n <= 0) continue;
                const qint64 now = NowNs();
                pending[i].append(buf, n);
                qsizetype start = 0, end;
                while ((end = pending[i].indexOf('\n', start)) >= 0) {
                    const QByteArray line = pending[i].mid(start, end - start);
                    start = end + 1;
                    ++Lines[i];
                    // "$GPXDR,<seq>,<ns>*00"
                    const QList<QByteArray> f = line.split(',');
                    if (f.size() >= 3) LatencyNs.push_back(now - f[2].toLongLong());
                }
                pending[i].remove(0, start);
            }
        }
        for (int fd : Fds)
            ::close(fd);
    }
};

double Percentile(std::vector<qint64>& V, double P) {
    if (V.empty()) return 0;
    const size_t k = std::min(V.size() - 1, size_t(P * double(V.size())));
    std::nth_element(V.begin(), V.begin() + std::ptrdiff_t(k), V.end());
    return double(V[k]) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const int readers = a.size() > 1 ? a[1].toInt() : 10;
    const int rate = a.size() > 2 ? a[2].toInt() : 10000;
    const int seconds = a.size() > 3 ? a[3].toInt() : 10;
    if (readers < 0 || rate <= 0 || seconds <= 0) {
        std::fprintf(stderr, "usage: relay_bench [readers] [lines per second] [seconds]\n");
        return 2;
    }

    TLineRelay relay;
    TRelayOptions o;
    o.Port = 0;
    if (!relay.Start(o)) return 1;
    TReaders r;
    r.Connect(readers, relay.Port());
    while (relay.Readers() < readers)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::thread readerThread([&] { r.Run(); });

    // The session's drain tick: what came in 20 ms is handed over at once, TAG block and all.
    const QByteArray tag = WithChecksum("\\s:HNX3A0000001-1") + '\\';
    constexpr int TickMs = 20;
    quint64 seq = 0;
    const qint64 startNs = NowNs();
    const double cpu0 = ThreadCpuSeconds();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const quint64 due = quint64(double(NowNs() - startNs) / 1e9 * rate);
        const qint64 now = NowNs();
        for (; seq < due; ++seq)
            relay.Offer(tag + "$GPXDR," + QByteArray::number(seq) + ',' + QByteArray::number(now) +
                        ",C,17.5,C,WATER*00");
        if (now - startNs >= qint64(seconds) * 1000000000) app.quit();
    });
    tick.start(TickMs);
    app.exec();
    const double cpu = ThreadCpuSeconds() - cpu0;
    const double elapsed = double(NowNs() - startNs) / 1e9;
    // Let the readers take what is still on its way.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    r.Stop = true;
    readerThread.join();

    quint64 least = r.Lines.empty() ? 0 : *std::min_element(r.Lines.begin(), r.Lines.end());
    std::printf("relay_bench: %d readers, %d lines/s, %.1f s\n", readers, rate, elapsed);
    std::printf("  lines handed over   %llu\n", static_cast<unsigned long long>(seq));
    std::printf("  fewest at a reader  %llu\n", static_cast<unsigned long long>(least));
    std::printf("  readers dropped     %llu\n", static_cast<unsigned long long>(relay.Dropped()));
    std::printf("  relay thread CPU    %.2f s of %.2f s (%.1f %% of one core)\n", cpu, elapsed,
                100.0 * cpu / elapsed);
    std::printf("  latency (ms)        median %.2f, 99th %.2f, max %.2f\n",
                Percentile(r.LatencyNs, 0.5), Percentile(r.LatencyNs, 0.99),
                Percentile(r.LatencyNs, 1.0));
    std::printf("  largest queue       %lld bytes (bound %lld)\n",
                static_cast<long long>(relay.PeakQueued()), static_cast<long long>(o.QueueBytes));
    return 0;
}
