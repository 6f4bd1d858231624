// n2k_scan: how long a scan of the NMEA 2000 network takes against hnxsim with 60 prompt
// devices behind a pseudo-terminal paced like a 460,800 bit/s serial line, against the sum of
// the waits the scan is made of: the address-claim wait (500 ms) and the pause before each
// further device (50 ms), so 500 + 59 x 50 = 3,450 ms for 60 devices. The goal is at most
// 1.05 times that: a reply is handled as it arrives, so only the wire time of the requests and
// replies comes on top of the waits.
//
//   n2k_scan [runs, default 3] [devices, default 60] [pty|tcp, default pty]
//
// tcp: the same over loopback TCP, without pacing.
//
// Each run: a session connects and reads the configuration (which starts a scan of its own,
// left to end), then Scan() is timed from the call to the end of the scan (idle, all devices
// listed).

#include "QuietUI.h"
#include "session/Session.h"
#include "sim/SimThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int PtyBytesPerSecond = 46080;
constexpr int GuardMs = 120000;

bool RunUntil(const std::function<bool()>& Done) {
    QElapsedTimer guard;
    guard.start();
    while (!Done()) {
        if (guard.elapsed() > GuardMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int devices = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 251) : 60;
    const bool tcp = argc > 3 && QByteArray(argv[3]) == "tcp";

    TSimOptions o;
    o.LiveRate = 0;
    o.TcpPort = -1;
    o.N2KDeviceCount = devices;

    // The simulator on a thread of its own, as the window has it in demo mode.
    TSimThread sim(o);
    QString path;
    quint16 port = 0;
    sim.Run([&](TSimulator& S) {
        if (tcp && S.ListenTcp(QHostAddress::LocalHost, 0)) port = S.TcpPort();
        if (!tcp) path = S.OpenPty(PtyBytesPerSecond);
    });
    if (path.isEmpty() && port == 0) {
        std::fprintf(stderr, "no link to the simulator\n");
        return 1;
    }

    const TN2KTimings waits;
    const double waitSum = waits.AddrClaimMs + double(devices - 1) * waits.NextMs;
    std::vector<double> scanMs;
    int status = 0;
    for (int run = 0; run < runs; ++run) {
        TComm comm(nullptr, false);
        comm.Ports << path;
        comm.FriendlyPorts << path;
        TQuietUI ui;
        TSession session(comm, ui);
        TN2KDeviceList& list = session.N2KDeviceList;
        const auto idle = [&] { return list.ScanState() == scIdle && !list.TimerActive(); };
        const bool open = tcp ? session.Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(port))
                              : session.Connect(int(comm.Ports.size() - 1), QString());
        if (!open) return 1;
        if (!RunUntil([&] { return session.RXState == stNormal && idle(); })) {
            std::fprintf(stderr, "the first scan did not end\n");
            return 1;
        }
        QElapsedTimer t;
        t.start();
        list.Scan();
        if (!RunUntil(idle)) {
            std::fprintf(stderr, "the scan did not end\n");
            return 1;
        }
        scanMs.push_back(double(t.nsecsElapsed()) / 1e6);
        std::printf("run %d (%s): %d of %d devices listed in %.1f ms\n", run + 1,
                    tcp ? "tcp" : "pty", list.Count(), devices, scanMs.back());
        if (list.Count() != devices) status = 1;
        session.Shutdown();
    }
    const double median = Median(scanMs);
    std::printf("waits of the scan: %d + %d x %d = %.0f ms; goal 1.05 x = %.0f ms\n",
                waits.AddrClaimMs, devices - 1, waits.NextMs, waitSum, 1.05 * waitSum);
    const auto [lo, hi] = std::minmax_element(scanMs.begin(), scanMs.end());
    std::printf("scan (median of %d): %.1f ms (range %.1f to %.1f) = %.3f x the waits: %s\n", runs,
                median, *lo, *hi, median / waitSum, median <= 1.05 * waitSum ? "within" : "OVER");
    return status;
}
