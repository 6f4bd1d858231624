/*
 * Runs hnxctl's xport verbs straight against a device server, without a multiplexer session.
 * CtlXPort checks --port and --to into TXPortOptions, builds one TXPort and dispatches on the verb
 * and the argument count; a form that matches nothing ends in the help text and ExitUsage. Set
 * reads the module's settings through Get before it edits and sends them. Any EHNXError ends the
 * run with its message and ExitDevice.
 */
#include "cli/CtlXPort.h"

#include "cli/CtlConfig.h"
#include "cli/CtlUI.h"
#include "network/XportLib.h"
#include "network/XportSettings.h"
#include "nmea/Errors.h"

#include <cstdio>

namespace {

void Print(const QString& Line) {
    std::fputs(qPrintable(Line + QLatin1Char('\n')), stdout);
}

QByteArray J(const QString& S) {
    return JsonString(S.toLatin1());
}

int Usage(const QString& Why = {}) {
    if (!Why.isEmpty()) PrintError(Why);
    std::fputs(qPrintable(HelpText(QStringLiteral("xport"))), stderr);
    return ExitUsage;
}

int Search(TXPort& X, const TCtlArgs& A) {
    X.SearchDevices();
    if (!A.Json) {
        for (const QString& l : X.FoundList)
            Print(l);
        // Finding nothing is reported on stderr, yet it still counts as success.
        if (X.FoundList.isEmpty()) PrintError(QStringLiteral("No Harbinet-3E found"));
        return ExitDone;
    }
    // Each found line is split at fixed places: ip is the text before the first space, and mac is
    // what follows the first '(' less its last character, so "A (B)" gives ip "A" and mac "B".
    QByteArray out = "{\"modules\": [";
    for (qsizetype i = 0; i < X.FoundList.size(); ++i) {
        const QString& l = X.FoundList[i];
        out += (i ? ", " : "") + QByteArray("{\"ip\": ") + J(l.section(QLatin1Char(' '), 0, 0)) +
               ", \"mac\": " + J(l.section(QLatin1Char('('), 1).chopped(1)) + '}';
    }
    Print(QString::fromLatin1(out + "]}"));
    return ExitDone;
}

void PrintSettings(const TNetworkInput& S, bool Json) {
    const QString protocol = S.Udp ? QStringLiteral("udp") : QStringLiteral("tcp");
    if (Json) {
        // The port text goes in unquoted, so the JSON holds a number only when that text is one.
        Print(QString::fromLatin1(
            "{\"ip\": " + J(S.IP) + ", \"mask\": " + J(S.Mask) + ", \"gateway\": " + J(S.Gateway) +
            ", \"port\": " + S.Port.toLatin1() + ", \"protocol\": " + J(protocol) + '}'));
        return;
    }
    Print(QStringLiteral("ip=") + S.IP);
    Print(QStringLiteral("mask=") + S.Mask);
    Print(QStringLiteral("gateway=") + S.Gateway);
    Print(QStringLiteral("port=") + S.Port);
    Print(QStringLiteral("protocol=") + protocol);
}

int Get(TXPort& X, const TCtlArgs& A, const QString& Host, TXPortSetup0& Setup) {
    if (!X.GetSetup(Host, Setup)) {
        PrintError(QStringLiteral("Cannot connect to Harbinet"));
        return ExitDevice;
    }
    // Only "get HOST" prints; Set calls this with more arguments just to read the settings, and
    // stops on any non-zero status.
    if (A.Args.size() == 2) PrintSettings(ShowSettings(Setup), A.Json);
    return ExitDone;
}

// KEY=VALUE onto the shown settings; false with the reason.
bool Apply(const QString& Assignment, TNetworkInput& In, bool& ChangeIP, QString& Why) {
    const qsizetype eq = Assignment.indexOf(QLatin1Char('='));
    const QString key = Assignment.left(eq).trimmed().toLower();
    const QString value = Assignment.mid(eq + 1).trimmed();
    if (eq < 0) {
        Why = QStringLiteral("\"%1\" is not KEY=VALUE.").arg(Assignment);
        return false;
    }
    if (key == QLatin1String("ip")) {
        ChangeIP = value != In.IP;
        In.IP = value;
    } else if (key == QLatin1String("mask")) {
        In.Mask = value;
    } else if (key == QLatin1String("gateway")) {
        In.Gateway = value;
    } else if (key == QLatin1String("port")) {
        In.Port = value;
    } else if (key == QLatin1String("protocol") &&
               (value == QLatin1String("tcp") || value == QLatin1String("udp"))) {
        // UDP as the dialog's broadcast; a directed destination stays as read.
        In.Udp = value == QLatin1String("udp");
    } else {
        Why = QStringLiteral("Unknown setting \"%1\" (ip, mask, gateway, port, "
                             "protocol=tcp|udp).")
                  .arg(Assignment);
        return false;
    }
    return true;
}

int Set(TXPort& X, const TCtlArgs& A) {
    const QString host = A.Args[1];
    TXPortSetup0 setup;
    if (A.Args.size() < 3) return Usage();
    // The assignments are checked as far as they can be before the module is asked.
    TNetworkInput probe;
    bool change = false;
    QString why;
    for (qsizetype i = 2; i < A.Args.size(); ++i)
        if (!Apply(A.Args[i], probe, change, why)) return Usage(why);
    if (const int r = Get(X, A, host, setup)) return r;
    TNetworkInput in = ShowSettings(setup);
    bool changeIP = false;
    // Assignments run in order, so a repeated key keeps its last value; changeIP is true when any
    // ip= changed the address it met.
    for (qsizetype i = 2; i < A.Args.size(); ++i) {
        bool c = false;
        Apply(A.Args[i], in, c, why);
        changeIP = changeIP || c;
    }
    // A refusal here is a usage error: its reason is printed and nothing is sent.
    if (GetSettings(in, setup, &why) != nfNone) {
        PrintError(why);
        return ExitUsage;
    }
    if (!X.SetSetup(host, setup, changeIP)) {
        PrintError(QStringLiteral("Cannot connect to Harbinet"));
        return ExitDevice;
    }
    return ExitDone;
}

} // namespace

int CtlXPort(const TCtlArgs& A) {
    const QString sub = A.Args.value(0);
    TXPortOptions o;
    if (!A.XPortPort.isEmpty()) {
        bool ok = false;
        const int port = A.XPortPort.toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return Usage(
                QStringLiteral("--port: \"%1\" is not a port from 1 to 65535.").arg(A.XPortPort));
        o.Port = quint16(port);
    }
    if (!A.To.isEmpty()) {
        o.Broadcast = QHostAddress(A.To);
        if (o.Broadcast.protocol() != QAbstractSocket::IPv4Protocol)
            return Usage(QStringLiteral("--to: \"%1\" is not an IPv4 address.").arg(A.To));
    }
    // Exactly N arguments with the second an IPv4 address; set checks the host the same way but
    // takes any count from 3.
    const auto hostArg = [&](int N) { return A.Args.size() == N && ParseIPv4(A.Args[1]); };
    // An EHNXError from building the TXPort or from any exchange ends as ExitDevice.
    try {
        TXPort x(o);
        TXPortSetup0 setup;
        if (sub == QLatin1String("search") && A.Args.size() == 1) return Search(x, A);
        if (sub == QLatin1String("get") && hostArg(2)) return Get(x, A, A.Args[1], setup);
        if (sub == QLatin1String("set") && A.Args.size() >= 3 && ParseIPv4(A.Args[1]))
            return Set(x, A);
        if (sub == QLatin1String("factory-reset") && hostArg(2)) {
            if (x.FactoryReset(A.Args[1])) return ExitDone;
            PrintError(QStringLiteral("Cannot connect to Harbinet"));
            return ExitDevice;
        }
        if (sub == QLatin1String("assign") && A.Args.size() == 3) {
            TXPortSetIP set;
            if (BuildSetIP(A.Args[1], A.Args[2], set) != afNone) return Usage(AssignInputError);
            if (!x.SendSetIP(set)) {
                PrintError(QStringLiteral("The IP assignment could not be sent."));
                return ExitDevice;
            }
            return ExitDone;
        }
    } catch (const EHNXError& E) {
        PrintError(E.message());
        return ExitDevice;
    }
    return Usage();
}
