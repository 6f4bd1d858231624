#pragma once
// The traffic log: every received line and every sent command, plain, with direction TAG
// blocks, or as a record with a millisecond time stamp on each line (nmea/TrafficRecord.h).
// Written byte for byte as the wire carried it, each line ended by CR LF.

#include "nmea/Errors.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class TNmeaLog {
public:
    enum TFormat : uint8_t { lfPlain, lfDiagnostic, lfRecord };
    // Creates (replaces) the file. Raises EInOutError "Error Creating "name"" on failure.
    void Open(const QString& FileName, bool Diagnostic) {
        Open(FileName, Diagnostic ? lfDiagnostic : lfPlain);
    }
    // A record starts with a comment line that names its time stamps.
    void Open(const QString& FileName, TFormat Format);
    // Closes the file; safe when none is open.
    void Close();
    // Dir 'r' for a received line, 'w' for a sent one. The plain log gets Text only; the
    // diagnostic log gets "\t:rx*44\" or "\t:tx*42\", then TAG, then Text. Raises EInOutError
    // with the system's message when the write fails. The record stamps the line with Ms
    // (since 1970 UTC).
    void Write(const QByteArray& TAG, const QByteArray& Text, char Dir, qint64 Ms = 0);
    // A comment line "# Text" (not counted as a line of traffic); raises EInOutError when
    // the write fails.
    void Comment(const QByteArray& Text);
    // Hands buffered lines to the system; raises EInOutError on failure.
    void Flush();

    bool Active() const { return File.isOpen(); }
    // The record is a diagnostic log too: it says which line was sent and where lines were lost.
    bool Diagnostic() const { return Format != lfPlain; }
    TFormat LogFormat() const { return Format; }
    quint32 Lines() const { return LineCount; }
    QString FileName() const { return Name; }

    // The direction TAG block of the diagnostic log, e.g. "\t:rx*44\".
    static QByteArray DirectionTag(char Dir);

private:
    QFile File;
    QString Name;
    TFormat Format = lfPlain;
    quint32 LineCount = 0;
};
