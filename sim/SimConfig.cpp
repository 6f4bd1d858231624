/*
 * Describes, checks and stores the simulated multiplexer's configuration. SimGroups is the table
 * of $PKWM sentence groups, giving the format and range of each field. CheckSimField tests one
 * value against its TSimField and returns the reason as text, which is empty when the value
 * passes. TSimConfig keeps every value as text keyed by field name. SetGroup checks a whole group
 * before storing any of it, Reply and Readout build the "R" answers from the stored text, and
 * Number reads a value back in the base its field table gives. Defaults fills every group key and
 * adds example routes, a Modbus entry, an MOB entry and one data source.
 */
#include "sim/SimConfig.h"

#include <cstring>

namespace {

// Min is always 0. A nonzero MaxWithoutN2K replaces Max on models without NMEA 2000.
TSimField Dec(const char* Key, quint32 Max, quint32 MaxWithoutN2K = 0) {
    return {Key, sfDec, 0, Max, MaxWithoutN2K};
}
// Min and Max both equal Digits, so the value must have exactly that many digits.
TSimField Hex(const char* Key, quint32 Digits) {
    return {Key, sfHex, Digits, Digits};
}
// For the text formats, Min and Max bound the length; CheckSimField does not use them for sfSA or
// sfTalker.
TSimField Of(const char* Key, TSimFieldFmt Fmt, quint32 Min = 0, quint32 Max = 0) {
    return {Key, Fmt, Min, Max};
}
// Min 0 lets an optional choice stay empty; Min 1 makes the field required.
TSimField Choice(const char* Key, const char* Choices, bool Optional) {
    return {Key, sfChoice, Optional ? 0u : 1u, 1, 0, Choices};
}

// Choice sets for Modbus fields: XdrType takes upper-case letters only, while XdrUnit takes either
// case.
const char* const Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const AnyLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// An empty V passes, so each caller checks emptiness or length itself.
bool AllOf(const QByteArray& V, bool (*Pred)(char)) {
    for (char c : V)
        if (!Pred(c)) return false;
    return true;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Lower-case a..f are refused, so stored hex stays upper-case.
bool IsUpperHex(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F');
}
bool IsAlnum(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// Unlike IsAlnum, this takes no lower-case letters.
bool IsTalkerChar(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z');
}

// Prefixes the reason with the key, for example "BaudIn1: 7 out of range 0..5".
QByteArray Why(const TSimField& F, const char* Text) {
    return QByteArray(F.Key) + ": " + Text;
}

// Where each key lives, so Number() knows its base.
const QHash<QByteArray, TSimFieldFmt>& FieldFormats() {
    // Built once on first use from SimGroups only, so route, Modbus and MOB keys are absent from
    // it and Number reads them as decimal.
    static const QHash<QByteArray, TSimFieldFmt> index = [] {
        QHash<QByteArray, TSimFieldFmt> h;
        for (const TSimGroup& g : SimGroups())
            for (const TSimField& f : g.Fields)
                h.insert(f.Key, f.Fmt);
        return h;
    }();
    return index;
}

QByteArray Canonical(const TSimField& F, const QByteArray& V) {
    // Decimal values are kept without leading zeros, so replies read like the device's own.
    if (F.Fmt == sfDec || F.Fmt == sfSA) return QByteArray::number(V.toULongLong());
    return V;
}

} // namespace

const QList<TSimGroup>& SimGroups() {
    // The order of the groups is the order of the readout. The third member marks groups that are
    // sent only on models with NMEA 2000.
    static const QList<TSimGroup> groups = {
        {PKWMCF, "$PKWMCF", false, {Dec("CFParam", 255), Dec("PrioTimeout", 5)}},
        {PKWMSP,
         "$PKWMSP",
         false,
         {Dec("BaudIn1", 5), Dec("BaudIn2", 5), Dec("BaudIn3", 5), Dec("BaudIn4Out1", 5),
          Dec("BaudOut2", 5)}},
        {PKWMID,
         "$PKWMID",
         false,
         {Of("TalkID1", sfTalker), Of("TalkID2", sfTalker), Of("TalkID3", sfTalker),
          Of("TalkID4", sfTalker), Of("TalkIDConv", sfTalker)}},
        {PKWMUI, "$PKWMUI", false, {Of("UID", sfAlnum, 0, 12)}},
        {PKWMDR,
         "$PKWMDR",
         false,
         {Hex("DefRouteOut1", 2), Dec("ModeOut1", 2), Hex("DefRouteOut2", 2), Dec("ModeOut2", 2)}},
        // Input 1 alone has the SeaTalk modes; SeaTalk-STNG needs NMEA 2000.
        {PKWMIN,
         "$PKWMIN",
         false,
         {Dec("ModeIn1", 7, 6), Dec("ModeIn2", 5), Dec("ModeIn3", 5), Dec("ModeIn4", 5)}},
        // Priority lists hold "--" and 1..5, 10..200 with NMEA 2000, "--" and 1..4 without.
        {PKWMPR,
         "$PKWMPR",
         false,
         {Dec("PrioIn1", 10, 4), Dec("PrioIn2", 10, 4), Dec("PrioIn3", 10, 4),
          Dec("PrioIn4", 10, 4), Dec("PrioN2K", 6)}},
        {PKWMOP, "$PKWMOP", false, {Hex("Options", 8)}},
        {PKWMCNV, "$PKWMCNV", false, {Hex("Conversions", 8)}},
        // Every model has the word: without NMEA 2000 its bits ask for the sentences made from
        // SeaTalk.
        {PKWMNO, "$PKWMNO", false, {Hex("N2kOptions", 8)}},
        {PKWMNF,
         "$PKWMNF",
         true,
         {Dec("DevFuncHost", 33), Dec("DevFuncIn1", 33), Dec("DevFuncIn2", 33),
          Dec("DevFuncIn3", 33), Dec("DevFuncIn4", 33), Dec("DevFuncConv", 33)}},
        {PKWMNA,
         "$PKWMNA",
         true,
         {Of("SAHost", sfSA), Of("SAIn1", sfSA), Of("SAIn2", sfSA), Of("SAIn3", sfSA),
          Of("SAIn4", sfSA), Of("SAConv", sfSA)}},
        {PKWMND,
         "$PKWMND",
         true,
         {Dec("DIHost", 255), Dec("DIIn1", 255), Dec("DIIn2", 255), Dec("DIIn3", 255),
          Dec("DIIn4", 255), Dec("DIConv", 255)}},
    };
    return groups;
}

// Returns nullptr when no group has this Kind; the pointer refers into the static table, so it
// stays valid.
const TSimGroup* FindSimGroup(TPKWMCmd Kind) {
    for (const TSimGroup& g : SimGroups())
        if (g.Kind == Kind) return &g;
    return nullptr;
}

const QList<TSimField>& SimRouteFields() {
    // Address takes exactly five characters of NMEA text, such as "GPRMC" in Defaults.
    static const QList<TSimField> f = {Of("Address", sfText, 5, 5), Hex("Inputs", 2),
                                       Dec("Divisor", 99), Hex("Route", 2), Hex("Name", 16)};
    return f;
}

const QList<TSimField>& SimModbusFields() {
    // The order matches the fields of the $PKWMMB X entries, as in the Defaults entry.
    static const QList<TSimField> f = {Dec("Slave", 255),
                                       Dec("Reg", 65535),
                                       Choice("RType", "HI", false),
                                       Choice("DType", "IULF", false),
                                       Choice("Rev", "R", true),
                                       Dec("Prec", 9),
                                       Choice("XdrType", Letters, true),
                                       Choice("XdrUnit", AnyLetters, true),
                                       Of("XdrID", sfText, 0, 15)};
    return f;
}

const QList<TSimField>& SimMobFields() {
    // The MMSI takes exactly nine digits.
    static const QList<TSimField> f = {Of("MMSI", sfDigits, 9, 9)};
    return f;
}

QByteArray CheckSimField(const TSimField& F, const QByteArray& V, bool N2K) {
    // The length is made unsigned so that it can be compared with Min and Max directly.
    const auto len = static_cast<quint32>(V.size());
    switch (F.Fmt) {
    case sfDec:
    case sfSA: {
        // At most ten digits means 9999999999 at most, which toULongLong reads without overflow.
        if (V.isEmpty() || V.size() > 10 || !AllOf(V, IsDigit))
            return Why(F, "not a decimal number");
        const quint64 v = V.toULongLong();
        if (F.Fmt == sfSA)
            return (v <= 251 || v == 255) ? QByteArray() : Why(F, "not 0..251 or 255");
        // Example: ModeIn1 allows 0..7 with NMEA 2000 and 0..6 without, and PrioIn1 allows 0..10
        // and 0..4 respectively.
        const quint32 max = (!N2K && F.MaxWithoutN2K) ? F.MaxWithoutN2K : F.Max;
        if (v < F.Min || v > max)
            return Why(F, QByteArray::number(v) + " out of range " + QByteArray::number(F.Min) +
                              ".." + QByteArray::number(max));
        return {};
    }
    case sfHex:
        // Min equals Max for hex fields, so "9F" passes, while "9f" or "F" are refused for
        // DefRouteOut1.
        if (len < F.Min || len > F.Max || !AllOf(V, IsUpperHex))
            return Why(F, QByteArray("expected " + QByteArray::number(F.Max) +
                                     " upper-case hexadecimal digits"));
        return {};
    case sfTalker:
        // An empty talker ID passes, as the defaults use.
        if (V.isEmpty()) return {};
        if (V.size() != 2 || !AllOf(V, IsTalkerChar)) return Why(F, "illegal talker ID");
        // A two-character ID such as "P1" is refused because of its first letter alone.
        if (V[0] == 'P') return Why(F, "a talker ID cannot start with 'P'");
        return {};
    case sfAlnum:
        if (len < F.Min || len > F.Max || !AllOf(V, IsAlnum))
            return Why(F, "not letters or digits");
        return {};
    case sfDigits:
        if (len < F.Min || len > F.Max || !AllOf(V, IsDigit))
            return Why(F, "wrong number of digits");
        return {};
    case sfText:
        if (len < F.Min || len > F.Max) return Why(F, "wrong length");
        if (!IsNmeaText(V)) return Why(F, "character not allowed in NMEA text");
        return {};
    case sfChoice:
        if (V.isEmpty()) return F.Min == 0 ? QByteArray() : Why(F, "missing");
        // V[0] == 0 is tested because strchr also finds the terminating NUL of Choices, so a
        // single NUL byte would otherwise pass.
        if (V.size() != 1 || V[0] == 0 || !std::strchr(F.Choices, V[0]))
            return Why(F, "not one of the choices");
        return {};
    }
    // Reached only for a Fmt value outside the enum, because every case above returns.
    return Why(F, "unknown format");
}

QByteArray CheckSimFields(const QList<TSimField>& Fields, const QList<QByteArray>& Values,
                          bool N2K) {
    // The count is checked before any field, so later indexing by i stays within Values.
    if (Values.size() != Fields.size())
        return "expected " + QByteArray::number(Fields.size()) + " values, got " +
               QByteArray::number(Values.size());
    for (qsizetype i = 0; i < Fields.size(); ++i) {
        // Only the first failing field's reason is returned.
        QByteArray why = CheckSimField(Fields[i], Values[i], N2K);
        if (!why.isEmpty()) return why;
    }
    return {};
}

quint64 TSimConfig::Number(const QByteArray& Key) const {
    const QByteArray v = Values.value(Key);
    // An unknown key counts as decimal, and a missing value reads as 0. A hex field such as
    // N2kOptions "0000021B" gives 539.
    return FieldFormats().value(Key, sfDec) == sfHex ? v.toULongLong(nullptr, 16) : v.toULongLong();
}

QByteArray TSimConfig::SetGroup(const TSimGroup& G, const QList<QByteArray>& Fields, bool N2K) {
    // Every field is checked before any is written, so a refused sentence leaves the configuration
    // unchanged.
    QByteArray why = CheckSimFields(G.Fields, Fields, N2K);
    if (!why.isEmpty()) return why;
    // CheckSimFields has made Fields as long as G.Fields, so both are indexed together.
    for (qsizetype i = 0; i < Fields.size(); ++i)
        Values.insert(G.Fields[i].Key, Canonical(G.Fields[i], Fields[i]));
    return {};
}

QByteArray TSimConfig::Reply(const TSimGroup& G) const {
    // With the defaults, the CF group gives "$PKWMCF,R,3,2".
    QByteArray s = QByteArray(G.Word) + ",R";
    for (const TSimField& f : G.Fields) {
        const QByteArray v = Values.value(f.Key);
        s += ',';
        s += (f.Fmt == sfSA && v == "255") ? QByteArray("-") : v;
    }
    return s;
}

QByteArray TSimConfig::DataSourceReply(int Slot) const {
    const TSimDataSource& d = DataSources[Slot];
    // The name is written as 16 upper-case hex digits; with the defaults, slot 0 gives
    // "$PKWMDS,R,0,1,0000000000000000".
    return "$PKWMDS,R," + QByteArray::number(Slot) + ',' + d.Input + ',' +
           QByteArray::number(d.Name, 16).toUpper().rightJustified(16, '0');
}

QByteArray TSimConfig::ModbusModeReply() const {
    return "$PKWMMB,R,M," + QByteArray::number(ModbusMode) + ',' +
           QByteArray::number(ModbusSlvAddr);
}

// Order of the readout: the groups (those marked NMEA 2000 only just with N2K), data sources 0 to
// 2, the Modbus mode, Modbus entries with their status, routes, then MOB entries with their
// status.
QList<QByteArray> TSimConfig::Readout(bool N2K) const {
    QList<QByteArray> out;
    for (const TSimGroup& g : SimGroups())
        if (N2K || !g.N2KOnly) out.append(Reply(g));
    for (int slot = 0; slot < 3; ++slot)
        out.append(DataSourceReply(slot));
    out.append(ModbusModeReply());
    for (const TSimEntry& e : Modbus)
        out.append("$PKWMMB,R,X," + e.Fields.join(',') + ',' + e.Status);
    for (const TSimEntry& e : Routes)
        out.append("$PKWMRTE,R," + e.Fields.join(','));
    for (const TSimEntry& e : Mobs)
        out.append("$PKWMMOB,R," + e.Fields.join(',') + ',' + e.Status);
    return out;
}

QByteArray TSimConfig::PollStatus(const TSimEntry& E) {
    // A slave outside the Modbus range never answers; a register beyond 9999 is refused by
    // the slave with "illegal data address".
    const quint32 slave = E.Fields.value(0).toUInt();
    if (slave < 1 || slave > 247) return "FF";
    // Example: the default entry, slave 1 and register 100, gets "00".
    if (E.Fields.value(1).toUInt() > 9999) return "02";
    return "00";
}

TSimConfig TSimConfig::Defaults() {
    TSimConfig c;
    const char* const values[][2] = {
        {"CFParam", "3"},
        {"PrioTimeout", "2"},
        {"BaudIn1", "0"},
        {"BaudIn2", "0"},
        {"BaudIn3", "0"},
        {"BaudIn4Out1", "0"},
        {"BaudOut2", "3"},
        {"TalkID1", ""},
        {"TalkID2", ""},
        {"TalkID3", ""},
        {"TalkID4", ""},
        {"TalkIDConv", ""},
        {"UID", "HNX3A0000001"},
        {"DefRouteOut1", "9F"},
        {"ModeOut1", "1"},
        {"DefRouteOut2", "9F"},
        {"ModeOut2", "0"},
        {"ModeIn1", "0"},
        {"ModeIn2", "0"},
        {"ModeIn3", "0"},
        {"ModeIn4", "0"},
        {"PrioIn1", "0"},
        {"PrioIn2", "0"},
        {"PrioIn3", "0"},
        {"PrioIn4", "0"},
        {"PrioN2K", "0"},
        {"Options", "00000020"},
        {"Conversions", "00000000"},
        {"N2kOptions", "0000021B"},
        {"DevFuncHost", "1"},
        {"DevFuncIn1", "0"},
        {"DevFuncIn2", "0"},
        {"DevFuncIn3", "0"},
        {"DevFuncIn4", "0"},
        {"DevFuncConv", "0"},
        {"SAHost", "20"},
        {"SAIn1", "21"},
        {"SAIn2", "22"},
        {"SAIn3", "255"},
        {"SAIn4", "255"},
        {"SAConv", "23"},
        {"DIHost", "0"},
        {"DIIn1", "0"},
        {"DIIn2", "0"},
        {"DIIn3", "0"},
        {"DIIn4", "0"},
        {"DIConv", "0"},
    };
    // Values are stored as given here, so they must already be in canonical form.
    for (const auto& kv : values)
        c.Values.insert(kv[0], kv[1]);
    // Routes carry no status, and their second member stays empty.
    c.Routes = {{{"GPRMC", "01", "0", "30", "0000000000000000"}, {}},
                {{"IIMWV", "04", "2", "11", "0000000000000000"}, {}}};
    // The empty Rev field is allowed, because Rev is an optional choice.
    TSimEntry mb{{"1", "100", "H", "I", "", "1", "P", "B", "ENG"}, {}};
    mb.Status = PollStatus(mb);
    c.Modbus = {mb};
    c.Mobs = {{{"970123456"}, "V"}};
    // Only slot 0 is set here; slots 1 and 2 keep whatever TSimDataSource holds by default.
    c.DataSources[0] = {"1", 0};
    return c;
}
