/*
 * Turns a port given as text, or the port stored in the settings, into a TPortEntry.
 * ParsePortEntry tries the network schemes first, then refuses any other scheme, then looks the
 * text up in the serial port list, and finally falls back to a device path. SavedPortEntry reads
 * the stored list position, serial path and network address. For serial ports it prefers the path,
 * so a reordered list still finds the same device.
 */
#include "session/PortEntry.h"

#include "link/SerialPorts.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

std::optional<TPortEntry> ParsePortEntry(const QString& Text, const QStringList& Ports,
                                         const QStringList& FriendlyPorts, QString& Error) {
    static const struct {
        const char* Scheme;
        int Entry;
    } Schemes[] = {{"udp-all://", PortUDPAll}, {"udp://", PortUDP}, {"tcp://", PortTCP}};
    for (const auto& S : Schemes) {
        if (!Text.startsWith(S.Scheme, Qt::CaseInsensitive)) continue;
        TPortEntry E;
        E.Entry = S.Entry;
        QString Rest = Text.mid(qstrlen(S.Scheme));
        if (Rest.endsWith('/')) Rest.chop(1);
        E.Port = QString::number(DefaultNetPort);
        const qsizetype Colon = Rest.lastIndexOf(':');
        if (Colon >= 0) {
            bool Ok = false;
            const uint Port = Rest.mid(Colon + 1).toUInt(&Ok);
            // An empty or non-numeric port fails toUInt; 0 and values above 65535 are refused as
            // well.
            if (!Ok || Port == 0 || Port > 65535) {
                Error =
                    QCoreApplication::translate("TSession", "\"%1\" is not a valid network port.")
                        .arg(Rest.mid(Colon + 1));
                return std::nullopt;
            }
            E.Port = QString::number(Port);
            Rest.truncate(Colon);
        }
        E.Host = Rest;
        if (E.Host.isEmpty() && E.Entry == PortUDPAll) E.Host = "255.255.255.255";
        if (E.Host.isEmpty()) {
            Error = QCoreApplication::translate("TSession", "\"%1\" names no host.").arg(Text);
            return std::nullopt;
        }
        return E;
    }
    if (Text.contains(QLatin1String("://"))) {
        Error = QCoreApplication::translate("TSession",
                                            "Unknown scheme \"%1\": tcp://, udp:// or udp-all://.")
                    .arg(Text.left(Text.indexOf(QLatin1String("://")) + 3));
        return std::nullopt;
    }
    if (Text.isEmpty()) {
        Error = QCoreApplication::translate("TSession", "No port given.");
        return std::nullopt;
    }
    // Matching starts at FirstSerialPort, so the network entries are never matched by name. A text
    // may equal the full path, the display name at the same index (value gives an empty string
    // past the end of that list), or the path's file name alone.
    for (qsizetype i = FirstSerialPort; i < Ports.size(); ++i) {
        if (Ports[i] == Text || FriendlyPorts.value(i) == Text ||
            QFileInfo(Ports[i]).fileName() == Text)
            return TPortEntry{int(i), {}, {}, {}};
    }
    // "ttyUSB0" or "/dev/ttyUSB0" for a port listed under its by-id link.
    const int Entry = FindSerialPort(
        Ports, Text.contains('/') ? Text : QStringLiteral("/dev/") + Text, FirstSerialPort);
    if (Entry >= 0) return TPortEntry{Entry, {}, {}, {}};
    // A port that is not plugged in now is tried by its path, whichever way it was named,
    // so that "ttyUSB0" and "/dev/ttyUSB0" fail alike.
    if (Text.contains('/')) return TPortEntry{-1, {}, {}, Text};
    if (Text.startsWith(QLatin1String("tty"))) return TPortEntry{-1, {}, {}, "/dev/" + Text};
    Error = QCoreApplication::translate("TSession", "Unknown port \"%1\".").arg(Text);
    return std::nullopt;
}

// A numeric "Port" is a list position. A stored text beginning with '/' is itself the serial path,
// and any other non-number or a negative position means nothing usable.
std::optional<TPortEntry> SavedPortEntry(const QStringList& Ports) {
    QSettings Store("Keelworks", "HNXConfig3");
    bool Ok = false;
    const QString Stored = Store.value("Port").toString();
    const int Port = Stored.toInt(&Ok);
    QString Path = Store.value("PortName").toString();
    if (!Ok && Stored.startsWith(QLatin1Char('/')))
        Path = Stored;
    else if (!Ok || Port < 0)
        return std::nullopt;
    // When a serial path is stored it wins over the position; the entry is returned as a path
    // (Entry -1) even when the list contains that device.
    if (!Path.isEmpty() && (!Ok || Port >= FirstSerialPort)) {
        // The same device under the name the list knows it by; a device that is not
        // plugged in now is tried by its path and its absence reported.
        const int Entry = FindSerialPort(Ports, Path, FirstSerialPort);
        return TPortEntry{-1, {}, {}, Entry >= 0 ? Ports[Entry] : Path};
    }
    if (Port >= FirstSerialPort) {
        // A position past the current list means the device stored by position only is gone.
        if (Port >= Ports.size()) return std::nullopt;
        return TPortEntry{-1, {}, {}, Ports[Port]};
    }
    // Positions below FirstSerialPort are network entries, restored from "IP" and "NetPort".
    TPortEntry E;
    E.Entry = Port;
    E.Host = Store.value("IP").toString();
    E.Port = Store.value("NetPort").toString();
    if (E.Port.isEmpty()) E.Port = QString::number(DefaultNetPort);
    if (E.Host.isEmpty() && Port == PortUDPAll) E.Host = "255.255.255.255";
    if (E.Host.isEmpty()) return std::nullopt;
    return E;
}
