// replay_timing: how closely hnxsim --replay keeps a record's timing. A generated record of
// live data (one burst of sentences every 100 ms, with irregular pauses of up to 700 ms in
// between) is played by the simulator on a thread of its own to a TCP client on the main
// thread, which notes when each line arrives. Each line's error is its arrival after the
// first line's, minus its recorded offset divided by the speed; printed per speed as mean
// and largest absolute error, and the median arrival lag.
//
//   replay_timing [runs, default 3] [record seconds, default 5]
//
// Runs at --speed 1 and 10. Nothing else should load the machine while it runs.

#include "nmea/TrafficRecord.h"
#include "sim/SimReplay.h"
#include "sim/SimThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int GuardMs = 120000;

// A record of Seconds of traffic: bursts of 1 to 4 lines every 100 ms, now and then a pause.
QByteArray MakeRecord(int Seconds, QList<TSimReplay::TItem>& Items) {
    std::mt19937 rng(7);
    QByteArray file = "# generated record\r\n";
    const qint64 start = 1700000000000;
    qint64 t = 0;
    int n = 0;
    while (t < Seconds * 1000) {
        const int burst = 1 + int(rng() % 4);
        for (int i = 0; i < burst; ++i) {
            const QByteArray line = "$GPXTE,A,A," + QByteArray::number(n++) + ",L,N*00";
            file += StampReceived(line, start + t) + "\r\n";
        }
        t += rng() % 10 == 0 ? 100 + rng() % 600 : 100;
    }
    Items = TSimReplay::Schedule(ReadRecord(file), 100);
    return file;
}

struct TResult {
    double MeanMs = 0, MaxMs = 0;
    int Lines = 0;
};

TResult Play(const QString& Path, const QList<TSimReplay::TItem>& Items, double Speed) {
    TSimOptions o;
    o.LiveRate = 0;
    o.TcpPort = -1;
    o.ReplayFile = Path;
    o.ReplaySpeed = Speed;
    auto sim = std::make_unique<TSimThread>(o);
    quint16 port = 0;
    sim->Run([&](TSimulator& S) { port = S.ListenTcp(QHostAddress::LocalHost, 0) ? S.TcpPort() : 0; });
    TResult r;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    std::vector<qint64> arrivedNs;
    QByteArray pending;
    QElapsedTimer clock, guard;
    clock.start();
    guard.start();
    while (arrivedNs.size() < size_t(Items.size()) && guard.elapsed() < GuardMs) {
        socket.waitForReadyRead(5);
        const qint64 now = clock.nsecsElapsed();
        pending += socket.readAll();
        qsizetype end;
        while ((end = pending.indexOf("\r\n")) >= 0) {
            if (pending.startsWith("$GPXTE")) arrivedNs.push_back(now);
            pending.remove(0, end + 2);
        }
    }
    sim.reset();
    r.Lines = int(arrivedNs.size());
    if (arrivedNs.size() != size_t(Items.size())) return r;
    double sum = 0;
    for (size_t i = 0; i < arrivedNs.size(); ++i) {
        const double gotMs = double(arrivedNs[i] - arrivedNs[0]) / 1e6;
        const double err = std::abs(gotMs - double(Items[qsizetype(i)].OffsetMs) / Speed);
        sum += err;
        r.MaxMs = std::max(r.MaxMs, err);
    }
    r.MeanMs = sum / double(arrivedNs.size());
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int seconds = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 600) : 5;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.txt"));
    QList<TSimReplay::TItem> items;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(MakeRecord(seconds, items)) < 0) return 1;
    f.close();
    std::printf("record: %lld lines over %lld ms\n", static_cast<long long>(items.size()),
                static_cast<long long>(items.last().OffsetMs));
    int status = 0;
    for (const double speed : {1.0, 10.0}) {
        std::vector<double> means, maxes;
        for (int run = 0; run < runs; ++run) {
            const TResult r = Play(path, items, speed);
            if (r.Lines != items.size()) {
                std::fprintf(stderr, "speed %.0f: %d of %lld lines arrived\n", speed, r.Lines,
                             static_cast<long long>(items.size()));
                status = 1;
                continue;
            }
            std::printf("speed %4.0f run %d: mean |error| %.2f ms, max %.2f ms\n", speed, run + 1,
                        r.MeanMs, r.MaxMs);
            means.push_back(r.MeanMs);
            maxes.push_back(r.MaxMs);
        }
        if (means.empty()) continue;
        std::sort(means.begin(), means.end());
        std::printf("speed %4.0f: median of mean |error| %.2f ms, worst max %.2f ms (%d runs)\n",
                    speed, means[means.size() / 2], *std::max_element(maxes.begin(), maxes.end()),
                    int(means.size()));
    }
    return status;
}
