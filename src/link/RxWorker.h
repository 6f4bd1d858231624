#pragma once
// The receive side of a serial or TCP channel: the serial port or socket, the line
// assembler and the packet receiver. It lives on the receive thread (TRXThread).

#include "link/LineQueue.h"
#include "link/Packet.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QIODevice;
class QSerialPort;
class QTcpSocket;

class TRXWorker : public QObject {
    Q_OBJECT
public:
    TRXWorker(TLineQueue& Queue, TPacketReceiver& Receiver);
    ~TRXWorker() override;

    // All of these run on the receive thread.
    bool OpenSerial(const QString& Path, qint32 Baud, QString& Error, int& ErrorCode);
    bool ConnectTcp(const QString& Host, quint16 Port, int TimeoutMs, QString& Error);
    bool Write(const QByteArray& Data, QString& Error);
    void SetLinkMode(bool On);
    void SetSpeed(qint32 Baud);
    void Close();

    bool LinkMode = false;
    TLineAssembler Assembler;

private:
    void OnReadyRead();

    TLineQueue& Queue;
    TPacketReceiver& Receiver;
    QSerialPort* Serial = nullptr;
    QTcpSocket* Tcp = nullptr;
    QIODevice* Dev = nullptr;
    QList<QByteArray> Batch;
    QByteArray Buffer;
};
