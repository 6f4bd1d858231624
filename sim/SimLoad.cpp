/*
 * Simulates how busy the multiplexer is. TSimLoad's Carry is fed each step's line counts and keeps
 * smoothed rates plus a fill level per queue, and Report turns them into six figures with seeded
 * noise. TSimBursts picks random windows during which Factor returns a multiplier above 1.
 */
#include "sim/SimLoad.h"

#include <algorithm>
#include <cmath>

namespace {
// The processing-time field's range; its printed scale reads 0 to 50 ms.
constexpr double ProcTimeRange = 20736;
} // namespace

TSimLoad::TSimLoad(quint32 Seed, bool N2K) : N2K(N2K), Rng(Seed * 2654435761u + 7) {}

double TSimLoad::Noise(double Range) {
    return std::uniform_real_distribution<double>(-Range, Range)(Rng);
}

unsigned TSimLoad::Carry(int Ms, int Lines, int N2KLines) {
    if (Ms <= 0) return 0;
    const double dt = Ms / 1000.0;
    // Rates smoothed over about a second, as a load figure is.
    const double a = 1.0 - std::exp(-dt);
    // For example, a 100 ms step gives a ≈ 0.095, so the rate moves about a tenth of the way
    // toward Lines/dt.
    Rate += (Lines / dt - Rate) * a;
    N2KRate += (N2KLines / dt - N2KRate) * a;
    unsigned Overflows = 0;
    for (size_t q = 0; q < Queues.size(); ++q) {
        const TQueue& Q = Queues[q];
        double& L = Level[q];
        L += Lines * Q.Share;
        if (L > Q.Capacity) {
            L = Q.Capacity;
            Overflows |= 1u << q;
        }
        // The peak is taken before draining, so it includes this step's arrivals; a queue that
        // overflowed also sets its index bit in the result.
        Peak[q] = std::max(Peak[q], L);
        L = std::max(0.0, L - Q.DrainPerS * dt);
    }
    return Overflows;
}

std::array<quint32, 6> TSimLoad::Report() {
    const auto Clamp = [](double V, double Max) {
        return quint32(std::lround(std::clamp(V, 0.0, Max)));
    };
    const double Own = std::max(0.0, Rate - N2KRate); // lines from the NMEA 0183 inputs
    std::array<quint32, 6> V{Clamp(1500 + 120 * Rate + Noise(150), ProcTimeRange),
                             Clamp(20 + 0.25 * Rate + Noise(2), 100),
                             N2K ? Clamp(4 + 4 * N2KRate + Noise(1.5), 100) : 0,
                             N2K ? Clamp(2 + 0.8 * Own + Noise(1), 100) : 0,
                             Clamp(100 * Peak[0] / Queues[0].Capacity, 100),
                             Clamp(100 * Peak[1] / Queues[1].Capacity, 100)};
    // Starting each peak from the current level makes the next report cover only the interval
    // since this one.
    Peak = Level;
    return V;
}

TSimBursts::TSimBursts(quint32 Seed, int EverySeconds)
    : Every(std::max(0, EverySeconds)), Rng(Seed * 40503u + 11) {}

void TSimBursts::Plan(qint64 AfterMs) {
    const auto Uniform = [this](double Lo, double Hi) {
        return std::uniform_real_distribution<double>(Lo, Hi)(Rng);
    };
    StartMs = AfterMs + qint64(Uniform(0.5, 1.5) * Every * 1000);
    EndMs = StartMs + qint64(Uniform(3, 8) * 1000);
    Times = Uniform(2.5, 5);
}

double TSimBursts::Factor(qint64 NowMs) {
    if (Every == 0) return 1;
    // A negative StartMs means nothing is planned yet; the loop then replans from each end, so a
    // long gap skips bursts that are already over.
    if (StartMs < 0) Plan(NowMs);
    while (NowMs >= EndMs)
        Plan(EndMs);
    return NowMs >= StartMs ? Times : 1;
}
