#pragma once
// Serial port enumeration and the words used when a port cannot be opened.

#include <QList>
#include <QSerialPort>
#include <QString>
#include <QStringList>

struct TSerialPortEntry {
    QString FriendlyName; // "USB Serial (ttyUSB0)"
    QString PortName;     // "/dev/ttyUSB0"
};

// The serial ports present now, sorted by display name without regard to case.
QList<TSerialPortEntry> ListSerialPorts();

// The port lists as shown to the user: "UDP All", "UDP", "TCP", then the serial ports in
// the order given.
void BuildPortLists(const QList<TSerialPortEntry>& Serial, QStringList& Ports,
                    QStringList& FriendlyPorts);

// Sorts entries by display name, ignoring case.
void SortSerialPorts(QList<TSerialPortEntry>& Entries);

// A message a Linux user can act on when opening Path failed with Error; empty when the
// caller's general "may be opened by another application" message fits best (a port that
// this user may open but another program holds).
QString SerialOpenErrorText(const QString& Path, QSerialPort::SerialPortError Error);
