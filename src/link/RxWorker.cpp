#include "link/RxWorker.h"

#include <QNetworkProxy>
#include <QSerialPort>
#include <QTcpSocket>

TRXWorker::TRXWorker(TLineQueue& Queue, TPacketReceiver& Receiver)
    : Queue(Queue), Receiver(Receiver) {
    Buffer.resize(16384);
}

TRXWorker::~TRXWorker() {
    Close();
}

bool TRXWorker::OpenSerial(const QString& Path, qint32 Baud, QString& Error, int& ErrorCode) {
    Close();
    Serial = new QSerialPort(this);
    Serial->setPortName(Path);
    if (!Serial->open(QIODevice::ReadWrite)) {
        Error = Serial->errorString();
        ErrorCode = Serial->error();
        delete Serial;
        Serial = nullptr;
        return false;
    }
    // Binary 8N1, no flow control, DTR and RTS held off.
    Serial->setBaudRate(Baud);
    Serial->setDataBits(QSerialPort::Data8);
    Serial->setParity(QSerialPort::NoParity);
    Serial->setStopBits(QSerialPort::OneStop);
    Serial->setFlowControl(QSerialPort::NoFlowControl);
    Serial->setDataTerminalReady(false);
    Serial->setRequestToSend(false);
    Serial->clearError();
    Dev = Serial;
    connect(Serial, &QIODevice::readyRead, this, &TRXWorker::OnReadyRead);
    return true;
}

bool TRXWorker::ConnectTcp(const QString& Host, quint16 Port, int TimeoutMs, QString& Error) {
    Close();
    Tcp = new QTcpSocket(this);
    Tcp->setProxy(QNetworkProxy::NoProxy); // a local device: no system proxy
    Tcp->connectToHost(Host, Port);
    if (!Tcp->waitForConnected(TimeoutMs)) {
        Error = Tcp->error() == QAbstractSocket::SocketTimeoutError
                    ? QStringLiteral("Connect timed out.")
                    : Tcp->errorString();
        delete Tcp;
        Tcp = nullptr;
        return false;
    }
    Tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Dev = Tcp;
    connect(Tcp, &QIODevice::readyRead, this, &TRXWorker::OnReadyRead);
    return true;
}

bool TRXWorker::Write(const QByteArray& Data, QString& Error) {
    if (Serial) {
        // A serial write failure is not reported, as on any plain serial line.
        Serial->write(Data);
        Serial->waitForBytesWritten(1000);
        return true;
    }
    if (Tcp) {
        if (Tcp->state() != QAbstractSocket::ConnectedState || Tcp->write(Data) != Data.size()) {
            Error = Tcp->state() == QAbstractSocket::ConnectedState
                        ? Tcp->errorString()
                        : QStringLiteral("Connection closed by the peer.");
            return false;
        }
        Tcp->flush();
        return true;
    }
    return true;
}

void TRXWorker::SetLinkMode(bool On) {
    Assembler.Reset();
    Receiver.Reset();
    LinkMode = On;
}

void TRXWorker::SetSpeed(qint32 Baud) {
    if (Serial) Serial->setBaudRate(Baud);
}

void TRXWorker::Close() {
    Dev = nullptr;
    if (Serial) {
        Serial->disconnect(this);
        Serial->close();
        delete Serial;
        Serial = nullptr;
    }
    if (Tcp) {
        Tcp->disconnect(this);
        Tcp->abort();
        delete Tcp;
        Tcp = nullptr;
    }
}

void TRXWorker::OnReadyRead() {
    while (Dev) {
        const qint64 n = Dev->read(Buffer.data(), Buffer.size());
        if (n <= 0) break;
        if (LinkMode) {
            Receiver.Feed(reinterpret_cast<const uint8_t*>(Buffer.constData()), n);
        } else {
            Assembler.Feed(Buffer.constData(), n, Batch);
            Queue.PushAll(Batch);
        }
    }
}
