#pragma once
// What the simulated multiplexer reports about its own load, and the bursts of live data
// that drive it.
//
// TSimLoad is told the lines the multiplexer sends, tick by tick, and keeps two output
// queues that fill with them and drain at their output's pace. Its statistics report
// follows the traffic: processing time and database use with the line rate, NMEA 2000
// receive load with the lines from the bus, transmit load with the NMEA 0183 lines it
// passes on to the bus, and the queues' fullest level since the last report. A queue that
// cannot take a line drops it: that output overflowed.
//
// TSimBursts makes the live data come in bursts now and then: a few seconds at several
// times the rate, as when a crowded harbour's AIS traffic reaches an input.
//
// Both are plain arithmetic on the times they are given, and the same seed gives the same
// numbers.

#include <QtGlobal>
#include <array>
#include <random>

class TSimLoad {
public:
    struct TQueue {
        double Share;     // part of the lines this output carries
        double DrainPerS; // lines per second the output's baud rate lets out
        double Capacity;  // lines it holds
    };
    // Output 1 carries everything, output 2 half of it at a slower pace.
    static constexpr std::array<TQueue, 2> Queues{{{1.0, 20.0, 60.0}, {0.5, 8.0, 40.0}}};

    TSimLoad(quint32 Seed, bool N2K);

    // Ms milliseconds passed in which Lines were sent, N2KLines of them from the NMEA 2000
    // bus. Returns the outputs that had to drop a line (bit 0 output 1, bit 1 output 2).
    unsigned Carry(int Ms, int Lines, int N2KLines);
    // The six report values (processing time, database use, NMEA 2000 receive and transmit
    // load, output queues 1 and 2 in percent) now; starts the next period of queue peaks.
    std::array<quint32, 6> Report();

    double LineRate() const { return Rate; } // lines per second, smoothed over a second

private:
    double Noise(double Range);

    bool N2K;
    std::mt19937 Rng;
    double Rate = 0, N2KRate = 0;
    std::array<double, 2> Level{}, Peak{};
};

class TSimBursts {
public:
    // EverySeconds: the mean time between bursts; 0 means none.
    TSimBursts(quint32 Seed, int EverySeconds);
    // The factor on the live rate at NowMs (1 outside a burst). NowMs never goes back.
    double Factor(qint64 NowMs);

private:
    void Plan(qint64 AfterMs);

    int Every;
    std::mt19937 Rng;
    qint64 StartMs = -1, EndMs = -1;
    double Times = 1;
};
