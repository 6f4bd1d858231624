// The WiFi model's access point: its answer, in any state, and the write (TWiFiWrite).

#include "protocol/Readout.h"
#include "session/Session.h"
#include "session/WiFiWrite.h"

void TSession::ProcessWI(const TSentence& S) {
    // Any WI answer ends a running write as done before it is parsed, so even an answer that
    // cannot be parsed stops the write's time-out.
    if (WiFi) WiFi->Answered();
    const std::optional<TWiFiAP> ap = ParseWiFiAnswer(S);
    if (!ap) return;
    if (!ap->ChannelValid) ReportError(ParameterErrorText(S));
    Q_EMIT WiFiReported(*ap);
}

bool TSession::WriteWiFi(const QByteArray& SSID, const QByteArray& Password, int Channel) {
    // Only one write runs at a time: a call during a write returns false and sends nothing.
    if (WiFi) return false;
    WiFi = new TWiFiWrite(*this, Ui, Timings.WiFiAnswerMs);
    WiFi->setParent(this);
    connect(WiFi, &TProcedure::Ended, this,
            [this](TProcedure::TEnd End, const QString& Message) { WiFiWriteEnded(End, Message); });
    WiFi->Start(SSID, Password, Channel);
    return true;
}

void TSession::WiFiWriteEnded(TProcedure::TEnd End, const QString& Message) {
    // WiFi is set to null before Release, so later calls to WriteWiFi are no longer refused.
    if (WiFi) std::exchange(WiFi, nullptr)->Release();
    if (End != TProcedure::peCancelled) Q_EMIT WiFiWritten(End == TProcedure::peDone);
    if (End == TProcedure::peFailed) Ui.ShowMessage(Message);
}
