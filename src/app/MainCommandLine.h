#pragma once
// The command line of hnxconfig3: which port to connect to at start.
//
//   tcp://host[:port]      the "TCP" entry
//   udp://host[:port]      the "UDP" entry (datagrams from that host only)
//   udp-all://[host][:port] the "UDP All" entry (datagrams from anyone; the host defaults
//                          to the broadcast address)
//   a serial port          its name ("ttyUSB0"), device path ("/dev/ttyUSB0") or display
//                          name as the port list shows it; a path the list does not know
//                          (a pseudo-terminal, say) is added to it.

#include <QString>
#include <QStringList>
#include <optional>

class TMainForm;

struct TPortEntry {
    int Entry = -1;     // position in the port list; -1: a serial path to add
    QString Host;       // network entries
    QString Port;       // network entries
    QString SerialPath; // Entry -1
};

// Nullopt with the reason in Error when Text names no port.
std::optional<TPortEntry> ParsePortEntry(const QString& Text, const QStringList& Ports,
                                         const QStringList& FriendlyPorts, QString& Error);

// Selects the entry in the window's connection group and connects; false with the reason
// in Error when the text names no port (a failed connection is reported by the window).
bool ConnectTo(TMainForm& Form, const QString& Text, QString& Error);
