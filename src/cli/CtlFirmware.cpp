#include "cli/CtlFirmware.h"
#include "cli/CtlLoop.h"

#include "cli/CtlUI.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <optional>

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
    if (const int r = Open()) return r;

    // The application answers the version query, or a bootloader announces itself (it does
    // so every few seconds while it waits).
    CtlRunUntil(
        [&] {
            return (S.RXState != stGetVersion && S.RXState != stGetConfig) || S.MuxInLoader ||
                   !S.Connected();
        },
        A.TimeoutMs + TSession::LoaderAnnounceWaitMs);
    if (!S.Connected() || (S.MuxVersionString.isEmpty() && !S.MuxInLoader)) {
        if (Ui.Messages.isEmpty()) PrintError(QStringLiteral("Multiplexer does not respond"));
        return ExitDevice;
    }
    if (!S.MuxInLoader) S.RXState = stNormal; // the readout is not needed: the update re-reads

    std::optional<bool> result;
    QObject::connect(&S, &TSession::FirmwareUpdateFinished, [&](bool Ok) { result = Ok; });
    S.UpdateFirmware(carried, file);
    if (!S.Firmware) return ExitDevice; // refused or declined; the reason was shown
    CtlRunUntil([&] { return result.has_value() || !S.Connected(); }, 10 * 60 * 1000);
    if (!result.value_or(false)) return ExitDevice;
    const QString expected =
        QStringLiteral("%1.%2.%3").arg(version.Major).arg(version.Minor).arg(version.Patch);
    if (S.MuxVersionString != expected) {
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
    Ui.SaveName = A.Out;
    if (const int r = Open()) return r;
    bool saved = false;
    QObject::connect(&S, &TSession::MemoryDumpSaved, [&] { saved = true; });
    CtlRunUntil([&] { return saved || !S.Connected(); }, seconds * 1000);
    if (!saved) {
        PrintError(S.RXState == stGetBinary ? QStringLiteral("The memory dump did not complete.")
                                            : QStringLiteral("No memory dump came."));
        return ExitDevice;
    }
    std::fprintf(stderr, "hnxctl: memory dump of %u bytes at 0x%X saved to %s\n", S.BinarySize,
                 S.BinaryAddress, qPrintable(A.Out));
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
