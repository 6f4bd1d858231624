/*
 * TNmeaLog writes one CRLF-terminated line per call to a file that Open truncates and Close shuts;
 * in diagnostic mode each line is prefixed with a checksummed direction tag and the caller's TAG.
 * Write and Comment do nothing while no file is open, and a short write throws EInOutError.
 */
#include "app/SessionLog.h"

#include "nmea/Nmea.h"

void TNmeaLog::Open(const QString& FileName, bool Diagnostic) {
    Close();
    Name = FileName;
    LineCount = 0;
    File.setFileName(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Error Creating \"%1\"").arg(FileName));
    Diag = Diagnostic;
}

void TNmeaLog::Close() {
    if (File.isOpen()) File.close();
}

// 'w' gives the tx tag and any other character gives rx; WithChecksum wraps the tag text before
// the closing backslash is added.
QByteArray TNmeaLog::DirectionTag(char Dir) {
    return WithChecksum(Dir == 'w' ? QByteArrayLiteral("\\t:tx") : QByteArrayLiteral("\\t:rx")) +
           '\\';
}

void TNmeaLog::Write(const QByteArray& TAG, const QByteArray& Text, char Dir) {
    if (!File.isOpen()) return;
    // Counts only lines from Write, not those from Comment.
    ++LineCount;
    QByteArray line;
    if (Diag) {
        // Both tags are built once, on the first diagnostic write, and then reused.
        static const QByteArray rx = DirectionTag('r');
        static const QByteArray tx = DirectionTag('w');
        line.reserve(rx.size() + TAG.size() + Text.size() + 2);
        line += Dir == 'w' ? tx : rx;
        line += TAG;
    }
    line += Text;
    line += "\r\n";
    if (File.write(line) != line.size()) throw EInOutError(File.errorString());
}

void TNmeaLog::Comment(const QByteArray& Text) {
    if (!File.isOpen()) return;
    const QByteArray line = "# " + Text + "\r\n";
    if (File.write(line) != line.size()) throw EInOutError(File.errorString());
}

void TNmeaLog::Flush() {
    if (File.isOpen() && !File.flush()) throw EInOutError(File.errorString());
}
