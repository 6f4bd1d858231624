#pragma once
// TLineRelay: the received NMEA 0183 traffic served to other programs over TCP, so that a
// chart plotter can read the boat's data while the tool holds the multiplexer's only port.
//
// Every line the session receives is offered (Offer) and written, CR LF ended, to every
// connected client. The tool's own "$PKWM" traffic is left out unless WithPKWM, and the TAG
// block in front of a line is taken off unless KeepTags (many readers do not take them).
//
// A client is never allowed to slow the tool: what it has not read yet waits in its queue,
// and a client whose queue would grow past QueueBytes is dropped (ClientDropped). So the
// relay holds at most QueueBytes plus one line per client, however long a client stalls.
// What clients send is read and thrown away.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

struct TRelayOptions {
    // The usual port of NMEA 0183 over TCP; loopback unless the user names a wider address.
    static constexpr quint16 DefaultPort = 10110;
    QHostAddress Address = QHostAddress(QHostAddress::LocalHost);
    quint16 Port = DefaultPort; // 0: any free port (tests)
    bool KeepTags = false;
    bool WithPKWM = false;
    qint64 QueueBytes = 256 * 1024;

    // "ADDRESS:PORT", "ADDRESS" or ":PORT" ("[v6]:PORT" for IPv6); false with the reason.
    static bool ParseListen(const QString& Text, TRelayOptions& Into, QString& Error);
};

class TLineRelay : public QObject {
    Q_OBJECT
public:
    explicit TLineRelay(QObject* Parent = nullptr);
    ~TLineRelay() override;

    // Listens with Options (a running relay is stopped first); false with the reason.
    bool Start(const TRelayOptions& Options, QString* Error = nullptr);
    // Disconnects every client and stops listening.
    void Stop();
    bool Active() const;
    quint16 Port() const; // the port actually bound
    const TRelayOptions& Options() const { return Opt; }

    // One received line, as it came (no line end).
    void Offer(const QByteArray& Line);
    // What a client receives for Line; empty when Options leave the line out.
    static QByteArray Serve(const QByteArray& Line, const TRelayOptions& Options);

    int Readers() const { return static_cast<int>(Clients.size()); }
    quint64 Dropped() const { return DropCount; }
    // The largest queue any client has had since the start: never above QueueBytes plus one
    // line.
    qint64 PeakQueued() const { return Peak; }

Q_SIGNALS:
    void ReadersChanged(int Readers);
    // Peer ("address:port") stopped reading and was disconnected.
    void ClientDropped(const QString& Peer);

private:
    void OnNewConnection();
    void Remove(QTcpSocket* Client);

    TRelayOptions Opt;
    QTcpServer* Server;
    QList<QTcpSocket*> Clients;
    quint64 DropCount = 0;
    qint64 Peak = 0;
};
