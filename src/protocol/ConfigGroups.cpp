/*
 * Holds every configuration group and its fields as one constant table, and the lookups,
 * formatting and parsing that walk it. Small constexpr builders fill each TConfigField row,
 * setting only what that row's wire form uses. Per-command arrays list the fields in wire order,
 * and Groups binds each array to its command word, reply kind and acknowledgement. Compile-time
 * checks make each Groups index equal its TConfigGroupId. FormatField and ParseField move one
 * field between the model and its text through the row's member pointer, and ConfigFileFields
 * builds the file-keyed list once, sorted by FileOrder.
 */
#include "protocol/ConfigGroups.h"

#include <algorithm>
#include <cstring>

namespace {

using M = TMuxConfig;

// A decimal numeric row: Width stays 0 because a decimal is written without padding, and each row
// gives its own file default.
constexpr TConfigField Dec(const char* Name, quint32 M::*Member, const char* Key,
                           const char* Default, uint8_t Order) {
    return {Name, Member, nullptr, wfDec, 0, nullptr, Key, Default, fgNone, Order};
}
// A hexadecimal row: the file default is always "0", Digits becomes the padding width, and Group
// is the file's hexadecimal group.
constexpr TConfigField Hex(const char* Name, quint32 M::*Member, uint8_t Digits, const char* Key,
                           TFileGroup Group, uint8_t Order) {
    return {Name, Member, nullptr, wfHex, Digits, nullptr, Key, "0", Group, Order};
}
// A text row: the default is empty, and MaxLen becomes Width, the longest reply text ParseField
// will store.
constexpr TConfigField Text(const char* Name, QByteArray M::*Member, uint8_t MaxLen,
                            const char* Key, uint8_t Order) {
    return {Name, nullptr, Member, wfText, MaxLen, nullptr, Key, "", fgNone, Order};
}
// A source-address row has no IniKey and FileOrder 0, so ConfigFileFields never lists it.
constexpr TConfigField SA(const char* Name, quint32 M::*Member) {
    return {Name, Member, nullptr, wfSA, 0, nullptr, nullptr, nullptr, fgNone, 0};
}
// A constant row has no member pointers: FormatField returns Value, ParseField accepts any reply
// text and stores nothing, and FindConfigField skips it.
constexpr TConfigField Const(const char* Name, const char* Value) {
    return {Name, nullptr, nullptr, wfConst, 0, Value, nullptr, nullptr, fgNone, 0};
}

// Field rows, in wire order. The file's key order is the last number of each row
// ("Config Version" is key 1).
constexpr TConfigField CF[] = {
    Const("CFParam", "3"), // the tool always sends 3 here; a reply's value is not read
    Dec("PrioTimeout", &M::PrioTimeout, "Priority Timeout", "0", 7),
};
// FileOrder 2..6: these keys follow "Config Version", which is key 1 and has no row.
constexpr TConfigField SP[] = {
    Dec("BaudIn1", &M::BaudIn1, "Baud In1", "0", 2),
    Dec("BaudIn2", &M::BaudIn2, "Baud In2", "0", 3),
    Dec("BaudIn3", &M::BaudIn3, "Baud In3", "0", 4),
    Dec("BaudIn4Out1", &M::BaudIn4Out1, "Baud In4/Out1", "0", 5),
    Dec("BaudOut2", &M::BaudOut2, "Baud Out2", "3", 6),
};
constexpr TConfigField ID[] = {
    Text("TalkID1", &M::TalkID1, M::TalkIDLen, "Talker ID1", 8),
    Text("TalkID2", &M::TalkID2, M::TalkIDLen, "Talker ID2", 9),
    Text("TalkID3", &M::TalkID3, M::TalkIDLen, "Talker ID3", 10),
    Text("TalkID4", &M::TalkID4, M::TalkIDLen, "Talker ID4", 11),
    Text("TalkIDConv", &M::TalkIDConv, M::TalkIDLen, "Talker ID Conversions", 12),
};
constexpr TConfigField UI[] = {
    Text("UID", &M::UID, M::UIDLen, "Unique ID", 13),
};
// The Host Data modes go out as "%0.1x": the same text as decimal for the three positions.
constexpr TConfigField DR[] = {
    Hex("DefRouteOut1", &M::DefRouteOut1, 2, "Route Inputs to Out1", fgA, 14),
    Dec("ModeOut1", &M::ModeOut1, "Mode Out1", "0", 20),
    Hex("DefRouteOut2", &M::DefRouteOut2, 2, "Route Inputs to Out2", fgA, 15),
    Dec("ModeOut2", &M::ModeOut2, "Mode Out2", "0", 21),
};
constexpr TConfigField IN[] = {
    Dec("ModeIn1", &M::ModeIn1, "Mode In1", "0", 16),
    Dec("ModeIn2", &M::ModeIn2, "Mode In2", "0", 17),
    Dec("ModeIn3", &M::ModeIn3, "Mode In3", "0", 18),
    Dec("ModeIn4", &M::ModeIn4, "Mode In4", "0", 19),
};
constexpr TConfigField PR[] = {
    Dec("PrioIn1", &M::PrioIn1, "Priority In1", "1", 22),
    Dec("PrioIn2", &M::PrioIn2, "Priority In2", "1", 23),
    Dec("PrioIn3", &M::PrioIn3, "Priority In3", "1", 24),
    Dec("PrioIn4", &M::PrioIn4, "Priority In4", "1", 25),
    Dec("PrioN2K", &M::PrioN2K, "Priority NMEA 2000", "1", 26),
};
// The three words are 8-digit hexadecimal, so 0x1F is written as "0000001F".
constexpr TConfigField OP[] = {Hex("Options", &M::Options, 8, "Options", fgB, 29)};
constexpr TConfigField CNV[] = {Hex("Conversions", &M::Conversions, 8, "Conversions", fgB, 30)};
constexpr TConfigField NO[] = {Hex("N2kOptions", &M::N2kOptions, 8, "NMEA 2000 Options", fgB, 31)};
constexpr TConfigField NF[] = {
    Dec("DevFuncHost", &M::DevFuncHost, "Device Function Host", "0", 32),
    Dec("DevFuncIn1", &M::DevFuncIn1, "Device Function In1", "1", 33),
    Dec("DevFuncIn2", &M::DevFuncIn2, "Device Function In2", "1", 34),
    Dec("DevFuncIn3", &M::DevFuncIn3, "Device Function In3", "1", 35),
    Dec("DevFuncIn4", &M::DevFuncIn4, "Device Function In4", "1", 36),
    Dec("DevFuncConv", &M::DevFuncConv, "Device Function Conv", "1", 37),
};
constexpr TConfigField ND[] = {
    Dec("DIHost", &M::DIHost, "Device Instance Host", "0", 38),
    Dec("DIIn1", &M::DIIn1, "Device Instance In1", "0", 39),
    Dec("DIIn2", &M::DIIn2, "Device Instance In2", "0", 40),
    Dec("DIIn3", &M::DIIn3, "Device Instance In3", "0", 41),
    Dec("DIIn4", &M::DIIn4, "Device Instance In4", "0", 42),
    Dec("DIConv", &M::DIConv, "Device Instance Conv", "0", 43),
};
// These rows have no file key, so PKWMNA exists only in commands and replies.
constexpr TConfigField NA[] = {
    SA("SAHost", &M::SAHost), SA("SAIn1", &M::SAIn1), SA("SAIn2", &M::SAIn2),
    SA("SAIn3", &M::SAIn3),   SA("SAIn4", &M::SAIn4), SA("SAConv", &M::SAConv),
};
// The two Modbus rows share kind PKWMMB and the name "ModbusKind"; the leading constant tells the
// two sentences apart.
constexpr TConfigField MBMode[] = {
    Const("ModbusKind", "M"),
    Dec("ModbusMode", &M::ModbusMode, "Modbus Mode", "0", 27),
};
constexpr TConfigField MBSlave[] = {
    Const("ModbusKind", "S"),
    Dec("ModbusSlvAddr", &M::ModbusSlvAddr, "Mobus Slave Address", "0", 28),
};
// Neither member pointer is set: FormatField returns an empty text for it and ParseField accepts
// anything.
constexpr TConfigField DS[] = {
    {"DataSrcTable", nullptr, nullptr, wfDataSource, 0, nullptr, nullptr, nullptr, fgNone, 0},
};

// The full-configuration send goes down this table; the tables are stored between the
// last NMEA 2000 group and the data sources.
constexpr TConfigGroup Groups[] = {
    {cgCF, PKWMCF, "$PKWMCF", PKWMCF, false, true, CF},
    {cgSP, PKWMSP, "$PKWMSP", PKWMSP, false, true, SP},
    {cgID, PKWMID, "$PKWMID", PKWMID, false, true, ID},
    {cgUI, PKWMUI, "$PKWMUI", PKWMUI, false, true, UI},
    {cgDR, PKWMDR, "$PKWMDR", PKWMDR, false, true, DR},
    {cgIN, PKWMIN, "$PKWMIN", PKWMIN, false, true, IN},
    {cgPR, PKWMPR, "$PKWMPR", PKWMPR, false, true, PR},
    {cgOP, PKWMOP, "$PKWMOP", PKWMOP, false, true, OP},
    {cgCNV, PKWMCNV, "$PKWMCNV", PKWMCNV, false, true, CNV},
    {cgNO, PKWMNO, "$PKWMNO", PKWMNO, true, true, NO},
    {cgNF, PKWMNF, "$PKWMNF", PKWMNF, true, true, NF},
    {cgND, PKWMND, "$PKWMND", PKWMND, true, true, ND},
    {cgNA, PKWMNA, "$PKWMNA", PKWMNA, true, false, NA},
    {cgMBMode, PKWMMB, "$PKWMMB", PKWMMB, false, false, MBMode},
    {cgMBSlave, PKWMMB, "$PKWMMB", PKWMMB, false, false, MBSlave},
    {cgDS, PKWMDS, "$PKWMDS", PKWMDS, false, true, DS},
};
// Each TConfigGroupId must have exactly one row.
static_assert(std::size(Groups) == cgCount);
// Each row's Id must equal its index, so ConfigGroup(Id) can index Groups directly; moving a row
// without the enum fails to compile.
static_assert([] {
    for (std::size_t i = 0; i < std::size(Groups); ++i)
        if (Groups[i].Id != i) return false;
    return true;
}());

} // namespace

std::span<const TConfigGroup> ConfigGroups() {
    return Groups;
}

// Id must be below cgCount; the index is used as given.
const TConfigGroup& ConfigGroup(TConfigGroupId Id) {
    return Groups[Id];
}

// PKWMMB and PKWMDS are excluded first because they have their own readers. Otherwise the search
// would return cgMBMode, the first of the two PKWMMB rows. Every other kind occurs in one row at
// most, so the first match is the only one.
const TConfigGroup* ReplyGroup(TPKWMCmd Kind) {
    if (Kind == PKWMMB || Kind == PKWMDS) return nullptr;
    for (const TConfigGroup& g : Groups)
        if (g.Kind == Kind) return &g;
    return nullptr;
}

const std::vector<const TConfigField*>& ConfigFileFields() {
    // Built on the first call only; the initialization of a function-local static runs once.
    static const std::vector<const TConfigField*> fields = [] {
        std::vector<const TConfigField*> v;
        for (const TConfigGroup& g : Groups)
            for (const TConfigField& f : g.Fields)
                if (f.IniKey) v.push_back(&f);
        // The FileOrder values of the shown rows are all distinct, so the order is fixed. For
        // example, "Mode Out1" (20) lands after the four input modes (16..19), not next to "Route
        // Inputs to Out1" (14).
        std::sort(v.begin(), v.end(), [](const TConfigField* a, const TConfigField* b) {
            return a->FileOrder < b->FileOrder;
        });
        return v;
    }();
    return fields;
}

// A linear search by model name that returns the first match or nullptr. Constant rows are skipped
// because they hold no model value, and both Modbus rows are named "ModbusKind".
const TConfigField* FindConfigField(const char* Name) {
    for (const TConfigGroup& g : Groups)
        for (const TConfigField& f : g.Fields)
            if (std::strcmp(f.Name, Name) == 0 && f.Form != wfConst) return &f;
    return nullptr;
}

// An exact, case-sensitive comparison of the key text; "Config Version" gives nullptr because it
// has no row.
const TConfigField* FindIniField(const QByteArray& IniKey) {
    for (const TConfigField* f : ConfigFileFields())
        if (IniKey == f->IniKey) return f;
    return nullptr;
}

// Finds the group by address, so F must refer to a row of the table itself. A copied row matches
// no range and gives Groups[0].
const TConfigGroup& GroupOf(const TConfigField& F) {
    for (const TConfigGroup& g : Groups)
        if (&F >= g.Fields.data() && &F < g.Fields.data() + g.Fields.size()) return g;
    return Groups[0]; // not reached for a field of the table
}

// HexText(0x1F, 2) gives "1F" and HexText(5, 8) gives "00000005". rightJustified only pads, so a
// value with more digits than Digits keeps them all.
QByteArray HexText(quint64 Value, int Digits) {
    return QByteArray::number(Value, 16).toUpper().rightJustified(Digits, '0');
}

// A source address goes out as its stored number, so a reply's "-" comes back as "255".
QByteArray FormatField(const TConfigField& F, const TMuxConfig& C) {
    switch (F.Form) {
    case wfDec:
    case wfSA: return QByteArray::number(C.*F.Number);
    case wfHex: return HexText(C.*F.Number, F.Width);
    case wfText: return C.*F.Text;
    case wfConst: return F.Const;
    case wfDataSource: break;
    }
    return {};
}

// Ten digits at most fit in 64 bits without overflow (9999999999), and only then is the 32-bit
// range checked. "4294967295" is accepted and "4294967296" rejected; leading zeros are allowed and
// signs are not.
bool ParseDecimal(const QByteArray& Text, quint32& Value) {
    if (Text.isEmpty() || Text.size() > 10) return false;
    quint64 v = 0;
    for (char c : Text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<quint64>(c - '0');
    }
    if (v > 0xFFFFFFFFu) return false;
    Value = static_cast<quint32>(v);
    return true;
}

// With MaxDigits 8 the result fits 32 bits; "1f" and "1F" both give 31.
bool ParseHex(const QByteArray& Text, quint64& Value, int MaxDigits) {
    if (Text.isEmpty() || Text.size() > MaxDigits) return false;
    quint64 v = 0;
    for (char c : Text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        // Each digit shifts in four more bits: "A3" gives 0xA shifted to 0xA0, then 0xA3.
        v = (v << 4) | static_cast<quint64>(d);
    }
    // Value is written only on success, so a failed parse leaves the caller's variable as it was.
    Value = v;
    return true;
}

bool ParseField(const TConfigField& F, const QByteArray& Value, TMuxConfig& C) {
    switch (F.Form) {
    case wfSA:
        // Only a source address takes "-"; any other text falls through to the decimal rules.
        if (Value == "-") {
            C.*F.Number = 255;
            return true;
        }
        [[fallthrough]];
    case wfDec: {
        quint32 v = 0;
        if (!ParseDecimal(Value, v)) return false;
        C.*F.Number = v;
        return true;
    }
    case wfHex: {
        quint64 v = 0;
        // The 8-digit limit makes this cast to 32 bits lossless.
        if (!ParseHex(Value, v, 8)) return false;
        C.*F.Number = static_cast<quint32>(v);
        return true;
    }
    case wfText:
        // A text longer than Width leaves the model unchanged, yet the call still returns true, so
        // no parameter error is reported. An empty text within Width is stored.
        if (Value.size() <= F.Width) C.*F.Text = Value;
        return true;
    case wfConst:
    case wfDataSource: return true;
    }
    // Reached only for a Form outside the enum.
    return true;
}
