// TComm over a pseudo-terminal, as over a USB serial port.
#include "LinkTestUtil.h"
#include "Pty.h"

#include <gtest/gtest.h>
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
