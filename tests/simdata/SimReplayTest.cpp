// Which recorded lines a replay plays and when, on the simulator's clock: no real time.

#include "sim/SimReplay.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Gathers only the play times, so each case compares a plain list.
QList<qint64> Offsets(const QList<TSimReplay::TItem>& Items) {
    QList<qint64> out;
    for (const auto& i : Items)
        out.append(i.OffsetMs);
    return out;
}

} // namespace

TEST(SimReplay, ScheduleFollowsTheStampsAndFallsBackWithoutThem) {
    // The gap stands in for the time between lines that have no stamp.
    const qint64 gap = 100;
    const struct {
        const char* Legend;
        QList<TRecordLine> Lines;
        QList<qint64> Offsets;
    } cases[] = {
        {"stamped",
         {{"$A", 1000, 'r'}, {"$B", 1250, 'r'}, {"$C", 1250, 'r'}, {"$D", 2000, 'r'}},
         {0, 250, 250, 1000}},
        {"unstamped", {{"$A", -1, 'r'}, {"$B", -1, 'r'}, {"$C", -1, 'r'}}, {0, 100, 200}},
        {"mixed: a stamp after none follows by the gap",
         {{"$A", 1000, 'r'}, {"$B", -1, 'r'}, {"$C", 5000, 'r'}, {"$D", 5010, 'r'}},
         {0, 100, 200, 210}},
        {"clock went back", {{"$A", 5000, 'r'}, {"$B", 4000, 'r'}, {"$C", 4100, 'r'}}, {0, 0, 100}},
        {"a night's pause is cut",
         {{"$A", 0, 'r'}, {"$B", 8 * 3600 * 1000, 'r'}},
         {0, TSimReplay::MaxGapMs}},
        {"answers to requests are not played, reports are",
         {{"$A", 1000, 'r'},
          {"$PKWMVER,3.18.2,X,1,A011", 1100, 'r'},
          {"$PKWMRDY", 1150, 'r'},
          {"\\s:U-0*00\\$PKWMCF,R,3,2", 1160, 'r'},
          {"$PKWMNC,R,A000000000000001,35*00", 1170, 'r'},
          {"!PKWMNP,A,35,2.100,0,1,1*00", 1180, 'r'},
          {"$PKWMOV,1", 1200, 'r'}},
         {0, 200}},
        {"sent lines and other text are not played, their time passes",
         {{"$A", 1000, 'r'}, {"$PKWMVER", 1100, 'w'}, {"note", 1200, 'r'}, {"!B", 1300, 'r'}},
         {0, 300}},
    };
    // Offsets count from the first stamp: 1250 becomes 250. In the mixed case, $B gets 100 and $C
    // follows by the gap at 200, with $D 10 ms later. When the clock goes back, 4000 plays at 0
    // and 4100 at 100. In the request case, only $A and PKWMOV play, 1200-1000=200.
    for (const auto& c : cases)
        EXPECT_EQ(Offsets(TSimReplay::Schedule(c.Lines, gap)), c.Offsets) << c.Legend;
}

TEST(SimReplay, PlaysInOrderAtTheSpeedAndStartsOverAfterTheLast) {
    TSimReplay r;
    // The items run from 0 to 1000 ms with a 200 ms gap before the next round.
    r.SetItems({{"$A", 0}, {"$B", 400}, {"$C", 1000}}, 200);
    // At speed 2 the offsets halve to 0, 200 and 500, and a 600 ms round puts the next $A at 5600.
    r.Start(5000, 2.0);
    QList<std::pair<qint64, QByteArray>> got;
    for (int i = 0; i < 6; ++i) {
        const qint64 due = r.DueMs();
        // DueMs is read before Take, so each time belongs to the line that Take returns.
        got.append({due, r.Take()});
    }
    // One round is 1000 ms recorded plus the 200 ms gap, at double speed.
    const QList<std::pair<qint64, QByteArray>> expected{{5000, "$A"}, {5200, "$B"}, {5500, "$C"},
                                                        {5600, "$A"}, {5800, "$B"}, {6100, "$C"}};
    EXPECT_EQ(got, expected);
    // After Rewind the replay is not started, and the next Start begins again from the first item
    // at its own start time.
    r.Rewind();
    EXPECT_FALSE(r.Started());
    r.Start(100, 1.0);
    EXPECT_EQ(r.DueMs(), 100);
    EXPECT_EQ(r.Take(), "$A");
}

TEST(SimReplay, LoadsRecordsAndLogsAndRefusesFilesWithoutLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# a record\r\n"
            "\\c:1700000001000*hh\\$GPRMC,1*00\r\n"
            "just a note\r\n"
            "\\t:rx*44\\\\s:AB12-1*00\\$GPGGA,2*00\r\n"
            "\\t:tx*42\\$PKWMVER\r\n"
            "\\t:tx,c:1700000001200*hh\\$PKWMCFQ\r\n"
            "!AIVDM,3*00\n");
    f.close();
    TSimReplay r;
    QString error;
    // The gap is 50 ms for lines without a stamp.
    ASSERT_TRUE(r.Load(path, 50, &error)) << error.toStdString();
    r.Start(0, 1);
    QList<QByteArray> lines;
    for (int i = 0; i < 4; ++i)
        lines.append(r.Take());
    // Sent ("tx") lines and plain notes are dropped. The c: and t: tags are stripped, while the s:
    // block stays on its sentence. The fourth Take wraps round to the first line.
    EXPECT_EQ(lines, (QList<QByteArray>{"$GPRMC,1*00", "\\s:AB12-1*00\\$GPGGA,2*00", "!AIVDM,3*00",
                                        "$GPRMC,1*00"}));

    EXPECT_FALSE(r.Load(dir.filePath("missing.txt"), 50, &error));
    // The error for a missing file names it.
    EXPECT_TRUE(error.contains("missing.txt"));
    QFile empty(dir.filePath("empty.txt"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("no sentences here\r\n\\t:tx*42\\$PKWMVER\r\n");
    empty.close();
    // A file that has only notes and sent lines has nothing to play, so it is refused.
    EXPECT_FALSE(r.Load(empty.fileName(), 50, &error));
}
