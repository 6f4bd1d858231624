// config_readout: how long a full readout and a full-configuration send take against hnxsim
// on a pseudo-terminal paced like a 460,800 bit/s serial line (46,080 bytes/s), with every
// group filled and the tables full (50 routes, 30 Modbus entries, 8 AIS MOB entries).
//
//   config_readout [runs, default 5]
//
// Readout: from "$PKWMCFQ" (sent right after the version reply) to the end of the series,
// against the wire time of the series' bytes. Full send: its wall time against the sum of
// the round trips it waits for and the pauses it makes. The front end does nothing, so the
// window's own refresh is not in these figures.

#include "../tests/config/FullProfile.h"
#include "QuietUI.h"
#include "protocol/Commands.h"
#include "session/Session.h"
#include "sim/SimThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int PtyBytesPerSecond = 46080;

// Notes when the capabilities are applied, just before "$PKWMCFQ" goes out.
struct TTimedUI : TQuietUI {
    QElapsedTimer* Clock = nullptr;
    qint64 QueryAt = -1;
    void ApplyCapabilities(const TMuxModel&) override { QueryAt = Clock->nsecsElapsed(); }
};

// The session's services, with the time spent waiting and pausing added up.
struct TTimingLink : ICommandLink {
    TSession& S;
    qint64 WaitNs = 0, PauseNs = 0, SendNs = 0;
    int Waits = 0, Sends = 0;
    explicit TTimingLink(TSession& Session) : S(Session) {}
    void SendCommand(const QByteArray& Line) override {
        QElapsedTimer t;
        t.start();
        S.HandCommand(Line); // as the send procedure does: its outcome is taken below
        SendNs += t.nsecsElapsed();
        ++Sends;
    }
    void AwaitResponse(TPKWMCmd Kind) override {
        QElapsedTimer t;
        t.start();
        S.TakeCommandWrite();
        S.AwaitResponse(Kind, S.Timings.ResponseMs);
        WaitNs += t.nsecsElapsed();
        ++Waits;
    }
    void Pause(int Ms) override {
        QElapsedTimer t;
        t.start();
        QThread::msleep(static_cast<unsigned long>(Ms));
        PauseNs += t.nsecsElapsed();
        S.TakeCommandWrite();
    }
    void SetBusy(bool) override {}
    bool HasN2K() const override { return CapsHasN2K(S.HNXCaps); }
};

double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("profile.ini"));
    {
        QFile f(profile);
        if (!f.open(QIODevice::WriteOnly) || f.write(FullProfile()) < 0) return 2;
    }
    TSimOptions o;
    o.LiveRate = 0;
    o.TcpPort = -1;
    o.ProfileFile = profile;

    // The simulator on a thread of its own, so its pacing does not wait
    // for the session.
    TSimThread sim(o);
    QString path;
    QByteArray series;
    sim.Run([&](TSimulator& S) {
        path = S.OpenPty(PtyBytesPerSecond);
        for (const QByteArray& l : S.Config().Readout(o.N2K))
            series += TComm::FrameNmea(l);
        series += TComm::FrameNmea("$PKWMRDY");
    });
    if (path.isEmpty()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    const double wireMs = 1000.0 * double(series.size()) / PtyBytesPerSecond;

    std::vector<double> readMs, sendMs, waitMs, pauseMs;
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < runs; ++run) {
        TComm comm(nullptr, false);
        comm.Ports << path;
        comm.FriendlyPorts << path;
        TTimedUI ui;
        ui.Clock = &clock;
        TSession session(comm, ui);
        qint64 readAt = -1;
        QObject::connect(&session, &TSession::ConfigurationRead,
                         [&] { readAt = clock.nsecsElapsed(); });
        if (!session.Connect(int(comm.Ports.size() - 1), QString())) return 1;
        QElapsedTimer guard;
        guard.start();
        while (readAt < 0 && guard.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (readAt < 0 || ui.QueryAt < 0) {
            std::fprintf(stderr, "the readout did not end\n");
            return 1;
        }
        readMs.push_back(double(readAt - ui.QueryAt) / 1e6);

        TTimingLink link(session);
        TSendReport report;
        QElapsedTimer t;
        t.start();
        SendConfiguration(link, session.MuxConfig, report);
        session.TakeCommandWrite();
        sendMs.push_back(double(t.nsecsElapsed()) / 1e6);
        waitMs.push_back(double(link.WaitNs) / 1e6);
        pauseMs.push_back(double(link.PauseNs) / 1e6);
        std::printf("run %d: readout %.1f ms, full send %.1f ms (waits %d: %.1f ms, pauses "
                    "%.1f ms, writes %d: %.1f ms)\n",
                    run + 1, readMs.back(), sendMs.back(), link.Waits, waitMs.back(),
                    pauseMs.back(), link.Sends, double(link.SendNs) / 1e6);
        session.Shutdown();
    }
    const double read = Median(readMs), send = Median(sendMs), wait = Median(waitMs),
                 pause = Median(pauseMs);
    std::printf("series: %lld bytes, wire time %.1f ms at %d bytes/s\n",
                static_cast<long long>(series.size()), wireMs, PtyBytesPerSecond);
    const auto [rlo, rhi] = std::minmax_element(readMs.begin(), readMs.end());
    std::printf("readout (median of %d): %.1f ms (range %.1f to %.1f) = %.3f x wire time "
                "(goal 1.03): %s\n",
                runs, read, *rlo, *rhi, read / wireMs, read <= 1.03 * wireMs ? "within" : "OVER");
    const double sendRatio = send / (wait + pause);
    std::printf("full send (median): %.1f ms; round trips %.1f ms + pauses %.1f ms = %.1f ms; "
                "ratio %.3f (goal 1.01): %s\n",
                send, wait, pause, wait + pause, sendRatio, sendRatio <= 1.01 ? "within" : "OVER");
    return 0;
}
