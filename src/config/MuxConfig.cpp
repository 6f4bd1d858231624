/*
 * Implements the table operations of the multiplexer configuration model. Each add checks its
 * table's capacity first and returns a negative code when the table is full. It then cuts its
 * texts to their maximum lengths, appends the entry and emits that table's change signal. Route
 * capture merges into a matching entry before it falls back to an add. The data-source slots are
 * written in place and emit no signal.
 */
#include "config/MuxConfig.h"

TMuxConfig::TMuxConfig(QObject* Parent) : QObject(Parent) {}

TMuxConfig::~TMuxConfig() {
    // Nobody hears the tables go.
    disconnect(this, nullptr, nullptr, nullptr);
}

int TMuxConfig::RouteAdd(const QByteArray& Address, uint16_t Inputs, uint16_t Divisor,
                         uint16_t Route, TName Name, uint8_t SA) {
    if (RoutingTable.size() >= MaxRoutes) return RouteFull;
    // The Divisor is narrowed to 8 bits, so 300 is stored as 44.
    RoutingTable.append(
        {Address.left(AddressLen), Inputs, static_cast<uint8_t>(Divisor), Route, Name, SA});
    Q_EMIT OnRoutingChange();
    return AddOk;
}

int TMuxConfig::RouteCapture(const QByteArray& Address, uint16_t Inputs, uint8_t SA) {
    if (RoutingTable.size() >= MaxRoutes) return RouteFull;
    // The address is cut before the search, so it compares equal to stored entries, which were cut
    // the same way when they were added.
    const QByteArray address = Address.left(AddressLen);
    for (TRoute& r : RoutingTable)
        if (r.Address == address && r.SA == SA) {
            // The input bits are ORed in, so a sentence already captured on input 1 and now seen
            // on input 3 ends with both bits set.
            r.Inputs |= Inputs;
            Q_EMIT OnRoutingChange();
            return AddOk;
        }
    // The NAME is known before the entry appears, so the one notification shows it whole.
    const TName name = (SA != 255 && NameForSA) ? NameForSA(SA) : 0;
    // Route 0x30 sets bits 4 and 5 (WiFi and host), and Divisor 0 means no division; with SA 255
    // the NAME stays 0.
    return RouteAdd(address, Inputs, 0, 0x30, name, SA);
}

void TMuxConfig::RouteClear() {
    RoutingTable.clear();
    Q_EMIT OnRoutingChange();
}

int TMuxConfig::ModbusAdd(uint8_t Slave, uint16_t Reg, char RType, char DType, uint8_t Rev,
                          uint8_t Prec, char XdrType, char XdrUnit, const QByteArray& XdrID,
                          uint8_t Status) {
    return ModbusAdd({Slave, Reg, RType, DType, Rev, Prec, XdrType, XdrUnit, XdrID, Status});
}

int TMuxConfig::ModbusAdd(const TModbus& Entry) {
    if (ModbusTable.size() >= MaxModbus) return ModbusFull;
    TModbus e = Entry;
    e.XdrID = e.XdrID.left(XdrIDLen);
    ModbusTable.append(e);
    Q_EMIT OnModbusChange();
    return AddOk;
}

void TMuxConfig::ModbusClear() {
    ModbusTable.clear();
    Q_EMIT OnModbusChange();
}

void TMuxConfig::ModbusClearStatus() {
    for (TModbus& m : ModbusTable)
        m.Status = 240;
    Q_EMIT OnModbusChange();
}

int TMuxConfig::MobAdd(const QByteArray& MMSI, char Status) {
    if (MOBTable.size() >= MaxMobs) return MobFull;
    MOBTable.append({MMSI.left(MMSILen), Status});
    Q_EMIT OnMobChange();
    return AddOk;
}

void TMuxConfig::MobClear() {
    MOBTable.clear();
    Q_EMIT OnMobChange();
}

int TMuxConfig::DataSrcAdd(uint8_t ID, char AInput, TName AName) {
    if (ID >= DataSrcSlots) return DataSrcBadID;
    DataSrcTable[ID] = {AInput, AName};
    return AddOk;
}

void TMuxConfig::DataSrcClear() {
    // Every slot goes back to Input 0 (none) and NAME 0.
    DataSrcTable.fill({});
}

void TMuxConfig::ClearTables() {
    // Emits the three table signals in this order; the data-source slots emit nothing.
    RouteClear();
    ModbusClear();
    MobClear();
    DataSrcClear();
}
