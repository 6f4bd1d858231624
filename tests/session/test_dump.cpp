// Memory dumps from the simulated multiplexer, collected by the session and saved as Intel HEX.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "SimPeer.h"

#include "sim/MemoryDump.h"
#include "tools/BinaryData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Dump : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Peer.Sim.ListenTcp(QHostAddress::LocalHost, 0));
        // The dump idle limit is shortened to 300 ms, so the "stalls" row below ends within the
        // test's waits.
        Session = std::make_unique<TSession>(Comm, Ui, TSessionTimings{.DumpIdleMs = 300});
        QObject::connect(Session.get(), &TSession::MemoryDumpSaved, [this](const QString& N) { Saved << N; });
        ASSERT_TRUE(Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(Peer.Sim.TcpPort())));
        // Dump lines are fed only after the connect's readout has finished, with the session in
        // stNormal and the controls enabled at least once.
        ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stNormal && Ui.Enables.contains(true); }));
        // This is the name the fake UI gives when the session asks where to save. It lies inside
        // the temporary directory, which QTemporaryDir removes with the fixture.
        Ui.FileToChoose = Dir.filePath("dump.hex");
    }
    TSimPeer Peer;
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    std::unique_ptr<TSession> Session;
    QStringList Saved;
    QTemporaryDir Dir;
};

TEST_F(Dump, ADumpIsSavedWhereItWasTaken) {
    // The test runs twice. With the flag false it sends 300 bytes, which at 48 bytes a block makes
    // 7 blocks, the last holding 12. With the flag true it sends 40 bytes.
    for (const bool single : {false, true}) {
        // Saved is cleared so that Saved.first() is this pass's file, not the previous one's.
        Saved.clear();
        const QByteArray bytes = SimMemoryContents(0x12345, single ? 40 : 300);
        for (const QByteArray& line : BuildMemoryDump(0x12345, bytes, 48, single))
            Peer.Sim.SendLine(line);
        ASSERT_TRUE(WaitUntil([&] { return !Saved.isEmpty(); })) << single;
        // The file must hold exactly these bytes as Intel HEX at the announced start 0x12345.
        EXPECT_EQ(ReadFile(Saved.first()), IntelHex(bytes, 0x12345));
        EXPECT_EQ(Session->RXState, stNormal);
        EXPECT_FALSE(Session->DumpRunning());
        // Progress is counted in bytes, so the last position equals the dump's size.
        EXPECT_EQ(Ui.Positions.last(), bytes.size()); // the dump's progress was shown
    }
}

// The address XYZ is not hex and is reported. The zero-length announcement adds no message, which
// is why the count later reaches exactly 2.
TEST_F(Dump, MalformedAnnouncementsAndBlocks) {
    Peer.Sim.SendLine("$PKWMMEM,R,XYZ,20,1");
    Peer.Sim.SendLine("$PKWMMEM,R,1000,0,3"); // no bytes: nothing starts
    ASSERT_TRUE(WaitUntil([&] { return !Ui.Messages.isEmpty(); }));
    EXPECT_TRUE(Ui.Messages.first().startsWith("Parameter error in sentence:\r"));
    EXPECT_TRUE(Ui.Messages.first().endsWith("MEM,R,XYZ,20,1")) << qPrintable(Ui.Messages.first());
    Session->SendAndWait("$PKWMVER", PKWMVER);
    EXPECT_EQ(Session->RXState, stNormal);
    // A valid 0x20-byte announcement is followed by a block whose index is not hex. The block is
    // reported, the dump is dropped back to stNormal, and nothing is saved.
    Peer.Sim.SendLine("$PKWMMEM,R,1000,20,1");
    Peer.Sim.SendLine("$PKWMBIN,one,0000");
    ASSERT_TRUE(WaitUntil([&] { return Ui.Messages.size() == 2; }));
    EXPECT_TRUE(Ui.Messages.last().startsWith("Parameter error in sentence:\r"));
    EXPECT_TRUE(Ui.Messages.last().endsWith("BIN,one,0000")) << qPrintable(Ui.Messages.last());
    EXPECT_EQ(Session->RXState, stNormal);
    EXPECT_TRUE(Saved.isEmpty());
}

// A dump that ends some other way than complete: exactly one message where the person must
// hear of it, the progress gone, the session back in stNormal and the link still usable.
TEST_F(Dump, EveryEndOfAnUnfinishedDump) {
    const QByteArray bytes = SimMemoryContents(0x1000, 480);
    // At 48 bytes a block, 480 bytes split into exactly 10 blocks; lines[0] is the announcement.
    const QList<QByteArray> lines = BuildMemoryDump(0x1000, bytes, 48, false); // MEM + 10 blocks
    const struct {
        const char* Legend;
        std::function<void()> End;
        QString Message; // "" for none
    } rows[] = {
        {"stalls", [] {}, "The memory dump stopped after 4 of 10 blocks"},
        {"cancelled", [&] { Session->CancelDump(); }, ""},
        {"announced again", [&] { Peer.Sim.SendLine("$PKWMMEM,R,1000,30,0"); }, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Legend);
        Ui.Messages.clear();
        const int hides = Ui.ProgressHides;
        // The announcement and blocks 0 to 3 are sent, which puts progress at 4 * 48 = 192 bytes
        // before each ending.
        for (int i = 0; i < 5; ++i)
            Peer.Sim.SendLine(lines[i]);
        ASSERT_TRUE(WaitUntil(
            [&] { return Session->RXState == stGetBinary && Ui.Positions.last() == 4 * 48; }));
        r.End();
        if (!r.Message.isEmpty())
            ASSERT_TRUE(WaitUntil([&] { return !Ui.Messages.isEmpty(); }));
        else
            Session->SendAndWait("$PKWMVER", PKWMVER); // a fence: the end has been taken
        EXPECT_EQ(Ui.Messages.join('|'), r.Message);
        // Whichever way the dump ended, the progress was hidden at least once more during this
        // row.
        EXPECT_GT(Ui.ProgressHides, hides);
        // A new announcement replaces the unfinished dump. The session stays in stGetBinary with
        // the new length 0x30 as its maximum, and it is cancelled so the next row starts from
        // stNormal.
        if (QByteArray(r.Legend) == "announced again") {
            EXPECT_EQ(Session->RXState, stGetBinary);
            EXPECT_EQ(Ui.ProgressMax, 0x30);
            Session->CancelDump();
        }
        EXPECT_EQ(Session->RXState, stNormal);
        EXPECT_FALSE(Session->DumpRunning());
        EXPECT_TRUE(Saved.isEmpty());
    }
    // A lost link ends it with the loss's message alone.
    Ui.Messages.clear();
    for (int i = 0; i < 5; ++i)
        Peer.Sim.SendLine(lines[i]);
    ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stGetBinary; }));
    // Stopping the simulator drops the link mid-dump. The single message expected is the loss's;
    // no separate stopped-dump message follows.
    Peer.Sim.Stop();
    ASSERT_TRUE(WaitUntil([&] { return !Session->Connected(); }));
    EXPECT_EQ(Ui.Messages.size(), 1);
    EXPECT_FALSE(Session->DumpRunning());
    EXPECT_EQ(Session->RXState, stNormal);
}

// More than the multiplexer's memory is refused; blocks past the announced end are not kept.
TEST_F(Dump, TheAnnouncedSizeBoundsWhatIsKept) {
    // The announced length FFFFFFFF is refused before any dump starts.
    Peer.Sim.SendLine("$PKWMMEM,R,0,FFFFFFFF,3");
    ASSERT_TRUE(WaitUntil([&] { return !Ui.Messages.isEmpty(); }));
    EXPECT_TRUE(Ui.Messages.first().contains("cannot hold")) << qPrintable(Ui.Messages.first());
    EXPECT_FALSE(Session->DumpRunning());

    // 32 bytes announced in blocks 0..1; block 0 carries 48 and block 1 comes after the end.
    const QByteArray bytes = SimMemoryContents(0x1000, 96);
    const QList<QByteArray> lines = BuildMemoryDump(0x1000, bytes, 48, false);
    // Only 0x20 = 32 bytes are announced, and the builder's own announcement in lines[0] is
    // skipped. Block 0 carries 48 bytes, so its last 16 are cut off, and block 1 lies wholly past
    // the end and is dropped.
    Peer.Sim.SendLine("$PKWMMEM,R,1000,20,1");
    Peer.Sim.SendLine(lines[1]);
    Peer.Sim.SendLine(lines[2]);
    ASSERT_TRUE(WaitUntil([&] { return !Saved.isEmpty(); }));
    EXPECT_EQ(ReadFile(Saved.first()), IntelHex(bytes.left(32), 0x1000));
    // Progress stays within its maximum even though more bytes arrived than were announced.
    EXPECT_LE(Ui.Positions.last(), Ui.ProgressMax);
    EXPECT_GE(Ui.ProgressMax, 0);
}

// An unpaced pseudo-terminal: a dump far larger than the line's buffer arrives whole.
TEST(DumpOverSerial, ALargeDumpArrivesWhole) {
    TSimPeer peer;
    const QString path = peer.Sim.OpenPty();
    ASSERT_FALSE(path.isEmpty());
    TComm comm{nullptr, false};
    // The pseudo-terminal is appended as a port, and Connect below picks it as the last index.
    comm.Ports << path;
    comm.FriendlyPorts << path;
    TFakeUI ui;
    QTemporaryDir dir;
    ui.FileToChoose = dir.filePath("dump.hex");
    TSession session(comm, ui);
    QStringList saved;
    QObject::connect(&session, &TSession::MemoryDumpSaved, [&](const QString& N) { saved << N; });
    ASSERT_TRUE(session.Connect(int(comm.Ports.size() - 1), QString()));
    ASSERT_TRUE(WaitUntil([&] { return session.RXState == stNormal && ui.Enables.contains(true); }));
    constexpr quint32 size = 0x10000; // 1,366 blocks
    peer.Sim.SendMemoryDump(0x1000, size);
    // The wait lasts up to 60 s for either a saved file or any message, so a failure shows its
    // message text rather than only a timeout.
    ASSERT_TRUE(WaitUntil([&] { return !saved.isEmpty() || !ui.Messages.isEmpty(); }, 60000));
    EXPECT_TRUE(ui.Messages.isEmpty()) << qPrintable(ui.Messages.join('|'));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(ReadFile(saved.first()), IntelHex(SimMemoryContents(0x1000, size), 0x1000));
}

} // namespace
