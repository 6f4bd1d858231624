#pragma once
// Live NMEA 0183 traffic of the simulated multiplexer.
//
// TTrafficGenerator returns complete lines, one per NextLine() call: no CR LF, checksum
// included, TAG block in front when enabled. It knows nothing of transports or pacing; the
// simulator frames, paces and sends the lines.
//
// The stream runs in cycles. One cycle is one second of ship time and holds one sentence of
// each periodic kind, so UTC stamps, positions, courses and headings stay consistent from
// line to line. Sent at LinesPerCycle() lines per second, the stream runs in real time.
//
// Sources and their TAG blocks (only while TAG blocks are on and the UID is not empty):
//   \s:<UID>-1*hh\  input 1, GPS receiver: $GPRMC $GPGGA $GPVTG, $GPGSV every 5 s
//   \s:<UID>-2*hh\  input 2, compass: $HCHDG
//   \s:<UID>-3*hh\  input 3, instruments: $WIMWV $SDDPT $VWVHW
//   \s:<UID>-4*hh\  input 4, AIS receiver: !AIVDM type 1, type 5 (two parts) every 30 s
//   \s:<UID>-5*hh\  conversions: $IIHDT from the compass' HDG
//   \s:<UID>-0*hh\  the multiplexer: $IIXDR supply and temperature every 10 s, $PKWMOV now
//                    and then
//   \s:<UID>#<hh>*hh\ and \s:<UID>=<dd>*hh\ alternately: NMEA 2000 devices (N2K models only):
//                    $GPGLL $SDDBT $YXMTW $WIMWD from the addresses in N2KSources
// Input 5 and input 0 are how the tool's source filter tells conversions and the
// multiplexer's own sentences apart from inputs 1 to 4.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <random>

struct TTrafficOptions {
    QByteArray UID = "HNX3A0000001";       // key of the TAG-block source tags
    bool TagBlocks = true;                 // bit TagBlockOptionBit of the option word
    bool N2K = true;                       // the model has NMEA 2000: some sentences come from it
    QList<uint8_t> N2KSources{1, 35, 105}; // source addresses of the NMEA 2000 senders
    int OverflowEvery = 60;                // cycles between PKWMOV reports on average; 0: never
    quint32 Seed = 1;                      // same seed, same stream
};

class TTrafficGenerator {
public:
    // The option word's bit that switches the TAG blocks of the live data on.
    static constexpr int TagBlockOptionBit = 5;

    explicit TTrafficGenerator(const TTrafficOptions& Options = {});

    void SetTagBlocks(bool On) { Opt.TagBlocks = On; }
    void SetUID(const QByteArray& UID) { Opt.UID = UID; }
    void SetN2KSources(const QList<uint8_t>& SAs) { Opt.N2KSources = SAs; }
    const TTrafficOptions& Options() const { return Opt; }

    // The next line of the stream.
    QByteArray NextLine();
    // Lines in one ordinary cycle (one second of ship time); occasional reports come on top.
    int LinesPerCycle() const;
    // Ship-time seconds since the start (completed cycles).
    qint64 Cycle() const { return CycleNo; }
    // Lines returned so far that came from NMEA 2000 devices.
    quint64 N2KLines() const { return N2KLineCount; }

    // Body ("$GPRMC,...", without '*') with "*hh" appended.
    static QByteArray Checksummed(const QByteArray& Body);
    // "\s:<UID><Kind><Value>*hh\": Kind '-' (input digit), '#' (hex address), '=' (decimal).
    static QByteArray SourceTag(const QByteArray& UID, char Kind, const QByteArray& Value);
    // The TAG block of input n (0 multiplexer, 1..4 inputs, 5 conversions) or of an NMEA 2000
    // address; empty while TAG blocks are off or the UID is empty.
    QByteArray InputTag(int Input) const;
    QByteArray N2KTag(uint8_t SA, bool Hex) const;

private:
    struct TShip {
        double Lat, Lon, Cog, Sog, Heading;
    };
    struct TTarget {
        quint32 MMSI;
        double Lat, Lon, Cog, Sog;
        QByteArray Name, CallSign;
        int ShipType;
    };

    void BuildCycle();
    void Advance();
    void AddNavigation(const QByteArray& Time);
    void AddInstruments();
    void AddAIS();
    void AddN2K(const QByteArray& Time);
    void AddMux();
    // A line of the cycle: its source, and the sentence; the TAG block is put in front when the
    // line goes out, so switching TAG blocks or the UID takes effect at once.
    struct TPending {
        int Input; // 0..5, or -1 for an NMEA 2000 device
        uint8_t SA;
        bool Hex;
        QByteArray Sentence;
    };
    void Add(int Input, const QByteArray& Body);
    void AddN2KLine(int Source, const QByteArray& Body);
    double Jitter(double Range);

    TTrafficOptions Opt;
    std::mt19937 Rng;
    qint64 CycleNo = 0;
    TShip Ship;
    QList<TTarget> Targets;
    QList<TPending> Pending; // the current cycle
    qsizetype PendingPos = 0;
    int N2KLineNo = 0;
    int AisSeq = 0;
    quint64 N2KLineCount = 0;
};
