/*
 * Injects one misbehaviour of the simulated multiplexer between two steps of a conversation. Each
 * line the simulator reports through LineReceived either counts down an armed event or, in random
 * mode, draws one with a chance of one in Every. The chosen event is fired from a zero-delay
 * timer, so it follows the answer already queued for that line. Busy stays set while an event is
 * under way, which keeps random mode from drawing another; a silence clears it when it ends and a
 * burst when its last portion is out.
 */
#include "sim/SimChaos.h"
#include "sim/SimProtocol.h"
#include "sim/Simulator.h"

#include "link/Comms.h"

#include <QTimer>

const char* ChaosEventName(TChaosEvent E) {
    static const char* const names[] = {"$PKWMLDR",        "$PKWMVER",    "stray $PKWMRDY",
                                        "parameter error", "closed link", "burst of 10,000",
                                        "silence"};
    // The names must stay in the order of TChaosEvent; ceCount, or any larger value, maps to
    // "none".
    return E < ceCount ? names[E] : "none";
}

// Parented to the simulator, so it is destroyed with it.
TSimChaos::TSimChaos(TSimulator& S, int Silence) : QObject(&S), Sim(S), SilenceMs(Silence) {
    connect(&Sim, &TSimulator::LineReceived, this, &TSimChaos::OnLine);
}

void TSimChaos::Arm(TChaosEvent Event, int AtLine) {
    Armed = Event;
    // An AtLine of 0 or less counts as 1, the next line.
    Countdown = qMax(1, AtLine);
    Fired = false;
}

void TSimChaos::RunRandom(quint32 Seed, int N) {
    // The same seed gives the same draws, so a random run can be repeated line for line.
    Random.seed(Seed);
    Every = qMax(1, N);
}

void TSimChaos::OnLine() {
    TChaosEvent e = ceCount;
    // An armed event takes precedence and disarms itself: with Arm(e, 3) the countdown goes 3, 2,
    // 1, 0 and e fires on the third line. Random draws are skipped while Busy.
    if (Armed != ceCount && --Countdown == 0)
        e = std::exchange(Armed, ceCount);
    else if (Every > 0 && !Busy && Random.bounded(Every) == 0)
        e = TChaosEvent(Random.bounded(int(ceCount)));
    if (e == ceCount) return;
    Fired = true;
    Busy = true;
    // After the answer to this line has been queued: the event comes between two steps.
    QTimer::singleShot(0, this, [this, e] { Fire(e); });
}

void TSimChaos::Fire(TChaosEvent E) {
    Q_EMIT EventInjected(E);
    switch (E) {
    case ceLoader: Sim.SendLine("$PKWMLDR,10"); break;
    case ceVersion: Sim.SendLine(SimVersionReply(Sim.Options())); break;
    case ceReady: Sim.SendLine("$PKWMRDY"); break;
    case ceParamError: Sim.SendLine("$PKWMWI,AP,Boat,secret123,six"); break;
    case ceClose: Sim.DropPeers(); break;
    // Burst clears Busy itself when its last portion is out, so it returns here instead of falling
    // through.
    case ceBurst: Burst(BurstLines); return;
    case ceSilence: {
        TSimFaults f = Sim.Options().Faults;
        f.Silent = true;
        Sim.SetFaults(f);
        // The faults are read again when the silence ends, so other faults changed meanwhile are
        // kept and only Silent is switched back off.
        QTimer::singleShot(SilenceMs, this, [this] {
            TSimFaults g = Sim.Options().Faults;
            g.Silent = false;
            Sim.SetFaults(g);
            Busy = false;
        });
        return;
    }
    case ceCount: break;
    }
    Busy = false;
}

void TSimChaos::Burst(int Left) {
    // In portions the links take whole; the tool sees them as one flood.
    constexpr int portion = 500;
    static const QByteArray line = TComm::FrameNmea("$IIMTW,18.5,C");
    QByteArray bytes;
    for (int i = 0; i < portion && i < Left; ++i)
        bytes += line;
    Sim.SendRaw(bytes);
    // Example: 10,000 lines go out as 20 portions of 500, each at least 1 ms after the one before.
    if (Left <= portion) {
        Busy = false;
        return;
    }
    QTimer::singleShot(1, this, [this, Left] { Burst(Left - portion); });
}
