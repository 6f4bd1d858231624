// hnxctl's writers and the files they must not harm: device nodes, FIFOs and folders are
// refused before the device is touched, a full disk is reported and leaves the old file
// whole, and "-" is standard output.

#include "CtlRun.h"
#include "FullDisk.h"
#include "SimPeer.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

class HnxctlFiles : public ::testing::Test {
protected:
    std::unique_ptr<TSimPeer> Peer, DumpPeer;
    QTemporaryDir Dir;

    // A simulator with live traffic, and one that sends a memory dump soon after each
    // connection (for dump alone: a dump in the middle of a readout would end it), so that
    // every writer has something to write.
    void SetUp() override {
        TSimOptions o = TSimPeer::Quiet();
        o.LiveRate = 50;
        Peer = std::make_unique<TSimPeer>(o);
        ASSERT_TRUE(Peer->Sim.ListenTcp(QHostAddress::LocalHost, 0));
        o.DumpAddress = 0x1000;
        o.DumpSize = 0x400;
        o.DumpAfterMs = 300;
        DumpPeer = std::make_unique<TSimPeer>(o);
        ASSERT_TRUE(DumpPeer->Sim.ListenTcp(QHostAddress::LocalHost, 0));
    }
    TRun Run(const QStringList& Args) {
        const TSimPeer& peer = Args.value(0) == QLatin1String("dump") ? *DumpPeer : *Peer;
        const QString port = QStringLiteral("tcp://127.0.0.1:%1").arg(peer.Sim.TcpPort());
        return RunHnxctl(QStringList{"-c", port} + Args, Dir.path());
    }
    // Every verb that writes data, pointed at Target.
    static QList<QStringList> Writers(const QString& Target) {
        return {{"save", Target},
                {"stats", "--seconds", "2", "--out", Target},
                {"bundle", Target},
                {"record", "--seconds", "1", "--out", Target},
                {"dump", "--wait", "20", "--out", Target}};
    }
};

struct TNodeState {
    mode_t Mode = 0;
    dev_t Rdev = 0;
    bool operator==(const TNodeState&) const = default;
};

TNodeState NodeState(const QString& Name) {
    struct stat st {};
    if (::lstat(QFile::encodeName(Name).constData(), &st) != 0) return {};
    return {st.st_mode, st.st_rdev};
}

TEST_F(HnxctlFiles, NodesFifosAndFoldersAreRefusedBeforeTheDeviceIsTouched) {
    const QString fifo = Dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList targets{fifo, Dir.path()};
    // Nodes with the numbers of /dev/full and /dev/null, made here (root only).
    for (const auto& [name, minor] : {std::pair{"full", 7}, std::pair{"null", 3}}) {
        const QString node = Dir.filePath(name);
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0)
            targets << node;
    }
    if (targets.size() == 2) std::puts("not root: no device nodes made, a FIFO and a folder only");
    for (const QString& t : targets) {
        const TNodeState before = NodeState(t);
        for (const QStringList& args : Writers(t)) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const TRun r = Run(args);
            EXPECT_EQ(r.Status, 2) << r.Err.constData();
            EXPECT_TRUE(r.Err.contains(QFile::encodeName(t) + " is not a regular file"))
                << r.Err.constData();
            EXPECT_TRUE(NodeState(t) == before);
        }
    }
    EXPECT_TRUE(Peer->Received().isEmpty()) << Peer->Received().join(' ').constData();
    EXPECT_TRUE(DumpPeer->Received().isEmpty()) << DumpPeer->Received().join(' ').constData();
}

TEST_F(HnxctlFiles, FullDiskIsReportedAndTheOldFileStaysWhole) {
    TFullDisk disk;
    if (!disk.Ready()) GTEST_SKIP() << disk.Why;
    for (const QStringList& args : Writers(disk.Old())) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const TRun r = Run(args);
        EXPECT_EQ(r.Status, 2) << r.Err.constData();
        EXPECT_TRUE(r.Err.contains("No space left on device")) << r.Err.constData();
        EXPECT_EQ(disk.OldNow(), disk.OldText);
        EXPECT_EQ(disk.Entries(), QStringList({"filler", "old"}));
    }
}

TEST_F(HnxctlFiles, DashIsStandardOutput) {
    const TRun save = Run({"save", "-"});
    EXPECT_EQ(save.Status, 0) << save.Err.constData();
    EXPECT_TRUE(save.Out.startsWith("[Information]\r\nHNX-Config=")) << save.Out.constData();
    const TRun bundle = Run({"bundle", "-"});
    EXPECT_EQ(bundle.Status, 0) << bundle.Err.constData();
    EXPECT_TRUE(bundle.Out.startsWith("PK\x03\x04"));
    EXPECT_TRUE(QDir(Dir.path()).entryList({"-"}).isEmpty()) << "no file named -";
}

} // namespace
