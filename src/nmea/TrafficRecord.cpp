#include "nmea/TrafficRecord.h"

#include "nmea/Nmea.h"

#include <QDateTime>
#include <cctype>
#include <ctime>
#include <utility>

namespace {

constexpr int MaxStampDigits = 15; // far beyond any date; keeps the number in range
// Other loggers write seconds: ten digits reach the year 2286, milliseconds take thirteen.
constexpr int MaxSecondsDigits = 10;
const QByteArray TimeComment = "# c:";

// "\<body>*HH\" at the front of Line: the body and the block's length; false otherwise.
bool FirstTagBlock(const QByteArray& Line, QByteArray& Body, qsizetype& Length) {
    if (!Line.startsWith('\\')) return false;
    const qsizetype end = Line.indexOf('\\', 1);
    if (end < 0) return false;
    const QByteArray block = Line.mid(1, end - 1);
    const qsizetype star = block.lastIndexOf('*');
    Body = star < 0 ? block : block.left(star);
    Length = end + 1;
    return true;
}

QByteArray Block(const QByteArray& Body) {
    return '\\' + WithChecksum('\\' + Body).mid(1) + '\\';
}

// The block's checksum is present, two upper-case hex digits, and right.
bool ExactChecksum(const QByteArray& Line, qsizetype Length) {
    const QByteArray block = Line.left(Length);
    const qsizetype star = block.lastIndexOf('*');
    if (star < 0 || star + 4 != Length) return false;
    return Block(block.mid(1, star - 1)) == block;
}

bool HasField(const QByteArray& Body, const char* Key) {
    for (const QByteArray& f : Body.split(','))
        if (f.startsWith(Key)) return true;
    return false;
}

// The time of a "c:" field in ms: seconds when it has ten digits or fewer; -1 when it is no
// such field.
qint64 StampValue(const QByteArray& Field) {
    if (!Field.startsWith("c:")) return -1;
    const QByteArray digits = Field.mid(2);
    if (digits.isEmpty() || digits.size() > MaxStampDigits) return -1;
    for (char c : digits)
        if (c < '0' || c > '9') return -1;
    return digits.size() <= MaxSecondsDigits ? digits.toLongLong() * 1000 : digits.toLongLong();
}

bool InSeconds(const QByteArray& Field) {
    return StampValue(Field) >= 0 && Field.size() - 2 <= MaxSecondsDigits;
}

// Text ends in "*hh".
bool HasChecksum(const QByteArray& Text) {
    const qsizetype n = Text.size();
    return n >= 3 && Text[n - 3] == '*' && isxdigit(static_cast<uchar>(Text[n - 2])) &&
           isxdigit(static_cast<uchar>(Text[n - 1]));
}

} // namespace

qint64 WallClockMs() {
#ifdef CLOCK_REALTIME_COARSE
    timespec ts;
    if (clock_gettime(CLOCK_REALTIME_COARSE, &ts) == 0)
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
    return QDateTime::currentMSecsSinceEpoch();
}

QByteArray StampReceived(const QByteArray& Line, qint64 Ms) {
    const QByteArray c = "c:" + QByteArray::number(Ms);
    QByteArray body;
    qsizetype length = 0;
    if (FirstTagBlock(Line, body, length) && !body.isEmpty() && !body.contains('*') &&
        !HasField(body, "c:") && !HasField(body, "t:") && ExactChecksum(Line, length))
        return Block(body + ',' + c) + Line.mid(length);
    // A second TAG block in front would be a line that no reader takes.
    if (Line.startsWith('\\')) return TimeComment + QByteArray::number(Ms) + "\r\n" + Line;
    return Block(c) + Line;
}

QByteArray StampSent(const QByteArray& Text, qint64 Ms) {
    return Block("t:tx,c:" + QByteArray::number(Ms)) +
           (HasChecksum(Text) ? Text : WithChecksum(Text));
}

TRecordLine ReadRecordLine(QByteArray Line) {
    TRecordLine r;
    if (Line.startsWith(TimeComment)) {
        r.Ms = StampValue(Line.mid(2));
        return r;
    }
    if (Line.isEmpty() || Line.startsWith('#')) return r;
    static const QByteArray rx = "\\t:rx*44\\", tx = "\\t:tx*42\\";
    if (Line.startsWith(rx) || Line.startsWith(tx)) {
        r.Dir = Line.startsWith(tx) ? 'w' : 'r';
        r.Line = Line.mid(rx.size());
        return r;
    }
    QByteArray body;
    qsizetype length = 0;
    r.Line = Line;
    if (!FirstTagBlock(Line, body, length)) return r;
    const QList<QByteArray> fields = body.split(',');
    // Another logger's time (in seconds) belongs to the line as the wire carried it.
    for (const QByteArray& f : fields)
        if (InSeconds(f)) {
            r.Ms = StampValue(f);
            return r;
        }
    if (fields.size() == 2 && fields[0] == "t:tx" && StampValue(fields[1]) >= 0) {
        r.Dir = 'w';
        r.Ms = StampValue(fields[1]);
        r.Line = Line.mid(length);
    } else if (fields.size() == 1 && StampValue(fields[0]) >= 0) {
        // A block of its own: what follows is the line as it came.
        r.Ms = StampValue(fields[0]);
        r.Line = Line.mid(length);
    } else if (fields.size() > 1 && StampValue(fields.last()) >= 0 && ExactChecksum(Line, length)) {
        // Merged into the line's own block: take the field out, the checksum back.
        const QByteArray own = body.left(body.size() - fields.last().size() - 1);
        if (!HasField(own, "c:") && !HasField(own, "t:")) {
            r.Ms = StampValue(fields.last());
            r.Line = Block(own) + Line.mid(length);
        }
    }
    return r;
}

QList<TRecordLine> ReadRecord(const QByteArray& Contents) {
    QList<TRecordLine> out;
    qint64 pending = -1; // the time a comment gave the next line
    qsizetype pos = 0;
    while (pos < Contents.size()) {
        qsizetype end = Contents.indexOf('\n', pos);
        if (end < 0) end = Contents.size();
        QByteArray line = Contents.mid(pos, end - pos);
        pos = end + 1;
        while (line.endsWith('\r'))
            line.chop(1);
        if (pending >= 0 && !line.isEmpty()) {
            out.append({line, std::exchange(pending, -1), 'r'});
            continue;
        }
        TRecordLine r = ReadRecordLine(line);
        if (!r.Line.isEmpty())
            out.append(std::move(r));
        else if (r.Ms >= 0)
            pending = r.Ms;
    }
    return out;
}
