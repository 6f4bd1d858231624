#pragma once
// Recorded traffic played back with its timing.
//
// Takes a record (lines with c: millisecond stamps), a diagnostic log or a plain log
// (nmea/TrafficRecord.h). Only received lines are played, as the wire carried them (stamp
// taken off); what the tool sent is left out, and so are the multiplexer's answers to it
// (version, configuration, "$PKWMRDY", access point, the NMEA 2000 scan's claims and
// product information): the simulator answers for itself. A line follows the one before it by their
// stamps' difference divided by the speed; a line without a stamp (or after one without)
// follows by the fallback gap, also divided by the speed. A clock that went back counts as
// no pause, and a pause longer than MaxGapMs (a laptop asleep) is cut to it. After the
// last line the record starts again, one fallback gap later.

#include "nmea/TrafficRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TSimReplay {
public:
    static constexpr qint64 MaxGapMs = 60 * 1000;

    struct TItem {
        QByteArray Line;
        qint64 OffsetMs; // recorded time since the first line, gaps cut as above
    };

    // The lines to play and their offsets.
    static QList<TItem> Schedule(const QList<TRecordLine>& Lines, qint64 FallbackGapMs);

    // False, with the reason in Error, when the file cannot be read or has no line to play.
    bool Load(const QString& Path, qint64 FallbackGapMs, QString* Error);
    void SetItems(const QList<TItem>& Items, qint64 FallbackGapMs);
    bool Loaded() const { return !Items.isEmpty(); }

    // Back to the first line, not started.
    void Rewind();
    bool Started() const { return Running; }
    // Plays from NowMs (the simulator's clock) at Speed (> 0).
    void Start(qint64 NowMs, double Speed);
    // When the next line is due, on the simulator's clock.
    qint64 DueMs() const;
    // The next line; moves on (and round to the first after the last).
    QByteArray Take();

private:
    QList<TItem> Items;
    qint64 Gap = 100;
    qsizetype Pos = 0;
    bool Running = false;
    double StartMs = 0; // when the current round's offset 0 is due
    double Speed = 1;
};
