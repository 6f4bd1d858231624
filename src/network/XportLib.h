#pragma once
// TXPort: the device server's configuration protocol. Discovery and IP assignment go by UDP
// to the broadcast address; the setup record is read and written in short TCP exchanges,
// one connection per call. Every call blocks its thread; the window runs them on a worker
// thread (TXPortRunner) so that it stays responsive. A TXPort is used only from the thread
// that created it (its sockets belong to that thread).

#include "network/XportRecords.h"

#include <QHostAddress>
#include <QStringList>
#include <memory>

class QTcpSocket;
class QUdpSocket;

struct TXPortOptions {
    QHostAddress Broadcast{QHostAddress::Broadcast}; // where the query and IP assignment go
    quint16 Port = XPortDefaultPort;                 // the device server's port, UDP and TCP
    int ConnectTimeOutMs = 5000;
    int ReadTimeOutMs = 500;
    int ReceiveTimeOutMs = 500; // the wait for a discovery reply after the last new module
    int SearchLimitMs = 3000;   // the whole search, however many replies keep coming
    int ResetPauseMs = 500;     // between the factory reset's records
};

class TXPort {
public:
    explicit TXPort(const TXPortOptions& Options = {});
    ~TXPort();
    TXPort(const TXPort&) = delete;
    TXPort& operator=(const TXPort&) = delete;

    // The number of modules found; their lines ("IP  (MAC)") are in FoundList. Never fails.
    int SearchDevices();
    QStringList FoundList;

    // True when the module answered with its setup record. A refused connection, a connect
    // time-out or a reply that does not arrive in full throws ECommError.
    bool GetSetup(const QString& Host, TXPortSetup0& Setup);
    // Writes Setup with code 0xFD (ChangeIP) or 0xFA; true when acknowledged. Never throws.
    bool SetSetup(const QString& Host, const TXPortSetup0& Setup, bool ChangeIP);
    // The three-step factory reset on one connection; true when every step was accepted.
    // Network errors throw ECommError.
    bool FactoryReset(const QString& Host);
    // Broadcasts the IP assignment; no answer is awaited. False when it could not be sent.
    bool SendSetIP(const TXPortSetIP& SetIP);
    // Whether a TCP connection to Host succeeds within TimeOutMs (the check after a write).
    bool TryConnect(const QString& Host, int TimeOutMs);

    // The connect time-out of the setup exchanges (the verification lowers it for a while).
    void SetConnectTimeOut(int Ms) { Opt.ConnectTimeOutMs = Ms; }
    const TXPortOptions& Options() const { return Opt; }

private:
    // Connects ConfigClient to Host; throws ECommError.
    void Connect(const QString& Host);
    // Sends Request and reads exactly Size bytes; throws ECommError.
    QByteArray Exchange(const QByteArray& Request, int Size);
    void Disconnect();

    TXPortOptions Opt;
    std::unique_ptr<QTcpSocket> ConfigClient;
    std::unique_ptr<QUdpSocket> QueryClient;
};
