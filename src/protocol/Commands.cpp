/*
 * Turns a multiplexer configuration into command sentences and sends them over a command link. The
 * formatters build each command text from one configuration record, and the Store functions clear
 * a device table and then send each storable entry with a short pause between them.
 * SendConfiguration runs everything in a fixed order: the configuration groups, then the routing,
 * Modbus and MOB tables, then every data source slot. Entries that fail their storability check
 * are not sent but reported by 1-based position.
 */
#include "protocol/Commands.h"
#include "protocol/SettingRules.h"

namespace {

// A zero character yields an empty field instead of a NUL byte, so an unset choice leaves nothing
// between the commas.
QByteArray Char(char C) {
    return C ? QByteArray(1, C) : QByteArray();
}

// The pauses between entries and before the data sources.
constexpr int EntryPauseMs = 5;
constexpr int MobClearPauseMs = 100;
constexpr int DataSourcePauseMs = 10;

} // namespace

QByteArray FormatCommand(const TConfigGroup& G, const TMuxConfig& C) {
    // The "C" field follows the command word and precedes the group's fields, each separated by a
    // comma and formatted by FormatField.
    QByteArray s = QByteArray(G.Word) + ",C";
    for (const TConfigField& f : G.Fields) {
        s += ',';
        s += FormatField(f, C);
    }
    return s;
}

QByteArray FormatCommand(TConfigGroupId Id, const TMuxConfig& C) {
    return FormatCommand(ConfigGroup(Id), C);
}

QByteArray FormatDataSource(int Slot, const TDataSrc& D) {
    // Input 'N' goes through the named form, and an input outside '1' to '4' sends only the slot
    // number.
    if (D.Input == 'N') return FormatDataSourceWithName(Slot, D);
    QByteArray s = "$PKWMDS,C," + QByteArray::number(Slot);
    if (D.Input >= '1' && D.Input <= '4') s += ',' + Char(D.Input);
    return s;
}

QByteArray FormatDataSourceWithName(int Slot, const TDataSrc& D) {
    return "$PKWMDS,C," + QByteArray::number(Slot) + ',' + Char(D.Input) + ',' +
           HexText(D.Name, 16);
}

QByteArray FormatRoute(const TRoute& R) {
    return "$PKWMRTE,C," + R.Address + ',' + HexText(R.Inputs, 2) + ',' +
           QByteArray::number(R.Divisor) + ',' + HexText(R.Route, 2) + ',' + HexText(R.Name, 16);
}

QByteArray FormatModbus(const TModbus& M) {
    // Rev equal to 1 writes "R"; any other value leaves that field empty.
    return "$PKWMMB,C,X," + QByteArray::number(M.Slave) + ',' + QByteArray::number(M.Reg) + ',' +
           Char(M.RType) + ',' + Char(M.DType) + ',' + (M.Rev == 1 ? "R" : "") + ',' +
           QByteArray::number(M.Prec) + ',' + Char(M.XdrType) + ',' + Char(M.XdrUnit) + ',' +
           M.XdrID;
}

QByteArray FormatMob(const TMob& M) {
    return "$PKWMMOB,C," + M.MMSI;
}

bool RouteStorable(const TRoute& R) {
    return R.Address.size() == TMuxConfig::AddressLen;
}

bool MobStorable(const TMob& M) {
    if (M.MMSI.size() != TMuxConfig::MMSILen) return false;
    for (char c : M.MMSI)
        if (c < '0' || c > '9') return false;
    return true;
}

namespace {

// Clears the cursor again on every way out, a time-out included.
struct TBusy {
    ICommandLink& L;
    explicit TBusy(ICommandLink& Link) : L(Link) { L.SetBusy(true); }
    ~TBusy() { L.SetBusy(false); }
};

} // namespace

QList<int> StoreRoutingTable(ICommandLink& L, const TMuxConfig& C) {
    TBusy busy(L);
    QList<int> skipped;
    L.SendCommand("$PKWMRTE,C,DELETE");
    L.AwaitResponse(PKWMRDY);
    // Positions are reported 1-based, so an unstorable entry at index 2 is reported as 3.
    for (qsizetype i = 0; i < C.RoutingTable.size(); ++i) {
        const TRoute& r = C.RoutingTable[i];
        if (!RouteStorable(r)) {
            skipped << int(i + 1);
            continue;
        }
        L.SendCommand(FormatRoute(r));
        L.Pause(EntryPauseMs);
    }
    L.AwaitResponse(PKWMRDY);
    return skipped;
}

void StoreModbusTable(ICommandLink& L, TMuxConfig& C) {
    TBusy busy(L);
    L.SendCommand("$PKWMMB,C,DELETE");
    L.AwaitResponse(PKWMRDY);
    for (const TModbus& m : C.ModbusTable) {
        L.SendCommand(FormatModbus(m));
        L.Pause(EntryPauseMs);
    }
    L.AwaitResponse(PKWMRDY);
    C.ModbusClearStatus();
}

QList<int> StoreMobTable(ICommandLink& L, const TMuxConfig& C) {
    TBusy busy(L);
    QList<int> skipped;
    L.SendCommand("$PKWMMOB,C,DELETE");
    // The MOB clear waits a fixed 100 ms rather than for a ready reply, and no ready wait follows
    // the entries either.
    L.Pause(MobClearPauseMs);
    for (qsizetype i = 0; i < C.MOBTable.size(); ++i) {
        const TMob& m = C.MOBTable[i];
        if (!MobStorable(m)) {
            skipped << int(i + 1);
            continue;
        }
        L.SendCommand(FormatMob(m));
        L.Pause(EntryPauseMs);
    }
    return skipped;
}

void SendConfiguration(ICommandLink& L, TMuxConfig& C, TSendReport& Report) {
    // ApplySeaTalkSpeed runs before any group is formatted.
    ApplySeaTalkSpeed(C);
    const bool n2k = L.HasN2K();
    for (const TConfigGroup& g : ConfigGroups()) {
        // Skips groups without FullSend, the data source group (sent per slot at the end), and
        // N2K-only groups when the link has no NMEA 2000.
        if (!g.FullSend || g.Id == cgDS || (g.N2KOnly && !n2k)) continue;
        L.SendCommand(FormatCommand(g, C));
        L.AwaitResponse(g.Ack);
    }
    Report.RoutesSkipped = StoreRoutingTable(L, C);
    StoreModbusTable(L, C);
    Report.MobsSkipped = StoreMobTable(L, C);
    // Each slot is preceded by a 10 ms pause, and each waits for its own PKWMDS reply.
    for (int slot = 0; slot < TMuxConfig::DataSrcSlots; ++slot) {
        L.Pause(DataSourcePauseMs);
        L.SendCommand(FormatDataSource(slot, C.DataSrcTable[slot]));
        L.AwaitResponse(PKWMDS);
    }
}
