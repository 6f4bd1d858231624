#pragma once
// The simulator's links to the tool: a TCP server for one client at a time, a UDP endpoint
// and a pseudo-terminal. Each cuts what it receives into lines and sends queued bytes,
// paced when it has a byte rate, with pauses where a line is to be split across segments.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;
class QSocketNotifier;
class QTimer;

class TSimLink : public QObject {
    Q_OBJECT
public:
    // How long a split line waits before its second half goes out: long enough for the first
    // half to leave as a segment (or datagram) of its own.
    static constexpr int SplitPauseMs = 20;
    // Bytes held back (by pacing or a slow reader) before further lines are dropped.
    static constexpr qint64 MaxQueued = 64 * 1024;

    TSimLink(const char* Kind, QObject* Parent);
    ~TSimLink() override;

    const char* const Kind; // "tcp", "udp" or "pty"
    std::function<void(TSimLink*, const QByteArray&)> OnLine;
    std::function<void(TSimLink*)> OnConnected;
    std::function<void(TSimLink*)> OnDisconnected;
    // Takes the received bytes before they are cut into lines; true when it consumed them
    // (the bootloader's binary packets).
    std::function<bool(TSimLink*, const char*, qint64)> OnBytes;

    // Queues a line's bytes; Split sends them in two parts with a pause between. False when
    // the line was dropped because the output is backed up; true also when nobody listens.
    bool WriteLine(const QByteArray& Bytes, bool Split);
    void SetByteRate(int BytesPerSecond);
    // Sends whatever is queued at once, ignoring pacing.
    void FlushNow();

    virtual bool HasPeer() const = 0;
    virtual void Close() = 0;
    // Drops the current peer (TCP: closes the client's connection).
    virtual void DropPeer() {}

    quint64 LinesSinceConnect = 0;

protected:
    // Hands bytes to the system now; the number taken, or -1 when the link failed.
    virtual qint64 Send(const char* Data, qint64 Size) = 0;
    // Bytes written but not yet taken by the reader.
    virtual qint64 Backlog() const { return 0; }
    // False when the reader is so far behind that the next line must be dropped.
    virtual bool Writable() { return Backlog() <= MaxQueued; }
    void Feed(const char* Data, qint64 Size);
    void ResetStreams();
    int Rate() const { return ByteRate; }

private:
    struct TChunk {
        QByteArray Bytes;
        qint64 Offset = 0;
        bool PauseAfter = false;
    };
    void Pump();

    std::deque<TChunk> Queue;
    qint64 Queued = 0;
    int ByteRate = 0;
    double Budget = 0;
    bool Streaming = false; // bytes were left waiting for the wire at the last pump
    qint64 LastRefill = 0;
    qint64 PausedUntil = 0;
    QElapsedTimer Clock;
    QTimer* PumpTimer;
    QByteArray Partial; // received bytes of the current line
    bool Overflowed = false;
};

class TSimTcpLink : public TSimLink {
    Q_OBJECT
public:
    explicit TSimTcpLink(QObject* Parent);
    bool Listen(const QHostAddress& Address, quint16 Port, QString* Error);
    quint16 Port() const;
    bool HasPeer() const override;
    void Close() override;
    void DropPeer() override;

protected:
    qint64 Send(const char* Data, qint64 Size) override;
    qint64 Backlog() const override;

private:
    void OnNewConnection();
    QTcpServer* Server;
    QPointer<QTcpSocket> Client;
};

class TSimUdpLink : public TSimLink {
    Q_OBJECT
public:
    explicit TSimUdpLink(QObject* Parent);
    // PeerPort 0: send to whoever sent the last datagram.
    bool Open(quint16 LocalPort, const QHostAddress& Peer, quint16 PeerPort, QString* Error);
    void SetPeer(const QHostAddress& Peer, quint16 PeerPort);
    quint16 Port() const;
    bool HasPeer() const override;
    void Close() override;

protected:
    qint64 Send(const char* Data, qint64 Size) override;

private:
    void OnReadyRead();
    QUdpSocket* Socket;
    QHostAddress Peer;
    quint16 PeerPort = 0;
    bool FollowSender = false;
};

class TSimPtyLink : public TSimLink {
    Q_OBJECT
public:
    explicit TSimPtyLink(QObject* Parent);
    ~TSimPtyLink() override;
    // Creates the pseudo-terminal; the slave path, or "" with the reason in Error.
    QString Open(QString* Error);
    QString Path() const { return SlavePath; }
    bool HasPeer() const override { return Master >= 0; }
    void Close() override;

protected:
    qint64 Send(const char* Data, qint64 Size) override;
    qint64 Backlog() const override;
    bool Writable() override;

private:
    void OnReadable();
    void ReadPaced();
    int Master = -1;
    // A paced line carries the tool's bytes at its rate too: read no faster than it would.
    QElapsedTimer InClock;
    qint64 InLastNs = 0;
    double InBudget = 0;
    bool InWaiting = false;
    int Slave = -1; // held open so the master never sees a hang-up between the tool's opens
    QElapsedTimer DrainClock; // since the unread bytes last went down
    qint64 LastBacklog = 0;
    QString SlavePath;
    QSocketNotifier* Notifier = nullptr;
};
