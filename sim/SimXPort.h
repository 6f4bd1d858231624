#pragma once
// hnxsim's device server: one or more network modules as the Ethernet model carries them.
// A UDP socket on the device-server port answers the discovery query once per module (each
// reply sent from the module's own address, so that a search sees that address) and applies
// an IP assignment addressed to a module's MAC. Each module serves its setup record and its
// extended record over TCP on its own address and the same port, stores what is written and
// runs the factory reset sequence. On loopback, module i sits at the base address + i
// (127.0.0.1, 127.0.0.2, ...). A written or assigned address that can be bound on this
// machine moves the module there, as a restarted module would.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <array>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

// Misbehaviour of a module on purpose.
enum TSimXPortFault : uint8_t {
    sxNone,
    sxSilent,    // no answer at all
    sxShort,     // every answer one byte short
    sxLong,      // every answer one byte too long
    sxWrongCode, // every answer with a wrong code
    sxRepeat,    // the search answered again and again, for seconds
};

// One misbehaviour in place of one reply, for the chaos table (ArmChaos).
enum TSimXPortChaos : uint8_t {
    sxcStray,   // an answer nobody asked for, then the reply
    sxcWrong,   // the reply with a wrong code
    sxcClose,   // the connection closed instead of the reply (a search hears nothing)
    sxcBurst,   // the reply 10,000 times
    sxcSilence, // no reply
    sxcCount
};
const char* SimXPortChaosName(TSimXPortChaos E);

struct TSimXPortModule {
    std::array<uint8_t, 6> MAC{};
    QHostAddress Address; // where its TCP server listens and its replies come from
    QByteArray Setup;     // 124 bytes
    QByteArray Ext;       // 130 bytes
    TSimXPortFault Fault = sxNone;
    int SetupWrites = 0;   // setup records written
    int FactoryResets = 0; // complete factory reset sequences
};

class TSimXPort : public QObject {
    Q_OBJECT
public:
    explicit TSimXPort(QObject* Parent = nullptr);
    ~TSimXPort() override;

    // Count modules at Base, Base + 1, ... with MACs 00-20-4A-00-10-01, -10-02, ... and the
    // factory default setup record with the module's own address. Port 0: any free port
    // (the same for UDP and every module's TCP). False with the reason in Error.
    bool Start(const QHostAddress& Base, quint16 Port, int Count, QString* Error = nullptr);
    void Stop();
    quint16 Port() const { return FPort; }

    int Count() const { return int(Modules.size()); }
    const TSimXPortModule& Module(int I) const { return *Modules[I]; }
    void SetFault(int I, TSimXPortFault F) { Modules[I]->Fault = F; }
    void SetFaultAll(TSimXPortFault F);
    // Replaces a module's setup record (124 bytes); its code byte stays as given.
    void SetSetup(int I, const QByteArray& Setup) { Modules[I]->Setup = Setup; }
    // Once: Event in place of the AtReply-th reply from now on (1: the next), whichever module
    // and exchange it belongs to. sxcCount disarms.
    void ArmChaos(TSimXPortChaos Event, int AtReply);
    bool ChaosFired() const { return Fired; }
    // Without end: each event is followed by the next one, chosen from the seed, within
    // the next Every replies (hnxsim --xport-chaos).
    void RunRandomChaos(quint32 Seed, int Every = 4);
    static constexpr int BurstReplies = 10000;

Q_SIGNALS:
    void SetupWritten(int Module);
    void AddressAssigned(int Module);
    void ChaosInjected(TSimXPortChaos Event);

private:
    bool StartOn(const QHostAddress& Base, quint16 Port, int Count, QString* Error);
    struct TModule;
    void OnQuery();
    void OnConnection(TModule* M);
    void OnData(TModule* M, QTcpSocket* S);
    QByteArray Faulty(const TModule& M, QByteArray Reply) const;
    // Reply through Write, unless the armed event takes its place (Close ends a connection).
    void Answer(const QByteArray& Reply, const std::function<void(const QByteArray&)>& Write,
                const std::function<void()>& Close);
    bool Listen(TModule& M, const QHostAddress& At, QString* Error);
    void MoveTo(TModule& M, const QByteArray& Setup);
    void ArmRandom();

    struct TModule : TSimXPortModule {
        std::unique_ptr<QTcpServer> Server;
        std::unique_ptr<QUdpSocket> Reply; // bound to Address, sends the discovery reply
        int ResetStep = 0;                 // 1 after the extended record, 2 after the second record
    };
    std::unique_ptr<QUdpSocket> Query;
    QList<std::shared_ptr<TModule>> Modules;
    quint16 FPort = 0;
    TSimXPortChaos Chaos = sxcCount;
    int ChaosLeft = 0;
    bool Fired = false;
    int ChaosEvery = 0; // RunRandomChaos
    QRandomGenerator ChaosRandom;
};
