#include "cli/CtlRecord.h"
#include "cli/CtlLoop.h"

#include "cli/CtlN2K.h"
#include "cli/CtlOut.h"
#include "cli/CtlUI.h"
#include "session/Session.h"
#include "session/SupportBundle.h"
#include "tools/SafeFile.h"

#include <QDateTime>
#include <cstdio>

namespace {

// A scan gives each device up after a few requests; this bounds a bus that never settles.
constexpr int BundleScanLimitMs = 60 * 1000;
// How long the first statistics report may take after the switch.
constexpr int StatsStartGraceMs = 3000;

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
    const TCtlOut out(A.Out);
    if (const int r = out.Check()) return r;
    if (!S.StartLog(out.Path(), TNmeaLog::lfRecord)) return ExitUsage; // the message is shown
    CtlCatchInterrupt();
    if (const int r = Open()) return r;
    // Ends early only when the link closes, a write fails (the log then stops) or Ctrl-C.
    CtlRunUntil([&] { return !S.Connected() || !S.ActiveLog(); }, seconds * 1000,
                CtlSecondsProgress("Recording", seconds));
    CtlHideProgress();
    const bool whole = S.Connected() && S.ActiveLog();
    const quint32 lines = S.LogLines();
    const bool interrupted = CtlInterrupted();
    if (!S.StopLog() || S.LogWriteFailed()) {
        // The message is shown; the record was discarded and an older file stays.
        PrintError(QStringLiteral("Nothing recorded: %1 could not be written.").arg(out.Shown()));
        return ExitUsage;
    }
    if (interrupted) {
        if (const int r = out.Finish()) return r;
        PrintNote(
            QStringLiteral("Interrupted: %1 lines recorded to %2").arg(lines).arg(out.Shown()));
        return ExitInterrupted;
    }
    if (!whole) {
        PrintError(QStringLiteral("Recording ended early after %1 lines.").arg(lines));
        return ExitDevice;
    }
    if (const int r = out.Finish()) return r;
    PrintNote(QStringLiteral("%1 lines recorded to %2").arg(lines).arg(out.Shown()));
    return ExitDone;
}

int CtlStats(TSession& S, const TCtlArgs& A, const std::function<int()>& Open) {
    const int seconds = SecondsOf(A, 1);
    if (!A.Args.isEmpty() || seconds < 0) return PrintError(HelpText("stats")), ExitUsage;
    const TCtlOut out(A.Out.isEmpty() ? QStringLiteral("-") : A.Out);
    if (!out.IsStandardOutput())
        if (const int r = out.Check()) return r;
    if (const int r = Open()) return r;
    CtlCatchInterrupt();
    S.LoadHistory.Clear();
    S.SwitchStatistics(true);
    // N seconds of reports from the first one on, however late the first one comes: one
    // row per second every time. A device that stops reporting ends the wait.
    qint64 first = 0;
    const auto covered = [&] {
        const auto now = S.LoadHistory.Snapshot(QDateTime::currentMSecsSinceEpoch());
        if (!first && !now.empty()) first = now.front().Second;
        return first && S.LoadHistory.Latest() >= first + seconds - 1;
    };
    CtlRunUntil([&] { return !S.Connected() || covered(); }, seconds * 1000 + StatsStartGraceMs,
                CtlSecondsProgress("Statistics", seconds));
    CtlHideProgress();
    if (!S.Connected()) return PrintError(QStringLiteral("The link closed.")), ExitDevice;
    // Off again also after Ctrl-C: the device must not go on reporting to nobody.
    S.SwitchStatistics(false);
    auto snapshot = S.LoadHistory.Snapshot(QDateTime::currentMSecsSinceEpoch());
    if (snapshot.empty() && !CtlInterrupted()) {
        PrintError(QStringLiteral("The multiplexer sent no statistics in %1 s.").arg(seconds));
        return ExitDevice;
    }
    // The N seconds up to the newest report; a second without one keeps its (empty) row.
    const qint64 from = S.LoadHistory.Latest() - seconds + 1;
    std::erase_if(snapshot, [&](const TLoadHistory::TSecond& s) { return s.Second < from; });
    if (!CtlInterrupted() && !snapshot.empty() && snapshot.front().Second > from) {
        TLoadHistory::TSecond start;
        start.Second = from;
        snapshot.insert(snapshot.begin(), start);
    }
    const QByteArray csv = TLoadHistory::Csv(snapshot);
    const int done = CtlInterrupted() ? ExitInterrupted : ExitDone;
    if (out.IsStandardOutput()) {
        if (WriteStandardOutput(csv)) return done;
        PrintError(QStringLiteral("Unable to write to standard output"));
        return ExitDevice;
    }
    try {
        WriteWholeFile(A.Out, csv);
    } catch (const EInOutError& E) {
        PrintError(E.message());
        return ExitUsage;
    }
    PrintNote(QStringLiteral("%1 seconds of load saved to %2").arg(snapshot.size()).arg(A.Out));
    return done;
}

int CtlBundle(TSession& S, const TCtlArgs& A, const std::function<int(bool)>& Connect) {
    const int seconds = SecondsOf(A, 0);
    if (A.Args.size() != 1 || seconds < 0) return PrintError(HelpText("bundle")), ExitUsage;
    const TCtlOut out(A.Args[0]);
    if (const int r = out.Check()) return r;
    if (const int r = Connect(true)) return r;
    if (CapsHasN2K(S.HNXCaps)) {
        const TN2KDeviceList& list = S.N2KDeviceList;
        CtlRunUntil([&] { return !S.Connected() || !list.Scanning(); }, BundleScanLimitMs,
                    CtlScanProgress(list));
        CtlHideProgress();
    }
    if (seconds > 0) {
        CtlRunUntil([&] { return !S.Connected(); }, seconds * 1000,
                    CtlSecondsProgress("Gathering traffic", seconds));
        CtlHideProgress();
    }
    try {
        SaveSupportBundle(out.Path(), S);
    } catch (const EHNXError& E) {
        PrintError(E.message());
        return ExitUsage;
    }
    if (const int r = out.Finish()) return r;
    PrintNote(QStringLiteral("Support bundle saved to %1").arg(out.Shown()));
    return ExitDone;
}
