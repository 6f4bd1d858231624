// hnxctl run as a program against hnxsim over loopback TCP: every verb, its output forms,
// its exit statuses, and what it sends to the device.

#include "HnxctlFixture.h"

#include "firmware/Firmware.h"
#include "nmea/TrafficRecord.h"
#include "session/SupportBundle.h"
#include "sim/MemoryDump.h"
#include "tools/BinaryData.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// StartSim replaces Peer on each pass, so every model gets its own simulator and port. info --json
// reports model, N2K flag, caps and firmware as that model writes them. It must send no change
// sentence.
TEST_F(Hnxctl, InfoNamesTheModel) {
    const struct {
        TSimInterface Interface;
        bool N2K;
        const char* Model;
        const char* Caps;
        const char* Firmware; // as the model writes it
    } models[] = {{siUSB, true, "usb", "A011", "3.18.2"},
                  {siEthernet, true, "ethernet", "A012", "3.18.2"},
                  {siWiFi, false, "wifi", "A003", "3.18.2"}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.Model);
        Options.Interface = m.Interface;
        Options.N2K = m.N2K;
        StartSim();
        const TRun r = Run({"info", "--json"});
        ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.Out).object();
        EXPECT_EQ(o["model"].toString(), m.Model);
        EXPECT_EQ(o["n2k"].toBool(), m.N2K);
        EXPECT_EQ(o["caps"].toString(), m.Caps);
        EXPECT_EQ(o["firmware"].toString(), m.Firmware);
        EXPECT_EQ(o["serial"].toString(), "12345678");
        EXPECT_FALSE(o["device"].toString().isEmpty());
        EXPECT_TRUE(Changes().isEmpty()) << "info changes nothing";
    }
    // This runs against the last simulator started, the wifi one, so the text form must say so.
    const TRun text = Run({"info"});
    EXPECT_TRUE(text.Out.contains("Model: wifi\n")) << text.Out.toStdString();
}

// Without keys, get prints every key as KEY=VALUE. Configuration keys stand bare and table rows
// are prefixed with their section; Baud In1 comes first.
TEST_F(Hnxctl, GetPrintsTheFilesKeysAndForms) {
    StartSim();
    const TRun all = Run({"get"});
    ASSERT_EQ(all.Status, 0) << all.Err.toStdString();
    const QList<QByteArray> lines = all.Out.trimmed().split('\n');
    EXPECT_EQ(lines.value(0), "Baud In1=0");
    EXPECT_TRUE(lines.contains("Unique ID=HNX3A0000001"));
    EXPECT_TRUE(lines.contains("Options=00000020"));
    EXPECT_TRUE(lines.contains("Routing/R01=GPRMC,01,00,30,0000000000000000"));
    EXPECT_TRUE(lines.contains("ModBus/R1=1,100,H,I,0,1,P,B,ENG"));
    EXPECT_TRUE(lines.contains("Data Sources/R3=,0000000000000000"));

    const TRun json = Run({"get", "--json"});
    ASSERT_EQ(json.Status, 0);
    const QJsonObject o = QJsonDocument::fromJson(json.Out).object();
    // In JSON, Configuration is an object of 42 keys and each table an array, Routing as long as
    // the simulator's route list.
    EXPECT_EQ(o["Configuration"].toObject().size(), 42);
    EXPECT_EQ(o["Configuration"].toObject()["Baud Out2"].toString(), "3");
    EXPECT_EQ(o["Routing"].toArray().size(), Peer->Sim.Config().Routes.size());
    EXPECT_EQ(o["Data Sources"].toArray().size(), 3);
    EXPECT_EQ(o["AIS MOB"].toArray().at(0).toString(), "970123456");

    // Naming keys limits the output to them, each placed under its own section; a table key brings
    // its whole array.
    const TRun some = Run({"get", "Baud Out2", "AIS MOB", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(some.Out).object(),
              QJsonDocument::fromJson(R"({"Configuration": {"Baud Out2": "3"},
                                          "AIS MOB": ["970123456"]})")
                  .object());

    // The transcript is cleared so Received shows only this run. An unknown key is a usage error,
    // exit 2, decided before any connection.
    Peer->Sim.ClearTranscript();
    const TRun bad = Run({"get", "Baud Out9"});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_TRUE(bad.Err.contains("Unknown key \"Baud Out9\""));
    EXPECT_TRUE(Peer->Received().isEmpty()) << "bad usage never reaches the device";
}

// save, then set, diff and load: the device and the file meet again.
TEST_F(Hnxctl, SaveSetDiffLoad) {
    StartSim();
    const QString saved = File("x.ini");
    // The saved file uses CRLF endings and opens with the [Information] section.
    ASSERT_EQ(Run({"save", saved}).Status, 0);
    EXPECT_TRUE(ReadFile(saved).startsWith("[Information]\r\nHNX-Config=Harbinet-3"));
    // A directory as target is refused with exit 2 and named in the message.
    const TRun refusedWrite = Run({"save", Dir.path()});
    EXPECT_EQ(refusedWrite.Status, 2);
    EXPECT_TRUE(refusedWrite.Err.contains(Dir.path().toUtf8() + " is not a regular file"));
    // A diff right after save finds nothing, so it exits 0 and prints nothing.
    const TRun same = Run({"diff", saved});
    EXPECT_EQ(same.Status, 0) << same.Out.toStdString();
    EXPECT_TRUE(same.Out.isEmpty());

    Peer->Sim.ClearTranscript();
    // Baud In1 and Baud Out2 share the SP group, so they go out in one sentence, and the ID group
    // follows. The order comes from the groups, not from the arguments. The configuration query is
    // sent twice, once before and once after the change.
    const TRun set = Run({"set", "Baud Out2=4", "Talker ID1=GP", "Baud In1=1"});
    ASSERT_EQ(set.Status, 0) << set.Err.toStdString();
    EXPECT_EQ(Changes(), QList<QByteArray>({"$PKWMSP,C,1,0,0,0,4", "$PKWMID,C,GP,,,,"}))
        << "each changed group once, in the groups' order";
    EXPECT_EQ(Peer->Received().count("$PKWMCFQ"), 2) << "read, changed, read again";
    EXPECT_EQ(Peer->Sim.Config().Text("BaudOut2"), "4");

    Peer->Sim.ClearTranscript();
    // A value out of range is refused with exit 2 before any change sentence is sent.
    const TRun refused = Run({"set", "Baud Out2=9"});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_TRUE(refused.Err.contains("Baud Out2: \"9\" is not a position 0..5"))
        << refused.Err.toStdString();
    EXPECT_TRUE(Changes().isEmpty());

    // Differences give exit 3, one line per key in key order, device value then file value. An
    // empty file value leaves nothing after "file ".
    const TRun differs = Run({"diff", saved});
    EXPECT_EQ(differs.Status, 3);
    EXPECT_EQ(differs.Out, "Baud In1: device 1, file 0\nBaud Out2: device 4, file 3\n"
                           "Talker ID1: device GP, file \n");
    // The JSON differences keep the same order, so index 1 is Baud Out2.
    const TRun json = Run({"diff", "--json", saved});
    EXPECT_EQ(json.Status, 3);
    const QJsonObject o = QJsonDocument::fromJson(json.Out).object();
    EXPECT_FALSE(o["equal"].toBool());
    EXPECT_EQ(
        o["differences"].toArray().at(1).toObject(),
        QJsonDocument::fromJson(R"({"key": "Baud Out2", "device": "4", "file": "3"})").object());

    Peer->Sim.ClearTranscript();
    // load sends the whole configuration, the CF sentence first and SP next, after which the
    // device matches the file again.
    ASSERT_EQ(Run({"load", saved}).Status, 0);
    EXPECT_EQ(Changes().value(0), "$PKWMCF,C,3,2") << "the full send's order";
    EXPECT_EQ(Changes().value(1), "$PKWMSP,C,0,0,0,0,3");
    EXPECT_EQ(Run({"diff", saved}).Status, 0);
}

TEST_F(Hnxctl, LoadSendsNothingFromAFileItCannotUse) {
    StartSim();
    // An unreadable file ends with exit 2 before the device is queried at all.
    const TRun missing = Run({"load", File("missing.ini")});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_TRUE(missing.Err.contains("Unable to read " + File("missing.ini").toUtf8()));
    EXPECT_TRUE(Peer->Received().isEmpty()) << "the device was not even asked";

    const QString foreign = File("foreign.ini");
    ASSERT_TRUE(Spit(foreign, "[Mine]\nx=1\n"));
    // A file without the expected configuration needs confirmation. Without --yes, the question
    // goes to stderr, the exit is 2 and nothing changes.
    const TRun no = Run({"load", foreign});
    EXPECT_EQ(no.Status, 2);
    EXPECT_TRUE(no.Err.contains("holds no Harbinet configuration. Send it anyway?"));
    EXPECT_TRUE(Changes().isEmpty());

    // With --yes the file is sent as it is; having no Routing section, it leaves the simulator
    // with no routes.
    const TRun yes = Run({"--yes", "load", foreign});
    EXPECT_EQ(yes.Status, 0) << yes.Err.toStdString();
    EXPECT_EQ(Changes().value(0), "$PKWMCF,C,3,0");
    EXPECT_TRUE(Peer->Sim.Config().Routes.isEmpty());

    // A saved file cut short would clear the tables and default every key it lost: refused
    // before the device is asked, --yes included; --force sends it.
    const QString whole = File("whole.ini"), cut = File("cut.ini");
    // The first 600 bytes of a real save lack later keys and sections. Such a file is refused both
    // with and without --yes, and only --force sends it.
    ASSERT_EQ(Run({"save", whole}).Status, 0);
    ASSERT_TRUE(Spit(cut, ReadFile(whole).left(600)));
    Peer->Sim.ClearTranscript();
    for (const QStringList& args : {QStringList{"load", cut}, QStringList{"--yes", "load", cut}}) {
        const TRun r = Run(args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_TRUE(r.Err.contains("cut.ini lacks ")) << r.Err.constData();
        EXPECT_TRUE(r.Err.contains("; --force sends it anyway.")) << r.Err.constData();
    }
    EXPECT_TRUE(Peer->Received().isEmpty()) << Peer->Received().join(' ').constData();
    const TRun forced = Run({"load", "--force", cut});
    EXPECT_EQ(forced.Status, 0) << forced.Err.constData();
    EXPECT_EQ(Changes().value(0), "$PKWMCF,C,3,0");

    // diff reports a missing file with exit 2, as load does.
    const TRun diffMissing = Run({"diff", File("missing.ini")});
    EXPECT_EQ(diffMissing.Status, 2);
}

TEST_F(Hnxctl, ADeviceThatDoesNotAnswer) {
    Options.Faults.NoVersionReply = true;
    StartSim();
    // With no version reply, the 300 ms timeout ends the run with exit 1, a message on stderr and
    // nothing on stdout.
    const TRun silent = Run({"--timeout", "300", "get"});
    EXPECT_EQ(silent.Status, 1);
    EXPECT_TRUE(silent.Err.contains("Multiplexer does not respond")) << silent.Err.toStdString();
    EXPECT_TRUE(silent.Out.isEmpty());

    // SetFaults changes the running simulator. It now answers the version query but acknowledges
    // no change, so set also exits 1.
    Peer->SetFaults([](TSimFaults& F) {
        F.NoVersionReply = false;
        F.NoAcks = true;
    });
    const TRun set = Run({"set", "Baud Out2=4"});
    EXPECT_EQ(set.Status, 1);
    EXPECT_TRUE(set.Err.contains("Multiplexer does not respond"));

    // Nobody listens on the port at all.
    const QString port = Port();
    // Port() needs Peer, so the address is taken before the simulator is destroyed. A refused
    // connection is exit 1 with some message.
    Peer.reset();
    const TRun gone = Run({"-c", port, "info"}, false);
    EXPECT_EQ(gone.Status, 1);
    EXPECT_FALSE(gone.Err.isEmpty());
}

TEST_F(Hnxctl, UsageAndHelp) {
    StartSim();
    // Each verb's --help exits 0 without a port, showing its own usage line and an "Exit status"
    // section.
    for (const char* verb : {"info", "save", "load", "get", "set", "diff"}) {
        const TRun h = Run({verb, "--help"}, false);
        EXPECT_EQ(h.Status, 0) << verb;
        EXPECT_TRUE(h.Out.contains(QByteArray("hnxctl ") + verb)) << h.Out.toStdString();
        EXPECT_TRUE(h.Out.contains("Exit status"));
    }
    const TRun all = Run({"--help"}, false);
    const TRun version = Run({"--version"}, false);
    EXPECT_EQ(version.Status, 0);
    // The version line joins the program name with the HNX_VERSION string literal.
    EXPECT_EQ(version.Out, "hnxctl " HNX_VERSION "\n");
    for (const char* verb : {"info", "save FILE", "load FILE", "get [KEY...]", "set KEY=VALUE",
                             "diff FILE", "udp-all://", "--timeout", "--yes", "--json"})
        EXPECT_TRUE(all.Out.contains(verb)) << verb;
    const struct {
        QStringList Args;
        const char* Err;
    } bad[] = {
        {{}, "Usage:"},
        {{"frobnicate"}, "Unknown command"},
        {{"--frob", "info"}, "Unknown option"},
        {{"save"}, "hnxctl save FILE"},
        {{"set", "Baud Out2=x"}, "Baud Out2: \"x\" is not a number"},
        {{"info", "--ssid", "x"}, "does not belong to \"info\""},
        {{"--connectXYZ", "tcp://x", "info"}, "Unknown option"},
        {{"-c", "http://mux.local", "info"}, "Unknown scheme"},
        {{"set", "Nope=1"}, "Unknown key"},
        {{"-c", "tcp://", "info"}, "names no host"},
    };
    // Every usage error exits 2 with its own message; the Peer's empty transcript shows none of
    // them reached the simulator.
    for (const auto& b : bad) {
        const TRun r = Run(b.Args, false);
        EXPECT_EQ(r.Status, 2) << b.Args.join(' ').toStdString();
        EXPECT_TRUE(r.Err.contains(b.Err)) << r.Err.toStdString();
    }
    EXPECT_TRUE(Peer->Received().isEmpty());
}

// Without -c: the port the window used last, from its settings.
TEST_F(Hnxctl, DefaultPortIsTheWindowsLast) {
    StartSim();
    // The temporary home holds no settings yet, so with no -c there is no port: exit 2.
    const TRun none = Run({"info"}, false);
    EXPECT_EQ(none.Status, 2);
    EXPECT_TRUE(none.Err.contains("No port given"));
    ASSERT_TRUE(QDir().mkpath(File("config/Keelworks")));
    // The path sits under the XDG_CONFIG_HOME that RunHnxctl points at Home/config. NetPort is the
    // simulator's live port, so info can reach it without -c.
    ASSERT_TRUE(Spit(File("config/Keelworks/HNXConfig3.conf"),
                     QStringLiteral("[General]\nPort=2\nIP=127.0.0.1\nNetPort=%1\n")
                         .arg(Peer->Sim.TcpPort())
                         .toLatin1()));
    const TRun r = Run({"info"}, false);
    EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.contains("Serial: 12345678"));
}

TEST_F(Hnxctl, ScanListsTheNetwork) {
    Options.StngConverter = true; // the built-in devices and a converter at 60
    StartSim();
    // The table has a header line plus one row per device, seven lines for six devices. Row 4 is
    // the converter at address 60.
    const TRun table = Run({"scan"});
    ASSERT_EQ(table.Status, 0) << table.Err.constData();
    const QList<QByteArray> lines = table.Out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith("SA  Manufacturer"));
    EXPECT_TRUE(lines[4].startsWith("60  Raymarine")) << lines[4].constData();
    EXPECT_TRUE(lines[4].contains("SeaTalk-STNG-Converter"));

    const TRun json = Run({"scan", "--json"});
    ASSERT_EQ(json.Status, 0) << json.Err.constData();
    const QJsonArray devices = QJsonDocument::fromJson(json.Out).object()["devices"].toArray();
    // The JSON holds the same six devices. The first is at address 1, with a 16-character name and
    // every listed field present.
    ASSERT_EQ(devices.size(), 6);
    const QJsonObject gps = devices[0].toObject();
    EXPECT_EQ(gps["sa"].toInt(), 1);
    EXPECT_EQ(gps["name"].toString().size(), 16);
    EXPECT_EQ(gps["model_id"].toString(), "GPS200");
    EXPECT_EQ(gps["product_code"].toInt(), 1431);
    for (const char* key : {"manufacturer", "serial", "software", "model_version", "n2k_version",
                            "cert_level", "len"})
        EXPECT_TRUE(gps.contains(key)) << key;

    // StartSim replaces the simulator with one without NMEA 2000. scan then fails as a device
    // error, exit 1, not as a usage error.
    Options.N2K = false;
    StartSim();
    const TRun none = Run({"scan"});
    EXPECT_EQ(none.Status, 1);
    EXPECT_TRUE(none.Err.contains("no NMEA 2000 interface")) << none.Err.constData();
}

TEST_F(Hnxctl, N2KSetMovesTheDeviceAndRefusesNumbersThatDoNotFit) {
    StartSim();
    const struct {
        QStringList Args;
        const char* Message;
    } bad[] = {
        {{"n2k-set", "35", "--instance", "300"}, "0..255"},
        {{"n2k-set", "35", "--address", "252"}, "0..251"},
        {{"n2k-set", "35", "--system-instance", "16"}, "0..15"},
        {{"n2k-set", "35", "--address", "-1"}, "0..251"},
        {{"n2k-set", "255", "--address", "3"}, "0..254"},
        {{"n2k-set", "35"}, "Nothing to change"},
    };
    // Every range is checked before connecting: instance 0..255, new address 0..251, system
    // instance 0..15 and target address 0..254. A command with nothing to change is refused too.
    for (const auto& b : bad) {
        const TRun r = Run(b.Args);
        EXPECT_EQ(r.Status, 2) << b.Args.join(' ').toStdString();
        EXPECT_TRUE(r.Err.contains(b.Message)) << r.Err.constData();
    }
    EXPECT_TRUE(Peer->Received().isEmpty()) << "a refused command connects to nothing";

    const QByteArray name = NameText(Peer->Sim.N2KDevices()[2].Name); // the depth sensor at 35
    // The address change names the device by its name text and its new address. The instance
    // sentence still names the old address 35.
    const TRun moved = Run({"n2k-set", "35", "--address", "40", "--instance", "2"});
    ASSERT_EQ(moved.Status, 0) << moved.Err.constData();
    EXPECT_TRUE(Peer->Got("$PKWMNC,C," + name + ",40"));
    EXPECT_TRUE(Peer->Got("$PKWMNI,35,2,0"));
    // The device is looked for at its new address; found holds whether the one there has instance
    // 2.
    bool found = false;
    for (const TSimN2KDevice& d : Peer->Sim.N2KDevices())
        if (d.SA == 40) found = d.DevInstance() == 2;
    EXPECT_TRUE(found);

    // An address with no device is found out only on the device, so the exit is 1, not 2.
    const TRun missing = Run({"n2k-set", "99", "--instance", "1"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_TRUE(missing.Err.contains("address 99"));
}

namespace {

// The simulator serves this thread's event loop while hnxctl runs, so the upload never
// waits on it.
TEST_F(Hnxctl, UpdateFinishesAfterTheLinkDroppedMidUpload) {
    // The simulator drops the link after ten pages, so the first update ends with exit 1 and a
    // programming timeout. The second run finishes, and the simulator then reports the version of
    // the built-in firmware.
    Options.Faults.Loader.DropAfterPages = 10;
    Options.LoaderAnnounceMs = 500;
    StartSim();
    const TRun dropped = Run({"--yes", "update"});
    EXPECT_EQ(dropped.Status, 1);
    EXPECT_TRUE(dropped.Err.contains("Bootloader: Programming timeout")) << dropped.Err.constData();
    const TRun finished = Run({"--yes", "update"});
    EXPECT_EQ(finished.Status, 0) << finished.Err.constData();
    EXPECT_TRUE(finished.Err.contains("The firmware update was successful"));
    EXPECT_EQ(Peer->Sim.Options().Version, GetFwVersion().toLatin1());

    // A file with a fault is refused before anything reaches the device.
    QFile bad(Dir.filePath("bad.hnx"));
    // These eight bytes are refused as an unsupported file version, with exit 2 and an empty
    // transcript.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("HNX\0\x07\x01\x02\x03", 8);
    bad.close();
    Peer->Sim.ClearTranscript();
    const TRun refused = Run({"--yes", "update", bad.fileName()});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_TRUE(refused.Err.contains("Unsupported firmware file version"));
    EXPECT_TRUE(Peer->Sim.Transcript().isEmpty());
}

// The same serial port opened by one run after another: each run finds the device; none takes
// a read that found nothing for a hang-up.
TEST_F(Hnxctl, SerialPortOpenedRunAfterRun) {
    // Twelve runs open the same pseudo-terminal in turn, and each must find the device and exit 0.
    StartSim();
    const QString pty = Peer->Sim.OpenPty(46080);
    ASSERT_FALSE(pty.isEmpty());
    for (int i = 0; i < 12; ++i) {
        const TRun r = Run({"-c", pty, "info"}, false);
        EXPECT_EQ(r.Status, 0) << "run " << i << ": " << r.Err.constData();
    }
}

TEST_F(Hnxctl, DumpSavesWhatTheDeviceSends) {
    // The simulator sends its memory block after 300 ms. The file must equal the Intel HEX of the
    // same address and size. Without --wait the same command is refused with exit 2.
    Options.DumpAddress = 0x12345;
    Options.DumpSize = 0x40;
    Options.DumpAfterMs = 300;
    StartSim();
    const QString out = Dir.filePath("dump.hex");
    const TRun r = Run({"dump", "--wait", "20", "--out", out});
    EXPECT_EQ(r.Status, 0) << r.Err.constData();
    EXPECT_EQ(ReadFile(out), IntelHex(SimMemoryContents(0x12345, 0x40), 0x12345));
    EXPECT_EQ(Run({"dump", "--out", out}).Status, 2);
}

// A record of the device's traffic, and the support bundle, from the command line.
TEST_F(Hnxctl, RecordAndBundle) {
    Options.LiveRate = 20;
    StartSim();
    const QString rec = File("trip.txt");
    // The first record line is the configuration query, with its checksum, marked 'w' as written
    // by the tool. Times are positive and never go back, and both the version reply and live GPRMC
    // traffic must appear.
    const TRun r = Run({"record", "--seconds", "1", "--out", rec});
    EXPECT_EQ(r.Status, 0) << r.Err.constData();
    const QList<TRecordLine> lines = ReadRecord(ReadFile(rec));
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines.first(), (TRecordLine{::WithChecksum("$PKWMCF,A"), lines.first().Ms, 'w'}));
    bool version = false, live = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_GT(lines[i].Ms, 0);
        if (i > 0) {
            EXPECT_GE(lines[i].Ms, lines[i - 1].Ms);
        }
        version = version || lines[i].Line.startsWith("$PKWMVER,");
        live = live || lines[i].Line.contains("$GPRMC,");
    }
    EXPECT_TRUE(version && live);

    const QString zip = File("bundle.zip");
    // The bundle holds exactly these five entries, in this order.
    const TRun b = Run({"bundle", zip});
    EXPECT_EQ(b.Status, 0) << b.Err.constData();
    QStringList names;
    for (const TBundleEntry& e : ReadZip(zip))
        names << e.Name;
    EXPECT_EQ(names, (QStringList{"configuration.ini", "identity.txt", "n2k-devices.txt",
                                  "traffic.log", "tool.txt"}));

    // A record without --seconds or with zero seconds is exit 2. So is a bundle without a path, or
    // with a path in a missing directory.
    EXPECT_EQ(Run({"record", "--out", rec}).Status, 2);
    EXPECT_EQ(Run({"record", "--seconds", "0", "--out", rec}).Status, 2);
    EXPECT_EQ(Run({"bundle"}).Status, 2);
    EXPECT_EQ(Run({"bundle", File("no/such/dir/b.zip")}).Status, 2);
}

// The statistics of a few seconds as CSV, and the statistics switched off again afterwards.
TEST_F(Hnxctl, StatsPrintsTheLoadAsCsv) {
    StartSim();
    // The CSV has a header row, then rows of nine cells. The first cell is a UTC time ending in Z;
    // the last row's second cell must hold a report.
    const TRun r = Run({"stats", "--seconds", "3"});
    EXPECT_EQ(r.Status, 0) << r.Err.constData();
    const QList<QByteArray> rows = r.Out.trimmed().split('\n');
    ASSERT_GE(rows.size(), 2) << r.Out.constData();
    EXPECT_TRUE(rows[0].startsWith("time,process time,")) << rows[0].constData();
    const QList<QByteArray> cells = rows.last().trimmed().split(',');
    ASSERT_EQ(cells.size(), 9) << rows.last().constData();
    EXPECT_TRUE(cells[0].endsWith('Z'));
    EXPECT_FALSE(cells[1].isEmpty()) << "the last second holds a report";
    // Both STAT sentences must reach the simulator. The wait allows the C,0 sentence to be handled
    // after hnxctl has exited.
    EXPECT_TRUE(WaitUntil([&] { return Peer->Got("$PKWMSTAT,C,0"); }, 3000))
        << Peer->Received().join(' ').constData();
    EXPECT_TRUE(Peer->Got("$PKWMSTAT,C,1"));

    const QString csv = File("load.csv");
    EXPECT_EQ(Run({"stats", "--seconds", "2", "--out", csv}).Status, 0);
    EXPECT_TRUE(ReadFile(csv).startsWith("time,"));
    // stats without --seconds, or with an --out path in a missing directory, is a usage error,
    // exit 2.
    EXPECT_EQ(Run({"stats"}).Status, 2);
    EXPECT_EQ(Run({"stats", "--seconds", "2", "--out", File("no/such/dir/l.csv")}).Status, 2);
}

} // namespace
