// hnxctl as an installer scripts it: values checked before anything is sent, exit statuses
// that tell the truth, which device it talks to, and JSON failures.

#include "HnxctlFixture.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// Values the window refuses never reach the device, whatever the command line says.
TEST_F(Hnxctl, SetRefusesWhatTheWindowRefuses) {
    StartSim();
    const struct {
        const char* Assignment;
        const char* Message;
    } cases[] = {
        {"Talker ID1=P1", "Talker ID1: \"P1\" may not start with P"},
        {"Talker ID1=a,", "Talker ID1: \"a,\""},
        {"Unique ID=A,B", "Unique ID: \"A,B\""},
        {"Unique ID=AB*12", "Unique ID: \"AB*12\""},
        {"Talker ID2=g", "Talker ID2: \"g\""},
        {"Mobus Slave Address=300", "Mobus Slave Address: \"300\" is not 1..247"},
    };
    for (const auto& c : cases) {
        const TRun r = Run({"set", "Baud Out2=4", c.Assignment});
        EXPECT_EQ(r.Status, 2) << c.Assignment;
        EXPECT_TRUE(r.Err.contains(c.Message)) << r.Err.constData();
    }
    EXPECT_TRUE(Peer->Received().isEmpty()) << "refused before the device is even asked";

    // A position only models with NMEA 2000 have: refused once the model is known, still
    // before any change.
    Options.N2K = false;
    StartSim();
    const TRun stng = Run({"set", "Baud Out2=4", "Mode In1=7"});
    EXPECT_EQ(stng.Status, 2);
    EXPECT_TRUE(stng.Err.contains("Mode In1: \"7\" is not a position 0..6"))
        << stng.Err.constData();
    EXPECT_TRUE(Changes().isEmpty());

    // Bits by name.
    const TRun bits = Run({"set", "Options+=TAGBlocks", "Options+=NmeaV15", "Options-=RawST"});
    EXPECT_EQ(bits.Status, 0) << bits.Err.constData();
    EXPECT_EQ(Changes(), QList<QByteArray>{"$PKWMOP,C,00000060"});
}

// A device that keeps another value than the one sent is still a failure (exit 1): here one
// that claims NMEA 2000 in its capability word but has none, so it refuses SeaTalk-STNG.
TEST_F(Hnxctl, SetFailsWhenTheDeviceKeepsItsValue) {
    Options.N2K = false;
    Options.Caps = "A012";
    StartSim();
    const TRun r = Run({"set", "Mode In1=7"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(r.Err.contains("The multiplexer refused Mode In1=7 and keeps 0."))
        << r.Err.constData();
}

TEST_F(Hnxctl, LoadRefusesFileValuesNoDeviceCanRead) {
    StartSim();
    const QString saved = File("saved.ini");
    ASSERT_EQ(Run({"save", saved}).Status, 0);
    const QByteArray good = ReadFile(saved);
    const struct {
        QByteArray From, To;
        const char* Message;
    } cases[] = {
        {"Talker ID1=", "Talker ID1=a,", "Configuration Talker ID1: \"a,\""},
        {"Baud Out2=3", "Baud Out2=9", "Configuration Baud Out2: \"9\" is not a position"},
        {"Unique ID=HNX3A0000001", "Unique ID=HNX*1", "Configuration Unique ID: \"HNX*1\""},
        {"[AIS MOB]\r\nR1=970123456", "[AIS MOB]\r\nR1=9701*3456", "AIS MOB R1: \"9701*3456\""},
        {"R1=1,100,H,I,0,1,P,B,ENG", "R1=1,100,H,I,0,1,P,B,E,G", "ModBus R1:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        QByteArray text = good;
        ASSERT_TRUE(text.contains(c.From));
        text.replace(c.From, c.To);
        const QString bad = File("bad.ini");
        ASSERT_TRUE(Spit(bad, text));
        Peer->Sim.ClearTranscript();
        const TRun r = Run({"load", bad});
        EXPECT_EQ(r.Status, 2);
        EXPECT_TRUE(r.Err.contains(c.Message)) << r.Err.constData();
        EXPECT_TRUE(Peer->Received().isEmpty());
    }
    // --force sends the file as the window's Load would.
    const TRun forced = Run({"load", "--force", File("bad.ini")});
    EXPECT_EQ(forced.Status, 0) << forced.Err.constData();
    EXPECT_FALSE(Changes().isEmpty());
}

// While input 1 is in a SeaTalk mode its speed is 0 in a save and in a full send.
TEST_F(Hnxctl, SeaTalkInputOneHasNoSpeed) {
    StartSim();
    ASSERT_EQ(Run({"set", "Mode In1=6", "Baud In1=5"}).Status, 0);
    const QString saved = File("st.ini");
    ASSERT_EQ(Run({"save", saved}).Status, 0);
    EXPECT_TRUE(ReadFile(saved).contains("\r\nBaud In1=0\r\n")) << ReadFile(saved).constData();

    QByteArray text = ReadFile(saved);
    text.replace("Baud In1=0", "Baud In1=5");
    ASSERT_TRUE(Spit(saved, text));
    Peer->Sim.ClearTranscript();
    ASSERT_EQ(Run({"load", saved}).Status, 0);
    EXPECT_TRUE(Changes().value(1).startsWith("$PKWMSP,C,0,")) << Changes().value(1).constData();
}

// A reply the reader cannot use leaves the readout incomplete: get and save fail.
TEST_F(Hnxctl, AReadoutWithAParameterErrorFails) {
    StartSim();
    QObject::connect(&Peer->Sim, &TSimulator::LineReceived, [&](const QByteArray& Line) {
        if (Line.startsWith("$PKWMCFQ")) Peer->Sim.SendLine("$PKWMSP,R,x,0,0,0,3");
    });
    const TRun get = Run({"get"});
    EXPECT_EQ(get.Status, 1);
    EXPECT_TRUE(get.Err.contains("Parameter error in sentence")) << get.Err.constData();
    EXPECT_TRUE(get.Out.isEmpty());
    const QString saved = File("partial.ini");
    EXPECT_EQ(Run({"save", saved}).Status, 1);
    EXPECT_FALSE(QFile::exists(saved));
}

TEST_F(Hnxctl, DeclinedAndUnwritableEndInFailure) {
    StartSim();
    const TRun declined = Run({"factory-reset"});
    EXPECT_EQ(declined.Status, 2);
    EXPECT_FALSE(Peer->Got("$PKWMRESET,1"));

    // Standard output on a full device: a node of our own, in the scratch folder.
    const QString full = File("full");
    ASSERT_EQ(::mknod(full.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", Dir.filePath("config"));
    env.insert("HOME", Dir.path());
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(full);
    p.start(HNXCTL_PATH, {"-c", Port(), "get"});
    ASSERT_TRUE(WaitUntil([&] { return p.state() == QProcess::NotRunning; }, CtlRunTimeoutMs));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("Unable to write to standard output"));
}

// Without -c: HNXCTL_PORT, else the port hnxctl itself used last, named on stderr.
TEST_F(Hnxctl, WhichDevice) {
    StartSim();
    const TRun viaEnv = Run({"info"}, false, {{"HNXCTL_PORT", Port()}});
    EXPECT_EQ(viaEnv.Status, 0) << viaEnv.Err.constData();
    EXPECT_TRUE(viaEnv.Err.contains("Using " + Port().toUtf8() + " (HNXCTL_PORT)"));

    const TRun last = Run({"info"}, false);
    EXPECT_EQ(last.Status, 0) << last.Err.constData();
    EXPECT_TRUE(last.Err.contains("Using " + Port().toUtf8() + " (last used)"));
    const TRun quiet = Run({"info", "--quiet"}, false);
    EXPECT_TRUE(quiet.Err.isEmpty()) << quiet.Err.constData();

    // An adapter that is not plugged in, named either way, fails alike.
    const TRun bare = Run({"-c", "ttyUSB97", "info"}, false);
    const TRun path = Run({"-c", "/dev/ttyUSB97", "info"}, false);
    EXPECT_EQ(bare.Status, 1);
    EXPECT_EQ(bare.Status, path.Status);
    EXPECT_EQ(bare.Err, path.Err);
}

TEST_F(Hnxctl, JsonFailuresAreJson) {
    StartSim();
    const struct {
        QStringList Args;
        int Exit;
    } cases[] = {
        {{"get", "--json", "Nope"}, 2},
        {{"--json", "--frob", "info"}, 2},
        {{"--json", "--timeout", "200", "-c", "tcp://127.0.0.1:1", "info"}, 1},
    };
    for (const auto& c : cases) {
        const TRun r = Run(c.Args, false);
        EXPECT_EQ(r.Status, c.Exit);
        const QJsonObject o = QJsonDocument::fromJson(r.Out).object();
        EXPECT_EQ(o["exit"].toInt(), c.Exit) << r.Out.constData();
        EXPECT_FALSE(o["error"].toString().isEmpty());
        EXPECT_TRUE(r.Err.contains(o["error"].toString().section('\n', 0, 0).toUtf8()));
    }
    const TRun help = Run({"help", "set"}, false);
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.contains("hnxctl set KEY=VALUE"));
}

// Every key get prints is in the reference, and the reference has no key get does not know.
TEST_F(Hnxctl, KeysListEveryKeyGetPrints) {
    StartSim();
    const TRun get = Run({"get", "--json"});
    ASSERT_EQ(get.Status, 0);
    const QJsonObject o = QJsonDocument::fromJson(get.Out).object();
    QStringList printed = o["Configuration"].toObject().keys();
    for (const QString& section : o.keys())
        if (section != "Configuration") printed << section;
    const TRun keys = Run({"keys", "--json"}, false);
    ASSERT_EQ(keys.Status, 0);
    QStringList listed;
    for (const QJsonValue& k : QJsonDocument::fromJson(keys.Out).object()["keys"].toArray())
        listed << k["key"].toString();
    printed.sort();
    listed.sort();
    EXPECT_EQ(listed, printed);
    const QJsonObject first = QJsonDocument::fromJson(keys.Out).object()["keys"][0].toObject();
    EXPECT_EQ(first["values"].toArray().size(), 6) << "Baud In1: six speeds";
    EXPECT_TRUE(keys.Out.startsWith("{\"keys\": [{\"key\": \"Baud In1\", \"section\""))
        << "the documented key order";
}

// A file prepared at the desk: new, set and get without a device, then loaded into one.
TEST_F(Hnxctl, FilesEditedWithoutADevice) {
    const QString boat = File("boat.ini");
    ASSERT_EQ(Run({"new", "--model", "ethernet", "--n2k", boat}, false).Status, 0);
    ASSERT_TRUE(Spit(boat, "; the owner's note\r\n[Owner]\r\nName=Ahab\r\n\r\n" + ReadFile(boat)));
    const QByteArray before = ReadFile(boat);
    const TRun set =
        Run({"--file", boat, "set", "Baud Out2=4", "Talker ID1=GP", "Options+=TAGBlocks"}, false);
    ASSERT_EQ(set.Status, 0) << set.Err.constData();
    QByteArray want = before;
    want.replace("Baud Out2=3\r\n", "Baud Out2=4\r\n")
        .replace("Talker ID1=\r\n", "Talker ID1=GP\r\n")
        .replace("\nOptions=00000000\r\n", "\nOptions=00000020\r\n");
    EXPECT_EQ(ReadFile(boat), want);
    const TRun refused = Run({"--file", boat, "set", "Talker ID1=P1"}, false);
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(ReadFile(boat), want) << "a refused value changes nothing";

    const TRun get = Run({"get", "--file", boat, "Baud Out2", "--explain"}, false);
    EXPECT_EQ(get.Out, "Baud Out2=4: 57600\n");
    const QString other = File("other.ini");
    ASSERT_EQ(Run({"new", "--model", "ethernet", other}, false).Status, 0);
    const TRun diff = Run({"diff", other, boat}, false);
    EXPECT_EQ(diff.Status, 3);
    EXPECT_TRUE(diff.Out.contains("Baud Out2: " + other.toUtf8() + " 3, " + boat.toUtf8() + " 4"))
        << diff.Out.constData();

    StartSim();
    const TRun load = Run({"load", boat});
    ASSERT_EQ(load.Status, 0) << load.Err.constData();
    const TRun same = Run({"diff", boat});
    EXPECT_EQ(same.Status, 0) << "the device holds the file: " << same.Out.constData();
    EXPECT_EQ(Peer->Sim.Config().Text("TalkID1"), "GP");
    EXPECT_EQ(Run({"new", "--model", "boat", other}, false).Status, 2);
}

// One row per second asked for, every time, however the reports fall on the seconds.
TEST_F(Hnxctl, StatsGivesOneRowPerSecond) {
    StartSim();
    for (const int seconds : {1, 1, 1, 3}) {
        const TRun r = Run({"stats", "--seconds", QString::number(seconds)});
        ASSERT_EQ(r.Status, 0) << r.Err.constData();
        const QList<QByteArray> rows = r.Out.trimmed().split('\n');
        EXPECT_EQ(rows.size(), seconds + 1) << r.Out.constData(); // with the header
        EXPECT_FALSE(rows.last().split(',').value(1).isEmpty()) << "the last second has its report";
    }
}

// Ctrl-C keeps what was collected and leaves the device as it was.
TEST_F(Hnxctl, InterruptedStatsAndRecordKeepWhatTheyHave) {
    Options.LiveRate = 20;
    StartSim();
    const auto interrupted = [&](const QStringList& Args, const std::function<bool()>& Started) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", Dir.filePath("config"));
        p.setProcessEnvironment(env);
        p.start(HNXCTL_PATH, QStringList{"-c", Port()} + Args);
        EXPECT_TRUE(WaitUntil(Started, CtlRunTimeoutMs));
        ::kill(pid_t(p.processId()), SIGINT);
        EXPECT_TRUE(WaitUntil([&] { return p.state() == QProcess::NotRunning; }, CtlRunTimeoutMs));
        return std::pair{p.exitCode(), p.readAllStandardOutput()};
    };
    const auto [stats, csv] =
        interrupted({"stats", "--seconds", "600"}, [&] { return Peer->Got("$PKWMSTAT,C,1"); });
    EXPECT_EQ(stats, 130);
    EXPECT_TRUE(csv.startsWith("time,")) << csv.constData();
    EXPECT_TRUE(WaitUntil([&] { return Peer->Got("$PKWMSTAT,C,0"); }, CtlRunTimeoutMs))
        << "the statistics are switched off again";

    const QString rec = File("rec.txt");
    Peer->Sim.ClearTranscript();
    const auto [record, out] = interrupted({"record", "--seconds", "600", "--out", rec},
                                           [&] { return Peer->Got("$PKWMCF,A"); });
    EXPECT_EQ(record, 130);
    EXPECT_TRUE(ReadFile(rec).contains("$PKWMCF,A")) << "the lines so far are kept";
}

// The installed bash completion offers the program's own commands, options and keys.
TEST(HnxctlCompletion, OffersCommandsOptionsAndKeys) {
    const struct {
        QStringList Words;
        const char* Offered;
    } cases[] = {
        {{"hnxctl", "se"}, "set|"},
        {{"hnxctl", "set", "Baud O"}, "Baud\\ Out2=|"},
        {{"hnxctl", "get", "--ex"}, "--explain|"},
        {{"hnxctl", "info", "--ss"}, "|"}, // not an option of info
        {{"hnxctl", "-c", "udp-"}, "udp-all://|"},
        {{"hnxctl", "new", "--model", "e"}, "ethernet|"},
    };
    for (const auto& c : cases) {
        QString script = "source '" HNX_SOURCE_DIR "/resources/completion/hnxctl'\nCOMP_WORDS=(";
        for (const QString& w : c.Words)
            script += '\'' + w + "' ";
        script += QStringLiteral(")\nCOMP_CWORD=%1\n_hnxctl\nprintf '%s|' \"${COMPREPLY[@]}\"\n")
                      .arg(c.Words.size() - 1);
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", QFileInfo(HNXCTL_PATH).path() + ':' + env.value("PATH"));
        bash.setProcessEnvironment(env);
        bash.start("bash", {"-c", script});
        ASSERT_TRUE(bash.waitForFinished(CtlRunTimeoutMs));
        EXPECT_EQ(bash.readAllStandardOutput(), c.Offered) << c.Words.join(' ').toStdString();
    }
}
