// The port lists while the tool runs: a USB adapter plugged in shows up, one pulled out goes,
// and one that comes back (perhaps as another device node) can be chosen again.

#include "session/Session.h"

void TSession::RescanPorts() {
    // Listing the ports is cheap; the window hears of it only when something changed, so an
    // idle tool repaints nothing.
    const QStringList old = Comm.Ports;
    const QStringList oldShown = Comm.FriendlyPorts;
    Comm.RescanPorts();
    if (Comm.Ports != old || Comm.FriendlyPorts != oldShown) Ui.PortListChanged(old);
}
