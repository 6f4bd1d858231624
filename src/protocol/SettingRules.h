#pragma once
// What each "Configuration" key may hold, as the window's controls allow it, described once:
// the lists (a value is a position in the list's items), the ranges, the talker ID and
// unique ID characters and the bit words. The window's lists take their items from here,
// its edits check through here, and hnxctl's set, load, keys and the settings reference
// use the same rows.
//
//     if (const QString why = SettingProblem(*f, "P1", true); !why.isEmpty())
//         ...                      // "Talker ID1: "P1" may not start with P"

#include "config/MuxConfig.h"
#include "protocol/ConfigGroups.h"
#include "protocol/FlagWords.h"

#include <QString>
#include <QStringList>
#include <optional>

enum TSettingKind : uint8_t {
    skList,     // a position in SettingItems()
    skRange,    // a number Min..Max
    skTalkerID, // empty, or two letters or digits not starting with P
    skUniqueID, // at most 12 letters or digits
    skWord,     // a bit word of at most Max; the bits are in FlagWords.h
};

struct TSettingRule {
    const char* Field; // TConfigField::Name
    TSettingKind Kind;
    const char* Caption; // what the key sets, e.g. "speed of input 1"
    quint32 Min = 0, Max = 0;
};

// The rule of a field with a file key (every such field has one).
const TSettingRule& SettingRule(const TConfigField& F);
// The items of a list field in position order (empty for other kinds). Models with NMEA 2000
// offer more input-1 modes and priorities.
QStringList SettingItems(const TConfigField& F, bool HasN2K);
// The bit word a field holds, if any.
std::optional<TFlagWord> FlagWordOf(const TConfigField& F);

// Empty when Value may be stored in F on this model; else the refusal with its rule, e.g.
// "Baud Out2: "9" is not a position 0..5". InFile: a file's value (a Modbus slave address
// of 0 there means none and is not sent).
QString SettingProblem(const TConfigField& F, quint32 Value, bool HasN2K, bool InFile = false);
QString SettingProblem(const TConfigField& F, const QByteArray& Text, bool HasN2K);

// The value of a command-line assignment: decimal, or "$"/"0x" hexadecimal, for numbers;
// hexadecimal digits for the bit words. False when it is not of the field's form.
bool ParseSettingNumber(const TConfigField& F, const QByteArray& Text, quint32& Value);

// The window's checks of its edits, here so that every path uses them.
// The Modbus slave address of the edit: 1..247.
bool ValidSlaveAddress(quint32 Address);
// Unique ID characters: letters and digits, at most 12.
bool ValidUniqueID(const QByteArray& Text);

// A bit of a word by the name SettingBitName() gives, its caption or its number.
const TFlagBit* FindSettingBit(TFlagWord Word, const QByteArray& Name);
// "TAGBlocks" for chbOptTAGBlocks: the control's name without its kind and tab prefixes.
QByteArray SettingBitName(const TFlagBit& B);

// While input 1 is in a SeaTalk mode it has no speed of its own: the window shows none, and
// a save and a full send carry 0.
bool SeaTalkIn1(const TMuxConfig& C);
void ApplySeaTalkSpeed(TMuxConfig& C);
