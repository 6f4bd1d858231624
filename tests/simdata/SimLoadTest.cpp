// The simulated load report and the bursts of live data, without a simulator around them.
#include "sim/SimLoad.h"

#include <gtest/gtest.h>

namespace {

constexpr int TickMs = 20;

// Runs the load for Seconds at LinesPerS (a fifth of them from the bus), a line whenever
// one is due, as the simulator's live tick does; returns the overflow bits seen.
unsigned Drive(TSimLoad& L, double Seconds, double LinesPerS) {
    unsigned Bits = 0;
    double Due = 0;
    int Sent = 0;
    for (int t = 0; t < Seconds * 1000 / TickMs; ++t) {
        Due += LinesPerS * TickMs / 1000.0;
        const int Lines = int(Due);
        Due -= Lines;
        const int FromBus = (Sent + Lines) / 5 - Sent / 5;
        Sent += Lines;
        Bits |= L.Carry(TickMs, Lines, FromBus);
    }
    return Bits;
}

TEST(SimLoad, TheReportFollowsTheLineRateAndBurstsOverflowTheQueues) {
    TSimLoad L(1, true);
    EXPECT_EQ(Drive(L, 10, 12), 0u); // real time: the outputs keep up
    const auto Calm = L.Report();
    EXPECT_NEAR(L.LineRate(), 12, 1.5);
    EXPECT_LT(Calm[4], 20u);

    // Four times the rate for a few seconds: both queues fill up and drop lines.
    EXPECT_EQ(Drive(L, 5, 48), 3u);
    const auto Busy = L.Report();
    for (int f : {0, 1, 2, 3})
        EXPECT_GT(Busy[size_t(f)], Calm[size_t(f)]) << "field " << f;
    EXPECT_EQ(Busy[4], 100u);
    EXPECT_EQ(Busy[5], 100u);

    // Calm again: the queues drain, the load falls back.
    EXPECT_EQ(Drive(L, 15, 12), 0u);
    L.Report(); // the peaks of the draining period
    Drive(L, 1, 12);
    const auto After = L.Report();
    EXPECT_LT(After[0], Busy[0]);
    EXPECT_LT(After[4], 20u);
}

TEST(SimLoad, WithoutNmea2000TheBusLoadsStayZero) {
    TSimLoad L(1, false);
    Drive(L, 3, 30);
    const auto R = L.Report();
    EXPECT_EQ(R[2], 0u);
    EXPECT_EQ(R[3], 0u);
}

TEST(SimBursts, ComeNowAndThenAndTheSameSeedGivesTheSameOnes) {
    const auto Trace = [](quint32 Seed) {
        TSimBursts B(Seed, 30);
        std::vector<double> F;
        for (qint64 ms = 0; ms < 600000; ms += 250)
            F.push_back(B.Factor(ms));
        return F;
    };
    const auto A = Trace(1);
    EXPECT_EQ(A, Trace(1));
    EXPECT_NE(A, Trace(2));
    // Ten minutes at a mean of 30 s apart: several bursts of 2.5 to 5 times the rate,
    // each a few seconds long, and calm between them.
    int Bursts = 0, Busy = 0;
    for (size_t i = 0; i < A.size(); ++i) {
        Busy += A[i] > 1;
        Bursts += A[i] > 1 && (i == 0 || A[i - 1] == 1);
        if (A[i] > 1) {
            EXPECT_GE(A[i], 2.5);
            EXPECT_LE(A[i], 5.0);
        }
    }
    EXPECT_GE(Bursts, 8);
    EXPECT_LE(Bursts, 30);
    EXPECT_LT(Busy * 250, 600000 / 3);
    EXPECT_EQ(TSimBursts(1, 0).Factor(12345), 1.0);
}

} // namespace
