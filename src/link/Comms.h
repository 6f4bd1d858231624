#pragma once
// TComm: the one channel between the tool and a multiplexer (serial, UDP or TCP), the
// line queue its receive side fills, and the binary packet link of the bootloader.

#include "link/LineQueue.h"
#include "link/LinkEvents.h"
#include "link/Packet.h"
#include "nmea/Errors.h"
#include "tools/ThreadCall.h"

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class ISerialPortSource;
struct TSerialPortEntry;
class QUdpSocket;
class TRXThread;
class TDoorbell;

enum TCommMode : uint8_t {
    cmClosed = 0,
    cmSerial = 1,
    cmUDP = 2,
    cmTCP = 3,
    cmFTDI = 4, // reserved; never opened
};

constexpr int BaudRateCount = 9;
extern const qint32 BaudRates[BaudRateCount];
constexpr int DefaultNetPort = 10110;
constexpr int SessionBaudIndex = 7; // 460800 bit/s
constexpr int FirstSerialEntry = 3; // after "UDP All", "UDP" and "TCP" in the port lists

class TComm : public QObject {
    Q_OBJECT
public:
    // ListPorts false leaves only the three network entries (for tests and tools that
    // never open a serial port by list position).
    explicit TComm(QObject* Parent = nullptr, bool ListPorts = true);
    // The serial ports from Source (none when it is null); ListNow false leaves them for the
    // first RescanPorts.
    TComm(QObject* Parent, std::shared_ptr<ISerialPortSource> Source, bool ListNow = true);
    ~TComm() override;

    // Opens the channel and returns the new mode. Resource: a serial port name or device
    // path, or for UDP and TCP "host" or "host:port". Option: BaudRates index for serial,
    // 1 = accept only datagrams from the host for UDP. A serial port that cannot be opened
    // gives cmClosed with the reason in OpenError; a TCP connection that fails, a port text
    // that is not a number or a UDP port that cannot be bound raise ECommError.
    TCommMode OpenPort(TCommMode Mode, const QString& Resource, int Option);
    void ClosePort();
    void SetSpeed(int Speed);

    // Frames S ("*hh" when it carries no '*', then CR LF) and sends it. Raises ECommError
    // when a send fails; a serial write the device does not take in time is discarded and
    // raises too, so a command is never delivered after the caller gave up on it.
    void SendNmea(const QByteArray& S);
    // As SendNmea, but a serial or TCP write is handed to the receive thread without waiting
    // for it: for a command that a pause follows, so the write goes on during the pause.
    // TakeWrite waits for its end and raises what SendNmea would have raised; the next
    // SendNmea, HandNmea or Send takes it first.
    void HandNmea(const QByteArray& S);
    void TakeWrite();
    static QByteArray FrameNmea(const QByteArray& S);

    // Packet link over serial or TCP; nothing happens over UDP.
    void EnterLinkMode();
    void ExitLinkMode();
    void Send(const TPacket& P);
    TRxState Recv(TPacket& P, int TimeoutMs = RecvTimeoutMs);

    // The local UDP port actually bound (useful when UDPLocalPort asked for any port).
    quint16 BoundUDPPort() const;

    // The receive thread found the channel dead (peer closed, device gone, read or write
    // failed); the port is no longer used. ClosePort clears it.
    bool LinkLostPending() const { return Events.LostPending(); }
    bool TakeLinkLost(QString& Why) { return Events.TakeLost(Why); }
    // The open (or last) channel as the user knows it: the serial port's display name, or
    // "host:port".
    QString LinkName() const { return OpenName; }
    // Lists the serial ports again (a device may have been unplugged or plugged in). Entries
    // added by hand that the enumeration does not know stay while their device node exists.
    void RescanPorts();

    int Port = DefaultNetPort;
    // Local UDP port; -1 means "the same as Port", 0 lets the system choose.
    int UDPLocalPort = -1;
    int ConnectTimeoutMs = 5000;
    // While a TCP connection is made: called once on this thread with "host:port" and a
    // function that tells when the attempt has ended; it returns then (a window runs its
    // loop meanwhile and may CancelConnect). Null: the call blocks.
    std::function<void(const QString& Target, const std::function<bool()>& Finished)>
        WhileConnecting;
    // Ends a TCP connection attempt at once; OpenPort returns cmClosed without raising.
    void CancelConnect() { ConnectCancelled = true; }
    TCommMode CommMode = cmClosed;
    TLineQueue Queue;
    bool FilterUDP = false;
    QString Host;
    QStringList Ports;
    QStringList FriendlyPorts;
    // Why the last serial open failed, in words the user can act on; empty when the
    // generic message fits.
    QString OpenError;

Q_SIGNALS:
    // Lines went into the empty Queue (once until it has been emptied), or the receive thread
    // found the channel dead. Emitted on this object's thread, from its event loop.
    void Arrived();

private:
    std::shared_ptr<ISerialPortSource> PortSource;
    QList<TSerialPortEntry> SerialEntries() const;
    TLinkEvents Events;
    QString OpenName;
    QList<QHostAddress> UdpHostAddresses; // Host resolved when the UDP link opened
    void OpenSerial(const QString& Resource, int Option);
    void OpenUdp(QString Resource, int Option);
    void OpenTcp(QString Resource);
    void StartWorker();
    void StopWorker();
    void SplitPort(QString& Resource);
    void OnUdpReadyRead();
    bool FromHost(const QHostAddress& Sender) const;
    bool WriteWorker(const QByteArray& Data, QString& Error);
    // The line as the channel writes it: framed, and on TCP ended.
    QByteArray FramedLine(const QByteArray& S) const;

    // The write handed over last, until its outcome is taken.
    struct THandedWrite {
        TCallEnd End;
        bool Ok = false;
        QString Error;
    };
    std::shared_ptr<THandedWrite> Handed;

    TRXThread* RxThread = nullptr;
    TDoorbell* Bell = nullptr; // rung by the receive thread, answered here
    std::atomic<bool> ConnectCancelled{false};
    bool Connecting = false; // OpenTcp waits for the connection
    TPacketReceiver Receiver;
    QUdpSocket* Udp = nullptr;
    QHostAddress UdpPeer;
    TLineAssembler UdpAssembler;
    QList<QByteArray> UdpBatch;
};
