/*
 * Builds the individual corpus sentences. TVessel::Step moves a simulated yacht's state forward by
 * one line's worth of time. TSentenceMaker::Make formats the chosen kind from that state and the
 * shared TCorpusRandom, and FinishSentence adds the checksum and CR LF. Some kinds are series that
 * carry their own position between calls. GSV parts run 1, 2, 3; PKWMNP runs parts A, B, C per
 * device, then moves to the next device. A two-part AIS message hands its second sentence back
 * through Follow. Every value comes from the one random stream in a fixed order of calls, so
 * adding, removing or reordering a draw changes the whole corpus for a given seed.
 */
#include "CorpusSentences.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const char* const SentenceKindNames[SentenceKindCount] = {
    "RMC", "GGA", "VTG",   "GSV",      "HDG",    "MWV",    "DPT",
    "VHW", "XDR", "AIVDM", "PKWMSTAT", "PKWMNC", "PKWMNP",
};

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// fmod keeps the sign of its first operand, so negatives are shifted up. For example, -10 gives
// -10, which becomes 350.
double Wrap360(double A) {
    A = std::fmod(A, 360.0);
    return A < 0 ? A + 360.0 : A;
}

// One random-walk step: a uniform change within plus or minus Step, held inside Lo to Hi.
double Walk(TCorpusRandom& R, double Value, double Step, double Lo, double Hi) {
    return std::clamp(Value + R.Uniform(-Step, Step), Lo, Hi);
}

// "hhmmss.ss"; Out holds 32 bytes.
void FormatTime(char* Out, double T) {
    const int s = static_cast<int>(T);
    // The seconds field is the fraction left after whole minutes. For T = 3725.5, s = 3725, giving
    // hours 1 and minutes 62 % 60 = 2. Seconds are 3725.5 - 3720 = 5.5, so the result is
    // "010205.50".
    std::snprintf(Out, 32, "%02d%02d%05.2f", s / 3600, s / 60 % 60, T - (s - s % 60));
}

// "ddmm.mmmm,N" or "dddmm.mmmm,E"; Out holds 32 bytes.
void FormatAngle(char* Out, double A, int DegDigits, char Pos, char Neg) {
    const double a = std::fabs(A);
    const int deg = static_cast<int>(a);
    // Capped so that %07.4f cannot round up to "60.0000". For A = -33.5 with 2 digits, the result
    // is "3330.0000,S".
    const double min = std::min((a - deg) * 60.0, 59.9999);
    std::snprintf(Out, 32, "%0*d%07.4f,%c", DegDigits, deg, min, A < 0 ? Neg : Pos);
}

char AisChar(unsigned V) {
    // Six-bit AIS payload armouring: 0 to 39 map to '0' to 'W', and 40 to 63 map to '`' to 'w'.
    // For example, 5 gives '5' and 63 gives 'w'.
    return static_cast<char>(V < 40 ? V + 48 : V + 56);
}

// The first character carries the message type; the rest are random six-bit values. Out needs
// Length + 1 bytes.
void AisPayload(TCorpusRandom& R, char* Out, int Length, unsigned Type) {
    Out[0] = AisChar(Type);
    for (int i = 1; i < Length; ++i)
        Out[i] = AisChar(R.Below(64));
    Out[Length] = '\0';
}

// The NMEA 2000 devices whose product information the multiplexer forwards.
struct TDevice {
    int SA;
    const char* Model;
    const char* Serial;
    const char* Software;
    const char* Version;
};
constexpr TDevice Devices[] = {
    {12, "DST-810 Depth Speed", "DS8-0041277", "3.1.4.208", "Rev B"},
    {35, "WS-300 Wind Sensor", "WS3-0004512", "2.4.1.117", "Rev C"},
    {40, "AP-70 Autopilot", "AP7-1183094", "5.0.2.33", "2.1"},
    {67, "HS-6 Heading Sensor", "HS6-0230916", "1.9.0.4", "A"},
    {128, "EG-2 Engine Gateway", "EG2-0017733", "4.2.7.1", "Rev D"},
    {201, "GPS-19 Antenna", "G19-2209184", "6.30.0.12", "Rev 1"},
};
constexpr int DeviceCount = sizeof(Devices) / sizeof(Devices[0]);

} // namespace

// The checksum XORs only the body; the start character is left out. The reserve covers the start
// character, '*', two hex digits and CR LF.
QByteArray FinishSentence(char Start, const char* Body) {
    uint8_t sum = 0;
    qsizetype n = 0;
    for (const char* p = Body; *p; ++p, ++n)
        sum ^= static_cast<uint8_t>(*p);
    QByteArray s;
    s.reserve(n + 6);
    s.append(Start).append(Body, n).append('*');
    s.append(HexDigits[sum >> 4]).append(HexDigits[sum & 15]).append("\r\n", 2);
    return s;
}

void TVessel::Step(TCorpusRandom& R) {
    constexpr double dt = 0.02; // a busy stream carries about 50 lines a second
    Time += dt;
    // Time of day wraps at midnight, and the day runs 1 to 28 and back to 1. Month and year are
    // not changed.
    if (Time >= 86400.0) {
        Time -= 86400.0;
        Day = Day % 28 + 1;
    }
    Heading = Wrap360(Heading + R.Uniform(-0.4, 0.4));
    COG = Wrap360(Heading + 2.5 + R.Uniform(-1.5, 1.5));
    SOG = Walk(R, SOG, 0.05, 0.0, 12.0);
    STW = Walk(R, STW, 0.05, 0.0, 12.0);
    // Knots times hours gives nautical miles. One nautical mile is one minute of latitude, and a
    // minute of longitude shrinks with cos(latitude).
    const double nm = SOG * dt / 3600.0;
    const double rad = COG * M_PI / 180.0;
    Lat = std::clamp(Lat + nm * std::cos(rad) / 60.0, -80.0, 80.0);
    Lon += nm * std::sin(rad) / 60.0 / std::cos(Lat * M_PI / 180.0);
    if (Lon > 180.0) Lon -= 360.0;
    Depth = Walk(R, Depth, 0.1, 2.0, 180.0);
    AWA = Walk(R, AWA, 1.0, -179.0, 179.0);
    AWS = Walk(R, AWS, 0.2, 0.0, 45.0);
    AirTemp = Walk(R, AirTemp, 0.01, -10.0, 40.0);
    Baro = Walk(R, Baro, 0.00005, 0.95, 1.06);
    Pitch = Walk(R, Pitch, 0.3, -15.0, 15.0);
    Roll = Walk(R, Roll, 0.5, -35.0, 35.0);
}

TSentenceText TSentenceMaker::Make(TSentenceKind Kind, const TVessel& V, TCorpusRandom& R,
                                   std::optional<TSentenceText>& Follow) {
    char b[160];
    char t[32], lat[32], lon[32];
    // Drawn for every kind, even those that do not use it, so it is part of the fixed order of
    // random draws.
    const char* gnss = R.Chance(0.5) ? "GP" : "GN";
    TSentenceText out;
    out.Kind = Kind;
    switch (Kind) {
    case skRMC:
        FormatTime(t, V.Time);
        FormatAngle(lat, V.Lat, 2, 'N', 'S');
        FormatAngle(lon, V.Lon, 3, 'E', 'W');
        std::snprintf(b, sizeof b, "%sRMC,%s,A,%s,%s,%.1f,%.1f,%02d%02d%02d,%.1f,E,A", gnss, t, lat,
                      lon, V.SOG, V.COG, V.Day, V.Month, V.Year, V.Variation);
        break;
    case skGGA:
        FormatTime(t, V.Time);
        FormatAngle(lat, V.Lat, 2, 'N', 'S');
        FormatAngle(lon, V.Lon, 3, 'E', 'W');
        std::snprintf(b, sizeof b, "%sGGA,%s,%s,%s,%d,%02d,%.1f,%.1f,M,%.1f,M,,", gnss, t, lat, lon,
                      R.Range(1, 2), R.Range(5, 12), R.Uniform(0.6, 2.4), R.Uniform(1.0, 9.0),
                      R.Uniform(38.0, 42.0));
        break;
    case skVTG:
        std::snprintf(b, sizeof b, "%sVTG,%.1f,T,%.1f,M,%.1f,N,%.1f,K,A", gnss, V.COG,
                      Wrap360(V.COG - V.Variation), V.SOG, V.SOG * 1.852);
        break;
    // GSV, AIVDM and PKWMNP build their own bodies. A device address of -1 means no device tag;
    // PKWMNP passes its device's address so that PickTag can tag it.
    case skGSV: return {FinishSentence('$', GSV(R).constData()), Kind, -1};
    case skHDG:
        std::snprintf(b, sizeof b, "HCHDG,%.1f,%.1f,%c,%.1f,E", V.Heading, R.Uniform(0.0, 2.0),
                      R.Chance(0.5) ? 'E' : 'W', V.Variation);
        break;
    case skMWV: std::snprintf(b, sizeof b, "WIMWV,%.1f,R,%.1f,N,A", Wrap360(V.AWA), V.AWS); break;
    case skDPT: std::snprintf(b, sizeof b, "SDDPT,%.1f,0.5,100.0", V.Depth); break;
    case skVHW:
        std::snprintf(b, sizeof b, "VWVHW,%.1f,T,%.1f,M,%.1f,N,%.1f,K", V.Heading,
                      Wrap360(V.Heading - V.Variation), V.STW, V.STW * 1.852);
        break;
    case skXDR:
        if (R.Chance(0.5))
            std::snprintf(b, sizeof b, "YXXDR,C,%.1f,C,AIRTEMP,P,%.4f,B,BARO", V.AirTemp, V.Baro);
        else
            std::snprintf(b, sizeof b, "IIXDR,A,%.1f,D,PITCH,A,%.1f,D,ROLL", V.Pitch, V.Roll);
        break;
    case skAIVDM: return {FinishSentence('!', AIVDM(R, Follow).constData()), Kind, -1};
    case skPKWMSTAT:
        std::snprintf(b, sizeof b, "PKWMSTAT,R,%d,%d,%d,%d,%d,%d", R.Range(800, 6000),
                      R.Range(10, 60), R.Range(5, 40), R.Range(1, 20), R.Range(0, 120),
                      R.Range(0, 60));
        break;
    case skPKWMNC:
        // The 64-bit random value fills exactly 16 hex digits, paired with the address of one of
        // the listed devices.
        std::snprintf(b, sizeof b, "PKWMNC,R,%016llX,%d", static_cast<unsigned long long>(R.Next()),
                      Devices[R.Below(DeviceCount)].SA);
        break;
    case skPKWMNP: {
        int sa = 0;
        const QByteArray body = PKWMNP(R, sa);
        return {FinishSentence('$', body.constData()), Kind, sa};
    }
    }
    out.Text = FinishSentence('$', b);
    return out;
}

QByteArray TSentenceMaker::GSV(TCorpusRandom& R) {
    // A series of three: 4, 4 and 3 satellites of eleven in view.
    const char* talker = R.Chance(0.7) ? "GP" : "GL";
    // GsvPart cycles 0, 1, 2, so the part numbers repeat 1, 2, 3 across calls.
    const int part = GsvPart + 1;
    GsvPart = part % 3;
    char b[160];
    int n = std::snprintf(b, sizeof b, "%sGSV,3,%d,11", talker, part);
    const int sats = part == 3 ? 3 : 4;
    for (int i = 0; i < sats; ++i) {
        // The satellite numbers run on across the series: part 1 holds 3 to 6, part 2 holds 7 to
        // 10, and part 3 holds 11 to 13.
        const int prn = (part - 1) * 4 + i + 3;
        const int elev = R.Range(3, 85);
        const int azim = R.Range(0, 359);
        if (R.Chance(0.2)) // not tracked: no signal-to-noise ratio
            n += std::snprintf(b + n, sizeof b - n, ",%02d,%02d,%03d,", prn, elev, azim);
        else
            n += std::snprintf(b + n, sizeof b - n, ",%02d,%02d,%03d,%02d", prn, elev, azim,
                               R.Range(15, 48));
    }
    return QByteArray(b, n);
}

QByteArray TSentenceMaker::AIVDM(TCorpusRandom& R, std::optional<TSentenceText>& Follow) {
    const char channel = R.Chance(0.5) ? 'A' : 'B';
    char payload[72];
    char b[160];
    const uint32_t pick = R.Below(100);
    // About 12 in 100 messages are two-part messages. The other draws give types 1 to 3 for 58,
    // type 18 for 22 and type 24 for 8.
    if (pick < 12) {
        // Static and voyage data: 424 bits in two sentences of 60 and 11 characters.
        const int seq = AisSequence;
        // The sequential message ID runs 0 to 9 and is shared by both parts.
        AisSequence = (AisSequence + 1) % 10;
        AisPayload(R, payload, 71, 5);
        // Uses the payload's characters from 60 onward, so it must run before payload[60] is cut
        // to end the first part. The fill values are 0 and 2 because 71 characters hold 426 bits,
        // 2 more than 424.
        std::snprintf(b, sizeof b, "AIVDM,2,2,%d,%c,%s,2", seq, channel, payload + 60);
        Follow = TSentenceText{FinishSentence('!', b), skAIVDM, -1};
        payload[60] = '\0';
        std::snprintf(b, sizeof b, "AIVDM,2,1,%d,%c,%s,0", seq, channel, payload);
        return b;
    }
    // Position reports of class A (types 1 to 3) and B (18), and static data (24): 168 bits.
    const unsigned type = pick < 70 ? 1 + R.Below(3) : pick < 92 ? 18 : 24;
    // 28 six-bit characters hold 168 bits with no fill.
    AisPayload(R, payload, 28, type);
    std::snprintf(b, sizeof b, "AIVDM,1,1,,%c,%s,0", channel, payload);
    return b;
}

QByteArray TSentenceMaker::PKWMNP(TCorpusRandom& R, int& SA) {
    // Parts A, B and C of one device, then the next device.
    const TDevice& d = Devices[NpDevice];
    SA = d.SA;
    char b[160];
    switch (NpPart) {
    case 0:
        std::snprintf(b, sizeof b, "PKWMNP,A,0,2100,%d,%d,%d", R.Range(1000, 65000), R.Range(1, 2),
                      R.Range(1, 10));
        break;
    case 1: std::snprintf(b, sizeof b, "PKWMNP,B,%s,%s", d.Model, d.Serial); break;
    default: std::snprintf(b, sizeof b, "PKWMNP,C,%s,%s", d.Software, d.Version); break;
    }
    NpPart = (NpPart + 1) % 3;
    // The device changes only after part C. Each of the six devices therefore sends A, B and C in
    // turn, and then the list starts over.
    if (NpPart == 0) NpDevice = (NpDevice + 1) % DeviceCount;
    return b;
}
