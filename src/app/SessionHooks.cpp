// Handlers of features that arrive with their own work: configuration readout, tables,
// NMEA 2000 device list, firmware update, WiFi, memory dump. The dispatcher already routes
// to them; until their feature lands they leave the session as it is.

#include "app/Session.h"

void TSession::ClearConfigTables() {}
void TSession::StopCapture() {
    RXState = stNormal;
}
void TSession::UMConverterFound(int) {}

void TSession::N2KProcessNmea(const TSentence&) {}
void TSession::N2KClear() {}
void TSession::N2KScan() {}

void TSession::ProcessLDR(const TSentence&) {}
void TSession::ProcessWI(const TSentence&) {}
void TSession::ProcessNA(const TSentence&) {}
void TSession::ProcessND(const TSentence&) {}
void TSession::ProcessMEM(const TSentence&) {}

void TSession::CaptureSentence(const TSentence&) {}
void TSession::ProcessCF(const TSentence&) {}
void TSession::ProcessDR(const TSentence&) {}
void TSession::ProcessID(const TSentence&) {}
void TSession::ProcessSP(const TSentence&) {}
void TSession::ProcessOP(const TSentence&) {}
void TSession::ProcessPR(const TSentence&) {}
void TSession::ProcessIN(const TSentence&) {}
void TSession::ProcessUI(const TSentence&) {}
void TSession::ProcessNF(const TSentence&) {}
void TSession::ProcessNO(const TSentence&) {}
void TSession::ProcessCNV(const TSentence&) {}
void TSession::ProcessDS(const TSentence&) {}
void TSession::ProcessRTE(const TSentence&) {}
void TSession::ProcessMB(const TSentence&) {}
void TSession::ProcessMOB(const TSentence&) {}

void TSession::FirmwareLoaderFound(const TSentence&) {
    RXState = stFwUpdEnd;
}

void TSession::FirmwareUpdateEnded(const TSentence& S) {
    // The restarted firmware's version reply is read like any other.
    RXState = stNormal;
    ProcessVersion(S);
}

void TSession::ProcessBIN(const TSentence& S) {
    if (BinaryBlock(S)) RXState = stNormal;
}
bool TSession::BinaryBlock(const TSentence&) {
    return false;
}
