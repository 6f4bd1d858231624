// Table clears and entries as the tool's store actions send them.

#include "SimTestUtil.h"

namespace {
QList<QByteArray> Replies(const QList<QByteArray>& Lines, const QByteArray& Word) {
    QList<QByteArray> out;
    for (const QByteArray& l : Lines)
        if (l.startsWith(Word + ',')) out.append(l.left(l.indexOf('*')));
    return out;
}
} // namespace

// The clear is answered at once, the last entry once the entries stop; by then every entry
// is stored, and the readout gives them back in order.
TEST_F(SimTest, RoutingStoreIsAnsweredAfterTheLastEntry) {
    StartAndConnect();
    Client.Send("$PKWMRTE,C,DELETE");
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    const QList<QByteArray> entries = {"GPRMC,01,0,30,0000000000000000",
                                       "WIMWV,80,2,01,00A0B0C0D0E0F001",
                                       "AIVDM,08,0,33,0000000000000000"};
    for (const QByteArray& e : entries)
        Client.Send("$PKWMRTE,C," + e);
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    EXPECT_EQ(Sim->Config().Routes.size(), entries.size());
    Client.Send("$PKWMCFQ");
    QList<QByteArray> want;
    for (const QByteArray& e : entries)
        want.append("$PKWMRTE,R," + e);
    EXPECT_EQ(Replies(Client.UntilReady(), "$PKWMRTE"), want);
}

TEST_F(SimTest, EmptyStoreGetsReadyTwice) {
    StartAndConnect();
    Client.Send("$PKWMRTE,C,DELETE");
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    EXPECT_TRUE(Sim->Config().Routes.isEmpty());
}

TEST_F(SimTest, ModbusStoreReportsPollStatusesOnReadout) {
    StartAndConnect();
    Client.Send("$PKWMMB,C,DELETE");
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    Client.Send("$PKWMMB,C,X,1,100,H,I,,1,P,B,ENG");
    Client.Send("$PKWMMB,C,X,0,0,H,I,,0,,,"); // an entry as "Add" makes it
    Client.Send("$PKWMMB,C,X,2,10000,I,L,R,2,T,c,TEMP1");
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    Client.Send("$PKWMCFQ");
    const QList<QByteArray> x = Replies(Client.UntilReady(), "$PKWMMB");
    EXPECT_EQ(x, (QList<QByteArray>{"$PKWMMB,R,M,0,1", "$PKWMMB,R,X,1,100,H,I,,1,P,B,ENG,00",
                                    "$PKWMMB,R,X,0,0,H,I,,0,,,,FF",
                                    "$PKWMMB,R,X,2,10000,I,L,R,2,T,c,TEMP1,02"}));
}

// The tool waits for nothing after the AIS MOB store, so nothing is sent back.
TEST_F(SimTest, MobStoreIsNotAnswered) {
    StartAndConnect();
    Client.Send("$PKWMMOB,C,DELETE");
    Client.Send("$PKWMMOB,C,970123456");
    Client.Send("$PKWMMOB,C,970654321");
    EXPECT_TRUE(Client.Fence().isEmpty());
    Client.Send("$PKWMCFQ");
    EXPECT_EQ(Replies(Client.UntilReady(), "$PKWMMOB"),
              (QList<QByteArray>{"$PKWMMOB,R,970123456,V", "$PKWMMOB,R,970654321,V"}));
}

TEST_F(SimTest, FullTablesRefuseFurtherEntries) {
    StartAndConnect();
    Client.Send("$PKWMRTE,C,DELETE");
    Client.Send("$PKWMMOB,C,DELETE");
    for (int i = 0; i < 50; ++i)
        Client.Send("$PKWMRTE,C," + QByteArray::number(10000 + i) + ",01,0,30,0000000000000000");
    for (int i = 0; i < 8; ++i)
        Client.Send("$PKWMMOB,C," + QByteArray::number(970000000 + i));
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY))); // the clear
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY))); // the last entry
    EXPECT_EQ(Sim->Config().Routes.size(), 50);
    EXPECT_EQ(Sim->Config().Mobs.size(), 8);
    ExpectRefused("$PKWMRTE,C,GPRMC,01,0,30,0000000000000000");
    ExpectRefused("$PKWMMOB,C,970999999");
}

// Entries that arrive slower than the quiet time still close their store with one
// "$PKWMRDY": a second one would end the tool's next wait early.
TEST_F(SimTest, SlowEntriesCloseTheStoreOnce) {
    Options.TableQuietMs = 50;
    StartAndConnect();
    Client.Send("$PKWMRTE,C,DELETE");
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) {
        // Paced well beyond the quiet time after the clear's.
        ASSERT_TRUE(WaitFor([&] { return clock.elapsed() >= i * 8 * Options.TableQuietMs; }));
        Client.Send("$PKWMRTE,C,GPRM" + QByteArray(1, char('A' + i)) + ",01,0,30,0000000000000000");
    }
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    EXPECT_FALSE(Client.Next(IsKind(PKWMRDY), 20 * Options.TableQuietMs));
    EXPECT_EQ(Sim->Config().Routes.size(), 3);

    // The next store gets its own pair again.
    Client.Send("$PKWMRTE,C,DELETE");
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    Client.Send("$PKWMRTE,C,GPGGA,01,0,30,0000000000000000");
    ASSERT_TRUE(Client.Next(IsKind(PKWMRDY)));
    EXPECT_FALSE(Client.Next(IsKind(PKWMRDY), 10 * Options.TableQuietMs));
}
