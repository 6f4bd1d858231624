// The grids' Add: the cursor goes to the new entry, ready for typing.

#include "TablesFixture.h"

namespace {

TEST_F(TablesTest, AddPutsTheCursorOnTheNewEntry) {
    // The Modbus and AIS MOB tabs shown: Modbus master, the AIS MOB option.
    StartEmpty(siUSB, true, Profile({{"Options", "00002324"}, {"Mode", "1"}}));
    struct TCase {
        const char* Button;
        TBaseGrid* Grid;
        std::function<int()> Count;
    };
    const TCase Cases[] = {
        {"btnRouteAdd", Tables().RouteGrid(), [&] { return int(Config().RoutingTable.size()); }},
        {"btnModbusAdd", Tables().ModbusGrid(), [&] { return int(Config().ModbusTable.size()); }},
        {"btnMobAdd", Tables().MobGrid(), [&] { return int(Config().MOBTable.size()); }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Button);
        Form->PageControl->setCurrentWidget(C.Grid->parentWidget());
        Press(C.Button);
        Goto(C.Grid, 0, 0); // the cursor elsewhere when Add is pressed
        Press(C.Button);
        ASSERT_EQ(C.Count(), 2);
        EXPECT_EQ(C.Grid->currentIndex().row(), 1);
        EXPECT_TRUE(WaitFor([&] { return C.Grid->hasFocus(); }));
    }
    // Typing goes into the new entry.
    Press("btnRouteAdd");
    ASSERT_TRUE(WaitFor([&] { return Tables().RouteGrid()->hasFocus(); }));
    Key(Qt::Key_Return);
    Keys("GPRMC");
    Key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Config().RoutingTable.value(2).Address, "GPRMC");
    EXPECT_TRUE(Config().RoutingTable.value(0).Address.isEmpty());
}

} // namespace
