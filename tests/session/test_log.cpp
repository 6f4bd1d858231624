// The traffic log, byte for byte, plain and diagnostic.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "FullDisk.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

// The tags are pinned byte for byte, checksum included, because the diagnostic log writes them in
// front of each line.
TEST(NmeaLog, DirectionTagsCarryTheirChecksums) {
    EXPECT_EQ(TNmeaLog::DirectionTag('r'), QByteArray("\\t:rx*44\\"));
    EXPECT_EQ(TNmeaLog::DirectionTag('w'), QByteArray("\\t:tx*42\\"));
}

// The session runs over a comm with no link; lines come in through HandleLine and SendCommand
// called directly.
class SessionLog : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    TSession Session{Comm, Ui};
    QString Name = Dir.filePath(QStringLiteral("log.txt"));

    // A received line with a source tag (with a byte above 127 in it), a sent command
    // without start character, and a statistics report (logged though never shown).
    void Traffic() {
        // The \xB0 byte must reach the log unchanged.
        Session.HandleLine("\\s:AB12-1*7B\\$GPGGA,1,\xB0*55");
        Session.SendCommand("PKWMVER");
        Session.HandleLine("$PKWMSTAT,R,1,2,3,4,5,6");
        // Stopping the log before any test reads the file makes sure the file is complete.
        Session.StopLog();
    }
};

TEST_F(SessionLog, PlainLogHoldsSentencesOnly) {
    ASSERT_TRUE(Session.StartLog(Name, false));
    EXPECT_TRUE(Session.ActiveLog());
    Traffic();
    // The plain log drops the TAG block, adds '$' to the sent command without a checksum, and ends
    // each line with CRLF.
    EXPECT_EQ(ReadFile(Name),
              QByteArray("$GPGGA,1,\xB0*55\r\n$PKWMVER\r\n$PKWMSTAT,R,1,2,3,4,5,6\r\n"));
    EXPECT_EQ(Session.LogLines(), 3u);
    EXPECT_FALSE(Session.ActiveLog());
}

TEST_F(SessionLog, DiagnosticLogMarksDirectionAndKeepsTagBlocks) {
    ASSERT_TRUE(Session.StartLog(Name, true));
    Traffic();
    // The diagnostic log puts the direction tag first and keeps the received TAG block after it.
    EXPECT_EQ(ReadFile(Name), QByteArray("\\t:rx*44\\\\s:AB12-1*7B\\$GPGGA,1,\xB0*55\r\n"
                                         "\\t:tx*42\\$PKWMVER\r\n"
                                         "\\t:rx*44\\$PKWMSTAT,R,1,2,3,4,5,6\r\n"));
}

// Starting again with the same name empties the file and counts from zero, so only the one new
// line remains.
TEST_F(SessionLog, StartingReplacesTheFileAndCountsAgain) {
    ASSERT_TRUE(Session.StartLog(Name, false));
    Traffic();
    ASSERT_TRUE(Session.StartLog(Name, false));
    Session.HandleLine("$GPRMC,1");
    Session.StopLog();
    EXPECT_EQ(ReadFile(Name), QByteArray("$GPRMC,1\r\n"));
    EXPECT_EQ(Session.LogLines(), 1u);
}

TEST_F(SessionLog, FileThatCannotBeCreatedIsReported) {
    const QString bad = Dir.filePath(QStringLiteral("no/such/dir/log.txt"));
    EXPECT_FALSE(Session.StartLog(bad, false));
    EXPECT_FALSE(Session.ActiveLog());
    ASSERT_EQ(Ui.Messages.size(), 1);
    EXPECT_EQ(Ui.Messages[0], QStringLiteral("Error Creating \"%1\"").arg(bad));
}

TEST_F(SessionLog, FifoIsNotWrittenThrough) {
    const QString fifo = Dir.filePath(QStringLiteral("fifo"));
    // mkfifo makes a named pipe, which StartLog must refuse with a message naming it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(Session.StartLog(fifo, false));
    EXPECT_FALSE(Session.ActiveLog());
    EXPECT_EQ(Ui.Messages, QStringList{fifo + " is not a regular file"});
}

TEST_F(SessionLog, WriteErrorStopsLoggingAndSaysSo) {
    TFullDisk disk;
    // TFullDisk provides an existing file with known text on a full filesystem; the test is
    // skipped where one cannot be set up.
    if (!disk.Ready()) GTEST_SKIP() << disk.Why;
    QSignalSpy changed(&Session, &TSession::LogChanged);
    ASSERT_TRUE(Session.StartLog(disk.Old(), false));
    Comm.Queue.Push("$GPGGA,1");
    Comm.Queue.Push("$GPGGA,2");
    Session.NmeaReadTimerTimer(); // the drain hands the lines to the system once per tick
    EXPECT_FALSE(Session.ActiveLog());
    EXPECT_EQ(Ui.Messages.size(), 1);
    EXPECT_EQ(changed.size(), 2); // opened, then closed by the error
    EXPECT_EQ(Ui.Shown.size(), 2) << "a log failure does not stop the monitor";
    EXPECT_EQ(disk.OldNow(), disk.OldText) << "the file the log was to replace is whole";
}
