#pragma once
// The traffic record: the diagnostic log with a millisecond time stamp on every line, so that
// the traffic can be played back with its timing (docs/record-format.md).
//
// A received line carries its stamp as a TAG-block field "c:<ms since 1970 UTC>":
//   $GPGGA,1*hh                  ->  \c:1700000000123*hh\$GPGGA,1*hh
//   \s:AB12-1*hh\$GPGGA,1*hh     ->  \s:AB12-1,c:1700000000123*hh\$GPGGA,1*hh
// A line whose own TAG block cannot take the field without changing what it says (it holds
// a c: or t: field already, or its checksum is missing, wrong or in lower case) is written
// as it came, after a comment line with its time ("# c:1700000000123"): a second TAG block
// in front is what many readers refuse. A sent command carries the diagnostic log's
// direction field with the stamp, then the line as it went out, checksum included:
// \t:tx,c:1700000000123*hh\$PKWMVER*hh.
//
// The reader takes stamped records, diagnostic logs and plain logs: every line of the file
// comes back in file order with its direction and, where it has one, its time; comment
// lines ("# ...") and empty lines are left out.

#include <QByteArray>
#include <QList>

struct TRecordLine {
    QByteArray Line; // as the wire carried it (stamp and direction removed)
    qint64 Ms = -1;  // ms since 1970 UTC; -1 when the line has no stamp
    char Dir = 'r';  // 'r' received, 'w' sent by the tool
    bool operator==(const TRecordLine&) const = default;
};

// The wall clock in ms since 1970 UTC, cheap enough for every received line: the coarse
// clock where there is one (a few ms of resolution, finer than the 20 ms tick in which the
// session takes its lines).
qint64 WallClockMs();

// A received line with its stamp (Ms >= 0); two lines (CR LF between them) when the stamp
// goes into a comment before the line.
QByteArray StampReceived(const QByteArray& Line, qint64 Ms);
// A sent command with the direction field and its stamp; "*hh" added when Text has none.
QByteArray StampSent(const QByteArray& Text, qint64 Ms);

// One line of a record or log (no CR LF). A comment or empty line gives an empty Line; the
// time comment gives its time in Ms (the time of the line after it).
TRecordLine ReadRecordLine(QByteArray Line);
// Every line of a file's contents, in file order (LF or CR LF ends a line).
QList<TRecordLine> ReadRecord(const QByteArray& Contents);
