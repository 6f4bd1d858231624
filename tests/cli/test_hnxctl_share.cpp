// hnxctl share: the simulator's traffic served to other programs, read by a plain socket and
// by gpsd, a real client (on loopback only; skipped when gpsd is not installed).

#include "CtlRun.h"
#include "SimPeer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HnxctlShare : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::unique_ptr<TSimPeer> Peer;
    QProcess Share;
    QByteArray ShareErr;

    void SetUp() override {
        TSimOptions o = TSimPeer::Quiet();
        o.Interface = siUSB;
        o.LiveRate = 60; // five seconds of ship time a second
        Peer = std::make_unique<TSimPeer>(o);
        ASSERT_TRUE(Peer->Sim.ListenTcp(QHostAddress::LocalHost, 0));
    }
    void TearDown() override {
        if (Share.state() != QProcess::NotRunning) {
            Share.kill();
            Share.waitForFinished();
        }
    }

    // Starts hnxctl share and gives the port it serves on (0 on failure).
    quint16 StartShare(QStringList Extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", Dir.path() + "/config");
        env.insert("HOME", Dir.path());
        Share.setProcessEnvironment(env);
        ShareErr.clear();
        Share.start(HNXCTL_PATH,
                    QStringList{"-c", QStringLiteral("tcp://127.0.0.1:%1").arg(Peer->Sim.TcpPort()),
                                "share", "--listen", "127.0.0.1:0"} +
                        Extra);
        const QByteArray mark = "sharing on 127.0.0.1:";
        if (!WaitUntil(
                [&] {
                    ShareErr += Share.readAllStandardError();
                    return ShareErr.contains(mark) && ShareErr.endsWith('\n');
                },
                CtlRunTimeoutMs))
            return 0;
        const qsizetype at = ShareErr.indexOf(mark) + mark.size();
        return static_cast<quint16>(ShareErr.mid(at, ShareErr.indexOf('\n', at) - at).toUInt());
    }
    bool StopShare() {
        Share.terminate();
        if (!WaitUntil([&] { return Share.state() == QProcess::NotRunning; }, CtlRunTimeoutMs))
            return false;
        ShareErr += Share.readAllStandardError();
        return Share.exitStatus() == QProcess::NormalExit && Share.exitCode() == 0;
    }
};

// A free loopback port for a program that cannot be told to take any.
quint16 FreePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

TEST_F(HnxctlShare, ServesTheTrafficWithoutTagBlocksOrTheToolsOwnLines) {
    const quint16 port = StartShare();
    ASSERT_NE(port, 0) << ShareErr.constData();
    QTcpSocket reader;
    reader.connectToHost(QHostAddress::LocalHost, port);
    QByteArray got;
    ASSERT_TRUE(WaitUntil(
        [&] {
            got += reader.readAll();
            return got.count("$GPRMC,") >= 3 && got.contains("!AIVDM,");
        },
        CtlRunTimeoutMs));
    ASSERT_TRUE(WaitUntil([&] {
        ShareErr += Share.readAllStandardError();
        return ShareErr.contains("hnxctl: 1 reading");
    }));
    for (const QByteArray& line : got.split('\n')) {
        if (line.isEmpty()) continue; // after the last line end
        EXPECT_TRUE(line.endsWith('\r') && !line.endsWith("\r\r")) << line.constData();
        EXPECT_FALSE(line.startsWith('\\')) << line.constData();
        EXPECT_FALSE(line.contains("PKWM")) << line.constData();
    }
    EXPECT_TRUE(StopShare()) << ShareErr.constData();

    // With --tags the source tags stay; a bad address is refused before anything opens.
    const quint16 tagged = StartShare({"--tags"});
    ASSERT_NE(tagged, 0) << ShareErr.constData();
    QTcpSocket tags;
    tags.connectToHost(QHostAddress::LocalHost, tagged);
    got.clear();
    ASSERT_TRUE(WaitUntil(
        [&] {
            got += tags.readAll();
            return got.contains("\\s:");
        },
        CtlRunTimeoutMs));
    const TRun bad = RunHnxctl({"share", "--listen", "boat:10110"}, Dir.path());
    EXPECT_EQ(bad.Status, 2);
    EXPECT_TRUE(bad.Err.contains("not an IP address")) << bad.Err.constData();
}

TEST_F(HnxctlShare, GpsdReadsAFixAndTheAisVesselsFromTheSharedStream) {
    const QStringList sbin{"/usr/sbin", "/sbin", "/usr/local/sbin"};
    QString gpsd = QStandardPaths::findExecutable("gpsd");
    if (gpsd.isEmpty()) gpsd = QStandardPaths::findExecutable("gpsd", sbin);
    const QString gpspipe = QStandardPaths::findExecutable("gpspipe");
    if (gpsd.isEmpty() || gpspipe.isEmpty())
        GTEST_SKIP() << "gpsd and gpspipe are not installed (Debian packages gpsd, gpsd-clients)";

    const quint16 share = StartShare();
    ASSERT_NE(share, 0) << ShareErr.constData();
    // In the foreground, on loopback (no -G), reading the one source named here: no hotplug,
    // no control socket; read-only (-b) so it sends the source nothing. Its D-Bus
    // announcements are pointed at a bus that does not exist.
    const quint16 gpsdPort = FreePort();
    QProcess daemon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + Dir.filePath("no-bus"));
    daemon.setProcessEnvironment(env);
    daemon.setProcessChannelMode(QProcess::MergedChannels);
    daemon.start(gpsd, {"-N", "-n", "-b", "-S", QString::number(gpsdPort),
                        QStringLiteral("tcp://127.0.0.1:%1").arg(share)});
    ASSERT_TRUE(daemon.waitForStarted());
    QProcess pipe;
    QByteArray json;
    QSet<qint64> vessels;
    int mode = 0;
    QJsonObject tpv;
    bool started = false;
    const auto read = [&] {
        json += pipe.readAllStandardOutput();
        qsizetype end;
        while ((end = json.indexOf('\n')) >= 0) {
            const QJsonObject o = QJsonDocument::fromJson(json.left(end)).object();
            json.remove(0, end + 1);
            if (o["class"] == "TPV" && o["mode"].toInt() >= mode) {
                mode = o["mode"].toInt();
                tpv = o;
            }
            if (o["class"] == "AIS") vessels.insert(o["mmsi"].toInteger());
        }
    };
    const bool done = WaitUntil(
        [&] {
            if (pipe.state() == QProcess::NotRunning) {
                // gpsd may not be listening yet: start the client again.
                if (started) read();
                started = true;
                pipe.start(gpspipe, {"-w", QStringLiteral("127.0.0.1:%1").arg(gpsdPort)});
                pipe.waitForStarted();
            }
            read();
            return mode == 3 && vessels.size() == 3;
        },
        CtlRunTimeoutMs);
    pipe.kill();
    pipe.waitForFinished();
    daemon.terminate();
    daemon.waitForFinished();
    ASSERT_TRUE(done) << "mode " << mode << ", " << vessels.size() << " vessels\n"
                      << daemon.readAll().constData();
    EXPECT_EQ(vessels, (QSet<qint64>{211234560, 244670123, 219005432}));
    EXPECT_NEAR(tpv["lat"].toDouble(), 54.33, 0.1);
    EXPECT_NEAR(tpv["lon"].toDouble(), 10.18, 0.1);
    // The date comes from the machine's clock.
    const QDateTime fix = QDateTime::fromString(tpv["time"].toString(), Qt::ISODateWithMs);
    EXPECT_LE(std::abs(fix.daysTo(QDateTime::currentDateTimeUtc())), 1)
        << tpv["time"].toString().toStdString();
    EXPECT_TRUE(StopShare()) << ShareErr.constData();
}
