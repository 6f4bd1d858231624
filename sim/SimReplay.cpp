#include "sim/SimReplay.h"

#include "nmea/Nmea.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The multiplexer's answers to the tool's requests (version, configuration, end of series,
// access point, the NMEA 2000 scan's address claims and product information): the simulator
// gives its own to whoever asks, and a recorded "$PKWMRDY" arriving in the middle of a
// readout would end it.
bool IsAnswer(const QByteArray& Line) {
    TPKWMCmd kind = PKWMNone;
    try {
        kind = TSentence(Line, {}).Command;
    } catch (const ENmeaError&) {
        return false;
    }
    static constexpr TPKWMCmd answers[] = {PKWMRDY, PKWMVER, PKWMCF, PKWMDR, PKWMID, PKWMSP,
                                           PKWMRTE, PKWMOP,  PKWMPR, PKWMWI, PKWMIN, PKWMDB,
                                           PKWMMB,  PKWMUI,  PKWMNA, PKWMND, PKWMNF, PKWMNO,
                                           PKWMMOB, PKWMCNV, PKWMDS, PKWMNC, PKWMNP, PKWMNPE};
    return std::find(std::begin(answers), std::end(answers), kind) != std::end(answers);
}

} // namespace

QList<TSimReplay::TItem> TSimReplay::Schedule(const QList<TRecordLine>& Lines,
                                              qint64 FallbackGapMs) {
    QList<TItem> out;
    qint64 offset = 0, lastMs = -1;
    for (const TRecordLine& r : Lines) {
        if (r.Dir != 'r') continue;
        const char c = r.Line.isEmpty() ? 0 : r.Line[0];
        if ((c != '$' && c != '!' && c != '\\') || IsAnswer(r.Line)) continue;
        if (!out.isEmpty())
            offset += r.Ms >= 0 && lastMs >= 0 ? std::clamp<qint64>(r.Ms - lastMs, 0, MaxGapMs)
                                               : FallbackGapMs;
        lastMs = r.Ms;
        out.append({r.Line, offset});
    }
    return out;
}

bool TSimReplay::Load(const QString& Path, qint64 FallbackGapMs, QString* Error) {
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (Error) *Error = QStringLiteral("%1: %2").arg(Path, f.errorString());
        return false;
    }
    const QList<TItem> items = Schedule(ReadRecord(f.readAll()), FallbackGapMs);
    if (items.isEmpty()) {
        if (Error) *Error = QStringLiteral("%1: no NMEA lines").arg(Path);
        return false;
    }
    SetItems(items, FallbackGapMs);
    return true;
}

void TSimReplay::SetItems(const QList<TItem>& NewItems, qint64 FallbackGapMs) {
    Items = NewItems;
    Gap = FallbackGapMs;
    Rewind();
}

void TSimReplay::Rewind() {
    Pos = 0;
    Running = false;
}

void TSimReplay::Start(qint64 NowMs, double NewSpeed) {
    Running = true;
    Pos = 0;
    StartMs = static_cast<double>(NowMs);
    Speed = NewSpeed > 0 ? NewSpeed : 1;
}

qint64 TSimReplay::DueMs() const {
    if (Items.isEmpty()) return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(std::ceil(StartMs + Items[Pos].OffsetMs / Speed));
}

QByteArray TSimReplay::Take() {
    const QByteArray line = Items[Pos].Line;
    if (++Pos >= Items.size()) {
        // The next round starts one gap after the last line of this one.
        StartMs += (Items.last().OffsetMs + Gap) / Speed;
        Pos = 0;
    }
    return line;
}
