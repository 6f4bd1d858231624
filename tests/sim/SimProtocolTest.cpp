// Identity, the configuration readout, changes and their acknowledgements, and the strict
// checking of what the tool sends.

#include "SimTestUtil.h"

#include "sim/SimConfig.h"
#include "sim/SimProtocol.h"

#include <QTemporaryDir>

// For each case a fresh simulator answers "$PKWMVER" with the version exactly as set in the
// options, trailing dot included. It also sends a model name that follows the interface, the same
// fourth field in every case, and a capability field. With Caps empty, that last field follows the
// interface and the N2K option. The last two cases show that a given Caps value is passed on as it
// stands, even when it does not fit.
TEST_F(SimTest, VersionReplyCarriesTheModelsIdentity) {
    struct TCase {
        TSimInterface Interface;
        bool N2K;
        QByteArray Caps, Expected, Name;
    };
    const TCase cases[] = {
        {siUSB, true, {}, "A011", "Harbinet-3"},
        {siEthernet, true, {}, "A012", "Harbinet-3E"},
        {siWiFi, false, {}, "A003", "Harbinet-3Wi"},
        {siUSB, true, "8013", "8013", "Harbinet-3"}, // raw: an unsupported signature
        {siUSB, true, "A00", "A00", "Harbinet-3"},   // raw: a field of the wrong length
    };
    for (const TCase& c : cases) {
        TSimOptions o;
        o.Interface = c.Interface;
        o.N2K = c.N2K;
        o.Caps = c.Caps;
        o.Version = "3.16.";
        TSimulator sim(o);
        // Port 0 lets the system pick a free loopback port; TcpPort() then hands the chosen port
        // to the client.
        ASSERT_TRUE(sim.ListenTcp(QHostAddress::LocalHost, 0));
        TSimClient client;
        client.OpenTcp(sim.TcpPort());
        client.Send("$PKWMVER");
        // Next passes over lines of any other kind until a PKWMVER sentence comes or the default
        // wait runs out.
        const auto reply = client.Next(IsKind(PKWMVER));
        ASSERT_TRUE(reply);
        EXPECT_EQ(FieldsOf(*reply),
                  (QList<QByteArray>{"$PKWMVER", "3.16.", c.Name, "12345678", c.Expected}));
    }
}

// Each group the tool reads comes once, with "R", and holds what the configuration holds;
// the tables follow with one reply per entry, and "$PKWMRDY" ends the series.
TEST_F(SimTest, ReadoutHasEveryGroupOnceAndEndsInReady) {
    // Each pass replaces the simulator and opens a new connection. The Close at the end of the
    // loop lets the second pass connect afresh.
    for (bool n2k : {true, false}) {
        SCOPED_TRACE(n2k ? "with NMEA 2000" : "without NMEA 2000");
        Options.N2K = n2k;
        StartAndConnect();
        const TSimConfig conf = Sim->Config();
        Client.Send("$PKWMCFQ");
        // UntilReady keeps only the lines with fields, from the request up to and including
        // "$PKWMRDY", so other sentences that arrive in between are not counted.
        const QList<QByteArray> lines = Client.UntilReady();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().startsWith("$PKWMRDY*"));
        for (const TSimGroup& g : SimGroups()) {
            QList<QList<QByteArray>> found;
            for (const QByteArray& l : lines)
                if (TSentence(l, {}).Command == g.Kind) found.append(FieldsOf(l));
            if (g.N2KOnly && !n2k) {
                EXPECT_TRUE(found.isEmpty()) << g.Word;
                continue;
            }
            ASSERT_EQ(found.size(), 1) << g.Word;
            const QList<QByteArray>& f = found[0];
            // The two extra fields are the sentence word and the "R" marker that come before the
            // group's values.
            ASSERT_EQ(f.size(), g.Fields.size() + 2) << g.Word;
            EXPECT_EQ(f[1], "R");
            for (qsizetype i = 0; i < g.Fields.size(); ++i) {
                QByteArray want = conf.Text(g.Fields[i].Key);
                // A source-address field stored as 255 reads back as "-". The change test shows
                // the same thing, where "255" in "$PKWMNA" comes back as "-".
                if (g.Fields[i].Fmt == sfSA && want == "255") want = "-";
                EXPECT_EQ(f[i + 2], want) << g.Fields[i].Key;
            }
        }
        // The table lines are counted apart from the groups: three data-source slots, one Modbus
        // mode line, and one line for each Modbus entry, route and MOB in the configuration.
        // f.value(2) gives an empty field on short lines instead of going out of range.
        int ds = 0, mbMode = 0, mbEntries = 0, routes = 0, mobs = 0;
        for (const QByteArray& l : lines) {
            const QList<QByteArray> f = FieldsOf(l);
            ds += f[0] == "$PKWMDS";
            mbMode += f[0] == "$PKWMMB" && f.value(2) == "M";
            mbEntries += f[0] == "$PKWMMB" && f.value(2) == "X";
            routes += f[0] == "$PKWMRTE";
            mobs += f[0] == "$PKWMMOB";
        }
        EXPECT_EQ(ds, 3);
        EXPECT_EQ(mbMode, 1);
        EXPECT_EQ(mbEntries, conf.Modbus.size());
        EXPECT_EQ(routes, conf.Routes.size());
        EXPECT_EQ(mobs, conf.Mobs.size());
        Client.Close();
    }
}

// Every change the tool can send, in the tool's own formats: the answer is a reply of the
// same kind that carries the new values, and the configuration holds them.
TEST_F(SimTest, EveryChangeIsAcknowledgedWithTheNewValues) {
    struct TCase {
        QByteArray Change, Reply;
    };
    // A reply differs from its change only where the device fills something in. A 255 address
    // reads "-". The Modbus mode change and the slave-address change are both answered with the
    // combined "M" line. A data-source change with no name is answered with sixteen zeros as the
    // name.
    const TCase cases[] = {
        {"$PKWMCF,C,3,4", "$PKWMCF,R,3,4"},
        {"$PKWMSP,C,0,1,2,3,5", "$PKWMSP,R,0,1,2,3,5"},
        {"$PKWMID,C,GP,,II,,YD", "$PKWMID,R,GP,,II,,YD"},
        {"$PKWMUI,C,AB12", "$PKWMUI,R,AB12"},
        {"$PKWMDR,C,82,1,0F,2", "$PKWMDR,R,82,1,0F,2"},
        {"$PKWMIN,C,7,1,2,5", "$PKWMIN,R,7,1,2,5"},
        {"$PKWMPR,C,10,2,3,4,6", "$PKWMPR,R,10,2,3,4,6"},
        {"$PKWMOP,C,00012365", "$PKWMOP,R,00012365"},
        {"$PKWMCNV,C,00001000", "$PKWMCNV,R,00001000"},
        {"$PKWMNO,C,C0000001", "$PKWMNO,R,C0000001"},
        {"$PKWMNF,C,1,2,3,4,5,33", "$PKWMNF,R,1,2,3,4,5,33"},
        {"$PKWMNA,C,30,31,255,33,34,40", "$PKWMNA,R,30,31,-,33,34,40"},
        {"$PKWMND,C,1,2,3,4,5,255", "$PKWMND,R,1,2,3,4,5,255"},
        {"$PKWMMB,C,M,1", "$PKWMMB,R,M,1,1"},
        {"$PKWMMB,C,S,247", "$PKWMMB,R,M,1,247"},
        {"$PKWMDS,C,0", "$PKWMDS,R,0,,0000000000000000"},
        {"$PKWMDS,C,1,3", "$PKWMDS,R,1,3,0000000000000000"},
        {"$PKWMDS,C,2,N,00A0B0C0D0E0F001", "$PKWMDS,R,2,N,00A0B0C0D0E0F001"},
    };
    // All cases run in order on one connection, so each later case sees the earlier changes, and
    // the config checks after the loop depend on all of them.
    StartAndConnect();
    for (const TCase& c : cases) {
        Client.Send(c.Change);
        const TPKWMCmd kind = TSentence(c.Change, {}).Command;
        // The wait also stops on "$PKWMRDY". A change that is answered only with ready then fails
        // the comparison at once instead of waiting out the full time-out.
        const auto ack = Client.Next(
            [kind](const TSentence& S) { return S.Command == kind || S.Command == PKWMRDY; });
        ASSERT_TRUE(ack) << c.Change.constData();
        // The checksum suffix is cut off, and the whole remaining reply must match.
        EXPECT_EQ(ack->left(ack->indexOf('*')), c.Reply);
    }
    const TSimConfig conf = Sim->Config();
    // A sample of the stored values is read back by key. The option word "00012365" is held as the
    // number 0x12365.
    EXPECT_EQ(conf.Number("BaudOut2"), 5u);
    EXPECT_EQ(conf.Text("TalkID3"), "II");
    EXPECT_EQ(conf.Number("Options"), 0x12365u);
    EXPECT_EQ(conf.Number("SAIn2"), 255u);
    EXPECT_EQ(conf.ModbusSlvAddr, 247u);
    EXPECT_EQ(conf.DataSources[2].Name, 0x00A0B0C0D0E0F001u);
    // None of the changes above may count as a rejection.
    EXPECT_EQ(Sim->Counters().Rejected, 0u);
}

// A strict device refuses what does not fit and keeps its settings. A refused change is
// still answered within the tool's wait, with the values kept; other refused lines are not
// answered.
TEST_F(SimTest, MalformedSentencesAreRefusedAndRecorded) {
    // These are the speed settings after StartAndConnect. Every refused SP change that is still
    // answered must echo them unchanged.
    const QByteArray sp = "$PKWMSP,R,0,0,0,0,3";
    // An empty Answer means no reply at all. The data-source change for slot 3 is answered only by
    // "$PKWMRDY".
    const struct {
        QByteArray Sentence, Answer;
    } refused[] = {
        {"$PKWMSP,C,0,1,2,3,5*00", {}},                                     // wrong checksum
        {"$PKWMSP,C,0,1,2,3,5*6", {}},                                      // one checksum digit
        {"$PKWMSP,C,0,1,2,3", sp},                                          // a value missing
        {"$PKWMSP,C,0,1,2,3,5,0", sp},                                      // a value too many
        {"$PKWMSP,C,0,1,2,3,6", sp},                                        // speed out of range
        {"$PKWMSP,C,0,1,x,3,5", sp},                                        // not a number
        {"$PKWMSP,R,0,1,2,3,5", {}},                                        // a reply, not a change
        {"$PKWMOP,C,1234", "$PKWMOP,R,00000020"},                           // 8 digits expected
        {"$PKWMOP,C,0001236a", "$PKWMOP,R,00000020"},                       // lower-case digit
        {"$PKWMDR,C,82,3,0F,2", "$PKWMDR,R,9F,1,9F,0"},                     // host-data mode
        {"$PKWMID,C,GP,PA,,,", "$PKWMID,R,,,,,"},                           // proprietary talker ID
        {"$PKWMID,C,G,,,,", "$PKWMID,R,,,,,"},                              // one character
        {"$PKWMUI,C,ABCDEFGHIJKLM", "$PKWMUI,R,HNX3A0000001"},              // 13 characters
        {"$PKWMNA,C,30,31,252,33,34,35", "$PKWMNA,R,20,21,22,-,-,23"},      // no such address
        {"$PKWMMB,C,S,248", "$PKWMMB,R,M,0,1"},                             // slave address
        {"$PKWMDS,C,3,1", "$PKWMRDY"},                                      // no slot 3
        {"$PKWMDS,C,0,N,00A0B0C0D0E0F0", "$PKWMDS,R,0,1,0000000000000000"}, // 14 digits
        {"$PKWMRTE,C,RMC,01,0,30,0000000000000000", {}}, // address of 3 characters
        {"$PKWMMOB,C,97012345", {}},                     // MMSI of 8 digits
        {"$PKWMSTAT,C,2", {}},
        {"$PKWMXYZ,C,1", {}}, // unknown command
        {"$PKWMVER,1", {}},
    };
    StartAndConnect();
    // The snapshot taken before the refusals must match the one taken after, in both Values and
    // the table sizes.
    const TSimConfig before = Sim->Config();
    for (const auto& r : refused)
        ExpectRefused(r.Sentence, r.Answer);
    const TSimConfig after = Sim->Config();
    EXPECT_EQ(after.Values, before.Values);
    EXPECT_EQ(after.Routes.size(), before.Routes.size());
    EXPECT_EQ(after.Mobs.size(), before.Mobs.size());
    // Every refused line counts once in Rejected, whether or not it was answered, so the count
    // equals the number of cases.
    EXPECT_EQ(Sim->Counters().Rejected, std::size(refused));
}

// With N2K off, settings that need NMEA 2000 and the WiFi command are refused. Input mode 6 and
// the NMEA 2000 option word are still accepted.
TEST_F(SimTest, ModelLimitsDecideWhatIsValid) {
    Options.N2K = false;
    StartAndConnect();
    ExpectRefused("$PKWMIN,C,7,0,0,0", "$PKWMIN,R,0,0,0,0");     // SeaTalk-STNG needs N2K
    ExpectRefused("$PKWMPR,C,5,0,0,0,0", "$PKWMPR,R,0,0,0,0,0"); // priorities 1..4 only
    // Called with one argument, ExpectRefused demands no reply at all.
    ExpectRefused("$PKWMNF,C,0,0,0,0,0,0");                      // no NMEA 2000 groups
    ExpectRefused("$PKWMNR,60928,255");
    ExpectRefused("$PKWMWI,Q"); // not the WiFi model
    Client.Send("$PKWMIN,C,6,0,0,0");
    EXPECT_TRUE(Client.Next(IsKind(PKWMIN)));
    // The sentences made from SeaTalk are asked for with the NMEA 2000 option word.
    Client.Send("$PKWMNO,C,00000001");
    // The reply must carry the option word exactly as it was sent.
    const auto no = Client.Next(IsKind(PKWMNO));
    ASSERT_TRUE(no);
    EXPECT_EQ(FieldsOf(*no).value(2), "00000001");
}

// Host data the tool sends on (a hand-typed sentence) is taken without an answer.
TEST_F(SimTest, OrdinarySentencesAreTakenSilently) {
    StartAndConnect();
    Client.Send("$GPRMC,120000.00,A,5419.5060,N,01010.2120,E,6.5,47.0,010624,2.1,E,A");
    // Fence sends "$PKWMVER" and returns the lines with fields that arrived before its answer. An
    // empty list means the RMC line drew no reply of any kind.
    EXPECT_TRUE(Client.Fence().isEmpty());
    EXPECT_EQ(Sim->Counters().Rejected, 0u);
}

// "$PKWMCF,A" is answered like the CF group of a readout and adds exactly one to KeepAlives.
TEST_F(SimTest, PeriodicQueryIsAnsweredAndCounted) {
    StartAndConnect();
    Client.Send("$PKWMCF,A");
    const auto reply = Client.Next(IsKind(PKWMCF));
    ASSERT_TRUE(reply);
    EXPECT_EQ(FieldsOf(*reply), (QList<QByteArray>{"$PKWMCF", "R", "3", "2"}));
    EXPECT_EQ(Sim->Counters().KeepAlives, 1u);
}

// The speeds and the UID are changed first, and each change is confirmed by its reply. After the
// reset the speeds and the route count match the factory defaults, while the changed UID survives.
TEST_F(SimTest, FactoryResetRestoresDefaultsButKeepsTheUniqueID) {
    StartAndConnect();
    for (const QByteArray& s :
         {QByteArray("$PKWMSP,C,5,5,5,5,5"), QByteArray("$PKWMUI,C,KEEPME")}) {
        Client.Send(s);
        ASSERT_TRUE(Client.Next(IsKind(TSentence(s, {}).Command)));
    }
    Client.Send("$PKWMRESET,1");
    // The fence makes sure the simulator has handled the reset before the configuration is read.
    Client.Fence();
    const TSimConfig conf = Sim->Config();
    const TSimConfig factory = TSimConfig::Defaults();
    EXPECT_EQ(conf.Text("BaudIn1"), factory.Text("BaudIn1"));
    EXPECT_EQ(conf.Text("UID"), "KEEPME");
    EXPECT_EQ(conf.Routes.size(), factory.Routes.size());
}

TEST_F(SimTest, ProfileSetsTheInitialConfiguration) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The profile sets values in every section. MOB 2 has no status, and it reads back as "V".
    f.write("; a test multiplexer\n"
            "[Config]\nBaudIn1=4\nUID=PROF1\nOptions=00000220\nSAIn3=255\n"
            "[Routes]\n1=GPGGA,03,5,21,00A0B0C0D0E0F001\n"
            "[Modbus]\nMode=1\nSlaveAddr=17\n1=250,1,I,F,R,2,T,C,TEMP1\n"
            "[Mob]\n1=970123456,A\n2=970999999\n"
            "[DataSources]\n1=N,00A0B0C0D0E0F001\n");
    f.close();
    Options.ProfileFile = path;
    StartAndConnect();
    // The profile replaces the UID, and the client passes its UID to TSentence for every line, so
    // it must use the new one.
    Client.UID = "PROF1";
    Client.Send("$PKWMCFQ");
    const QList<QByteArray> lines = Client.UntilReady();
    const auto has = [&](const QByteArray& Want) {
        for (const QByteArray& l : lines)
            if (l.left(l.indexOf('*')) == Want) return true;
        return false;
    };
    // BaudIn1=4 shows in the first speed field, and the other speeds keep their defaults.
    EXPECT_TRUE(has("$PKWMSP,R,4,0,0,0,3"));
    EXPECT_TRUE(has("$PKWMUI,R,PROF1"));
    EXPECT_TRUE(has("$PKWMOP,R,00000220"));
    EXPECT_TRUE(has("$PKWMRTE,R,GPGGA,03,5,21,00A0B0C0D0E0F001"));
    EXPECT_TRUE(has("$PKWMMB,R,M,1,17"));
    EXPECT_TRUE(has("$PKWMMB,R,X,250,1,I,F,R,2,T,C,TEMP1,FF")); // no such slave: no response
    EXPECT_TRUE(has("$PKWMMOB,R,970123456,A"));
    EXPECT_TRUE(has("$PKWMMOB,R,970999999,V"));
    EXPECT_TRUE(has("$PKWMDS,R,1,N,00A0B0C0D0E0F001"));
    // Only the profile's one route is loaded, with no default routes beside it.
    EXPECT_EQ(Sim->Config().Routes.size(), 1);
}

TEST(SimProfile, BadProfileNamesTheLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Config]\nBaudIn1=0\nBaudIn2=9\n");
    f.close();
    TSimOptions o;
    o.ProfileFile = path;
    TSimulator sim(o);
    QString error;
    EXPECT_FALSE(sim.Start(&error));
    EXPECT_TRUE(error.contains(QLatin1String("line 3"))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QLatin1String("BaudIn2"))) << qPrintable(error);
}
