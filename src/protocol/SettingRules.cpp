/*
 * Keeps one rule row per configuration key and the checks built on those rows. SettingRule finds a
 * field's row by name, SettingItems gives a list field's items, and the SettingProblem overloads
 * turn a number or a text into either an empty string or a refusal that names the field's IniKey.
 * Text goes through ParseSettingNumber and then the numeric check, so typed, file and command-line
 * values meet the same limits. Bit words are found through FlagWordOf, and their bits through
 * FindSettingBit, using names from SettingBitName. The SeaTalk helpers clear input 1's speed while
 * that input is in a SeaTalk mode.
 */
#include "protocol/SettingRules.h"

#include "protocol/Identity.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

// The lists, in position order. The window shows the marked items in its language; the
// core, hnxctl and the files keep them as written.
const char* const BaudItems[] = {"4800", "9600", "19200", "38400", "57600", "115200"};
// QT_TRANSLATE_NOOP only marks these texts for translation; Items returns them unchanged, as
// written.
const char* const PrioTimeoutItems[] = {
    QT_TRANSLATE_NOOP("TSettingItems", "1 sec."),  QT_TRANSLATE_NOOP("TSettingItems", "2 sec."),
    QT_TRANSLATE_NOOP("TSettingItems", "3 sec."),  QT_TRANSLATE_NOOP("TSettingItems", "5 sec."),
    QT_TRANSLATE_NOOP("TSettingItems", "10 sec."), QT_TRANSLATE_NOOP("TSettingItems", "30 sec.")};
const char* const HostDataItems[] = {QT_TRANSLATE_NOOP("TSettingItems", "No"),
                                     QT_TRANSLATE_NOOP("TSettingItems", "Yes"),
                                     QT_TRANSLATE_NOOP("TSettingItems", "Override")};
// Seven items, so PrioN2K accepts positions 0..6.
const char* const PrioN2KItems[] = {"--", "1", "2", "3", "4", "5", "DI"};
const char* const ModbusModeItems[] = {QT_TRANSLATE_NOOP("TSettingItems", "Off"),
                                       QT_TRANSLATE_NOOP("TSettingItems", "Master"),
                                       QT_TRANSLATE_NOOP("TSettingItems", "Slave")};
// A stored value is its position here (0..33 for these 34 items), so inserting or reordering an
// item changes what every stored number means.
const char* const DevFuncItems[] = {
    QT_TRANSLATE_NOOP("TSettingItems", "NMEA 0183 Gateway"),
    QT_TRANSLATE_NOOP("TSettingItems", "PC Gateway"),
    QT_TRANSLATE_NOOP("TSettingItems", "AIS"),
    QT_TRANSLATE_NOOP("TSettingItems", "AIS (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Autopilot"),
    QT_TRANSLATE_NOOP("TSettingItems", "Depth"),
    QT_TRANSLATE_NOOP("TSettingItems", "Depth & Speed"),
    QT_TRANSLATE_NOOP("TSettingItems", "Display/User Interface/Plotter"),
    QT_TRANSLATE_NOOP("TSettingItems", "DSC (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "ECDIS ( < V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "ECS (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "EPIRB"),
    QT_TRANSLATE_NOOP("TSettingItems", "EPIRB (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "General Purpose Display (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Heading (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Ownship Attitude"),
    QT_TRANSLATE_NOOP("TSettingItems", "Integrated Instruments (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Integrated Navigation (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Integrated Navigation System"),
    QT_TRANSLATE_NOOP("TSettingItems", "Man Overboard"),
    QT_TRANSLATE_NOOP("TSettingItems", "MF/HF Radio (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Ownship Position (GNSS)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Ownship Position (Loran C)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Radar"),
    QT_TRANSLATE_NOOP("TSettingItems", "Rudder"),
    QT_TRANSLATE_NOOP("TSettingItems", "Satellite Communications"),
    QT_TRANSLATE_NOOP("TSettingItems", "Speed"),
    QT_TRANSLATE_NOOP("TSettingItems", "Turn Rate (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "VHF Radio with DSC"),
    QT_TRANSLATE_NOOP("TSettingItems", "Voyage Data Recorder"),
    QT_TRANSLATE_NOOP("TSettingItems", "Voyage Data Recorder (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Water Temperature"),
    QT_TRANSLATE_NOOP("TSettingItems", "Weather Instrument (< V2)"),
    QT_TRANSLATE_NOOP("TSettingItems", "Wind/Pressure/Humidity")};

// N is deduced from the array, so every list keeps its own length without a separate count.
template <std::size_t N> QStringList Items(const char* const (&List)[N]) {
    QStringList out;
    for (const char* s : List)
        out << QString::fromLatin1(s);
    return out;
}

// List rows leave Min and Max at 0, because a list is checked against its item count, not a range.
constexpr TSettingRule List(const char* Field, const char* Caption) {
    return {Field, skList, Caption, 0, 0};
}

// Rows are found by their Field name, and the first match wins; the talker-ID and unique-ID rows
// keep the default Min and Max of 0, which no check of theirs reads.
const TSettingRule Rules[] = {
    List("PrioTimeout", "priority time-out"),
    List("BaudIn1", "speed of input 1 (0 while input 1 is in a SeaTalk mode)"),
    List("BaudIn2", "speed of input 2"),
    List("BaudIn3", "speed of input 3"),
    List("BaudIn4Out1", "speed of input 4 and output 1 (one port)"),
    List("BaudOut2", "speed of output 2"),
    {"TalkID1", skTalkerID, "talker ID that replaces the talker of input 1 (empty: none)"},
    {"TalkID2", skTalkerID, "talker ID that replaces the talker of input 2 (empty: none)"},
    {"TalkID3", skTalkerID, "talker ID that replaces the talker of input 3 (empty: none)"},
    {"TalkID4", skTalkerID, "talker ID that replaces the talker of input 4 (empty: none)"},
    {"TalkIDConv", skTalkerID, "talker ID of the conversions' sentences (empty: none)"},
    {"UID", skUniqueID, "unique ID: the multiplexer's source-tag name"},
    {"DefRouteOut1", skWord, "inputs routed to output 1 by default", 0, 0xFF},
    {"DefRouteOut2", skWord, "inputs routed to output 2 by default", 0, 0xFF},
    List("ModeOut1", "Host Data on output 1"),
    List("ModeOut2", "Host Data on output 2"),
    List("ModeIn1", "mode of input 1"),
    List("ModeIn2", "mode of input 2"),
    List("ModeIn3", "mode of input 3"),
    List("ModeIn4", "mode of input 4"),
    List("PrioIn1", "priority of input 1"),
    List("PrioIn2", "priority of input 2"),
    List("PrioIn3", "priority of input 3"),
    List("PrioIn4", "priority of input 4"),
    List("PrioN2K", "priority of the NMEA 2000 input"),
    {"Options", skWord, "option word", 0, 0xFFFFFFFF},
    {"Conversions", skWord, "conversion word", 0, 0xFFFFFFFF},
    {"N2kOptions", skWord, "NMEA 2000 option word", 0, 0xFFFFFFFF},
    List("ModbusMode", "Modbus mode"),
    {"ModbusSlvAddr", skRange, "Modbus slave address (slave mode; 0 in a file: none)", 1, 247},
    List("DevFuncHost", "NMEA 2000 device function of the host"),
    List("DevFuncIn1", "NMEA 2000 device function of input 1"),
    List("DevFuncIn2", "NMEA 2000 device function of input 2"),
    List("DevFuncIn3", "NMEA 2000 device function of input 3"),
    List("DevFuncIn4", "NMEA 2000 device function of input 4"),
    List("DevFuncConv", "NMEA 2000 device function of the conversions"),
    {"DIHost", skRange, "NMEA 2000 device instance of the host", 0, 255},
    {"DIIn1", skRange, "NMEA 2000 device instance of input 1", 0, 255},
    {"DIIn2", skRange, "NMEA 2000 device instance of input 2", 0, 255},
    {"DIIn3", skRange, "NMEA 2000 device instance of input 3", 0, 255},
    {"DIIn4", skRange, "NMEA 2000 device instance of input 4", 0, 255},
    {"DIConv", skRange, "NMEA 2000 device instance of the conversions", 0, 255},
};

// An exact, case-sensitive comparison of the field's Name.
bool Is(const TConfigField& F, const char* Name) {
    return std::strcmp(F.Name, Name) == 0;
}

// ASCII letters and digits only, independent of the locale.
bool IsAlnum(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9');
}

// Builds the refusal as: IniKey, a space-free colon, the value in double quotes, then the rule
// text.
QString Refusal(const TConfigField& F, const QByteArray& Text, const QString& Rule) {
    return QStringLiteral("%1: \"%2\" %3")
        .arg(QLatin1String(F.IniKey), QString::fromLatin1(Text), Rule);
}

} // namespace

const TSettingRule& SettingRule(const TConfigField& F) {
    for (const TSettingRule& r : Rules)
        if (Is(F, r.Field)) return r;
    // A field without a row gets a range of 0..0xFFFFFFFF, so any 32-bit value passes; being
    // static, the returned reference stays valid.
    static const TSettingRule none{"", skRange, "", 0, 0xFFFFFFFF};
    return none;
}

QStringList SettingItems(const TConfigField& F, bool HasN2K) {
    const QByteArray n(F.Name);
    // The order matters: "ModeIn1" is tested before the "ModeIn" prefix, so only input 1 gets the
    // model-dependent list, and inputs 2..4 get the first six modes (positions 0..5) without the
    // SeaTalk positions 6 and 7.
    if (n.startsWith("Baud")) return Items(BaudItems);
    if (n == "PrioTimeout") return Items(PrioTimeoutItems);
    if (n.startsWith("ModeOut")) return Items(HostDataItems);
    if (n == "ModeIn1") return InputModeItems(HasN2K);
    if (n.startsWith("ModeIn")) return InputModeItems(false).mid(0, 6);
    if (n == "PrioN2K") return Items(PrioN2KItems);
    if (n.startsWith("PrioIn")) return PriorityItems(HasN2K);
    if (n == "ModbusMode") return Items(ModbusModeItems);
    if (n.startsWith("DevFunc")) return Items(DevFuncItems);
    return {};
}

std::optional<TFlagWord> FlagWordOf(const TConfigField& F) {
    // A field holds a bit word when its Number is that word's member number.
    for (TFlagWord w : {fwOptions, fwConversions, fwN2kOptions, fwDefRouteOut1, fwDefRouteOut2})
        if (F.Number == FlagWordMember(w)) return w;
    return std::nullopt;
}

QString SettingProblem(const TConfigField& F, quint32 Value, bool HasN2K, bool InFile) {
    const TSettingRule& r = SettingRule(F);
    // The refusal shows hex fields in hex at the field's width, and all other fields in decimal.
    const QByteArray text = F.Form == wfHex ? HexText(Value, F.Width) : QByteArray::number(Value);
    switch (r.Kind) {
    case skList: {
        const qsizetype n = SettingItems(F, HasN2K).size();
        // Example: the speed lists have 6 items, so 5 passes and 6 is refused with "0..5".
        if (Value < quint32(n)) return {};
        return Refusal(F, text, QStringLiteral("is not a position 0..%1 of its list").arg(n - 1));
    }
    case skRange:
        // A Modbus slave address of 0 passes only when it comes from a file; a typed 0 is refused.
        if ((Value >= r.Min && Value <= r.Max) || (InFile && Value == 0 && Is(F, "ModbusSlvAddr")))
            return {};
        return Refusal(F, text, QStringLiteral("is not %1..%2").arg(r.Min).arg(r.Max));
    case skWord:
        // Only the upper bound is checked: 256 in a word whose Max is 0xFF is refused.
        if (Value <= r.Max) return {};
        return Refusal(F, text,
                       QStringLiteral("is not 00..%1").arg(QLatin1String(HexText(r.Max, 2))));
    case skTalkerID:
    // Text kinds have no numeric rule and pass here.
    case skUniqueID: break;
    }
    return {};
}

QString SettingProblem(const TConfigField& F, const QByteArray& Text, bool HasN2K) {
    if (F.Text) {
        if (SettingRule(F).Kind == skUniqueID) {
            if (ValidUniqueID(Text)) return {};
            return Refusal(F, Text, QStringLiteral("may hold only letters and digits, at most 12"));
        }
        // Computed once, because the valid and the proprietary cases both need it.
        const bool letters = std::all_of(Text.begin(), Text.end(), IsAlnum);
        // A talker ID of valid form passes only when it is all letters and digits; a proprietary
        // one that is all letters and digits gets its own refusal, and every other case gets the
        // general one.
        switch (CheckTalkerID(Text)) {
        case tiEmpty: return {};
        case tiValid:
            if (letters) return {};
            break;
        case tiProprietary:
            if (letters) return Refusal(F, Text, QStringLiteral("may not start with P"));
            break;
        case tiIllegal: break;
        }
        return Refusal(F, Text, QStringLiteral("is not two letters or digits (or empty)"));
    }
    quint32 v = 0;
    if (!ParseSettingNumber(F, Text, v))
        return Refusal(F, Text,
                       F.Form == wfHex ? QStringLiteral("is not a hexadecimal word")
                                       : QStringLiteral("is not a number"));
    // InFile stays false, so a Modbus slave address of 0 typed as text is refused.
    return SettingProblem(F, v, HasN2K);
}

bool ParseSettingNumber(const TConfigField& F, const QByteArray& Text, quint32& Value) {
    quint64 h = 0;
    // Bit-word fields take bare hex digits only; the "$" and "0x" prefixes are accepted only for
    // numbers.
    if (F.Form == wfHex) {
        if (!ParseHex(Text, h, 8)) return false;
        // At most 8 hex digits fit 32 bits, so the cast loses nothing.
        Value = static_cast<quint32>(h);
        return true;
    }
    // Example: "$1F" and "0x1F" both give 31, and "31" gives 31 by the decimal path.
    if (Text.startsWith('$') && ParseHex(Text.mid(1), h, 8)) {
        Value = static_cast<quint32>(h);
        return true;
    }
    if (Text.startsWith("0x") && ParseHex(Text.mid(2), h, 8)) {
        Value = static_cast<quint32>(h);
        return true;
    }
    return ParseDecimal(Text, Value);
}

bool ValidSlaveAddress(quint32 Address) {
    return Address >= 1 && Address <= 247;
}

bool ValidUniqueID(const QByteArray& Text) {
    // An empty text passes, and the length limit is TMuxConfig::UIDLen.
    return Text.size() <= TMuxConfig::UIDLen && std::all_of(Text.begin(), Text.end(), IsAlnum);
}

QByteArray SettingBitName(const TFlagBit& B) {
    QByteArray n(B.Control);
    for (const char* prefix : {"chb", "cb"})
        if (n.startsWith(prefix)) {
            n.remove(0, qsizetype(std::strlen(prefix)));
            break;
        }
    for (const char* prefix : {"Opt", "Cnv"})
        if (n.startsWith(prefix) && n.size() > 3 && n[3] >= 'A' && n[3] <= 'Z') {
            n.remove(0, 3);
            break;
        }
    return n;
}

const TFlagBit* FindSettingBit(TFlagWord Word, const QByteArray& Name) {
    bool number = false;
    // Name is matched by bit number only when the whole of Name is a number; otherwise number
    // stays false and only the name and caption tests apply.
    const int bit = Name.toInt(&number);
    for (const TFlagBit* b : FlagBitsOf(Word))
        if ((number && b->Bit == bit) ||
            SettingBitName(*b).compare(Name, Qt::CaseInsensitive) == 0 ||
            (*b->Caption && Name.compare(b->Caption, Qt::CaseInsensitive) == 0))
            return b;
    return nullptr;
}

bool SeaTalkIn1(const TMuxConfig& C) {
    // Input mode positions 6 "SeaTalk" and 7 "SeaTalk-STNG".
    return C.ModeIn1 == 6 || C.ModeIn1 == 7;
}

void ApplySeaTalkSpeed(TMuxConfig& C) {
    // Only the SeaTalk modes clear the speed; any other mode leaves BaudIn1 as it is.
    if (SeaTalkIn1(C)) C.BaudIn1 = 0;
}
