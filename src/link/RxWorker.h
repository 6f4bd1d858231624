#pragma once
// The receive side of a serial or TCP channel: the serial port or socket, the line
// assembler and the packet receiver. It lives on the receive thread (TRXThread).

#include "link/LineQueue.h"
#include "link/LinkEvents.h"
#include "link/Packet.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>

class QIODevice;
class QSerialPort;
class QTcpSocket;

class TRXWorker : public QObject {
    Q_OBJECT
public:
    TRXWorker(TLineQueue& Queue, TPacketReceiver& Receiver, TLinkEvents& Events);
    ~TRXWorker() override;

    // All of these run on the receive thread.
    bool OpenSerial(const QString& Path, qint32 Baud, QString& Error, int& ErrorCode);
    // Waits for the connection in a loop of its own, so that Cancel (set from any thread)
    // ends the wait within a few milliseconds; cancelled, it fails with an empty Error.
    bool ConnectTcp(const QString& Host, quint16 Port, int TimeoutMs, QString& Error,
                    const std::atomic<bool>& Cancel);
    // False with the reason in Error when Data did not go out whole. A serial write that the
    // device does not take within WriteTimeoutMs is discarded, never delivered later.
    bool Write(const QByteArray& Data, QString& Error);
    void SetLinkMode(bool On);
    void SetSpeed(qint32 Baud);
    void Close();

    bool LinkMode = false;
    TLineAssembler Assembler;

    static constexpr int WriteTimeoutMs = 1000;
    static constexpr int CancelPollMs = 20;
    // Bytes that may wait for the device or the peer; more is refused, not buffered.
    static constexpr qint64 MaxPendingWrite = 64 * 1024;

private:
    void OnReadyRead();
    bool WriteSerial(const QByteArray& Data, QString& Error);
    bool WriteTcp(const QByteArray& Data, QString& Error);
    // The channel died: stop using it (at once, so a failing descriptor cannot spin the
    // thread) and tell the session once.
    void Lost(const QString& Why);

    TLineQueue& Queue;
    TPacketReceiver& Receiver;
    TLinkEvents& Events;
    QSerialPort* Serial = nullptr;
    QTcpSocket* Tcp = nullptr;
    QIODevice* Dev = nullptr;
    QList<QByteArray> Batch;
    QByteArray Buffer;
    // A timed-out write may have left half a sentence on the wire; the next write ends it
    // first so that the device drops it instead of joining it to the next command.
    bool LineCut = false;
    bool Failed = false; // the channel died; writes fail until the next open
};
