#include "link/RxWorker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <poll.h>

namespace {
// A terminal that hung up (unplugged adapter, closed pseudo-terminal) polls as hung up or in
// error from then on. A read that found nothing on a terminal that does not is no loss: the
// bytes that made it readable were flushed before the read came.
bool TerminalGone(int Fd) {
    pollfd p{Fd, POLLIN, 0};
    return Fd < 0 || ::poll(&p, 1, 0) < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
} // namespace

TRXWorker::TRXWorker(TLineQueue& Queue, TPacketReceiver& Receiver, TLinkEvents& Events)
    : Queue(Queue), Receiver(Receiver), Events(Events) {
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
    LineCut = false;
    Failed = false;
    connect(Serial, &QIODevice::readyRead, this, &TRXWorker::OnReadyRead);
    connect(Serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError E) {
        // Framing, parity and break conditions are line noise, and time-outs belong to the
        // waits that asked for them; the rest means the device is gone or unusable.
        switch (E) {
        case QSerialPort::ResourceError:
        case QSerialPort::ReadError: // a hung-up terminal reads end-of-file or EIO
            if (!TerminalGone(int(Serial->handle()))) {
                Serial->clearError();
                break;
            }
            Lost(QCoreApplication::translate("TComm", "The device was unplugged or has hung up."));
            break;
        case QSerialPort::DeviceNotFoundError:
        case QSerialPort::PermissionError:
            Lost(QCoreApplication::translate("TComm", "The device was unplugged or has hung up."));
            break;
        case QSerialPort::WriteError:
            Lost(QCoreApplication::translate("TComm", "Writing to the device failed (%1).")
                     .arg(Serial->errorString()));
            break;
        default: break;
        }
    });
    return true;
}

bool TRXWorker::ConnectTcp(const QString& Host, quint16 Port, int TimeoutMs, QString& Error,
                           const std::atomic<bool>& Cancel) {
    Close();
    Tcp = new QTcpSocket(this);
    Tcp->setProxy(QNetworkProxy::NoProxy); // a local device: no system proxy
    Tcp->connectToHost(Host, Port);
    {
        QEventLoop Loop;
        QTimer Deadline, Poll;
        Deadline.setSingleShot(true);
        connect(Tcp, &QAbstractSocket::connected, &Loop, &QEventLoop::quit);
        connect(Tcp, &QAbstractSocket::errorOccurred, &Loop, &QEventLoop::quit);
        connect(&Deadline, &QTimer::timeout, &Loop, &QEventLoop::quit);
        connect(&Poll, &QTimer::timeout, &Loop, [&] {
            if (Cancel) Loop.quit();
        });
        Deadline.start(TimeoutMs);
        Poll.start(CancelPollMs);
        if (Tcp->state() != QAbstractSocket::ConnectedState &&
            Tcp->error() == QAbstractSocket::UnknownSocketError)
            Loop.exec();
    }
    if (Tcp->state() != QAbstractSocket::ConnectedState) {
        const QString Target = QStringLiteral("%1:%2").arg(Host).arg(Port);
        if (Cancel)
            Error.clear();
        else if (Tcp->state() != QAbstractSocket::UnconnectedState)
            Error = QCoreApplication::translate("TComm", "No answer from %1 within %2 s.")
                        .arg(Target)
                        .arg(TimeoutMs / 1000.0);
        else if (Tcp->error() == QAbstractSocket::ConnectionRefusedError)
            Error = QCoreApplication::translate("TComm", "Connection refused by %1.").arg(Target);
        else if (Tcp->error() == QAbstractSocket::HostNotFoundError)
            Error = QCoreApplication::translate("TComm", "The host %1 was not found.").arg(Host);
        else
            Error = QCoreApplication::translate("TComm", "Unable to connect to %1: %2")
                        .arg(Target, Tcp->errorString());
        Tcp->abort();
        delete Tcp;
        Tcp = nullptr;
        return false;
    }
    Tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Dev = Tcp;
    Failed = false;
    connect(Tcp, &QIODevice::readyRead, this, &TRXWorker::OnReadyRead);
    connect(Tcp, &QAbstractSocket::disconnected, this, [this] {
        Lost(QCoreApplication::translate("TComm", "The connection was closed by the multiplexer."));
    });
    connect(Tcp, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError E) {
        if (E == QAbstractSocket::RemoteHostClosedError)
            Lost(QCoreApplication::translate("TComm",
                                             "The connection was closed by the multiplexer."));
        else if (E != QAbstractSocket::SocketTimeoutError)
            Lost(Tcp ? Tcp->errorString() : QString());
    });
    return true;
}

void TRXWorker::Lost(const QString& Why) {
    if (!Dev) return; // reported already, or closed on purpose
    Dev = nullptr;
    Failed = true;
    Events.PostLost(Why.isEmpty() ? QCoreApplication::translate("TComm", "The link failed.") : Why);
    // Closing from inside the port's own signal would pull the object from under Qt's feet;
    // the notifiers stop as soon as the loop gets back here.
    QMetaObject::invokeMethod(
        this, [this] { Close(); }, Qt::QueuedConnection);
}

bool TRXWorker::Write(const QByteArray& Data, QString& Error) {
    if (Failed) {
        Error = QCoreApplication::translate("TComm", "The link is lost; nothing was sent.");
        return false;
    }
    if (Serial) return WriteSerial(Data, Error);
    if (Tcp) return WriteTcp(Data, Error);
    return true;
}

bool TRXWorker::WriteSerial(const QByteArray& Data, QString& Error) {
    // Packets carry their own framing; only a sentence needs the cut line ended.
    const QByteArray out = LineCut && !LinkMode ? "\r\n" + Data : Data;
    if (Serial->bytesToWrite() + out.size() > MaxPendingWrite) {
        Error = QCoreApplication::translate(
                    "TComm", "The serial port is not taking data; %1 bytes not sent.")
                    .arg(Data.size());
        return false;
    }
    if (Serial->write(out) != out.size()) {
        Error = Serial->errorString();
        Lost(Error);
        return false;
    }
    LineCut = false;
    QDeadlineTimer deadline(WriteTimeoutMs);
    while (!Failed && Serial->bytesToWrite() > 0 && !deadline.hasExpired())
        Serial->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
    if (Failed) { // the wait saw the device fail
        Error =
            QCoreApplication::translate("TComm", "The serial port failed; the data was not sent.");
        return false;
    }
    if (Serial->bytesToWrite() == 0) return true;
    // The device stopped taking data. What is left must not go out minutes later as a
    // command the tool has given up on: drop it from our buffer and the driver's. The
    // driver may have held the head of this or the last sentence, so the line is cut.
    const qint64 left = Serial->bytesToWrite();
    Serial->clear(QSerialPort::Output);
    LineCut = true;
    Error = QCoreApplication::translate(
                "TComm", "The multiplexer did not take the data within %1 ms; %2 of %3 bytes "
                         "not sent.")
                .arg(WriteTimeoutMs)
                .arg(left)
                .arg(out.size());
    return false;
}

bool TRXWorker::WriteTcp(const QByteArray& Data, QString& Error) {
    if (Tcp->state() != QAbstractSocket::ConnectedState) {
        Error = QCoreApplication::translate("TComm", "Connection closed by the peer.");
        return false;
    }
    if (Tcp->bytesToWrite() + Data.size() > MaxPendingWrite) {
        Error = QCoreApplication::translate("TComm",
                                            "The multiplexer is not reading; %1 bytes not sent.")
                    .arg(Data.size());
        return false;
    }
    if (Tcp->write(Data) != Data.size()) {
        Error = Tcp->errorString();
        return false;
    }
    Tcp->flush();
    return true;
}

void TRXWorker::SetLinkMode(bool On) {
    Assembler.Reset();
    Receiver.Reset();
    LinkMode = On;
    LineCut = false;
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
