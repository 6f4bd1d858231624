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
// The line as a log may keep it: a write sentence with its password as asterisks; any
// other line unchanged.
QByteArray MaskWiFiPassword(const QByteArray& Line);
// The question before the factory reset, with the multiplexer's serial number.
QString WiFiInitQuestion(const QString& Serial);
