#include "link/Doorbell.h"

#include <QSocketNotifier>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

TDoorbell::TDoorbell(QObject* Parent) : QObject(Parent) {
    Fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (Fd < 0) return; // out of descriptors: Ring() falls back to a queued signal
    Notifier = new QSocketNotifier(Fd, QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TDoorbell::Answer);
}

TDoorbell::~TDoorbell() {
    delete Notifier; // before its descriptor goes
    if (Fd >= 0) ::close(Fd);
}

void TDoorbell::Ring() {
    if (Fd < 0) {
        QMetaObject::invokeMethod(this, &TDoorbell::Rung, Qt::QueuedConnection);
        return;
    }
    const uint64_t one = 1;
    // Fails only when the counter is full, and then a ring is waiting anyway.
    (void)!::write(Fd, &one, sizeof one);
}

void TDoorbell::Answer() {
    uint64_t count = 0;
    if (::read(Fd, &count, sizeof count) != sizeof count) return; // answered already
    Q_EMIT Rung();
}
