#pragma once
// The support bundle: one zip a person sends when asking for help, with what the tool knows
// about the multiplexer and the last minutes of traffic. Secrets never go in: the WiFi
// password is replaced in the traffic, and any configuration key that names a password,
// passphrase or key keeps its name with the value replaced.
//
//   configuration.ini   the configuration, as "Save Configuration" writes it
//   identity.txt        model, firmware version, serial number, unique ID, hardware
//   n2k-devices.txt     the NMEA 2000 devices found (a line saying none when there are none)
//   traffic.log         the last 5 minutes, in the record format (nmea/TrafficRecord.h)
//   tool.txt            the tool's version, Qt's, the platform and the link in use

#include <QByteArray>
#include <QList>
#include <QString>

class TSession;

struct TBundleEntry {
    QString Name;
    QByteArray Data;
};

// What replaces a secret value.
inline constexpr const char* BundleSecretMask = "********";

// The bundle's files, secrets removed; NowMs ends the traffic window.
QList<TBundleEntry> SupportBundleEntries(const TSession& Session, qint64 NowMs);
// Writes the files into a zip (tools/Zip.h). Raises EInOutError "Unable to write to <name>"
// and leaves no partial file behind.
void WriteZip(const QString& FileName, const QList<TBundleEntry>& Entries);
// The files of a zip in archive order; raises EInOutError "Unable to read <name>".
QList<TBundleEntry> ReadZip(const QString& FileName);
// Both of the above: the session's bundle into FileName.
void SaveSupportBundle(const QString& FileName, const TSession& Session);

// INI text with the value of every secret key replaced.
QByteArray ScrubIniSecrets(const QByteArray& Text);
