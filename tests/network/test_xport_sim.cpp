// TXPort against the simulated device server over loopback: discovery, the setup record's
// read-modify-write, the factory reset, the IP assignment and the check after a write.
#include "XPortRig.h"
#include "network/XportSettings.h"
#include "nmea/Errors.h"

#include <QElapsedTimer>

namespace {
constexpr int WaitMs = 10000; // generous; a passing test never waits this long
const QString M1 = QStringLiteral("127.0.0.1  (00-20-4A-00-10-01)");
const QString M2 = QStringLiteral("127.0.0.2  (00-20-4A-00-10-02)");
} // namespace

using XPortSim = XPortRig;

TEST_F(XPortSim, SearchListsEveryModuleInOrderOfArrival) {
    Start(2);
    TXPort x(Options());
    EXPECT_EQ(x.SearchDevices(), 2);
    EXPECT_EQ(x.FoundList, QStringList({M1, M2}));
    // A second search starts from an empty list.
    EXPECT_EQ(x.SearchDevices(), 2);
    EXPECT_EQ(x.FoundList.size(), 2);
}

TEST_F(XPortSim, SearchWithMisbehavingModule) {
    struct Row {
        TSimXPortFault Fault; // of the module that answers first
        QStringList Expect;
    };
    const Row rows[] = {
        {sxShort, {}},       // 29 bytes end the search although the second module answers
        {sxLong, {}},        // so do 31
        {sxWrongCode, {M2}}, // 30 bytes with another code are skipped
        {sxSilent, {M2}},
    };
    Start(2);
    TXPort x(Options());
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.Fault));
        SetFault(0, r.Fault);
        EXPECT_EQ(x.SearchDevices(), r.Expect.size());
        EXPECT_EQ(x.FoundList, r.Expect);
    }
}

// A module that answers the search again and again is listed once, and the search ends.
TEST_F(XPortSim, AModuleAnsweringAgainAndAgainIsListedOnce) {
    Start(2);
    SetFault(0, sxRepeat);
    TXPort x(Options());
    EXPECT_EQ(x.SearchDevices(), 2);
    EXPECT_EQ(x.FoundList, QStringList({M1, M2}));
}

TEST_F(XPortSim, NothingFound) {
    Start(1);
    SetFault(0, sxSilent);
    TXPort x(Options());
    EXPECT_EQ(x.SearchDevices(), 0);
    EXPECT_TRUE(x.FoundList.isEmpty());
}

TEST_F(XPortSim, WriteBackChangesOnlyTheSettingsBytes) {
    Start(1);
    // A module whose record has values everywhere, UDP read from 0xCD.
    QByteArray original(124, '\0');
    for (int i = 4; i < 124; ++i)
        original[i] = char(0x40 + i);
    original[3] = char(0xF9);
    original[10] = 8;
    original[32] = char(0xCD);
    OnSim([&] { Sim->SetSetup(0, original); });

    TXPort x(Options());
    TXPortSetup0 s;
    ASSERT_TRUE(x.GetSetup(QStringLiteral("127.0.0.1"), s));
    EXPECT_EQ(s.ToBytes(), original);
    EXPECT_TRUE(s.IsUdp());
    EXPECT_EQ(ShowSettings(s).Mask, QStringLiteral("255.255.255.0"));

    TNetworkInput in = ShowSettings(s);
    in.Mask = QStringLiteral("255.255.0.0");
    in.Gateway = QStringLiteral("10.1.0.1");
    in.Port = QStringLiteral("2000");
    in.Udp = false;
    ASSERT_EQ(GetSettings(in, s), nfNone) << in.IP.toStdString();
    ASSERT_TRUE(x.SetSetup(QStringLiteral("127.0.0.1"), s, false));

    const QByteArray stored = Module(0).Setup;
    const QList<int> owned = {3, 10, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 39};
    for (int i = 0; i < 124; ++i)
        if (!owned.contains(i)) {
            EXPECT_EQ(stored[i], original[i]) << "byte " << i;
        }
    EXPECT_EQ(uint8_t(stored[10]), 16);
    EXPECT_EQ(uint8_t(stored[32]), 0xC0);
    EXPECT_EQ(stored.mid(24, 4).toHex(), QByteArray("d007d007"));
    EXPECT_EQ(Module(0).SetupWrites, 1);
}

TEST_F(XPortSim, FaultsOfTheSetupExchange) {
    Start(1);
    TXPort x(Options());
    const QString host = QStringLiteral("127.0.0.1");
    TXPortSetup0 s;
    SetFault(0, sxWrongCode);
    EXPECT_FALSE(x.GetSetup(host, s));
    EXPECT_FALSE(x.SetSetup(host, s, false));
    EXPECT_FALSE(x.FactoryReset(host));
    for (TSimXPortFault f : {sxShort, sxSilent}) {
        SCOPED_TRACE(int(f));
        SetFault(0, f);
        EXPECT_THROW(x.GetSetup(host, s), ECommError);
        EXPECT_FALSE(x.SetSetup(host, s, false));
        EXPECT_THROW(x.FactoryReset(host), ECommError);
    }
    // Nobody at that address: refused.
    EXPECT_THROW(x.GetSetup(QStringLiteral("127.0.0.9"), s), ECommError);
    EXPECT_FALSE(x.SetSetup(QStringLiteral("127.0.0.9"), s, false));
}

TEST_F(XPortSim, FactoryResetRestoresTheDefaultRecord) {
    Start(1);
    TXPort x(Options());
    const QByteArray extBefore = Module(0).Ext;
    ASSERT_TRUE(x.FactoryReset(QStringLiteral("127.0.0.1")));
    const TSimXPortModule m = Module(0);
    EXPECT_EQ(m.FactoryResets, 1);
    QByteArray expect = TXPortSetup0::FactoryDefault().ToBytes();
    expect[3] = char(0xF9);
    EXPECT_EQ(m.Setup.toHex(), expect.toHex());
    // The extended record came back with byte 120 changed and the rest as read.
    EXPECT_EQ(uint8_t(m.Ext[120]), (uint8_t(extBefore[120]) | 0x80) & ~0x20);
    EXPECT_EQ(m.Ext.mid(4, 100), extBefore.mid(4, 100));
}

TEST_F(XPortSim, AssignedAddressShowsInTheNextSearch) {
    Start(2);
    TXPort x(Options());
    TXPortSetIP set;
    ASSERT_EQ(BuildSetIP(QStringLiteral("00-20-4A-00-10-02"), QStringLiteral("127.0.0.7"), set),
              afNone);
    ASSERT_TRUE(x.SendSetIP(set));
    // No answer is sent; each look at the module is a round trip to the simulator's thread.
    QElapsedTimer clock;
    clock.start();
    while (Module(1).Address != QHostAddress(QStringLiteral("127.0.0.7")) &&
           clock.elapsed() < WaitMs)
        std::this_thread::yield();
    EXPECT_EQ(x.SearchDevices(), 2);
    EXPECT_EQ(x.FoundList, QStringList({M1, QStringLiteral("127.0.0.7  (00-20-4A-00-10-02)")}));
    EXPECT_EQ(FormatIPv4(TXPortSetup0::FromBytes(Module(1).Setup).IP()),
              QStringLiteral("127.0.0.7"));
}

TEST_F(XPortSim, VerificationAfterANewAddress) {
    Start(1);
    TXPort x(Options());
    const QString host = QStringLiteral("127.0.0.1");
    TXPortSetup0 s;
    ASSERT_TRUE(x.GetSetup(host, s));
    TNetworkInput in = ShowSettings(s);
    in.IP = QStringLiteral("127.0.0.8");
    ASSERT_EQ(GetSettings(in, s), nfNone);
    ASSERT_TRUE(x.SetSetup(host, s, true));
    const TVerifyTimings quick{.Steps = 6, .FirstTry = 3, .PauseMs = 10, .TryMs = 200};
    QList<int> steps;
    EXPECT_TRUE(VerifyNetworkSettings(
        x, VerificationTarget(host, s, true), [&](int i) { steps.append(i); }, quick));
    EXPECT_EQ(steps, QList<int>({1, 2, 3})); // the first try succeeds
    // The old address has nobody any more: every try fails.
    steps.clear();
    EXPECT_FALSE(VerifyNetworkSettings(
        x, host, [&](int i) { steps.append(i); }, quick));
    EXPECT_EQ(steps.size(), 6);
}
