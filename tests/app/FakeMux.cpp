/*
 * Serves one client at a time. A new connection replaces Client and clears the line buffer, and
 * data from older sockets is ignored. Incoming bytes are split into lines and recorded. Each
 * line's text before the checksum is matched against Replies, whose lines are sent back framed.
 */
#include "FakeMux.h"

#include "link/Comms.h"

#include <QTcpServer>
#include <QTcpSocket>

TFakeMux::TFakeMux() : Server(new QTcpServer(this)) {
    // Port 0 lets the system pick a free port, which Port() reports.
    Server->listen(QHostAddress::LocalHost, 0);
    connect(Server, &QTcpServer::newConnection, this, [this] {
        QTcpSocket* Socket = Server->nextPendingConnection();
        Client = Socket;
        Buffer.clear();
        connect(Socket, &QTcpSocket::readyRead, this, [this, Socket] { OnData(Socket); });
        connect(Socket, &QTcpSocket::disconnected, this, [this, Socket] {
            if (Client == Socket) Client = nullptr;
            Socket->deleteLater();
        });
    });
}

quint16 TFakeMux::Port() const {
    return Server->serverPort();
}

void TFakeMux::Send(const QByteArray& Line) {
    if (!Client) return;
    QByteArray Framed = TComm::FrameNmea(Line);
    // The line break is added only when framing left it off.
    if (!Framed.endsWith("\r\n")) Framed += "\r\n";
    Client->write(Framed);
    Client->flush();
}

bool TFakeMux::HasReceived(const QByteArray& Prefix) const {
    for (const QByteArray& L : Received)
        if (L.startsWith(Prefix)) return true;
    return false;
}

void TFakeMux::DropClient() {
    if (Client) Client->disconnectFromHost();
}

void TFakeMux::OnData(QTcpSocket* Socket) {
    if (Socket != Client) return; // an earlier connection's last words
    Buffer += Socket->readAll();
    qsizetype End;
    while ((End = Buffer.indexOf('\n')) >= 0) {
        QByteArray Line = Buffer.left(End);
        Buffer.remove(0, End + 1);
        while (Line.endsWith('\r'))
            Line.chop(1);
        // Blank lines, such as a lone CR LF, are neither recorded nor answered.
        if (Line.isEmpty()) continue;
        Received << Line;
        const qsizetype Star = Line.indexOf('*');
        const QByteArray Bare = Star < 0 ? Line : Line.left(Star);
        // A key matches the whole bare line or its first field: key "$PXYZ" answers "$PXYZ" and
        // "$PXYZ,1" but not "$PXYZA".
        for (auto It = Replies.cbegin(); It != Replies.cend(); ++It)
            if (Bare == It.key() || Bare.startsWith(It.key() + ','))
                for (const QByteArray& Reply : It.value())
                    Send(Reply);
    }
}
