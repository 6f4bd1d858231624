// The firmware update and the factory reset: the session's side. The container, the
// bootloader exchange and the checks live in firmware/.

#include "firmware/Bootloader.h"
#include "session/Session.h"

// The link of the upload. Lines parsed before the switch to packets are the bootloader's
// announcements of the wait that ends here; answered afterwards, a second one would end the
// update as failed.
class TSession::TUploadLink : public TCommPacketLink {
public:
    explicit TUploadLink(TSession& S) : TCommPacketLink(S.Comm), Session(S) {}
    void EnterLinkMode() override {
        TCommPacketLink::EnterLinkMode();
        Session.DropPendingLines();
    }

private:
    TSession& Session;
};

namespace {
const char* const LoaderOffer = "The multiplexer is waiting in its bootloader for new firmware.\r"
                                "Do you want to update it now?";
}

void TSession::UpdateFirmware(bool Carried, const QString& FileName) {
    if (RXState == stFwUpdStart || RXState == stFwUpdEnd) return;
    const QString refused = CheckUpdateLink(MuxInterface, Comm.CommMode);
    if (!refused.isEmpty()) {
        Ui.ShowFailure(refused);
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
        Ui.ShowFailure(E.message());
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
    // An announcement taken before the upload began is the one that started it; ending the
    // update on it would free the image the upload is reading.
    if (FwUploading) return;
    MuxHardwareID = LoaderHardwareID(S.HasFields() && S.Fields->size() > 1 ? S.Field(1) : QByteArray());
    TimeOutTimer.stop();
    const bool wasInLoader = std::exchange(MuxInLoader, true);
    if (RXState == stFwUpdEnd) {
        // The upload did not bring the application back: the bootloader announces itself
        // again. The update has failed; it may be tried again.
        EndFirmwareUpdate(false, QStringLiteral("The firmware update failed"));
        LoaderOffered = false;
    } else if (RXState == stGetVersion || RXState == stGetConfig) {
        // A bootloader never answers the readout: it waits for firmware, so offer it.
        RXState = stNormal;
    }
    if (!wasInLoader) ShowConnectionState();
    if (RXState == stNormal && !LoaderOffered) {
        LoaderOffered = true;
        if (Ui.AskYesNo(QString::fromLatin1(LoaderOffer)) && Connected() && RXState == stNormal)
            Ui.StartFirmwareUpdate();
    }
}

void TSession::FirmwareLoaderFound(const TSentence&) {
    RXState = stFwUpdEnd;
    const quint32 run = FwRun;
    // The upload owns the image while it runs: an end of the update in a nested loop (the
    // progress redraw) finds nothing to free.
    const std::unique_ptr<TFirmware> fw = std::move(Firmware);
    QString failure;
    FwUploading = true;
    try {
        TUploadLink link(*this);
        if (fw) fw->Upload(MuxHardwareID, link);
    } catch (const ESessionAborted&) {
        // Ended meanwhile (link lost); its end has been reported.
    } catch (const EInOutError& E) {
        failure = E.message();
    } catch (const ECommError& E) {
        failure = E.message();
    }
    FwUploading = false;
    if (run != FwRun) return;
    Ui.HideProgress();
    Ui.SetBusy(false);
    Ui.EnableConnectionGroup(true);
    EnableControls(true);
    if (!failure.isEmpty()) Ui.ShowFailure(failure);
    if (run != FwRun) return;
    TimeOutMessage = QStringLiteral("The firmware update failed");
    TimeOutTimer.start(Timings.TimeOutMs);
}

void TSession::FirmwareUpdateEnded(const TSentence& S) {
    // Everything that ends the update first, so that no time-out fires behind the message.
    TimeOutTimer.stop();
    ++FwRun;
    Firmware.reset();
    RXState = stNormal;
    MuxInLoader = false;
    LoaderOffered = false;
    MuxConfig.RouteClear();
    MuxConfig.ModbusClear();
    MuxConfig.MobClear();
    MuxConfig.DataSrcClear();
    ProcessVersion(S);
    ShowConnectionState();
    Q_EMIT FirmwareUpdateFinished(true);
    Ui.ShowMessage(QStringLiteral("The firmware update was successful"));
}

// A time-out or a re-announcing bootloader ends the update without the new firmware.
void TSession::EndFirmwareUpdate(bool Started, const QString& Message) {
    TimeOutTimer.stop();
    ++FwRun;
    if (Started) {
        Ui.HideProgress();
        Ui.SetBusy(false);
        Ui.EnableConnectionGroup(true);
        EnableControls(true);
    }
    Firmware.reset();
    RXState = stNormal;
    ShowConnectionState();
    Q_EMIT FirmwareUpdateFinished(false);
    Ui.ShowFailure(Message);
}

// The progress redraw may run a nested loop; an update that ended in it stops the upload.
void TSession::FirmwareProgress(const QString& Task, int Position, int Max) {
    const quint32 run = FwRun;
    Ui.ShowProgress(Task, Position, Max);
    if (FwUploading && run != FwRun) throw ESessionAborted(QString());
}

bool TSession::ResetFactorySettings() {
    const bool yes =
        Ui.AskYesNo(QStringLiteral("This will restore the factory settings\r"
                                   "of the multiplexer. Do you really want to proceed?"));
    if (yes) SendCommand(QByteArrayLiteral("$PKWMRESET,1"));
    ReadConfiguration();
    return yes;
}
