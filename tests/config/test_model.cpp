// The configuration model: table capacities, the route capture, notifications.

#include "config/MuxConfig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct Counts {
    explicit Counts(TMuxConfig& C)
        : Routing(&C, &TMuxConfig::OnRoutingChange), Modbus(&C, &TMuxConfig::OnModbusChange),
          Mob(&C, &TMuxConfig::OnMobChange) {}
    QSignalSpy Routing, Modbus, Mob;
};

} // namespace

// Fills each table to the size this test expects as its limit: 50 routes, 30 Modbus entries and 8
// MOB numbers. One more add to each is then refused with that table's own code, and sizes and
// notification counts stay as they were.
TEST(MuxConfig, AddOperationsKeepTheirCapacities) {
    TMuxConfig c;
    Counts n(c);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(c.RouteAdd("GPRMC", 1, 0, 0x30, 0, 255), 0);
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(c.ModbusAdd(1, 100, 'H', 'I', 0, 1, 'P', 'B', "ENG", 240), 0);
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(c.MobAdd("970123456", 'V'), 0);
    EXPECT_EQ(c.RouteAdd("GPGGA", 1, 0, 0x30, 0, 255), TMuxConfig::RouteFull);
    EXPECT_EQ(c.RouteCapture("GPRMC", 2, 255), TMuxConfig::RouteFull)
        << "a full table refuses a capture even of a known address";
    EXPECT_EQ(c.ModbusAdd(1, 100, 'H', 'I', 0, 1, 0, 0, "", 240), TMuxConfig::ModbusFull);
    EXPECT_EQ(c.MobAdd("970123457", 'V'), TMuxConfig::MobFull);
    // Data source slot 3 is refused as a bad ID; the other tests use slots 0 to 2.
    EXPECT_EQ(c.DataSrcAdd(3, '1', 0), TMuxConfig::DataSrcBadID);
    EXPECT_EQ(c.RoutingTable.size(), 50);
    EXPECT_EQ(c.RoutingTable[0].Inputs, 1) << "the refused capture changed nothing";
    EXPECT_EQ(c.ModbusTable.size(), 30);
    EXPECT_EQ(c.MOBTable.size(), 8);
    // One notification per successful add, none for a refused one.
    EXPECT_EQ(n.Routing.count(), 50);
    EXPECT_EQ(n.Modbus.count(), 30);
    EXPECT_EQ(n.Mob.count(), 8);
}

// Over-long inputs are cut, not refused: a 6-character address keeps 5, divisor 300 keeps its low
// byte (300 & 0xFF = 44), a 17-character transducer ID keeps 15 and a 10-digit MMSI keeps 9.
TEST(MuxConfig, TextsAreCutToTheirLengths) {
    TMuxConfig c;
    c.RouteAdd("GPRMCX", 0, 300, 0, 0, 255);
    c.ModbusAdd(1, 1, 'H', 'I', 0, 0, 0, 0, "0123456789ABCDEFG", 240);
    c.MobAdd("1234567890", 'V');
    EXPECT_EQ(c.RoutingTable[0].Address, "GPRMC");
    EXPECT_EQ(c.RoutingTable[0].Divisor, 300 & 0xFF);
    EXPECT_EQ(c.ModbusTable[0].XdrID, "0123456789ABCDE");
    EXPECT_EQ(c.MOBTable[0].MMSI, "123456789");
}

// Captures merge on address and source address together. The two GPRMC captures from address 255
// OR their masks into 0x03, while GPRMC from address 35 gets its own entry. A new entry takes
// route 0x30 and the NAME that NameForSA gives for its source. Every capture notifies, merged or
// not, so five captures give five notifications for four entries.
TEST(MuxConfig, CaptureMergesInputsPerAddressAndSourceAddress) {
    TMuxConfig c;
    // Only source address 35 has a NAME; every other address looks up as 0.
    c.NameForSA = [](uint8_t SA) -> TName { return SA == 35 ? 0xA000100000000023 : 0; };
    Counts n(c);
    ASSERT_EQ(c.RouteCapture("GPRMC", 0x01, 255), 0);
    ASSERT_EQ(c.RouteCapture("GPRMC", 0x02, 255), 0);
    ASSERT_EQ(c.RouteCapture("GPRMC", 0x80, 35), 0);
    ASSERT_EQ(c.RouteCapture("WIMWV", 0x80, 11), 0);
    ASSERT_EQ(c.RouteCapture("", 0, 255), 0); // a sentence without a comma
    ASSERT_EQ(c.RoutingTable.size(), 4);
    const TRoute& merged = c.RoutingTable[0];
    EXPECT_EQ(merged.Inputs, 0x03);
    EXPECT_EQ(merged.Route, 0x30);
    EXPECT_EQ(merged.SA, 255);
    EXPECT_EQ(merged.Name, 0u);
    EXPECT_EQ(c.RoutingTable[1].Inputs, 0x80);
    EXPECT_EQ(c.RoutingTable[1].SA, 35);
    EXPECT_EQ(c.RoutingTable[1].Name, 0xA000100000000023u);
    EXPECT_EQ(c.RoutingTable[2].Name, 0u) << "no NAME recorded for address 11";
    EXPECT_EQ(c.RoutingTable[3].Address, "");
    EXPECT_EQ(n.Routing.count(), 5) << "one notification per captured sentence";
}

TEST(MuxConfig, ClearsAndStatusResetNotifyOnce) {
    TMuxConfig c;
    c.ModbusAdd(1, 1, 'H', 'I', 0, 0, 0, 0, "", 0);
    c.ModbusAdd(2, 1, 'H', 'I', 0, 0, 0, 0, "", 0xFE);
    c.DataSrcAdd(1, 'N', 42);
    // The spies are made only now, so the adds above are not counted.
    Counts n(c);
    // Resetting status sets every Modbus entry to 240, whatever it held (0 and 0xFE here), with
    // one notification for the whole table.
    c.ModbusClearStatus();
    EXPECT_EQ(n.Modbus.count(), 1);
    EXPECT_EQ(c.ModbusTable[0].Status, 240);
    EXPECT_EQ(c.ModbusTable[1].Status, 240);
    c.ClearTables();
    EXPECT_EQ(n.Routing.count(), 1);
    // Two in all: one from the status reset above and one from ClearTables.
    EXPECT_EQ(n.Modbus.count(), 2);
    EXPECT_EQ(n.Mob.count(), 1);
    EXPECT_TRUE(c.ModbusTable.isEmpty());
    // ClearTables sets the data source slot back to no input and NAME 0; the slot itself is still
    // there to index.
    EXPECT_EQ(c.DataSrcTable[1].Input, 0);
    EXPECT_EQ(c.DataSrcTable[1].Name, 0u);
}
