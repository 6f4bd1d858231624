// The support bundle: its files, read back by the tool itself and by unzip, and no secret in
// it anywhere.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "SimPeer.h"
#include "session/SupportBundle.h"
#include "nmea/TrafficRecord.h"
#include "tools/WiFiAccessPoint.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray Secret = "Zebra-Kumquat-42";

class SupportBundle : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::unique_ptr<TSimPeer> Peer;
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    std::unique_ptr<TSession> Session;
    QString Zip = Dir.filePath(QStringLiteral("bundle.zip"));

    // A WiFi model whose access point has the distinctive password.
    void SetUp() override {
        const QString profile = Dir.filePath(QStringLiteral("profile.ini"));
        QFile f(profile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[WiFi]\nSSID=Boat\nPassword=" + Secret + "\nChannel=6\n");
        f.close();
        TSimOptions o = TSimPeer::Quiet();
        o.Interface = siWiFi;
        o.ProfileFile = profile;
        Peer = std::make_unique<TSimPeer>(o);
        ASSERT_TRUE(Peer->Sim.ListenTcp(QHostAddress::LocalHost, 0));
        Session = std::make_unique<TSession>(Comm, Ui);
        ASSERT_TRUE(
            Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(Peer->Sim.TcpPort())));
        ASSERT_TRUE(WaitUntil(
            [&] { return Session->RXState == stNormal && Ui.Enables.contains(true); }, 10000));
    }
    void TearDown() override {
        if (Session) Session->Shutdown();
    }
};

QByteArray Entry(const QList<TBundleEntry>& Entries, const QString& Name) {
    for (const TBundleEntry& e : Entries)
        if (e.Name == Name) return e.Data;
    return {};
}

} // namespace

TEST_F(SupportBundle, HoldsTheFilesAndNoSecret) {
    // The password travels in the answer to the query and in a change the tool sends.
    Session->SendCommand("$PKWMWI,Q");
    Session->AwaitResponse(PKWMWI, 5000);
    Session->SendCommand(WiFiWriteSentence("Boat", Secret, 6));
    Session->AwaitResponse(PKWMWI, 5000);
    ASSERT_TRUE(WaitUntil([&] { return Session->N2KDeviceList.Count() > 0; }, 10000));
    SaveSupportBundle(Zip, *Session);

    const QList<TBundleEntry> entries = ReadZip(Zip);
    QStringList names;
    for (const TBundleEntry& e : entries) {
        names << e.Name;
        EXPECT_FALSE(e.Data.contains(Secret)) << qPrintable(e.Name);
    }
    EXPECT_EQ(names, (QStringList{"configuration.ini", "identity.txt", "n2k-devices.txt",
                                  "traffic.log", "tool.txt"}));
    EXPECT_FALSE(ReadFile(Zip).contains(Secret));

    EXPECT_TRUE(Entry(entries, "configuration.ini").contains("[Configuration]\r\n"));
    EXPECT_TRUE(Entry(entries, "configuration.ini").contains("Unique ID=HNX3A0000001"));
    EXPECT_TRUE(Entry(entries, "identity.txt").contains("Model: Harbinet-3Wi\n"));
    EXPECT_TRUE(Entry(entries, "identity.txt").contains("Serial number: 12345678\n"));
    EXPECT_TRUE(Entry(entries, "n2k-devices.txt").contains("Maretron"));
    EXPECT_TRUE(Entry(entries, "tool.txt").contains(QByteArray("Qt: ") + qVersion()));
    EXPECT_TRUE(Entry(entries, "tool.txt").contains("Port type: TCP"));

    // The traffic reads back as a record: the readout, and both WiFi lines masked.
    const QList<TRecordLine> traffic = ReadRecord(Entry(entries, "traffic.log"));
    QList<QByteArray> wifi;
    bool version = false;
    for (const TRecordLine& r : traffic) {
        EXPECT_GT(r.Ms, 0);
        version = version || r.Line.startsWith("$PKWMVER,");
        if (r.Line.contains("PKWMWI,W") || r.Line.contains("PKWMWI,AP")) wifi << r.Line;
    }
    EXPECT_TRUE(version);
    EXPECT_EQ(wifi.size(), 3) << "the answer to the query, the change and its answer";
    for (const QByteArray& l : wifi) {
        EXPECT_TRUE(l.contains(",Boat,********,6")) << l.constData();
        const qsizetype star = l.indexOf('*', l.indexOf(",6"));
        if (star > 0) {
            EXPECT_TRUE(CheckNmeaChecksum(l, star + 1)) << l.constData();
        }
    }
}

// Received and sent, in every form the tool keeps lines: no log, record, monitor line or
// line of the traffic ring holds the password.
TEST_F(SupportBundle, NoKeptLineHoldsThePassword) {
    const QByteArray written = "Quince-Yak-Otter-7";
    for (const TNmeaLog::TFormat format :
         {TNmeaLog::lfPlain, TNmeaLog::lfDiagnostic, TNmeaLog::lfRecord}) {
        SCOPED_TRACE(int(format));
        const QString log = Dir.filePath(QStringLiteral("log.txt"));
        ASSERT_TRUE(Session->StartLog(log, format));
        Ui.Shown.clear();
        Session->SendCommand(WiFiQuerySentence);
        Session->AwaitResponse(PKWMWI, 5000);
        Session->SendCommand(WiFiWriteSentence("Boat", written, 6));
        Session->AwaitResponse(PKWMWI, 5000);
        Session->SendCommand(WiFiWriteSentence("Boat", Secret, 6));
        Session->AwaitResponse(PKWMWI, 5000);
        ASSERT_TRUE(Session->StopLog());
        const QByteArray text = ReadFile(log);
        EXPECT_TRUE(text.contains("PKWMWI,AP,Boat,********,6")) << text.constData();
        QByteArray shown;
        for (const QByteArray& l : Ui.Shown)
            shown += l + '\n';
        EXPECT_TRUE(shown.contains("PKWMWI,AP,Boat,********,6")) << shown.constData();
        QByteArray ring;
        for (const TRecordLine& r : Session->RecentTraffic().Lines(WallClockMs()))
            ring += r.Line + '\n';
        for (const QByteArray& secret : {Secret, written}) {
            EXPECT_FALSE(text.contains(secret)) << text.constData();
            EXPECT_FALSE(shown.contains(secret)) << shown.constData();
            EXPECT_FALSE(ring.contains(secret)) << ring.constData();
        }
    }
}

TEST_F(SupportBundle, UnzipListsAndReadsTheSameFiles) {
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) GTEST_SKIP() << "unzip is not installed (scripts/deps.sh test)";
    SaveSupportBundle(Zip, *Session);
    // Qt starts a program with a clone that shares this process's memory. The thread checker
    // does not follow it, and its bookkeeping of this thread's locks does not survive it: every
    // later hand-over to the link's receive thread would be reported as a race. The bundle is
    // written; the link and its thread are ended first.
    Session->Shutdown();
    QProcess list;
    list.start(unzip, {QStringLiteral("-l"), Zip});
    ASSERT_TRUE(list.waitForFinished(30000));
    EXPECT_EQ(list.exitCode(), 0);
    const QByteArray listing = list.readAllStandardOutput();
    for (const char* name :
         {"configuration.ini", "identity.txt", "n2k-devices.txt", "traffic.log", "tool.txt"})
        EXPECT_TRUE(listing.contains(name)) << name;
    QProcess read;
    read.start(unzip, {QStringLiteral("-p"), Zip, QStringLiteral("identity.txt")});
    ASSERT_TRUE(read.waitForFinished(30000));
    EXPECT_EQ(read.readAllStandardOutput(), Entry(ReadZip(Zip), "identity.txt"));
}

TEST(SupportBundleFiles, ZipThatCannotBeWrittenIsReportedAndLeavesNothing) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("no/such/dir/b.zip"));
    try {
        WriteZip(bad, {{QStringLiteral("a.txt"), "a"}});
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.message(), QStringLiteral("Unable to write to %1").arg(bad));
    }
    EXPECT_FALSE(QFile::exists(bad));
}

TEST(SupportBundleFiles, SecretsAreReplacedKeysKept) {
    const struct {
        QByteArray In, Out;
    } ini[] = {
        {"[WiFi]\r\nPassword=abc\r\n", "[WiFi]\r\nPassword=********\r\n"},
        {"WiFi Passphrase = x y\nSSID=Boat\n", "WiFi Passphrase =********\nSSID=Boat\n"},
        {"Network Key=1\r\nBaud In1=0\r\n", "Network Key=********\r\nBaud In1=0\r\n"},
        {"[Configuration]\r\nUnique ID=HNX1\r\nMode In1=2\r\n",
         "[Configuration]\r\nUnique ID=HNX1\r\nMode In1=2\r\n"},
    };
    for (const auto& c : ini)
        EXPECT_EQ(ScrubIniSecrets(c.In), c.Out) << c.In.constData();

    const struct {
        QByteArray In, Out;
    } lines[] = {
        {::WithChecksum("$PKWMWI,AP,Boat,secret123,6"),
         ::WithChecksum("$PKWMWI,AP,Boat,********,6")},
        {"$PKWMWI,W,Boat,secret123,6", "$PKWMWI,W,Boat,********,6"},
        {"$PKWMWI,W,Boat,*********,6", "$PKWMWI,W,Boat,********,6"},
        {"\\s:X*00\\" + ::WithChecksum("$PKWMWI,AP,B,p,1"),
         "\\s:X*00\\" + ::WithChecksum("$PKWMWI,AP,B,********,1")},
        {"$PKWMWI,Q", "$PKWMWI,Q"},
        {"$PKWMWI,AP,Boat", "$PKWMWI,AP,Boat"},
        {"$GPGGA,AP,Boat,secret,6*00", "$GPGGA,AP,Boat,secret,6*00"},
        // A star inside the password is text; a wrong checksum stays wrong; a sentence
        // after noise, and a second one on the line, are masked as well.
        {"$PKWMWI,AP,Boat,sec*ret,6", "$PKWMWI,AP,Boat,********,6"},
        {"$PKWMWI,W,Boat,secret123,6*00", "$PKWMWI,W,Boat,********,6*00"},
        {"xx$PKWMWI,W,B,secret123", "xx$PKWMWI,W,B,********"},
        {"$PKWMWI,AP,B,one11111,1$PKWMWI,W,B,two22222,2",
         "$PKWMWI,AP,B,********,1$PKWMWI,W,B,********,2"},
        // A tag block whose text looks like the sentence: its "password" runs into the
        // sentence's start, and the sentence's own password is masked all the same.
        {"\\PKWMWI,AP,x,\\$PKWMWI,AP,B,secret123,1",
         "\\PKWMWI,AP,x,********,AP,B,********,1"},
    };
    for (const auto& c : lines) {
        EXPECT_EQ(MaskWiFiPassword(c.In), c.Out) << c.In.constData();
        EXPECT_EQ(MaskWiFiPassword(c.Out), c.Out) << "masked once is masked";
    }
}
