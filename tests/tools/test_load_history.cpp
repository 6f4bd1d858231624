#include "tools/LoadHistory.h"

#include <gtest/gtest.h>

namespace {

// 2026-01-01 00:00:00 UTC: a whole second, so offsets below read as fractions of it.
constexpr qint64 T0 = 1767225600000;
constexpr qint64 Sec = 1000;

void Report(TLoadHistory& H, qint64 Ms, std::array<quint32, 6> V, int Count = 6) {
    H.AddReport(Ms, V.data(), Count);
}

// Seconds from T0 of each stretch of a field's line.
std::vector<std::vector<qint64>> Stretches(const TLoadHistory& H, int Field, qint64 NowMs) {
    std::vector<std::vector<qint64>> Out;
    for (const auto& Line : TLoadHistory::Lines(H.Snapshot(NowMs), Field)) {
        Out.emplace_back();
        for (const auto& P : Line)
            Out.back().push_back(P.Second - T0 / Sec);
    }
    return Out;
}

TEST(LoadHistory, ReportsInOneSecondKeepTheLargestValueOfEachField) {
    TLoadHistory H;
    Report(H, T0 + 10, {100, 20, 5, 7, 90, 0});
    Report(H, T0 + 990, {300, 10, 6, 1, 10, 4});
    Report(H, T0 + 999, {200, 15, 0, 0, 0, 0}, 2); // cut short after the second field
    Report(H, T0 + Sec, {1, 1, 1, 1, 1, 1});       // the next second

    const auto S = H.Snapshot(T0 + Sec);
    ASSERT_EQ(S.size(), 2u);
    EXPECT_EQ(S[0].Values, (std::array<quint32, 6>{300, 20, 6, 7, 90, 4}));
    EXPECT_EQ(S[1].Values, (std::array<quint32, 6>{1, 1, 1, 1, 1, 1}));
    // Percent of each bar's range; above the range counts as full.
    EXPECT_NEAR(S[0].Percent(TLoadHistory::ProcTime), 100.0 * 300 / 20736, 1e-9);
    Report(H, T0 + 2 * Sec, {50000, 250, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(H.Snapshot(T0 + 2 * Sec)[2].Percent(TLoadHistory::ProcTime), 100.0);
    EXPECT_DOUBLE_EQ(H.Snapshot(T0 + 2 * Sec)[2].Percent(TLoadHistory::DBUse), 100.0);
}

TEST(LoadHistory, AFieldMissingFromAReportIsAGapNotAZero) {
    TLoadHistory H;
    Report(H, T0, {100, 20, 5, 7, 50, 0});
    Report(H, T0 + Sec, {100, 20, 0, 0, 0, 0}, 2);
    Report(H, T0 + 2 * Sec, {100, 20, 5, 7, 50, 0});
    const auto S = H.Snapshot(T0 + 2 * Sec);
    EXPECT_TRUE(S[1].Has(TLoadHistory::DBUse));
    EXPECT_FALSE(S[1].Has(TLoadHistory::CanRX));
    // The RX line has no point in the middle second; the short hole is bridged.
    EXPECT_EQ(Stretches(H, TLoadHistory::CanRX, T0 + 2 * Sec),
              (std::vector<std::vector<qint64>>{{0, 2}}));
}

TEST(LoadHistory, TheWindowHoldsTenMinutesAndDropsOlderSeconds) {
    TLoadHistory H;
    for (int s = 0; s < 700; ++s)
        Report(H, T0 + s * Sec + 500, {quint32(s), 0, 0, 0, 0, 0});
    const auto S = H.Snapshot(T0 + 699 * Sec + 700);
    ASSERT_EQ(S.size(), 600u);
    EXPECT_EQ(S.front().Values[0], 100u);
    EXPECT_EQ(S.back().Values[0], 699u);
    // Ten minutes after the last report nothing is left to show.
    EXPECT_TRUE(H.Snapshot(T0 + 1299 * Sec + 500).empty());
    EXPECT_EQ(H.Snapshot(T0 + 1298 * Sec + 500).size(), 1u);
}

TEST(LoadHistory, LinesStopAtLongHolesAndAtBreaks) {
    TLoadHistory H;
    for (int s : {0, 1, 3}) // a one-second hole: jitter of the report period
        Report(H, T0 + s * Sec, {1, 1, 1, 1, 1, 1});
    for (int s : {10, 11}) // a long hole: the reports stopped
        Report(H, T0 + s * Sec, {1, 1, 1, 1, 1, 1});
    H.Break(); // statistics switched off, and on again at once
    H.AddOverflow(T0 + 12 * Sec, 1);
    Report(H, T0 + 13 * Sec, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(Stretches(H, TLoadHistory::QOut1, T0 + 20 * Sec),
              (std::vector<std::vector<qint64>>{{0, 1, 3}, {10, 11}, {13}}));
}

TEST(LoadHistory, OverflowMarksSitOnTheirQueueLine) {
    TLoadHistory H;
    Report(H, T0, {1, 1, 1, 1, 80, 30});
    H.AddOverflow(T0 + 400, 0x2);
    H.AddOverflow(T0 + 2 * Sec, 0x7); // both outputs; bit 2 is no output
    H.AddOverflow(T0 + 3 * Sec, 0x4); // nothing
    const auto S = H.Snapshot(T0 + 3 * Sec);
    ASSERT_EQ(S.size(), 2u);
    const auto Out1 = TLoadHistory::OverflowMarks(S, 0);
    const auto Out2 = TLoadHistory::OverflowMarks(S, 1);
    ASSERT_EQ(Out1.size(), 1u);
    EXPECT_EQ(Out1[0].Second, T0 / Sec + 2);
    EXPECT_DOUBLE_EQ(Out1[0].Percent, 80.0); // no level in that second: the last known one
    ASSERT_EQ(Out2.size(), 2u);
    EXPECT_DOUBLE_EQ(Out2[0].Percent, 30.0);
    EXPECT_DOUBLE_EQ(Out2[1].Percent, 30.0);
    // Before any level: the first one after it; without any level: full.
    TLoadHistory Early;
    Early.AddOverflow(T0, 0x1);
    EXPECT_DOUBLE_EQ(TLoadHistory::OverflowMarks(Early.Snapshot(T0), 0)[0].Percent, 100.0);
    Report(Early, T0 + 2 * Sec, {1, 1, 1, 1, 40, 0});
    EXPECT_DOUBLE_EQ(TLoadHistory::OverflowMarks(Early.Snapshot(T0 + 2 * Sec), 0)[0].Percent, 40.0);
}

TEST(LoadHistory, ASetBackClockStartsAfresh) {
    TLoadHistory H;
    Report(H, T0 + 2000 * Sec, {9, 9, 9, 9, 9, 9});
    Report(H, T0, {1, 1, 1, 1, 1, 1});
    const auto S = H.Snapshot(T0 + 1);
    ASSERT_EQ(S.size(), 1u);
    EXPECT_EQ(S[0].Values[0], 1u);
    EXPECT_EQ(H.Latest(), T0 / Sec);
}

TEST(LoadHistory, CsvHasOneRowPerSecondWithEmptyFieldsForGaps) {
    TLoadHistory H;
    Report(H, T0, {100, 20, 5, 7, 50, 0});
    H.AddOverflow(T0 + 100, 1);
    Report(H, T0 + 2 * Sec, {300, 21, 0, 0, 0, 0}, 2);
    H.AddOverflow(T0 + 2 * Sec, 2);
    EXPECT_EQ(TLoadHistory::Csv(H.Snapshot(T0 + 5 * Sec)).toStdString(),
              "time,process time,DB use %,NMEA 2000 RX %,NMEA 2000 TX %,output 1 queue %,"
              "output 2 queue %,output 1 overflow,output 2 overflow\r\n"
              "2026-01-01T00:00:00Z,100,20,5,7,50,0,1,0\r\n"
              "2026-01-01T00:00:01Z,,,,,,,0,0\r\n"
              "2026-01-01T00:00:02Z,300,21,,,,,0,1\r\n");
    EXPECT_EQ(TLoadHistory::Csv({}).count("\r\n"), 1);
}

} // namespace
