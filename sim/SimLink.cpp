#include "sim/SimLink.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>

namespace {
// Received lines are kept up to this length; longer ones arrive cut and are refused.
constexpr qsizetype MaxKeptLine = 1024;
// A rate-limited link lets at most this many milliseconds of its bytes through at once,
// about what a serial adapter's transmit FIFO holds; more would let a reply arrive before
// its bytes could have crossed the wire.
constexpr int BurstMs = 4;
} // namespace

TSimLink::TSimLink(const char* Kind, QObject* Parent) : QObject(Parent), Kind(Kind) {
    PumpTimer = new QTimer(this);
    PumpTimer->setSingleShot(true);
    PumpTimer->setTimerType(Qt::PreciseTimer);
    connect(PumpTimer, &QTimer::timeout, this, &TSimLink::Pump);
    Clock.start();
}

TSimLink::~TSimLink() = default;

void TSimLink::SetByteRate(int BytesPerSecond) {
    ByteRate = std::max(0, BytesPerSecond);
    Budget = 0;
    Streaming = false;
    LastRefill = Clock.elapsed();
}

void TSimLink::ResetStreams() {
    Queue.clear();
    Queued = 0;
    PausedUntil = 0;
    Streaming = false;
    Partial.clear();
    Overflowed = false;
    LinesSinceConnect = 0;
}

bool TSimLink::WriteLine(const QByteArray& Bytes, bool Split) {
    if (!HasPeer()) return true;
    if (Queued + Bytes.size() > MaxQueued) return false;
    if (!Writable()) return false;
    if (Split && Bytes.size() > 1) {
        const qsizetype half = Bytes.size() / 2;
        Queue.push_back({Bytes.left(half), 0, true});
        Queue.push_back({Bytes.mid(half), 0, false});
    } else {
        Queue.push_back({Bytes, 0, false});
    }
    Queued += Bytes.size();
    ++LinesSinceConnect;
    if (!PumpTimer->isActive()) Pump();
    return true;
}

void TSimLink::FlushNow() {
    PausedUntil = 0;
    const int rate = std::exchange(ByteRate, 0);
    Pump();
    ByteRate = rate;
}

void TSimLink::Pump() {
    const qint64 now = Clock.elapsed();
    if (now < PausedUntil) {
        PumpTimer->start(static_cast<int>(PausedUntil - now));
        return;
    }
    const double cap = std::max(1.0, static_cast<double>(ByteRate) * BurstMs / 1000.0);
    if (ByteRate > 0) {
        // While bytes waited the wire kept carrying them, so a late pump catches up on what
        // crossed meanwhile; an idle wire only fills the FIFO.
        const double earned = Budget + static_cast<double>(now - LastRefill) * ByteRate / 1000.0;
        Budget = Streaming ? earned : std::min(cap, earned);
        LastRefill = now;
    }
    while (!Queue.empty()) {
        TChunk& c = Queue.front();
        qint64 size = c.Bytes.size() - c.Offset;
        if (ByteRate > 0) size = std::min(size, static_cast<qint64>(Budget));
        if (size <= 0) break;
        const qint64 n = Send(c.Bytes.constData() + c.Offset, size);
        if (n < 0) {
            Queue.clear();
            Queued = 0;
            return;
        }
        if (ByteRate > 0) Budget -= static_cast<double>(n);
        c.Offset += n;
        Queued -= n;
        if (c.Offset < c.Bytes.size()) break; // a short write or no budget left
        const bool pause = c.PauseAfter;
        Queue.pop_front();
        if (pause) {
            PausedUntil = now + SplitPauseMs;
            break;
        }
    }
    Streaming = !Queue.empty() && PausedUntil <= now;
    if (!Streaming) Budget = std::min(Budget, cap);
    if (Queue.empty()) return;
    int wait = 2;
    if (PausedUntil > now)
        wait = static_cast<int>(PausedUntil - now);
    else if (ByteRate > 0)
        wait = std::max(1, BurstMs / 2);
    PumpTimer->start(wait);
}

void TSimLink::Feed(const char* Data, qint64 Size) {
    if (OnBytes && OnBytes(this, Data, Size)) return;
    for (qint64 i = 0; i < Size; ++i) {
        const char c = Data[i];
        if (c != '\n') {
            if (Partial.size() < MaxKeptLine) Partial.append(c);
            continue;
        }
        QByteArray line = std::move(Partial);
        Partial = QByteArray();
        if (line.endsWith('\r')) line.chop(1);
        // Empty lines carry nothing: the tool ends each TCP write with an extra CR LF.
        if (!line.isEmpty() && OnLine) OnLine(this, line);
    }
}

// TCP: one client at a time; a new client replaces the old one.

TSimTcpLink::TSimTcpLink(QObject* Parent) : TSimLink("tcp", Parent) {
    Server = new QTcpServer(this);
    connect(Server, &QTcpServer::newConnection, this, &TSimTcpLink::OnNewConnection);
}

bool TSimTcpLink::Listen(const QHostAddress& Address, quint16 Port, QString* Error) {
    if (Server->listen(Address, Port)) return true;
    if (Error)
        *Error = QStringLiteral("TCP %1:%2: %3")
                     .arg(Address.toString())
                     .arg(Port)
                     .arg(Server->errorString());
    return false;
}

quint16 TSimTcpLink::Port() const {
    return Server->serverPort();
}

bool TSimTcpLink::HasPeer() const {
    return Client && Client->state() == QAbstractSocket::ConnectedState;
}

void TSimTcpLink::OnNewConnection() {
    while (QTcpSocket* next = Server->nextPendingConnection()) {
        if (Client) {
            Client->abort();
            Client->deleteLater();
        }
        ResetStreams();
        Client = next;
        next->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(next, &QTcpSocket::readyRead, this, [this, next] {
            const QByteArray data = next->readAll();
            if (next == Client) Feed(data.constData(), data.size());
        });
        connect(next, &QTcpSocket::disconnected, this, [this, next] {
            next->deleteLater();
            if (OnDisconnected) OnDisconnected(this);
        });
        if (OnConnected) OnConnected(this);
    }
}

qint64 TSimTcpLink::Send(const char* Data, qint64 Size) {
    if (!HasPeer()) return -1;
    const qint64 n = Client->write(Data, Size);
    Client->flush();
    return n;
}

qint64 TSimTcpLink::Backlog() const {
    return Client ? Client->bytesToWrite() : 0;
}

void TSimTcpLink::DropPeer() {
    if (!Client) return;
    FlushNow();
    Client->disconnectFromHost();
    Client = nullptr;
}

void TSimTcpLink::Close() {
    if (Client) {
        Client->abort();
        Client->deleteLater();
        Client = nullptr;
    }
    Server->close();
}

// UDP: every datagram read; lines go to the given peer or to the last sender.

TSimUdpLink::TSimUdpLink(QObject* Parent) : TSimLink("udp", Parent) {
    Socket = new QUdpSocket(this);
    connect(Socket, &QUdpSocket::readyRead, this, &TSimUdpLink::OnReadyRead);
}

bool TSimUdpLink::Open(quint16 LocalPort, const QHostAddress& APeer, quint16 APeerPort,
                       QString* Error) {
    // A loopback peer keeps the endpoint off the network.
    const QHostAddress bind = APeer.isLoopback() ? QHostAddress(QHostAddress::LocalHost)
                                                 : QHostAddress(QHostAddress::AnyIPv4);
    if (!Socket->bind(bind, LocalPort)) {
        if (Error)
            *Error = QStringLiteral("UDP port %1: %2").arg(LocalPort).arg(Socket->errorString());
        return false;
    }
    SetPeer(APeer, APeerPort);
    return true;
}

void TSimUdpLink::SetPeer(const QHostAddress& APeer, quint16 APeerPort) {
    Peer = APeer;
    PeerPort = APeerPort;
    FollowSender = APeerPort == 0;
}

quint16 TSimUdpLink::Port() const {
    return Socket->localPort();
}

bool TSimUdpLink::HasPeer() const {
    return Socket->state() == QAbstractSocket::BoundState && PeerPort != 0 && !Peer.isNull();
}

void TSimUdpLink::OnReadyRead() {
    while (Socket->hasPendingDatagrams()) {
        QByteArray data(static_cast<qsizetype>(std::max<qint64>(0, Socket->pendingDatagramSize())),
                        '\0');
        QHostAddress from;
        quint16 fromPort = 0;
        const qint64 n = Socket->readDatagram(data.data(), data.size(), &from, &fromPort);
        if (n < 0) continue;
        if (FollowSender && (from != Peer || fromPort != PeerPort)) {
            Peer = from;
            PeerPort = fromPort;
            if (OnConnected) OnConnected(this);
        }
        Feed(data.constData(), n);
    }
}

qint64 TSimUdpLink::Send(const char* Data, qint64 Size) {
    const qint64 n = Socket->writeDatagram(Data, Size, Peer, PeerPort);
    // A datagram the system refuses (no listener yet) is simply lost, as UDP is.
    return n < 0 ? Size : n;
}

void TSimUdpLink::Close() {
    Socket->close();
    PeerPort = FollowSender ? 0 : PeerPort;
}
