/*
 * Lists every flag bit that a control shows, as one constant table, and maps between controls,
 * words, model members and configuration groups. Box builds a check-box row and List builds a
 * two-item list row. The ZDA row is written out in full because it alone has a separate NMEA 2000
 * caption. FlagWordMember gives the quint32 member a word lives in, and FlagWordGroup gives the
 * group whose command sends it. Both route words map to cgDR, so a change to either sends both
 * route bytes in one sentence.
 */
#include "protocol/FlagWords.h"

#include <cstring>

namespace {

// A check box with no items and no second caption; N2KOnly defaults to false.
constexpr TFlagBit Box(TFlagWord W, uint8_t Bit, const char* Control, const char* Caption,
                       bool N2KOnly = false) {
    return {W, Bit, Control, Caption, nullptr, nullptr, N2KOnly, nullptr};
}
// A list row: Item0 is shown while the bit is clear and Item1 while it is set. A list row is never
// N2KOnly.
constexpr TFlagBit List(TFlagWord W, uint8_t Bit, const char* Control, const char* Caption,
                        const char* Item0, const char* Item1) {
    return {W, Bit, Control, Caption, Item0, Item1, false, nullptr};
}

// Rows are grouped by word, and FlagBitsOf keeps this order. Bit must be 0..31, because each word
// is a quint32 member.
constexpr TFlagBit Bits[] = {
    // Option word. Bit 1 has no control (input 1 in a SeaTalk mode); 7, 8, 13, 17-31 unused.
    List(fwOptions, 0, "cbModeFilter", "No Match:", "Default", "Block"),
    Box(fwOptions, 2, "chbOptRawST", "Raw SeaTalk (PKWMST)"),
    Box(fwOptions, 3, "chbPrioGPSStatus", "Check GPS status"),
    Box(fwOptions, 4, "chbOptNoPinning", "Suppress GPS pinning"),
    Box(fwOptions, 5, "chbOptTAGBlocks", "TAG Blocks"),
    Box(fwOptions, 6, "chbNmeaV15", "Output NMEA V1.5"),
    Box(fwOptions, 9, "chbOptAISMobAlarm", "AIS MOB Alarm"),
    Box(fwOptions, 10, "chbOptStDepthM", "SeaTalk depth in meters"),
    Box(fwOptions, 11, "chbNoDiv", "Ignore Divisor"),
    Box(fwOptions, 12, "chbOptAIStoGNSS", "AIS Own Position to GPS data"),
    Box(fwOptions, 14, "chbOptModbusError", "Enable Diagnostics"),
    List(fwOptions, 15, "cbTrueWind", "Speed source for True Wind:", "STW", "SOG"),
    Box(fwOptions, 16, "chbIntVariation", "Use internal variation table"),

    // Conversion word; bits 13-31 unused.
    Box(fwConversions, 0, "chbCnvHDGConv", "Heading Magnetic <--> True (HDG <--> HDT)"),
    Box(fwConversions, 1, "chbCnvRevHdng", "Reverse Heading  (HDM/HDG/HDT/THS)"),
    Box(fwConversions, 2, "chbCnvCOGtoHDT", "COG to True Heading (VTG -> HDT)"),
    Box(fwConversions, 3, "chbCnvVWRtoMWV", "VWR <--> MWV"),
    Box(fwConversions, 4, "chbCnvReltoTheorWind", "Apparent to True Wind (MWV,R -> MWV,T)"),
    Box(fwConversions, 5, "chbCnvWindDir", "Calculate Wind Direction (MWV,T -> MWD)"),
    Box(fwConversions, 6, "chbCnvRevWind", "Reverse Wind Angle (MWV)"),
    Box(fwConversions, 7, "chbCnvVTGConv", "GPS Speed to Log Speed (VTG -> VHW)"),
    Box(fwConversions, 8, "chbCnvVHWConv", "Log Speed to GPS Speed (VHW -> VTG)"),
    Box(fwConversions, 9, "chbCnvRevSpeed", "Reverse Speed (VBW)"),
    Box(fwConversions, 10, "chbCnvHDGInVHW", "Combine Heading and Speed into VHW"),
    Box(fwConversions, 11, "chbCnvHDTtoTHS", "HDT <-> THS"),
    Box(fwConversions, 12, "chbCnvTLLtoWPL", "TLL to WPL"),

    // NMEA 2000 option word; bits 18-29 unused.
    Box(fwN2kOptions, 0, "chbTxRMC", "RMC"),
    Box(fwN2kOptions, 1, "chbTxGGA", "GGA"),
    Box(fwN2kOptions, 2, "chbTxGLL", "GLL"),
    Box(fwN2kOptions, 3, "chbTxVTG", "VTG"),
    Box(fwN2kOptions, 4, "chbTxGSx", "GSx"),
    Box(fwN2kOptions, 5, "chbTxRMB", "RMB"),
    Box(fwN2kOptions, 6, "chbTxAPB", "APB"),
    Box(fwN2kOptions, 7, "chbTxXTE", "XTE"),
    Box(fwN2kOptions, 8, "chbTxBWX", "BWx"),
    {fwN2kOptions, 9, "chbTxZDA", "ZDA", nullptr, nullptr, false, "ZDA/PGN 126992"},
    List(fwN2kOptions, 10, "cbDepth", "Depth:", "DPT", "DBT"),
    Box(fwN2kOptions, 11, "chbGNSS10Hz", "10 Hz", true),
    List(fwN2kOptions, 12, "cbAttitude", "Attitude:", "XDR", "PFEC"),
    Box(fwN2kOptions, 13, "chbTxZTG", "ZTG", true),
    Box(fwN2kOptions, 14, "chbSpeed10Hz", "VBW/VHW (Speed) at 10 Hz", true),
    Box(fwN2kOptions, 15, "chbTxMDA", "MDA"),
    List(fwN2kOptions, 16, "cbTrueHeading", "True heading:", "HDT", "THS"),
    Box(fwN2kOptions, 17, "chbCnvTLLtoPGN130074", "TLL to PGN 130074", true),
    Box(fwN2kOptions, 30, "chbConvUnknownPGNs", "From unknown PGN's"),
    Box(fwN2kOptions, 31, "chbConvAllPGNs", "From all PGN's"),

    // Default routes; bits 5 and 6 unused. No captions: the boxes stand in a grid.
    Box(fwDefRouteOut1, 0, "chbRouteIn1Out1", ""),
    Box(fwDefRouteOut1, 1, "chbRouteIn2Out1", ""),
    Box(fwDefRouteOut1, 2, "chbRouteIn3Out1", ""),
    Box(fwDefRouteOut1, 3, "chbRouteIn4Out1", ""),
    Box(fwDefRouteOut1, 4, "chbRouteConvOut1", ""),
    Box(fwDefRouteOut1, 7, "chbRouteN2KOut1", "", true),
    Box(fwDefRouteOut2, 0, "chbRouteIn1Out2", ""),
    Box(fwDefRouteOut2, 1, "chbRouteIn2Out2", ""),
    Box(fwDefRouteOut2, 2, "chbRouteIn3Out2", ""),
    Box(fwDefRouteOut2, 3, "chbRouteIn4Out2", ""),
    Box(fwDefRouteOut2, 4, "chbRouteConvOut2", ""),
    Box(fwDefRouteOut2, 7, "chbRouteN2KOut2", "", true),
};

} // namespace

std::span<const TFlagBit> FlagBits() {
    return Bits;
}

// Returns a new vector on each call. For example, fwDefRouteOut1 gives six rows: bits 0..4 and bit
// 7.
std::vector<const TFlagBit*> FlagBitsOf(TFlagWord Word) {
    std::vector<const TFlagBit*> out;
    for (const TFlagBit& b : Bits)
        if (b.Word == Word) out.push_back(&b);
    return out;
}

// Control names in the table are unique, so the first match is the only one. A name outside the
// table, such as an unrelated widget, gives nullptr.
const TFlagBit* FindFlagBit(const char* Control) {
    for (const TFlagBit& b : Bits)
        if (std::strcmp(b.Control, Control) == 0) return &b;
    return nullptr;
}

// Used as Config.*FlagWordMember(w). The fallback to Options after the switch is reached only for
// a value outside the enum.
quint32 TMuxConfig::*FlagWordMember(TFlagWord Word) {
    switch (Word) {
    case fwOptions: return &TMuxConfig::Options;
    case fwConversions: return &TMuxConfig::Conversions;
    case fwN2kOptions: return &TMuxConfig::N2kOptions;
    case fwDefRouteOut1: return &TMuxConfig::DefRouteOut1;
    case fwDefRouteOut2: return &TMuxConfig::DefRouteOut2;
    }
    return &TMuxConfig::Options;
}

// Both route words give cgDR, whose fields carry DefRouteOut1 and DefRouteOut2 together with the
// output modes. The fallback to cgOP is reached only for a value outside the enum.
TConfigGroupId FlagWordGroup(TFlagWord Word) {
    switch (Word) {
    case fwOptions: return cgOP;
    case fwConversions: return cgCNV;
    case fwN2kOptions: return cgNO;
    case fwDefRouteOut1:
    case fwDefRouteOut2: return cgDR;
    }
    return cgOP;
}
