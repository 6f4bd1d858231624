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
//   \s:<UID>-1*hh\  input 1, GPS receiver: $GPRMC $GPGGA $GPGSA $GPVTG, $GPGSV every 5 s
//   \s:<UID>-2*hh\  input 2, compass: $HCHDG
//   \s:<UID>-3*hh\  input 3, instruments: $WIMWV $VWVHW, $SDDPT on models without NMEA 2000
//   \s:<UID>-4*hh\  input 4, AIS receiver: !AIVDM type 1, type 5 (two parts) every 30 s
//   \s:<UID>-5*hh\  conversions: $IIHDT from the compass' HDG
//   \s:<UID>-0*hh\  the multiplexer: $IIXDR supply and temperature every 10 s, $PKWMOV now
//                    and then
//   \s:<UID>#<hh>*hh\ and \s:<UID>=<dd>*hh\ alternately: NMEA 2000 devices (N2K models only):
//                    $GPGLL $SDDBT $YXMTW $WIMWD from the addresses in N2KSources, and
//                    with MxpgnAll the messages themselves as $MXPGN (position, course and
//                    speed, depth, wind, temperature), with MxpgnUnknown (or MxpgnAll) the
//                    tank level, which nothing converts, as $MXPGN
// The ship's clock starts at Start (the machine's time, to the second, by default). The boat
// has one echo sounder: on the NMEA 2000 bus ($SDDBT and its message) where the model has
// one, else on input 3 ($SDDPT).
// Input 5 and input 0 are how the tool's source filter tells conversions and the
// multiplexer's own sentences apart from inputs 1 to 4.

#include <QByteArray>
#include <QDateTime>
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
    QDateTime Start = StartOfShipTime();   // the ship's clock at cycle 0
    bool MxpgnAll = false;                 // NMEA 2000 option bit MxpgnAllBit
    bool MxpgnUnknown = false;             // NMEA 2000 option bit MxpgnUnknownBit

    // The machine's UTC time, to the second.
    static QDateTime StartOfShipTime();
};

class TTrafficGenerator {
public:
    // The option word's bit that switches the TAG blocks of the live data on.
    static constexpr int TagBlockOptionBit = 5;
    // The NMEA 2000 option word's bits "Generate $MXPGN from unknown PGNs" and "from all".
    static constexpr int MxpgnUnknownBit = 30, MxpgnAllBit = 31;

    explicit TTrafficGenerator(const TTrafficOptions& Options = {});

    void SetTagBlocks(bool On) { Opt.TagBlocks = On; }
    void SetUID(const QByteArray& UID) { Opt.UID = UID; }
    void SetN2KSources(const QList<uint8_t>& SAs) { Opt.N2KSources = SAs; }
    // From the NMEA 2000 option word.
    void SetMxpgn(quint32 N2kOptions) {
        Opt.MxpgnAll = N2kOptions & (1u << MxpgnAllBit);
        Opt.MxpgnUnknown = N2kOptions & (1u << MxpgnUnknownBit);
    }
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
    // "$MXPGN,<PGN, 6 hex digits>,<attribute word, 4 hex>,<data, last byte first>*hh": the
    // attribute word holds the priority (bits 12-14), the data length (bits 8-11) and the
    // sender's address (bits 0-7); bit 15 clear, a message received from the bus. At most
    // 8 data bytes (one frame).
    static QByteArray Mxpgn(quint32 Pgn, int Priority, uint8_t SA, const QByteArray& Data);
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
    void AddMxpgn(int Source, quint32 Pgn, int Priority, const QByteArray& Data);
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
    double Depth = 0; // below the transducer, this cycle
    quint64 N2KLineCount = 0;
};
