#include "cli/CtlWiFi.h"

#include "cli/CtlConfig.h"
#include "cli/CtlUI.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>

namespace {

int ChannelOf(const TCtlArgs& A) {
    bool ok = false;
    const int c = A.Channel.toInt(&ok, 10);
    return ok ? c : -1;
}

} // namespace

bool CheckWiFiArgs(const TCtlArgs& A, QString& Error) {
    const QString sub = A.Args.value(0);
    if (A.Args.size() != 1 || (sub != QLatin1String("get") && sub != QLatin1String("set") &&
                               sub != QLatin1String("reset"))) {
        Error = HelpText(QStringLiteral("wifi"));
        return false;
    }
    if (sub != QLatin1String("set")) return true;
    if (!A.HasSSID || !A.HasPassword || !A.HasChannel) {
        Error = QStringLiteral("wifi set needs --ssid, --password and --channel.");
        return false;
    }
    const int channel = ChannelOf(A);
    const QStringList m =
        CheckWiFiSettings(A.SSID.toLatin1(), A.Password.toLatin1(), channel < 0 ? 0 : channel);
    // Characters outside Latin-1 cannot travel at all.
    QStringList all = m;
    if (A.SSID.toLatin1() != A.SSID.toUtf8() || A.Password.toLatin1() != A.Password.toUtf8())
        all << QStringLiteral("Only ASCII characters can be sent.");
    if (all.isEmpty()) return true;
    Error = all.join(QLatin1Char('\n'));
    return false;
}

int CtlWiFi(TSession& Session, const TCtlArgs& A) {
    if (CapsInterface(Session.HNXCaps) != MuxIfWiFi) {
        PrintError(QStringLiteral("The multiplexer has no WiFi access point."));
        return ExitDevice;
    }
    const QString sub = A.Args.value(0);
    std::optional<TWiFiAP> got;
    QObject guard;
    QObject::connect(&Session, &TSession::WiFiReported, &guard,
                     [&](const TWiFiAP& AP) { got = AP; });
    if (sub == QLatin1String("set")) {
        Session.SendCommand(
            WiFiWriteSentence(A.SSID.toLatin1(), A.Password.toLatin1(), ChannelOf(A)));
        try {
            Session.AwaitResponse(PKWMWI, WiFiAnswerTimeOutMs);
        } catch (const EHNXError& E) {
            PrintError(E.message().isEmpty() ? QStringLiteral("The link closed.") : E.message());
            return ExitDevice;
        }
        return ExitDone;
    }
    const bool reset = sub == QLatin1String("reset");
    if (reset) {
        TCtlUI ask(A.Yes);
        if (!ask.AskYesNo(WiFiInitQuestion(Session.MuxSerialString))) return ExitUsage;
        Session.SendCommand(WiFiResetSentence);
        if (!Session.Connected()) return ExitDevice;
    }
    // After a reset the query shows the restored settings; its answer also tells that the
    // reset was read before hnxctl closes the link (closing can drop what is still unread).
    Session.SendCommand(WiFiQuerySentence);
    QDeadlineTimer deadline(WiFiAnswerTimeOutMs);
    while (!got && Session.Connected() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (!got && reset) return Session.Connected() ? ExitDone : ExitDevice;
    if (!got) {
        PrintError(QStringLiteral("Multiplexer does not respond"));
        return ExitDevice;
    }
    const QByteArray channel = got->ChannelValid ? QByteArray::number(got->Channel) : "null";
    QByteArray out;
    if (A.Json)
        out = "{\"ssid\": " + JsonString(got->SSID) +
              ", \"password\": " + JsonString(got->Password) + ", \"channel\": " + channel + "}\n";
    else
        out = "ssid=" + got->SSID + "\npassword=" + got->Password +
              "\nchannel=" + (got->ChannelValid ? channel : QByteArray()) + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return got->ChannelValid ? ExitDone : ExitDevice;
}
