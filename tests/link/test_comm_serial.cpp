// TComm over a pseudo-terminal, as over a USB serial port.
#include "LinkTestUtil.h"
#include "Pty.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace {

class SerialPeer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Pty.Ok());
        ASSERT_EQ(Comm.OpenPort(cmSerial, Pty.Path, SessionBaudIndex), cmSerial)
            << Comm.OpenError.toStdString();
    }
    TestPty Pty;
    TComm Comm{nullptr, false};
};

} // namespace

TEST_F(SerialPeer, OpensAt460800_8N1) {
    termios t{};
    ASSERT_EQ(::tcgetattr(Pty.Slave, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B460800));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(0));

    Comm.SetSpeed(5);
    ASSERT_EQ(::tcgetattr(Pty.Slave, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B115200));
}

TEST_F(SerialPeer, LinesBothWays) {
    Pty.Write(QByteArray("\x00\x01$GPGGA,1*00\r", 14));
    Pty.Write("\n!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0*1C\r\n");
    EXPECT_EQ(
        TakeLines(Comm, 2),
        (QList<QByteArray>{"$GPGGA,1*00", "!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0*1C"}));
    // Serial sentences carry no extra line end.
    Comm.SendNmea("$PKWMVER");
    Comm.SendNmea("$PKWMCF,A");
    const QByteArray expect = TComm::FrameNmea("$PKWMVER") + TComm::FrameNmea("$PKWMCF,A");
    EXPECT_EQ(Pty.Read(expect.size()), expect);
    // A manual sentence longer than 255 bytes goes out whole.
    const QByteArray longOne = "$" + QByteArray(300, 'X');
    Comm.SendNmea(longOne);
    EXPECT_EQ(Pty.Read(longOne.size() + 5), TComm::FrameNmea(longOne));
}

// A write handed over without waiting goes out in its place among the others.
TEST_F(SerialPeer, HandedWritesKeepTheirPlace) {
    Comm.HandNmea("$PKWMVER");
    Comm.HandNmea("$PKWMCF,A");
    Comm.SendNmea("$PKWMRDY");
    Comm.HandNmea("$PKWMCF,B");
    Comm.TakeWrite();
    const QByteArray expect = TComm::FrameNmea("$PKWMVER") + TComm::FrameNmea("$PKWMCF,A") +
                              TComm::FrameNmea("$PKWMRDY") + TComm::FrameNmea("$PKWMCF,B");
    EXPECT_EQ(Pty.Read(expect.size()), expect);
}

TEST_F(SerialPeer, PacketLinkBothWays) {
    Pty.Write("$PKWMLDR,4"); // link mode begins in the middle of a line
    WaitUntil([] { return false; }, 50);
    Comm.EnterLinkMode();
    const QByteArray data("\xFF\x00\xFD\x41", 4);
    Pty.Write("*00\r\n" + Framed(data));
    TPacket p;
    ASSERT_EQ(Comm.Recv(p), stReady);
    EXPECT_EQ(PacketBytes(p), data);
    std::memcpy(p.Data, "\xFE\x10", 2);
    p.Length = 2;
    Comm.Send(p);
    const QByteArray frame = Framed(QByteArray("\xFE\x10", 2));
    EXPECT_EQ(Pty.Read(frame.size()), frame);
    EXPECT_EQ(Comm.Recv(p, 50), stTimeOut);
    Comm.ExitLinkMode();
    Pty.Write("$B\r\n");
    EXPECT_EQ(TakeLines(Comm, 1), QList<QByteArray>{"$B"});
}

TEST_F(SerialPeer, CloseWhileReading) {
    std::atomic<bool> stop{false};
    // The writer never blocks, so it stops as soon as it is told to, read or not.
    ::fcntl(Pty.Master, F_SETFL, ::fcntl(Pty.Master, F_GETFL) | O_NONBLOCK);
    std::thread writer([&] {
        const QByteArray line =
            "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
        while (!stop) {
            pollfd p{Pty.Master, POLLOUT, 0};
            if (::poll(&p, 1, 10) > 0)
                (void)!::write(Pty.Master, line.constData(), size_t(line.size()));
        }
    });
    WaitUntil([&] { return Comm.Queue.Size() > 100; });
    Comm.ClosePort();
    EXPECT_EQ(Comm.CommMode, cmClosed);
    stop = true;
    writer.join();
    // The same device opens again.
    EXPECT_EQ(Comm.OpenPort(cmSerial, Pty.Path, SessionBaudIndex), cmSerial);
}

TEST_F(SerialPeer, HangUpIsReportedOnceAndThePortLeftAlone) {
    Pty.Write("$GPGGA,1\r\n");
    ASSERT_EQ(TakeLines(Comm, 1), QList<QByteArray>{"$GPGGA,1"});
    // The device hangs up, as a USB adapter does when unplugged.
    ::close(Pty.Master);
    Pty.Master = -1;
    ASSERT_TRUE(WaitUntil([&] { return Comm.LinkLostPending(); }));
    QString why;
    ASSERT_TRUE(Comm.TakeLinkLost(why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(Comm.LinkName(), Pty.Path);
    // Further sends fail at once instead of being written to a dead descriptor; a write handed
    // over fails too, and its failure is taken, not lost.
    EXPECT_THROW(Comm.SendNmea("$PKWMCF,A"), ECommError);
    Comm.HandNmea("$PKWMCF,A");
    EXPECT_THROW(Comm.TakeWrite(), ECommError);
    EXPECT_NO_THROW(Comm.TakeWrite()) << "taken once";
    EXPECT_FALSE(Comm.TakeLinkLost(why)) << "reported once";
}

TEST_F(SerialPeer, StalledWriteIsDiscardedNotSentLater) {
    // The device stops reading: the pseudo-terminal fills, and a write times out.
    const QByteArray filler = "$GPXXX," + QByteArray(200, 'F');
    QString error;
    int sent = 0;
    constexpr int FillTimeoutMs = 30000;
    for (QDeadlineTimer fill(FillTimeoutMs); !fill.hasExpired(); ++sent) {
        try {
            Comm.SendNmea(filler);
        } catch (const ECommError& E) {
            error = E.message();
            break;
        }
    }
    ASSERT_FALSE(error.isEmpty()) << "the pseudo-terminal never filled";
    EXPECT_TRUE(error.contains("not sent")) << error.toStdString();
    EXPECT_EQ(Comm.CommMode, cmSerial) << "a stall is not a hang-up";
    // The device reads again: what the tool gave up on must not arrive now, and the next
    // command arrives whole after a line end that closes any cut sentence.
    const QByteArray backlog = Pty.Read(1 << 24, 300);
    EXPECT_LE(backlog.count("$GPXXX"), sent) << "the timed-out sentence went out later";
    Comm.SendNmea("$PKWMVER");
    const QByteArray after = Pty.Read(2 + TComm::FrameNmea("$PKWMVER").size());
    EXPECT_EQ(after, "\r\n" + TComm::FrameNmea("$PKWMVER"));
}

namespace {

// Opening a port that this user cannot use.
QString OpenFailure(const QString& Path) {
    TComm other(nullptr, false);
    EXPECT_EQ(other.OpenPort(cmSerial, Path, SessionBaudIndex), cmClosed);
    return other.OpenError;
}

} // namespace

TEST(SerialOpen, BusyPortGetsTheBusyTextNotThePermissionAdvice) {
    TestPty pty;
    ASSERT_TRUE(pty.Ok());
    {
        // Held by another program of this tool (its lock).
        TComm holder(nullptr, false);
        ASSERT_EQ(holder.OpenPort(cmSerial, pty.Path, SessionBaudIndex), cmSerial);
        EXPECT_EQ(OpenFailure(pty.Path), QString()) << "empty: the caller's busy text";
    }
    // Held exclusively by another process, without any lock file. Root opens such a
    // terminal anyway, so this part needs an ordinary user.
    if (::geteuid() == 0) GTEST_SKIP() << "root is not refused by an exclusive terminal";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(QFile::encodeName(pty.Path).constData(), O_RDWR | O_NOCTTY);
        ::ioctl(fd, TIOCEXCL);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(OpenFailure(pty.Path), QString());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(SerialOpen, UnreadableNodeGetsThePermissionAdvice) {
    // Root bypasses file modes, so only an ordinary user can see this.
    if (::geteuid() == 0) GTEST_SKIP() << "root is not refused by mode 000";
    TestPty pty;
    ASSERT_TRUE(pty.Ok());
    ASSERT_EQ(::chmod(QFile::encodeName(pty.Path).constData(), 0), 0);
    const QString text = OpenFailure(pty.Path);
    EXPECT_TRUE(text.contains("permission denied")) << text.toStdString();
    EXPECT_TRUE(text.contains(pty.Path)) << text.toStdString();
    EXPECT_TRUE(text.contains("read and write access") || text.contains("usermod -aG"))
        << text.toStdString();
}
