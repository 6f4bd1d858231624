/*
 * Simulates network modules behind one UDP discovery socket and one TCP server per module, all on
 * the same port. Replies pass first through Faulty, which applies a module's standing fault. They
 * then pass through Answer, which may swap one reply for an armed chaos event, counted across all
 * modules and both transports. MoveTo rebinds a module's server and reply socket when a written or
 * assigned address changes. Start builds everything, and Stop tears it down.
 */
#include "sim/SimXPort.h"

#include "network/XportRecords.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

namespace {

// The length of a request by its code; 0 for a code the device server does not know.
int RequestSize(int Code) {
    // OnData waits for this many bytes before reading a request. A 0 makes it abort the
    // connection.
    switch (Code) {
    case xcGetSetup:
    case xcGetExt: return XPortHeaderSize;
    case xcSetSetup:
    case xcSetSetupIP: return XPortSetupSize;
    case xcSetExt:
    case xcResetExt: return XPortExtSize;
    default: return 0;
    }
}

QByteArray InitialExt() {
    // Byte 3 carries the record code, like every record here. The filler wraps modulo 256, so
    // index 40 gives 280, stored as 24.
    QByteArray e(XPortExtSize, '\0');
    e[3] = char(xcExt);
    for (int i = 4; i < XPortExtSize; ++i)
        e[i] = char(i * 7); // contents the tool must write back untouched
    e[120] = char(0x25);
    return e;
}

} // namespace

TSimXPort::TSimXPort(QObject* Parent) : QObject(Parent) {}

TSimXPort::~TSimXPort() {
    Stop();
}

bool TSimXPort::Start(const QHostAddress& Base, quint16 Port, int Count, QString* Error) {
    // With port 0 the UDP socket picks a free port, but the same TCP port may be taken by
    // someone else (tests run side by side): then try another.
    for (int attempt = 0;; ++attempt) {
        // Only with Port 0 is a failed StartOn tried again, up to 21 attempts in all. Each attempt
        // lets the UDP bind pick a fresh port, which then fixes FPort for the TCP servers.
        if (StartOn(Base, Port, Count, Error)) return true;
        if (Port != 0 || attempt == 20) return false;
    }
}

bool TSimXPort::StartOn(const QHostAddress& Base, quint16 Port, int Count, QString* Error) {
    // A second Start first drops the earlier modules and sockets.
    Stop();
    Query = std::make_unique<QUdpSocket>();
    Query->setProxy(QNetworkProxy::NoProxy); // the tool on the same network; no system proxy
    if (!Query->bind(QHostAddress(QHostAddress::AnyIPv4), Port, QUdpSocket::ShareAddress)) {
        if (Error)
            *Error =
                QStringLiteral("device server UDP port %1: %2").arg(Port).arg(Query->errorString());
        Query.reset();
        return false;
    }
    // Read back after binding, so port 0 becomes the port actually chosen, and every module's TCP
    // server uses it.
    FPort = Query->localPort();
    connect(Query.get(), &QUdpSocket::readyRead, this, &TSimXPort::OnQuery);
    for (int i = 0; i < Count; ++i) {
        auto m = std::make_shared<TModule>();
        m->MAC = {0x00, 0x20, 0x4A, 0x00, 0x10, uint8_t(i + 1)};
        TXPortSetup0 s = TXPortSetup0::FactoryDefault();
        s.B[TXPortSetup0::oCode] = xcSetup;
        s.Set4(TXPortSetup0::oIP, IntToIPv4(Base.toIPv4Address() + quint32(i)));
        s.B[TXPortSetup0::oHostBits] = 8;
        m->Setup = s.ToBytes();
        m->Ext = InitialExt();
        Modules.append(m);
        if (!Listen(*m, QHostAddress(Base.toIPv4Address() + quint32(i)), Error)) {
            // Start therefore ends with either all Count modules listening or none.
            Stop();
            return false;
        }
    }
    return true;
}

void TSimXPort::Stop() {
    // Accepted connections are reparented to this object in OnConnection and are deleted here.
    // Clearing Modules drops each module's server and reply socket.
    qDeleteAll(findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly));
    Modules.clear();
    Query.reset();
}

void TSimXPort::SetFaultAll(TSimXPortFault F) {
    for (auto& m : Modules)
        m->Fault = F;
}

// Binds the TCP server on FPort and a reply UDP socket on a free port, both at the module's
// address, so discovery replies come from that address. On failure M is left untouched.
bool TSimXPort::Listen(TModule& M, const QHostAddress& At, QString* Error) {
    auto server = std::make_unique<QTcpServer>();
    auto reply = std::make_unique<QUdpSocket>();
    server->setProxy(QNetworkProxy::NoProxy);
    reply->setProxy(QNetworkProxy::NoProxy);
    if (!server->listen(At, FPort) || !reply->bind(At, 0)) {
        if (Error)
            *Error = QStringLiteral("device server at %1:%2: %3")
                         .arg(At.toString())
                         .arg(FPort)
                         .arg(server->isListening() ? reply->errorString() : server->errorString());
        return false;
    }
    // Modules holds shared_ptrs, so this address stays put when the list grows.
    TModule* m = &M;
    connect(server.get(), &QTcpServer::newConnection, this, [this, m] { OnConnection(m); });
    M.Server = std::move(server);
    M.Reply = std::move(reply);
    M.Address = At;
    return true;
}

// A module given a new fixed address moves there when this machine has it; otherwise (and
// for 0.0.0.0, an address from the network) it stays where it is.
void TSimXPort::MoveTo(TModule& M, const QByteArray& Setup) {
    const TIPv4 ip = TXPortSetup0::FromBytes(Setup).IP();
    const QHostAddress to(IPv4ToInt(ip));
    if (ip == TIPv4{0, 0, 0, 0} || to == M.Address) return;
    // The old server is closed before the new address is tried. If binding fails, it listens again
    // on the old address. The old reply socket stays bound until the move has succeeded.
    std::unique_ptr<QTcpServer> oldServer = std::move(M.Server);
    std::unique_ptr<QUdpSocket> oldReply = std::move(M.Reply);
    const QHostAddress oldAddress = M.Address;
    oldServer->close();
    if (!Listen(M, to, nullptr)) {
        M.Server = std::move(oldServer);
        M.Server->listen(oldAddress, FPort);
        M.Reply = std::move(oldReply);
    } else if (oldReply) {
        oldReply->close();
    }
}

namespace {
// sxRepeat: the answer again every RepeatMs, RepeatCount times.
constexpr int RepeatMs = 10, RepeatCount = 600;
} // namespace

// An empty result, as with sxSilent, is neither sent nor counted by Answer. sxRepeat passes the
// reply unchanged, and OnQuery schedules its copies. sxWrongCode flips the lowest bit of the code
// byte.
QByteArray TSimXPort::Faulty(const TModule& M, QByteArray Reply) const {
    switch (M.Fault) {
    case sxNone: break;
    case sxSilent: return {};
    case sxShort: Reply.chop(1); break;
    case sxLong: Reply.append('\x5A'); break;
    case sxWrongCode: Reply[3] = char(uint8_t(Reply[3]) ^ 0x01); break;
    case sxRepeat: break;
    }
    return Reply;
}

const char* SimXPortChaosName(TSimXPortChaos E) {
    static const char* const names[] = {"stray answer", "wrong code", "closed connection",
                                        "burst of 10,000", "silence"};
    // Values from sxcCount on read as "none".
    return E < sxcCount ? names[E] : "none";
}

void TSimXPort::ArmChaos(TSimXPortChaos Event, int AtReply) {
    Chaos = Event;
    // Answer counts this down per non-empty reply. With 1, the next reply is replaced.
    ChaosLeft = AtReply;
    Fired = false;
}

void TSimXPort::RunRandomChaos(quint32 Seed, int Every) {
    ChaosRandom.seed(Seed);
    // A non-positive Every counts as 1. A positive ChaosEvery is what makes Answer re-arm after
    // each event.
    ChaosEvery = Every > 0 ? Every : 1;
    ArmRandom();
}

void TSimXPort::ArmRandom() {
    // For example, Every 4 places the next event 1 to 4 replies ahead.
    ArmChaos(TSimXPortChaos(ChaosRandom.bounded(quint32(sxcCount))),
             1 + int(ChaosRandom.bounded(quint32(ChaosEvery))));
}

void TSimXPort::Answer(const QByteArray& Reply, const std::function<void(const QByteArray&)>& Write,
                       const std::function<void()>& Close) {
    if (Reply.isEmpty()) return;
    // Chaos at sxcCount means disarmed. With ChaosLeft 3, two replies pass and the third is
    // replaced.
    if (Chaos == sxcCount || --ChaosLeft > 0) {
        Write(Reply);
        return;
    }
    Fired = true;
    // Disarmed before the signal. When random chaos is running, ArmRandom then overrides anything
    // a handler armed.
    const TSimXPortChaos event = std::exchange(Chaos, sxcCount);
    Q_EMIT ChaosInjected(event);
    if (ChaosEvery > 0) ArmRandom();
    switch (event) {
    case sxcStray:
        // The stray answer always carries an ack code other than the reply's own.
        Write(XPortHeader(XPortCodeOf(Reply) == xcExtAck ? xcSetupAck : xcExtAck));
        Write(Reply);
        break;
    case sxcWrong: {
        QByteArray r = Reply;
        r[3] = char(uint8_t(r[3]) ^ 0x01);
        Write(r);
        break;
    }
    // On UDP, Close does nothing, so the reply is simply lost.
    case sxcClose: Close(); break;
    case sxcBurst:
        for (int i = 0; i < BurstReplies; ++i)
            Write(Reply);
        break;
    case sxcSilence:
    case sxcCount: break;
    }
}

void TSimXPort::OnQuery() {
    while (Query && Query->hasPendingDatagrams()) {
        const QNetworkDatagram d = Query->receiveDatagram();
        const QByteArray data = d.data();
        // Only an exact query header is answered; anything else is tried as an IP assignment.
        if (data == XPortHeader(xcQuery)) {
            for (auto& m : Modules) {
                QByteArray r(XPortQueryReplySize, '\0');
                r[3] = char(xcQueryReply);
                for (int i = 0; i < 6; ++i)
                    r[24 + i] = char(m->MAC[size_t(i)]);
                // Each module's reply goes through Faulty and Answer on its own, so one query
                // counts as Count replies toward chaos.
                r = Faulty(*m, r);
                QUdpSocket* const out = m->Reply.get();
                Answer(
                    r,
                    [&](const QByteArray& R) {
                        out->writeDatagram(R, d.senderAddress(), quint16(d.senderPort()));
                    },
                    [] {});
                // 600 extra copies, one every 10 ms, bypass Answer. Their timers use the reply
                // socket as context, so they stop when Stop or MoveTo destroys it.
                if (m->Fault == sxRepeat)
                    for (int k = 1; k <= RepeatCount; ++k)
                        QTimer::singleShot(
                            RepeatMs * k, m->Reply.get(),
                            [S = m->Reply.get(), r, a = d.senderAddress(),
                             p = quint16(d.senderPort())] { S->writeDatagram(r, a, p); });
            }
        } else if (const auto set = TXPortSetIP::Parse(data)) {
            for (int i = 0; i < Modules.size(); ++i) {
                TModule& m = *Modules[i];
                // Matches on the MAC's last two bytes only, so every module matching them takes
                // the address. Silent modules ignore it.
                if (m.MAC[4] != set->Mac5 || m.MAC[5] != set->Mac6 || m.Fault == sxSilent) continue;
                TXPortSetup0 s = TXPortSetup0::FromBytes(m.Setup);
                s.Set4(TXPortSetup0::oIP, set->IP);
                m.Setup = s.ToBytes();
                MoveTo(m, m.Setup);
                Q_EMIT AddressAssigned(i);
            }
        }
    }
}

void TSimXPort::OnConnection(TModule* M) {
    // Server is null while MoveTo has moved it out.
    while (QTcpSocket* s = M->Server ? M->Server->nextPendingConnection() : nullptr) {
        // Ours, not the server's: a module that moves closes its server mid-exchange.
        s->setParent(this);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, M, s] { OnData(M, s); });
        // A new connection restarts the factory reset sequence from step 0.
        M->ResetStep = 0;
    }
}

void TSimXPort::OnData(TModule* M, QTcpSocket* S) {
    // The pointer is looked up again each time. After Stop, index equals the size.
    const int index = int(
        std::find_if(Modules.begin(), Modules.end(), [M](const auto& p) { return p.get() == M; }) -
        Modules.begin());
    if (index >= Modules.size()) return; // stopped meanwhile
    // Several requests in one read are handled in turn, and a partial one waits for the next
    // readyRead.
    while (S->bytesAvailable() >= XPortHeaderSize) {
        const int code = XPortCodeOf(S->peek(XPortHeaderSize));
        const int size = RequestSize(code);
        if (size == 0) { // not ours: a real module drops such a peer
            S->abort();
            return;
        }
        if (S->bytesAvailable() < size) return;
        const QByteArray req = S->read(size);
        QByteArray reply;
        switch (code) {
        case xcGetSetup:
            reply = M->Setup;
            reply[3] = char(xcSetup);
            break;
        case xcGetExt:
            reply = M->Ext;
            reply[3] = char(xcExt);
            // Reset sequence: writing the extended record sets step 1, a reset after it sets step
            // 2, and a setup write at step 2 counts one factory reset. Any other request in
            // between drops the step back to 0.
            M->ResetStep = 0;
            break;
        case xcSetExt:
            M->Ext = req;
            M->Ext[1] = 0;
            M->Ext[3] = char(xcExt);
            M->ResetStep = 1;
            reply = XPortHeader(xcExtAck);
            break;
        case xcResetExt:
            M->ResetStep = M->ResetStep == 1 ? 2 : 0;
            reply = XPortHeader(xcResetExtAck);
            break;
        case xcSetSetup:
        case xcSetSetupIP: {
            QByteArray stored = req;
            stored[3] = char(xcSetup);
            // A silent module keeps its old setup, and Faulty then blanks the ack.
            if (M->Fault != sxSilent) {
                M->Setup = stored;
                ++M->SetupWrites;
                if (M->ResetStep == 2) ++M->FactoryResets;
                M->ResetStep = 0;
            }
            reply = XPortHeader(xcSetupAck);
            break;
        }
        }
        // After an abort the socket must not be read further. It is freed later by deleteLater on
        // disconnect.
        bool closed = false;
        Answer(
            Faulty(*M, reply), [S](const QByteArray& R) { S->write(R); },
            [S, &closed] {
                S->abort();
                closed = true;
            });
        if (closed) return;
        if ((code == xcSetSetup || code == xcSetSetupIP) && M->Fault != sxSilent) {
            Q_EMIT SetupWritten(index);
            // The module restarts with its new address once the answer is out.
            if (code == xcSetSetupIP) {
                // The ack is flushed before MoveTo closes the old server. This connection belongs
                // to this object and survives the move.
                S->flush();
                MoveTo(*M, M->Setup);
            }
        }
    }
}
