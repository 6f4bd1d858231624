#pragma once
// Serial port enumeration, the names the port list shows, and the words used when a port
// cannot be opened.
//
// A USB adapter gets a new device node (ttyUSB0, ttyUSB1, ...) in the order the adapters were
// plugged in; udev's /dev/serial/by-id links name the adapter itself. Where such a link points
// to a port, the link is what the list opens and what the window stores, so the same adapter
// is found again whatever node it got this time.

#include <QHash>
#include <QList>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <memory>

struct TSerialPortEntry {
    QString FriendlyName; // "USB Serial — FTDI FT230X Basic UART (ttyUSB0)"
    QString PortName;     // what is opened: "/dev/serial/by-id/usb-FTDI_...", or "/dev/ttyUSB0"
    QString Device = {};  // the device node: "/dev/ttyUSB0" (empty: PortName is the node)
};

// One serial device as the system reports it.
struct TSerialDevice {
    QString Location;     // "/dev/ttyUSB0"
    QString Description;  // "FT230X Basic UART"
    QString Manufacturer; // "FTDI"
};

// Where the serial ports come from: the system, or a test's own list.
class ISerialPortSource {
public:
    virtual ~ISerialPortSource() = default;
    // The serial ports present now, named as the port list shows them, in any order.
    virtual QList<TSerialPortEntry> Ports() = 0;
    // Whether a device typed in by hand (not listed by Ports) is still there.
    virtual bool Exists(const QString& Path);
};

// The system's ports (QSerialPortInfo), named after the links in ByIdDir.
class TSystemPortSource : public ISerialPortSource {
public:
    static constexpr const char* DefaultByIdDir = "/dev/serial/by-id";
    explicit TSystemPortSource(QString ByIdDir = QString::fromLatin1(DefaultByIdDir))
        : ByIdDir(std::move(ByIdDir)) {}
    // Enumerating reads much of sysfs; while /dev, the by-id folder and udev's database
    // folder are unchanged (a device that comes or goes changes them), the last list stands.
    QList<TSerialPortEntry> Ports() override;

private:
    QString ByIdDir;
    QByteArray Stamp; // of the folders when Last was made; empty: nothing listed yet
    QList<TSerialPortEntry> Last;
};

// The links in Dir by the device node each resolves to; the first link in name order wins
// when several name one device. Empty when Dir does not exist.
QHash<QString, QString> SerialLinksByDevice(const QString& Dir);

// The entries for Devices: a device with a link in Links is opened through the link and shown
// as "USB Serial — <manufacturer> <description> (ttyUSB0)", one without as
// "<description> (ttyUSB0)" or its bare node name. Sorted as SortSerialPorts does.
QList<TSerialPortEntry> NameSerialPorts(const QList<TSerialDevice>& Devices,
                                        const QHash<QString, QString>& Links);

// The serial ports present now, sorted by display name without regard to case.
QList<TSerialPortEntry> ListSerialPorts();

// The port lists as shown to the user: "UDP All", "UDP", "TCP", then the serial ports in
// the order given.
void BuildPortLists(const QList<TSerialPortEntry>& Serial, QStringList& Ports,
                    QStringList& FriendlyPorts);

// Sorts entries by display name, ignoring case.
void SortSerialPorts(QList<TSerialPortEntry>& Entries);

// True when the port paths A and B open the same device: the same text, or both resolving to
// one existing node (a by-id link and the node it points to).
bool SameSerialPort(const QString& A, const QString& B);

// The position of Path among the serial entries of a port list (from First on): the entry
// with that very path, else one that resolves to the same device; -1 when none.
int FindSerialPort(const QStringList& Ports, const QString& Path, int First);

// A message a Linux user can act on when opening Path failed with Error; empty when the
// caller's general "may be opened by another application" message fits best (a port that
// this user may open but another program holds).
QString SerialOpenErrorText(const QString& Path, QSerialPort::SerialPortError Error);
