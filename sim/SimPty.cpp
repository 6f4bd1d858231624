// The pseudo-terminal link: the tool opens the slave side as its serial port.

#include "sim/SimLink.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Unread bytes at the slave side beyond which nobody is taken to be reading.
constexpr int MaxUnread = 4096;
// A backlog that has not gone down for this long has no reader.
constexpr int StalledReaderMs = 1000;
} // namespace

TSimPtyLink::TSimPtyLink(QObject* Parent) : TSimLink("pty", Parent) {}

TSimPtyLink::~TSimPtyLink() {
    Close();
}

QString TSimPtyLink::Open(QString* Error) {
    Close();
    const auto fail = [&](const char* What) {
        if (Error)
            *Error = QStringLiteral("%1: %2").arg(QLatin1String(What), qt_error_string(errno));
        Close();
        return QString();
    };
    Master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0) return fail("posix_openpt");
    if (::grantpt(Master) != 0 || ::unlockpt(Master) != 0) return fail("unlockpt");
    const char* name = ::ptsname(Master);
    if (!name) return fail("ptsname");
    SlavePath = QString::fromLocal8Bit(name);
    Slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (Slave < 0) return fail("open slave");
    // Raw bytes both ways: no echo, no line editing, no CR/LF translation.
    termios tio{};
    if (::tcgetattr(Slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetspeed(&tio, B460800);
        ::tcsetattr(Slave, TCSANOW, &tio);
    }
    ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
    Notifier = new QSocketNotifier(Master, QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TSimPtyLink::OnReadable);
    return SlavePath;
}

void TSimPtyLink::ReadPaced() {
    if (!InClock.isValid()) InClock.start();
    // Whole nanoseconds: counting whole milliseconds since the last read would drop the
    // fraction of every slice and slow the line down.
    const qint64 now = InClock.nsecsElapsed();
    const double perNs = Rate() / 1e9;
    // Credit for at most 2 ms of an idle line, so a burst cannot pass faster than the rate.
    InBudget = std::min(InBudget + double(now - InLastNs) * perNs, std::max(1.0, Rate() / 500.0));
    InLastNs = now;
    char buf[4096];
    const qint64 allowed = std::min<qint64>(qint64(InBudget), sizeof buf);
    const ssize_t n = allowed > 0 ? ::read(Master, buf, size_t(allowed)) : 0;
    if (n > 0) {
        InBudget -= double(n);
        Feed(buf, n);
    }
    if (n < 0 && errno != EINTR) return; // EAGAIN: all read
    int pending = 0;
    // Nothing left: the next bytes are read as soon as they come, not a slice later.
    if (::ioctl(Master, FIONREAD, &pending) != 0 || pending <= 0) return;
    // More is waiting: look again when the line has carried it, or a millisecond at least.
    if (Notifier && !InWaiting) {
        // Half the credit cap at a time, so a late wake-up is not cut off at the cap.
        const double dueNs = (std::min(double(pending), std::max(1.0, Rate() / 1000.0)) - InBudget) / perNs;
        const int waitMs = std::max(1, int(std::ceil(dueNs / 1e6)));
        InWaiting = true;
        Notifier->setEnabled(false);
        QTimer::singleShot(waitMs, Qt::PreciseTimer, this, [this] {
            InWaiting = false;
            if (Notifier) Notifier->setEnabled(true);
        });
    }
}

void TSimPtyLink::OnReadable() {
    if (Rate() > 0) {
        ReadPaced();
        return;
    }
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(Master, buf, sizeof buf);
        if (n > 0) {
            Feed(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break; // EAGAIN: all read
    }
}

qint64 TSimPtyLink::Send(const char* Data, qint64 Size) {
    if (Master < 0) return -1;
    const ssize_t n = ::write(Master, Data, static_cast<size_t>(Size));
    if (n >= 0) return n;
    return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

qint64 TSimPtyLink::Backlog() const {
    int unread = 0;
    if (Slave < 0 || ::ioctl(Slave, FIONREAD, &unread) != 0) return 0;
    return unread;
}

bool TSimPtyLink::Writable() {
    // Nobody reads the port: what waits is dropped, as a real line's bytes are lost when no
    // one listens, so the next reader starts with fresh data. A reader that is behind but
    // still taking bytes (a large dump on an unpaced line) loses nothing: the line waits.
    const qint64 backlog = Backlog();
    if (!DrainClock.isValid() || backlog <= MaxUnread || backlog < LastBacklog) {
        DrainClock.start();
        LastBacklog = backlog;
        return backlog <= MaxUnread;
    }
    LastBacklog = backlog;
    if (DrainClock.elapsed() < StalledReaderMs) return false;
    ::tcflush(Slave, TCIFLUSH);
    LastBacklog = 0;
    return false;
}

void TSimPtyLink::Close() {
    delete Notifier;
    Notifier = nullptr;
    if (Slave >= 0) ::close(Slave);
    if (Master >= 0) ::close(Master);
    Slave = Master = -1;
}
