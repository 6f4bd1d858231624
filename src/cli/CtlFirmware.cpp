#include "cli/CtlFirmware.h"
#include "cli/CtlLoop.h"

#include "cli/CtlOut.h"
#include "cli/CtlUI.h"
#include "session/FirmwareUpdate.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <optional>

bool SameFirmwareVersion(const QString& Reported, const TVersion& File) {
    // A device writes "3.21.4" or "3.21.4.": the numbers count, not the text.
    QStringList parts = Reported.split(QLatin1Char('.'));
    if (parts.size() == 4 && parts.last().isEmpty()) parts.removeLast();
    if (parts.size() != 3) return false;
    const int want[3] = {File.Major, File.Minor, File.Patch};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        if (parts[i].toInt(&ok, 10) != want[i] || !ok) return false;
    }
    return true;
}

int CtlUpdate(TSession& S, TCtlUI& Ui, const TCtlArgs& A, const std::function<int()>& Open) {
    if (A.Args.size() > 1) return PrintError(HelpText("update")), ExitUsage;
    const bool carried = A.Args.isEmpty();
    const QString file = carried ? FwCarried : A.Args.first();
    // A bad file ends here, before the multiplexer is touched.
    TVersion version;
    try {
        TFirmware fw(file);
        fw.CheckFile();
        version = fw.Version;
    } catch (const EInOutError& E) {
        PrintError(E.message());
        return ExitUsage;
    }
    // This verb programs a waiting bootloader itself; the offer of the update is not passed on.
    Ui.UpdateVerb = true;
    if (const int r = Open()) return r;

    // The application answers the version query, or a bootloader announces itself (it does
    // so every few seconds while it waits).
    CtlRunUntil(
        [&] {
            return (S.RXState != stGetVersion && S.RXState != stGetConfig) || S.MuxInLoader ||
                   !S.Connected();
        },
        A.TimeoutMs + TFirmwareUpdate::LoaderAnnounceWaitMs);
    if (!S.Connected() || (S.MuxVersionString.isEmpty() && !S.MuxInLoader)) {
        if (Ui.Messages.isEmpty()) PrintError(QStringLiteral("Multiplexer does not respond"));
        return ExitDevice;
    }
    if (!S.MuxInLoader) S.RXState = stNormal; // the readout is not needed: the update re-reads

    std::optional<bool> result;
    QObject::connect(&S, &TSession::FirmwareUpdateFinished, [&](bool Ok) { result = Ok; });
    S.UpdateFirmware(carried, file);
    if (!S.UpdateRunning()) return ExitDevice; // refused or declined; the reason was shown
    CtlRunUntil([&] { return result.has_value() || !S.Connected(); }, 10 * 60 * 1000);
    if (!result.value_or(false)) return ExitDevice;
    const QString expected =
        QStringLiteral("%1.%2.%3").arg(version.Major).arg(version.Minor).arg(version.Patch);
    if (!SameFirmwareVersion(S.MuxVersionString, version)) {
        PrintError(QStringLiteral("The multiplexer reports version %1, not %2.")
                       .arg(S.MuxVersionString, expected));
        return ExitDevice;
    }
    std::fprintf(stderr, "hnxctl: firmware %s\n", qPrintable(expected));
    return ExitDone;
}

int CtlDump(TSession& S, TCtlUI& Ui, const TCtlArgs& A, const std::function<int()>& Open) {
    bool ok = false;
    const int seconds = A.Wait.toInt(&ok);
    if (!A.Args.isEmpty() || !ok || seconds <= 0 || A.Out.isEmpty())
        return PrintError(HelpText("dump")), ExitUsage;
    const TCtlOut out(A.Out);
    if (const int r = out.Check()) return r;
    Ui.SaveName = out.Path();
    if (const int r = Open()) return r;
    bool saved = false;
    QObject::connect(&S, &TSession::MemoryDumpSaved, [&] { saved = true; });
    CtlRunUntil([&] { return saved || Ui.SaveAsked || !S.Connected(); }, seconds * 1000,
                CtlSecondsProgress("Waiting for a memory dump", seconds));
    CtlHideProgress();
    if (Ui.SaveAsked && !saved) return ExitUsage; // the session showed why
    if (!saved) {
        PrintError(S.RXState == stGetBinary ? QStringLiteral("The memory dump did not complete.")
                                            : QStringLiteral("No memory dump came."));
        return ExitDevice;
    }
    if (const int r = out.Finish()) return r;
    std::fprintf(stderr, "hnxctl: memory dump of %u bytes at 0x%X saved to %s\n", S.BinarySize,
                 S.BinaryAddress, qPrintable(out.Shown()));
    return ExitDone;
}

int CtlFactoryReset(TSession& S, const TCtlArgs& A, const std::function<int(bool)>& Connect,
                    const std::function<int(bool)>& AwaitReadout) {
    if (!A.Args.isEmpty()) return PrintError(HelpText("factory-reset")), ExitUsage;
    if (const int r = Connect(true)) return r;
    // A declined reset is not a done one: a script must not go on as if it were.
    if (!S.ResetFactorySettings()) return ExitUsage;
    return AwaitReadout(true);
}
