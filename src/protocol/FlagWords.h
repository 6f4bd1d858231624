#pragma once
// Every bit of the option, conversion, NMEA 2000 option and default-route words that a
// control shows, described once: the word, the bit, the control's objectName and caption.
//
// The refresh sets each control from its bit, a click sets the bit from the control and
// sends the word's group (ConfigGroups.h: FlagWordGroup()). Bits no control shows travel
// unchanged: the whole word is stored and sent back.
//
//     for (const TFlagBit& b : FlagBits())
//         if (auto* box = Window.findChild<QCheckBox*>(b.Control))
//             box->setChecked(TestFlag(Config.*FlagWordMember(b.Word), b.Bit));
//
// A list control that stands for one bit (Item0 / Item1 set) selects position 1 when the
// bit is set. Route words: a click on any route box sets all six known bits of both words
// from their boxes (FlagBitsOf(fwDefRouteOut1) and FlagBitsOf(fwDefRouteOut2)); bits 5 and 6 keep
// their values.

#include "config/MuxConfig.h"
#include "protocol/ConfigGroups.h"

#include <span>
#include <vector>

enum TFlagWord : uint8_t {
    fwOptions,      // Options, "$PKWMOP"
    fwConversions,  // Conversions, "$PKWMCNV"
    fwN2kOptions,   // N2kOptions, "$PKWMNO"
    fwDefRouteOut1, // DefRouteOut1, "$PKWMDR"
    fwDefRouteOut2, // DefRouteOut2, "$PKWMDR"
};

struct TFlagBit {
    TFlagWord Word;
    uint8_t Bit;
    const char* Control;    // objectName of the check box or list
    const char* Caption;    // check box caption, or the list's label
    const char* Item0;      // list controls: item of position 0 (bit clear); else nullptr
    const char* Item1;      // list controls: item of position 1 (bit set)
    bool N2KOnly;           // shown only on models with NMEA 2000
    const char* CaptionN2K; // another caption on models with NMEA 2000; nullptr: the same
};

std::span<const TFlagBit> FlagBits();
// The bits of one word, in table order.
std::vector<const TFlagBit*> FlagBitsOf(TFlagWord Word);
const TFlagBit* FindFlagBit(const char* Control);
quint32 TMuxConfig::*FlagWordMember(TFlagWord Word);
TConfigGroupId FlagWordGroup(TFlagWord Word);

// Option bits with a meaning beyond their control.
enum : uint8_t {
    OptBlockNoMatch = 0, // "No Match:" "Block" (routing tab)
    OptSeaTalkIn1 = 1,   // set by the input-mode change: input 1 in a SeaTalk mode
    OptAISMob = 9,       // input 4 becomes the AIS MOB mute input; tab "AIS MOB Alarm"
    OptTrueWindSOG = 15, // enabled only while conversion bit 4 is set
    CnvRelToTrueWind = 4,
    CnvTLLtoWPL = 12,         // enables N2K option bit 17
    N2kOptTLLtoPGN130074 = 17 // enabled only while conversion bit 12 is set
};
