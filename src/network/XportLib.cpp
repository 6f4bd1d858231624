#include "network/XportLib.h"

#include "nmea/Errors.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QSet>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

namespace {

// Closes the connection on every way out of a call.
struct TDisconnect {
    QTcpSocket& S;
    ~TDisconnect() { S.abort(); }
};

ECommError NetError(const QTcpSocket& S, const QString& Host) {
    return ECommError(QStringLiteral("%1: %2").arg(Host, S.errorString()));
}

} // namespace

TXPort::TXPort(const TXPortOptions& Options)
    : Opt(Options), ConfigClient(std::make_unique<QTcpSocket>()),
      QueryClient(std::make_unique<QUdpSocket>()) {
    // Modules on the boat's network: never through a system proxy.
    ConfigClient->setProxy(QNetworkProxy::NoProxy);
    QueryClient->setProxy(QNetworkProxy::NoProxy);
    // Any local port: the modules answer to the sender of the query.
    QueryClient->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
}

TXPort::~TXPort() = default;

int TXPort::SearchDevices() {
    FoundList.clear();
    // Late answers to an earlier search would be listed as answers to this one.
    while (QueryClient->hasPendingDatagrams())
        QueryClient->receiveDatagram(1);
    QueryClient->writeDatagram(XPortHeader(xcQuery), Opt.Broadcast, Opt.Port);
    // The receive wait runs from the last new module; a module that answers again and again
    // is listed once and cannot keep the search open beyond its overall bound.
    QSet<QByteArray> macs;
    QDeadlineTimer quiet(Opt.ReceiveTimeOutMs);
    const QDeadlineTimer limit(Opt.SearchLimitMs);
    for (;;) {
        const qint64 wait = qMin(quiet.remainingTime(), limit.remainingTime());
        if (wait <= 0) break;
        if (!QueryClient->hasPendingDatagrams() && !QueryClient->waitForReadyRead(int(wait))) break;
        if (!QueryClient->hasPendingDatagrams()) break;
        const QNetworkDatagram d = QueryClient->receiveDatagram(XPortQueryReplySize + 1);
        const QByteArray data = d.data();
        if (data.size() != XPortQueryReplySize) break; // a foreign or cut datagram ends it
        QHostAddress from = d.senderAddress();
        bool v4 = false;
        const quint32 ip = from.toIPv4Address(&v4);
        if (v4) from = QHostAddress(ip); // "::ffff:a.b.c.d" as "a.b.c.d"
        const auto line = FormatFoundLine(from.toString(), data);
        if (!line || macs.contains(data.mid(24, 6))) continue;
        macs.insert(data.mid(24, 6));
        FoundList.append(*line);
        quiet.setRemainingTime(Opt.ReceiveTimeOutMs);
    }
    return int(FoundList.size());
}

void TXPort::Connect(const QString& Host) {
    ConfigClient->abort();
    ConfigClient->connectToHost(Host, Opt.Port);
    if (!ConfigClient->waitForConnected(Opt.ConnectTimeOutMs)) {
        const ECommError e = NetError(*ConfigClient, Host);
        ConfigClient->abort();
        throw e;
    }
}

QByteArray TXPort::Exchange(const QByteArray& Request, int Size) {
    ConfigClient->write(Request);
    if (!ConfigClient->waitForBytesWritten(Opt.ReadTimeOutMs) && ConfigClient->bytesToWrite() > 0)
        throw NetError(*ConfigClient, ConfigClient->peerName());
    // The read time-out bounds the whole reply, however it is cut.
    QElapsedTimer clock;
    clock.start();
    while (ConfigClient->bytesAvailable() < Size) {
        const qint64 left = Opt.ReadTimeOutMs - clock.elapsed();
        if (left <= 0 || !ConfigClient->waitForReadyRead(int(left)))
            throw ECommError(QStringLiteral("%1: no complete answer from the device server")
                                 .arg(ConfigClient->peerName()));
    }
    return ConfigClient->read(Size);
}

void TXPort::Disconnect() {
    ConfigClient->abort();
}

bool TXPort::GetSetup(const QString& Host, TXPortSetup0& Setup) {
    Connect(Host);
    TDisconnect closer{*ConfigClient};
    const QByteArray reply = Exchange(XPortHeader(xcGetSetup), XPortSetupSize);
    Setup = TXPortSetup0::FromBytes(reply);
    return XPortCodeOf(reply) == xcSetup;
}

bool TXPort::SetSetup(const QString& Host, const TXPortSetup0& Setup, bool ChangeIP) {
    TXPortSetup0 out = Setup;
    out.B[TXPortSetup0::oCode] = ChangeIP ? xcSetSetupIP : xcSetSetup;
    try {
        Connect(Host);
        TDisconnect closer{*ConfigClient};
        return XPortCodeOf(Exchange(out.ToBytes(), XPortHeaderSize)) == xcSetupAck;
    } catch (const ECommError&) {
        return false;
    }
}

bool TXPort::FactoryReset(const QString& Host) {
    Connect(Host);
    TDisconnect closer{*ConfigClient};
    const QByteArray ext = Exchange(XPortHeader(xcGetExt), XPortExtSize);
    if (XPortCodeOf(ext) != xcExt) return false;
    if (XPortCodeOf(Exchange(XPortResetExt(ext), XPortHeaderSize)) != xcExtAck) return false;
    QThread::msleep(ulong(Opt.ResetPauseMs));
    if (XPortCodeOf(Exchange(XPortResetExt2(), XPortHeaderSize)) != xcResetExtAck) return false;
    QThread::msleep(ulong(Opt.ResetPauseMs));
    return XPortCodeOf(Exchange(TXPortSetup0::FactoryDefault().ToBytes(), XPortHeaderSize)) ==
           xcSetupAck;
}

bool TXPort::SendSetIP(const TXPortSetIP& SetIP) {
    return QueryClient->writeDatagram(SetIP.ToBytes(), Opt.Broadcast, Opt.Port) == XPortSetIPSize;
}

bool TXPort::TryConnect(const QString& Host, int TimeOutMs) {
    QTcpSocket probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    probe.connectToHost(Host, Opt.Port);
    const bool ok = probe.waitForConnected(TimeOutMs);
    probe.abort();
    return ok;
}
