/*
 * Builds the support bundle's five entries from a TSession's fields, writes them as a zip, or
 * reads a zip back. Each entry comes from a text builder in the anonymous namespace. The
 * configuration passes through ScrubIniSecrets and each traffic line through MaskWiFiPassword.
 * SupportBundleEntries fixes the entry order, and WriteZip packs the entries with the current
 * local time. SaveSupportBundle joins the two, with WallClockMs as the end of the traffic window.
 */
#include "session/SupportBundle.h"

#include "session/Session.h"
#include "nmea/TrafficRecord.h"
#include "config/ConfigFile.h"
#include "nmea/Errors.h"
#include "protocol/VersionCheck.h"
#include "tools/SafeFile.h"
#include "tools/WiFiAccessPoint.h"
#include "tools/Zip.h"

#include <QDateTime>
#include <QFile>
#include <QSysInfo>
#include <cctype>
#include <memory>

namespace {

// Each builder line is "Key: Value" ended by LF; the QString overload encodes the value as UTF-8.
QByteArray Line(const char* Key, const QByteArray& Value) {
    return QByteArray(Key) + ": " + Value + '\n';
}
QByteArray Line(const char* Key, const QString& Value) {
    return Line(Key, Value.toUtf8());
}

QByteArray IdentityText(const TSession& S) {
    static const char* interfaces[] = {"unknown", "USB", "Ethernet", "WiFi"};
    // A MuxInterface outside 1 to 3 maps to index 0, so the table is never read out of range; for
    // example, 5 gives "unknown".
    const int itf = S.MuxInterface >= 1 && S.MuxInterface <= 3 ? S.MuxInterface : 0;
    QByteArray t;
    t += Line("Model", S.MuxDeviceString);
    t += Line("Firmware version", S.MuxVersionString);
    t += Line("Serial number", S.MuxSerialString);
    t += Line("Unique ID", S.MuxConfig.UID);
    // The capability word is written as four upper-case hex digits; for example, 0x2A gives
    // "002A".
    t += Line("Capabilities", QByteArray::number(S.HNXCaps, 16).toUpper().rightJustified(4, '0'));
    t += Line("Host interface", QByteArray(interfaces[itf]));
    // Known only once the bootloader has announced itself.
    t += Line("Bootloader hardware ID",
              S.MuxHardwareID
                  ? QByteArray::number(S.MuxHardwareID, 16).toUpper().rightJustified(2, '0')
                  : QByteArray("not seen"));
    return t;
}

QByteArray DevicesText(const TSession& S) {
    const TN2KDeviceList& L = S.N2KDeviceList;
    if (L.Devices().isEmpty()) return "No NMEA 2000 devices found.\n";
    QByteArray t = "SA\tNAME\tManufacturer\tProduct code\tModel\tSoftware\tModel version\t"
                   "Serial number\tNMEA 2000 version\tCertification\tLEN\n";
    for (const TDeviceInfo* D : L.Devices())
        t += QByteArray::number(D->SA) + '\t' +
             QByteArray::number(static_cast<qulonglong>(D->Name), 16)
                 .toUpper()
                 .rightJustified(16, '0') +
             '\t' + L.Manufacturer(*D).toUtf8() + '\t' + QByteArray::number(D->ProductCode) + '\t' +
             D->ModelID + '\t' + D->SwVersion + '\t' + D->ModelVersion + '\t' + D->SerialNo + '\t' +
             D->N2KVersion + '\t' + QByteArray::number(D->CertLvl) + '\t' +
             QByteArray::number(D->LEN) + '\n';
    return t;
}

QByteArray TrafficText(const TSession& S, qint64 NowMs) {
    // This is the same first comment that a record log gets from TNmeaLog::Open, so the file reads
    // like a record log.
    QByteArray t = "# HNX-Config3 traffic record; c: is the time received in ms since 1970 UTC\r\n";
    for (const TRecordLine& r : S.RecentTraffic().Lines(NowMs)) {
        // The ring keeps lines masked; masked again here, as the bundle leaves the machine.
        const QByteArray line = MaskWiFiPassword(r.Line);
        // Lines end in CR LF as in the log, unlike the other bundle texts, whose lines end in LF.
        t += (r.Dir == 'w' ? StampSent(line, r.Ms) : StampReceived(line, r.Ms)) + "\r\n";
    }
    return t;
}

QByteArray ToolText(const TSession& S) {
    static const char* modes[] = {"closed", "serial", "UDP", "TCP", "FTDI"};
    const int mode = static_cast<int>(S.Comm.CommMode);
    QByteArray t;
    t += Line("Tool", "HNX-Config3 " + GetAppVersion());
    t += Line("Qt", QString::fromLatin1(qVersion()));
    t += Line("Platform", QSysInfo::prettyProductName() + " (" + QSysInfo::kernelType() + ' ' +
                              QSysInfo::kernelVersion() + ", " +
                              QSysInfo::currentCpuArchitecture() + ')');
    // A CommMode outside the five names gives "unknown" instead of reading past the table.
    t += Line("Port type", QByteArray(mode >= 0 && mode < 5 ? modes[mode] : "unknown"));
    // QStringList::value gives an empty string for an index out of range, so an unlisted PortEntry
    // leaves the value blank.
    t += Line("Port", S.Comm.FriendlyPorts.value(S.PortEntry));
    t += Line("Bundle written", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    return t;
}

QByteArray ConfigurationText(const TSession& S) {
    TConfigFile f;
    f.Store(S.MuxConfig, {("Harbinet-3 Configuration Tool V" + GetAppVersion()).toLatin1(),
                          S.MuxDeviceString.toLatin1(), S.MuxVersionString.toLatin1(),
                          S.MuxSerialString.toLatin1()});
    return ScrubIniSecrets(f.Text());
}


} // namespace

// A line is looked at only when it has "=" after its first character and is neither a section nor
// a ";" comment. A key matches when its trimmed, lower-cased name contains any of the words; for
// example, "WiFiPassword" contains "pass".
QByteArray ScrubIniSecrets(const QByteArray& Text) {
    static const char* secretWords[] = {"pass", "secret", "psk", "key", "wpa", "wep"};
    QList<QByteArray> lines = Text.split('\n');
    for (QByteArray& l : lines) {
        const qsizetype eq = l.indexOf('=');
        if (eq <= 0 || l.startsWith('[') || l.startsWith(';')) continue;
        const QByteArray key = l.left(eq).trimmed().toLower();
        bool secret = false;
        for (const char* w : secretWords)
            secret = secret || key.contains(w);
        // The key and "=" stay, the value becomes the mask, and a trailing CR is kept, so text
        // with CR LF line ends keeps them after the LF join.
        if (secret) l = l.left(eq + 1) + BundleSecretMask + (l.endsWith('\r') ? "\r" : "");
    }
    return lines.join('\n');
}

QList<TBundleEntry> SupportBundleEntries(const TSession& S, qint64 NowMs) {
    return {{QStringLiteral("configuration.ini"), ConfigurationText(S)},
            {QStringLiteral("identity.txt"), IdentityText(S)},
            {QStringLiteral("n2k-devices.txt"), DevicesText(S)},
            {QStringLiteral("traffic.log"), TrafficText(S, NowMs)},
            {QStringLiteral("tool.txt"), ToolText(S)}};
}

void WriteZip(const QString& FileName, const QList<TBundleEntry>& Entries) {
    QList<TZipEntry> files;
    for (const TBundleEntry& e : Entries) files.append({e.Name, e.Data});
    const QByteArray zip = MakeZip(files, QDateTime::currentDateTime());
    // Written beside the target and renamed at the end: a failed bundle leaves nothing.
    WriteWholeFile(FileName, zip);
}

QList<TBundleEntry> ReadZip(const QString& FileName) {
    // The file is read with a bound of 64 MiB (64 << 20 bytes). Data that ReadZipData cannot parse
    // gives no list, and that is raised as an error naming the file.
    std::optional<QList<TZipEntry>> files = ReadZipData(ReadRegularFile(FileName, 64 << 20));
    if (!files) throw EInOutError(QStringLiteral("Unable to read %1").arg(FileName));
    QList<TBundleEntry> out;
    for (TZipEntry& f : *files) out.append({f.Name, std::move(f.Data)});
    return out;
}

void SaveSupportBundle(const QString& FileName, const TSession& Session) {
    WriteZip(FileName, SupportBundleEntries(Session, WallClockMs()));
}
