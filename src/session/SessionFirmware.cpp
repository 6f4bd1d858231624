// The firmware update and the factory reset: the session's side. The container, the
// bootloader exchange and the checks live in firmware/.

#include "firmware/Bootloader.h"
#include "session/FirmwareUpdate.h"
#include "session/Session.h"
#include <QCoreApplication>

namespace {
const char* const LoaderOffer =
    QT_TRANSLATE_NOOP("TSession", "The multiplexer is waiting in its bootloader for new firmware.\r"
                                  "Do you want to update it now?");
}

void TSession::UpdateFirmware(bool Carried, const QString& FileName) {
    if (Update || RXState == stFwUpdStart || RXState == stFwUpdEnd) return;
    const QString refused = CheckUpdateLink(MuxInterface, Comm.CommMode);
    if (!refused.isEmpty()) {
        Ui.ShowFailure(refused);
        return;
    }
    QString name = Carried ? FwCarried : FileName;
    if (name.isEmpty()) name = Ui.ChooseFile(fdOpen, 2);
    if (name.isEmpty()) return;
    std::unique_ptr<TFirmwareUpdate> update;
    try {
        update = std::make_unique<TFirmwareUpdate>(*this, Ui, name);
    } catch (const EInOutError& E) {
        Ui.HideProgress();
        Ui.ShowFailure(E.message());
        return;
    }
    if (!MuxInLoader && !MuxVersionString.isEmpty() &&
        FirmwareIsOlder(update->Version(), MuxVersion.Major, MuxVersion.Minor,
                        int(MuxVersion.Patchlevel)) &&
        !Ui.AskYesNo(QCoreApplication::translate(
            "TSession", "The version of this firmware file is lower than the version\r"
                        "of the multiplexer. Do you really want to proceed?")))
        return;
    Update = update.release();
    Update->setParent(this);
    connect(Update, &TProcedure::Ended, this,
            [this](TProcedure::TEnd End, const QString& Message) { UpdateEnded(End, Message); });
    // The update reads the configuration again when it ends; a readout running now must
    // not end it.
    if (Readout) Readout->Cancel();
    RXState = stFwUpdStart;
    Update->Start(MuxInLoader);
}

void TSession::ProcessLDR(const TSentence& S) {
    // An announcement taken before the upload began is the one that started it; ending the
    // update on it would free the image the upload is reading.
    if (Update && Update->Uploading()) return;
    MuxHardwareID =
        LoaderHardwareID(S.HasFields() && S.Fields->size() > 1 ? S.Field(1) : QByteArray());
    // A bootloader never answers the readout.
    if (Readout) Readout->Cancel();
    const bool wasInLoader = std::exchange(MuxInLoader, true);
    if (RXState == stFwUpdEnd) {
        // The upload did not bring the application back: the bootloader announces itself
        // again. The update has failed; it may be tried again.
        if (Update)
            Update->AnnouncedAgain();
        else
            UpdateEnded(TProcedure::peFailed, tr(qUtf8Printable(TFirmwareUpdate::FailedText)));
        LoaderOffered = false;
    } else if (RXState == stGetVersion || RXState == stGetConfig) {
        // A bootloader never answers the readout: it waits for firmware, so offer it.
        RXState = stNormal;
    }
    if (!wasInLoader) ShowConnectionState();
    if (RXState == stNormal && !LoaderOffered) {
        LoaderOffered = true;
        if (Ui.AskYesNo(QCoreApplication::translate("TSession", LoaderOffer)) && Connected() &&
            RXState == stNormal)
            Ui.StartFirmwareUpdate();
    }
}

void TSession::FirmwareLoaderFound(const TSentence&) {
    RXState = stFwUpdEnd;
    if (Update) Update->Announced(MuxHardwareID);
}

void TSession::FirmwareUpdateEnded(const TSentence& S) {
    // Everything that ends the update first, so that no time-out fires behind the message.
    if (Update) Update->Restarted();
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
    Ui.ShowMessage(QCoreApplication::translate("TSession", "The firmware update was successful"));
}

// The update's one end. A success goes on in FirmwareUpdateEnded, with the version reply.
void TSession::UpdateEnded(TProcedure::TEnd End, const QString& Message) {
    if (Update) std::exchange(Update, nullptr)->Release();
    RXState = stNormal;
    switch (End) {
    case TProcedure::peDone:
    case TProcedure::peCancelled: return;
    case TProcedure::peLinkLost: Q_EMIT FirmwareUpdateFinished(false); return;
    case TProcedure::peFailed:
        ShowConnectionState();
        Q_EMIT FirmwareUpdateFinished(false);
        Ui.ShowFailure(Message);
        return;
    }
}

bool TSession::ResetFactorySettings() {
    const bool yes = Ui.AskYesNo(QCoreApplication::translate(
        "TSession", "This will restore the factory settings\r"
                    "of the multiplexer. Do you really want to proceed?"));
    if (yes) SendCommand(QByteArrayLiteral("$PKWMRESET,1"));
    ReadConfiguration();
    return yes;
}
