// The port lists after a lost link: a USB adapter that was unplugged comes back as a new
// device node, perhaps under another name, and the user must be able to choose it.

#include "app/Session.h"

#include <QFileSystemWatcher>

namespace {
// Serial device nodes appear and vanish here (pseudo-terminals live below it, in /dev/pts,
// and do not wake the watcher).
const QString DeviceDir = QStringLiteral("/dev");
} // namespace

void TSession::RescanPorts() {
    const QStringList old = Comm.Ports;
    Comm.RescanPorts();
    if (Comm.Ports != old || Comm.FriendlyPorts.size() != old.size()) Ui.PortListChanged(old);
}

void TSession::WatchPorts(bool On) {
    if (!On) {
        delete PortWatcher;
        PortWatcher = nullptr;
        return;
    }
    if (PortWatcher) return;
    PortWatcher = new QFileSystemWatcher(this);
    // Only while disconnected after a loss: no inotify traffic during normal work.
    if (!PortWatcher->addPath(DeviceDir)) return;
    connect(PortWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { RescanPorts(); });
}
