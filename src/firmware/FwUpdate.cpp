/*
 * Holds small checks for an update, plus a progress sink that forwards every change as one
 * callback.
 */
#include "firmware/FwUpdate.h"
#include <QCoreApplication>

QString CheckUpdateLink(int MuxInterface, TCommMode Mode) {
    // Interface 2 needs cmTCP and interface 3 needs cmSerial. Any other interface passes with an
    // empty string.
    if (MuxInterface == 2 && Mode != cmTCP)
        return QCoreApplication::translate("TFirmware",
                                           "The Harbinet must be set to TCP mode\rbefore updating");
    if (MuxInterface == 3 && Mode != cmSerial)
        return QCoreApplication::translate("TFirmware",
                                           "The Harbinet firmware cannot be updated via\rWiFi. "
                                           "Connect via USB first before updating");
    return {};
}

bool FirmwareIsOlder(const TVersion& F, int MuxMajor, int MuxMinor, int MuxPatch) {
    // Example: firmware 1.2.3 weighs 66,051 and a multiplexer at 1.3.0 weighs 66,304, so the
    // firmware is older.
    const qint64 fw = qint64(F.Major) * 65536 + F.Minor * 256 + F.Patch;
    const qint64 mux = qint64(MuxMajor) * 65536 + MuxMinor * 256 + MuxPatch;
    return fw < mux;
}

uint8_t LoaderHardwareID(const QByteArray& Field) {
    if (Field.isEmpty()) return 0;
    // Any non-hex character, even a sign or a space, gives 0. "1F3" gives 0x1F3 & 0xFF = 0xF3.
    for (char c : Field)
        if (!std::isxdigit(uchar(c))) return 0;
    bool ok = false;
    const qulonglong v = Field.toULongLong(&ok, 16);
    return ok ? uint8_t(v & 0xFF) : 0;
}

void TFwProgressReport::Start(const QString& T) {
    Task = T;
    Position = 0;
    // Start resets to position 0 of 10, the same range the progress window's bar starts with.
    Max = 10;
    Report();
}
void TFwProgressReport::SetMax(int M) {
    Max = M;
    Report();
}
void TFwProgressReport::SetPosition(int P) {
    Position = P;
    Report();
}
void TFwProgressReport::SetTask(const QString& T) {
    Task = T;
    Report();
}
void TFwProgressReport::Hide() {
    if (OnHide) OnHide();
}
void TFwProgressReport::Report() {
    if (OnChange) OnChange(Task, Position, Max);
}
