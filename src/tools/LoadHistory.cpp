/*
 * Keeps a ring of per-second slots indexed by the second modulo the window. Slot reuses or resets
 * the slot of a reported second and bumps the revision; AddReport and AddOverflow fill it, and
 * Break marks the next new second. Readers take a Snapshot of the window. The static Lines,
 * OverflowMarks and Csv then turn that snapshot into plot stretches, marks at queue level and CSV
 * rows.
 */
#include "tools/LoadHistory.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>

namespace {

// Seconds, rounded down also before 1970.
qint64 SecondOf(qint64 Ms) {
    // Plain division truncates toward zero, so -1500 ms would give -1; this gives -2, keeping
    // every negative second 1000 ms wide.
    return Ms >= 0 ? Ms / 1000 : -((-Ms + 999) / 1000);
}

size_t Index(qint64 Second) {
    const qint64 n = TLoadHistory::Seconds;
    // The double modulo keeps the index in 0..Seconds-1 for negative seconds: second -1 maps to
    // 599.
    return size_t(((Second % n) + n) % n);
}

} // namespace

const std::array<const char*, TLoadHistory::FieldCount> TLoadHistory::Names{
    "Process time", "DB", "NMEA 2000 RX", "NMEA 2000 TX", "Output 1", "Output 2"};

double TLoadHistory::TSecond::Percent(int Field) const {
    const double p = 100.0 * Values[size_t(Field)] / Ranges[size_t(Field)];
    return std::min(p, 100.0);
}

TLoadHistory::TSecond& TLoadHistory::Slot(qint64 Ms) {
    const qint64 s = SecondOf(Ms);
    // A clock set back by more than the window: what is kept would never be shown again
    // beside the new reports, so start afresh.
    if (FLatest != 0 && s <= FLatest - Seconds) Clear();
    FLatest = std::max(FLatest, s);
    TSecond& Slot = Ring[Index(s)];
    // A slot still holding a second from an older lap is reset. A pending break is attached only
    // when a new second starts, and it is consumed there.
    if (Slot.Second != s) {
        Slot = TSecond{};
        Slot.Second = s;
        Slot.BreakBefore = std::exchange(PendingBreak, false);
    }
    ++FRevision;
    return Slot;
}

void TLoadHistory::AddReport(qint64 Ms, const quint32* Values, int Count) {
    // Counts above FieldCount are cut off and negative ones become 0, which adds nothing and
    // touches no slot.
    Count = std::clamp(Count, 0, int(FieldCount));
    if (Count == 0) return;
    TSecond& S = Slot(Ms);
    for (int i = 0; i < Count; ++i) {
        quint32& v = S.Values[size_t(i)];
        // The first value of a field in a second is taken as it is; later ones in that second can
        // only raise it.
        v = S.Has(i) ? std::max(v, Values[i]) : Values[i];
        S.Present |= quint8(1u << i);
    }
}

void TLoadHistory::AddOverflow(qint64 Ms, unsigned Bits) {
    // Only the two output bits are kept; a report with neither adds no slot and no revision.
    if ((Bits & 3u) == 0) return;
    Slot(Ms).Overflows |= quint8(Bits & 3u);
}

void TLoadHistory::Break() {
    // An empty history has nothing to break from, and a repeated Break before the next report
    // changes nothing, so the revision stays.
    if (FLatest == 0 || PendingBreak) return;
    PendingBreak = true;
    ++FRevision;
}

void TLoadHistory::Clear() {
    Ring.fill(TSecond{});
    FLatest = 0;
    PendingBreak = false;
    ++FRevision;
}

std::vector<TLoadHistory::TSecond> TLoadHistory::Snapshot(qint64 NowMs) const {
    std::vector<TSecond> Out;
    const qint64 now = SecondOf(NowMs);
    // Only slots whose stored second matches are taken, so leftovers from an older lap of the ring
    // are skipped.
    for (qint64 s = now - Seconds + 1; s <= now; ++s) {
        const TSecond& Slot = Ring[Index(s)];
        if (Slot.Second == s && (Slot.Present || Slot.Overflows)) Out.push_back(Slot);
    }
    return Out;
}

std::vector<std::vector<TLoadHistory::TPoint>>
TLoadHistory::Lines(const std::vector<TSecond>& Snapshot, int Field) {
    std::vector<std::vector<TPoint>> Out;
    qint64 last = 0;
    bool broken = true; // nothing to join to yet
    for (const TSecond& S : Snapshot) {
        // A break counts even in a second that holds only an overflow mark.
        broken = broken || S.BreakBefore;
        if (!S.Has(Field)) continue;
        // Up to BridgeSeconds missing seconds are joined: seconds 10 and 14 share a stretch (3
        // missing), while 10 and 15 start a new one. The first point always starts one.
        if (broken || S.Second - last - 1 > BridgeSeconds) Out.emplace_back();
        Out.back().push_back({S.Second, S.Percent(Field)});
        last = S.Second;
        broken = false;
    }
    return Out;
}

std::vector<TLoadHistory::TPoint> TLoadHistory::OverflowMarks(const std::vector<TSecond>& Snapshot,
                                                              int Output) {
    const int queue = Output == 0 ? QOut1 : QOut2;
    // A second without a level takes the last one before it (else the first after it):
    // drawn at full, a few overflows made a calm stretch look saturated.
    double Known = 100.0;
    // The first pass seeds the level with the earliest reported one, so marks before any level sit
    // at it; 100 stays only when none exists.
    for (const TSecond& S : Snapshot)
        if (S.Has(queue)) {
            Known = S.Percent(queue);
            break;
        }
    std::vector<TPoint> Out;
    for (const TSecond& S : Snapshot) {
        if (S.Has(queue)) Known = S.Percent(queue);
        if ((S.Overflows >> Output) & 1) Out.push_back({S.Second, Known});
    }
    return Out;
}

QByteArray TLoadHistory::Csv(const std::vector<TSecond>& Snapshot) {
    QByteArray Out = "time,process time,DB use %,NMEA 2000 RX %,NMEA 2000 TX %,output 1 queue %,"
                     "output 2 queue %,output 1 overflow,output 2 overflow\r\n";
    if (Snapshot.empty()) return Out;
    auto next = Snapshot.begin();
    // Walks every second from the first entry to the last. next advances only when a row used it,
    // so the snapshot must be oldest first, as Snapshot returns it.
    for (qint64 s = Snapshot.front().Second; s <= Snapshot.back().Second; ++s) {
        const bool has = next->Second == s;
        Out += QDateTime::fromSecsSinceEpoch(s, QTimeZone::utc())
                   .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"))
                   .toLatin1();
        for (int f = 0; f < FieldCount; ++f) {
            Out += ',';
            if (has && next->Has(f)) Out += QByteArray::number(next->Values[size_t(f)]);
        }
        // The overflow columns always hold 0 or 1, unlike the value columns, which stay empty when
        // a field is absent.
        for (int o = 0; o < 2; ++o)
            Out += (has && ((next->Overflows >> o) & 1)) ? ",1" : ",0";
        Out += "\r\n";
        if (has) ++next;
    }
    return Out;
}
