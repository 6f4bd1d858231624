// Uploads through the simulator's bootloader with the tool's own container, procedures and
// link, over loopback TCP and a pseudo-terminal, with each fault the bootloader can commit.
// The upload blocks its thread as it does in the tool, so the simulator runs on a thread of
// its own here.
#include "SimTestUtil.h"

#include "firmware/Bootloader.h"
#include "firmware/Firmware.h"
#include "firmware/FwToy.h"
#include "nmea/Errors.h"
#include "sim/SimThread.h"

#include <QTemporaryDir>
#include <memory>

namespace {

class LoaderTest : public ::testing::Test {
protected:
    // TcpPort -1 is the same value "--no-tcp" gives, so the simulator does not open its default
    // port; StartSim listens on a free loopback port instead. LoaderAnnounceMs also sets how long
    // NoAnnouncementAfterTheReset waits.
    LoaderTest() {
        Options.LiveRate = 0;
        Options.TcpPort = -1;
        Options.LoaderAnnounceMs = 300;
    }
    // The client is closed before the simulator's thread is destroyed.
    ~LoaderTest() override {
        Client.Close();
        Sim.reset();
    }

    // Starts the simulator on its thread with TCP (and a pseudo-terminal when asked).
    void StartSim(bool Pty = false, int PtyRate = 0) {
        Sim = std::make_unique<TSimThread>(Options);
        // Port and PtyPath are written inside the lambda on the simulator's thread and read just
        // after Run returns, so these checks rely on Run having finished the call. Port stays 0
        // when listening failed.
        Sim->Run([&](TSimulator& S) {
            S.ListenTcp(QHostAddress::LocalHost, 0);
            Port = S.TcpPort();
            if (Pty) PtyPath = S.OpenPty(PtyRate);
        });
        ASSERT_NE(Port, 0);
        if (Pty) {
            ASSERT_FALSE(PtyPath.isEmpty());
        }
    }
    void Connect() {
        if (PtyPath.isEmpty()) Client.OpenTcp(Port);
        else Client.OpenSerial(PtyPath);
    }
    // The version text must have three dot-separated parts, each made into a byte: "4.0.1" gives
    // {4, 0, 1}. The Files counter gives each call a new name (fw1.hnx, fw2.hnx, and so on), so an
    // earlier file is never overwritten.
    QString WriteFile(const char* Version, QList<TFwBlockSpec> Blocks) {
        uint8_t v[3];
        const QList<QByteArray> p = QByteArray(Version).split('.');
        for (int i = 0; i < 3; ++i) v[i] = uint8_t(p[i].toUInt());
        const QString name = Dir.filePath(QStringLiteral("fw%1.hnx").arg(++Files));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(MakeSimFirmware(2, v, Blocks));
        return name;
    }
    // The hardware ID of the next "$PKWMLDR", or -1.
    int AwaitLoader(int TimeoutMs = WaitMs) {
        const auto line = Client.Next(IsKind(PKWMLDR), TimeoutMs);
        // The hardware ID is field 1, read as hexadecimal: "12" gives 0x12. The result is -1 when
        // no "$PKWMLDR" arrives within TimeoutMs.
        return line ? int(FieldsOf(*line).value(1).toUInt(nullptr, 16)) : -1;
    }
    // Uploads File; "" or the error's text.
    QString Upload(const QString& File, int Hw) {
        // Any EHNXError from opening, checking or uploading becomes its message, which is the text
        // compared in the tests; success gives an empty string.
        try {
            TFirmware fw(File);
            fw.CheckFile();
            TCommPacketLink link(Client.Comm);
            fw.Upload(uint16_t(Hw), link);
        } catch (const EHNXError& e) {
            return e.message();
        }
        return {};
    }
    // The version the restarted application announces, or "".
    QByteArray AwaitVersion() {
        const auto line = Client.Next(IsKind(PKWMVER));
        return line ? FieldsOf(*line).value(1) : QByteArray();
    }

    TSimOptions Options;
    std::unique_ptr<TSimThread> Sim;
    quint16 Port = 0;
    QString PtyPath;
    TSimClient Client;
    QTemporaryDir Dir;
    int Files = 0;
    const QList<TFwBlockSpec> Both = {{0x10, 0x70, 512, 24}, {0x20, 0x70, 2048, 6}};
};

TEST_F(LoaderTest, UpdatesOverTcpAndRestartsWithTheNewVersion) {
    // LoaderHardwareID is set before StartSim creates the simulator, so each ID gets a fresh
    // simulator, and the old one is reset at the end of the pass.
    for (uint8_t hw : {uint8_t(0x12), uint8_t(0x21)}) {
        Options.LoaderHardwareID = hw;
        StartSim();
        Connect();
        Client.Send("$PKWMRESET");
        ASSERT_EQ(AwaitLoader(), hw);
        EXPECT_EQ(Upload(WriteFile("4.0.1", Both), hw), QString());
        EXPECT_EQ(AwaitVersion(), "4.0.1");
        Client.Close();
        Sim.reset();
    }
}

TEST_F(LoaderTest, UpdatesOverAPacedPseudoTerminal) {
    // 46080 bytes per second paces the pseudo-terminal like 460,800 bit/s 8N1. No hardware ID is
    // set, and the loader announces 0x10.
    StartSim(true, 46080);
    Connect();
    Client.Send("$PKWMRESET");
    ASSERT_EQ(AwaitLoader(), 0x10);
    EXPECT_EQ(Upload(WriteFile("3.20.0", Both), 0x10), QString());
    EXPECT_EQ(AwaitVersion(), "3.20.0");
}

// In rows named "silent", the first field names a step that gets no answer, and the expected text
// is that step's time-out. In the other rows, the second field names the command answered with the
// code in the third field, and the expected text is that command's error.
TEST_F(LoaderTest, EachFaultEndsWithTheTextTheUserSees) {
    struct Case {
        const char* Name;
        TSimLoaderFaults Faults;
        const char* Text;
    } cases[] = {
        {"erase silent", {blErase, 0, 0, false, 0}, "Bootloader: Erase command timeout"},
        {"encryption silent", {blEncryption, 0, 0, false, 0}, "Bootloader: Encryption command timeout"},
        {"page silent", {blProgramPage, 0, 0, false, 0}, "Bootloader: Programming timeout"},
        {"crc silent", {blCalcCRC, 0, 0, false, 0}, "Bootloader: CRC command timeout"},
        {"frame size", {0, blProgramPage, 0xE0, false, 0}, "Program application page command:\rFrame size error"},
        {"unknown method", {0, blEncryption, 0xE2, false, 0}, "Encryption command:\rUnknown decryption method"},
        {"unknown command", {0, blCalcCRC, 0xE1, false, 0}, "Calculate CRC command:\rUnknown command"},
        {"wrong size", {0, blErase, 0x00, false, 0}, "Erase application command:\rResponse has wrong size"},
    };
    Options.Faults.Loader = {};
    StartSim();
    Connect();
    const QString file = WriteFile("4.0.0", Both);
    // One connection and one file serve every case; RestartLoader makes the device announce again,
    // so AwaitLoader has a fresh line for each case.
    for (const Case& c : cases) {
        Sim->Run([&](TSimulator& S) {
            // The current faults are copied and only Loader is replaced, so no other fault is
            // changed.
            TSimFaults f = S.Options().Faults;
            f.Loader = c.Faults;
            S.SetFaults(f);
            S.RestartLoader();
        });
        ASSERT_EQ(AwaitLoader(), 0x10) << c.Name;
        EXPECT_EQ(Upload(file, 0x10), QString::fromLatin1(c.Text)) << c.Name;
    }
    // A CRC that differs names both values.
    Sim->Run([&](TSimulator& S) {
        TSimFaults f = S.Options().Faults;
        f.Loader = {0, 0, 0, true, 0};
        S.SetFaults(f);
        S.RestartLoader();
    });
    ASSERT_EQ(AwaitLoader(), 0x10);
    TFirmware fw(file);
    fw.Select(0x10);
    // Both CRCs are shown as eight upper-case hexadecimal digits, zero-padded: 0x1A2B shows as
    // "00001A2B". The expected device value is the file's CodeCRC plus one.
    const QString crc = QStringLiteral("%1").arg(fw.CodeCRC, 8, 16, QLatin1Char('0')).toUpper();
    const QString mult = QStringLiteral("%1").arg(fw.CodeCRC + 1, 8, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(Upload(file, 0x10), "Bootloader: CRC error\rFile CRC: " + crc + "\rMult.CRC: " + mult);

    // The device stayed in its bootloader through all of it; a sound upload brings it back.
    Sim->Run([](TSimulator& S) { S.SetFaults({}); });
    ASSERT_EQ(AwaitLoader(), 0x10);
    EXPECT_EQ(Upload(file, 0x10), QString());
    EXPECT_EQ(AwaitVersion(), "4.0.0");
}

TEST_F(LoaderTest, NoAnnouncementAfterTheReset) {
    Options.Faults.LoaderNoAnnounce = true;
    StartSim();
    Connect();
    Client.Send("$PKWMRESET");
    // Three announce periods, 900 ms here, pass without any "$PKWMLDR".
    EXPECT_EQ(AwaitLoader(3 * Options.LoaderAnnounceMs), -1);
}

// A link pulled mid-upload leaves the device in its bootloader, announcing itself; the next
// connection finishes the job.
TEST_F(LoaderTest, LinkDroppedMidUploadThenFinished) {
    // The same drop after five pages is run over TCP and then over the pseudo-terminal; the tool
    // sees it as a programming time-out.
    for (bool pty : {false, true}) {
        Options.Faults.Loader.DropAfterPages = 5;
        StartSim(pty);
        Connect();
        Client.Send("$PKWMRESET");
        ASSERT_EQ(AwaitLoader(), 0x10);
        const QString file = WriteFile("4.1.0", Both);
        EXPECT_EQ(Upload(file, 0x10), QStringLiteral("Bootloader: Programming timeout"));
        Client.Close();
        Connect();
        ASSERT_EQ(AwaitLoader(), 0x10) << pty;
        EXPECT_EQ(Upload(file, 0x10), QString());
        EXPECT_EQ(AwaitVersion(), "4.1.0");
        Client.Close();
        Sim.reset();
        // Connect chooses TCP or the pseudo-terminal by whether PtyPath is empty, so the path is
        // cleared together with the simulator.
        PtyPath.clear();
    }
}

TEST_F(LoaderTest, StartsInTheBootloaderAfterAFailedUpdate) {
    // The device announces its bootloader without a reset. "$PKWMVER" gets no version reply, and
    // the next line looked for is another announcement.
    Options.StartInLoader = true;
    Options.LoaderHardwareID = 0x23;
    StartSim();
    Connect();
    ASSERT_EQ(AwaitLoader(), 0x23);
    Client.Send("$PKWMVER"); // no application to answer
    ASSERT_EQ(AwaitLoader(), 0x23);
    EXPECT_EQ(Upload(WriteFile("4.2.0", Both), 0x23), QString());
    EXPECT_EQ(AwaitVersion(), "4.2.0");
}

} // namespace
