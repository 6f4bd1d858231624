#pragma once
// hnxsim: a simulated Harbinet-3 multiplexer behind real links (TCP, UDP, pseudo-terminal).
//
// TSimulator is event-driven and lives on the thread that owns it. Either run it on the
// test's own thread, or create it without a parent, move it to a QThread and call its
// methods there:
//
//     auto* Sim = new TSimulator(Options);          // no parent
//     Sim->moveToThread(Thread);  Thread->start();
//     quint16 Port = 0;
//     QMetaObject::invokeMethod(Sim, [&] { Sim->ListenTcp(QHostAddress::LocalHost, 0);
//                                          Port = Sim->TcpPort(); }, Qt::BlockingQueuedConnection);
//     ...
//     QMetaObject::invokeMethod(Sim, [Sim] { Sim->Stop(); delete Sim; },
//     Qt::BlockingQueuedConnection);
//
// Methods that open, close or send must run on the owning thread. The read-only accessors
// marked "any thread" (transcript, counters, configuration and option snapshots) are
// guarded by a lock and may be called from elsewhere.
//
// What it does: answers "$PKWMVER", "$PKWMCFQ" (one "R" reply per group and table entry,
// then "$PKWMRDY"), every change sentence with a reply of the same kind carrying the new
// values, the table clears and entries with "$PKWMRDY", "$PKWMCF,A", "$PKWMRESET,1",
// "$PKWMSTAT,C,1/0", "$PKWMWI,Q/W/A" (WiFi model), the NMEA 2000 requests, and the
// simulator-only "$PKWMSIM,DUMP[,<address hex>,<size hex>]" (sends a memory dump). It
// checks every received sentence strictly; a bad one is answered with nothing and
// recorded in the transcript with its reason. It sends live NMEA traffic, and it can
// misbehave on purpose (TSimFaults).

#include "sim/SimConfig.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <memory>

class QTimer;
class TSimLink;
class TSimProtocol;
class TSimTranscript;
class TSimLiveData;

// One line received from the tool.
struct TSimTranscriptEntry {
    qint64 Ms = 0;     // milliseconds since the simulator was created
    QByteArray Line;   // as received, without CR LF
    QByteArray Reject; // why it was refused; empty when accepted
    QByteArray Link;   // "tcp", "udp" or "pty"
};

// Misbehaviour on purpose. Zero or false everywhere: a well-behaved multiplexer.
struct TSimFaults {
    bool NoVersionReply = false; // "$PKWMVER" is not answered
    bool NoAcks = false;         // change sentences and table clears get no answer
    int AckDelayMs = 0;          // answers to changes and table clears come this late
    int GarbageEvery = 0;        // every Nth line sent is preceded by a few garbage bytes
    int OverlongEvery = 0;       // every Nth line sent is preceded by a 300-byte line
    bool SplitLines = false;     // every line goes out in two TCP segments / UDP datagrams
    int CrOnlyEvery = 0;         // every Nth line sent ends in CR without LF
    int DisconnectAfter = 0;     // the TCP client is dropped after N lines sent to it
    int FloodRate = 0;           // live data at this many lines per second (overrides LiveRate)
};

// The simulated model's host interface: bits 0 to 2 of the capability word.
enum TSimInterface : uint8_t { siUSB = 1, siEthernet = 2, siWiFi = 3 };

// Every command-line option of hnxsim has a field here.
struct TSimOptions {
    // Identity
    TSimInterface Interface = siUSB;
    bool N2K = true;                // NMEA 2000 interface present (capability bit 4)
    QByteArray Version = "3.18.2";  // firmware version text
    QByteArray DeviceName;          // empty: derived from the model ("Harbinet-3E", ...)
    QByteArray Serial = "12345678"; // serial number
    QByteArray Caps;                // capability field sent as is; empty: derived from the model
    QByteArray UID;                 // unique ID; empty: the profile's, else "HNX3A0000001"

    // Configuration
    QString ProfileFile;    // INI-style initial configuration; empty: built-in defaults
    int TableQuietMs = 100; // "$PKWMRDY" this long after the last table entry

    // Live data
    int LiveRate = 10;          // generated lines per second; 0: none
    QString ReplayFile;         // send the lines of this log file instead of generating
    quint32 Seed = 1;           // generator seed
    int StatsIntervalMs = 1000; // period of "$PKWMSTAT" reports while switched on

    // NMEA 2000 network
    QString N2KDeviceFile;      // devices behind the multiplexer; empty: built-in examples
    bool StngConverter = false; // add a SeaTalk-STNG converter to the network

    // Memory dump, also on "$PKWMSIM,DUMP"
    quint32 DumpAddress = 0x1000;
    quint32 DumpSize = 0x100;
    int DumpAfterMs = -1; // >= 0: send a dump this long after each new client

    // Links opened by Start()
    QString TcpAddress = QStringLiteral("127.0.0.1");
    int TcpPort = 10110; // -1: no TCP server
    int UdpPort = -1;    // -1: no UDP
    QString UdpPeerHost = QStringLiteral("127.0.0.1");
    int UdpPeerPort = 0; // 0: answer whoever sent the last datagram
    bool Pty = false;
    int PtyByteRate = 0; // bytes per second on the pseudo-terminal; 0: unlimited

    // Strictness and records
    bool RequireChecksum = false; // refuse sentences without "*hh" (typed ones have none)
    QString TranscriptFile;       // every received line with its time stamp
    TSimFaults Faults;
};

struct TSimCounters {
    quint64 Received = 0;   // lines received (empty lines not counted)
    quint64 Rejected = 0;   // of which refused
    quint64 Sent = 0;       // lines sent, all links together
    quint64 Dropped = 0;    // lines not sent because a link's output was backed up
    quint64 KeepAlives = 0; // "$PKWMCF,A" received
    quint64 Clients = 0;    // TCP clients accepted
    bool StatsOn = false;   // periodic "$PKWMSTAT" reports switched on
};

class TSimulator : public QObject {
    Q_OBJECT
public:
    explicit TSimulator(const TSimOptions& Options, QObject* Parent = nullptr);
    ~TSimulator() override;

    // Opens the links the options ask for; false with the reason in Error on failure.
    bool Start(QString* Error = nullptr);

    bool ListenTcp(const QHostAddress& Address, quint16 Port); // Port 0: any free port
    quint16 TcpPort() const;                                   // the port actually bound
    // PeerPort 0: answer whoever sent the last datagram.
    bool OpenUdp(quint16 LocalPort, const QHostAddress& Peer, quint16 PeerPort);
    quint16 UdpPort() const;
    void SetUdpPeer(const QHostAddress& Peer, quint16 PeerPort);
    QString OpenPty(int ByteRate = 0); // the slave path (e.g. /dev/pts/5); "" on failure
    QString PtyPath() const;
    void Stop(); // closes every link and stops every timer

    // Sends one line (without CR LF) on every open link, as the multiplexer would.
    void SendLine(const QByteArray& Line);
    // Sends bytes as they stand (no framing, no faults).
    void SendRaw(const QByteArray& Bytes);
    void SendMemoryDump(quint32 Address, quint32 Size);
    void SetFaults(const TSimFaults& Faults);
    void SetLiveRate(int LinesPerSecond);

    // Any thread.
    QList<TSimTranscriptEntry> Transcript() const;
    void ClearTranscript();
    TSimCounters Counters() const;
    TSimConfig Config() const;
    TSimOptions Options() const;

Q_SIGNALS:
    void LineReceived(const QByteArray& Line); // every line received from the tool
    void LineRejected(const QByteArray& Line, const QByteArray& Reason);
    void ClientConnected();
    void ClientDisconnected();

private:
    friend class TSimLink;
    void OnLine(TSimLink* From, const QByteArray& Line);
    void Emit(const QByteArray& Line);
    void EmitLater(int DelayMs, const QByteArray& Line);
    void OnLiveTick();
    void OnStatsTick();
    void OnClientConnected();
    qint64 NowMs() const { return Clock.elapsed(); }

    TSimOptions Opt;
    QElapsedTimer Clock;
    mutable QMutex Lock; // guards Conf, Opt.Faults, Count and the transcript
    TSimConfig Conf;
    TSimCounters Count;
    std::unique_ptr<TSimTranscript> Log;
    std::unique_ptr<TSimProtocol> Protocol;
    std::unique_ptr<TSimLiveData> Live;
    QList<TSimLink*> Links;
    TSimLink* Tcp = nullptr;
    TSimLink* Udp = nullptr;
    TSimLink* Pty = nullptr;
    QTimer* LiveTimer = nullptr;
    QTimer* StatsTimer = nullptr;
    quint64 LineNo = 0; // lines produced, for the "every Nth" faults
};
