#include "tools/WiFiAccessPoint.h"

#include "nmea/Nmea.h"
#include <QCoreApplication>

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
        m << QCoreApplication::translate("TWiFi",
                                         "No SSID entered or SSID too long (maximum 32 char.)");
    if (!IsNmeaText(SSID))
        m << QCoreApplication::translate("TWiFi", "Invalid character in SSID (!$*\\^ or ,)");
    if (Password.size() < 8)
        m << QCoreApplication::translate("TWiFi", "Password must be at least 8 characters");
    if (Password.size() > 31)
        m << QCoreApplication::translate("TWiFi", "Password too long (maximum 31 char.)");
    if (!IsNmeaText(Password))
        m << QCoreApplication::translate("TWiFi", "Invalid character in password (!$*\\^ or ,)");
    // Channel 0 would be refused by the device, and the user would see only a time-out.
    if (Channel < 1 || Channel > WiFiChannelCount)
        m << QCoreApplication::translate("TWiFi", "Select a channel from 1 to %1")
                 .arg(WiFiChannelCount);
    return m;
}

QByteArray WiFiWriteSentence(const QByteArray& SSID, const QByteArray& Password, int Channel) {
    return "$PKWMWI,W," + SSID + ',' + Password + ',' + QByteArray::number(Channel);
}

namespace {

bool IsHex(char C) {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}

} // namespace

QByteArray MaskWiFiPassword(const QByteArray& Line) {
    // Every received and sent line comes here: most leave at this search.
    qsizetype at = Line.indexOf("PKWMWI,");
    if (at < 0) return Line;
    // A checksum ends the line ("*HH"); a star elsewhere is text, part of a field.
    const qsizetype n = Line.size();
    const bool summed = n >= 3 && Line[n - 3] == '*' && IsHex(Line[n - 2]) && IsHex(Line[n - 1]);
    // Every password is found in the line as received, then masked from the last to the
    // first: a mask put in first could hide the next sentence's start (a tag block may carry
    // "PKWMWI," before the sentence itself), and that sentence's password would stay.
    const qsizetype stop = summed ? n - 3 : n;        // the fields' end
    QList<std::pair<qsizetype, qsizetype>> passwords; // start, length
    qsizetype first = -1;                             // the first masked sentence, for the checksum
    for (; at >= 0 && at < stop; at = Line.indexOf("PKWMWI,", at + 1)) {
        qsizetype p = at + 7;
        const QByteArray kind = Line.mid(p, 3);
        if (kind.startsWith("W,"))
            p += 2;
        else if (kind == "AP,")
            p += 3;
        else
            continue;
        const qsizetype ssidEnd = Line.indexOf(',', p);
        if (ssidEnd < 0 || ssidEnd >= stop) continue;
        qsizetype end = Line.indexOf(',', ssidEnd + 1);
        if (end < 0 || end > stop) end = stop;
        if (Line.mid(ssidEnd + 1, end - ssidEnd - 1) == WiFiPasswordMask) continue;
        passwords.append({ssidEnd + 1, end - ssidEnd - 1});
        if (first < 0) first = at;
    }
    QByteArray out = Line;
    for (auto it = passwords.crbegin(); it != passwords.crend(); ++it)
        out.replace(it->first, it->second, WiFiPasswordMask);
    if (first < 0) return Line;
    // The checksum runs from after the start character to the star; it is made anew only
    // when the line's own was right, so a damaged line stays recognisably damaged.
    if (summed && first > 0 && (Line[first - 1] == '$' || Line[first - 1] == '!')) {
        const qsizetype star = Line.size() - 3;
        const bool valid = NmeaChecksum(Line.constData() + first - 1, star - first + 1) ==
                           Line.mid(star + 1, 2).toUInt(nullptr, 16);
        if (valid) {
            const qsizetype newStar = out.size() - 3;
            out.replace(newStar + 1, 2,
                        QByteArray::number(
                            NmeaChecksum(out.constData() + first - 1, newStar - first + 1), 16)
                            .toUpper()
                            .rightJustified(2, '0'));
        }
    }
    return out;
}

QString WiFiInitQuestion(const QString& Serial) {
    return QCoreApplication::translate("TWiFi",
                                       "This will restore the factory settings of the WiFi "
                                       "interface to:\r\rSSID:\t\tHarbinet-%1\r"
                                       "Password:\tTideMark\r\rDo you really want to proceed?")
        .arg(Serial);
}
