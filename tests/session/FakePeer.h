/*
 * Bytes arriving on any of the three links go through Feed, which cuts them into lines with one
 * TLineAssembler, counts checksum failures, stores each line without its checksum and answers it.
 * Answers go out through SendRaw to every link that currently has a peer, so one test can drive
 * any transport. Tests adjust the public reply fields and flags before the code under test sends
 * its query. Stop closes every link, and the destructor calls it.
 */
#pragma once
// A scripted multiplexer behind real loopback links (TCP, UDP, pseudo-terminal): answers the
// version query, the configuration query and changes the way the device does, and records
// every line it receives.

#include "link/Comms.h"
#include "link/LineQueue.h"
#include "nmea/Nmea.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class TFakePeer : public QObject {
public:
    // Each line is cut at its first '*'; a line without '*' is stored whole.
    QList<QByteArray> Received; // without checksum
    // Sent back as the answer to "$PKWMVER" while AnswerVersion is set.
    QByteArray VersionReply = "$PKWMVER,3.18.2,Harbinet-3E,12345678,A012";
    QList<QByteArray> ConfigReplies{"$PKWMCF,R,0,1", "$PKWMUI,R,AB12"};
    bool AnswerVersion = true;
    bool AnswerChanges = true;
    // Counts lines with no '*' as well as lines whose sum is wrong.
    int BadChecksums = 0; // lines that came without a correct "*hh"

    ~TFakePeer() override { Stop(); }

    // Removing earlier handlers first keeps repeated calls from stacking them; port 0 lets the
    // system choose, read back with TcpPort, and only the newest connection is kept in Client.
    bool ListenTcp() {
        Server.disconnect(this);
        connect(&Server, &QTcpServer::newConnection, this, [this] {
            Client = Server.nextPendingConnection();
            connect(Client, &QTcpSocket::readyRead, this, [this] { Feed(Client->readAll()); });
        });
        return Server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 TcpPort() const { return Server.serverPort(); }

    // Replies go to the last sender, so nothing is sent over UDP until a first datagram arrives.
    bool OpenUdp() {
        Udp.disconnect(this);
        connect(&Udp, &QUdpSocket::readyRead, this, [this] {
            while (Udp.hasPendingDatagrams()) {
                // Sizing the buffer from pendingDatagramSize reads each datagram whole.
                QByteArray d(int(Udp.pendingDatagramSize()), 0);
                Udp.readDatagram(d.data(), d.size(), &UdpPeer, &UdpPeerPort);
                Feed(d);
            }
        });
        return Udp.bind(QHostAddress::LocalHost, 0);
    }
    quint16 UdpPort() const { return Udp.localPort(); }

    // Returns the slave's name for the code under test to open, or an empty string if openpty
    // fails; raw mode keeps the terminal from translating or buffering the bytes.
    QString OpenPty() {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&Master, &slave, name, nullptr, nullptr) != 0) return {};
        ::close(slave);
        termios t{};
        ::tcgetattr(Master, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(Master, TCSANOW, &t);
        Notifier = new QSocketNotifier(Master, QSocketNotifier::Read, this);
        connect(Notifier, &QSocketNotifier::activated, this, [this] {
            char buf[4096];
            // Up to 4096 bytes per wakeup; a read of zero or an error is ignored.
            const auto n = ::read(Master, buf, sizeof buf);
            if (n > 0) Feed(QByteArray(buf, n));
        });
        return QString::fromLocal8Bit(name);
    }

    // Sends a line as the multiplexer would: checksum and CR LF added.
    void SendLine(const QByteArray& Line) { SendRaw(TComm::FrameNmea(Line)); }
    // Writes to each open link: the TCP client, the last UDP sender and the pty master.
    void SendRaw(const QByteArray& Bytes) {
        if (Client) Client->write(Bytes), Client->flush();
        if (UdpPeerPort) Udp.writeDatagram(Bytes, UdpPeer, UdpPeerPort);
        if (Master >= 0) (void)!::write(Master, Bytes.constData(), size_t(Bytes.size()));
    }

    // abort drops the connection at once, and closing the server refuses new ones until ListenTcp
    // is called again.
    void DropClient() {
        if (Client) {
            Client->abort();
            Client->deleteLater();
            Client = nullptr;
        }
        Server.close();
    }
    // Each step checks or resets its handle, so a second call, such as the destructor's after an
    // explicit Stop, finds nothing left to do.
    void Stop() {
        DropClient();
        Udp.close();
        delete Notifier;
        Notifier = nullptr;
        if (Master >= 0) ::close(Master);
        Master = -1;
    }

    bool Got(const QByteArray& Line) const { return Received.contains(Line); }

private:
    // The assembler keeps a partial line between calls, so a line split across reads or datagrams
    // is rebuilt.
    void Feed(const QByteArray& Bytes) {
        QList<QByteArray> lines;
        Asm.Feed(Bytes.constData(), Bytes.size(), lines);
        for (QByteArray& l : lines) {
            const qsizetype star = l.indexOf('*');
            // The checksum is checked from the index just after '*'.
            if (star < 0 || !CheckNmeaChecksum(l, star + 1)) ++BadChecksums;
            if (star >= 0) l.truncate(star);
            Received << l;
            Answer(l);
        }
    }
    // A version query gets VersionReply, and a configuration query gets every ConfigReplies line
    // and then "$PKWMRDY". A change echoes with ",C," turned into ",R,", so "$PKWMTI,C,GP" is
    // answered with "$PKWMTI,R,GP", while a ",C,DELETE" clear gets "$PKWMRDY" instead.
    void Answer(const QByteArray& L) {
        if (L == "$PKWMVER") {
            if (AnswerVersion) SendLine(VersionReply);
        } else if (L == "$PKWMCFQ") {
            for (const QByteArray& r : ConfigReplies)
                SendLine(r);
            SendLine("$PKWMRDY");
        } else if (L.startsWith("$PKWM") && L.contains(",C,") && AnswerChanges) {
            // A table clear is answered with ready, any other change with its own kind.
            if (L.endsWith(",C,DELETE"))
                SendLine("$PKWMRDY");
            else
                SendLine(QByteArray(L).replace(",C,", ",R,"));
        }
    }

    QTcpServer Server;
    QTcpSocket* Client = nullptr;
    QUdpSocket Udp;
    QHostAddress UdpPeer;
    quint16 UdpPeerPort = 0;
    // -1 while no pseudo-terminal is open; SendRaw and Stop test it.
    int Master = -1;
    QSocketNotifier* Notifier = nullptr;
    TLineAssembler Asm;
};
