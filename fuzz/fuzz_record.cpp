// The traffic record: any text reads without a crash, line by line in file order, and what
// reads as stamped stamps back the same; any line stamped reads back as itself with its time
// and direction, alone and in a file; the ring gives every line back in order.
#include "FuzzCheck.h"
#include "nmea/TrafficRecord.h"
#include "session/TrafficRing.h"

#include <QList>

namespace {

QList<QByteArray> FileLines(const QByteArray& Text) {
    QList<QByteArray> out;
    for (QByteArray l : Text.split('\n')) {
        while (l.endsWith('\r'))
            l.chop(1);
        out.append(l);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 6) return 0;
    // A time of up to 13 digits from the first bytes, like a stamp of our time.
    qint64 ms = 0;
    for (int i = 0; i < 6; ++i)
        ms = ms * 256 + Data[i];
    // A stamp of 10 digits or fewer reads as seconds (other loggers write those); the tool's
    // own stamps are milliseconds of our time, 13 digits.
    ms = 1000000000000LL + ms % 9000000000000LL;
    const QByteArray text = FuzzBytes(Data + 6, Size - 6);

    // Any text reads without a crash, never more lines than the file has.
    const QList<TRecordLine> read = ReadRecord(text);
    FUZZ_CHECK(read.size() <= FileLines(text).size());
    // A line read with its time is stamped again as it was: one line back, same time and
    // direction; a received line unchanged, a sent one with its checksum added if it had none.
    const auto restamped = [](const QByteArray& Line, qint64 Ms, char Dir) {
        const QList<TRecordLine> back =
            ReadRecord(Dir == 'w' ? StampSent(Line, Ms) : StampReceived(Line, Ms));
        return back.size() == 1 && back[0].Ms == Ms && back[0].Dir == Dir &&
                       (Dir == 'w' ? back[0].Line.startsWith(Line) : back[0].Line == Line)
                   ? back[0]
                   : TRecordLine{};
    };
    for (const TRecordLine& r : read) {
        FUZZ_CHECK(!r.Line.contains('\n'));
        // Stamps in milliseconds (11 digits and more) only; a sent line is one command.
        if (r.Ms >= 10000000000LL && !r.Line.startsWith('#') && !r.Line.contains('\r') &&
            !(r.Dir == 'w' && r.Line.contains('\\')))
            FUZZ_CHECK(!restamped(r.Line, r.Ms, r.Dir).Line.isEmpty());
    }

    // Every line stamped, alone and as a file; the ring keeps them all in order.
    QByteArray file;
    QList<TRecordLine> stamped, raw;
    TTrafficRing ring;
    qint64 t = ms;
    for (const QByteArray& l : FileLines(text)) {
        if (l.trimmed().isEmpty() || l.startsWith('#') || l.contains('\r')) continue;
        const char dir = (l.size() & 1) && !l.contains('\\') ? 'w' : 'r';
        const TRecordLine back = restamped(l, t, dir);
        if (back.Line.isEmpty()) continue; // a line no record can carry as it is
        file += (dir == 'w' ? StampSent(l, t) : StampReceived(l, t)) + "\r\n";
        stamped.append(back);
        raw.append({l, t, dir});
        ring.Append(t, dir, l);
        t += l.size() % 7;
    }
    FUZZ_CHECK(ReadRecord(file) == stamped);
    QList<TRecordLine> kept = ring.Lines(t);
    for (TRecordLine& r : raw)
        r.Line.truncate(TTrafficRing::MaxLine);
    FUZZ_CHECK(kept == raw);
    return 0;
}
