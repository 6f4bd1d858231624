/*
 * Builds the list of serial ports offered to the user and the texts for failed opens. Ports reads
 * the system's ports, and NameSerialPorts lists a device under its symlink from ByIdDir when there
 * is one, names each entry and sorts them by name. Ports keeps the last list and rebuilds it only
 * when a stamp of three folders changes. BuildPortLists puts the three network entries ahead of
 * the serial ones, and FindSerialPort and SameSerialPort match a saved path to an entry even when
 * it is spelled through a different link.
 */
#include "link/SerialPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

void SortSerialPorts(QList<TSerialPortEntry>& Entries) {
    // The stable sort keeps entries with names that differ only in case in their listing order.
    std::stable_sort(Entries.begin(), Entries.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.FriendlyName, b.FriendlyName, Qt::CaseInsensitive) < 0;
    });
}

QHash<QString, QString> SerialLinksByDevice(const QString& Dir) {
    QHash<QString, QString> links;
    const QFileInfoList found =
        QDir(Dir).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    // Entries come in name order, so when several links lead to one node the first by name is
    // kept.
    for (const QFileInfo& link : found) {
        if (!link.isSymLink()) continue;
        // A link to a node that is gone (udev has not removed it yet) names nothing.
        const QString node = link.canonicalFilePath();
        if (node.isEmpty() || links.contains(node)) continue;
        // Keyed by the node's canonical path, so a device location can be looked up whichever path
        // led to it.
        links.insert(node, link.absoluteFilePath());
    }
    return links;
}

namespace {
QString UsbName(const TSerialDevice& D) {
    const QString maker = D.Manufacturer.simplified();
    const QString product = D.Description.simplified();
    QString what;
    // Some adapters repeat their maker in the product text ("FTDI FT232R USB UART").
    if (maker.isEmpty() || product.startsWith(maker, Qt::CaseInsensitive))
        what = product;
    else if (product.isEmpty())
        what = maker;
    else
        what = maker + QLatin1Char(' ') + product;
    // With no maker and no product text the entry reads just "USB Serial".
    return what.isEmpty() ? QCoreApplication::translate("TComm", "USB Serial")
                          : QCoreApplication::translate("TComm", "USB Serial — %1").arg(what);
}
} // namespace

QList<TSerialPortEntry> NameSerialPorts(const QList<TSerialDevice>& Devices,
                                        const QHash<QString, QString>& Links) {
    QList<TSerialPortEntry> out;
    for (const TSerialDevice& d : Devices) {
        if (d.Location.isEmpty()) continue;
        const QString node = QFileInfo(d.Location).fileName();
        const QString canonical = QFileInfo(d.Location).canonicalFilePath();
        // If the location no longer resolves (node gone), the raw location is looked up instead.
        const QString link = Links.value(canonical.isEmpty() ? d.Location : canonical);
        if (!link.isEmpty()) {
            // A linked device is listed under its link path; e.g. location /dev/ttyUSB0 with a
            // link becomes "USB Serial — <maker product> (ttyUSB0)".
            out.append({QStringLiteral("%1 (%2)").arg(UsbName(d), node), link, d.Location});
            continue;
        }
        const QString desc = d.Description.trimmed();
        out.append({desc.isEmpty() ? node : QStringLiteral("%1 (%2)").arg(desc, node), d.Location,
                    d.Location});
    }
    SortSerialPorts(out);
    return out;
}

namespace {
// When a folder last changed (an entry added or removed), or that it does not exist. Recent is
// set when that was so lately that a further change could carry the same time (the kernel's
// time stamps are coarse).
QByteArray FolderStamp(const QString& Path, bool& Recent) {
    struct stat st {};
    // A missing folder still gives a fixed piece, so its appearing or vanishing changes the stamp.
    if (::stat(QFile::encodeName(Path).constData(), &st) != 0) return "-;";
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A change under two seconds ago forces a rescan, since a second change in the same tick could
    // leave the stamp unchanged.
    if (now.tv_sec - st.st_mtim.tv_sec < 2) Recent = true;
    // The inode tells a folder removed and made again apart from the old one.
    return QByteArray::number(qint64(st.st_ino)) + ':' +
           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ';';
}
} // namespace

QList<TSerialPortEntry> TSystemPortSource::Ports() {
    bool Recent = false;
    const QByteArray Now = FolderStamp(QStringLiteral("/dev"), Recent) +
                           FolderStamp(ByIdDir, Recent) +
                           FolderStamp(QStringLiteral("/run/udev/data"), Recent);
    // Example: plugging in an adapter adds a node to /dev, its time changes, the stamps differ,
    // and the ports are read again.
    if (!Recent && Now == Stamp) return Last;
    QList<TSerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.append({info.systemLocation(), info.description(), info.manufacturer()});
    Last = NameSerialPorts(devices, SerialLinksByDevice(ByIdDir));
    Stamp = Now;
    return Last;
}

QList<TSerialPortEntry> ListSerialPorts() {
    // A fresh source each call, so nothing is cached between calls.
    return TSystemPortSource().Ports();
}

bool SameSerialPort(const QString& A, const QString& B) {
    if (A == B) return true;
    if (A.isEmpty() || B.isEmpty()) return false;
    const QString a = QFileInfo(A).canonicalFilePath();
    // Two paths that both fail to resolve give empty canonical paths, which the non-empty check
    // keeps from counting as the same port.
    return !a.isEmpty() && a == QFileInfo(B).canonicalFilePath();
}

int FindSerialPort(const QStringList& Ports, const QString& Path, int First) {
    if (Path.isEmpty()) return -1;
    // An exact match anywhere from First wins over an earlier entry that only resolves to the same
    // node.
    for (qsizetype i = First; i < Ports.size(); ++i)
        if (Ports[i] == Path) return int(i);
    for (qsizetype i = First; i < Ports.size(); ++i)
        if (SameSerialPort(Ports[i], Path)) return int(i);
    return -1;
}

void BuildPortLists(const QList<TSerialPortEntry>& Serial, QStringList& Ports,
                    QStringList& FriendlyPorts) {
    // The window shows "UDP All" in its language; the entry itself stays as written.
    Ports = {QStringLiteral(QT_TRANSLATE_NOOP("TSettingItems", "UDP All")), QStringLiteral("UDP"),
             QStringLiteral("TCP")};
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
        // The node can be read and written, so the error came from something else holding the
        // port; an empty text leaves the caller to word it.
        if (::access(node.constData(), R_OK | W_OK) == 0) return {};
        // The node vanished between open and this check: report it as unplugged.
        if (errno == ENOENT) return SerialOpenErrorText(Path, QSerialPort::DeviceNotFoundError);
        QString group;
        struct stat st {};
        if (::stat(QFile::encodeName(Path).constData(), &st) == 0) {
            if (const struct group* g = ::getgrgid(st.st_gid))
                group = QString::fromLocal8Bit(g->gr_name);
        }
        QString text =
            QCoreApplication::translate("TComm", "Unable to open %1: permission denied.\r")
                .arg(Path);
        // Naming the root group would advise joining it, so that case gets the general advice.
        if (!group.isEmpty() && group != QLatin1String("root"))
            text += QCoreApplication::translate(
                        "TComm", "Your user account needs access to this device: add it to the "
                                 "group \"%1\" (sudo usermod -aG %1 $USER), then log out and in "
                                 "again.")
                        .arg(group);
        else
            text += QCoreApplication::translate(
                "TComm", "Your user account needs read and write access to this device.");
        return text;
    }
    if (Error == QSerialPort::DeviceNotFoundError)
        return QCoreApplication::translate("TComm",
                                           "Unable to open %1: the device does not exist.\r"
                                           "Check that the multiplexer is plugged in.")
            .arg(Path);
    // Every other error gives an empty text.
    return {};
}

bool ISerialPortSource::Exists(const QString& Path) {
    // This follows symlinks, so a link whose device is gone counts as absent.
    return QFileInfo::exists(Path);
}
