#pragma once
// Faults of the tool. The message is the text the user sees.

#include <QByteArray>
#include <QString>
#include <exception>

class EHNXError : public std::exception {
public:
    explicit EHNXError(QString msg) : Msg(std::move(msg)), Utf8(Msg.toUtf8()) {}
    const char* what() const noexcept override { return Utf8.constData(); }
    const QString& message() const noexcept { return Msg; }

private:
    QString Msg;
    QByteArray Utf8;
};

// Faults in a received sentence; the dispatcher drops such a line silently.
class ENmeaError : public EHNXError {
    using EHNXError::EHNXError;
};
// Faults of the device link and of the bootloader exchange.
class ECommError : public EHNXError {
    using EHNXError::EHNXError;
};
// The multiplexer did not answer in time.
class ETimeOut : public EHNXError {
    using EHNXError::EHNXError;
};
// A talker ID typed by the user is not acceptable.
class ETalkerID : public EHNXError {
    using EHNXError::EHNXError;
};
// Reading or writing a file failed.
class EInOutError : public EHNXError {
    using EHNXError::EHNXError;
};
