// The traffic record: stamping, reading back, the session's record log, and the in-memory
// ring of recent traffic.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "nmea/TrafficRecord.h"
#include "session/TrafficRing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Fixed millisecond stamp; ReadRecord must give it back unchanged.
const qint64 T = 1700000000123;
// "\s:AB12-1*hh\" with its right checksum.
const QByteArray Tag = ::WithChecksum("\\s:AB12-1").append('\\');
} // namespace

// Each case is a received line with the exact bytes StampReceived must produce: the time goes into
// the line's own TAG block only when that block is closed, correctly checksummed and has no c:
// field; otherwise it goes into a comment line before the sentence.
TEST(TrafficRecord, StampsMergeIntoAnOwnTagBlockOnlyWhenNothingChangesMeaning) {
    // The comment form used whenever the stamp cannot be merged into the line.
    const QByteArray comment = "# c:1700000000123\r\n";
    const struct {
        const char* Legend;
        QByteArray Line;
        QByteArray Stamped;
    } cases[] = {
        {"no TAG block", "$GPGGA,1*00", ::WithChecksum("\\c:1700000000123") + "\\$GPGGA,1*00"},
        {"own TAG block takes the field", Tag + "$GPGGA,1*00",
         ::WithChecksum("\\s:AB12-1,c:1700000000123") + "\\$GPGGA,1*00"},
        {"own c: field: the time in a comment before the line",
         ::WithChecksum("\\s:X,c:5") + "\\$A", comment + ::WithChecksum("\\s:X,c:5") + "\\$A"},
        {"wrong checksum kept as it is", "\\s:X*00\\$A", comment + "\\s:X*00\\$A"},
        {"no checksum kept as it is", "\\s:X\\$A", comment + "\\s:X\\$A"},
        {"unended TAG block kept as it is", "\\s:X$A", comment + "\\s:X$A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Legend);
        const QByteArray stamped = StampReceived(c.Line, T);
        EXPECT_EQ(stamped, c.Stamped);
        // Never two TAG blocks: the line that carries the sentence has at most its own.
        const QByteArray last = stamped.mid(stamped.lastIndexOf('\n') + 1);
        EXPECT_LE(last.count('\\'), 2) << last.constData();
        // What reads TAG blocks today still finds a good block and the source tag.
        if (c.Stamped.startsWith('\\')) {
            // Checked only for results that start with a TAG block: a merged block must parse with
            // no TAG checksum error.
            const TSentence s(stamped, "AB12");
            EXPECT_EQ(s.Error & (seTagNoChecksum | seBadTagChecksum), 0);
        }
        // Whatever form stamping chose, reading back gives the original line, T and 'r'.
        EXPECT_EQ(ReadRecord(stamped), (QList<TRecordLine>{{c.Line, T, 'r'}}));
    }
    EXPECT_EQ(TSentence(StampReceived(Tag + "$GPGGA,1*00", T), "AB12").Input, 1);
    // A sent line is written as it went out, checksum included.
    EXPECT_EQ(StampSent("$PKWMVER", T),
              ::WithChecksum("\\t:tx,c:1700000000123") + "\\" + ::WithChecksum("$PKWMVER"));
    // A command that already has a checksum keeps it: its last 11 bytes are the command as given.
    EXPECT_EQ(StampSent("$PKWMVER*4A", T).right(11), "$PKWMVER*4A");
}

TEST(TrafficRecord, ReaderTakesRecordsDiagnosticAndPlainLogsInFileOrder) {
    const QByteArray file =
        "# HNX-Config3 traffic record\r\n" + StampReceived(Tag + "$GPGGA,1*00", T) + "\r\n" +
        StampSent("$PKWMVER", T + 5) + "\r\n" + "\\t:rx*44\\" + Tag + "$GPRMC,2*00\r\n" +
        "\\t:tx*42\\$PKWMCFQ\r\n" + "\r\n" + "$GPVTG,3*00\n" + "\\c:12x*00\\$A";
    const QList<TRecordLine> expected{
        {Tag + "$GPGGA,1*00", T, 'r'},  {::WithChecksum("$PKWMVER"), T + 5, 'w'},
        {Tag + "$GPRMC,2*00", -1, 'r'}, {"$PKWMCFQ", -1, 'w'},
        {"$GPVTG,3*00", -1, 'r'},       {"\\c:12x*00\\$A", -1, 'r'}};
    EXPECT_EQ(ReadRecord(file), expected);
}

// Other loggers' files, and records written before the time went into a comment line.
TEST(TrafficRecord, ReaderTakesSecondsAndKeepsAFilesOwnTimeFields) {
    // A c: value in seconds is read as milliseconds by multiplying by 1000, here 1700000000 to
    // 1700000000000.
    const QByteArray own = ::WithChecksum("\\c:1700000000") + "\\$GPGGA,1*00";
    const QByteArray among = ::WithChecksum("\\s:GPS,c:1700000001,n:7") + "\\$GPGGA,2*00";
    // An outer block with the time wrapped around the line's own block: the reader takes the outer
    // time and keeps the inner block with the sentence.
    const QByteArray old =
        ::WithChecksum("\\c:1700000002123") + "\\" + ::WithChecksum("\\s:X,c:5") + "\\$A";
    // The "# c:" comment gives its time to the next line, while "# a note" gives none, so "$B"
    // gets -1.
    const QByteArray file = own + "\r\n" + among + "\r\n" + old + "\r\n" + "# c:1700000003456\r\n" +
                            own + "\r\n" + "# a note\r\n$B\r\n";
    const QList<TRecordLine> expected{{own, 1700000000000, 'r'},
                                      {among, 1700000001000, 'r'},
                                      {::WithChecksum("\\s:X,c:5") + "\\$A", 1700000002123, 'r'},
                                      {own, 1700000003456, 'r'},
                                      {"$B", -1, 'r'}};
    EXPECT_EQ(ReadRecord(file), expected);
}

class SessionRecord : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    TSession Session{Comm, Ui};
    QString Name = Dir.filePath(QStringLiteral("record.txt"));
};

TEST_F(SessionRecord, EveryLineIsStampedAndReadsBackAsReceivedAndSent) {
    const qint64 before = WallClockMs();
    // Record mode stamps every line with the wall clock, so each read-back time must fall between
    // before and after.
    ASSERT_TRUE(Session.StartLog(Name, TNmeaLog::lfRecord));
    Session.HandleLine(Tag + "$GPGGA,1*00");
    Session.SendCommand("PKWMWI,W,Boat,Zebra-Kumquat-42,6");
    Session.HandleLine("$PKWMSTAT,R,1,2,3,4,5,6");
    Session.StopLog();
    const qint64 after = WallClockMs();

    const QList<TRecordLine> got = ReadRecord(ReadFile(Name));
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].Line, Tag + "$GPGGA,1*00");
    // In the record the fourth field's text becomes eight asterisks, and the sent line carries a
    // checksum.
    EXPECT_EQ(got[1].Line, ::WithChecksum("$PKWMWI,W,Boat,********,6"));
    EXPECT_EQ(got[1].Dir, 'w');
    EXPECT_EQ(got[2].Line, "$PKWMSTAT,R,1,2,3,4,5,6");
    for (const TRecordLine& r : got) {
        EXPECT_GE(r.Ms, before);
        EXPECT_LE(r.Ms, after);
    }
    EXPECT_LE(got[0].Ms, got[2].Ms);
    EXPECT_EQ(Session.LogLines(), 3u);
}

TEST(TrafficRing, KeepsTheWindowInOrderWithinItsBound) {
    // Window of 1000 ms and a byte bound of four blocks.
    TTrafficRing ring(1000, 4 * TTrafficRing::BlockBytes);
    const QByteArray line(200, 'x');
    // Ten blocks' worth over two seconds: the bound drops the oldest blocks first.
    const int count = int(10 * TTrafficRing::BlockBytes / 211);
    for (int i = 0; i < count; ++i)
        ring.Append(i * 2000 / count, i % 2 ? 'w' : 'r', line);
    EXPECT_LE(ring.Bytes(), 4 * TTrafficRing::BlockBytes);
    const QList<TRecordLine> kept = ring.Lines(2000);
    ASSERT_FALSE(kept.isEmpty());
    // Asked at time 2000 with a 1000 ms window, nothing older than 1000 may remain.
    EXPECT_GE(kept.first().Ms, 1000);
    for (qsizetype i = 1; i < kept.size(); ++i)
        ASSERT_LE(kept[i - 1].Ms, kept[i].Ms);
    EXPECT_EQ(kept.last().Ms, (count - 1) * 2000 / count);
    EXPECT_EQ(kept.last().Dir, (count - 1) % 2 ? 'w' : 'r');
    EXPECT_EQ(kept.last().Line, line);

    // Time alone drops whole blocks past the window, once the next block starts.
    TTrafficRing slow(1000);
    const int perBlock = int(TTrafficRing::BlockBytes / (line.size() + 11));
    for (int i = 0; i < 3 * perBlock; ++i)
        slow.Append(0, 'r', line);
    // Three full blocks, all stamped 0, stay while no later time arrives.
    EXPECT_EQ(slow.Bytes(), 3 * TTrafficRing::BlockBytes);
    slow.Append(5000, 'w', line);
    // A line at 5000 starts a new block, and the three older blocks, all beyond the 1000 ms
    // window, go at once.
    EXPECT_EQ(slow.Bytes(), TTrafficRing::BlockBytes);
    EXPECT_EQ(slow.Lines(5000), (QList<TRecordLine>{{line, 5000, 'w'}}));
}

TEST(TrafficRing, SessionKeepsReceivedAndSentLines) {
    TComm comm{nullptr, false};
    TFakeUI ui;
    TSession session{comm, ui};
    // Both directions go into the session's recent-traffic ring; the sent command appears with '$'
    // added.
    session.HandleLine("$GPGGA,1*00");
    session.SendCommand("PKWMVER");
    const QList<TRecordLine> lines = session.RecentTraffic().Lines(WallClockMs());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Line, "$GPGGA,1*00");
    EXPECT_EQ(lines[1].Line, "$PKWMVER");
    EXPECT_EQ(lines[1].Dir, 'w');
}
