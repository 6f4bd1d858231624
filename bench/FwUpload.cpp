// fw_upload: an upload of a 256 KiB image (512 pages of 512 bytes) to hnxsim's bootloader over
// a pseudo-terminal paced like a 460,800 bit/s serial line in both directions, against the
// wire time of the bytes it moves: every request frame to the device and every answer frame
// back, at 10 bits a byte. The exchange is one page at a time, so the two directions add up.
// The goal is at most 1.05 times the wire time.
//
//   fw_upload [runs, default 3]

#include "firmware/Bootloader.h"
#include "firmware/Firmware.h"
#include "firmware/FwToy.h"
#include "link/Comms.h"
#include "sim/SimThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <vector>
#include <cstdio>

namespace {
constexpr int BitRate = 460800;

// Counts the bytes on the wire, framing and escapes included.
class TCountingLink : public IPacketLink {
public:
    explicit TCountingLink(IPacketLink& L) : Link(L) {}
    void EnterLinkMode() override { Link.EnterLinkMode(); }
    void ExitLinkMode() override { Link.ExitLinkMode(); }
    void Send(const TPacket& P) override {
        Out += FramePacket(P).size();
        QElapsedTimer t;
        t.start();
        Link.Send(P);
        SendNs += t.nsecsElapsed();
        ++Exchanges;
    }
    TRxState Recv(TPacket& P, int Ms) override {
        QElapsedTimer t;
        t.start();
        const TRxState s = Link.Recv(P, Ms);
        RecvNs += t.nsecsElapsed();
        if (s == stReady) In += FramePacket(P).size();
        return s;
    }
    qint64 Out = 0, In = 0;
    // Where the time goes: in the send calls (the hand-over to the writer) and in the waits
    // for answers (the request's and the answer's time on the line plus the device's turn).
    qint64 SendNs = 0, RecvNs = 0, Exchanges = 0;

private:
    IPacketLink& Link;
};

bool WaitLoader(TComm& Comm, int Ms) {
    QElapsedTimer t;
    t.start();
    std::deque<QByteArray> lines;
    while (t.elapsed() < Ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Comm.Queue.TakeAll(lines);
        for (const QByteArray& l : lines)
            if (l.startsWith("$PKWMLDR")) return true;
        lines.clear();
        QThread::msleep(5);
    }
    return false;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString file = dir.filePath("fw.hnx");
    {
        const uint8_t v[3] = {4, 0, 0};
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(MakeSimFirmware(2, v, {{0x10, 0x70, 512, 512}}));
    }
    TSimOptions o;
    o.LiveRate = 0;
    o.TcpPort = -1;
    TSimThread sim(o);
    QString path;
    sim.Run([&](TSimulator& S) { path = S.OpenPty(BitRate / 10); });
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
        TComm comm(nullptr, false);
        comm.Ports << path;
        if (comm.OpenPort(cmSerial, path, SessionBaudIndex) != cmSerial) return std::fprintf(stderr, "cannot open %s\n", qPrintable(path)), 1;
        comm.SendNmea("$PKWMRESET");
        if (!WaitLoader(comm, 10000)) return std::fprintf(stderr, "no bootloader\n"), 1;
        TFirmware fw(file);
        TCommPacketLink link(comm);
        TCountingLink counted(link);
        QElapsedTimer t;
        t.start();
        try {
            fw.Upload(0x10, counted);
        } catch (const EHNXError& e) {
            return std::fprintf(stderr, "upload failed: %s\n", qPrintable(e.message())), 1;
        }
        const double elapsed = double(t.nsecsElapsed()) / 1e9;
        const double wire = double(counted.Out + counted.In) * 10 / BitRate;
        const double ratio = elapsed / wire;
        ratios.push_back(ratio);
        std::printf("run %d: %.3f s for %lld bytes out and %lld in; wire time %.3f s; ratio %.3f\n", run + 1,
                    elapsed, qlonglong(counted.Out), qlonglong(counted.In), wire, ratio);
        const double n = double(std::max<qint64>(1, counted.Exchanges));
        const double elapsedMs = elapsed * 1000 / n, sendMs = counted.SendNs / 1e6 / n,
                     recvMs = counted.RecvNs / 1e6 / n, wireMs = wire * 1000 / n;
        std::printf("  per exchange (%lld): %.3f ms elapsed = send call %.3f + answer wait %.3f + rest %.3f; "
                    "wire %.3f; beyond the wire %.3f ms\n",
                    qlonglong(counted.Exchanges), elapsedMs, sendMs, recvMs, elapsedMs - sendMs - recvMs,
                    wireMs, elapsedMs - wireMs);
        comm.ClosePort();
    }
    // The median is the headline: the best run alone flatters a noisy machine.
    std::sort(ratios.begin(), ratios.end());
    if (ratios.empty()) return 1;
    std::printf("median ratio %.3f over %zu runs (goal <= 1.05); range %.3f to %.3f\n",
                ratios[ratios.size() / 2], ratios.size(), ratios.front(), ratios.back());
    return 0;
}
