// The firmware update and the factory reset: the session's side. The container, the
// bootloader exchange and the checks live in firmware/.

#include "firmware/Bootloader.h"
#include "session/Session.h"

namespace {
const char* const LoaderOffer = "The multiplexer is waiting in its bootloader for new firmware.\r"
                                "Do you want to update it now?";
}

void TSession::UpdateFirmware(bool Carried, const QString& FileName) {
    if (RXState == stFwUpdStart || RXState == stFwUpdEnd) return;
    const QString refused = CheckUpdateLink(MuxInterface, Comm.CommMode);
    if (!refused.isEmpty()) {
        Ui.ShowMessage(refused);
        return;
    }
    Firmware.reset();
    QString name = Carried ? FwCarried : FileName;
    if (name.isEmpty()) name = Ui.ChooseFile(fdOpen, 2);
    if (name.isEmpty()) return;
    try {
        Firmware = std::make_unique<TFirmware>(name, &FwProgress);
        // The whole file is checked now: a fault found once the bootloader runs would leave
        // the multiplexer erased.
        Firmware->CheckFile();
    } catch (const EInOutError& E) {
        Firmware.reset();
        Ui.HideProgress();
        Ui.ShowMessage(E.message());
        return;
    }
    if (!MuxInLoader && !MuxVersionString.isEmpty() &&
        FirmwareIsOlder(Firmware->Version, MuxVersion.Major, MuxVersion.Minor,
                        int(MuxVersion.Patchlevel)) &&
        !Ui.AskYesNo(QStringLiteral("The version of this firmware file is lower than the version\r"
                                    "of the multiplexer. Do you really want to proceed?"))) {
        Firmware.reset();
        return;
    }
    RXState = stFwUpdStart;
    EnableControls(false);
    Ui.EnableConnectionGroup(false);
    Ui.SetBusy(true);
    FwProgress.Start(QStringLiteral("Starting bootloader..."));
    if (MuxInLoader) {
        // Already in its bootloader (an update that did not finish): no reset, the next
        // announcement starts the upload.
        TimeOutMessage = QStringLiteral("Bootloader: Initialisation failed");
        TimeOutTimer.start(Timings.TimeOutMs + LoaderAnnounceWaitMs);
        return;
    }
    SendCommand(QByteArrayLiteral("$PKWMRESET"));
    TimeOutMessage = QStringLiteral("Bootloader: Initialisation failed");
    TimeOutTimer.start(Timings.TimeOutMs);
}

void TSession::ProcessLDR(const TSentence& S) {
    MuxHardwareID =
        LoaderHardwareID(S.HasFields() && S.Fields->size() > 1 ? S.Field(1) : QByteArray());
    TimeOutTimer.stop();
    const bool wasInLoader = std::exchange(MuxInLoader, true);
    if (RXState == stFwUpdEnd) {
        // The upload did not bring the application back: the bootloader announces itself
        // again. The update has failed; it may be tried again.
        EndFirmwareUpdate(false, QStringLiteral("The firmware update failed"));
        LoaderOffered = false;
    }
    if (!wasInLoader) Ui.ShowConnectionState();
    if (RXState == stNormal && !LoaderOffered) {
        LoaderOffered = true;
        if (Ui.AskYesNo(QString::fromLatin1(LoaderOffer))) Ui.StartFirmwareUpdate();
    }
}

void TSession::FirmwareLoaderFound(const TSentence&) {
    RXState = stFwUpdEnd;
    try {
        TCommPacketLink link(Comm);
        if (Firmware) Firmware->Upload(MuxHardwareID, link);
    } catch (const EInOutError& E) {
        Firmware.reset();
        Ui.ShowMessage(E.message());
    } catch (const ECommError& E) {
        Firmware.reset();
        Ui.ShowMessage(E.message());
    }
    Ui.HideProgress();
    Ui.SetBusy(false);
    Ui.EnableConnectionGroup(true);
    EnableControls(true);
    TimeOutMessage = QStringLiteral("The firmware update failed");
    TimeOutTimer.start(Timings.TimeOutMs);
}

void TSession::FirmwareUpdateEnded(const TSentence& S) {
    Firmware.reset();
    RXState = stNormal;
    MuxInLoader = false;
    LoaderOffered = false;
    Ui.ShowMessage(QStringLiteral("The firmware update was successful"));
    MuxConfig.RouteClear();
    MuxConfig.ModbusClear();
    MuxConfig.MobClear();
    MuxConfig.DataSrcClear();
    ProcessVersion(S);
    ShowConnectionState();
    Q_EMIT FirmwareUpdateFinished(true);
}

// A time-out or a re-announcing bootloader ends the update without the new firmware.
void TSession::EndFirmwareUpdate(bool Started, const QString& Message) {
    TimeOutTimer.stop();
    if (Started) {
        Ui.HideProgress();
        Ui.SetBusy(false);
        Ui.EnableConnectionGroup(true);
        EnableControls(true);
    }
    Firmware.reset();
    RXState = stNormal;
    ShowConnectionState();
    Ui.ShowMessage(Message);
    Q_EMIT FirmwareUpdateFinished(false);
}

bool TSession::ResetFactorySettings() {
    const bool yes =
        Ui.AskYesNo(QStringLiteral("This will restore the factory settings\r"
                                   "of the multiplexer. Do you really want to proceed?"));
    if (yes) SendCommand(QByteArrayLiteral("$PKWMRESET,1"));
    ReadConfiguration();
    return yes;
}
