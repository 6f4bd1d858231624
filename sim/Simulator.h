#pragma once
// hnxsim: a simulated Harbinet-3 multiplexer behind real links (TCP, UDP, pseudo-terminal).
//
// What it does: answers "$PKWMVER", "$PKWMCFQ" (one "R" reply per group and table entry,
// then "$PKWMRDY"), every change sentence with a reply of the same kind carrying the new
// values, the routing and Modbus table clears at once and their last entry once the entries
// stop (both with "$PKWMRDY"), "$PKWMCF,A" (with the "$PKWMCF" reply), "$PKWMRESET,1",
// "$PKWMSTAT,C,1/0", "$PKWMWI,Q/W/A" (WiFi model), the NMEA 2000 requests, and the
// simulator-only "$PKWMDUMP,<address hex>,<size hex>" (a memory dump). Answers go back on
// the link the question came from (so does the dump a new client gets by option); live
// data, statistics, SendLine() and SendMemoryDump() go out on every link. Every received
// sentence is checked strictly and a bad one is recorded in the transcript with the reason;
// a refused change is answered with the values kept, any other bad line gets no answer.
// It can misbehave on purpose
// (TSimFaults, changeable while it runs).
//
// On the test's own thread:
//
//     TSimOptions Options;
//     Options.LiveRate = 0;                     // only answers, no live data
//     TSimulator Sim(Options);
//     Sim.ListenTcp(QHostAddress::LocalHost, 0);
//     Comm.OpenPort(cmTCP, "127.0.0.1:" + QString::number(Sim.TcpPort()), 0);
//     ... the test runs its event loop while it waits for lines ...
//     Sim.Transcript();                         // what the tool sent, with times and verdicts
//
// On a thread of its own (the tool's demo mode): create it without a parent, move it, and
// call it on its thread (tools/ThreadCall.h, so the thread checker sees the hand-over):
//
//     auto* Sim = new TSimulator(Options);
//     Sim->moveToThread(&Thread);
//     Thread.start();
//     CallOnThreadOf(Sim, [&] { Sim->ListenTcp(QHostAddress::LocalHost, 0);
//                               Port = Sim->TcpPort(); });
//     ...
//     CallOnThreadOf(Sim, [Sim] { Sim->Stop(); delete Sim; });
//
// Methods that open, close or send run on the owning thread. The accessors marked "any
// thread" (transcript, counters, configuration and option snapshots) take a lock.

#include "sim/N2KNetwork.h"
#include "sim/SimConfig.h"
#include "sim/SimOptions.h"
#include "sim/SimTranscript.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QTimer;
class TSimLink;
class TSimProtocol;
class TSimTcpLink;
class TSimUdpLink;
class TSimPtyLink;
class TTrafficGenerator;
class TSimLoad;
class TSimBursts;
class TSimReplay;
class TSimBootloader;

struct TSimCounters {
    quint64 Received = 0;   // lines received (empty lines not counted)
    quint64 Rejected = 0;   // of which refused
    quint64 Sent = 0;       // lines sent, all links together
    quint64 Dropped = 0;    // lines not sent because a link's output was backed up
    quint64 KeepAlives = 0; // "$PKWMCF,A" received
    quint64 Clients = 0;    // TCP clients accepted, UDP peers followed
    bool StatsOn = false;   // periodic "$PKWMSTAT" reports switched on
};

class TSimulator : public QObject {
    Q_OBJECT
public:
    // A profile, device or replay file that cannot be read leaves the built-in contents and
    // makes Start() fail with the reason (see SetupError()).
    explicit TSimulator(const TSimOptions& Options, QObject* Parent = nullptr);
    ~TSimulator() override;

    // Opens the links the options ask for; false with the reason in Error on failure.
    bool Start(QString* Error = nullptr);
    QString SetupError() const { return FSetupError; }
    QString LastError() const { return FLastError; }

    bool ListenTcp(const QHostAddress& Address, quint16 Port); // Port 0: any free port
    quint16 TcpPort() const;                                   // the port actually bound
    // PeerPort 0: answer whoever sent the last datagram.
    bool OpenUdp(quint16 LocalPort, const QHostAddress& Peer, quint16 PeerPort);
    quint16 UdpPort() const;
    void SetUdpPeer(const QHostAddress& Peer, quint16 PeerPort);
    QString OpenPty(int ByteRate = 0); // the slave path (e.g. /dev/pts/5); "" on failure
    QString PtyPath() const;
    void Stop(); // closes every link and stops every timer

    // Sends one line (without CR LF; "*hh" added when missing) on every open link, with the
    // faults applied, as the multiplexer's own output.
    void SendLine(const QByteArray& Line);
    // Sends bytes as they stand on every open link (no framing, no faults).
    void SendRaw(const QByteArray& Bytes);
    void SendMemoryDump(quint32 Address, quint32 Size);
    // The tool's links drop (a TCP client is disconnected); the simulator keeps listening.
    void DropPeers();
    void SetFaults(const TSimFaults& Faults);
    void SetLiveRate(int LinesPerSecond); // 0: none; -1: real time

    // The NMEA 2000 network changes while connected: a device joins (its address claim goes
    // out on every link, an address contest when its address is held) or leaves silently.
    void N2KJoin(const TSimN2KDevice& D);
    bool N2KLeave(uint8_t SA); // false when no device has SA

    // Any thread.
    QList<TSimN2KDevice> N2KDevices() const;
    QList<TSimTranscriptEntry> Transcript() const;
    void ClearTranscript();
    TSimCounters Counters() const;
    TSimConfig Config() const;
    TSimOptions Options() const;
    // Restarts into the bootloader with the faults in force now (as "$PKWMRESET" does).
    void RestartLoader() { EnterLoader(); }
    // The bootloader runs (after "$PKWMRESET" or StartInLoader until an upload completes).
    bool InLoader() const;
    int LoaderUploads() const; // uploads completed

Q_SIGNALS:
    void LineReceived(const QByteArray& Line); // every line received from the tool
    void LineRejected(const QByteArray& Line, const QByteArray& Reason);
    void ClientConnected();
    void ClientDisconnected();

private:
    template <class T> T* AddLink(T*& Slot);
    void OnLine(TSimLink* From, const QByteArray& Line);
    void OnConnected(TSimLink* Link);
    void Emit(const QByteArray& Line, TSimLink* Only = nullptr);
    void EmitLater(int DelayMs, const QByteArray& Line, TSimLink* Only);
    void Dump(quint32 Address, quint32 Size, TSimLink* Only);
    void PumpDump(QPointer<TSimLink> Link, const QList<QByteArray>& Lines, qsizetype Next);
    static constexpr int DumpRetryMs = 5;
    void EnsureRunning();
    void UpdateLive();
    void OnLiveTick();
    void OnReplayTick();
    void OnStatsTick();
    void OnChurnTick();
    bool AnyPeer() const;
    qint64 NowMs() const { return Clock.elapsed(); }
    void EnterLoader();
    bool OnLoaderBytes(TSimLink* From, const char* Data, qint64 Size);
    void AnnounceLoader();

    TSimOptions Opt;
    QString FSetupError;
    QString FLastError;
    QElapsedTimer Clock;
    mutable QMutex Lock; // guards Conf, Opt.Faults, Count and Log
    TSimConfig Conf;
    TSimCounters Count;
    TSimTranscript Log;
    std::unique_ptr<TN2KNetwork> Net;
    std::unique_ptr<TTrafficGenerator> Traffic;
    std::unique_ptr<TSimReplay> Replay; // set with a replay file: played instead of Traffic
    std::unique_ptr<TSimProtocol> Protocol;
    QList<TSimLink*> Links;
    TSimTcpLink* Tcp = nullptr;
    TSimUdpLink* Udp = nullptr;
    TSimPtyLink* Pty = nullptr;
    QTimer* LiveTimer;
    QTimer* ReplayTimer; // single shot, armed for the next recorded line
    QTimer* StatsTimer;
    QTimer* QuietTimer; // "$PKWMRDY" after the last table entry
    QPointer<TSimLink> QuietLink;
    bool StoreClosed = false; // the current store's closing "$PKWMRDY" went out
    qint64 StoreLastMs = -1;  // when its last entry arrived; -1: none yet
    qint64 StoreGapMs = 0;    // the longest pause between two of its entries
    QTimer* ChurnTimer;
    std::optional<TSimN2KDevice> Churned; // the device that left, back on the next tick
    qint64 LiveLast = 0;
    double LiveDue = 0;
    quint64 LineNo = 0; // lines produced, for the "every Nth" faults
    std::unique_ptr<TSimLoad> Load;
    std::unique_ptr<TSimBursts> Bursts;
    unsigned OverflowBits = 0; // outputs that dropped lines since the last "$PKWMOV"
    qint64 OverflowSentMs = -1;
    std::unique_ptr<TSimBootloader> Loader;
    QTimer* LoaderTimer;
    bool LoaderActive = false; // a request came since the last announcement
    int Uploads = 0;
    bool LoaderStarted = false;
};
