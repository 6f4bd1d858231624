// Handlers of features that arrive with their own work: firmware update, WiFi, memory dump.
// The dispatcher already routes to them; until their feature lands they leave the session
// as it is. The NMEA 2000 hooks are short calls into the device list.

#include "session/Session.h"

void TSession::StopCapture() {
    RXState = stNormal;
}
void TSession::N2KProcessNmea(const TSentence& S) {
    N2KDeviceList.ProcessNmea(S);
}
void TSession::N2KClear() {
    N2KDeviceList.Clear();
}
void TSession::N2KScan() {
    N2KDeviceList.Scan();
}
