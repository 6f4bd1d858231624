/*
 * Parses the listen address and serves received lines to TCP clients, with each client's unsent
 * bytes kept bounded. Start stops any earlier listener before binding, and OnNewConnection adds
 * each pending socket to Clients. Offer turns a line into its served form through Serve and writes
 * it to every client, dropping a client whose queue would grow too large. Sockets leave Clients
 * only through Remove or Stop; both cut the socket's signals to the relay, abort it and defer its
 * deletion.
 */
#include "session/LineRelay.h"

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstring>

// Host and port are parsed into locals, and Into changes only when both are valid; an empty part
// keeps Into's value. Text with two or more colons and no brackets is taken whole as the host, as
// a bare IPv6 address is. Example: "[::1]:2000" gives host "::1" and port 2000, while ":2000"
// keeps the address.
bool TRelayOptions::ParseListen(const QString& Text, TRelayOptions& Into, QString& Error) {
    QString host = Text.trimmed(), port;
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype end = host.indexOf(QLatin1Char(']'));
        if (end < 0)
            return Error = QCoreApplication::translate("TSession", "'%1': missing ']'").arg(Text),
                   false;
        port = host.mid(end + 1);
        host = host.mid(1, end - 1);
        if (!port.isEmpty() && !port.startsWith(QLatin1Char(':')))
            return Error = QCoreApplication::translate("TSession", "'%1' is not ADDRESS:PORT")
                               .arg(Text),
                   false;
        // For "[::1]" the port text is empty, so Into's port stays.
        port = port.mid(1);
    } else if (host.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = host.indexOf(QLatin1Char(':'));
        port = host.mid(colon + 1);
        host.truncate(colon);
    }
    QHostAddress address = Into.Address;
    if (!host.isEmpty() && !address.setAddress(host))
        return Error =
                   QCoreApplication::translate("TSession", "'%1' is not an IP address").arg(host),
               false;
    quint16 number = Into.Port;
    if (!port.isEmpty()) {
        bool ok = false;
        const uint p = port.toUInt(&ok);
        // The upper bound keeps the narrowing cast below from wrapping; "70000" is refused here
        // instead of becoming 4464.
        if (!ok || p > 65535)
            return Error =
                       QCoreApplication::translate("TSession", "'%1' is not a valid port number")
                           .arg(port),
                   false;
        number = static_cast<quint16>(p);
    }
    Into.Address = address;
    Into.Port = number;
    return true;
}

TLineRelay::TLineRelay(QObject* Parent) : QObject(Parent), Server(new QTcpServer(this)) {
    Server->setProxy(QNetworkProxy::NoProxy);
    connect(Server, &QTcpServer::newConnection, this, &TLineRelay::OnNewConnection);
}

TLineRelay::~TLineRelay() {
    // The signals would reach a window that is being taken down.
    blockSignals(true);
    Stop();
}

bool TLineRelay::Start(const TRelayOptions& Options, QString* Error) {
    // The old listener and its clients go before binding again. Opt takes the new options even
    // when listen then fails.
    Stop();
    Opt = Options;
    if (!Server->listen(Opt.Address, Opt.Port)) {
        if (Error)
            *Error =
                QCoreApplication::translate("TSession", "Unable to share the data on %1:%2: %3")
                    .arg(Opt.Address.toString())
                    .arg(Opt.Port)
                    .arg(Server->errorString());
        return false;
    }
    return true;
}

void TLineRelay::Stop() {
    Server->close();
    const bool had = !Clients.isEmpty();
    // Clients is emptied before the loop. Cutting each socket's connections to the relay before
    // abort keeps its disconnected or error signal from reaching Remove.
    for (QTcpSocket* c : std::exchange(Clients, {})) {
        c->disconnect(this);
        c->abort();
        c->deleteLater();
    }
    // Emitted only when there were readers, so the Stop each Start begins with is silent on an
    // idle relay.
    if (had) Q_EMIT ReadersChanged(0);
}

bool TLineRelay::Active() const {
    return Server->isListening();
}

quint16 TLineRelay::Port() const {
    return Server->serverPort();
}

QByteArray TLineRelay::Serve(const QByteArray& Line, const TRelayOptions& Options) {
    qsizetype start = 0;
    // TAG blocks: "\...\" in front of the sentence, possibly more than one.
    while (start < Line.size() && Line[start] == '\\') {
        const qsizetype end = Line.indexOf('\\', start + 1);
        if (end < 0) break;
        start = end + 1;
    }
    if (start >= Line.size()) return {};
    // Requiring more than 5 bytes from start keeps the four-byte compare after the '$' or '!'
    // inside the line.
    if (!Options.WithPKWM && Line.size() - start > 5 &&
        (Line[start] == '$' || Line[start] == '!') &&
        std::memcmp(Line.constData() + start + 1, "PKWM", 4) == 0)
        return {};
    QByteArray out;
    // Start 0 means there were no tags, so the whole line is copied either way; the reserve leaves
    // room for CR LF.
    if (Options.KeepTags || start == 0) {
        out.reserve(Line.size() + 2);
        out += Line;
    } else {
        out.reserve(Line.size() - start + 2);
        out.append(Line.constData() + start, Line.size() - start);
    }
    out += "\r\n";
    return out;
}

void TLineRelay::Offer(const QByteArray& Line) {
    if (Clients.isEmpty()) return;
    const QByteArray out = Serve(Line, Opt);
    if (out.isEmpty()) return;
    // Iterated over a copy: dropping a client changes the list.
    const QList<QTcpSocket*> clients = Clients;
    for (QTcpSocket* c : clients) {
        const qint64 queued = c->bytesToWrite();
        // Queued bytes plus this line are checked, so a queue may reach QueueBytes exactly. With
        // 262144, 262130 already queued and a 20-byte line, 262150 is over and the client is
        // dropped.
        if (queued + out.size() > Opt.QueueBytes) {
            ++DropCount;
            const QString peer =
                QStringLiteral("%1:%2").arg(c->peerAddress().toString()).arg(c->peerPort());
            Remove(c);
            Q_EMIT ClientDropped(peer);
            continue;
        }
        c->write(out);
        Peak = std::max(Peak, queued + out.size());
    }
}

void TLineRelay::OnNewConnection() {
    while (QTcpSocket* c = Server->nextPendingConnection()) {
        // Lines go out as they come; a reader should not wait for the next one to fill a packet.
        c->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Clients.append(c);
        // The lambda's context is the socket itself, so this read-and-discard stays connected
        // after Remove or Stop cuts the relay's connections.
        connect(c, &QTcpSocket::readyRead, c, [c] { c->readAll(); });
        connect(c, &QTcpSocket::disconnected, this, [this, c] { Remove(c); });
        connect(c, &QTcpSocket::errorOccurred, this, [this, c] { Remove(c); });
        Q_EMIT ReadersChanged(Readers());
    }
}

void TLineRelay::Remove(QTcpSocket* Client) {
    // Disconnection and an error can both arrive for one socket; the second call finds it gone and
    // does nothing.
    if (!Clients.removeOne(Client)) return;
    Client->disconnect(this);
    Client->abort();
    Client->deleteLater();
    Q_EMIT ReadersChanged(Readers());
}
