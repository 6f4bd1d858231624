#include "link/SerialPorts.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

void SortSerialPorts(QList<TSerialPortEntry>& Entries) {
    std::stable_sort(Entries.begin(), Entries.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.FriendlyName, b.FriendlyName, Qt::CaseInsensitive) < 0;
    });
}

QList<TSerialPortEntry> ListSerialPorts() {
    QList<TSerialPortEntry> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.systemLocation().isEmpty()) continue;
        const QString desc = info.description().trimmed();
        const QString shown =
            desc.isEmpty() ? info.portName() : QStringLiteral("%1 (%2)").arg(desc, info.portName());
        out.append({shown, info.systemLocation()});
    }
    SortSerialPorts(out);
    return out;
}

void BuildPortLists(const QList<TSerialPortEntry>& Serial, QStringList& Ports,
                    QStringList& FriendlyPorts) {
    Ports = {QStringLiteral("UDP All"), QStringLiteral("UDP"), QStringLiteral("TCP")};
    FriendlyPorts = Ports;
    for (const auto& e : Serial) {
        Ports.append(e.PortName);
        FriendlyPorts.append(e.FriendlyName);
    }
}

QString SerialOpenErrorText(const QString& Path, QSerialPort::SerialPortError Error) {
    if (Error == QSerialPort::PermissionError) {
        // Qt reports a port held by another program (EBUSY, a lock file) with the same error
        // as a denied permission. Only a node this user cannot read and write is the latter;
        // a missing one was unplugged in between.
        const QByteArray node = QFile::encodeName(Path);
        if (::access(node.constData(), R_OK | W_OK) == 0) return {};
        if (errno == ENOENT) return SerialOpenErrorText(Path, QSerialPort::DeviceNotFoundError);
        QString group;
        struct stat st {};
        if (::stat(QFile::encodeName(Path).constData(), &st) == 0) {
            if (const struct group* g = ::getgrgid(st.st_gid))
                group = QString::fromLocal8Bit(g->gr_name);
        }
        QString text = QStringLiteral("Unable to open %1: permission denied.\r").arg(Path);
        if (!group.isEmpty() && group != QLatin1String("root"))
            text += QStringLiteral("Your user account needs access to this device: add it to the "
                                   "group \"%1\" (sudo usermod -aG %1 $USER), then log out and in "
                                   "again.")
                        .arg(group);
        else
            text += QStringLiteral("Your user account needs read and write access to this device.");
        return text;
    }
    if (Error == QSerialPort::DeviceNotFoundError)
        return QStringLiteral("Unable to open %1: the device does not exist.\r"
                              "Check that the multiplexer is plugged in.")
            .arg(Path);
    return {};
}
