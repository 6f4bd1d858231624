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
    ms %= 10000000000000LL;
    const QByteArray text = FuzzBytes(Data + 6, Size - 6);

    // Any text: the file's lines in order, each read alone gives the same.
    const QList<TRecordLine> read = ReadRecord(text);
    qsizetype next = 0;
    for (const QByteArray& l : FileLines(text)) {
        const TRecordLine one = ReadRecordLine(l);
        if (one.Line.isEmpty()) continue;
        FUZZ_CHECK(next < read.size() && read[next] == one);
        ++next;
    }
    FUZZ_CHECK(next == read.size());
    for (const TRecordLine& r : read) {
        FUZZ_CHECK(!r.Line.contains('\n'));
        if (r.Ms >= 0) {
            const QByteArray again =
                r.Dir == 'w' ? StampSent(r.Line, r.Ms) : StampReceived(r.Line, r.Ms);
            FUZZ_CHECK(ReadRecordLine(again) == r);
        }
    }

    // Every line stamped, alone and as a file; the ring keeps them all in order.
    QByteArray file;
    QList<TRecordLine> stamped;
    TTrafficRing ring;
    qint64 t = ms;
    for (const QByteArray& l : FileLines(text)) {
        if (l.isEmpty()) continue;
        const char dir = (l.size() & 1) ? 'w' : 'r';
        const QByteArray s = dir == 'w' ? StampSent(l, t) : StampReceived(l, t);
        FUZZ_CHECK(ReadRecordLine(s) == (TRecordLine{l, t, dir}));
        file += s + "\r\n";
        stamped.append({l, t, dir});
        ring.Append(t, dir, l);
        t += l.size() % 7;
    }
    FUZZ_CHECK(ReadRecord(file) == stamped);
    QList<TRecordLine> kept = ring.Lines(t);
    for (TRecordLine& r : stamped)
        r.Line.truncate(TTrafficRing::MaxLine);
    FUZZ_CHECK(kept == stamped);
    return 0;
}
