// The network scan against hnxsim: the order of the requests and who ends up listed, with
// prompt, slow, silent and partial devices; and the SeaTalk-STNG converter rule.

#include "N2KRig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Every scan sends one "$PKWMNR,60928,255" request first, then one 126996 request per address,
// which the test cases call product-information requests.
QList<QByteArray> InfoRequests(const QList<int>& SAs) {
    QList<QByteArray> out{"$PKWMNR,60928,255"};
    for (int sa : SAs)
        out << "$PKWMNR,126996," + QByteArray::number(sa);
    return out;
}

qsizetype CountStarting(const QList<QByteArray>& Lines, const QByteArray& Start) {
    return std::count_if(Lines.begin(), Lines.end(),
                         [&](const QByteArray& l) { return l.startsWith(Start); });
}

} // namespace

TEST(N2KScan, RequestsAndListingByDeviceBehaviour) {
    // t is the wait for one request, 600 ms. A silent device gets 1 + Retries = 4 requests. A 900
    // ms delay (t*3/2) answers within the first repetition (600 to 1200 ms), so 5 is asked twice.
    // A 3000 ms delay (t*5) outlasts all 4 waits (4 × 600 = 2400 ms), so its answer only comes
    // during the settle time.
    const int t = TestScanTimings.RequestMs;
    struct Case {
        const char* Legend;
        QList<TSimN2KDevice> Devices;
        QList<int> Requested; // product-information requests, in order
        QList<int> Listed;    // Devices after the scan, in order
        int SettleMs = 0;     // then wait for late answers, which change nothing
    } const cases[] = {
        {"three prompt devices, asked in address order",
         {SimDevice(200), SimDevice(0), SimDevice(17)},
         {0, 17, 200},
         {0, 17, 200}},
        {"no device claims an address", {}, {}, {}},
        {"a silent device: a request and three repetitions, then the next",
         {SimDevice(5, bhSilent), SimDevice(9)},
         {5, 5, 5, 5, 9},
         {9}},
        {"parts A and B only: given up like a silent one",
         {SimDevice(5, bhPartial, 137, "AB"), SimDevice(9)},
         {5, 5, 5, 5, 9},
         {9}},
        {"part C alone completes a device",
         {SimDevice(5, bhPartial, 137, "C"), SimDevice(9)},
         {5, 9},
         {5, 9}},
        {"slow, within the first repetition",
         {SimDevice(5, bhSlow, 137, "", t * 3 / 2), SimDevice(9)},
         {5, 5, 9},
         {5, 9}},
        {"slower than every repetition: left out, its late answer changes nothing",
         {SimDevice(5, bhSlow, 137, "", t * 5), SimDevice(9)},
         {5, 5, 5, 5, 9},
         {9},
         t * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Legend);
        // A fresh rig per case, so no record or request carries over from the last one.
        TN2KRig rig;
        for (const TSimN2KDevice& d : c.Devices)
            rig.Sim().N2KJoin(d);
        ASSERT_TRUE(rig.Connect());
        ASSERT_TRUE(rig.WaitScanDone());
        if (c.SettleMs > 0) {
            QSignalSpy late(&rig.List(), &TN2KDeviceList::DeviceChange);
            // wait returns false when no DeviceChange arrives within SettleMs, which shows the
            // late answer changed nothing.
            EXPECT_FALSE(late.wait(c.SettleMs));
        }
        EXPECT_EQ(rig.Requests(), InfoRequests(c.Requested));
        EXPECT_EQ(rig.ListedAddresses(), c.Listed);
        EXPECT_EQ(rig.List().ScanState(), scIdle);
        EXPECT_EQ(rig.List().RequestSA(), TN2KDeviceList::NoSA);
        for (PDeviceInfo d : rig.List().Devices()) {
            // Every listed device carries the part C values that SimDevice sets.
            EXPECT_EQ(d->SwVersion, "1.0");
            EXPECT_EQ(d->ModelVersion, "Rev A");
        }
    }
}

TEST(N2KScan, PartialDeviceKeepsWhatArrivedAndAScanClearsIt) {
    TN2KRig rig;
    rig.Sim().N2KJoin(SimDevice(5, bhPartial, 137, "AB"));
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.WaitScanDone());
    const TDeviceInfo& rec = rig.List().DeviceTable(5);
    // The record at 5 keeps what parts A and B brought (ProductCode 100 + 5 from SimDevice), yet
    // without part C the device is neither listed nor found by NAME.
    EXPECT_EQ(rec.ModelID, "Model 5");
    EXPECT_EQ(rec.ProductCode, 105);
    EXPECT_EQ(rig.List().Count(), 0);
    EXPECT_EQ(rig.List().GetDeviceInfo(rec.Name), nullptr); // only complete devices are found
    EXPECT_EQ(rig.List().StatusText({}), QStringLiteral("No NMEA 2000 devices found"));

    rig.Sim().N2KLeave(5);
    // Scan clears the record at once, before the scan ends, and the status turns to scanning.
    rig.List().Scan();
    EXPECT_EQ(rig.List().DeviceTable(5).Name, 0u);
    EXPECT_EQ(rig.List().StatusText({}), QStringLiteral("Scanning NMEA 2000 network..."));
    ASSERT_TRUE(rig.WaitScanDone());
    // One broadcast request came from the scan started by connecting, the other from this Scan.
    EXPECT_EQ(rig.Requests().count("$PKWMNR,60928,255"), 2);
}

TEST(N2KScan, PartCFromElsewhereOrUntaggedMovesTheScanOn) {
    TN2KRig rig;
    rig.Sim().N2KJoin(SimDevice(5, bhSilent));
    rig.Sim().N2KJoin(SimDevice(9));
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(WaitUntil([&] { return rig.Requests().contains("$PKWMNR,126996,5"); }, ScanDoneMs));
    // Without the multiplexer's source tag nothing is stored, but the wait ends.
    rig.Sim().SendLine(rig.FromDevice(-1, "$PKWMNP,C,9.9,Other"));
    ASSERT_TRUE(rig.WaitScanDone());
    EXPECT_EQ(rig.Requests(), InfoRequests({5, 9}));
    EXPECT_EQ(rig.ListedAddresses(), QList<int>{9});
    EXPECT_EQ(rig.List().DeviceTable(5).SwVersion, "");
    EXPECT_EQ(rig.List().StatusText({}), QStringLiteral("Device count: 1"));
}

TEST(N2KScan, NewDeviceWhileIdleAsksForARefresh) {
    TN2KRig rig;
    rig.Sim().N2KJoin(SimDevice(9));
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.WaitScanDone());
    QSignalSpy changes(&rig.List(), &TN2KDeviceList::DeviceChange);
    // A claim while idle sets scNew and signals a change, but the listed devices stay as they were
    // until the next Scan.
    rig.Sim().N2KJoin(SimDevice(40));
    ASSERT_TRUE(WaitUntil([&] { return rig.List().ScanState() == scNew; }, ScanDoneMs));
    EXPECT_FALSE(rig.List().Scanning()); // what hnxctl scan waits for has come
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(rig.List().StatusText({}),
              QStringLiteral("New NMEA 2000 device(s) detected, please refresh"));
    EXPECT_EQ(rig.List().Count(), 1); // Devices changes only during a scan
    rig.List().Scan();
    ASSERT_TRUE(rig.WaitScanDone());
    EXPECT_EQ(rig.ListedAddresses(), (QList<int>{9, 40}));
}

TEST(N2KScan, ClosedLinkStopsTheScanWhereItIs) {
    TN2KRig rig;
    rig.Sim().N2KJoin(SimDevice(5, bhSilent));
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(WaitUntil([&] { return rig.List().ScanState() == scProdInfo; }, ScanDoneMs));
    // Disconnect must stop the timer at once, leave the state at scProdInfo and clear RequestSA.
    rig.Session->Disconnect();
    // At once: a link opened right after must not get this scan's requests.
    EXPECT_FALSE(rig.List().TimerActive());
    ASSERT_TRUE(WaitUntil([&] { return !rig.List().TimerActive(); }, ScanDoneMs));
    EXPECT_EQ(rig.List().ScanState(), scProdInfo);
    EXPECT_EQ(rig.List().RequestSA(), TN2KDeviceList::NoSA);
}

TEST(N2KScan, ConverterFoundSetsInputOneToSeaTalk) {
    // Input 1 mode 7 is switched to 6, with one message and exactly one "$PKWMIN,C,6," command; in
    // mode 6 neither a message nor a command is sent. ConverterFound fires once in both cases.
    for (const quint32 mode : {7u, 6u}) {
        SCOPED_TRACE(mode);
        TSimOptions o = TSimPeer::Quiet();
        o.StngConverter = true; // built-in examples plus the converter at 60
        TN2KRig rig(o);
        ASSERT_TRUE(rig.Connect());
        ASSERT_TRUE(rig.WaitScanDone());
        // The first scan must already have listed the converter at 60 as a complete device, and
        // its maker resolves to the table name for 1851.
        ASSERT_NE(rig.List().GetDeviceInfo(rig.List().DeviceTable(60).Name), nullptr);
        EXPECT_EQ(rig.List().DeviceTable(60).ModelID, "SeaTalk-STNG-Converter");
        EXPECT_EQ(rig.List().Manufacturer(rig.List().DeviceTable(60)),
                  rig.List().MfgTable().Name(1851));

        // The mode is set after the first scan so that the rule is checked during the second, and
        // Messages is cleared so that only this scan's messages count.
        rig.Session->MuxConfig.ModeIn1 = mode;
        rig.Ui.Messages.clear();
        QSignalSpy found(&rig.List(), &TN2KDeviceList::ConverterFound);
        rig.List().Scan();
        ASSERT_TRUE(rig.WaitScanDone());
        EXPECT_EQ(found.count(), 1);
        EXPECT_EQ(rig.List().Count(), 6);
        if (mode == 7) {
            EXPECT_EQ(rig.Ui.Messages,
                      QStringList{"Raymarine SeaTalk-STNG Converter found.\rInput 1 is set from "
                                  "SeaTalk-STNG to\rSeaTalk to avoid a data-loop."});
            EXPECT_EQ(rig.Session->MuxConfig.ModeIn1, 6u);
            EXPECT_EQ(CountStarting(rig.Peer->Received(), "$PKWMIN,C,6,"), 1);
        } else {
            EXPECT_TRUE(rig.Ui.Messages.isEmpty());
            EXPECT_EQ(CountStarting(rig.Peer->Received(), "$PKWMIN,C"), 0);
        }
    }
}

// What the device window sends: a new address, then the instances to the old address.
TEST(N2KScan, MovedDeviceClaimsItsNewAddressWithItsNewInstances) {
    TN2KRig rig;
    rig.Sim().N2KJoin(SimDevice(35));
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.WaitScanDone());
    const TName name = rig.List().DeviceTable(35).Name;
    // The address command names the device by its NAME and the new address; the instance command
    // then goes to the old address 35.
    rig.Comm.SendNmea("$PKWMNC,C," + NameText(name) + ",40");
    rig.Comm.SendNmea("$PKWMNI,35,2,0");
    ASSERT_TRUE(WaitUntil([&] { return rig.List().DeviceTable(40).Name != 0; }, ScanDoneMs));
    // The claim at 40 carries the new instances 2 and 0, and being a new device while idle it sets
    // scNew.
    EXPECT_EQ(rig.List().DeviceTable(40).Name, WithInstances(name, 2, 0));
    EXPECT_EQ(rig.List().ScanState(), scNew);
    rig.List().Scan();
    ASSERT_TRUE(rig.WaitScanDone());
    EXPECT_EQ(rig.ListedAddresses(), QList<int>{40});
    // After the rescan only address 40 is listed, and the simulator rejected nothing in the last
    // exchange of its transcript.
    EXPECT_EQ(rig.Peer->Sim.Transcript().last().Reject, QByteArray());
}

TEST(N2KScan, ChurningNetworkLosesAndRegainsItsLastDevice) {
    TSimOptions o = TSimPeer::Quiet();
    o.N2KDeviceCount = 2;
    o.N2KChurnMs = 200;
    TN2KRig rig(o);
    ASSERT_TRUE(rig.Connect());
    // With churn every 200 ms, the network first drops to one device and then gets its second
    // back.
    ASSERT_TRUE(WaitUntil([&] { return rig.Sim().N2KDevices().size() == 1; }, ScanDoneMs));
    ASSERT_TRUE(WaitUntil([&] { return rig.Sim().N2KDevices().size() == 2; }, ScanDoneMs));
    // Coming back it claims its address again, which the list records once the claim has
    // crossed the link (the simulator has sent it; the session may not have read it yet).
    EXPECT_TRUE(WaitUntil([&] { return rig.List().DeviceTable(2).Name != 0u; }, ScanDoneMs));
}
