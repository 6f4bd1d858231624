#include "session/ConfigSend.h"

#include "session/Session.h"

#include <QThread>

TConfigSend::TConfigSend(TSession& Session, ISessionUI& Ui, TKind Kind)
    : Session(Session), Ui(Ui), Kind(Kind) {}

void TConfigSend::Run() {
    const TOnStack onStack(*this);
    try {
        switch (Kind) {
        case skAll: ::SendConfiguration(*this, Session.MuxConfig, FReport); break;
        case skRouting:
            FReport.RoutesSkipped = ::StoreRoutingTable(*this, Session.MuxConfig);
            break;
        case skModbus: ::StoreModbusTable(*this, Session.MuxConfig); break;
        case skMob: FReport.MobsSkipped = ::StoreMobTable(*this, Session.MuxConfig); break;
        }
        Session.TakeCommandWrite();
        StopIfEnded();
        Finish(peDone);
    } catch (const ESessionAborted&) {
        // Ended by what stopped the wait (its end is set already), or the wait found the link
        // closed.
        Finish(Session.Connected() ? peCancelled : peLinkLost);
    } catch (const EHNXError& E) {
        Finish(peFailed, E.message());
    }
}

void TConfigSend::LinkLost() {
    Finish(peLinkLost);
}

void TConfigSend::Cancel() {
    Finish(peCancelled);
}

// Every command is handed to the link's thread without waiting for its write: the write
// goes on during the pause or the wait that follows, and its outcome is taken at their end
// (or at the next command, or at the end of the sequence).
void TConfigSend::SendCommand(const QByteArray& S) {
    StopIfEnded();
    Session.HandCommand(S);
    StopIfEnded();
}

void TConfigSend::AwaitResponse(TPKWMCmd Kind) {
    StopIfEnded();
    Session.TakeCommandWrite();
    StopIfEnded();
    Session.AwaitResponse(Kind, Session.Timings.ResponseMs);
    StopIfEnded();
}

void TConfigSend::Pause(int Ms) {
    // Dispatches nothing, so the entries go out at the device's pace.
    QThread::msleep(static_cast<unsigned long>(Ms));
    Session.TakeCommandWrite();
    StopIfEnded();
}

void TConfigSend::SetBusy(bool Busy) {
    Ui.SetBusy(Busy);
}

bool TConfigSend::HasN2K() const {
    return CapsHasN2K(Session.HNXCaps);
}

void TConfigSend::StopIfEnded() const {
    if (!Running()) throw ESessionAborted(QString());
}
