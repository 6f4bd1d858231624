#pragma once
// The parts of a firmware update that do not need the session: the connection check per
// model, the version comparison, the bootloader's hardware ID, and the progress of an
// upload reported as one call.

#include "firmware/Firmware.h"
#include "firmware/FwProgress.h"
#include "link/Comms.h"

#include <functional>

// The message that refuses an update over this link, or "" when the link will do.
QString CheckUpdateLink(int MuxInterface, TCommMode Mode);
// True when the firmware is older than the multiplexer's (weighed major*65536 + minor*256 +
// patch, so a patch level of 256 or more counts into the minor version).
bool FirmwareIsOlder(const TVersion& Firmware, int MuxMajor, int MuxMinor, int MuxPatch);
// Field 1 of "$PKWMLDR" as hexadecimal digits, low 8 bits; 0 when missing or not a number.
uint8_t LoaderHardwareID(const QByteArray& Field);

// Progress as (step text, position, maximum), each change reported at once.
class TFwProgressReport : public IFwProgress {
public:
    std::function<void(const QString& Task, int Position, int Max)> OnChange;
    std::function<void()> OnHide;

    void Start(const QString& Task);
    void SetMax(int M) override;
    void SetPosition(int P) override;
    void SetTask(const QString& T) override;
    void Hide() override;

private:
    void Report();
    QString Task;
    int Position = 0, Max = 10;
};
