#include "cli/CtlWiFi.h"

#include "cli/CtlConfig.h"
#include "cli/CtlLoop.h"
#include "cli/CtlUI.h"
#include "session/Session.h"
#include "tools/SafeFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

int ChannelOf(const TCtlArgs& A) {
    bool ok = false;
    const int c = A.Channel.toInt(&ok, 10);
    return ok ? c : -1;
}

// One line of standard input without its line end; false at its end or on an error.
bool ReadLine(QByteArray& Line) {
    char buffer[256] = {};
    if (!std::fgets(buffer, sizeof buffer, stdin)) return false;
    Line = QByteArray(buffer);
    while (Line.endsWith('\n') || Line.endsWith('\r'))
        Line.chop(1);
    return true;
}

// The password typed on the terminal, not shown while it is typed.
bool PromptPassword(QByteArray& Password) {
    // Echo goes off before the prompt shows: what is typed after it is never echoed.
    termios saved{};
    const bool quiet = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= tcflag_t(~ECHO);
        silent.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::fputs("WiFi password: ", stderr);
    std::fflush(stderr);
    const bool ok = ReadLine(Password);
    if (quiet) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return ok;
}

} // namespace

bool ReadWiFiPassword(TCtlArgs& A, QString& Error) {
    if (A.Args.value(0) != QLatin1String("set")) return true;
    QByteArray password;
    if (!A.PasswordFile.isEmpty()) {
        if (!A.Password.isEmpty()) {
            Error = QStringLiteral("Give --password or --password-file, not both.");
            return false;
        }
        if (A.PasswordFile == QLatin1String("-")) {
            if (!ReadLine(password)) {
                Error = QStringLiteral("No password on standard input.");
                return false;
            }
        } else {
            try {
                password = ReadRegularFile(A.PasswordFile, 4096);
            } catch (const EInOutError& E) {
                Error = E.message();
                return false;
            }
            password = password.left(password.indexOf('\n'));
            if (password.endsWith('\r')) password.chop(1);
        }
    } else if (A.HasPassword && A.Password == QLatin1String("-")) {
        if (!ReadLine(password)) {
            Error = QStringLiteral("No password on standard input.");
            return false;
        }
    } else if (!A.HasPassword && A.HasSSID && A.HasChannel && ::isatty(STDIN_FILENO)) {
        if (!PromptPassword(password)) {
            Error = QStringLiteral("No password typed.");
            return false;
        }
    } else {
        return true;
    }
    // As a typed argument would be: the check refuses what is not ASCII.
    A.Password = QString::fromUtf8(password);
    A.HasPassword = true;
    return true;
}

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
        std::optional<bool> written;
        QObject::connect(&Session, &TSession::WiFiWritten, &guard, [&](bool Ok) { written = Ok; });
        Session.WriteWiFi(A.SSID.toLatin1(), A.Password.toLatin1(), ChannelOf(A));
        // The write ends itself (answer, time-out or closed link); the bound is a safety net.
        CtlRunUntil([&] { return written.has_value(); }, 2 * Session.Timings.WiFiAnswerMs);
        if (written.value_or(false)) return ExitDone;
        // A time-out was shown by the session.
        if (!Session.Connected()) PrintError(QStringLiteral("The link closed."));
        return ExitDevice;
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
