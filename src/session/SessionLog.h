#pragma once
// The traffic log: every received line and every sent command, plain, with direction TAG
// blocks, or as a record with a millisecond time stamp on each line (nmea/TrafficRecord.h).
// Written byte for byte as the wire carried it, each line ended by CR LF.
//
// The log is a whole file like any other the tool writes (tools/SafeFile.h): it is written
// beside its name and takes the name when it is closed; one that cannot be written is
// discarded, and an older file of that name stays as it was.

#include "nmea/Errors.h"

#include "tools/SafeFile.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TNmeaLog {
public:
    enum TFormat : uint8_t { lfPlain, lfDiagnostic, lfRecord };
    // Starts the file. Raises EInOutError "Error Creating "name"" when it cannot be created,
    // "<name> is not a regular file" for a node, FIFO or folder.
    void Open(const QString& FileName, bool Diagnostic) {
        Open(FileName, Diagnostic ? lfDiagnostic : lfPlain);
    }
    // A record starts with a comment line that names its time stamps.
    void Open(const QString& FileName, TFormat Format);
    // Ends the file and gives it its name; raises EInOutError when the last lines cannot be
    // written (the file is then discarded). Safe when none is open.
    void Close();
    // Ends the file without keeping it (after a failed write); safe when none is open.
    void Discard();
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

    bool Active() const { return File && File->IsOpen(); }
    // The record is a diagnostic log too: it says which line was sent and where lines were lost.
    bool Diagnostic() const { return Format != lfPlain; }
    TFormat LogFormat() const { return Format; }
    quint32 Lines() const { return LineCount; }
    QString FileName() const { return Name; }

    // The direction TAG block of the diagnostic log, e.g. "\t:rx*44\".
    static QByteArray DirectionTag(char Dir);

private:
    std::unique_ptr<TSafeFile> File;
    QString Name;
    TFormat Format = lfPlain;
    quint32 LineCount = 0;
};
