#pragma once
// Which port a front end connects to, from its text form (hnxconfig3 --connect, hnxctl -c):
//
//   tcp://host[:port]      the "TCP" entry
//   udp://host[:port]      the "UDP" entry (datagrams from that host only)
//   udp-all://[host][:port] the "UDP All" entry (datagrams from anyone; the host defaults
//                          to the broadcast address)
//   a serial port          its name ("ttyUSB0"), device path ("/dev/ttyUSB0") or display
//                          name as the port list shows it; a path the list does not know
//                          (a pseudo-terminal, say) is to be added to it; a bare "tty..."
//                          name the list does not know stands for /dev/<name>.
//   any other "scheme://"  refused
//
// The port is 10110 when the text names none.

#include <QString>
#include <QStringList>
#include <optional>

struct TPortEntry {
    int Entry = -1;     // position in the port list; -1: a serial path to add
    QString Host;       // network entries
    QString Port;       // network entries
    QString SerialPath; // Entry -1
    // "host:port" for the network entries, as TSession::Connect takes it.
    QString Resource() const { return Port.isEmpty() ? Host : Host + QLatin1Char(':') + Port; }
};

// Nullopt with the reason in Error when Text names no port.
std::optional<TPortEntry> ParsePortEntry(const QString& Text, const QStringList& Ports,
                                         const QStringList& FriendlyPorts, QString& Error);

// The port the window used last, from its settings ("Port" = the list position, "PortName" =
// a serial port's path, "IP", "NetPort"); nullopt when none was stored or the serial port
// stored by position only is gone.
std::optional<TPortEntry> SavedPortEntry(const QStringList& Ports);
