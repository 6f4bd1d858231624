#include "session/SessionLog.h"

#include "nmea/TrafficRecord.h"
#include "nmea/Nmea.h"

void TNmeaLog::Open(const QString& FileName, TFormat LogFormat) {
    Close();
    Name = FileName;
    LineCount = 0;
    File.setFileName(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Error Creating \"%1\"").arg(FileName));
    Format = LogFormat;
    if (Format == lfRecord)
        Comment("HNX-Config3 traffic record; c: is the time received in ms since 1970 UTC");
}

void TNmeaLog::Close() {
    if (File.isOpen()) File.close();
}

QByteArray TNmeaLog::DirectionTag(char Dir) {
    return WithChecksum(Dir == 'w' ? QByteArrayLiteral("\\t:tx") : QByteArrayLiteral("\\t:rx")) +
           '\\';
}

void TNmeaLog::Write(const QByteArray& TAG, const QByteArray& Text, char Dir, qint64 Ms) {
    if (!File.isOpen()) return;
    ++LineCount;
    QByteArray line;
    if (Format == lfRecord) {
        line = Dir == 'w' ? StampSent(Text, Ms) : StampReceived(TAG + Text, Ms);
    } else if (Format == lfDiagnostic) {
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
