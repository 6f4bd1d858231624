#pragma once
// TConfigReadout: Read Configuration, from "$PKWMVER" to the "$PKWMRDY" that closes the
// configuration series. It keeps its own time-out: no version reply within it ends the readout
// as failed ("Multiplexer does not respond"), and once the series runs, no line of it within
// the time-out ends it as incomplete (IncompleteText), as does a gap in the received lines.
//
//   Start          "$PKWMVER".
//   ReadSeries     the version reply was taken: "$PKWMCFQ", then the series.
//   Line           one line of the series into the session's model; "$PKWMRDY" ends it done.
//   Heard          a reply that belongs to the series but is read elsewhere (NMEA 2000).
//
// The session keeps RXState (stGetVersion, stGetConfig) for the front ends, dispatches the
// lines and turns Ended into what the person sees.

#include "session/Procedure.h"

#include <QTimer>

class TSession;
class TSentence;

class TConfigReadout : public TProcedure {
    Q_OBJECT
public:
    // The texts as written; what is shown is their translation.
    static const QString NoResponseText;
    static const QString IncompleteText;

    TConfigReadout(TSession& Session, int TimeOutMs);

    void Start();
    void ReadSeries();
    // Raises what the reply reader raises (a parameter error), after the time-out restarted.
    void Line(const TSentence& S);
    void Heard();
    // The version reply is being taken: no time-out runs until the series is asked for.
    void VersionTaken();
    // Lines of the series were dropped on the way: what was read is not the whole.
    void LinesLost();
    void LinkLost();
    // The readout is not needed (a bootloader answers, firmware the tool cannot configure,
    // an update or a new readout takes over); nothing to tell.
    void Cancel();

private:
    void Arm(const QString& Message);
    void End(TEnd End, const QString& Message = {});

    TSession& Session;
    QTimer TimeOut;
    QString TimeOutMessage;
};
