#pragma once
// TLoadHistory: the multiplexer's load over the last ten minutes, one entry per second.
//
// The six values of the statistics report (processing time, database use, NMEA 2000 receive
// and transmit load, output queues 1 and 2) go into the second they arrived in; several
// reports in one second keep the largest value of each, so a short peak is never hidden by
// the calmer report after it. The overflow reports mark their second on the queue lines.
//
// Seconds without a report stay empty: they are gaps, never zeros. Break() says the reports
// stopped on purpose (statistics switched off, link closed), so the line does not bridge
// over to the next report however soon it comes; otherwise a hole of up to BridgeSeconds
// between two reports is taken as jitter of the multiplexer's report period.
//
// Times are milliseconds since the epoch (UTC) handed in by the caller, so the history can
// be filled and read without a clock.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TLoadHistory {
public:
    // The fields in report order, their names, and the ranges the bars use.
    enum TField : int { ProcTime = 0, DBUse, CanRX, CanTX, QOut1, QOut2, FieldCount };
    static constexpr std::array<quint32, FieldCount> Ranges{20736, 100, 100, 100, 100, 100};
    static const std::array<const char*, FieldCount> Names; // captions in the plot's legend
    static constexpr int Seconds = 600;                     // ten minutes
    static constexpr int BridgeSeconds = 3;                 // see above

    struct TSecond {
        qint64 Second = 0;        // seconds since the epoch
        quint8 Present = 0;       // bit n: field n was reported in this second
        quint8 Overflows = 0;     // bit 0 output 1, bit 1 output 2 overflowed in this second
        bool BreakBefore = false; // the reports stopped on purpose before this second
        std::array<quint32, FieldCount> Values{};

        bool Has(int Field) const { return (Present >> Field) & 1; }
        // A field's value as a share of its range, 0 to 100; above the range counts as full.
        double Percent(int Field) const;
    };

    // A report of the first Count fields (a report cut short by a bad field has fewer).
    void AddReport(qint64 Ms, const quint32* Values, int Count);
    // An overflow report: bit 0 output 1, bit 1 output 2 (other bits are not outputs).
    void AddOverflow(qint64 Ms, unsigned Bits);
    // The reports stopped on purpose; the next one starts a new stretch of line.
    void Break();
    void Clear();

    // The seconds with anything in them, oldest first, of the ten minutes up to NowMs.
    std::vector<TSecond> Snapshot(qint64 NowMs) const;
    // The newest second that holds anything; 0 when the history is empty.
    qint64 Latest() const { return FLatest; }
    // Counts every change, so a view redraws only when there is something new.
    quint64 Revision() const { return FRevision; }

    // A point of the plot: the second, and the value in percent of its range.
    struct TPoint {
        qint64 Second;
        double Percent;
    };
    // One field's line through a snapshot, cut into the stretches a line may join.
    static std::vector<std::vector<TPoint>> Lines(const std::vector<TSecond>& Snapshot, int Field);
    // The overflow marks of output 1 (Output 0) or 2 (Output 1), on that queue's line: at
    // the queue's level of that second, or its last known level before it (the first one
    // after it when there is none before; full when the snapshot has no level at all).
    static std::vector<TPoint> OverflowMarks(const std::vector<TSecond>& Snapshot, int Output);

    // "Save as CSV": a header, then one row per second from the first entry of the
    // snapshot to its last, with ISO time in UTC and the values as reported; seconds
    // without a report leave the values empty.
    static QByteArray Csv(const std::vector<TSecond>& Snapshot);

private:
    TSecond& Slot(qint64 Ms);

    std::array<TSecond, Seconds> Ring{};
    qint64 FLatest = 0;
    bool PendingBreak = false;
    quint64 FRevision = 0;
};
