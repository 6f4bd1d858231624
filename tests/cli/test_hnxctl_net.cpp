// hnxctl xport against the simulated device server over loopback, and hnxctl wifi against
// the simulated WiFi model.

#include "CtlRun.h"
#include "SimPeer.h"
#include "network/XportRecords.h"
#include "sim/SimXPort.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

namespace {

// A fixture that gives each test its own scratch folder and an XPort simulator. Only the xport
// tests start the simulator; the WiFi tests build their own TSimPeer instead.
class HnxctlNet : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TSimXPort XPort;

    void StartXPort(int Count) {
        // Port 0 lets the system pick a free port, which XPortRun reads back through XPort.Port().
        // Count is how many modules the simulator serves.
        ASSERT_TRUE(XPort.Start(QHostAddress(QStringLiteral("127.0.0.1")), 0, Count));
    }
    // hnxctl xport SUB ... on the simulator's port, the query to loopback.
    TRun XPortRun(QStringList Args) {
        // "--to" and "--port" come after the test's own arguments, so every subcommand goes to
        // loopback and to whatever port the simulator was given.
        return Run(QStringList{"xport"} + Args +
                   QStringList{"--to", "127.0.0.1", "--port", QString::number(XPort.Port())});
    }
    // The simulators serve on this thread's event loop while hnxctl runs.
    TRun Run(const QStringList& Args) { return RunHnxctl(Args, Dir.path()); }
};

} // namespace

TEST_F(HnxctlNet, XPortSearchListsTwoModules) {
    StartXPort(2);
    const TRun json = XPortRun({"search", "--json"});
    ASSERT_EQ(json.Status, 0) << json.Err.toStdString();
    // Comparing parsed objects makes the check independent of spacing and key order. Two modules
    // are expected at .1 and .2, with MACs ending 10-01 and 10-02.
    EXPECT_EQ(QJsonDocument::fromJson(json.Out).object(), QJsonDocument::fromJson(R"({"modules": [
                  {"ip": "127.0.0.1", "mac": "00-20-4A-00-10-01"},
                  {"ip": "127.0.0.2", "mac": "00-20-4A-00-10-02"}]})")
                                                              .object());
    const TRun text = XPortRun({"search"});
    EXPECT_EQ(text.Out, "127.0.0.1  (00-20-4A-00-10-01)\n127.0.0.2  (00-20-4A-00-10-02)\n");

    // Once every module is silent, the search still exits 0 and prints an empty list, so finding
    // nothing is not treated as a failure.
    XPort.SetFaultAll(sxSilent);
    const TRun none = XPortRun({"search", "--json"});
    EXPECT_EQ(none.Status, 0);
    EXPECT_EQ(none.Out.trimmed(), QByteArray(R"({"modules": []})"));
}

TEST_F(HnxctlNet, XPortSetWritesOnlyItsKeys) {
    StartXPort(1);
    QByteArray before = XPort.Module(0).Setup;
    before[11] = char(0x5A); // a byte the tool does not own
    XPort.SetSetup(0, before);

    // 70000 is above the 65535 ceiling, so the value is refused with status 2 and SetupWrites
    // stays 0, meaning nothing reached the module.
    const TRun refused = XPortRun({"set", "127.0.0.1", "port=70000"});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_TRUE(refused.Err.contains("65535")) << refused.Err.toStdString();
    EXPECT_EQ(XPort.Module(0).SetupWrites, 0);
    // An unknown key is refused with the same status 2.
    EXPECT_EQ(XPortRun({"set", "127.0.0.1", "colour=red"}).Status, 2);

    const TRun set = XPortRun({"set", "127.0.0.1", "port=2000", "protocol=tcp", "mask=255.255.0.0",
                               "gateway=127.0.0.254"});
    ASSERT_EQ(set.Status, 0) << set.Err.toStdString();
    // The four keys given in one command produce exactly one setup write.
    EXPECT_EQ(XPort.Module(0).SetupWrites, 1);
    // The marker put in byte 11 must still be there, which shows the write kept the rest of the
    // record as it was read.
    EXPECT_EQ(uint8_t(XPort.Module(0).Setup[11]), 0x5A);

    const TRun get = XPortRun({"get", "127.0.0.1"});
    // The text output comes in the fixed order ip, mask, gateway, port, protocol, not in the order
    // the keys were given to set.
    EXPECT_EQ(get.Out, "ip=127.0.0.1\nmask=255.255.0.0\ngateway=127.0.0.254\nport=2000\n"
                       "protocol=tcp\n");
    const TRun json = XPortRun({"get", "127.0.0.1", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(json.Out).object()["port"].toInt(), 2000);

    XPort.SetFaultAll(sxWrongCode);
    const TRun wrong = XPortRun({"get", "127.0.0.1"});
    // A module that answers with the wrong code gives exit 1, unlike the 2 given for refused
    // arguments.
    EXPECT_EQ(wrong.Status, 1);
    EXPECT_TRUE(wrong.Err.contains("Cannot connect to Harbinet"));
}

TEST_F(HnxctlNet, XPortAssignAndFactoryReset) {
    StartXPort(2);
    ASSERT_EQ(XPortRun({"assign", "00-20-4A-00-10-02", "127.0.0.9"}).Status, 0);
    // This is polled because the simulated module, served on this thread's event loop, may show
    // the new address only after hnxctl has returned.
    ASSERT_TRUE(WaitUntil([&] { return XPort.Module(1).Address.toString() == "127.0.0.9"; }));
    EXPECT_EQ(XPortRun({"assign", "00:20:4A:00:10:02", "127.0.0.9"}).Status, 2);

    ASSERT_EQ(XPortRun({"factory-reset", "127.0.0.9"}).Status, 0);
    EXPECT_EQ(XPort.Module(1).FactoryResets, 1);
    const TRun get = XPortRun({"get", "127.0.0.9"});
    EXPECT_TRUE(get.Out.startsWith("ip=0.0.0.0\n")) << get.Out.toStdString();
    EXPECT_TRUE(get.Out.contains("port=10110\n"));
}

TEST_F(HnxctlNet, WiFiSetThenGet) {
    TSimOptions o = TSimPeer::Quiet();
    o.Interface = siWiFi;
    o.N2K = false;
    TSimPeer peer(o);
    // Over TCP: hnxctl runs several times, and a pseudo-terminal opened right after another
    // process closed it may report a hang-up (the window's test covers the serial link).
    ASSERT_TRUE(peer.Sim.ListenTcp(QHostAddress::LocalHost, 0));
    const QString link = QStringLiteral("tcp://127.0.0.1:%1").arg(peer.Sim.TcpPort());

    // The password is long enough, so channel 0 is the only thing wrong here and the error must
    // name it.
    const TRun noChannel = Run({"-c", link, "wifi", "set", "--ssid", "Deck", "--password",
                                "longenough", "--channel", "0"});
    EXPECT_EQ(noChannel.Status, 2);
    EXPECT_TRUE(noChannel.Err.contains("channel"));
    EXPECT_TRUE(peer.Received().isEmpty()) << "a refused setting never reaches the device";

    const TRun set = Run({"-c", link, "wifi", "set", "--ssid", "Deck", "--password", "longenough",
                          "--channel", "9"});
    ASSERT_EQ(set.Status, 0) << set.Err.toStdString();
    // The sentence carries the SSID, password and channel in that order, after the W field.
    EXPECT_TRUE(peer.Got("$PKWMWI,W,Deck,longenough,9"));
    const TRun get = Run({"-c", link, "wifi", "get", "--json"});
    ASSERT_EQ(get.Status, 0) << get.Err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(get.Out).object(),
              QJsonDocument::fromJson(R"({"ssid": "Deck", "password": "longenough",
                                          "channel": 9})")
                  .object());
    const TRun text = Run({"-c", link, "wifi", "get"});
    EXPECT_EQ(text.Out, "ssid=Deck\npassword=longenough\nchannel=9\n");

    // --yes answers the confirmation, and reset prints the values the simulator holds after
    // "$PKWMWI,A".
    const TRun reset = Run({"-c", link, "--yes", "wifi", "reset"});
    EXPECT_EQ(reset.Status, 0);
    EXPECT_TRUE(peer.Got("$PKWMWI,A"));
    EXPECT_EQ(reset.Out, "ssid=Harbinet-12345678\npassword=TideMark\nchannel=6\n");
}

// The password need not stand on the command line, where every user's ps shows it.
TEST_F(HnxctlNet, WiFiPasswordFromAFileOrStandardInput) {
    TSimOptions o = TSimPeer::Quiet();
    o.Interface = siWiFi;
    o.N2K = false;
    TSimPeer peer(o);
    ASSERT_TRUE(peer.Sim.ListenTcp(QHostAddress::LocalHost, 0));
    const QString link = QStringLiteral("tcp://127.0.0.1:%1").arg(peer.Sim.TcpPort());
    const QString file = Dir.filePath("pw.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the first line counts and its CR LF is stripped, so the password sent is
        // Fennel-Orca-31.
        f.write("Fennel-Orca-31\r\nsecond line\n");
    }
    const QStringList set{"-c", link, "wifi", "set", "--ssid", "Deck", "--channel", "4"};
    // Each case holds the extra arguments, the bytes fed to standard input, the expected exit
    // status and, on success, the sentence the device must receive.
    const struct {
        QStringList Args;
        QByteArray Input;
        int Status;
        QByteArray Sent;
    } cases[] = {
        {{"--password-file", file}, {}, 0, "$PKWMWI,W,Deck,Fennel-Orca-31,4"},
        {{"--password", "-"}, "Heron-Plum-58\n", 0, "$PKWMWI,W,Deck,Heron-Plum-58,4"},
        {{"--password-file", "-"}, "Lynx-Sorrel-64", 0, "$PKWMWI,W,Deck,Lynx-Sorrel-64,4"},
        {{"--password", "-"}, {}, 2, {}},                          // nothing on standard input
        {{"--password-file", Dir.filePath("none")}, {}, 2, {}},    // no such file
        {{"--password-file", Dir.path()}, {}, 2, {}},              // a folder
        {{"--password", "x", "--password-file", file}, {}, 2, {}}, // which one?
        {{}, {}, 2, {}},                                           // no terminal to ask on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        // The transcript is cleared so each case sees only its own lines; this matters most for
        // the refused cases, which require it to be empty.
        peer.Sim.ClearTranscript();
        const TRun r = RunHnxctl(set + c.Args, Dir.path(), c.Input);
        EXPECT_EQ(r.Status, c.Status) << r.Err.constData();
        if (c.Status == 0)
            EXPECT_TRUE(peer.Got(c.Sent)) << peer.Received().join(' ').constData();
        else
            EXPECT_TRUE(peer.Received().isEmpty()) << "refused before the device is asked";
    }
}

// On a terminal the password is asked for, and what is typed is not echoed.
TEST_F(HnxctlNet, WiFiPasswordPromptDoesNotEcho) {
    TSimOptions o = TSimPeer::Quiet();
    o.Interface = siWiFi;
    o.N2K = false;
    TSimPeer peer(o);
    ASSERT_TRUE(peer.Sim.ListenTcp(QHostAddress::LocalHost, 0));
    int master = -1, slave = -1;
    char name[256] = {};
    // openpty gives hnxctl a real terminal on standard input, which is what makes it prompt; name
    // receives the slave's path.
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0); // echo on, as a terminal
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", Dir.path() + "/config");
    env.insert("HOME", Dir.path());
    p.setProcessEnvironment(env);
    // Only standard input is the terminal. Standard error stays a pipe, so the prompt is read
    // through QProcess.
    p.setStandardInputFile(QString::fromLocal8Bit(name));
    p.start(HNXCTL_PATH, {"-c", QStringLiteral("tcp://127.0.0.1:%1").arg(peer.Sim.TcpPort()),
                          "wifi", "set", "--ssid", "Deck", "--channel", "4"});
    ASSERT_TRUE(p.waitForStarted(CtlRunTimeoutMs));
    QByteArray err;
    EXPECT_TRUE(WaitUntil(
        [&] {
            // readAllStandardError drains the pipe, so the text is gathered across polls until the
            // prompt has come in full.
            err += p.readAllStandardError();
            return err.contains("WiFi password: ");
        },
        CtlRunTimeoutMs))
        << err.constData();
    const QByteArray typed = "Garnet-Ibis-19\n";
    // Writing on the master side is what hnxctl reads from the slave as typed input, newline
    // included.
    ASSERT_EQ(::write(master, typed.constData(), size_t(typed.size())), typed.size());
    EXPECT_TRUE(WaitUntil([&] { return p.state() == QProcess::NotRunning; }, CtlRunTimeoutMs));
    EXPECT_EQ(p.exitCode(), 0) << (err + p.readAllStandardError()).constData();
    EXPECT_TRUE(peer.Got("$PKWMWI,W,Deck,Garnet-Ibis-19,4"));
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char echoed[256] = {};
    const ssize_t n = ::read(master, echoed, sizeof echoed - 1);
    // read returns -1 when there is nothing to read, and that is treated as zero bytes echoed.
    EXPECT_FALSE(QByteArray(echoed, n > 0 ? int(n) : 0).contains("Garnet")) << "echoed";
    ::close(master);
    ::close(slave);
}
