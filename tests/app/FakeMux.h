#pragma once
// A scripted peer on a loopback TCP port: records every line the tool sends and answers the
// lines it has a reply for. Small and exact where a test needs one particular reply.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;

class TFakeMux : public QObject {
    Q_OBJECT
public:
    TFakeMux();
    quint16 Port() const;

    // Lines (without checksum) answered when a sentence starting with Prefix arrives.
    QHash<QByteArray, QList<QByteArray>> Replies;
    QList<QByteArray> Received; // as received, without CR LF
    // Sends a line with its checksum and CR LF.
    void Send(const QByteArray& Line);
    // True when a received line starts with Prefix.
    bool HasReceived(const QByteArray& Prefix) const;
    void DropClient();
    bool HasClient() const { return Client != nullptr; }

private:
    void OnData(QTcpSocket* Socket);
    QTcpServer* Server;
    QTcpSocket* Client = nullptr;
    QByteArray Buffer;
};
