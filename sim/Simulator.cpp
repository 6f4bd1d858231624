#include "sim/Simulator.h"

// Interface published first; the implementation follows.
class TSimLink {};
class TSimProtocol {};
class TSimTranscript {};
class TSimLiveData {};

TSimulator::TSimulator(const TSimOptions& Options, QObject* Parent)
    : QObject(Parent), Opt(Options) {
    Clock.start();
}
TSimulator::~TSimulator() = default;
bool TSimulator::Start(QString*) {
    return false;
}
bool TSimulator::ListenTcp(const QHostAddress&, quint16) {
    return false;
}
quint16 TSimulator::TcpPort() const {
    return 0;
}
bool TSimulator::OpenUdp(quint16, const QHostAddress&, quint16) {
    return false;
}
quint16 TSimulator::UdpPort() const {
    return 0;
}
void TSimulator::SetUdpPeer(const QHostAddress&, quint16) {}
QString TSimulator::OpenPty(int) {
    return {};
}
QString TSimulator::PtyPath() const {
    return {};
}
void TSimulator::Stop() {}
void TSimulator::SendLine(const QByteArray&) {}
void TSimulator::SendRaw(const QByteArray&) {}
void TSimulator::SendMemoryDump(quint32, quint32) {}
void TSimulator::SetFaults(const TSimFaults&) {}
void TSimulator::SetLiveRate(int) {}
QList<TSimTranscriptEntry> TSimulator::Transcript() const {
    return {};
}
void TSimulator::ClearTranscript() {}
TSimCounters TSimulator::Counters() const {
    return {};
}
TSimConfig TSimulator::Config() const {
    return {};
}
TSimOptions TSimulator::Options() const {
    return Opt;
}
void TSimulator::OnLine(TSimLink*, const QByteArray&) {}
void TSimulator::Emit(const QByteArray&) {}
void TSimulator::EmitLater(int, const QByteArray&) {}
void TSimulator::OnLiveTick() {}
void TSimulator::OnStatsTick() {}
void TSimulator::OnClientConnected() {}
