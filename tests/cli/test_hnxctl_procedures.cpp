// hnxctl against devices that end a procedure in an unusual way: a version written with a
// trailing dot, a bootloader waiting when hnxctl connects, a readout that stops, a write that
// is never answered.

#include "HnxctlFixture.h"

#include "cli/CtlFirmware.h"
#include "firmware/Firmware.h"

TEST(CtlFirmware, TheVersionIsComparedByItsNumbers) {
    const TVersion v{3, 21, 4};
    const struct {
        const char* Reported;
        bool Same;
    } rows[] = {
        {"3.21.4", true},    {"3.21.4.", true}, {"03.21.4", true},
        {"3.21.5", false},   {"3.21", false},   {"3.21.4.1", false},
        {"3.21.4..", false}, {"", false},       {"3.x.4", false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(SameFirmwareVersion(QString::fromLatin1(r.Reported), v), r.Same) << r.Reported;
}

// A device that writes "3.18.2." and one that writes "3.18.2": both updates succeed.
TEST_F(Hnxctl, UpdateAcceptsEitherFormOfTheVersion) {
    for (const bool dot : {false, true}) {
        Options.VersionDot = dot ? 1 : 0;
        StartSim();
        const TRun update = Run({"--yes", "update"});
        EXPECT_EQ(update.Status, 0) << update.Err.constData();
        EXPECT_TRUE(update.Err.contains("hnxctl: firmware " + GetFwVersion().toLatin1()))
            << update.Err.constData();
        const TRun info = Run({"info"});
        EXPECT_TRUE(info.Out.contains(GetFwVersion().toLatin1() + (dot ? "." : "")))
            << info.Out.constData();
        Peer.reset();
    }
}

TEST_F(Hnxctl, ABootloaderWaitingOnConnectIsNamedAndProgrammed) {
    Options.StartInLoader = true;
    Options.LoaderAnnounceMs = 300;
    StartSim();
    const TRun info = Run({"info"});
    EXPECT_EQ(info.Status, 1);
    EXPECT_TRUE(info.Err.contains("waiting in its bootloader")) << info.Err.constData();
    EXPECT_FALSE(info.Err.contains("does not respond")) << info.Err.constData();
    const TRun update = Run({"--yes", "update"});
    EXPECT_EQ(update.Status, 0) << update.Err.constData();
    EXPECT_FALSE(update.Err.contains("Run 'hnxctl update'")) << update.Err.constData();
    EXPECT_FALSE(Peer->Sim.InLoader());
}

TEST_F(Hnxctl, AReadoutThatStopsEndsTheVerbAsIncomplete) {
    Options.Faults.ReadoutCutAfter = 5;
    StartSim();
    for (const char* verb : {"get", "save"}) {
        const QStringList args = QString::fromLatin1(verb) == "save"
                                     ? QStringList{"--timeout", "300", "save", File("cut.ini")}
                                     : QStringList{"--timeout", "300", "get"};
        const TRun r = Run(args);
        EXPECT_EQ(r.Status, 1) << verb;
        EXPECT_TRUE(r.Err.contains("could not be read completely")) << r.Err.constData();
    }
    EXPECT_FALSE(QFile::exists(File("cut.ini")));
}

// The write goes out while the readout still runs; the readout's closing "$PKWMRDY" is not
// the write's answer.
TEST_F(Hnxctl, AWiFiWriteNobodyAnswersFails) {
    Options.Interface = siWiFi;
    Options.Faults.NoAcks = true;
    StartSim();
    const TRun set =
        Run({"wifi", "set", "--ssid", "Boat", "--password", "secret123", "--channel", "6"});
    EXPECT_EQ(set.Status, 1);
    EXPECT_TRUE(set.Err.contains("Multiplexer does not respond")) << set.Err.constData();
}
