#pragma once
// TWiFiWrite: new access point settings to the WiFi model, and the wait for its answer. Any
// "$PKWMWI" the session hands it ends it as done; no answer within its time-out ends it as
// failed ("Multiplexer does not respond"). The busy cursor shows while it runs.

#include "session/Procedure.h"

#include <QTimer>

class TSession;
class ISessionUI;

class TWiFiWrite : public TProcedure {
    Q_OBJECT
public:
    TWiFiWrite(TSession& Session, ISessionUI& Ui, int TimeOutMs);

    void Start(const QByteArray& SSID, const QByteArray& Password, int Channel);
    void Answered();
    void LinkLost();
    void Cancel();

private:
    void End(TEnd End, const QString& Message = {});

    TSession& Session;
    ISessionUI& Ui;
    QTimer TimeOut;
};
