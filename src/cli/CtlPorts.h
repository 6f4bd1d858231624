#pragma once
// hnxctl ports: the serial ports as the window's port list shows them (no multiplexer
// session).

#include "cli/CtlArgs.h"
#include "link/SerialPorts.h"
#include "session/PortEntry.h"

#include <QByteArray>
#include <QList>

// One "PATH<TAB>NAME" line per port, or with Json one object:
// {"ports": [{"path", "name", "device"}]} (non-ASCII as \u escapes).
QByteArray PortsListing(const QList<TSerialPortEntry>& Entries, bool Json);

int CtlPorts(const TCtlArgs& A);

// The port a verb connects to: -c, else $HNXCTL_PORT, else the one hnxctl itself used last,
// else the window's last. Text: the port as -c would name it; Note: "Using X (last used)"
// when it was not given by -c. Nullopt with the reason in Error.
std::optional<TPortEntry> ChooseCtlPort(const TCtlArgs& A, const QStringList& Ports,
                                        const QStringList& FriendlyPorts, QString& Text,
                                        QString& Note, QString& Error);
// The port that answered, for the next run without -c.
void RememberCtlPort(const QString& Text);
