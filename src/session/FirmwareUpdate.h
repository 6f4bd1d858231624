#pragma once
// TFirmwareUpdate: one firmware update, from the restart into the bootloader to the restarted
// application's version reply. It owns the image, the progress report and its time-out, and
// holds the window (controls, connection group, busy cursor, progress) from its start until
// the upload ends.
//
//   Start          "$PKWMRESET" (not when the multiplexer already waits in its bootloader),
//                  then the wait for the bootloader's announcement.
//   Announced      the upload over the packet link; afterwards the wait for the restarted
//                  application. Its progress redraw may run nested loops: whatever ends the
//                  update there stops the upload at the next page.
//   Restarted      done. AnnouncedAgain (the bootloader instead of the application) or a
//                  time-out: failed. LinkLost and Cancel end it without a message.
//
// The session dispatches the lines (it keeps RXState stFwUpdStart/stFwUpdEnd for the front
// ends) and turns Ended into what the person sees.

#include "firmware/Firmware.h"
#include "firmware/FwUpdate.h"
#include "session/Procedure.h"

#include <QTimer>
#include <memory>

class TSession;
class ISessionUI;

class TFirmwareUpdate : public TProcedure {
    Q_OBJECT
public:
    // How much longer than the time-out an update waits for a bootloader that announces
    // itself every few seconds.
    static constexpr int LoaderAnnounceWaitMs = 4000;
    static const QString FailedText;

    // Reads FileName (or the carried firmware) and checks it whole; raises EInOutError.
    TFirmwareUpdate(TSession& Session, ISessionUI& Ui, const QString& FileName);
    ~TFirmwareUpdate() override;

    const TVersion& Version() const { return Image->Version; }
    // The bootloader exchange runs: the link carries packets, not lines.
    bool Uploading() const { return InUpload; }

    void Start(bool InLoader);
    void Announced(uint8_t HardwareID);
    void Restarted();
    void AnnouncedAgain();
    void LinkLost();
    void Cancel();

private:
    void Arm(const QString& Message, int Ms);
    void Fail(const QString& Message);
    // The window as the update found it, controls enabled.
    void ReleaseWindow();
    // The image goes (and with it the progress) unless the upload still reads it.
    void DropImage();
    class TUploadLink;

    TSession& Session;
    ISessionUI& Ui;
    TFwProgressReport Progress; // before Image: the image reports to it until it goes
    std::unique_ptr<TFirmware> Image;
    QTimer TimeOut;
    QString TimeOutMessage;
    bool HoldsWindow = false;
    bool InUpload = false;
};
