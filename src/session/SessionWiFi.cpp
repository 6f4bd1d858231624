// The WiFi access point's answer, in any state.

#include "session/Session.h"
#include "protocol/Readout.h"

void TSession::ProcessWI(const TSentence& S) {
    const std::optional<TWiFiAP> ap = ParseWiFiAnswer(S);
    if (!ap) return;
    if (!ap->ChannelValid) ReportError(ParameterErrorText(S));
    Q_EMIT WiFiReported(*ap);
}
