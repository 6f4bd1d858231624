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
        Session = std::make_unique<TSession>(Comm, Ui);
        QObject::connect(Session.get(), &TSession::MemoryDumpSaved, [this](const QString& N) { Saved << N; });
        ASSERT_TRUE(Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(Peer.Sim.TcpPort())));
        ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stNormal && Ui.Enables.contains(true); }));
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
    for (const bool single : {false, true}) {
        Saved.clear();
        const QByteArray bytes = SimMemoryContents(0x12345, single ? 40 : 300);
        for (const QByteArray& line : BuildMemoryDump(0x12345, bytes, 48, single))
            Peer.Sim.SendLine(line);
        ASSERT_TRUE(WaitUntil([&] { return !Saved.isEmpty(); })) << single;
        EXPECT_EQ(ReadFile(Saved.first()), IntelHex(bytes, 0x12345));
        EXPECT_EQ(Session->RXState, stNormal);
        EXPECT_EQ(Session->BinaryData, nullptr);
        EXPECT_EQ(Ui.Positions.last(), bytes.size()); // the dump's progress was shown
    }
}

TEST_F(Dump, MalformedAnnouncementsAndBlocks) {
    Peer.Sim.SendLine("$PKWMMEM,R,XYZ,20,1");
    Peer.Sim.SendLine("$PKWMMEM,R,1000,0,3"); // no bytes: nothing starts
    ASSERT_TRUE(WaitUntil([&] { return !Ui.Messages.isEmpty(); }));
    EXPECT_TRUE(Ui.Messages.first().startsWith("Parameter error in sentence:\r"));
    EXPECT_TRUE(Ui.Messages.first().endsWith("MEM,R,XYZ,20,1")) << qPrintable(Ui.Messages.first());
    Session->SendAndWait("$PKWMVER", PKWMVER);
    EXPECT_EQ(Session->RXState, stNormal);
    Peer.Sim.SendLine("$PKWMMEM,R,1000,20,1");
    Peer.Sim.SendLine("$PKWMBIN,one,0000");
    ASSERT_TRUE(WaitUntil([&] { return Ui.Messages.size() == 2; }));
    EXPECT_TRUE(Ui.Messages.last().startsWith("Parameter error in sentence:\r"));
    EXPECT_TRUE(Ui.Messages.last().endsWith("BIN,one,0000")) << qPrintable(Ui.Messages.last());
    EXPECT_EQ(Session->RXState, stNormal);
    EXPECT_TRUE(Saved.isEmpty());
}

} // namespace
