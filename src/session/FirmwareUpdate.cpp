#include "session/FirmwareUpdate.h"

#include "firmware/Bootloader.h"
#include "session/Session.h"
#include <QCoreApplication>

const QString TFirmwareUpdate::FailedText =
    QStringLiteral(QT_TRANSLATE_NOOP("TSession", "The firmware update failed"));

// The link of the upload. Lines parsed before the switch to packets are the bootloader's
// announcements of the wait that ends here; answered afterwards, a second one would end the
// update as failed.
class TFirmwareUpdate::TUploadLink : public TCommPacketLink {
public:
    explicit TUploadLink(TSession& S) : TCommPacketLink(S.Comm), Session(S) {}
    void EnterLinkMode() override {
        TCommPacketLink::EnterLinkMode();
        Session.DropPendingLines();
    }

private:
    TSession& Session;
};

TFirmwareUpdate::TFirmwareUpdate(TSession& Session, ISessionUI& Ui, const QString& FileName)
    : Session(Session), Ui(Ui) {
    Progress.OnChange = [this](const QString& Task, int Position, int Max) {
        this->Ui.ShowProgress(Task, Position, Max);
        // The redraw may have run a nested loop that ended the update: stop the upload.
        if (InUpload && !Running()) throw ESessionAborted(QString());
    };
    Progress.OnHide = [this] { this->Ui.HideProgress(); };
    TimeOut.setSingleShot(true);
    connect(&TimeOut, &QTimer::timeout, this, [this] { Fail(TimeOutMessage); });
    Image = std::make_unique<TFirmware>(FileName, &Progress);
    // The whole file is checked now: a fault found once the bootloader runs would leave the
    // multiplexer erased.
    Image->CheckFile();
}

TFirmwareUpdate::~TFirmwareUpdate() = default;

void TFirmwareUpdate::Start(bool InLoader) {
    const TOnStack onStack(*this);
    HoldsWindow = true;
    Session.EnableControls(false);
    Ui.EnableConnectionGroup(false);
    Ui.SetBusy(true);
    Progress.Start(QCoreApplication::translate("TSession", "Starting bootloader..."));
    const QString failed =
        QCoreApplication::translate("TSession", "Bootloader: Initialisation failed");
    if (InLoader) {
        // Already in its bootloader (an update that did not finish): no reset, the next
        // announcement starts the upload.
        Arm(failed, Session.Timings.TimeOutMs + LoaderAnnounceWaitMs);
        return;
    }
    Session.SendCommand(QByteArrayLiteral("$PKWMRESET"));
    // The send may have found the link dead, which ended the update.
    if (Running()) Arm(failed, Session.Timings.TimeOutMs);
}

void TFirmwareUpdate::Announced(uint8_t HardwareID) {
    if (!Running() || InUpload) return;
    const TOnStack onStack(*this);
    TimeOut.stop();
    QString failure;
    InUpload = true;
    try {
        TUploadLink link(Session);
        Image->Upload(HardwareID, link);
    } catch (const ESessionAborted&) {
        // Ended meanwhile (link lost); its end has been reported.
    } catch (const EInOutError& E) {
        failure = E.message();
    } catch (const ECommError& E) {
        failure = E.message();
    }
    InUpload = false;
    if (Running()) {
        ReleaseWindow();
        if (!failure.isEmpty()) Ui.ShowFailure(failure);
        // The message box runs a loop of its own.
        if (Running())
            Arm(QCoreApplication::translate("TSession", qUtf8Printable(FailedText)),
                Session.Timings.TimeOutMs);
    }
    Image.reset();
}

void TFirmwareUpdate::Restarted() {
    TimeOut.stop();
    DropImage();
    Finish(peDone);
}

void TFirmwareUpdate::AnnouncedAgain() {
    // The upload did not bring the application back: the bootloader announces itself again.
    Fail(QCoreApplication::translate("TSession", qUtf8Printable(FailedText)));
}

void TFirmwareUpdate::LinkLost() {
    TimeOut.stop();
    DropImage();
    HoldsWindow = false;
    Ui.HideProgress();
    Ui.SetBusy(false);
    Ui.EnableConnectionGroup(true);
    Finish(peLinkLost);
}

void TFirmwareUpdate::Cancel() {
    TimeOut.stop();
    DropImage();
    Finish(peCancelled);
}

void TFirmwareUpdate::Arm(const QString& Message, int Ms) {
    TimeOutMessage = Message;
    TimeOut.start(Ms);
}

void TFirmwareUpdate::Fail(const QString& Message) {
    TimeOut.stop();
    if (HoldsWindow) ReleaseWindow();
    DropImage();
    Finish(peFailed, Message);
}

void TFirmwareUpdate::ReleaseWindow() {
    HoldsWindow = false;
    Ui.HideProgress();
    Ui.SetBusy(false);
    Ui.EnableConnectionGroup(true);
    Session.EnableControls(true);
}

void TFirmwareUpdate::DropImage() {
    if (!InUpload) Image.reset();
}
