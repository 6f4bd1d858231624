#pragma once
// The WiFi model's access point over the sentence link: "$PKWMWI,Q" asks, "$PKWMWI,AP,..."
// answers, "$PKWMWI,W,<SSID>,<password>,<channel>" writes and "$PKWMWI,A" restores the
// factory settings. GUI-free: the dialog, the session and hnxctl share it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class TSentence;

inline const QByteArray WiFiQuerySentence = QByteArrayLiteral("$PKWMWI,Q");
inline const QByteArray WiFiResetSentence = QByteArrayLiteral("$PKWMWI,A");
constexpr int WiFiAnswerTimeOutMs = 5000;
constexpr int WiFiChannelCount = 11;

struct TWiFiAP {
    QByteArray SSID, Password;
    int Channel = 0;
    bool ChannelValid = true; // false: the channel field was not a number
};

// The answer in an "AP" sentence; nullopt for any other $PKWMWI.
std::optional<TWiFiAP> ParseWiFiAnswer(const TSentence& S);
// The messages for SSID, password and channel as typed, in the order they are shown; empty
// when all may be sent. Channel 0 means none selected.
QStringList CheckWiFiSettings(const QByteArray& SSID, const QByteArray& Password, int Channel);
// "$PKWMWI,W,<SSID>,<password>,<channel>"
QByteArray WiFiWriteSentence(const QByteArray& SSID, const QByteArray& Password, int Channel);
// What stands for a password in every line the tool keeps.
inline constexpr const char* WiFiPasswordMask = "********";
// The line as the tool may keep it (logs, records, the monitor, the traffic ring, the support
// bundle), received or sent: the password field of every "PKWMWI,W," (write) and
// "PKWMWI,AP," (answer) in it, wherever it stands, replaced by WiFiPasswordMask; a valid
// checksum at the end is recomputed. Any other line is returned as it is. This is the one
// place that decides what on the wire is a secret.
QByteArray MaskWiFiPassword(const QByteArray& Line);
// The question before the factory reset, with the multiplexer's serial number.
QString WiFiInitQuestion(const QString& Serial);
