// The NMEA 2000 network as the tool's scan and device windows talk to it.
#include "sim/N2KNetwork.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QByteArray UID = "AB12";

// Builds a complete sentence with an uppercase checksum, padded to two digits.
QByteArray Line(const QByteArray& Body) {
    return Body + '*' +
           QByteArray::number(NmeaChecksum(Body, Body.size()), 16).toUpper().rightJustified(2, '0');
}

// Formats a NAME as 16 uppercase hex digits with leading zeros, the form the PKWMNC requests below
// carry.
QByteArray NameText(uint64_t Name) {
    return QByteArray::number(static_cast<qulonglong>(Name), 16).toUpper().rightJustified(16, '0');
}

struct TClaim {
    uint64_t Name;
    int SA;
};

class N2KNetworkTest : public ::testing::Test {
protected:
    // The same UID is given to the network and to every TSentence the tests parse.
    TN2KNetwork Net{UID};
    QString Reject;

    // The answers, with the changes that wait for their claim applied as if the wait passed.
    QList<TSimLine> Ask(const QByteArray& Body) { return Settle(AskNow(Body)); }
    // Clears Reject, then requires Handle to take the sentence as its own. The returned lines are
    // not settled, so changes that wait for their claim have not happened yet.
    QList<TSimLine> AskNow(const QByteArray& Body) {
        QList<TSimLine> out;
        Reject.clear();
        EXPECT_TRUE(Net.Handle(TSentence(Line(Body), UID), out, &Reject)) << Body.constData();
        return out;
    }
    // A line with an Apply callback is replaced by the lines the callback returns, each keeping
    // that entry's DelayMs. Other lines pass through unchanged and order is kept. Running Apply
    // here is what changes the network's state.
    static QList<TSimLine> Settle(const QList<TSimLine>& Lines) {
        QList<TSimLine> out;
        for (const TSimLine& l : Lines) {
            if (!l.Apply) {
                out.append(l);
                continue;
            }
            for (const QByteArray& line : l.Apply())
                out.append({l.DelayMs, line});
        }
        return out;
    }
    // The claims in Lines, read as the tool reads them.
    static QList<TClaim> Claims(const QList<TSimLine>& Lines) {
        QList<TClaim> out;
        for (const TSimLine& l : Lines) {
            const TSentence s(l.Line, UID);
            EXPECT_EQ(s.Error, 0) << l.Line.constData();
            EXPECT_EQ(s.Command, PKWMNC) << l.Line.constData();
            EXPECT_EQ(s.Field(1), "R");
            EXPECT_EQ(s.Field(2).size(), 16);
            // Field 2 is the NAME in hex and field 3 is the address in decimal.
            out.append({s.Field(2).toULongLong(nullptr, 16), s.Field(3).toInt()});
        }
        return out;
    }
    QMap<int, uint64_t> ClaimTable() {
        QMap<int, uint64_t> t;
        // PGN 60928 sent to 255 asks every device for its claim, so the map holds the whole bus. A
        // repeated address fails the test.
        for (const TClaim& c : Claims(Ask("$PKWMNR,60928,255"))) {
            EXPECT_FALSE(t.contains(c.SA)) << "address claimed twice: " << c.SA;
            t[c.SA] = c.Name;
        }
        return t;
    }
};

} // namespace

TEST_F(N2KNetworkTest, AddressClaimsOfEveryDeviceOrOfOne) {
    Net.LoadDefaults(true);
    const QMap<int, uint64_t> table = ClaimTable();
    // With the converter, the defaults place six devices at these addresses.
    EXPECT_EQ(table.keys(), (QList<int>{1, 12, 35, 60, 105, 200}));
    EXPECT_EQ((table[60] >> 21) & 0x7FF, 1851u); // the converter's manufacturer
    EXPECT_EQ(table[60] >> 60, 0xCu);            // marine, self-configurable

    // Sent to one address, the request is answered only by the device there. Address 99 has no
    // device, so Handle accepts the request but returns nothing.
    const QList<TClaim> one = Claims(Ask("$PKWMNR,60928,35"));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].SA, 35);
    EXPECT_TRUE(Ask("$PKWMNR,60928,99").isEmpty());

    Net.LoadDefaults(false);
    // Without the converter, address 60 is empty.
    EXPECT_FALSE(ClaimTable().contains(60));
    // Position, depth and wind senders first: the live data's NMEA 2000 sources.
    EXPECT_EQ(Net.SourceAddresses(), (QList<uint8_t>{1, 35, 105, 12, 200}));
}

TEST_F(N2KNetworkTest, ProductInformationComesInPartsTaggedWithTheDevicesAddress) {
    Net.LoadDefaults(true);
    for (const TSimN2KDevice& d : Net.Devices()) {
        const QList<TSimLine> out = Ask("$PKWMNR,126996," + QByteArray::number(d.SA));
        // Every device answers with three parts. Part A has 7 fields and parts B and C have 4
        // each.
        ASSERT_EQ(out.size(), 3);
        QByteArray parts;
        for (const TSimLine& l : out) {
            const TSentence s(l.Line, UID);
            EXPECT_EQ(s.Error, 0) << l.Line.constData();
            EXPECT_EQ(s.Command, PKWMNP);
            EXPECT_EQ(s.Source, SrcN2K);
            EXPECT_EQ(s.SA, d.SA);
            // Default devices answer without delay.
            EXPECT_EQ(l.DelayMs, 0);
            parts += s.Field(1);
            EXPECT_EQ(s.FieldCount(), s.Field(1) == "A" ? 7 : 4) << l.Line.constData();
        }
        EXPECT_EQ(parts, "ABC");
    }
    // The converter the tool looks for: manufacturer 1851, product code 16763.
    const QList<TSimLine> stng = Ask("$PKWMNR,126996,60");
    const TSentence a(stng[0].Line, UID), b(stng[1].Line, UID), c(stng[2].Line, UID);
    EXPECT_EQ(a.Field(4), "16763");
    EXPECT_EQ(b.Field(2), "E22158");
    EXPECT_EQ(c.Field(3), "SeaTalk-STNG-Converter");

    // Sent to 255, the request returns every device's three parts.
    EXPECT_EQ(Ask("$PKWMNR,126996,255").size(), 3 * Net.Devices().size());
    EXPECT_TRUE(Ask("$PKWMNR,126996,99").isEmpty());
}

TEST_F(N2KNetworkTest, SlowSilentAndPartialDevices) {
    Net.LoadDefaults(false);
    // Defaults without the converter: devices 1, 12, 35, 105 and 200.
    Net.DeviceAt(1)->Behaviour = bhSilent;
    Net.DeviceAt(12)->Behaviour = bhPartial;
    Net.DeviceAt(12)->Parts = "AB";
    Net.DeviceAt(35)->Behaviour = bhSlow;
    Net.DeviceAt(35)->DelayMs = 900;

    EXPECT_TRUE(ClaimTable().contains(1)); // silent, yet on the bus
    // A silent device still claims its address but sends no product information.
    EXPECT_TRUE(Ask("$PKWMNR,126996,1").isEmpty());
    const QList<TSimLine> partial = Ask("$PKWMNR,126996,12");
    ASSERT_EQ(partial.size(), 2);
    EXPECT_EQ(TSentence(partial[1].Line, UID).Field(1), "B");
    const QList<TSimLine> slow = Ask("$PKWMNR,126996,35");
    ASSERT_EQ(slow.size(), 3);
    for (const TSimLine& l : slow)
        EXPECT_EQ(l.DelayMs, 900);

    // All at once: prompt answers first, the slow device's after them.
    const QList<TSimLine> all = Ask("$PKWMNR,126996,255");
    for (int i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].DelayMs, all[i].DelayMs);
    // Silent device 1 sends 0 lines, partial device 12 sends 2, and devices 35, 105 and 200 send 3
    // each, which makes 11.
    EXPECT_EQ(all.size(), 2 + 3 + 3 + 3);
}

TEST_F(N2KNetworkTest, NewAddressIsAppliedAndAnnounced) {
    Net.LoadDefaults(false);
    const uint64_t wind = Net.DeviceAt(105)->Name;
    // Moving the device to free address 40 yields one claim under the same NAME.
    const QList<TClaim> moved = Claims(Ask("$PKWMNC,C," + NameText(wind) + ",40"));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].SA, 40);
    EXPECT_EQ(moved[0].Name, wind);
    const QMap<int, uint64_t> table = ClaimTable();
    EXPECT_EQ(table.value(40), wind);
    EXPECT_FALSE(table.contains(105));

    // Onto an occupied address: the holder gives way and claims a free one.
    const uint64_t depth = Net.DeviceAt(35)->Name;
    // Address 12 is taken. The first claim is the mover's, and the second is the displaced plotter
    // claiming another address.
    const QList<TClaim> both = Claims(Ask("$PKWMNC,C," + NameText(depth) + ",12"));
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].SA, 12);
    EXPECT_EQ(both[0].Name, depth);
    const QMap<int, uint64_t> after = ClaimTable();
    EXPECT_EQ(after.value(12), depth);
    EXPECT_EQ(after.value(both[1].SA), both[1].Name);
    EXPECT_EQ(after.size(), 5); // nobody lost

    // A NAME that is not on the bus: no answer, but no complaint either.
    EXPECT_TRUE(Ask("$PKWMNC,C,A000100000000001,50").isEmpty());
    // An empty Reject means the request was accepted and simply had nothing to act on.
    EXPECT_TRUE(Reject.isEmpty());
}

TEST_F(N2KNetworkTest, MoveWaitsForItsClaimSoInstancesSentToTheOldAddressArrive) {
    Net.LoadDefaults(false);
    const uint64_t wind = Net.DeviceAt(105)->Name;
    // The device window sends both at once; the move is due only with its claim.
    const QList<TSimLine> move = AskNow("$PKWMNC,C," + NameText(wind) + ",40");
    ASSERT_EQ(move.size(), 1);
    // The claim is due after 250 ms.
    EXPECT_EQ(move[0].DelayMs, 250);
    // Until it is settled, the device is still found at its old address.
    EXPECT_NE(Net.DeviceAt(105), nullptr);
    // An instance change sent to the old address 105 still finds the device.
    const QList<TSimLine> inst = AskNow("$PKWMNI,105,2,3");
    ASSERT_EQ(inst.size(), 1);
    // Settled together, both claims carry address 40 and the new instances, so the instance change
    // survived the move.
    const QList<TClaim> claims = Claims(Settle(move + inst));
    ASSERT_EQ(claims.size(), 2);
    for (const TClaim& c : claims) {
        EXPECT_EQ(c.SA, 40);
        EXPECT_EQ((c.Name >> 32) & 0xFF, 2u);
        EXPECT_EQ((c.Name >> 56) & 0x0F, 3u);
    }
    EXPECT_EQ(ClaimTable().value(40), claims[0].Name);
    EXPECT_FALSE(ClaimTable().contains(105));
}

TEST_F(N2KNetworkTest, AddressContestLowerNameWinsAndTheLoserMoves) {
    Net.LoadDefaults(false);
    // Depth (class 60) has a lower NAME than the plotter (class 120) at 12.
    const uint64_t depth = Net.DeviceAt(35)->Name, plotter = Net.DeviceAt(12)->Name;
    ASSERT_LT(depth, plotter);
    // Here the loser moves to 36, as the asserts below show.
    const QList<TClaim> lost = Claims(Ask("$PKWMNC,C," + NameText(plotter) + ",35"));
    ASSERT_EQ(lost.size(), 3); // the claim, the holder's defence, the loser's new claim
    EXPECT_EQ(lost[1].Name, depth);
    EXPECT_EQ(lost[1].SA, 35);
    EXPECT_EQ(lost[2].Name, plotter);
    EXPECT_EQ(lost[2].SA, 36);
    QMap<int, uint64_t> table = ClaimTable();
    EXPECT_EQ(table.value(35), depth);
    EXPECT_EQ(table.value(36), plotter);

    // A device joins on a held address, and one leaves.
    TSimN2KDevice newcomer;
    newcomer.SA = 1;
    // The newcomer asks for address 1, which is already held.
    newcomer.Name = TN2KNetwork::MakeName(5, 2046, 0, 130, 25, 0);
    const QList<QByteArray> joined = Net.Join(newcomer);
    // Joining returns at least the newcomer's claim and the answer to the clash.
    ASSERT_GE(joined.size(), 2);
    table = ClaimTable();
    // Six devices remain, so nobody was dropped in the clash.
    EXPECT_EQ(table.size(), 6);
    EXPECT_TRUE(table.values().contains(newcomer.Name));
    EXPECT_TRUE(Net.Leave(200));
    // The device is gone, so a second Leave finds nothing.
    EXPECT_FALSE(Net.Leave(200));
    EXPECT_FALSE(ClaimTable().contains(200));

    // Replaces the devices. Sixty entries from key 1 to key 60 mean addresses 1 through 60
    // exactly.
    Net.LoadGenerated(60);
    table = ClaimTable();
    EXPECT_EQ(table.size(), 60);
    EXPECT_EQ(table.firstKey(), 1);
    EXPECT_EQ(table.lastKey(), 60);
    const QList<uint64_t> names = table.values();
    EXPECT_EQ(QSet<uint64_t>(names.begin(), names.end()).size(), 60);
}

TEST_F(N2KNetworkTest, NewInstancesChangeOnlyTheirBitsOfTheName) {
    Net.LoadDefaults(false);
    const uint64_t before = Net.DeviceAt(35)->Name;
    // Writes 2 into the byte at bit 32 and 3 into the four bits at bit 56.
    const QList<TClaim> c = Claims(Ask("$PKWMNI,35,2,3"));
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].SA, 35);
    EXPECT_EQ((c[0].Name >> 32) & 0xFF, 2u);
    EXPECT_EQ((c[0].Name >> 56) & 0x0F, 3u);
    // A mask that keeps every bit except the two instance fields.
    const uint64_t others = ~((0xFFull << 32) | (0x0Full << 56));
    EXPECT_EQ(c[0].Name & others, before & others);
    EXPECT_EQ(ClaimTable().value(35), c[0].Name);
    // 255 fills the whole byte and 0 clears the four-bit field.
    EXPECT_EQ(Claims(Ask("$PKWMNI,35,255,0"))[0].Name & ~others, 0xFFull << 32);
    // No device is at 99, so there is no claim.
    EXPECT_TRUE(Ask("$PKWMNI,99,1,1").isEmpty());
}

TEST_F(N2KNetworkTest, MalformedRequestsAreRefusedUnanswered) {
    Net.LoadDefaults(false);
    const QByteArray name = NameText(Net.DeviceAt(35)->Name);
    // The bodies cover these faults: wrong field count, non-numeric PGN, address 256, -1 or " 35",
    // unsupported PGN 59904, a three-digit or non-hex NAME, address 252, instance 16 beyond four
    // bits, instance 256 beyond a byte, and 255 as the target of an instance change.
    const QByteArray bodies[] = {
        "$PKWMNR,60928",
        "$PKWMNR,60928,255,1",
        "$PKWMNR,abc,255",
        "$PKWMNR,126996,256",
        "$PKWMNR,126996,-1",
        "$PKWMNR,126996, 35",
        "$PKWMNR,59904,255",
        "$PKWMNC,C,123,40",
        "$PKWMNC,C," + name + ",252",
        "$PKWMNC,C," + name,
        "$PKWMNC,C,G" + name.mid(1) + ",40",
        "$PKWMNI,35,2,16",
        "$PKWMNI,35,256,0",
        "$PKWMNI,35,2",
        "$PKWMNI,255,0,0",
    };
    for (const QByteArray& body : bodies) {
        EXPECT_TRUE(Ask(body).isEmpty()) << body.constData();
        EXPECT_FALSE(Reject.isEmpty()) << body.constData();
    }
    // This list is reused for the checksum case and the foreign sentences below, which Handle does
    // not claim.
    QList<TSimLine> out;
    // A bad checksum is still taken as the network's sentence but gets no answer.
    EXPECT_TRUE(Net.Handle(TSentence("$PKWMNR,60928,255*00", UID), out, &Reject));
    EXPECT_TRUE(out.isEmpty()); // bad checksum
    for (const char* other : {"$PKWMVER", "$PKWMNC,R,A000100000000001,35", "$GPRMC,1,2"})
        EXPECT_FALSE(Net.Handle(TSentence(Line(other), UID), out, &Reject)) << other;
}

TEST_F(N2KNetworkTest, DeviceFileDescribesDevicesAndBehaviour) {
    // The text uses '#' and ';' comments, CRLF endings, spaces around '=', a numbered section
    // name, a lowercase Parts value and a capitalised Behaviour value.
    const QByteArray text = "# two devices\n"
                            "[Device]\n"
                            "SA=0\n"
                            "Manufacturer=1851\n"
                            "Unique=4711\n"
                            "Function=130\n"
                            "Class=25\n"
                            "ProductCode=x\n"
                            "ModelID=E12345\n"
                            "ModelVersion=Wind Display\n"
                            "Behaviour=partial\n"
                            "Parts=ac\n"
                            "\n"
                            "[Device 2]\r\n"
                            "; comment\n"
                            "SA = 200\r\n"
                            "Name=C0788C00E7E04312\n"
                            "Behaviour=Slow\n"
                            "DelayMs=1500\n";
    QString error;
    // A successful load replaces the devices that were there.
    ASSERT_TRUE(Net.LoadText(text, &error)) << error.toStdString();
    ASSERT_EQ(Net.Devices().size(), 2);
    const TSimN2KDevice& a = Net.Devices()[0];
    EXPECT_EQ(a.Manufacturer(), 1851);
    // The Unique value sits in the NAME's low 21 bits.
    EXPECT_EQ(a.Name & 0x1FFFFF, 4711u);
    EXPECT_EQ(a.ProductCode, "x"); // a device may send a malformed number
    EXPECT_EQ(a.Behaviour, bhPartial);
    // Parts "ac" answers with A and C only.
    const QList<TSimLine> parts = Ask("$PKWMNR,126996,0");
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(TSentence(parts[1].Line, UID).Field(1), "C");
    const TSimN2KDevice& b = Net.Devices()[1];
    // A Name given in full is taken as it is.
    EXPECT_EQ(b.Name, 0xC0788C00E7E04312ull);
    EXPECT_EQ(b.Behaviour, bhSlow);
    EXPECT_EQ(b.DelayMs, 1500);

    QTemporaryDir dir;
    QFile f(dir.filePath("devices.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Device]\nSA=7\n");
    f.close();
    // A file uses the same format as LoadText, and this one holds a single device.
    ASSERT_TRUE(Net.LoadFile(f.fileName(), &error)) << error.toStdString();
    EXPECT_EQ(Net.SourceAddresses(), QList<uint8_t>{7});
    // The error for a missing file names the file.
    EXPECT_FALSE(Net.LoadFile(dir.filePath("none.ini"), &error));
    EXPECT_TRUE(error.contains("none.ini"));
}

TEST_F(N2KNetworkTest, BadDeviceFileNamesTheLineAndKeepsTheDevices) {
    Net.LoadDefaults(false);
    struct {
        QByteArray Text;
        QString Line;
    } const cases[] = {
        {"SA=1\n", "line 1"},
        {"[Device]\nSA=1\nColour=red\n", "line 3"},
        {"[Device]\nModelID=X\n", "line 1"},
        {"[Device]\nSA=252\n", "line 2"},
        {"[Device]\nSA=1\n[Device]\nSA=1\n", "line 3"},
        {"[Device]\nSA=1\nSA=2\n", "line 3"},
        {"[Device]\nSA=1\nBehaviour=sleepy\n", "line 3"},
        {"[Device]\nSA=1\nModelID=A,B\n", "line 3"},
        {"[Device]\nSA=1\nName=C0788C00E7E04312\nUnique=5\n", "line 3"},
        {"[Device]\nSA=1\nName=C0788C00E7E0431\n", "line 3"},
        {"[Device]\nSA=1\nParts=AD\n", "line 3"},
        {"[Device]\nSA=1\nSystemInstance=16\n", "line 3"},
        {"[Sensor]\nSA=1\n", "line 1"},
        {"[Device]\nSA\n", "line 2"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(Net.LoadText(c.Text, &error)) << c.Text.constData();
        // Every error begins with the line it blames. A missing SA is blamed on its section's
        // header, and a duplicate address on the second section's header.
        EXPECT_TRUE(error.startsWith(c.Line)) << c.Text.constData() << error.toStdString();
    }
    // The failed loads keep the five defaults loaded first.
    EXPECT_EQ(Net.Devices().size(), 5);
}
