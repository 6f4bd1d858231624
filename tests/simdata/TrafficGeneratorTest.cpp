// Live traffic as the tool parses it: checksums, source tags, ship-time consistency, replay.
#include "sim/TrafficGenerator.h"

#include "nmea/Nmea.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <QTimeZone>
#include <cmath>

namespace {

// Used to turn degrees into radians for the cosine of latitude and to turn the course from atan2
// back into degrees.
constexpr double Pi = 3.14159265358979323846;

// Takes exactly N lines, wherever the cycle boundaries fall; used where a fixed count matters more
// than whole cycles, such as comparing two streams or switching options between batches.
QList<QByteArray> Take(TTrafficGenerator& G, int N) {
    QList<QByteArray> out;
    for (int i = 0; i < N; ++i)
        out.append(G.NextLine());
    return out;
}

// Whole cycles 0..N-1 (and the first line of cycle N).
QList<QByteArray> TakeCycles(TTrafficGenerator& G, int N) {
    QList<QByteArray> out;
    // Relies on NextLine moving Cycle() forward; the loop ends only once the generator reports
    // cycle N.
    while (G.Cycle() < N)
        out.append(G.NextLine());
    return out;
}

// "ddmm.mmmm" + hemisphere to signed degrees.
double Degrees(const QByteArray& Value, const QByteArray& Hemi, int DegDigits) {
    // Worked example: "4807.0380" with 2 degree digits gives 48 + 7.038/60 = 48.1173, and
    // "01131.000" with 3 gives 11 + 31/60 = 11.5167; S or W makes the result negative.
    const double v = Value.left(DegDigits).toDouble() + Value.mid(DegDigits).toDouble() / 60.0;
    return Hemi == "S" || Hemi == "W" ? -v : v;
}

QList<QByteArray> DataFields(const TSentence& S) {
    QByteArray body = S.Sentence;
    // Cutting at '*' drops the checksum, so the last data field is not glued to it; field 0 holds
    // the address, so indices match NMEA field numbers.
    body.truncate(body.indexOf('*'));
    return body.split(',');
}

// Unsigned bits [From, From + Width) of a six-bit payload.
quint64 Bits(const QByteArray& Payload, int From, int Width) {
    // The whole payload is decoded again on every call, and bits are read most significant first.
    // For i = 9 the bit comes from byte 1, shifted right by 6.
    const QByteArray bytes = Decode6Bit(Payload);
    quint64 v = 0;
    for (int i = From; i < From + Width; ++i)
        v = (v << 1) | ((static_cast<uint8_t>(bytes[i / 8]) >> (7 - i % 8)) & 1);
    return v;
}

} // namespace

// Where each kind of sentence must say it comes from: an input (0 the multiplexer, 5 the
// conversions) or, with -1, an NMEA 2000 device.
TEST(TrafficGenerator, EveryLineParsesCleanWithTheSourceOfItsKind) {
    // Value is the input number the parser must report for an NMEA 0183 sentence, or -1 for a
    // sentence that must come tagged as an NMEA 2000 device.
    const QMap<QByteArray, int> expected{
        {"GPRMC", 1},  {"GPGGA", 1},  {"GPGSA", 1},  {"GPVTG", 1}, {"GPGSV", 1}, {"HCHDG", 2},
        {"WIMWV", 3},  {"VWVHW", 3},  {"AIVDM", 4},  {"IIHDT", 5}, {"IIXDR", 0}, {"PKWMOV", 0},
        {"GPGLL", -1}, {"SDDBT", -1}, {"YXMTW", -1}, {"WIMWD", -1}};
    TTrafficOptions o;
    o.UID = "AB12";
    o.N2KSources = {7, 35, 200};
    o.OverflowEvery = 10;
    TTrafficGenerator g(o);
    QSet<QByteArray> seen;
    QSet<char> n2kForms;
    for (const QByteArray& line : TakeCycles(g, 41)) {
        // No generated line, tag block included, may exceed 255 bytes.
        ASSERT_LE(line.size(), 255);
        const TSentence s(line, "AB12");
        EXPECT_EQ(s.Error, 0) << line.constData();
        ASSERT_TRUE(expected.contains(s.Address)) << line.constData();
        seen.insert(s.Address);
        const int src = expected[s.Address];
        if (src >= 0) {
            EXPECT_EQ(s.Source, SrcN0183) << line.constData();
            EXPECT_EQ(s.Input, src) << line.constData();
        } else {
            EXPECT_EQ(s.Source, SrcN2K) << line.constData();
            EXPECT_TRUE(o.N2KSources.contains(s.SA)) << line.constData();
            n2kForms.insert(s.TAGblock[3 + o.UID.size()]);
        }
    }
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(n2kForms, (QSet<char>{'#', '='}));
}

TEST(TrafficGenerator, TagBlocksFollowTheOptionBitAndTheUID) {
    TTrafficGenerator g;
    for (const QByteArray& line : Take(g, 30))
        EXPECT_TRUE(line.startsWith("\\s:HNX3A0000001"));
    g.SetTagBlocks(false);
    for (const QByteArray& line : Take(g, 30)) {
        const TSentence s(line, "HNX3A0000001");
        EXPECT_TRUE(s.TAGblock.isEmpty()) << line.constData();
        EXPECT_EQ(s.Error, 0) << line.constData();
    }
    g.SetTagBlocks(true);
    // After tag blocks are turned back on with a new UID, every line must parse as coming from a
    // known source when read with that UID.
    g.SetUID("NEWID");
    for (const QByteArray& line : Take(g, 30)) {
        const TSentence s(line, "NEWID");
        EXPECT_NE(s.Source, SrcNone) << line.constData();
    }
    // An empty UID turns tagging off even while the tag-block option is on.
    g.SetUID({}); // no identifier to tag with
    for (const QByteArray& line : Take(g, 30))
        EXPECT_FALSE(line.startsWith('\\'));
}

TEST(TrafficGenerator, ModelWithoutNmea2000SendsNothingFromIt) {
    TTrafficOptions o;
    o.N2K = false;
    TTrafficGenerator g(o);
    for (const QByteArray& line : TakeCycles(g, 30))
        EXPECT_NE(TSentence(line, o.UID).Source, SrcN2K) << line.constData();
}

// Each cycle is one second: UTC advances by one second and the position by SOG along COG;
// the converted true heading is the compass' magnetic heading plus the variation.
TEST(TrafficGenerator, ShipTimeIsConsistentFromLineToLine) {
    TTrafficOptions o;
    o.OverflowEvery = 0;
    TTrafficGenerator g(o);
    struct TFix {
        int Seconds;
        double Lat, Lon, Sog, Cog;
    };
    QList<TFix> fixes;
    // Stays -1 until the first HCHDG; the HDT check assumes an HDG line comes before each HDT line
    // in a cycle.
    double magnetic = -1;
    for (const QByteArray& line : TakeCycles(g, 200)) {
        const TSentence s(line, o.UID);
        const QList<QByteArray> f = DataFields(s);
        if (s.Address == "GPRMC") {
            ASSERT_EQ(f.size(), 13);
            EXPECT_EQ(f[2], "A");
            const QByteArray t = f[1];
            // Seconds of the day from "hhmmss.ss"; for example, "235959.00" gives 23*3600 + 59*60
            // + 59 = 86399.
            fixes.append({t.left(2).toInt() * 3600 + t.mid(2, 2).toInt() * 60 + t.mid(4, 2).toInt(),
                          Degrees(f[3], f[4], 2), Degrees(f[5], f[6], 3), f[7].toDouble(),
                          f[8].toDouble()});
        } else if (s.Address == "HCHDG") {
            // Heading in field 1 plus the variation in field 4 as printed; the E/W field after it
            // is not read.
            magnetic = f[1].toDouble() + f[4].toDouble();
        } else if (s.Address == "IIHDT") {
            // fmod wraps a sum past north, so 365.2 becomes 5.2. The 0.11 tolerance allows for
            // headings printed to one decimal.
            EXPECT_NEAR(f[1].toDouble(), std::fmod(magnetic, 360.0), 0.11);
        }
    }
    // One RMC per cycle, so 200 cycles yield 200 fixes.
    ASSERT_EQ(fixes.size(), 200);
    // The ship's clock is the machine's: a run just before midnight goes on at 00:00:00.
    for (int i = 1; i < fixes.size(); ++i)
        EXPECT_EQ((fixes[i].Seconds - fixes[i - 1].Seconds + 86400) % 86400, 1);
    // Over ten seconds the printed positions are precise enough to check speed and course.
    for (int i = 0; i + 10 < fixes.size(); i += 10) {
        const TFix &a = fixes[i], &b = fixes[i + 10];
        double sog = 0;
        for (int k = i; k < i + 10; ++k)
            sog += fixes[k].Sog / 10;
        // A minute of latitude is a nautical mile, so degrees times 60 gives miles north. East is
        // scaled by cos(latitude) because meridians converge.
        const double north = (b.Lat - a.Lat) * 60.0;
        const double east = (b.Lon - a.Lon) * 60.0 * std::cos(a.Lat * Pi / 180.0);
        // Miles in 10 seconds times 360 gives miles per hour: 0.05 nm over 10 s is 18 kn.
        EXPECT_NEAR(std::hypot(north, east) * 360.0, sog, 0.1) << i; // knots
        // atan2(east, north) gives a bearing clockwise from north; a negative result such as -90
        // becomes 270.
        double course = std::atan2(east, north) * 180.0 / Pi;
        if (course < 0) course += 360.0;
        EXPECT_NEAR(course, a.Cog, 3.0) << i;
    }
}

TEST(TrafficGenerator, AisPayloadsDecodeToTheirMessages) {
    TTrafficGenerator g;
    QByteArray firstPart;
    int positions = 0, statics = 0;
    for (const QByteArray& line : TakeCycles(g, 41)) {
        const TSentence s(line, {});
        if (s.Address != "AIVDM") continue;
        const QList<QByteArray> f = DataFields(s);
        // Fields: address, fragment count, fragment number, message id, channel, payload, fill
        // bits.
        ASSERT_EQ(f.size(), 7) << line.constData();
        const int fill = f[6].toInt();
        if (f[1] == "1") {
            // Six bits per payload character minus the fill: 28 characters with fill 0 give the
            // 168 bits of a type 1 message.
            EXPECT_EQ(f[5].size() * 6 - fill, 168);
            EXPECT_EQ(Bits(f[5], 0, 6), 1u);
            // Bits 8 to 37 carry the 30-bit MMSI.
            EXPECT_GT(Bits(f[5], 8, 30), 200000000u); // MMSI
            ++positions;
        } else if (f[2] == "1") {
            firstPart = f[5];
        } else {
            ASSERT_FALSE(firstPart.isEmpty());
            const QByteArray payload = firstPart + f[5];
            // The fill comes from the last fragment. For example, 71 characters are 426 bits, and
            // fill 2 leaves the 424 bits of type 5.
            EXPECT_EQ(payload.size() * 6 - fill, 424);
            EXPECT_EQ(Bits(payload, 0, 6), 5u);
            QByteArray name; // 20 six-bit characters from bit 112
            for (int i = 0; i < 20; ++i) {
                const int c = static_cast<int>(Bits(payload, 112 + 6 * i, 6));
                // Six-bit codes below 32 map to '@'..'_' and the rest stand as they are, so code 0
                // becomes '@', the padding character. A leading '@' would mean an empty vessel
                // name.
                name += static_cast<char>(c < 32 ? c + 64 : c);
            }
            EXPECT_FALSE(name.startsWith('@')) << name.constData();
            firstPart.clear();
            ++statics;
        }
    }
    // About one position report per cycle.
    EXPECT_GE(positions, 40);
    EXPECT_GE(statics, 1);
}

TEST(TrafficGenerator, SameSeedSameStream) {
    TTrafficOptions o;
    // Two generators with the same options must produce identical streams; changing only the seed
    // must change the stream.
    TTrafficGenerator a(o), b(o);
    o.Seed = 2;
    TTrafficGenerator c(o);
    const QList<QByteArray> first = Take(a, 300);
    EXPECT_EQ(first, Take(b, 300));
    EXPECT_NE(first, Take(c, 300));
}

namespace {

// The data bytes of a "$MXPGN" line in message order (the line gives the last byte first),
// with the PGN and the attribute word.
struct TMxpgn {
    quint32 Pgn = 0;
    unsigned Attr = 0;
    QByteArray Data;
    // Reads Size bytes from From as little-endian. With Signed set, a value whose top bit is set
    // is sign-extended: two bytes 0xFFFF become 65535 - 65536 = -1.
    qint64 Field(int From, int Size, bool Signed = false) const {
        quint64 v = 0;
        for (int i = Size - 1; i >= 0; --i)
            v = v << 8 | static_cast<uint8_t>(Data[From + i]);
        if (Signed && (v >> (8 * Size - 1))) return qint64(v) - (qint64(1) << (8 * Size));
        return qint64(v);
    }
};

TMxpgn ParseMxpgn(const QList<QByteArray>& F) {
    TMxpgn m;
    m.Pgn = F[1].toUInt(nullptr, 16);
    m.Attr = F[2].toUInt(nullptr, 16);
    // The hex text "0102" decodes to bytes 01 02, which are stored as 02 01, so Field(0, 2) reads
    // back 0x0102.
    const QByteArray reversed = QByteArray::fromHex(F[3]);
    for (qsizetype i = reversed.size() - 1; i >= 0; --i)
        m.Data += reversed[i];
    return m;
}

} // namespace

// With the option bits, the NMEA 2000 messages come as $MXPGN too, saying what their NMEA
// 0183 conversions say; the tank level, which nothing converts, comes with either bit.
TEST(TrafficGenerator, MxpgnFollowsTheOptionBitsAndAgreesWithTheConversions) {
    // The three option words differ only in their top two bits; each case lists the PGNs that must
    // then appear as $MXPGN.
    const struct {
        const char* Legend;
        quint32 Options;
        QSet<quint32> Pgns;
    } cases[] = {
        {"off", 0x0000021B, {}},
        {"from unknown PGNs", 0x4000021B, {127505}},
        {"from all PGNs", 0xC000021B, {129025, 129026, 128267, 130306, 130310, 127505}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Legend);
        TTrafficOptions o;
        o.N2KSources = {7, 35, 200};
        TTrafficGenerator g(o);
        g.SetMxpgn(c.Options);
        QSet<quint32> seen;
        double gllLat = 0, dbt = 0;
        int checked = 0;
        for (const QByteArray& line : TakeCycles(g, 21)) {
            const TSentence s(line, o.UID);
            ASSERT_EQ(s.Error, 0) << line.constData();
            const QList<QByteArray> f = DataFields(s);
            // Keeps the latest GLL latitude and DBT metres (field 3), so each $MXPGN is compared
            // with the conversion sent before it.
            if (s.Address == "GPGLL") gllLat = Degrees(f[1], f[2], 2);
            if (s.Address == "SDDBT") dbt = f[3].toDouble();
            if (s.Address != "MXPGN") continue;
            ASSERT_EQ(f.size(), 4) << line.constData();
            ASSERT_EQ(f[1].size(), 6);
            ASSERT_EQ(f[2].size(), 4);
            const TMxpgn m = ParseMxpgn(f);
            seen.insert(m.Pgn);
            EXPECT_EQ(s.Source, SrcN2K);
            // The low byte of the attribute word is the source address, bit 15 must be clear, and
            // bits 8 to 11 hold the data length; 8 bytes give 0x08 there.
            EXPECT_EQ(m.Attr & 0xFF, s.SA) << "the sender is the tagged device";
            EXPECT_EQ(m.Attr & 0x8000, 0u) << "received from the bus";
            EXPECT_EQ(int((m.Attr >> 8) & 0xF), m.Data.size());
            if (m.Pgn == 129025) {
                // Latitude is a signed 4-byte field at offset 0 in units of 1e-7 degrees.
                EXPECT_NEAR(m.Field(0, 4, true) * 1e-7, gllLat, 1e-4);
                ++checked;
            } else if (m.Pgn == 128267) {
                // Depth is 4 bytes from byte 1 in units of 0.01 m. The 0.051 tolerance allows for
                // DBT printing metres to one decimal. The next signed 2-byte field must hold 500.
                EXPECT_NEAR(m.Field(1, 4) * 0.01, dbt, 0.051);
                EXPECT_EQ(m.Field(5, 2, true), 500);
                ++checked;
            }
        }
        EXPECT_EQ(seen, c.Pgns);
        // A position check must have happened exactly when 129025 is expected.
        EXPECT_EQ(checked > 0, c.Pgns.contains(129025));
    }
}

// What third-party clients need: a fix with its satellites (GSA), the date of the machine's
// clock, and one depth sensor (on the NMEA 2000 bus, else on input 3), never both.
TEST(TrafficGenerator, ClientsGetSatellitesTodaysDateAndOneDepth) {
    TTrafficOptions o;
    const QDate today = QDateTime::currentDateTimeUtc().date();
    // By default the start time is the machine's clock; allowing one day covers a run across
    // midnight.
    EXPECT_LE(std::abs(o.Start.date().daysTo(today)), 1);
    // Starting two seconds before the end of the year makes the third RMC cross into the next day;
    // its date field goes from 301231 to 311231.
    o.Start = QDateTime(QDate(2031, 12, 30), QTime(23, 59, 58), QTimeZone::utc());
    TTrafficGenerator g(o);
    QList<QByteArray> rmcStamps;
    int gga = 0;
    QSet<QByteArray> depths;
    for (const QByteArray& line : TakeCycles(g, 3)) {
        const TSentence s(line, o.UID);
        const QList<QByteArray> f = DataFields(s);
        if (s.Address == "GPRMC") rmcStamps << f[9] + ' ' + f[1];
        if (s.Address == "GPGGA") {
            ++gga;
            EXPECT_EQ(f[7].toInt(), 9);
        }
        if (s.Address == "GPGSA") {
            int used = 0;
            // GSA fields 3 to 14 hold the satellite IDs in use; field 16 is the HDOP.
            for (int i = 3; i <= 14; ++i)
                used += !f[i].isEmpty();
            EXPECT_EQ(f[2], "3") << "3D fix";
            EXPECT_EQ(used, 9) << "as many as GGA says";
            EXPECT_EQ(f[16], "0.9") << "the HDOP of GGA";
        }
        if (s.Address.startsWith("SDD")) depths.insert(s.Address);
    }
    // Three cycles plus the first line of the fourth must contain at least two GGA sentences.
    EXPECT_GE(gga, 2);
    EXPECT_EQ(depths, QSet<QByteArray>{"SDDBT"});
    o.N2K = false;
    TTrafficGenerator plain(o);
    depths.clear();
    for (const QByteArray& line : TakeCycles(plain, 3)) {
        const TSentence s(line, o.UID);
        if (s.Address.startsWith("SDD")) depths.insert(s.Address);
        if (s.Address == "SDDPT") {
            EXPECT_EQ(s.Input, 3);
        }
    }
    EXPECT_EQ(depths, QSet<QByteArray>{"SDDPT"});
    EXPECT_EQ(rmcStamps,
              (QList<QByteArray>{"301231 235958.00", "301231 235959.00", "311231 000000.00"}));
}
