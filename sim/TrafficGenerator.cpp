/*
 * Produces a repeating cycle of NMEA 0183, AIS and NMEA 2000 ($MXPGN) sentences for a simulated
 * ship and three AIS targets. NextLine hands out queued lines one at a time. When the queue is
 * empty it builds a new cycle from the current state (BuildCycle) and then moves the ship and
 * targets one second on (Advance), so each cycle is one second of ship time. Each queued entry
 * keeps its input number or NMEA 2000 source address, so NextLine can put a tag block in front
 * when tags and a UID are set. The random generator is seeded from the options, so one seed
 * repeats one jitter sequence.
 */
#include "sim/TrafficGenerator.h"

#include "nmea/Nmea.h"
#include "sim/MemoryDump.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Variation = 2.1; // degrees east, applied to every magnetic value
// Degrees and knots: MWD reports the speed in knots and, times 0.514444, in m/s.
constexpr double TrueWindDir = 240.0, TrueWindSpeed = 14.0;

double Rad(double Deg) {
    return Deg * Pi / 180.0;
}
double Norm360(double Deg) {
    // fmod keeps the sign, so -30 stays -30 and is shifted to 330.
    Deg = std::fmod(Deg, 360.0);
    return Deg < 0 ? Deg + 360.0 : Deg;
}
QByteArray F(double V, int Decimals = 1) {
    return QByteArray::number(V, 'f', Decimals);
}
// Degrees 0.0 to 359.9: 359.96 would print as 360.0.
QByteArray Angle(double Deg) {
    Deg = Norm360(Deg);
    // 359.97 prints as 0.0.
    return F(Deg >= 359.95 ? 0.0 : Deg);
}
QByteArray Hex2(unsigned V) {
    // The low byte as two uppercase hex digits: 10 gives "0A".
    return QByteArray::number(V & 0xFF, 16).toUpper().rightJustified(2, '0');
}

// "ddmm.mmmm,N" / "dddmm.mmmm,E"
QByteArray Coord(double Deg, int DegDigits, char Pos, char Neg) {
    // 54.3251 N is 54 degrees and 0.3251 * 60 = 19.506 minutes, printed "5419.5060,N".
    const char hemi = Deg < 0 ? Neg : Pos;
    Deg = std::fabs(Deg);
    int d = static_cast<int>(Deg);
    double m = (Deg - d) * 60.0;
    if (m >= 59.99995) { // would print as 60.0000
        ++d;
        m = 0;
    }
    // Minutes are padded to seven characters, so 5.5 gives "05.5000".
    return QByteArray::number(d).rightJustified(DegDigits, '0') + F(m, 4).rightJustified(7, '0') +
           ',' + hemi;
}

// Packs AIS fields most significant bit first.
struct TBitWriter {
    QByteArray Bytes;
    int Bits = 0;
    // A zero byte is appended each time Bits reaches a byte boundary, and only set bits are ORed
    // in, so Bytes holds (Bits + 7) / 8 bytes with zero padding at the end.
    void Put(qint64 Value, int Width) {
        for (int i = Width - 1; i >= 0; --i) {
            if (Bits % 8 == 0) Bytes.append('\0');
            // The low Width bits of a negative value are its two's complement: -128 at width 8
            // writes 0x80.
            if ((Value >> i) & 1) Bytes[Bits / 8] = char(Bytes[Bits / 8] | (0x80 >> (Bits % 8)));
            ++Bits;
        }
    }
    // Fields as {value, width} pairs, in message order.
    void Put(std::initializer_list<std::pair<qint64, int>> Fields) {
        for (const auto& [value, width] : Fields)
            Put(value, width);
    }
    // AIS six-bit text, padded with '@' (0).
    void PutText(const QByteArray& Text, int Chars) {
        for (int i = 0; i < Chars; ++i) {
            const char c = i < Text.size() ? Text[i] : '@';
            // Characters from 64 up map to c - 64 ('A' is 1); lower ones keep their code (space is
            // 32).
            Put(c >= 64 ? c - 64 : c, 6);
        }
    }
};

// Little-endian fields of an NMEA 2000 message; "not available" is all ones.
struct TN2KData {
    QByteArray Bytes;
    // Low byte first: U(0x1234, 2) appends 0x34, 0x12.
    TN2KData& U(quint64 Value, int Size) {
        for (int i = 0; i < Size; ++i)
            Bytes.append(char((Value >> (8 * i)) & 0xFF));
        return *this;
    }
    TN2KData& S(double Value, double Resolution, int Size) {
        // Value / Resolution is rounded; a negative result wraps and is cut to Size bytes, so -1
        // at size 2 gives FF FF.
        return U(static_cast<quint64>(std::llround(Value / Resolution)), Size);
    }
};

} // namespace

QDateTime TTrafficOptions::StartOfShipTime() {
    // Ship time starts at the current wall clock in UTC, in whole seconds.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return QDateTime::fromSecsSinceEpoch(now, QTimeZone::utc());
}

QByteArray TTrafficGenerator::Mxpgn(quint32 Pgn, int Priority, uint8_t SA, const QByteArray& Data) {
    // At most 8 data bytes fit. The attribute packs priority into bits 12-14, the data length into
    // bits 8-11 and the source address into the low byte: priority 2, 8 bytes, SA 35 give 2823.
    // The data is written last byte first.
    const qsizetype n = std::min<qsizetype>(Data.size(), 8);
    const unsigned attr = unsigned(Priority & 7) << 12 | unsigned(n) << 8 | SA;
    QByteArray data;
    for (qsizetype i = n - 1; i >= 0; --i)
        data += Hex2(static_cast<uint8_t>(Data[i]));
    return Checksummed("$MXPGN," + QByteArray::number(Pgn, 16).toUpper().rightJustified(6, '0') +
                       ',' + QByteArray::number(attr, 16).toUpper().rightJustified(4, '0') + ',' +
                       data);
}

TTrafficGenerator::TTrafficGenerator(const TTrafficOptions& Options)
    : Opt(Options), Rng(Options.Seed), Ship{54.3251, 10.1702, 47.0, 6.5, 45.0} {
    Targets = {
        {211234560, 54.3510, 10.2040, 200.0, 11.2, "NORDLICHT", "DABC1", 70},
        {244670123, 54.2980, 10.1890, 20.0, 8.4, "ZEELAND TRADER", "PCDE", 79},
        {219005432, 54.3405, 10.1321, 95.0, 4.1, "KATTEGAT", "OXFG2", 36},
    };
}

QByteArray TTrafficGenerator::Checksummed(const QByteArray& Body) {
    return WithChecksum(Body);
}

QByteArray TTrafficGenerator::SourceTag(const QByteArray& UID, char Kind, const QByteArray& Value) {
    // The tag is the UID, a kind character and a value, with its own checksum and a closing
    // backslash.
    return WithChecksum("\\s:" + UID + Kind + Value) + '\\';
}

QByteArray TTrafficGenerator::InputTag(int Input) const {
    // No tag when tag blocks are off or there is no UID.
    if (!Opt.TagBlocks || Opt.UID.isEmpty()) return {};
    return SourceTag(Opt.UID, '-', QByteArray::number(Input));
}

QByteArray TTrafficGenerator::N2KTag(uint8_t SA, bool Hex) const {
    if (!Opt.TagBlocks || Opt.UID.isEmpty()) return {};
    // '#' carries the address in hex and '=' in decimal; the choice alternates per line.
    return Hex ? SourceTag(Opt.UID, '#', Hex2(SA))
               : SourceTag(Opt.UID, '=', QByteArray::number(SA));
}

int TTrafficGenerator::LinesPerCycle() const {
    const bool n2k = Opt.N2K && !Opt.N2KSources.isEmpty();
    // Lines in a plain cycle, used as the real-time rate. Without sources: six navigation, three
    // instrument and one AIS line = 10. With sources the depth moves to the bus: 9, plus 3
    // converted lines, plus 5, 1 or 0 $MXPGN. GSV, MTW, XDR and AIS message 5 cycles send more.
    return n2k ? 9 + 3 + (Opt.MxpgnAll ? 5 : Opt.MxpgnUnknown ? 1 : 0) : 10;
}

double TTrafficGenerator::Jitter(double Range) {
    return std::uniform_real_distribution<double>(-Range, Range)(Rng);
}

void TTrafficGenerator::Add(int Input, const QByteArray& Body) {
    // NMEA 0183 lines carry address 255 and no hex flag; only their input number reaches the tag.
    Pending.append({Input, 255, false, Checksummed(Body)});
}

void TTrafficGenerator::AddN2KLine(int Source, const QByteArray& Body) {
    // The source index wraps over the address list: index 3 with two sources picks the second. The
    // hex flag alternates on every NMEA 2000 line, starting with hex.
    const uint8_t sa = Opt.N2KSources[Source % Opt.N2KSources.size()];
    Pending.append({-1, sa, N2KLineNo++ % 2 == 0, Checksummed(Body)});
}

QByteArray TTrafficGenerator::NextLine() {
    if (PendingPos >= Pending.size()) {
        Pending.clear();
        PendingPos = 0;
        // Build comes before Advance, so cycle 0 reports the starting state.
        BuildCycle();
        Advance();
    }
    const TPending& p = Pending[PendingPos++];
    // Counts lines from NMEA 2000 sources; callers read it as a difference.
    if (p.Input < 0) ++N2KLineCount;
    return (p.Input >= 0 ? InputTag(p.Input) : N2KTag(p.SA, p.Hex)) + p.Sentence;
}

void TTrafficGenerator::AddMxpgn(int Source, quint32 Pgn, int Priority, const QByteArray& Data) {
    const uint8_t sa = Opt.N2KSources[Source % Opt.N2KSources.size()];
    Pending.append({-1, sa, N2KLineNo++ % 2 == 0, Mxpgn(Pgn, Priority, sa, Data)});
}

void TTrafficGenerator::BuildCycle() {
    // Cycle time is the start plus CycleNo seconds, as hhmmss.00.
    const QByteArray time = Opt.Start.addSecs(CycleNo).toString("hhmmss").toLatin1() + ".00";
    // One transducer: every depth of the cycle is this one.
    Depth = 14.0 + 4.0 * std::sin(CycleNo / 90.0) + Jitter(0.1);
    AddNavigation(time);
    AddInstruments();
    AddAIS();
    AddN2K(time);
    AddMux();
}

void TTrafficGenerator::AddNavigation(const QByteArray& Time) {
    const QByteArray pos = Coord(Ship.Lat, 2, 'N', 'S') + ',' + Coord(Ship.Lon, 3, 'E', 'W');
    const QByteArray date = Opt.Start.addSecs(CycleNo).toString("ddMMyy").toLatin1();
    // Navigation lines come from input 1, compass heading from 2 and true heading from 5.
    const int gps = 1;
    Add(gps, "$GPRMC," + Time + ",A," + pos + ',' + F(Ship.Sog) + ',' + Angle(Ship.Cog) + ',' +
                 date + ',' + F(Variation) + ",E,A");
    Add(gps, "$GPGGA," + Time + ',' + pos + ",1,09,0.9," + F(12.4 + Jitter(0.3)) + ",M,39.8,M,,");
    // The satellites above 10 degrees of the GSV list below are the nine of GGA.
    Add(gps, "$GPGSA,A,3,02,05,07,09,13,18,20,24,28,,,,1.6,0.9,1.3");
    // Magnetic course is true minus the east variation.
    Add(gps, "$GPVTG," + Angle(Ship.Cog) + ",T," + Angle(Ship.Cog - Variation) + ",M," +
                 F(Ship.Sog) + ",N," + F(Ship.Sog * 1.852) + ",K,A");
    if (CycleNo % 5 == 0) {
        static const int sats[][3] = {{2, 67, 112},  {5, 41, 54},  {7, 12, 330},  {9, 28, 250},
                                      {13, 55, 190}, {15, 8, 20},  {18, 73, 281}, {20, 34, 140},
                                      {24, 19, 300}, {28, 46, 80}, {30, 5, 165}};
        // Every fifth cycle: 11 satellites, four per sentence, make (11 + 3) / 4 = 3 sentences of
        // 4, 4 and 3.
        constexpr int n = 11, msgs = (n + 3) / 4;
        for (int m = 0; m < msgs; ++m) {
            QByteArray s = "$GPGSV," + QByteArray::number(msgs) + ',' + QByteArray::number(m + 1) +
                           ',' + QByteArray::number(n);
            for (int i = m * 4; i < std::min(n, m * 4 + 4); ++i) {
                // Satellites below 10 degrees get an empty SNR; the others get 25 + elevation / 4
                // plus jitter, so elevation 67 gives about 41.
                const int snr = sats[i][1] < 10 ? 0 : 25 + sats[i][1] / 4 + int(Jitter(2));
                s += ',' + QByteArray::number(sats[i][0]).rightJustified(2, '0') + ',' +
                     QByteArray::number(sats[i][1]).rightJustified(2, '0') + ',' +
                     QByteArray::number(sats[i][2]).rightJustified(3, '0') + ',' +
                     (snr ? QByteArray::number(snr) : QByteArray());
            }
            Add(gps, s);
        }
    }
    // A true heading of 45 gives 42.9 magnetic.
    const double hdgMag = Norm360(Ship.Heading - Variation);
    Add(2, "$HCHDG," + Angle(hdgMag) + ",0.0,E," + F(Variation) + ",E");
    Add(5, "$IIHDT," + Angle(Ship.Heading) + ",T");
}

void TTrafficGenerator::AddInstruments() {
    // Apparent wind: the true wind plus the head wind of the boat's own motion.
    const double x =
        TrueWindSpeed * std::sin(Rad(TrueWindDir)) + Ship.Sog * std::sin(Rad(Ship.Cog));
    const double y =
        TrueWindSpeed * std::cos(Rad(TrueWindDir)) + Ship.Sog * std::cos(Rad(Ship.Cog));
    const double awa = Norm360(std::atan2(x, y) * 180.0 / Pi - Ship.Heading + Jitter(3));
    const double aws = std::hypot(x, y) + Jitter(0.5);
    const int inst = 3;
    Add(inst, "$WIMWV," + Angle(awa) + ",R," + F(aws) + ",N,A");
    // One echo sounder: on the NMEA 2000 bus where there is one (AddN2K), else on input 3.
    // Two sensors reporting one depth with different references make readers jump.
    if (!Opt.N2K || Opt.N2KSources.isEmpty()) Add(inst, "$SDDPT," + F(Depth) + ",0.5,100.0");
    // Speed through water is SOG less 0.3 knots, never negative.
    const double stw = std::max(0.0, Ship.Sog - 0.3 + Jitter(0.1));
    Add(inst, "$VWVHW," + Angle(Ship.Heading) + ",T," + Angle(Ship.Heading - Variation) + ",M," +
                  F(stw) + ",N," + F(stw * 1.852) + ",K");
}

void TTrafficGenerator::AddAIS() {
    const int ais = 4;
    // Channel A on even cycles, B on odd ones.
    const char channel = CycleNo % 2 ? 'B' : 'A';
    // Targets take turns: with three, cycle 4 reports target 1.
    const TTarget& t = Targets[CycleNo % Targets.size()];
    TBitWriter w;
    // clang-format off
    w.Put({{1, 6}, {0, 2}, {t.MMSI, 30},                 // position report, repeat, MMSI
           {0, 4}, {-128, 8},                            // under way, no rate of turn
           {std::lround(t.Sog * 10), 10}, {1, 1},        // SOG, accuracy
           {std::lround(t.Lon * 600000.0), 28},          // 1/10000 minute
           {std::lround(t.Lat * 600000.0), 27},
           {std::lround(t.Cog * 10), 12}, {std::lround(t.Cog) % 360, 9}, // COG, heading
           {CycleNo % 60, 6}, {0, 2}, {0, 3}, {0, 1},    // second, manoeuvre, spare, RAIM
           {0x2400 + CycleNo % 2250, 19}});              // radio state
    // clang-format on
    Add(ais, QByteArray("!AIVDM,1,1,,") + channel + ',' + SimEncode6Bit(w.Bytes) + ",0");

    // Message 5 goes out only on cycles 15, 45, 75 and so on, for each target in turn.
    if (CycleNo % 30 != 15) return;
    // Static and voyage data, message 5: 424 bits, too long for one sentence.
    const TTarget& s = Targets[(CycleNo / 30) % Targets.size()];
    TBitWriter v;
    // clang-format off
    v.Put({{5, 6}, {0, 2}, {s.MMSI, 30}, {0, 2},         // static data, repeat, MMSI, version
           {9100000 + s.MMSI % 99999, 30}});             // IMO number
    v.PutText(s.CallSign, 7);
    v.PutText(s.Name, 20);
    v.Put({{s.ShipType, 8},
           {80, 9}, {20, 9}, {6, 6}, {6, 6}, {1, 4},     // size to bow, stern, port, starboard; GPS
           {6, 4}, {3, 5}, {18, 5}, {30, 6}, {52, 8}});  // ETA month, day, hour, minute; draught
    v.PutText("KIEL", 20);
    v.Put({{0, 1}, {0, 1}});                             // DTE ready, spare
    // clang-format on
    const QByteArray payload = SimEncode6Bit(v.Bytes).left((v.Bits + 5) / 6);
    const int fill = static_cast<int>(payload.size() * 6 - v.Bits);
    // The sequence id runs 0 to 9, so the two parts can be matched.
    const QByteArray seq = QByteArray::number(AisSeq++ % 10);
    // The first 60 characters go in part 1; the other 11 and the fill count go in part 2.
    Add(ais, "!AIVDM,2,1," + seq + ',' + channel + ',' + payload.left(60) + ",0");
    Add(ais, "!AIVDM,2,2," + seq + ',' + channel + ',' + payload.mid(60) + ',' +
                 QByteArray::number(fill));
}

void TTrafficGenerator::AddN2K(const QByteArray& Time) {
    // Nothing is added without NMEA 2000 sources.
    if (!Opt.N2K || Opt.N2KSources.isEmpty()) return;
    // Source index 0 carries position, 1 depth and water temperature, 2 wind.
    AddN2KLine(0, "$GPGLL," + Coord(Ship.Lat, 2, 'N', 'S') + ',' + Coord(Ship.Lon, 3, 'E', 'W') +
                      ',' + Time + ",A,A");
    // Depth in feet (/ 0.3048), metres and fathoms (/ 1.8288).
    AddN2KLine(1,
               "$SDDBT," + F(Depth / 0.3048) + ",f," + F(Depth) + ",M," + F(Depth / 1.8288) + ",F");
    const double water = 17.5 + Jitter(0.2);
    // Water temperature every tenth cycle.
    if (CycleNo % 10 == 0) AddN2KLine(1, "$YXMTW," + F(water) + ",C");
    const double twd = Norm360(TrueWindDir + Jitter(4)), tws = TrueWindSpeed + Jitter(0.8);
    AddN2KLine(2, "$WIMWD," + Angle(twd) + ",T," + Angle(twd - Variation) + ",M," + F(tws) + ",N," +
                      F(tws * 0.514444) + ",M");
    if (Opt.MxpgnAll) {
        // One sequence id, 0 to 249, is shared by the cycle's raw messages.
        const uint8_t sid = static_cast<uint8_t>(CycleNo % 250);
        const double ms = 0.514444; // knots to m/s
        // clang-format off
        AddMxpgn(0, 129025, 2, TN2KData().S(Ship.Lat, 1e-7, 4).S(Ship.Lon, 1e-7, 4).Bytes);
        // Course in 1e-4 radian steps, speed in 0.01 m/s steps: 6.5 knots is 3.344 m/s, stored as
        // 334.
        AddMxpgn(0, 129026, 2, TN2KData().U(sid, 1).U(0xFC, 1)           // true course
                                   .S(Rad(Ship.Cog), 1e-4, 2).S(Ship.Sog * ms, 0.01, 2)
                                   .U(0xFFFF, 2).Bytes);
        AddMxpgn(1, 128267, 3, TN2KData().U(sid, 1).S(Depth, 0.01, 4)    // below the transducer
                                   .S(0.5, 0.001, 2).U(0xFF, 1).Bytes);  // its depth, range n/a
        AddMxpgn(2, 130306, 2, TN2KData().U(sid, 1).S(tws * ms, 0.01, 2)
                                   .S(Rad(twd), 1e-4, 2).U(0xF8, 1)      // true, north up
                                   .U(0xFFFF, 2).Bytes);
        // Temperature in kelvin, in 0.01 steps: 17.5 °C gives 29065.
        if (CycleNo % 10 == 0)
            AddMxpgn(1, 130310, 5, TN2KData().U(sid, 1).S(water + 273.15, 0.01, 2)
                                       .U(0xFFFF, 2).U(0xFFFF, 2).U(0xFF, 1).Bytes);
        // clang-format on
    }
    if (Opt.MxpgnAll || Opt.MxpgnUnknown) {
        // A fuel tank: nothing converts its level to NMEA 0183.
        AddMxpgn(0, 127505, 6,
                 TN2KData().U(0x00, 1).S(62.5, 0.004, 2).S(120.0, 0.1, 4).U(0xFF, 1).Bytes);
    }
}

void TTrafficGenerator::AddMux() {
    const int mux = 0;
    // Supply voltage and temperature on cycles 5, 15, 25 and so on.
    if (CycleNo % 10 == 5)
        Add(mux, "$IIXDR,U," + F(12.6 + Jitter(0.1), 2) + ",V,SUPPLY,C," + F(31.0 + Jitter(0.5)) +
                     ",C,TEMP");
    // On about one cycle in OverflowEvery this adds a $PKWMOV with a random value from 1 to 3; 0
    // turns it off, as the simulator sets it.
    if (Opt.OverflowEvery > 0 &&
        std::uniform_int_distribution<int>(0, Opt.OverflowEvery - 1)(Rng) == 0)
        Add(mux, "$PKWMOV," + QByteArray::number(std::uniform_int_distribution<int>(1, 3)(Rng)));
}

void TTrafficGenerator::Advance() {
    // One second at SOG knots: SOG/3600 nautical miles, one nautical mile per minute of latitude.
    auto move = [](double& Lat, double& Lon, double Cog, double Sog) {
        const double nm = Sog / 3600.0;
        Lat += nm * std::cos(Rad(Cog)) / 60.0;
        // A degree of longitude shrinks with cos(latitude), so east-west motion is divided by it,
        // using the latitude just updated.
        Lon += nm * std::sin(Rad(Cog)) / 60.0 / std::cos(Rad(Lat));
    };
    move(Ship.Lat, Ship.Lon, Ship.Cog, Ship.Sog);
    for (auto& t : Targets)
        move(t.Lat, t.Lon, t.Cog, t.Sog);
    // The cycle number goes up before the new motion is worked out, so the next cycle gets the
    // updated heading, course and speed.
    ++CycleNo;
    // Heading swings 45 ± 20 degrees over 600 cycles; course is heading + 2; SOG swings 6.5 ± 0.5
    // knots over 300 cycles.
    Ship.Heading = Norm360(45.0 + 20.0 * std::sin(2 * Pi * CycleNo / 600.0));
    Ship.Cog = Norm360(Ship.Heading + 2.0);
    Ship.Sog = 6.5 + 0.5 * std::sin(2 * Pi * CycleNo / 300.0);
}
