#include "cli/CtlPorts.h"

#include "cli/CtlLoop.h"
#include "cli/CtlUI.h"

#include <QStringList>

namespace {
// A JSON string in ASCII: the shown names carry a dash and whatever a maker calls its adapter.
QByteArray JsonText(const QString& Text) {
    QByteArray out = "\"";
    for (const QChar ch : Text) {
        const char16_t c = ch.unicode();
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
        } else {
            out += char(c);
        }
    }
    return out + '"';
}
} // namespace

QByteArray PortsListing(const QList<TSerialPortEntry>& Entries, bool Json) {
    QList<QByteArray> items;
    for (const TSerialPortEntry& e : Entries) {
        const QString device = e.Device.isEmpty() ? e.PortName : e.Device;
        if (Json)
            items << "{\"path\": " + JsonText(e.PortName) +
                         ", \"name\": " + JsonText(e.FriendlyName) +
                         ", \"device\": " + JsonText(device) + '}';
        else
            items << (e.PortName + QLatin1Char('\t') + e.FriendlyName).toUtf8();
    }
    if (Json) return "{\"ports\": [" + items.join(", ") + "]}";
    return items.join('\n');
}

int CtlPorts(const TCtlArgs& A) {
    if (!A.Args.isEmpty()) return PrintError(HelpText(QStringLiteral("ports"))), ExitUsage;
    const QList<TSerialPortEntry> ports = ListSerialPorts();
    if (ports.isEmpty() && !A.Json) {
        PrintError(QStringLiteral("No serial ports found."));
        return ExitDone;
    }
    CtlPrint(PortsListing(ports, A.Json));
    return ExitDone;
}
