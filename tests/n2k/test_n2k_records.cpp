// What the device list records from address claims and product information, the lookup by
// NAME, and the manufacturer table.

#include "N2KRig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The address stays text so that malformed addresses, such as "3x", can be sent too; the line is
// checksummed as the multiplexer would forward it.
QByteArray Claim(TName Name, const QByteArray& SA) {
    return TTrafficGenerator::Checksummed("$PKWMNC,R," + NameText(Name) + ',' + SA);
}

const TName Wind = 0xA000100000000001ull; // unique number 1, manufacturer 0

// A connected list over an empty simulated network, idle after its first scan.
struct IdleRig : TN2KRig {
    // EXPECT, since gtest's ASSERT macros cannot be used in a constructor; a failed connect still
    // shows up as a test failure.
    IdleRig() {
        EXPECT_TRUE(Connect());
        EXPECT_TRUE(WaitScanDone());
    }
    // One scan in which the device with Name at SA claims and then sends Parts.
    void ScanWith(TName Name, int SA, const QList<QByteArray>& Parts) {
        // The scan must already be running when the claim arrives; waiting for scProdInfo makes
        // sure the list is asking for product information before the parts are fed in.
        List().Scan();
        Session->HandleLine(Claim(Name, QByteArray::number(SA)));
        ASSERT_TRUE(WaitUntil([&] { return List().ScanState() == scProdInfo; }, ScanDoneMs));
        for (const QByteArray& p : Parts)
            Session->HandleLine(FromDevice(SA, p));
        ASSERT_TRUE(WaitScanDone());
    }
};

} // namespace

TEST(N2KRecords, AddressClaims) {
    IdleRig rig;
    QSignalSpy changes(&rig.List(), &TN2KDeviceList::DeviceChange);
    // A device completes at 35, so the list is idle with its NAME there.
    rig.ScanWith(Wind, 35, {"$PKWMNP,C,1.0,X"});
    // The table below starts from this state, so if it is not met the remaining checks are
    // meaningless.
    ASSERT_EQ(rig.List().DeviceTable(35).Name, Wind);
    ASSERT_EQ(rig.List().ScanState(), scIdle);

    // The cases run in order on one rig, so each one starts where the last left off. A claim that
    // changes only the instances replaces the NAME and signals a change while staying idle, a
    // different device at the address moves the state to scNew, and every malformed claim changes
    // nothing.
    struct Case {
        const char* Legend;
        QByteArray Line;
        TName NameAt35;
        TScanState State;
        bool Changed;
    } const cases[] = {
        {"the same claim again", Claim(Wind, "35"), Wind, scIdle, false},
        {"15-digit NAME", TTrafficGenerator::Checksummed("$PKWMNC,R,A00010000000001,35"), Wind,
         scIdle, false},
        {"address 255", Claim(Wind + 5, "255"), Wind, scIdle, false},
        {"address not a number", Claim(Wind + 5, "3x"), Wind, scIdle, false},
        {"not R", TTrafficGenerator::Checksummed("$PKWMNC,C," + NameText(Wind + 5) + ",35"), Wind,
         scIdle, false},
        {"too few fields", TTrafficGenerator::Checksummed("$PKWMNC,R," + NameText(Wind + 5)), Wind,
         scIdle, false},
        {"only the device instance differs", Claim(WithInstances(Wind, 7, 0), "35"),
         WithInstances(Wind, 7, 0), scIdle, true},
        {"only the system instance differs", Claim(WithInstances(Wind, 7, 3), "35"),
         WithInstances(Wind, 7, 3), scIdle, true},
        {"another device", Claim(Wind + 1, "35"), Wind + 1, scNew, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Legend);
        changes.clear();
        rig.Session->HandleLine(c.Line);
        EXPECT_EQ(rig.List().DeviceTable(35).Name, c.NameAt35);
        EXPECT_EQ(rig.List().ScanState(), c.State);
        EXPECT_EQ(!changes.isEmpty(), c.Changed);
    }
    // The product information stays with the address until the next scan.
    EXPECT_EQ(rig.List().DeviceTable(35).SwVersion, "1.0");
    // Part C from the scan is still held at 35, and Count stays 1, because the listed devices
    // change only during a scan.
    EXPECT_EQ(rig.List().Count(), 1);
}

TEST(N2KRecords, ProductInformationParts) {
    // Puts StngManufacturer into the NAME shifted left by 21, so that the converter-maker rules
    // below apply.
    const TName stng = TName(StngManufacturer) << 21 | 0xA000000000000042ull;
    // Cases without part A expect 0 for the numbers because nothing set them, while a part A that
    // fails to parse gives 0xFFFF and 255 for unknown. Texts are trimmed, as " GPS200 " shows.
    struct Case {
        const char* Legend;
        TName Name;
        QList<QByteArray> Parts;
        uint16_t ProductCode;
        uint8_t CertLvl, LEN;
        QByteArray N2KVersion, ModelID;
    } const cases[] = {
        {"plain numbers",
         Wind,
         {"$PKWMNP,A,126996,2.100,1431,1,12", "$PKWMNP,B, GPS200 ,104211", "$PKWMNP,C,1.0.6,Rev B"},
         1431,
         1,
         12,
         "2.100",
         "GPS200"},
        {"numbers that are not",
         Wind,
         {"$PKWMNP,A,x,2.1000x,x,-,", "$PKWMNP,C,1,2"},
         0xFFFF,
         255,
         255,
         "2.100",
         ""},
        {"numbers too large are unknown, not wrapped",
         Wind,
         {"$PKWMNP,A,126996,3.0,70000,256,300", "$PKWMNP,C,1,2"},
         0xFFFF,
         255,
         255,
         "3.0",
         ""},
        {"fields missing", Wind, {"$PKWMNP,A", "$PKWMNP,B", "$PKWMNP,C"}, 0xFFFF, 255, 255, "", ""},
        {"converter maker: a part number gives way to the model version",
         stng,
         {"$PKWMNP,B,E12345,77", "$PKWMNP,C,1.02, Wind Display "},
         0,
         0,
         0,
         "",
         "Wind Display"},
        {"converter maker: too short for a part number",
         stng,
         {"$PKWMNP,B,X12,77", "$PKWMNP,C,1.02,Wind Display"},
         0,
         0,
         0,
         "",
         "X12"},
        {"converter maker: not digits",
         stng,
         {"$PKWMNP,B,E1234A,77", "$PKWMNP,C,1.02,Wind Display"},
         0,
         0,
         0,
         "",
         "E1234A"},
        {"another maker keeps its part number",
         Wind,
         {"$PKWMNP,B,E12345,77", "$PKWMNP,C,1.02,Wind Display"},
         0,
         0,
         0,
         "",
         "E12345"},
        {"texts cut to 32 characters",
         Wind,
         {"$PKWMNP,B," + QByteArray(40, 'M') + ",1", "$PKWMNP,C,1,2"},
         0,
         0,
         0,
         "",
         QByteArray(32, 'M')},
    };
    // One rig serves all cases: each ScanWith starts a new scan, which drops the previous record
    // at 20, so Count stays 1.
    IdleRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Legend);
        rig.ScanWith(c.Name, 20, c.Parts);
        // ASSERT, since Devices()[0] is dereferenced next.
        ASSERT_EQ(rig.List().Count(), 1);
        const TDeviceInfo& d = *rig.List().Devices()[0];
        EXPECT_EQ(d.SA, 20);
        EXPECT_EQ(d.ProductCode, c.ProductCode);
        EXPECT_EQ(d.CertLvl, c.CertLvl);
        EXPECT_EQ(d.LEN, c.LEN);
        EXPECT_EQ(d.N2KVersion, c.N2KVersion);
        EXPECT_EQ(d.ModelID, c.ModelID);
    }
}

TEST(N2KRecords, GetDeviceInfoIgnoresTheInstances) {
    IdleRig rig;
    rig.ScanWith(WithInstances(Wind, 2, 1), 20, {"$PKWMNP,C,1,2"});
    // The lookup ignores the instances: a NAME with instances 9,4 finds the device that claimed
    // with 2,1, while Wind + 1, which differs elsewhere, finds nothing.
    const PDeviceInfo d = rig.List().GetDeviceInfo(WithInstances(Wind, 9, 4));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->SA, 20);
    EXPECT_EQ(rig.List().GetDeviceInfo(Wind + 1), nullptr);
    // The multiplexer's configuration keeps the NAME exactly as claimed, instances included, and
    // gives 0 for an address nobody claimed.
    EXPECT_EQ(rig.Session->MuxConfig.NameForSA(20), WithInstances(Wind, 2, 1));
    EXPECT_EQ(rig.Session->MuxConfig.NameForSA(21), 0u);
}

TEST(N2KRecords, ManufacturerTable) {
    TN2KMfgTable t;
    ASSERT_TRUE(t.LoadResource());
    // The built-in resource knows 289 codes; a code without an entry, such as 70, gives an empty
    // string.
    EXPECT_EQ(t.Known(), 289);
    EXPECT_EQ(t.Name(69), QStringLiteral("ARKS Enterprises, Inc."));
    EXPECT_EQ(t.Name(1851), QStringLiteral("Raymarine"));
    EXPECT_EQ(t.Name(1863), QStringLiteral("Faria Instruments"));
    EXPECT_EQ(t.Name(70), QString());

    // A copy is kept to show that each bad line (a code too large, a negative code, a line without
    // a tab, a code that is not a number) leaves every entry unchanged.
    const TN2KMfgTable before = t;
    t.Load("5000\tToo Large\r\n-1\tNegative\r\nno tab\r\nx\tNot a number");
    for (int code = 0; code < TN2KMfgTable::Size; ++code)
        ASSERT_EQ(t.Name(code), before.Name(code)) << code;
    EXPECT_EQ(t.Name(5000), QString());

    // Bytes that are not UTF-8 come out as the é and € of the expected text, and a 300-character
    // name is cut to 255.
    t.Load("70\tCaf\xe9 \x80 Marine\r\n71\t" + QByteArray(300, 'n'));
    EXPECT_EQ(t.Name(70), QString::fromUtf8("Café € Marine"));
    EXPECT_EQ(t.Name(71).size(), 255);
}
