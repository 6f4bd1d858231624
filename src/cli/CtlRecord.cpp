#include "cli/CtlRecord.h"
#include "cli/CtlLoop.h"

#include "cli/CtlUI.h"
#include "session/Session.h"
#include "session/SupportBundle.h"

#include <QDateTime>
#include <QSaveFile>
#include <cstdio>

namespace {

// A scan gives each device up after a few requests; this bounds a bus that never settles.
constexpr int BundleScanLimitMs = 60 * 1000;

// --seconds as a whole number of at least Min; -1 when it is not one.
int SecondsOf(const TCtlArgs& A, int Min) {
    if (A.Seconds.isEmpty()) return Min == 0 ? 0 : -1;
    bool ok = false;
    const int s = A.Seconds.toInt(&ok);
    return ok && s >= Min && s <= 24 * 3600 ? s : -1;
}

} // namespace

int CtlRecord(TSession& S, const TCtlArgs& A, const std::function<int()>& Open) {
    const int seconds = SecondsOf(A, 1);
    if (!A.Args.isEmpty() || seconds < 0 || A.Out.isEmpty())
        return PrintError(HelpText("record")), ExitUsage;
    if (!S.StartLog(A.Out, TNmeaLog::lfRecord)) return ExitUsage; // the message is shown
    if (const int r = Open()) return r;
    // Ends early only when the link closes or a write fails (the log then stops).
    CtlRunUntil([&] { return !S.Connected() || !S.ActiveLog(); }, seconds * 1000);
    const bool whole = S.Connected() && S.ActiveLog();
    const quint32 lines = S.LogLines();
    S.StopLog();
    if (!whole) {
        PrintError(QStringLiteral("Recording ended early after %1 lines.").arg(lines));
        return ExitDevice;
    }
    std::fprintf(stderr, "hnxctl: %u lines recorded to %s\n", lines, qPrintable(A.Out));
    return ExitDone;
}

int CtlStats(TSession& S, const TCtlArgs& A, const std::function<int()>& Open) {
    const int seconds = SecondsOf(A, 1);
    if (!A.Args.isEmpty() || seconds < 0) return PrintError(HelpText("stats")), ExitUsage;
    if (const int r = Open()) return r;
    S.LoadHistory.Clear();
    S.SwitchStatistics(true);
    CtlRunUntil([&] { return !S.Connected(); }, seconds * 1000);
    if (!S.Connected()) return PrintError(QStringLiteral("The link closed.")), ExitDevice;
    S.SwitchStatistics(false);
    const auto snapshot = S.LoadHistory.Snapshot(QDateTime::currentMSecsSinceEpoch());
    if (snapshot.empty()) {
        PrintError(QStringLiteral("The multiplexer sent no statistics in %1 s.").arg(seconds));
        return ExitDevice;
    }
    const QByteArray csv = TLoadHistory::Csv(snapshot);
    if (A.Out.isEmpty()) {
        std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
        return ExitDone;
    }
    QSaveFile f(A.Out);
    if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size() || !f.commit()) {
        PrintError(QStringLiteral("Unable to write to %1").arg(A.Out));
        return ExitUsage;
    }
    std::fprintf(stderr, "hnxctl: %zu seconds of load saved to %s\n", snapshot.size(),
                 qPrintable(A.Out));
    return ExitDone;
}

int CtlBundle(TSession& S, const TCtlArgs& A, const std::function<int(bool)>& Connect) {
    const int seconds = SecondsOf(A, 0);
    if (A.Args.size() != 1 || seconds < 0) return PrintError(HelpText("bundle")), ExitUsage;
    if (const int r = Connect(true)) return r;
    if (CapsHasN2K(S.HNXCaps)) {
        const TN2KDeviceList& list = S.N2KDeviceList;
        CtlRunUntil(
            [&] { return !S.Connected() || (list.ScanState() == scIdle && !list.TimerActive()); },
            BundleScanLimitMs);
    }
    if (seconds > 0) CtlRunUntil([&] { return !S.Connected(); }, seconds * 1000);
    try {
        SaveSupportBundle(A.Args[0], S);
    } catch (const EHNXError& E) {
        PrintError(E.message());
        return ExitUsage;
    }
    std::fprintf(stderr, "hnxctl: support bundle saved to %s\n", qPrintable(A.Args[0]));
    return ExitDone;
}
