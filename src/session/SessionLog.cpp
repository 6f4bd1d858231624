/*
 * Writes the traffic log through a TSafeFile that TNmeaLog owns. Open replaces any running log and
 * creates the file. Write and Comment append lines ended by CR LF in the chosen format. Close
 * commits the file and Discard drops it. When a write leaves the file failed, Flush is called at
 * once, so the failure comes out as an exception from the same call.
 */
#include "session/SessionLog.h"

#include "nmea/Nmea.h"
#include "nmea/TrafficRecord.h"
#include <QCoreApplication>

void TNmeaLog::Open(const QString& FileName, TFormat LogFormat) {
    Close(); // a log that runs is kept (its failure is raised, and this one not started)
    Name = FileName;
    LineCount = 0;
    CheckRegularTarget(FileName);
    try {
        File = std::make_unique<TSafeFile>(FileName);
    } catch (const EInOutError&) {
        throw EInOutError(
            QCoreApplication::translate("TSession", "Error Creating \"%1\"").arg(FileName));
    }
    Format = LogFormat;
    if (Format == lfRecord)
        Comment("HNX-Config3 traffic record; c: is the time received in ms since 1970 UTC");
}

void TNmeaLog::Close() {
    if (!File) return;
    // File is moved out first, so the log is already inactive if Commit throws; the local pointer
    // still destroys the file when the scope ends.
    const std::unique_ptr<TSafeFile> file = std::move(File);
    if (file->IsOpen()) file->Commit();
}

void TNmeaLog::Discard() {
    File.reset();
}

QByteArray TNmeaLog::DirectionTag(char Dir) {
    return WithChecksum(Dir == 'w' ? QByteArrayLiteral("\\t:tx") : QByteArrayLiteral("\\t:rx")) +
           '\\';
}

void TNmeaLog::Write(const QByteArray& TAG, const QByteArray& Text, char Dir, qint64 Ms) {
    if (!Active()) return;
    ++LineCount;
    QByteArray line;
    if (Format == lfRecord) {
        // Sent lines are stamped on their text alone, while received lines are stamped with TAG in
        // front of the text.
        line = Dir == 'w' ? StampSent(Text, Ms) : StampReceived(TAG + Text, Ms);
    } else if (Format == lfDiagnostic) {
        // Both tags are built once, on the first diagnostic write, and every later line reuses
        // them.
        static const QByteArray rx = DirectionTag('r');
        static const QByteArray tx = DirectionTag('w');
        line.reserve(rx.size() + TAG.size() + Text.size() + 2);
        line += Dir == 'w' ? tx : rx;
        line += TAG;
        line += Text;
    } else {
        line = Text;
    }
    line += "\r\n";
    File->Write(line);
    if (File->Failed()) File->Flush(); // raises the system's reason
}

void TNmeaLog::Comment(const QByteArray& Text) {
    if (!Active()) return;
    File->Write("# " + Text + "\r\n");
    if (File->Failed()) File->Flush();
}

void TNmeaLog::Flush() {
    if (Active()) File->Flush();
}
