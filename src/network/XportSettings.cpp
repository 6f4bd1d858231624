/*
 * Converts between the setup record and the dialog's text fields, builds the IP assignment from a
 * MAC and an address, and checks after a write that the module can be reached. GetSettings writes
 * into the record as it validates, so after a failure the record may hold part of the input. It
 * returns the first field that fails. VerifyNetworkSettings reports each step through its callback
 * and stops at the first successful connection.
 */
#include "network/XportSettings.h"

#include "network/XportLib.h"

#include <QElapsedTimer>
#include <QThread>

TNetworkInput ShowSettings(const TXPortSetup0& S) {
    TNetworkInput in;
    in.IP = FormatIPv4(S.IP());
    in.Mask = FormatIPv4(S.Mask());
    in.Gateway = FormatIPv4(S.Gateway());
    in.Port = QString::number(S.LocalPort());
    in.Udp = S.IsUdp();
    if (in.Udp) {
        const TIPv4 dest = S.DestIP();
        // Only the broadcast destination counts as not directed; its field then shows 0.0.0.0.
        in.Directed = dest != TIPv4{255, 255, 255, 255};
        in.Dest = in.Directed ? FormatIPv4(dest) : QStringLiteral("0.0.0.0");
    }
    return in;
}

TNetField GetSettings(const TNetworkInput& In, TXPortSetup0& S, QString* Why) {
    auto fail = [Why](TNetField F, const QString& Message = NetworkInputError) {
        if (Why) *Why = Message;
        return F;
    };
    const auto ip = ParseIPv4(In.IP);
    if (!ip) return fail(nfIP);
    S.Set4(TXPortSetup0::oIP, *ip);
    const auto mask = ParseIPv4(In.Mask);
    const auto ones = mask ? MaskLength(*mask) : std::nullopt;
    if (!ones) return fail(nfMask);
    // e.g. a mask of length 24 is stored as 8 host bits.
    S.B[TXPortSetup0::oHostBits] = uint8_t(32 - *ones);
    const auto gateway = ParseIPv4(In.Gateway);
    if (!gateway) return fail(nfGateway);
    S.Set4(TXPortSetup0::oGateway, *gateway);
    bool isNumber = false;
    const qlonglong port = In.Port.trimmed().toLongLong(&isNumber, 10);
    if (!isNumber) return fail(nfPort);
    // Stored in 16 bits: a larger number would silently become another port.
    if (port < 0 || port > 65535) return fail(nfPort, PortRangeError);
    S.SetPort(quint16(port));
    TIPv4 dest{255, 255, 255, 255};
    if (In.Udp && In.Directed) {
        const auto d = ParseIPv4(In.Dest);
        if (!d) return fail(nfDest);
        dest = *d;
    }
    S.SetProtocol(In.Udp, dest);
    if (*ip != TIPv4{0, 0, 0, 0}) {
        const quint32 host = IPv4ToInt(*ip) & ~IPv4ToInt(*mask);
        const quint32 allOnes = ~IPv4ToInt(*mask);
        if (host == 0 || host == allOnes) return fail(nfIP);
    }
    return nfNone;
}

TAssignField BuildSetIP(const QString& MAC, const QString& IP, TXPortSetIP& SetIP) {
    // Dashes must be at 2, 5, 8, 11 and 14. Only the last two groups are parsed, because the
    // datagram carries only those two bytes.
    if (MAC.size() != 17) return afMAC;
    for (int i : {2, 5, 8, 11, 14})
        if (MAC[i] != QLatin1Char('-')) return afMAC;
    const auto ip = ParseIPv4(IP);
    if (!ip) return afIP;
    // A non-zero address may not start or end with 0 or 255.
    if (*ip != TIPv4{0, 0, 0, 0} &&
        ((*ip)[0] == 0 || (*ip)[0] == 255 || (*ip)[3] == 0 || (*ip)[3] == 255))
        return afIP;
    bool ok5 = false, ok6 = false;
    const uint m5 = MAC.mid(12, 2).toUInt(&ok5, 16);
    const uint m6 = MAC.mid(15, 2).toUInt(&ok6, 16);
    // An invalid digit in the last two groups fails like a wrong address.
    if (!ok5 || !ok6) return afIP;
    SetIP.Mac5 = uint8_t(m5);
    SetIP.Mac6 = uint8_t(m6);
    SetIP.IP = *ip;
    return afNone;
}

QString VerificationTarget(const QString& Host, const TXPortSetup0& Written, bool ChangeIP) {
    if (ChangeIP && Written.IP() != TIPv4{0, 0, 0, 0}) return FormatIPv4(Written.IP());
    return Host;
}

bool VerifyNetworkSettings(TXPort& X, const QString& Target, const std::function<void(int)>& Step,
                           const TVerifyTimings& T) {
    for (int i = 1; i <= T.Steps; ++i) {
        if (Step) Step(i);
        // Steps before FirstTry only wait PauseMs; each later step makes one connection attempt.
        // e.g. Steps 10 and FirstTry 4 give three pauses and up to seven attempts.
        if (i < T.FirstTry)
            QThread::msleep(ulong(T.PauseMs));
        else {
            // A refused connection fails at once; the attempt still takes its time, so
            // that a module that restarts slowly gets the whole span.
            QElapsedTimer clock;
            clock.start();
            if (X.TryConnect(Target, T.TryMs)) return true;
            const qint64 left = T.TryMs - clock.elapsed();
            if (left > 0) QThread::msleep(ulong(left));
        }
    }
    return false;
}
