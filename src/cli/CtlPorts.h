#pragma once
// hnxctl ports: the serial ports as the window's port list shows them (no multiplexer
// session).

#include "cli/CtlArgs.h"
#include "link/SerialPorts.h"

#include <QByteArray>
#include <QList>

// One "PATH<TAB>NAME" line per port, or with Json one object:
// {"ports": [{"path", "name", "device"}]} (non-ASCII as \u escapes).
QByteArray PortsListing(const QList<TSerialPortEntry>& Entries, bool Json);

int CtlPorts(const TCtlArgs& A);
