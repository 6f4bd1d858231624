#pragma once
// TConfigSend: the model to the multiplexer by one of the command sequences (protocol/
// Commands.h): the whole configuration (Send All, a load) or one table (the "Store" buttons).
// Run() goes through the sequence to its end; its waits run nested loops, so whatever ends it
// there (a lost link, the window closing) stops it at its next step, and nothing more is sent.
//
// Its one end: done; failed with the unanswered command's message; link lost; cancelled.
// Report() names the table entries the multiplexer cannot hold, which were left out.

#include "protocol/Commands.h"
#include "session/Procedure.h"

class TSession;
class ISessionUI;

class TConfigSend : public TProcedure, private ICommandLink {
    Q_OBJECT
public:
    enum TKind : uint8_t { skAll, skRouting, skModbus, skMob };

    TConfigSend(TSession& Session, ISessionUI& Ui, TKind Kind);

    void Run();
    void LinkLost();
    void Cancel();
    const TSendReport& Report() const { return FReport; }

private:
    void SendCommand(const QByteArray& S) override;
    void AwaitResponse(TPKWMCmd Kind) override;
    void Pause(int Ms) override;
    void SetBusy(bool Busy) override;
    bool HasN2K() const override;
    // Ended meanwhile: the sequence stops here.
    void StopIfEnded() const;

    TSession& Session;
    ISessionUI& Ui;
    const TKind Kind;
    TSendReport FReport;
};
