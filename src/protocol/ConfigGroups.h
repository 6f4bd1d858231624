#pragma once
// Every "$PKWM" configuration group, described once as data.
//
// A group is one command word with its fields in wire order. The same rows drive
//   - the readout:  "$PKWMSP,R,0,1,2,3,5"  -> ReadGroupReply(): ParseField() of each field
//                   into the model (protocol/Readout.h, which also owns the named
//                   exceptions below);
//   - the commands: "$PKWMSP,C,0,1,2,3,5"  <- FormatCommand(): one FormatField() per field
//                   (protocol/Commands.h), acknowledged by a sentence of kind Ack;
//   - the file:     section "Configuration", key IniKey, default IniDefault, in the order
//                   ConfigFileFields() gives (not the wire order);
//   - front ends:   FindConfigField("BaudIn1") or FindIniField("Baud In1") to reach a
//                   field by name.
//
// Walking the table, e.g. the file writer:
//     for (const TConfigField* f : ConfigFileFields())
//         Write(f->IniKey, FormatField(*f, Config));          // "Baud Out2" = "3"
// and a reader, key by key (with the file's own number rules and FileGroup):
//     for (const TConfigField* f : ConfigFileFields()) {
//         const QByteArray text = Read(f->IniKey, f->IniDefault);
//         if (f->Number) Config.*f->Number = ...; else Config.*f->Text = text.left(f->Width);
//     }
// A field's value in the model:  Config.*f->Number  (numeric)  or  Config.*f->Text  (text).
//
// Named exceptions, visible in the rows:
//   - wfConst fields are not in the model: PKWMCF's field 2 (always 3, not read in a reply)
//     and the "M" / "S" selector of the two Modbus commands.
//   - wfSA: a source address; a reply's "-" stores 255. Commands send the number.
//   - wfDataSource: PKWMDS carries one slot per sentence (slot, source, NAME); it has its
//     own reader and formatter (Readout.h, Commands.h) and its own file section.
//   - PKWMMB's replies are the Modbus mode and the table entries (Readout.h); the two
//     Modbus rows here are the commands and the file keys.
//   - The file's "Config Version" key (ConfigFileVersionKey, written as 1, not read) has no
//     field; the source addresses (PKWMNA) are never in the file.

#include "config/MuxConfig.h"
#include "nmea/Nmea.h"

#include <QByteArray>
#include <cstdint>
#include <span>
#include <vector>

enum TWireForm : uint8_t {
    wfDec,        // decimal number
    wfHex,        // hexadecimal, upper case, at least Width digits (a reply: 1..8 digits)
    wfText,       // text of at most Width characters; a longer reply value is skipped
    wfSA,         // decimal NMEA 2000 source address; "-" in a reply means 255
    wfConst,      // the constant Const, not in the model (not read from a reply)
    wfDataSource, // PKWMDS: slot, source character, NAME (handled by name)
};

// How the file reads a key that does not convert.
enum TFileGroup : uint8_t {
    fgNone = 0, // the key takes its default
    fgA = 1,    // hexadecimal group A: this and the following keys of group A stay unchanged
    fgB = 2,    // hexadecimal group B: likewise
};

struct TConfigField {
    const char* Name;             // the model member's name, e.g. "BaudIn1"
    quint32 TMuxConfig::*Number;  // numeric member (wfDec, wfHex, wfSA), else nullptr
    QByteArray TMuxConfig::*Text; // text member (wfText), else nullptr
    TWireForm Form;
    uint8_t Width;      // wfHex: digits written; wfText: maximum length
    const char* Const;  // wfConst: the text sent
    const char* IniKey; // key in section "Configuration"; nullptr: not in the file
    const char* IniDefault;
    TFileGroup FileGroup;
    uint8_t FileOrder; // position among the file's keys (1 first); 0 not in the file
};

enum TConfigGroupId : uint8_t {
    cgCF,
    cgSP,
    cgID,
    cgUI,
    cgDR,
    cgIN,
    cgPR,
    cgOP,
    cgCNV,
    cgNO,
    cgNF,
    cgND,
    cgNA,
    cgMBMode,
    cgMBSlave,
    cgDS,
    cgCount
};

struct TConfigGroup {
    TConfigGroupId Id;
    TPKWMCmd Kind;    // the kind of its replies and of its acknowledgement
    const char* Word; // "$PKWMSP"
    TPKWMCmd Ack;     // what ends the wait after a change (PKWMRDY always does too)
    bool N2KOnly;     // only models with NMEA 2000 have it
    bool FullSend;    // part of the full-configuration send (in table order)
    std::span<const TConfigField> Fields; // in wire order, after "R" / "C"
};

// All groups, index = TConfigGroupId; the order is the full-configuration send's order.
std::span<const TConfigGroup> ConfigGroups();
const TConfigGroup& ConfigGroup(TConfigGroupId Id);
// The group whose replies are read field by field; nullptr for kinds with their own reader
// (PKWMMB, PKWMDS, the tables) or no configuration.
const TConfigGroup* ReplyGroup(TPKWMCmd Kind);

// Every field with a file key, in the file's key order.
const std::vector<const TConfigField*>& ConfigFileFields();
const TConfigField* FindConfigField(const char* Name);
const TConfigField* FindIniField(const QByteArray& IniKey);
// The group a field belongs to.
const TConfigGroup& GroupOf(const TConfigField& F);
inline constexpr const char* ConfigFileVersionKey = "Config Version";

// The field's value as a command carries it (also the file's form: decimal, "%0.2X" /
// "%0.8X", text; a wfConst gives its constant).
QByteArray FormatField(const TConfigField& F, const TMuxConfig& C);
// A reply value into the model. False when it is not a number of the field's form (the
// caller reports the parameter error); a text longer than Width is skipped (true, unchanged).
bool ParseField(const TConfigField& F, const QByteArray& Value, TMuxConfig& C);
// Reply number forms: decimal digits only (fits 32 bits); hexadecimal 1..MaxDigits digits of
// either case, no prefix.
bool ParseDecimal(const QByteArray& Text, quint32& Value);
bool ParseHex(const QByteArray& Text, quint64& Value, int MaxDigits);
// "%0.<Digits>X" of Value.
QByteArray HexText(quint64 Value, int Digits);
