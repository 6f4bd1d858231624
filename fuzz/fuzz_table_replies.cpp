// The readout's table replies ("$PKWMRTE", "$PKWMMB", "$PKWMMOB" with any fields): nothing
// is read beyond the fields present, and an entry that is added holds exactly the numbers
// its fields say: a number too large for its field is refused, never narrowed.
#include "FuzzCheck.h"
#include "nmea/Nmea.h"
#include "protocol/ConfigGroups.h"
#include "protocol/Readout.h"

namespace {
quint64 Dec(const QByteArray& Text) {
    quint32 v = 0;
    return ParseDecimal(Text, v) ? v : ~quint64(0);
}
quint64 Hex(const QByteArray& Text, int Digits = 8) {
    quint64 v = 0;
    return ParseHex(Text, v, Digits) ? v : ~quint64(0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    static const char* const Heads[] = {"$PKWMRTE,R,", "$PKWMMB,R,X,", "$PKWMMB,R,", "$PKWMMOB,R,"};
    const QByteArray line = Heads[Data[0] % 4] + FuzzBytes(Data + 1, Size - 1);
    const TSentence s(line, QByteArray());
    TMuxConfig c;
    bool refused = false;
    try {
        if (s.Command == PKWMRTE) ReadRouteReply(s, c);
        if (s.Command == PKWMMB) ReadModbusReply(s, c);
        if (s.Command == PKWMMOB) ReadMobReply(s, c);
    } catch (const EParameterError& E) {
        refused = true;
        FUZZ_CHECK(E.message().startsWith(QStringLiteral("Parameter error in sentence:\r")));
    }
    if (refused) FUZZ_CHECK(c.RoutingTable.isEmpty() && c.ModbusTable.isEmpty());
    for (const TRoute& r : c.RoutingTable) {
        FUZZ_CHECK(r.Address == s.Field(2) && r.Address.size() == 5);
        FUZZ_CHECK(r.Inputs == Hex(s.Field(3)));
        FUZZ_CHECK(r.Divisor == (s.Field(4).isEmpty() ? 0 : Dec(s.Field(4))));
        FUZZ_CHECK(r.Route == Hex(s.Field(5)));
    }
    for (const TModbus& m : c.ModbusTable) {
        FUZZ_CHECK(m.Slave == Dec(s.Field(3)));
        FUZZ_CHECK(m.Reg == Dec(s.Field(4)));
        FUZZ_CHECK(m.Prec == Dec(s.Field(8)));
        FUZZ_CHECK(m.Status == Hex(s.Field(12)));
    }
    for (const TMob& m : c.MOBTable)
        FUZZ_CHECK(m.MMSI == s.Field(2) && m.MMSI.size() == 9);
    return 0;
}
