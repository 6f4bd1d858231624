// The NMEA 2000 requests, WiFi, statistics and the memory dump, as the tool sees them.

#include "SimTestUtil.h"

#include "sim/MemoryDump.h"
#include "sim/N2KNetwork.h"

namespace {
// Collects up to Count matching lines and stops early at the first wait that times out, so a
// caller compares the size to detect a shortfall.
QList<QByteArray> Take(TSimClient& Client, const TLinePred& Pred, int Count) {
    QList<QByteArray> out;
    while (out.size() < Count) {
        const auto l = Client.Next(Pred);
        if (!l) break;
        out.append(*l);
    }
    return out;
}
} // namespace

// With the converter option on, the claim request must give six claim lines. Bits 21 to 31 of the
// hex third field of one of them must equal the converter's manufacturer code.
TEST_F(SimTest, NetworkClaimsAndProductInformation) {
    Options.StngConverter = true;
    StartAndConnect();
    Client.Send("$PKWMNR,60928,255");
    const QList<QByteArray> claims = Take(Client, IsKind(PKWMNC), 6);
    ASSERT_EQ(claims.size(), 6);
    bool converter = false;
    for (const QByteArray& c : claims) {
        const QList<QByteArray> f = FieldsOf(c);
        ASSERT_EQ(f.size(), 4);
        converter |=
            ((f[2].toULongLong(nullptr, 16) >> 21) & 0x7FF) == TN2KNetwork::StngManufacturer;
    }
    EXPECT_TRUE(converter);

    // The request for address 35 comes back in three parts. Their second fields, joined in order
    // of arrival, must spell "ABC".
    Client.Send("$PKWMNR,126996,35");
    const QList<QByteArray> parts = Take(Client, IsKind(PKWMNP), 3);
    ASSERT_EQ(parts.size(), 3);
    QByteArray letters;
    for (const QByteArray& p : parts) {
        // Each part is parsed with the client's UID and must be marked as coming from NMEA 2000
        // and from source address 35.
        const TSentence s(p, Client.UID);
        EXPECT_EQ(s.Error, 0);
        EXPECT_EQ(s.Source, SrcN2K);
        EXPECT_EQ(s.SA, 35);
        letters += s.Field(1);
    }
    EXPECT_EQ(letters, "ABC");
}

// Its own functions claim addresses on the bus too: one a device holds moves on.
TEST_F(SimTest, SourceAddressesDodgeTheDevicesOnTheBus) {
    StartAndConnect();
    // The first and last functions both ask for 35. They are moved to 36 and 37 in turn, and the
    // two 255 fields come back as "-".
    Client.Send("$PKWMNA,C,35,21,22,255,255,35");
    const auto reply = Client.Next(IsKind(PKWMNA));
    ASSERT_TRUE(reply);
    EXPECT_EQ(FieldsOf(*reply),
              (QList<QByteArray>{"$PKWMNA", "R", "36", "21", "22", "-", "-", "37"}));
}

TEST_F(SimTest, WiFiAccessPointIsReadWrittenAndReset) {
    Options.Interface = siWiFi;
    StartAndConnect();
    const auto query = [&] {
        Client.Send("$PKWMWI,Q");
        const auto l = Client.Next(IsKind(PKWMWI));
        return l ? FieldsOf(*l) : QList<QByteArray>{};
    };
    // The first query shows the factory access-point settings on channel 6, and the reset at the
    // end must bring back exactly this list.
    EXPECT_EQ(query(), (QList<QByteArray>{"$PKWMWI", "AP", "Harbinet-12345678", "TideMark", "6"}));
    // An SSID with a space and a brace is accepted, and so is channel 11. The written values are
    // echoed in the acknowledgement.
    Client.Send("$PKWMWI,W,My Boat},secret123,11");
    const auto ack = Client.Next(IsKind(PKWMWI));
    ASSERT_TRUE(ack);
    EXPECT_EQ(FieldsOf(*ack), (QList<QByteArray>{"$PKWMWI", "AP", "My Boat}", "secret123", "11"}));
    // Refused settings are answered with the settings kept.
    const QByteArray kept = "$PKWMWI,AP,My Boat},secret123,11";
    ExpectRefused("$PKWMWI,W,Boat,short12,6", kept);   // password of 7
    ExpectRefused("$PKWMWI,W,Boat,secret123,0", kept); // no channel chosen
    // An SSID of 33 characters is refused.
    ExpectRefused("$PKWMWI,W," + QByteArray(33, 'S') + ",secret123,6", kept);
    ExpectRefused("$PKWMWI,W,Boat~,secret123,6", kept); // outside NMEA text
    Client.Send("$PKWMWI,A");
    EXPECT_TRUE(Client.Fence().isEmpty()); // no answer is awaited
    EXPECT_EQ(query(), (QList<QByteArray>{"$PKWMWI", "AP", "Harbinet-12345678", "TideMark", "6"}));
}

TEST_F(SimTest, StatisticsReportsRunBetweenOnAndOff) {
    Options.StatsIntervalMs = 20;
    StartAndConnect();
    Client.Send("$PKWMSTAT,C,1");
    // At an interval of 20 ms, each report has "R" and six fields that parse as unsigned numbers.
    const QList<QByteArray> reports = Take(Client, IsKind(PKWMSTAT), 3);
    ASSERT_EQ(reports.size(), 3);
    for (const QByteArray& r : reports) {
        const QList<QByteArray> f = FieldsOf(r);
        ASSERT_EQ(f.size(), 8);
        EXPECT_EQ(f[1], "R");
        for (int i = 2; i < 8; ++i) {
            bool ok = false;
            f[i].toUInt(&ok);
            EXPECT_TRUE(ok) << r.constData();
        }
    }
    EXPECT_TRUE(Sim->Counters().StatsOn);
    Client.Send("$PKWMSTAT,C,0");
    // The fence makes sure the off command has been handled before StatsOn is checked.
    Client.Fence();
    EXPECT_FALSE(Sim->Counters().StatsOn);
    // Live lines at 500 per second span many report periods; no report comes among them.
    Sim->SetLiveRate(500);
    const qsizetype from = Client.Seen.size();
    // Fifty lines without fields at 500 per second take about 100 ms, which is five 20 ms report
    // periods.
    ASSERT_EQ(Take(
                  Client, [](const TSentence& S) { return !S.HasFields(); }, 50)
                  .size(),
              50);
    for (qsizetype i = from; i < Client.Seen.size(); ++i)
        EXPECT_FALSE(Client.Seen[i].startsWith("$PKWMSTAT")) << Client.Seen[i].constData();
}

// The dump decodes back to the simulated memory, block by block, in order.
TEST_F(SimTest, MemoryDumpDecodesBackToItsBytes) {
    Options.DumpAfterMs = 0; // a dump to each new client, unasked
    Options.DumpAddress = 0x2000;
    Options.DumpSize = 0x50;
    StartAndConnect();
    // Each dump starts with an announcement that gives the address and size in hex and the index
    // of the last block. It is followed by that index plus one "$PKWMBIN" blocks, numbered from 0,
    // whose decoded 6-bit payloads are joined in order.
    const auto collect = [&](quint32 Address, quint32 Size) {
        const auto mem = Client.Next(IsKind(PKWMMEM));
        if (!mem) return QByteArray("no announcement");
        const QList<QByteArray> f = FieldsOf(*mem);
        EXPECT_EQ(f.value(2).toUInt(nullptr, 16), Address);
        EXPECT_EQ(f.value(3).toUInt(nullptr, 16), Size);
        const int last = f.value(4).toInt();
        QByteArray bytes;
        for (int block = 0; block <= last; ++block) {
            const auto bin = Client.Next(IsKind(PKWMBIN));
            if (!bin) return QByteArray("block missing");
            const QList<QByteArray> b = FieldsOf(*bin);
            EXPECT_EQ(b.value(1).toInt(), block);
            bytes += Decode6Bit(b.value(2));
        }
        return bytes;
    };
    EXPECT_EQ(collect(0x2000, 0x50), SimMemoryContents(0x2000, 0x50));
    // "$PKWMDUMP" takes its arguments in hex: "1000,20" means 0x20 bytes from 0x1000, and "1000,3"
    // means 3 bytes.
    Client.Send("$PKWMDUMP,1000,20");
    EXPECT_EQ(collect(0x1000, 0x20), SimMemoryContents(0x1000, 0x20));
    Client.Send("$PKWMDUMP,1000,3");
    EXPECT_EQ(collect(0x1000, 3), SimMemoryContents(0x1000, 3));
}

// The NMEA 2000 option word's "Generate $MXPGN" bits switch the encapsulated messages on for
// the live data at once, and off again.
TEST_F(SimTest, MxpgnFollowsTheNmea2000OptionWord) {
    // Live data runs at 500 lines per second, and each GPGGA line marks a new cycle.
    Options.LiveRate = 500;
    StartAndConnect();
    const auto mxpgn = [](const TSentence& S) { return S.Address == "MXPGN"; };
    const auto gga = [](const TSentence& S) { return S.Address == "GPGGA"; };
    // The factory setting generates none: two cycles of ship time pass without one.
    ASSERT_TRUE(Client.Next(gga));
    ASSERT_TRUE(Client.Next(gga));
    // The lines between the second and third GGA make up one full cycle, and none of them may be
    // "$MXPGN".
    const qsizetype from = Client.Seen.size();
    ASSERT_TRUE(Client.Next(gga));
    for (qsizetype i = from; i < Client.Seen.size(); ++i)
        EXPECT_FALSE(Client.Seen[i].contains("$MXPGN")) << Client.Seen[i].constData();

    // The first "$MXPGN" after the change must parse as NMEA 2000 with three fields. The payload
    // length is twice bits 8 to 11 of the second field; for example, an attribute of "0800" gives
    // 8, and so a payload of 16 hex characters.
    Client.Send("$PKWMNO,C,C000021B");
    const auto line = Client.Next(mxpgn);
    ASSERT_TRUE(line);
    const TSentence s(*line, Client.UID);
    EXPECT_EQ(s.Error, 0) << line->constData();
    EXPECT_EQ(s.Source, SrcN2K) << line->constData();
    const QList<QByteArray> f = s.Sentence.left(s.Sentence.indexOf('*')).split(',');
    ASSERT_EQ(f.size(), 4) << line->constData();
    EXPECT_EQ(f[1].size(), 6);
    EXPECT_EQ(f[2].size(), 4);
    EXPECT_EQ(f[3].size(), 2 * int(f[2].toUInt(nullptr, 16) >> 8 & 0xF));

    // This word differs from the one that switched it on only in its leading hex digit.
    Client.Send("$PKWMNO,C,0000021B");
    Client.Fence();
    ASSERT_TRUE(Client.Next(gga)); // the cycle being sent may still hold some
    // From the next GGA on, a full cycle must again hold no "$MXPGN".
    const qsizetype after = Client.Seen.size();
    ASSERT_TRUE(Client.Next(gga));
    for (qsizetype i = after; i < Client.Seen.size(); ++i)
        EXPECT_FALSE(Client.Seen[i].contains("$MXPGN")) << Client.Seen[i].constData();
}
