// The configuration end to end against hnxsim over loopback: the readout fills the model,
// the commands and the full send reach the simulator in order, the table stores, time-outs.

#include "ConfigPeer.h"
#include "protocol/Commands.h"
#include "protocol/Readout.h"

#include <QSignalSpy>

namespace {

// The model equals the simulator's configuration, group by group and entry by entry.
void ExpectModelEquals(const TMuxConfig& M, const TSimConfig& S, bool N2K) {
    // Each simulator group is checked key by key, and groups marked N2KOnly are skipped when the
    // model under test has no NMEA 2000 side, so a WiFi model is not held to settings it never
    // reads.
    for (const TSimGroup& g : SimGroups()) {
        if (g.N2KOnly && !N2K) continue;
        for (const TSimField& sf : g.Fields) {
            const TConfigField* f = FindConfigField(sf.Key);
            if (!f) continue; // the constant field of "$PKWMCF"
            // The model's value is rendered with the same formatter the commands use, so a fault
            // in either parsing or formatting shows up here, and the failure names the key.
            EXPECT_EQ(FormatField(*f, M), S.Text(sf.Key)) << sf.Key;
        }
    }
    EXPECT_EQ(M.ModbusMode, S.ModbusMode);
    EXPECT_EQ(M.ModbusSlvAddr, S.ModbusSlvAddr);
    // ASSERT rather than EXPECT, so that on a size mismatch the helper returns before the indexed
    // loop can read past the model's table.
    ASSERT_EQ(M.RoutingTable.size(), S.Routes.size());
    for (qsizetype i = 0; i < S.Routes.size(); ++i) {
        EXPECT_EQ(FormatRoute(M.RoutingTable[i]), "$PKWMRTE,C," + S.Routes[i].Fields.join(','));
        // Every route read back is expected to carry 255 as its SA, a value that the simulator's
        // route fields are not compared against.
        EXPECT_EQ(M.RoutingTable[i].SA, 255);
    }
    ASSERT_EQ(M.ModbusTable.size(), S.Modbus.size());
    for (qsizetype i = 0; i < S.Modbus.size(); ++i) {
        // The model's Modbus command has an extra "X" after "C" that the simulator's fields lack,
        // and the status is compared on its own as two hex digits.
        EXPECT_EQ(FormatModbus(M.ModbusTable[i]), "$PKWMMB,C,X," + S.Modbus[i].Fields.join(','));
        EXPECT_EQ(HexText(M.ModbusTable[i].Status, 2), S.Modbus[i].Status);
    }
    ASSERT_EQ(M.MOBTable.size(), S.Mobs.size());
    for (qsizetype i = 0; i < S.Mobs.size(); ++i) {
        EXPECT_EQ(M.MOBTable[i].MMSI, S.Mobs[i].Fields[0]);
        EXPECT_EQ(QByteArray(1, M.MOBTable[i].Status), S.Mobs[i].Status);
    }
    // Three data-source slots; an Input of 0 in the model stands for an empty slot and must match
    // an empty input in the simulator.
    for (int slot = 0; slot < 3; ++slot) {
        const QByteArray input =
            M.DataSrcTable[slot].Input ? QByteArray(1, M.DataSrcTable[slot].Input) : QByteArray();
        EXPECT_EQ(input, S.DataSources[slot].Input) << slot;
        EXPECT_EQ(M.DataSrcTable[slot].Name, S.DataSources[slot].Name) << slot;
    }
}

} // namespace

// The readout is repeated on three interfaces, and only the WiFi one is run without NMEA 2000.
TEST_F(ConfigSim, FullReadoutFillsTheModelOnEachModel) {
    const struct {
        TSimInterface Interface;
        bool N2K;
    } models[] = {{siUSB, true}, {siEthernet, true}, {siWiFi, false}};
    for (const auto& m : models) {
        SCOPED_TRACE(int(m.Interface));
        Options.Interface = m.Interface;
        Options.N2K = m.N2K;
        // A fresh session and fake UI per model, so that counters such as N2KRefreshes start from
        // zero for each pass.
        Session.reset();
        Ui = TFakeUI();
        ASSERT_TRUE(ConnectAndRead());
        ExpectModelEquals(Session->MuxConfig, Peer->Sim.Config(), m.N2K);
        EXPECT_TRUE(Ui.Messages.isEmpty()) << qPrintable(Ui.Messages.join('/'));
        EXPECT_EQ(Ui.N2KRefreshes, m.N2K ? 2 : 0) << "one per PKWMNA and PKWMND reply";
        Session->Disconnect();
        // After Disconnect the model no longer holds the routing table it had read.
        EXPECT_TRUE(Session->MuxConfig.RoutingTable.isEmpty())
            << "a closed link empties the tables";
    }
}

TEST_F(ConfigSim, ReadoutNotifiesTheViewsAndKeysTheSourceFilter) {
    std::unique_ptr<QSignalSpy> settings, routes, read;
    // The spies are created in the hook passed to ConnectAndRead, so they are in place to count
    // the readout's own signals, as the single ConfigurationRead shows.
    ASSERT_TRUE(ConnectAndRead(FullProfile(), [&] {
        settings = std::make_unique<QSignalSpy>(&Session->MuxConfig, &TMuxConfig::OnSettingsChange);
        routes = std::make_unique<QSignalSpy>(&Session->MuxConfig, &TMuxConfig::OnRoutingChange);
        read = std::make_unique<QSignalSpy>(Session.get(), &TSession::ConfigurationRead);
    }));
    EXPECT_EQ(read->count(), 1);
    // The two NMEA 2000 replies and the end of the series; the clear and one per route.
    EXPECT_EQ(settings->count(), 3);
    // One routing change for the clear and one for each of the 50 routes read.
    EXPECT_EQ(routes->count(), 1 + 50);
    EXPECT_EQ(Session->MuxConfig.UID, "TESTUID0042");

    // The unique ID read in the series recognises the multiplexer's own source tags.
    Session->ViewFilter = 2;
    // Builds a tag-block line: the source tag and the sentence each carry their own checksum,
    // joined by a backslash and ended with CRLF.
    const auto tagged = [](const QByteArray& Source, const QByteArray& Sentence) {
        return WithChecksum("\\s:" + Source) + "\\" + ::WithChecksum(Sentence) + "\r\n";
    };
    Ui.Sentences.clear();
    Peer->Sim.SendRaw(tagged("TESTUID0042-3", "$GPAAA,1"));
    Peer->Sim.SendRaw(tagged("OTHERUID-1", "$GPCCC,1"));
    Peer->Sim.SendRaw(tagged("TESTUID0042-2", "$GPBBB,1"));
    // With ViewFilter 2, the sentence tagged with the device's own UID and suffix 3 is dropped,
    // while the foreign UID and the own UID with suffix 2 pass, in arrival order.
    ASSERT_TRUE(WaitUntil([&] { return Ui.Sentences.size() >= 2; }));
    EXPECT_EQ(Ui.Sentences,
              (QList<QByteArray>{::WithChecksum("$GPCCC,1"), ::WithChecksum("$GPBBB,1")}));
}

TEST_F(ConfigSim, ParameterErrorIsShownAndTheSeriesGoesOn) {
    ASSERT_TRUE(ConnectAndRead());
    Ui.Messages.clear();
    // The state is forced into the readout series so that the injected replies are parsed as part
    // of it, and $PKWMRDY then ends the series.
    Session->RXState = stGetConfig;
    // The third value is not a number: BaudIn1 and BaudIn2 take 0 and 1, parsing stops at "x", and
    // the last field's 0 never reaches BaudOut2, which keeps 5.
    Peer->Sim.SendLine("$PKWMSP,R,0,1,x,0,0");
    Peer->Sim.SendLine("$PKWMPR,R,0,0,0,0,1");
    Peer->Sim.SendLine("$PKWMRDY");
    ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stNormal; }));
    EXPECT_EQ(Ui.Messages,
              QStringList{QStringLiteral("Parameter error in sentence:\r$PKWMSP,R,0,1,x,0,0")});
    const TMuxConfig& m = Session->MuxConfig;
    EXPECT_EQ(m.BaudIn1, 0u);
    EXPECT_EQ(m.BaudIn2, 1u);
    EXPECT_EQ(m.BaudIn3, 3u) << "the value read before stays";
    EXPECT_EQ(m.BaudOut2, 5u);
    EXPECT_EQ(m.PrioN2K, 1u) << "the next reply is read";
}

TEST_F(ConfigSim, FullSendGoesOutInOrderAndLeavesTheDeviceAsItWas) {
    for (const bool n2k : {true, false}) {
        SCOPED_TRACE(n2k);
        Options.N2K = n2k;
        Session.reset();
        Ui = TFakeUI();
        ASSERT_TRUE(ConnectAndRead());
        const TSimConfig before = Peer->Sim.Config();
        Peer->Sim.ClearTranscript();
        Session->SendConfiguration();

        // Input 1 is in a SeaTalk mode: its speed goes out as 0.
        QList<QByteArray> expected = {
            "$PKWMCF,C,3,4",         "$PKWMSP,C,0,2,3,4,5", "$PKWMID,C,GP,,II,YD,EC",
            "$PKWMUI,C,TESTUID0042", "$PKWMDR,C,82,1,0F,2", "$PKWMIN,C,6,1,2,5",
            "$PKWMPR,C,1,2,3,4,6",   "$PKWMOP,C,80012365",  "$PKWMCNV,C,00001FFF"};
        // Only a device with NMEA 2000 is sent the three N2K groups, placed between the settings
        // and the tables.
        if (n2k)
            expected << "$PKWMNO,C,C002FFFF"
                     << "$PKWMNF,C,1,2,3,4,5,33"
                     << "$PKWMND,C,1,2,3,4,5,255";
        // Each table goes out as a DELETE followed by the entries the readout brought in, in the
        // same order.
        expected << "$PKWMRTE,C,DELETE";
        for (const TSimEntry& e : before.Routes)
            expected << "$PKWMRTE,C," + e.Fields.join(',');
        expected << "$PKWMMB,C,DELETE";
        for (const TSimEntry& e : before.Modbus)
            expected << "$PKWMMB,C,X," + e.Fields.join(',');
        expected << "$PKWMMOB,C,DELETE";
        for (const TSimEntry& e : before.Mobs)
            expected << "$PKWMMOB,C," + e.Fields[0];
        expected << "$PKWMDS,C,0,1"
                 << "$PKWMDS,C,1,N,00A0B0C0D0E0F001"
                 << "$PKWMDS,C,2";
        // The whole transcript is compared as one list, so both the content and the order of the
        // full send are checked.
        EXPECT_EQ(Sent(), expected);

        EXPECT_TRUE(Ui.Messages.isEmpty()) << qPrintable(Ui.Messages.join('/'));
        EXPECT_EQ(Ui.Enables.last(), true) << "the controls are enabled again";
        const TSimConfig after = Peer->Sim.Config();
        auto want = before.Values;
        // This mirrors the SeaTalk rule of the first test: input 1's speed goes out as 0 whatever
        // was read.
        want["BaudIn1"] = "0"; // the SeaTalk input's speed, as the window shows it
        EXPECT_EQ(after.Values, want);
        EXPECT_EQ(after.Routes.size(), 50);
        EXPECT_EQ(after.Modbus.size(), 30);
        EXPECT_EQ(after.Mobs.size(), 8);
        // A rejected count of 0 shows that the simulator accepted every command of the send.
        EXPECT_EQ(Peer->Sim.Counters().Rejected, 0u);
        for (const TModbus& e : Session->MuxConfig.ModbusTable)
            EXPECT_EQ(e.Status, 240) << "statuses read \"?\" once stored";
    }
}

TEST_F(ConfigSim, FullSendToASilentDeviceStopsAfterTheFirstCommand) {
    // A short response time keeps the missing acknowledgements from stretching the test.
    Timings.ResponseMs = 300;
    ASSERT_TRUE(ConnectAndRead());
    Peer->SetFaults([](TSimFaults& F) { F.NoAcks = true; });
    Peer->Sim.ClearTranscript();
    Ui.Messages.clear();
    Session->SendConfiguration();
    // The send stops at the first command that gets no answer, so the device sees only $PKWMCF.
    EXPECT_EQ(Sent(), QList<QByteArray>{"$PKWMCF,C,3,4"});
    EXPECT_EQ(Ui.Messages, QStringList{QStringLiteral("Multiplexer does not respond")});
    // Even after the failure, the controls are enabled again and the busy state is cleared.
    EXPECT_EQ(Ui.Enables.last(), true);
    EXPECT_EQ(Ui.Busy.last(), false);
}

TEST_F(ConfigSim, ARefusedValueDoesNotStopTheFullSend) {
    ASSERT_TRUE(ConnectAndRead());
    Session->MuxConfig.BaudOut2 = 9; // e.g. from a damaged file
    Peer->Sim.ClearTranscript();
    Ui.Messages.clear();
    Session->SendConfiguration();
    EXPECT_TRUE(Ui.Messages.isEmpty()) << qPrintable(Ui.Messages.join('/'));
    // The last data-source command still goes out, so the send carried on past the refused
    // settings line.
    EXPECT_EQ(Sent().last(), "$PKWMDS,C,2");
    QByteArray reason;
    // The reject reason of the last $PKWMSP command is taken from the simulator's transcript.
    for (const TSimTranscriptEntry& e : Peer->Sim.Transcript())
        if (e.Line.startsWith("$PKWMSP,C,")) reason = e.Reject;
    EXPECT_EQ(reason, "BaudOut2: 9 out of range 0..5");
    EXPECT_EQ(Peer->Sim.Config().Number("BaudOut2"), 5u) << "the device keeps its value";
}

TEST_F(ConfigSim, TableStoresSendEntriesTheDeviceCanHold) {
    ASSERT_TRUE(ConnectAndRead());
    TMuxConfig& m = Session->MuxConfig;
    m.RouteClear();
    m.RouteAdd("GPRMC", 0x01, 0, 0x30, 0, 255);
    // "RMC" has 3 characters against the 5 required, so it is reported locally as entry 2 and
    // never sent.
    m.RouteAdd("RMC", 0x01, 0, 0x30, 0, 255); // typed short: the readout could not bring it back
    m.RouteAdd("IIMWV", 0x84, 2, 0x11, 0xA000100000000001, 35);
    m.MobClear();
    // An empty MMSI fails the 9-digit rule and is reported as AIS MOB entry 1.
    m.MobAdd("", 'V'); // the MMSI was cleared in the grid
    m.MobAdd("970999999", 'V');
    Peer->Sim.ClearTranscript();
    Ui.Messages.clear();

    Session->StoreRoutingTable();
    Session->StoreModbusTable();
    Session->StoreMobTable();
    // The IIMWV row ends with its hex field, and its last RouteAdd argument, 35, does not appear
    // in the stored command.
    QList<QByteArray> expected = {"$PKWMRTE,C,DELETE", "$PKWMRTE,C,GPRMC,01,0,30,0000000000000000",
                                  "$PKWMRTE,C,IIMWV,84,2,11,A000100000000001", "$PKWMMB,C,DELETE"};
    for (const TModbus& e : m.ModbusTable)
        expected << FormatModbus(e);
    expected << "$PKWMMOB,C,DELETE"
             << "$PKWMMOB,C,970999999";
    // Nothing waits for the AIS MOB entries: they arrive in their own time.
    ASSERT_TRUE(WaitUntil([&] { return Sent().size() >= expected.size(); }));
    EXPECT_EQ(Sent(), expected);
    // Entries are numbered from 1 in the order they were added to the model.
    EXPECT_EQ(
        Ui.Messages,
        (QStringList{
            QStringLiteral("Routing table entry 2 not stored: the sentence needs 5 characters."),
            QStringLiteral("AIS MOB table entry 1 not stored: the MMSI needs 9 digits.")}));
    const TSimConfig sim = Peer->Sim.Config();
    EXPECT_EQ(sim.Routes.size(), 2);
    EXPECT_EQ(sim.Modbus.size(), 30);
    EXPECT_EQ(sim.Mobs.size(), 1);
    EXPECT_EQ(Peer->Sim.Counters().Rejected, 0u);
    for (const TModbus& e : m.ModbusTable)
        EXPECT_EQ(e.Status, 240);
    EXPECT_EQ(Ui.Busy.last(), false);

    // An empty table: the clear alone, and both waits for ready still answered.
    m.RouteClear();
    Peer->Sim.ClearTranscript();
    // Storing an empty table sends only the clear and must not time out.
    EXPECT_NO_THROW(Session->StoreRoutingTable());
    EXPECT_EQ(Sent(), QList<QByteArray>{"$PKWMRTE,C,DELETE"});

    // A silent device: the store raises the time-out and leaves the cursor normal.
    Peer->SetFaults([](TSimFaults& F) { F.NoAcks = true; });
    // Unlike the full send, a table store reports a silent device by throwing ETimeOut, and it
    // still clears the busy state.
    EXPECT_THROW(Session->StoreModbusTable(), ETimeOut);
    EXPECT_EQ(Ui.Busy.last(), false);
}

TEST_F(ConfigSim, AddressRepliesAreStoredInEveryState) {
    ASSERT_TRUE(ConnectAndRead());
    ASSERT_EQ(Session->RXState, stNormal);
    // The refresh count is recorded so that each address reply below can be shown to add exactly
    // one refresh.
    const int refreshes = Ui.N2KRefreshes;
    // The device moves an address that another function holds already.
    Session->MuxConfig.SAIn1 = 30;
    // SAIn1 is set to 30, which SAHost already holds; the device answers with another address, and
    // the session stores that reply even in stNormal.
    Session->SendGroup(cgNA);
    EXPECT_EQ(Sent().last(), "$PKWMNA,C,30,30,32,33,255,35");
    EXPECT_EQ(Session->MuxConfig.SAIn1, Peer->Sim.Config().Number("SAIn1"));
    EXPECT_NE(Session->MuxConfig.SAIn1, 30u);
    EXPECT_EQ(Session->MuxConfig.SAIn4, 255u);
    EXPECT_EQ(Ui.N2KRefreshes, refreshes + 1);

    // A bad address reply keeps what it read before the bad field and still refreshes.
    EXPECT_THROW(Session->HandleLine("$PKWMNA,R,7,x,-,-,-,-"), EParameterError);
    EXPECT_EQ(Session->MuxConfig.SAHost, 7u);
    EXPECT_EQ(Ui.N2KRefreshes, refreshes + 2);
    // Other replies outside the series (the periodic query's answer) change nothing.
    Session->HandleLine("$PKWMCF,R,3,1");
    // PrioTimeout keeps the 4 sent earlier in $PKWMCF,C,3,4 and is not overwritten by the reply's
    // 1.
    EXPECT_EQ(Session->MuxConfig.PrioTimeout, 4u);
}
