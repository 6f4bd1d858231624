/*
 * Opens, drives and closes the single channel to a multiplexer. Serial and TCP links run on a
 * receive thread whose worker performs every open, read, write, speed change and link-mode switch
 * through Call or Hand. UDP stays on this thread, where a QUdpSocket's datagrams are assembled
 * into lines here. Both paths push complete lines into Queue, and its fill callback and the loss
 * callback of Events ring the doorbell, so Arrived is emitted on this object's thread. OpenPort
 * closes any open link first, and ClosePort clears pending loss reports and any handed write so
 * that nothing from the old link outlives it.
 */
#include "link/Comms.h"

#include "link/Doorbell.h"
#include "link/RxThread.h"
#include "link/RxWorker.h"
#include "link/SerialPorts.h"
#include "nmea/Nmea.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QThread>
#include <QUdpSocket>
#include <algorithm>

// The index is the Option of a serial OpenPort and the Speed of SetSpeed.
const qint32 BaudRates[BaudRateCount] = {4800,   9600,   19200,  38400, 57600,
                                         115200, 230400, 460800, 921600};

TComm::TComm(QObject* Parent, bool ListPorts)
    : TComm(Parent, ListPorts ? std::make_shared<TSystemPortSource>() : nullptr) {}

TComm::TComm(QObject* Parent, std::shared_ptr<ISerialPortSource> Source, bool ListNow)
    : QObject(Parent), PortSource(std::move(Source)) {
    Udp = new QUdpSocket(this);
    // The multiplexer is on the local network or cable: never go through a system proxy.
    Udp->setProxy(QNetworkProxy::NoProxy);
    connect(Udp, &QUdpSocket::readyRead, this, &TComm::OnUdpReadyRead);
    Bell = new TDoorbell(this);
    connect(Bell, &TDoorbell::Rung, this, &TComm::Arrived);
    // These callbacks can fire on the receive thread. Ringing the doorbell moves the notice to
    // this object's thread.
    Queue.SetOnFilled([this] { Bell->Ring(); });
    Events.SetOnLost([this] { Bell->Ring(); });
    // With ListNow false the lists are still built, but from no serial entries, until the first
    // RescanPorts.
    BuildPortLists(ListNow ? SerialEntries() : QList<TSerialPortEntry>{}, Ports, FriendlyPorts);
}

TComm::~TComm() {
    ClosePort();
}

// A sentence without '*' gets its checksum added by WithChecksum, while one that has a '*' is sent
// as it is. CR LF is then appended. An empty sentence yields an empty result.
QByteArray TComm::FrameNmea(const QByteArray& S) {
    if (S.isEmpty()) return {};
    QByteArray out = S.contains('*') ? S : WithChecksum(S);
    out += "\r\n";
    return out;
}

// Port goes back to DefaultNetPort on every call, so a plain "host" uses 10110. For example,
// "mux:2000" sets Port to 2000 and leaves Resource as "mux". A bad port text such as "mux:" or
// "mux:70000" throws before Resource is changed.
void TComm::SplitPort(QString& Resource) {
    Port = DefaultNetPort;
    const qsizetype colon = Resource.indexOf(QLatin1Char(':'));
    if (colon < 0) return;
    const QString text = Resource.mid(colon + 1);
    bool ok = false;
    const int p = text.toInt(&ok, 10);
    if (!ok || p < 0 || p > 65535)
        throw ECommError(QStringLiteral("'%1' is not a valid port number.").arg(text));
    Port = p;
    Resource.truncate(colon);
}

// Modes with no case here, such as cmFTDI, leave the channel cmClosed.
TCommMode TComm::OpenPort(TCommMode Mode, const QString& Resource, int Option) {
    if (CommMode != cmClosed) ClosePort();
    OpenError.clear();
    switch (Mode) {
    case cmSerial: OpenSerial(Resource, Option); break;
    case cmUDP: OpenUdp(Resource, Option); break;
    case cmTCP: OpenTcp(Resource); break;
    default: break;
    }
    return CommMode;
}

void TComm::StartWorker() {
    Events.Clear();
    RxThread = new TRXThread(Queue, Receiver, Events);
}

void TComm::StopWorker() {
    delete RxThread; // closes the channel and ends the thread
    RxThread = nullptr;
}

void TComm::OpenSerial(const QString& Resource, int Option) {
    if (Resource.isEmpty()) return;
    // An Option outside the table falls back to 115200. The port is opened on the worker's thread,
    // and ok is read only after Call has returned.
    const qint32 baud = (Option >= 0 && Option < BaudRateCount) ? BaudRates[Option] : 115200;
    StartWorker();
    bool ok = false;
    QString error;
    int code = 0;
    RxThread->Call([&](TRXWorker& w) { ok = w.OpenSerial(Resource, baud, error, code); });
    if (!ok) {
        // A serial failure raises nothing: the reason goes to OpenError, the worker is stopped and
        // CommMode stays cmClosed.
        OpenError = SerialOpenErrorText(Resource, static_cast<QSerialPort::SerialPortError>(code));
        StopWorker();
        return;
    }
    const qsizetype listed = Ports.indexOf(Resource);
    // indexOf gives -1 for an unlisted name, which is below FirstSerialEntry. A typed path
    // therefore shows as it was given, and a listed port shows its friendly name from the same
    // index.
    OpenName = listed >= FirstSerialEntry ? FriendlyPorts.value(listed) : Resource;
    CommMode = cmSerial;
}

// With an empty Host there is no peer. Receiving still works, but SendNmea raises "unknown host",
// and with filtering on every datagram is rejected.
void TComm::OpenUdp(QString Resource, int Option) {
    SplitPort(Resource);
    Host = Resource;
    UdpPeer = QHostAddress();
    UdpHostAddresses.clear();
    if (!Host.isEmpty()) {
        // Resolved once, here: the host filter compares addresses, so "mux.local" or
        // "localhost" match the datagrams they send. An address is taken as it stands.
        const QHostAddress literal(Host);
        if (!literal.isNull()) {
            UdpHostAddresses = {literal};
        } else {
            const QHostInfo info = QHostInfo::fromName(Host);
            UdpHostAddresses = info.addresses();
            if (info.error() != QHostInfo::NoError || UdpHostAddresses.isEmpty())
                throw ECommError(
                    QCoreApplication::translate("TComm", "Unable to find the host '%1'.\r%2")
                        .arg(Host, info.errorString()));
        }
        // The endpoint is IPv4: send to the first IPv4 address (also one written as IPv6).
        for (const QHostAddress& a : UdpHostAddresses) {
            bool v4 = false;
            const quint32 ip = a.toIPv4Address(&v4);
            if (v4) {
                UdpPeer = QHostAddress(ip);
                break;
            }
        }
        if (UdpPeer.isNull())
            throw ECommError(QCoreApplication::translate(
                                 "TComm", "The host '%1' has no IPv4 address; UDP needs one.")
                                 .arg(Host));
    }
    // For example, UDPLocalPort -1 with "mux:2000" binds port 2000, while 0 lets the system choose
    // a port that BoundUDPPort then reports.
    const quint16 local = static_cast<quint16>(UDPLocalPort < 0 ? Port : UDPLocalPort);
    if (!Udp->bind(QHostAddress::AnyIPv4, local)) {
        const QString why = Udp->errorString();
        Udp->close();
        throw ECommError(
            QCoreApplication::translate("TComm", "Unable to listen on UDP port %1.\r%2")
                .arg(local)
                .arg(why));
    }
    // Filtering is on only when Option is exactly 1.
    FilterUDP = (Option == 1);
    OpenName = QStringLiteral("%1:%2").arg(Host).arg(Port);
    CommMode = cmUDP;
}

void TComm::OpenTcp(QString Resource) {
    SplitPort(Resource);
    StartWorker();
    bool ok = false;
    QString error;
    const auto port = static_cast<quint16>(Port);
    const int timeout = ConnectTimeoutMs;
    // The flag is reset so an earlier CancelConnect cannot end this attempt. Connecting makes a
    // ClosePort called from the WhileConnecting loop cancel the attempt instead of deleting the
    // worker in the middle of the call.
    ConnectCancelled = false;
    Connecting = true;
    TRXThread::TWait Wait;
    // The lambda captures Resource by reference, which is valid only while Call runs.
    if (WhileConnecting)
        Wait = [&](const std::function<bool()>& Finished) {
            WhileConnecting(QStringLiteral("%1:%2").arg(Resource).arg(port), Finished);
        };
    RxThread->Call(
        [&](TRXWorker& w) { ok = w.ConnectTcp(Resource, port, timeout, error, ConnectCancelled); },
        Wait);
    Connecting = false;
    if (!ok) {
        StopWorker();
        // A cancelled attempt leaves an empty error, so OpenPort returns cmClosed without raising.
        if (error.isEmpty()) return; // cancelled
        throw ECommError(error);
    }
    // Host changes only after a successful connection.
    Host = Resource;
    OpenName = QStringLiteral("%1:%2").arg(Host).arg(Port);
    CommMode = cmTCP;
}

void TComm::ClosePort() {
    // Asked from inside the wait of a connection attempt: the attempt ends and cleans up.
    if (Connecting) {
        CancelConnect();
        return;
    }
    switch (CommMode) {
    case cmSerial:
    case cmTCP: StopWorker(); break;
    // The UDP socket is closed but kept, so the next UDP open binds it again.
    case cmUDP: Udp->close(); break;
    default: break;
    }
    // The thread has ended: a loss it reported belongs to the link just closed, and so does
    // the outcome of a write handed to it.
    Events.Clear();
    Handed.reset();
    CommMode = cmClosed;
}

// Entries from FirstSerialEntry onwards are checked, so the network entries are never carried
// over. An entry that the new enumeration lacks, both by name and by device, is kept with its
// friendly name while its path still exists.
void TComm::RescanPorts() {
    QList<TSerialPortEntry> found = SerialEntries();
    QList<TSerialPortEntry> kept;
    for (qsizetype i = FirstSerialEntry; i < Ports.size(); ++i) {
        const auto same = [&](auto Match) {
            return std::any_of(found.begin(), found.end(), Match);
        };
        // A path typed by hand may name a device that is listed under its by-id link.
        const bool listed =
            same([&](const auto& e) { return e.PortName == Ports[i]; }) ||
            same([&](const auto& e) { return SameSerialPort(e.PortName, Ports[i]); });
        if (!listed && (PortSource ? PortSource->Exists(Ports[i]) : QFileInfo::exists(Ports[i])))
            kept.append({FriendlyPorts.value(i), Ports[i]});
    }
    BuildPortLists(found + kept, Ports, FriendlyPorts);
}

QList<TSerialPortEntry> TComm::SerialEntries() const {
    if (!PortSource) return {};
    QList<TSerialPortEntry> found = PortSource->Ports();
    SortSerialPorts(found);
    return found;
}

void TComm::SetSpeed(int Speed) {
    // A request outside serial mode, or with an index outside the table, is ignored without error.
    if (CommMode != cmSerial || Speed < 0 || Speed >= BaudRateCount) return;
    const qint32 baud = BaudRates[Speed];
    RxThread->Call([baud](TRXWorker& w) { w.SetSpeed(baud); });
}

bool TComm::WriteWorker(const QByteArray& Data, QString& Error) {
    bool ok = false;
    RxThread->Call([&](TRXWorker& w) { ok = w.Write(Data, Error); });
    return ok;
}

QByteArray TComm::FramedLine(const QByteArray& S) const {
    QByteArray framed = FrameNmea(S);
    // Written as a line: the connection's own line end follows the framed sentence.
    if (CommMode == cmTCP) framed += "\r\n";
    return framed;
}

void TComm::HandNmea(const QByteArray& S) {
    // UDP is sent at once through SendNmea, and on a closed link SendNmea returns without doing
    // anything.
    if (CommMode != cmSerial && CommMode != cmTCP) {
        SendNmea(S);
        return;
    }
    if (S.isEmpty()) return;
    // At most one write is outstanding. The previous write's failure is raised here, before the
    // new sentence is handed over.
    TakeWrite();
    auto write = std::make_shared<THandedWrite>();
    // The shared result outlives both the worker's lambda and Handed, whichever ends first.
    const bool handed = RxThread->Hand([write, data = FramedLine(S)](TRXWorker& w) {
        write->Ok = w.Write(data, write->Error);
        write->End.Set();
    });
    if (!handed) { // the thread has ended: the write fails, it is not waited for
        write->Error = QCoreApplication::translate("TComm", "The link is lost; nothing was sent.");
        write->End.Set();
    }
    Handed = std::move(write);
}

void TComm::TakeWrite() {
    // Handed is cleared before the wait, so a failure is raised only once.
    const std::shared_ptr<THandedWrite> write = std::exchange(Handed, nullptr);
    if (!write) return;
    write->End.Wait();
    if (!write->Ok) throw ECommError(write->Error);
}

void TComm::SendNmea(const QByteArray& S) {
    if (S.isEmpty() || CommMode == cmClosed) return;
    if (CommMode == cmSerial || CommMode == cmTCP) {
        // The receive thread writes; this waits for its end.
        HandNmea(S);
        TakeWrite();
        return;
    }
    const QByteArray framed = FramedLine(S);
    if (UdpPeer.isNull())
        throw ECommError(
            QCoreApplication::translate("TComm", "Unable to send to '%1': unknown host.").arg(Host));
    // A datagram that is written short raises the socket's error.
    if (Udp->writeDatagram(framed, UdpPeer, static_cast<quint16>(Port)) != framed.size())
        throw ECommError(Udp->errorString());
}

void TComm::OnUdpReadyRead() {
    while (Udp->hasPendingDatagrams()) {
        QHostAddress sender;
        QByteArray data;
        // pendingDatagramSize can be negative, and the buffer is then sized to zero instead.
        data.resize(Udp->pendingDatagramSize() > 0 ? Udp->pendingDatagramSize() : 0);
        const qint64 n = Udp->readDatagram(data.data(), data.size(), &sender);
        if (n < 0) continue;
        if (FilterUDP && !FromHost(sender)) continue;
        // Feed appends only complete lines and keeps a partial one for the next datagram. PushAll
        // moves the lines out and clears UdpBatch, so the list is reused.
        UdpAssembler.Feed(data.constData(), n, UdpBatch);
        Queue.PushAll(UdpBatch);
    }
}

bool TComm::FromHost(const QHostAddress& Sender) const {
    return std::any_of(UdpHostAddresses.begin(), UdpHostAddresses.end(), [&](const auto& a) {
        // An IPv4-mapped IPv6 sender matches the IPv4 address it carries.
        return a.isEqual(Sender, QHostAddress::ConvertV4MappedToIPv4);
    });
}

quint16 TComm::BoundUDPPort() const {
    return Udp->localPort();
}

void TComm::EnterLinkMode() {
    // This does nothing without a receive thread or on UDP.
    if (!RxThread || (CommMode != cmSerial && CommMode != cmTCP)) return;
    RxThread->Call([](TRXWorker& w) { w.SetLinkMode(true); });
}

void TComm::ExitLinkMode() {
    if (!RxThread || (CommMode != cmSerial && CommMode != cmTCP)) return;
    RxThread->Call([](TRXWorker& w) { w.SetLinkMode(false); });
}

void TComm::Send(const TPacket& P) {
    if (CommMode != cmSerial && CommMode != cmTCP) return;
    TakeWrite();
    QString error;
    // A failed write raises only on TCP. On serial this method ignores the failure.
    if (!WriteWorker(FramePacket(P), error) && CommMode == cmTCP) throw ECommError(error);
}

TRxState TComm::Recv(TPacket& P, int TimeoutMs) {
    // On UDP or a closed link it returns stIdle at once, without waiting.
    if (CommMode != cmSerial && CommMode != cmTCP) return stIdle;
    return Receiver.Recv(P, TimeoutMs);
}
