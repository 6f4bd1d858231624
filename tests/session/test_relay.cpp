// The received traffic shared over TCP: what a reader gets, the readers count, and a reader
// that stops reading dropped within its queue bound.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "session/LineRelay.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QByteArray Tag = ::WithChecksum("\\s:AB12-1").append('\\');

// Port 0 lets the system choose a free port; the other options keep their defaults.
TRelayOptions Loopback() {
    TRelayOptions o;
    o.Port = 0;
    return o;
}

// A reader that connects and then never reads: a plain socket with a small receive buffer,
// so the relay's side backs up soon.
struct TStalledReader {
    int Fd = -1;
    explicit TStalledReader(quint16 Port) {
        Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(Fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(Port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(Fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }
    // Closing the socket ends the connection when the reader goes out of scope.
    ~TStalledReader() { ::close(Fd); }
};

} // namespace

// Serve strips every TAG block unless KeepTags is set, leaves out PKWM sentences starting with '$'
// or '!' unless WithPKWM is set, returns empty when no sentence is left, and otherwise appends
// CRLF.
TEST(LineRelay, ServesLinesAsTheOptionsSay) {
    const QByteArray gga = "$GPGGA,1*00";
    const struct {
        const char* Legend;
        bool KeepTags, WithPKWM;
        QByteArray Line, Served;
    } cases[] = {
        {"plain line", false, false, gga, gga + "\r\n"},
        {"TAG block taken off", false, false, Tag + gga, gga + "\r\n"},
        {"two TAG blocks taken off", false, false, Tag + Tag + gga, gga + "\r\n"},
        {"TAG block kept", true, false, Tag + gga, Tag + gga + "\r\n"},
        {"own traffic left out", false, false, Tag + "$PKWMOV,1*00", ""},
        {"own AIS-style traffic left out", false, false, "!PKWMNP,A*00", ""},
        {"own traffic on request", false, true, "$PKWMOV,1*00", "$PKWMOV,1*00\r\n"},
        {"a TAG block alone is no line", false, false, Tag, ""},
        {"AIS kept", false, false, "!AIVDM,1,1,,A,1*00", "!AIVDM,1,1,,A,1*00\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Legend);
        TRelayOptions o;
        o.KeepTags = c.KeepTags;
        o.WithPKWM = c.WithPKWM;
        EXPECT_EQ(TLineRelay::Serve(c.Line, o), c.Served);
    }
}

TEST(LineRelay, ListenAddressTakesWhatTheUserTyped) {
    const struct {
        const char* Text;
        bool Ok;
        const char* Address;
        quint16 Port;
    } cases[] = {
        {"", true, "127.0.0.1", 10110},      {"0.0.0.0:2000", true, "0.0.0.0", 2000},
        {":0", true, "127.0.0.1", 0},        {"192.168.1.5", true, "192.168.1.5", 10110},
        {"[::1]:10111", true, "::1", 10111}, {"boat:10110", false, "", 0},
        {"127.0.0.1:70000", false, "", 0},   {"127.0.0.1:x", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TRelayOptions o;
        QString error;
        ASSERT_EQ(TRelayOptions::ParseListen(QString::fromLatin1(c.Text), o, error), c.Ok);
        if (!c.Ok) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(o.Address, QHostAddress(QString::fromLatin1(c.Address)));
        EXPECT_EQ(o.Port, c.Port);
    }
    // A port in use is refused with the reason.
    TLineRelay first, second;
    ASSERT_TRUE(first.Start(Loopback()));
    TRelayOptions same = Loopback();
    same.Port = first.Port();
    QString error;
    EXPECT_FALSE(second.Start(same, &error));
    EXPECT_TRUE(error.contains(QString::number(first.Port()))) << error.toStdString();
}

TEST(LineRelay, SessionServesReceivedLinesToEveryReaderAndCountsThem) {
    TComm comm{nullptr, false};
    TFakeUI ui;
    TSession session{comm, ui};
    // Records every reader count the relay reports, so the last entry is the current count.
    QSignalSpy readers(&session.Relay, &TLineRelay::ReadersChanged);
    ASSERT_TRUE(session.Relay.Start(Loopback()));
    QTcpSocket a, b;
    a.connectToHost(QHostAddress::LocalHost, session.Relay.Port());
    b.connectToHost(QHostAddress::LocalHost, session.Relay.Port());
    ASSERT_TRUE(WaitUntil([&] { return session.Relay.Readers() == 2; }));
    EXPECT_EQ(readers.last().at(0).toInt(), 2);

    session.HandleLine(Tag + "$GPGGA,1*00");
    // Own traffic is not served, so the expected text has only the GGA and AIS lines.
    session.HandleLine("$PKWMRDY*00");
    session.HandleLine("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24");
    const QByteArray expected =
        "$GPGGA,1*00\r\n!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n";
    QByteArray gotA, gotB;
    // Data can arrive in pieces, so reads accumulate across polls.
    ASSERT_TRUE(WaitUntil([&] {
        gotA += a.readAll();
        gotB += b.readAll();
        return gotA.size() >= expected.size() && gotB.size() >= expected.size();
    }));
    EXPECT_EQ(gotA, expected);
    EXPECT_EQ(gotB, expected);

    // What a reader sends is ignored; a reader that leaves is counted off.
    a.write("$GPGGA,ignored*00\r\n");
    a.disconnectFromHost();
    ASSERT_TRUE(WaitUntil([&] { return session.Relay.Readers() == 1; }));
    EXPECT_EQ(readers.last().at(0).toInt(), 1);
    // Stopping reports zero readers.
    session.Relay.Stop();
    EXPECT_EQ(readers.last().at(0).toInt(), 0);
    EXPECT_FALSE(session.Relay.Active());
}

TEST(LineRelay, ReaderThatStopsReadingIsDroppedWithinItsQueueBound) {
    TLineRelay relay;
    TRelayOptions o = Loopback();
    // A 64 KiB queue bound per reader.
    o.QueueBytes = 64 * 1024;
    ASSERT_TRUE(relay.Start(o));
    QSignalSpy dropped(&relay, &TLineRelay::ClientDropped);
    QTcpSocket reader;
    reader.connectToHost(QHostAddress::LocalHost, relay.Port());
    TStalledReader stalled(relay.Port());
    ASSERT_TRUE(WaitUntil([&] { return relay.Readers() == 2; }));

    // The stalled reader fills the system's buffers, then its queue, and is dropped; the
    // reader that keeps reading gets every line in order meanwhile. The relay never holds
    // more than the bound and one line for it, however much is offered.
    const QByteArray body = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
    qint64 offered = 0, received = 0;
    QByteArray pending;
    bool inOrder = true;
    // Splits finished CRLF lines off the buffer and checks each against body plus its running
    // number; a partial line stays in pending for the next poll.
    const auto readAll = [&] {
        pending += reader.readAll();
        qsizetype end;
        while ((end = pending.indexOf("\r\n")) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 2);
            inOrder = inOrder && line == body + QByteArray::number(received);
            ++received;
        }
    };
    const qint64 limit = 64 * 1024 * 1024; // far beyond what the system buffers on loopback
    // Offering stops at the first drop, or after 64 MiB at most.
    while (dropped.isEmpty() && offered * qint64(body.size()) < limit) {
        for (int i = 0; i < 200; ++i)
            relay.Offer(body + QByteArray::number(offered++));
        QCoreApplication::processEvents();
        readAll();
    }
    ASSERT_EQ(dropped.size(), 1);
    // The drop signal carries the dropped reader's address text.
    EXPECT_TRUE(dropped.at(0).at(0).toString().startsWith(QStringLiteral("127.0.0.1:")));
    EXPECT_EQ(relay.Readers(), 1);
    EXPECT_EQ(relay.Dropped(), 1u);
    // The peak queue may exceed the bound by at most one line plus a small margin.
    EXPECT_LE(relay.PeakQueued(), o.QueueBytes + body.size() + 12);
    // After the drop the remaining reader must still get every line that was offered.
    ASSERT_TRUE(WaitUntil([&] {
        readAll();
        return received == offered;
    }));
    EXPECT_TRUE(inOrder);
}
