/*
 * Lists the serial ports and picks the port a connecting verb uses. ChooseCtlPort tries -c, then
 * HNXCTL_PORT, then hnxctl's own stored last port, each parsed by ParsePortEntry, and last the
 * window's saved entry. RememberCtlPort stores the text that connected, which the next run without
 * -c or the variable reads back.
 */
#include "cli/CtlPorts.h"

#include "cli/CtlJson.h"
#include "cli/CtlLoop.h"
#include "cli/CtlUI.h"
#include "nmea/Errors.h"
#include "session/Session.h"
#include "tools/SettingsFile.h"

#include <QSettings>
#include <QStringList>
#include <cstdlib>

QByteArray PortsListing(const QList<TSerialPortEntry>& Entries, bool Json) {
    QList<QByteArray> items;
    for (const TSerialPortEntry& e : Entries) {
        // An entry with no device name shows its port name in that field.
        const QString device = e.Device.isEmpty() ? e.PortName : e.Device;
        if (Json)
            items << TJsonObject()
                         .Add("path", e.PortName)
                         .Add("name", e.FriendlyName)
                         .Add("device", device)
                         .Text();
        else
            items << (e.PortName + QLatin1Char('\t') + e.FriendlyName).toUtf8();
    }
    if (Json) return TJsonObject().AddRaw("ports", JsonArray(items)).Text();
    // Lines are joined without a trailing newline, so no entries give empty text.
    return items.join('\n');
}

int CtlPorts(const TCtlArgs& A) {
    if (!A.Args.isEmpty()) return PrintError(HelpText(QStringLiteral("ports"))), ExitUsage;
    const QList<TSerialPortEntry> ports = ListSerialPorts();
    // In plain mode an empty list gets a message and still ExitDone; with Json it prints the ports
    // object with no items.
    if (ports.isEmpty() && !A.Json) {
        PrintError(QStringLiteral("No serial ports found."));
        return ExitDone;
    }
    CtlPrint(PortsListing(ports, A.Json));
    return ExitDone;
}

namespace {
// hnxctl's own settings: its last port, apart from the window's.
const char* const CtlSettingsApp = "hnxctl";
const char* const CtlLastPortKey = "LastPort";

// The text form of an entry, as -c takes it.
QString PortText(const TPortEntry& E, const QStringList& Ports) {
    switch (E.Entry) {
    case PortTCP: return "tcp://" + E.Resource();
    case PortUDP: return "udp://" + E.Resource();
    case PortUDPAll: return "udp-all://" + E.Resource();
    default: break;
    }
    // A non-negative Entry indexes Ports, and value gives an empty string past its end; a negative
    // one is a path outside the list.
    return E.Entry >= 0 ? Ports.value(E.Entry) : E.SerialPath;
}
} // namespace

std::optional<TPortEntry> ChooseCtlPort(const TCtlArgs& A, const QStringList& Ports,
                                        const QStringList& FriendlyPorts, QString& Text,
                                        QString& Note, QString& Error) {
    Note.clear();
    if (A.HasConnect) {
        Text = A.Connect;
        return ParsePortEntry(Text, Ports, FriendlyPorts, Error);
    }
    const QString env = qEnvironmentVariable("HNXCTL_PORT");
    if (!env.isEmpty()) {
        Text = env;
        Note = QStringLiteral("Using %1 (HNXCTL_PORT)").arg(env);
        return ParsePortEntry(Text, Ports, FriendlyPorts, Error);
    }
    const QString last = QSettings("Keelworks", CtlSettingsApp).value(CtlLastPortKey).toString();
    // An empty stored value falls through to the window's entry.
    if (!last.isEmpty()) {
        Text = last;
        Note = QStringLiteral("Using %1 (last used)").arg(last);
        return ParsePortEntry(Text, Ports, FriendlyPorts, Error);
    }
    // This entry comes back unparsed, so Text is rebuilt from it for the note.
    const std::optional<TPortEntry> e = SavedPortEntry(Ports);
    if (!e) {
        Error = QStringLiteral("No port given (-c or HNXCTL_PORT) and none used before.");
        return e;
    }
    Text = PortText(*e, Ports);
    Note = QStringLiteral("Using %1 (last used by HNX-Config3)").arg(Text);
    return e;
}

void RememberCtlPort(const QString& Text) {
    try {
        SaveStoredSettings(CtlSettingsApp,
                           [&](QSettings& Store) { Store.setValue(CtlLastPortKey, Text); });
    } catch (const EInOutError&) {
        // Only a convenience for the next call: the verb itself has done its work.
    }
}
