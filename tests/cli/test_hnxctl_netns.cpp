// A real broadcast: hnxsim's device server in one network namespace, hnxctl in another,
// joined by a veth pair. Needs root (and the ip tool); skipped otherwise, saying why.

#include "SessionTestUtil.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr int StepTimeoutMs = 30000; // a command or a program start on a loaded machine

bool Ip(const QStringList& Args, QString* Error = nullptr) {
    QProcess p;
    p.start(QStringLiteral("ip"), Args);
    if (!p.waitForFinished(StepTimeoutMs) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        if (Error)
            *Error = QStringLiteral("ip %1: %2")
                         .arg(Args.join(' '),
                              QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

class NetnsBroadcast : public ::testing::Test {
protected:
    const QString Tag = QString::number(QCoreApplication::applicationPid());
    const QString NsSim = "hnxsim" + Tag, NsCtl = "hnxctl" + Tag;
    const QString VethSim = "vs" + Tag, VethCtl = "vc" + Tag;
    QProcess Sim;
    bool Made = false;

    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "not root: no network namespaces, test skipped";
        QString error;
        Made = true;
        const QList<QStringList> steps = {
            {"netns", "add", NsSim},
            {"netns", "add", NsCtl},
            {"link", "add", VethSim, "type", "veth", "peer", "name", VethCtl},
            {"link", "set", VethSim, "netns", NsSim},
            {"link", "set", VethCtl, "netns", NsCtl},
            {"-n", NsSim, "addr", "add", "10.77.0.2/24", "dev", VethSim},
            {"-n", NsCtl, "addr", "add", "10.77.0.1/24", "dev", VethCtl},
            {"-n", NsSim, "link", "set", VethSim, "up"},
            {"-n", NsCtl, "link", "set", VethCtl, "up"},
            // 255.255.255.255 leaves by the default route, as on an installer's laptop.
            {"-n", NsCtl, "route", "add", "default", "dev", VethCtl},
        };
        for (const QStringList& s : steps)
            if (!Ip(s, &error))
                GTEST_SKIP() << "network namespaces not available (" << error.toStdString()
                             << "), test skipped";
    }
    void TearDown() override {
        if (Sim.state() != QProcess::NotRunning) {
            Sim.kill();
            Sim.waitForFinished(StepTimeoutMs);
        }
        if (!Made) return;
        Ip({"netns", "del", NsSim}); // takes the veth pair with it
        Ip({"netns", "del", NsCtl});
    }
};

} // namespace

TEST_F(NetnsBroadcast, SearchFindsTheModuleBehindTheLink) {
    Sim.start(QStringLiteral("ip"), {"netns", "exec", NsSim, HNXSIM_PATH, "--xport",
                                     "--xport-address", "10.77.0.2", "--no-tcp", "--rate", "0"});
    QByteArray out;
    ASSERT_TRUE(WaitUntil(
        [&] {
            out += Sim.readAllStandardOutput();
            return out.contains("device server 10.77.0.2:30718") ||
                   Sim.state() == QProcess::NotRunning;
        },
        StepTimeoutMs));
    ASSERT_TRUE(out.contains("device server"))
        << out.toStdString() << Sim.readAllStandardError().toStdString();

    QProcess ctl;
    ctl.start(QStringLiteral("ip"), {"netns", "exec", NsCtl, HNXCTL_PATH, "xport", "search"});
    ASSERT_TRUE(WaitUntil([&] { return ctl.state() == QProcess::NotRunning; }, StepTimeoutMs));
    EXPECT_EQ(ctl.exitCode(), 0) << ctl.readAllStandardError().toStdString();
    EXPECT_EQ(ctl.readAllStandardOutput(), "10.77.0.2  (00-20-4A-00-10-01)\n");
}

// A host name that cannot be resolved, looked up where no name server can be reached: an empty
// namespace of its own, so that the lookup never leaves the machine.
TEST(NetnsLookup, AnUnknownUdpHostFailsTheOpenNamingIt) {
    if (geteuid() != 0) GTEST_SKIP() << "not root: no network namespaces, test skipped";
    const QString ns = "hnxdns" + QString::number(QCoreApplication::applicationPid());
    QString error;
    if (!Ip({"netns", "add", ns}, &error))
        GTEST_SKIP() << "network namespaces not available (" << error.toStdString()
                     << "), test skipped";
    QProcess ctl;
    ctl.start(QStringLiteral("ip"), {"netns", "exec", ns, HNXCTL_PATH, "-c",
                                     "udp://hnx-no-such-host.invalid:10110", "info"});
    const bool ended =
        WaitUntil([&] { return ctl.state() == QProcess::NotRunning; }, StepTimeoutMs);
    Ip({"netns", "del", ns});
    ASSERT_TRUE(ended);
    EXPECT_NE(ctl.exitCode(), 0);
    const QByteArray err = ctl.readAllStandardError();
    EXPECT_TRUE(err.contains("Unable to find the host 'hnx-no-such-host.invalid'"))
        << err.toStdString();
}
