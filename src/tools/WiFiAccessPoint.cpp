#include "tools/WiFiAccessPoint.h"

#include "nmea/Nmea.h"

std::optional<TWiFiAP> ParseWiFiAnswer(const TSentence& S) {
    if (S.Command != PKWMWI || S.Field(1) != "AP") return std::nullopt;
    TWiFiAP ap;
    ap.SSID = S.Field(2);
    ap.Password = S.Field(3);
    bool ok = false;
    const QByteArray channel = S.Field(4);
    ap.Channel = channel.toInt(&ok, 10);
    ap.ChannelValid = ok && !channel.startsWith('+') && !channel.contains(' ');
    if (!ap.ChannelValid) ap.Channel = 0;
    return ap;
}

QStringList CheckWiFiSettings(const QByteArray& SSID, const QByteArray& Password, int Channel) {
    QStringList m;
    if (SSID.isEmpty() || SSID.size() > 32)
        m << QStringLiteral("No SSID entered or SSID too long (maximum 32 char.)");
    if (!IsNmeaText(SSID)) m << QStringLiteral("Invalid character in SSID (!$*\\^ or ,)");
    if (Password.size() < 8) m << QStringLiteral("Password must be at least 8 characters");
    if (Password.size() > 31) m << QStringLiteral("Password too long (maximum 31 char.)");
    if (!IsNmeaText(Password)) m << QStringLiteral("Invalid character in password (!$*\\^ or ,)");
    // Channel 0 would be refused by the device, and the user would see only a time-out.
    if (Channel < 1 || Channel > WiFiChannelCount)
        m << QStringLiteral("Select a channel from 1 to %1").arg(WiFiChannelCount);
    return m;
}

QByteArray WiFiWriteSentence(const QByteArray& SSID, const QByteArray& Password, int Channel) {
    return "$PKWMWI,W," + SSID + ',' + Password + ',' + QByteArray::number(Channel);
}

QByteArray MaskWiFiPassword(const QByteArray& Line) {
    const qsizetype start = Line.indexOf("PKWMWI,W,");
    if (start < 0 || start > 1) return Line;
    const qsizetype ssidEnd = Line.indexOf(',', start + 9);
    if (ssidEnd < 0) return Line;
    qsizetype passEnd = Line.indexOf(',', ssidEnd + 1);
    if (passEnd < 0) passEnd = Line.indexOf('*', ssidEnd + 1);
    if (passEnd < 0) passEnd = Line.size();
    QByteArray out = Line;
    out.replace(ssidEnd + 1, passEnd - ssidEnd - 1, QByteArray(passEnd - ssidEnd - 1, '*'));
    return out;
}

QString WiFiInitQuestion(const QString& Serial) {
    return QStringLiteral("This will restore the factory settings of the WiFi interface to:\r\r"
                          "SSID:\t\tHarbinet-") +
           Serial + QStringLiteral("\rPassword:\tTideMark\r\rDo you really want to proceed?");
}
