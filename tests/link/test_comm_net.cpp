// TComm over real loopback TCP and UDP.
#include "LinkTestUtil.h"
#include "link/SerialPorts.h"
#include "nmea/Nmea.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QUdpSocket>
#include <grp.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// Fixture that plays the device over TCP: it listens on a loopback port the system picks, has Comm
// connect to it as a client, and keeps the accepted socket as Peer. Every test gets a new
// listener, connection and TComm.
class TcpPeer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Server.listen(QHostAddress::LocalHost, 0));
        // Port 0 in listen() lets the system choose a free port; serverPort() then gives it for
        // the host:port text that OpenPort takes.
        Comm.OpenPort(cmTCP, QStringLiteral("127.0.0.1:%1").arg(Server.serverPort()), 0);
        ASSERT_EQ(Comm.CommMode, cmTCP);
        // OpenPort has already connected when it returns, since CommMode is cmTCP, so the accept
        // is only waited for afterwards.
        ASSERT_TRUE(Server.waitForNewConnection(3000));
        // Peer is declared after Server, so it is destroyed first; Qt makes the accepted socket a
        // child of the server.
        Peer.reset(Server.nextPendingConnection());
    }
    void Say(const QByteArray& b) {
        // flush() hands the bytes to the socket at once instead of at the next event loop turn.
        Peer->write(b);
        Peer->flush();
    }
    QByteArray Hear(qsizetype Want) {
        // Collects readAll() over event loop turns until Want bytes have come. After the 3 s limit
        // it returns whatever arrived, so a shortfall shows up as a mismatch and does not hang the
        // test.
        QByteArray got;
        WaitUntil([&] {
            got += Peer->readAll();
            return got.size() >= Want;
        });
        return got;
    }
    TComm Comm{nullptr, false};
    QTcpServer Server;
    std::unique_ptr<QTcpSocket> Peer;
};

} // namespace

TEST(CommPorts, ListsAndOpenFailures) {
    TComm comm(nullptr, false);
    // A new TComm lists only the three network entries, and its default port is 10110.
    EXPECT_EQ(comm.Ports, (QStringList{"UDP All", "UDP", "TCP"}));
    EXPECT_EQ(comm.FriendlyPorts, comm.Ports);
    EXPECT_EQ(comm.Port, 10110);

    QList<TSerialPortEntry> serial{{"USB Serial Port (ttyUSB0)", "/dev/ttyUSB0"},
                                   {"bluetooth Link (rfcomm0)", "/dev/rfcomm0"}};
    // The sorted serial entries follow the network entries in Ports. Their friendly names sit at
    // the same indices: index 3 is the rfcomm device in both lists.
    SortSerialPorts(serial);
    QStringList ports, friendly;
    BuildPortLists(serial, ports, friendly);
    EXPECT_EQ(ports, (QStringList{"UDP All", "UDP", "TCP", "/dev/rfcomm0", "/dev/ttyUSB0"}));
    EXPECT_EQ(friendly.at(3), "bluetooth Link (rfcomm0)");

    EXPECT_EQ(comm.OpenPort(cmFTDI, "x", 0), cmClosed);
    // A serial port that cannot be opened returns cmClosed and does not throw. For a missing
    // device, the path is named in OpenError.
    EXPECT_EQ(comm.OpenPort(cmSerial, "", SessionBaudIndex), cmClosed);
    EXPECT_EQ(comm.OpenPort(cmSerial, "/dev/hnx-no-such-port", SessionBaudIndex), cmClosed);
    EXPECT_TRUE(comm.OpenError.contains("/dev/hnx-no-such-port")) << comm.OpenError.toStdString();
    // A port text that is not numeric throws ECommError, unlike the serial failures above, and
    // leaves the comm closed.
    EXPECT_THROW(comm.OpenPort(cmTCP, "127.0.0.1:http", 0), ECommError);
    EXPECT_EQ(comm.CommMode, cmClosed);
    // Sending and the packet link do nothing while closed.
    EXPECT_NO_THROW(comm.SendNmea("$PKWMVER"));
    TPacket p;
    // While closed, Recv returns stIdle, not the stTimeOut of an open link that got nothing.
    EXPECT_EQ(comm.Recv(p, 10), stIdle);
    comm.ClosePort();
}

TEST(CommFrame, SendNmeaFraming) {
    // The expected suffix is NmeaChecksum over all 8 characters, in upper-case hex padded to two
    // digits: a sum of 0x0A becomes "0A".
    const uint8_t sum = NmeaChecksum(QByteArray("$PKWMVER"), 8);
    const QByteArray hex = QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
    EXPECT_EQ(TComm::FrameNmea("$PKWMVER"), "$PKWMVER*" + hex + "\r\n");
    EXPECT_EQ(TComm::FrameNmea("$GPGGA,1*7F"), "$GPGGA,1*7F\r\n"); // given checksum kept unchecked
    // Empty input gets neither a checksum nor a line end.
    EXPECT_EQ(TComm::FrameNmea(""), "");
    // An LF inside the text is summed and framed like any other byte; this case expects the sum
    // 0x0A.
    EXPECT_EQ(TComm::FrameNmea("$\x0A"), "$\x0A*0A\r\n");
}

TEST(CommTcp, ConnectFailureRaises) {
    QTcpServer s;
    ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    const quint16 port = s.serverPort();
    // Taking a free port and then closing it makes the connect below meet a refusal.
    s.close(); // nobody listens there now
    TComm comm(nullptr, false);
    EXPECT_THROW(comm.OpenPort(cmTCP, QStringLiteral("127.0.0.1:%1").arg(port), 0), ECommError);
    EXPECT_EQ(comm.CommMode, cmClosed);
}

TEST_F(TcpPeer, LinesBothWays) {
    // One line is cut across these writes. "junk" before the '$' is discarded, "$GPG" and
    // "GA,1*00" are joined, and a CR at the end of one write still pairs with the LF at the start
    // of the next.
    Say("junk$GPG");
    Say("GA,1*00\r\n\\s:A-1*00\\$GPRMC,2\r");
    Say("\n$PKWMRDY*hh\r\n");
    EXPECT_EQ(TakeLines(Comm, 3),
              (QList<QByteArray>{"$GPGGA,1*00", "\\s:A-1*00\\$GPRMC,2", "$PKWMRDY*hh"}));
    // Over TCP every framed sentence is followed by the connection's own line end.
    Comm.SendNmea("$PKWMCF,A");
    const QByteArray expect = TComm::FrameNmea("$PKWMCF,A") + "\r\n";
    EXPECT_EQ(Hear(expect.size()), expect);
}

TEST_F(TcpPeer, PeerCloseIsReportedAtOnceWithoutASend) {
    Say("$GPGGA,1\r\n");
    Peer->close();
    // The report comes from the receive thread; nothing is sent to find it out.
    ASSERT_TRUE(WaitUntil([&] { return Comm.LinkLostPending(); }));
    EXPECT_EQ(TakeLines(Comm, 1), QList<QByteArray>{"$GPGGA,1"}) << "lines before the close stay";
    QString why;
    ASSERT_TRUE(Comm.TakeLinkLost(why));
    EXPECT_TRUE(why.contains("closed")) << why.toStdString();
    EXPECT_FALSE(Comm.TakeLinkLost(why)) << "reported once";
    // LinkName still gives the lost peer's host:port, so the loss can be reported by name.
    EXPECT_EQ(Comm.LinkName(), QStringLiteral("127.0.0.1:%1").arg(Server.serverPort()));
    // The port is no longer used: a send fails instead of vanishing.
    EXPECT_THROW(Comm.SendNmea("$PKWMCF,A"), ECommError);
    Comm.ClosePort();
    // ClosePort also clears a pending link-lost report.
    EXPECT_FALSE(Comm.LinkLostPending());
}

TEST_F(TcpPeer, PacketLinkBothWays) {
    Say("$GPGGA,1"); // half a line when link mode starts: it is dropped
    // Waiting until Peer has written everything makes the half line reach Comm before link mode
    // starts, so the test sees it dropped and not raced.
    ASSERT_TRUE(WaitUntil([&] { return Peer->bytesToWrite() == 0; }));
    Comm.EnterLinkMode();
    // The data holds 0xFD, 0xFE and 0xFF, the bytes the framing escapes.
    const QByteArray data("\x01\xFD\xFE\xFF\x02", 5);
    // ",2*00\r\n" is the rest of the dropped line. In link mode it is stray bytes before the frame
    // start, so no line reaches the queue.
    Say(",2*00\r\n" + Framed(data));
    TPacket p;
    ASSERT_EQ(Comm.Recv(p), stReady);
    EXPECT_EQ(PacketBytes(p), data);
    EXPECT_TRUE(Comm.Queue.Size() == 0);

    // A frame over 8192 data bytes arrives cut to 8192.
    QByteArray big(MaxPacketData + 10, '\xFE');
    Say(Framed(big));
    ASSERT_EQ(Comm.Recv(p), stReady);
    EXPECT_EQ(p.Length, MaxPacketData);
    EXPECT_EQ(PacketBytes(p), big.left(MaxPacketData));

    // With the link open and nothing sent, a 50 ms Recv ends in stTimeOut.
    EXPECT_EQ(Comm.Recv(p, 50), stTimeOut);

    std::memcpy(p.Data, data.constData(), size_t(data.size()));
    p.Length = uint16_t(data.size());
    Comm.Send(p);
    EXPECT_EQ(Hear(Framed(data).size()), Framed(data));

    Say("\xFE\x01"); // half a frame when link mode ends: dropped
    // As above, the half frame must have arrived before ExitLinkMode for the drop to be tested.
    ASSERT_TRUE(WaitUntil([&] { return Peer->bytesToWrite() == 0; }));
    Comm.ExitLinkMode();
    // "\xFD,1\r\n" would have ended the dropped frame. As line text it has no start character, so
    // only "$B" becomes a line.
    Say("\xFD,1\r\n$B\r\n");
    EXPECT_EQ(TakeLines(Comm, 1), QList<QByteArray>{"$B"});
}

TEST_F(TcpPeer, CloseWhileReading) {
    QByteArray flood;
    // 20000 lines of 41 bytes are 820,000 bytes, so data is most likely still arriving when
    // ClosePort runs.
    for (int i = 0; i < 20000; ++i)
        flood += "$GPGGA,123519,4807.038,N,01131.000,E*47\r\n";
    Peer->write(flood);
    WaitUntil([&] { return Comm.Queue.Size() > 0; });
    Comm.ClosePort();
    EXPECT_EQ(Comm.CommMode, cmClosed);
    Comm.ClosePort(); // twice is harmless
}

namespace {

// Binds a UDP socket to a system-chosen port on Address; Ok records whether the bind succeeded.
struct UdpPeer {
    explicit UdpPeer(const QHostAddress& Address = QHostAddress::LocalHost) {
        Ok = Socket.bind(Address, 0);
    }
    QByteArray Hear(int Ms = 3000) {
        QByteArray got;
        WaitUntil(
            [&] {
                if (!Socket.hasPendingDatagrams()) return false;
                // Sizes the buffer to the first pending datagram, so exactly one datagram is
                // returned per call.
                got.resize(Socket.pendingDatagramSize());
                Socket.readDatagram(got.data(), got.size());
                return true;
            },
            Ms);
        return got;
    }
    QUdpSocket Socket;
    bool Ok = false;
};

} // namespace

TEST(CommUdp, SplitLineAndReply) {
    UdpPeer peer;
    ASSERT_TRUE(peer.Ok);
    TComm comm(nullptr, false);
    // Local port 0 lets the system pick Comm's UDP port; BoundUDPPort() tells the peer where to
    // send.
    comm.UDPLocalPort = 0;
    ASSERT_EQ(comm.OpenPort(cmUDP, QStringLiteral("127.0.0.1:%1").arg(peer.Socket.localPort()), 0),
              cmUDP);
    EXPECT_FALSE(comm.FilterUDP);
    EXPECT_EQ(comm.Host, "127.0.0.1");
    EXPECT_EQ(comm.Port, peer.Socket.localPort());
    const quint16 ours = comm.BoundUDPPort();
    // The line is cut across two datagrams and still comes out as one line.
    peer.Socket.writeDatagram("$GPG", QHostAddress::LocalHost, ours);
    peer.Socket.writeDatagram("GA,1\r\n", QHostAddress::LocalHost, ours);
    EXPECT_EQ(TakeLines(comm, 1), QList<QByteArray>{"$GPGGA,1"});

    comm.SendNmea("$PKWMVER");
    // Over UDP the sentence carries no extra CRLF, unlike the TCP case.
    EXPECT_EQ(peer.Hear(), TComm::FrameNmea("$PKWMVER"));

    // The packet link does nothing over UDP.
    TPacket p;
    p.Length = 1;
    p.Data[0] = 1;
    comm.Send(p);
    EXPECT_EQ(comm.Recv(p, 10), stIdle);
    // A 100 ms wait is enough to show that no datagram came.
    EXPECT_TRUE(peer.Hear(100).isEmpty());
}

TEST(CommUdp, HostFilter) {
    UdpPeer mux(QHostAddress("127.0.0.1"));
    // Two loopback addresses give the datagrams distinct source addresses while both arrive on the
    // same local socket.
    UdpPeer other(QHostAddress("127.0.0.2"));
    ASSERT_TRUE(mux.Ok && other.Ok);
    struct Case {
        QString host;
        int option;
        bool fromOther, fromMux;
    } cases[] = {
        {"127.0.0.1", 1, false, true},
        {"127.0.0.1", 0, true, true},
        {"localhost", 1, false, true}, // addresses are compared, not texts
    };
    for (const auto& c : cases) {
        TComm comm(nullptr, false);
        comm.UDPLocalPort = 0;
        ASSERT_EQ(comm.OpenPort(cmUDP,
                                QStringLiteral("%1:%2").arg(c.host).arg(mux.Socket.localPort()),
                                c.option),
                  cmUDP);
        // Option 1 turns the filter on. Then only datagrams whose source address matches the
        // resolved host pass.
        EXPECT_EQ(comm.FilterUDP, c.option == 1);
        const quint16 ours = comm.BoundUDPPort();
        other.Socket.writeDatagram("$OTHER\r\n", QHostAddress::LocalHost, ours);
        mux.Socket.writeDatagram("$MUX\r\n", QHostAddress::LocalHost, ours);
        mux.Socket.writeDatagram("$END\r\n", QHostAddress::LocalHost, ours);
        // Wait for the datagrams to be processed whether or not they pass.
        WaitUntil([&] { return false; }, 100);
        QList<QByteArray> expect;
        if (c.fromOther) expect << "$OTHER";
        if (c.fromMux)
            expect << "$MUX"
                   << "$END";
        // The two senders' datagrams may be processed in either order, so both lists are sorted
        // before comparing.
        QList<QByteArray> got = TakeLines(comm, expect.size(), 500);
        std::sort(got.begin(), got.end());
        std::sort(expect.begin(), expect.end());
        EXPECT_EQ(got, expect) << c.host.toStdString() << " " << c.option;
        comm.SendNmea("$PKWMVER"); // sent to the resolved address
        EXPECT_EQ(mux.Hear(), TComm::FrameNmea("$PKWMVER")) << c.host.toStdString();
    }
}
