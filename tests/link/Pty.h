#pragma once
// A pseudo-terminal pair: the code under test opens the slave path as a serial port, the test
// plays the device on the master side.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class TestPty {
public:
    TestPty() {
        char name[256] = {};
        if (::openpty(&Master, &Slave, name, nullptr, nullptr) != 0) return;
        termios t{};
        ::tcgetattr(Master, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(Master, TCSANOW, &t);
        Path = QString::fromLocal8Bit(name);
    }
    ~TestPty() {
        if (Master >= 0) ::close(Master);
        if (Slave >= 0) ::close(Slave);
    }
    bool Ok() const { return !Path.isEmpty(); }
    void Write(const QByteArray& b) const {
        qsizetype done = 0;
        while (done < b.size()) {
            const auto n = ::write(Master, b.constData() + done, size_t(b.size() - done));
            if (n <= 0) break;
            done += n;
        }
    }
    // Reads from the master side until Want bytes came or Ms passed; keeps the event loop alive.
    QByteArray Read(qsizetype Want, int Ms = 3000) const {
        QByteArray out;
        QDeadlineTimer deadline(Ms);
        while (out.size() < Want && !deadline.hasExpired()) {
            pollfd p{Master, POLLIN, 0};
            QCoreApplication::processEvents();
            if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
                char buf[4096];
                const auto n = ::read(Master, buf, sizeof buf);
                if (n > 0) out.append(buf, n);
            }
        }
        return out;
    }
    int Master = -1;
    int Slave = -1;
    QString Path;
};
