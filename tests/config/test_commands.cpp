// Change sentences formatted from the model: one row per change, the exact sentence.

#include "protocol/Commands.h"
#include "protocol/FlagWords.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Looks the control up by name and sets or clears its bit in the word that FlagWordMember points
// to. ASSERT_TRUE returns from this void helper when the lookup fails, so an unknown name ends the
// helper before the null entry is used.
void SetBit(TMuxConfig& C, const char* Control, bool Value) {
    const TFlagBit* b = FindFlagBit(Control);
    ASSERT_TRUE(b) << Control;
    SetFlag(C.*FlagWordMember(b->Word), b->Bit, Value);
}

// Formats the whole group that owns the control's flag word, so a case built on one control still
// expects every field of that group, not just the bit it changed.
QByteArray BitCommand(const TMuxConfig& C, const char* Control) {
    return FormatCommand(FlagWordGroup(FindFlagBit(Control)->Word), C);
}

} // namespace

TEST(Commands, EachGroupIsSentWhole) {
    struct Case {
        const char* What;
        std::function<QByteArray(TMuxConfig&)> Change; // changes the model, gives the command
        QByteArray Expected;
    };
    // Every row starts from a default model, so the fields a row does not touch print their
    // defaults; that is why most expected sentences carry zeros or empty fields.
    const Case cases[] = {
        {"priority time-out 10 sec.",
         [](TMuxConfig& C) {
             C.PrioTimeout = 4;
             return FormatCommand(cgCF, C);
         },
         "$PKWMCF,C,3,4"},
        {"output 1 at 57600 (shared with input 4)",
         [](TMuxConfig& C) {
             // The fields follow the sentence's order, not the order of assignment: BaudIn4Out1 =
             // 4 is the fourth value and BaudOut2 = 3 the fifth, which gives 0,0,0,4,3.
             C.BaudOut2 = 3;
             C.BaudIn4Out1 = 4;
             return FormatCommand(cgSP, C);
         },
         "$PKWMSP,C,0,0,0,4,3"},
        {"talker IDs, some empty",
         [](TMuxConfig& C) {
             // Unset talker IDs stay empty and print as nothing between commas, so GP, II and YD
             // give GP,,II,,YD.
             C.TalkID1 = "GP";
             C.TalkID3 = "II";
             C.TalkIDConv = "YD";
             return FormatCommand(cgID, C);
         },
         "$PKWMID,C,GP,,II,,YD"},
        {"unique ID",
         [](TMuxConfig& C) {
             C.UID = "HNX3A0000001";
             return FormatCommand(cgUI, C);
         },
         "$PKWMUI,C,HNX3A0000001"},
        {"N2K alone to output 1, output 2 Override",
         [](TMuxConfig& C) {
             // The N2K bit alone makes output 1's route byte 0x80, printed as two hexadecimal
             // digits. Output 2 prints its own route 0F and mode 2 in the same sentence.
             SetBit(C, "chbRouteN2KOut1", true);
             C.DefRouteOut2 = 0x0F;
             C.ModeOut2 = 2;
             return BitCommand(C, "chbRouteN2KOut1");
         },
         "$PKWMDR,C,80,0,0F,2"},
        {"input 2 and N2K to output 1",
         [](TMuxConfig& C) {
             // Input 2 adds 0x02 to the N2K bit's 0x80, so the route byte reads 82. Output 2 keeps
             // its defaults, 00 and 0.
             SetBit(C, "chbRouteIn2Out1", true);
             SetBit(C, "chbRouteN2KOut1", true);
             C.ModeOut1 = 1;
             return FormatCommand(cgDR, C);
         },
         "$PKWMDR,C,82,1,00,0"},
        {"input modes",
         [](TMuxConfig& C) {
             C.ModeIn1 = 7;
             C.ModeIn4 = 5;
             return FormatCommand(cgIN, C);
         },
         "$PKWMIN,C,7,0,0,5"},
        {"priorities",
         [](TMuxConfig& C) {
             C.PrioIn1 = 10;
             C.PrioN2K = 6;
             return FormatCommand(cgPR, C);
         },
         "$PKWMPR,C,10,0,0,0,6"},
        {"TAG Blocks checked keeps the bits no control shows",
         [](TMuxConfig& C) {
             // 0x12345 with the TAG Blocks bit set reads 00012365, so that bit is 0x20 and the
             // other bits of the word pass through unchanged, printed as eight hexadecimal digits.
             C.Options = 0x12345;
             SetBit(C, "chbOptTAGBlocks", true);
             return BitCommand(C, "chbOptTAGBlocks");
         },
         "$PKWMOP,C,00012365"},
        {"True Wind from SOG, bit 31 kept",
         [](TMuxConfig& C) {
             // Bit 31 survives beside the True Wind bit: 0x80000000 | 0x8000 prints as 80008000.
             C.Options = 0x80000000;
             SetBit(C, "cbTrueWind", true);
             return BitCommand(C, "cbTrueWind");
         },
         "$PKWMOP,C,80008000"},
        {"TLL to WPL from conversion word 0",
         [](TMuxConfig& C) {
             // The single conversion bit 0x1000 gives the whole word, 00001000, in the CNV
             // sentence.
             SetBit(C, "chbCnvTLLtoWPL", true);
             return BitCommand(C, "chbCnvTLLtoWPL");
         },
         "$PKWMCNV,C,00001000"},
        {"MXPGN from unknown and all PGNs, then RMC",
         [](TMuxConfig& C) {
             // All three bits sit in the word the NO sentence sends, so one sentence carries them:
             // two at the top of the word and one at the bottom, C0000001.
             SetBit(C, "chbConvUnknownPGNs", true);
             SetBit(C, "chbConvAllPGNs", true);
             SetBit(C, "chbTxRMC", true);
             return BitCommand(C, "chbTxRMC");
         },
         "$PKWMNO,C,C0000001"},
        {"device functions",
         [](TMuxConfig& C) {
             C.DevFuncHost = 1;
             C.DevFuncConv = 33;
             return FormatCommand(cgNF, C);
         },
         "$PKWMNF,C,1,0,0,0,0,33"},
        {"source addresses, one unassigned",
         [](TMuxConfig& C) {
             // Source addresses print in decimal as stored, 255 included, with no range change.
             C.SAHost = 20;
             C.SAIn1 = 255;
             C.SAConv = 251;
             return FormatCommand(cgNA, C);
         },
         "$PKWMNA,C,20,255,0,0,0,251"},
        {"device instances",
         [](TMuxConfig& C) {
             C.DIIn2 = 255;
             return FormatCommand(cgND, C);
         },
         "$PKWMND,C,0,0,255,0,0,0"},
        {"Modbus slave",
         [](TMuxConfig& C) {
             // Modbus mode and slave address go in separate sentences, told apart by M and S after
             // the C.
             C.ModbusMode = 2;
             return FormatCommand(cgMBMode, C);
         },
         "$PKWMMB,C,M,2"},
        {"Modbus slave address",
         [](TMuxConfig& C) {
             C.ModbusSlvAddr = 247;
             return FormatCommand(cgMBSlave, C);
         },
         "$PKWMMB,C,S,247"},
        {"data source none (character 0)",
         [](TMuxConfig&) {
             // With character 0 or an input number the NAME 0x1234 is left out of the sentence;
             // only N prints it.
             return FormatDataSource(0, {'0', 0x1234});
         },
         "$PKWMDS,C,0"},
        {"data source input 3",
         [](TMuxConfig&) {
             return FormatDataSource(1, {'3', 0x1234});
         },
         "$PKWMDS,C,1,3"},
        {"data source N with NAME 0 in the full send",
         [](TMuxConfig&) {
             // With N the NAME is sent as 16 hexadecimal digits, zeros included.
             return FormatDataSource(2, {'N', 0});
         },
         "$PKWMDS,C,2,N,0000000000000000"},
        {"data source chosen through the label",
         [](TMuxConfig&) {
             return FormatDataSourceWithName(1, {'N', 0x00A0B0C0D0E0F001});
         },
         "$PKWMDS,C,1,N,00A0B0C0D0E0F001"},
        {"route",
         [](TMuxConfig&) {
             // The last value, 255 here and 35 below, does not appear in the sentence. The divisor
             // prints in decimal without padding (0, 12), while inputs and route print as two
             // hexadecimal digits.
             return FormatRoute({"GPRMC", 0x01, 0, 0x30, 0, 255});
         },
         "$PKWMRTE,C,GPRMC,01,0,30,0000000000000000"},
        {"route to N2K device",
         [](TMuxConfig&) {
             return FormatRoute({"IIMWV", 0x84, 12, 0x11, 0xA000100000000001, 35});
         },
         "$PKWMRTE,C,IIMWV,84,12,11,A000100000000001"},
        {"Modbus entry",
         [](TMuxConfig&) {
             // A reversed flag of 0 gives an empty field and 1 gives R, as the third Modbus row
             // shows. The last value, 240, is not sent.
             return FormatModbus({1, 100, 'H', 'I', 0, 1, 'P', 'B', "ENG", 240});
         },
         "$PKWMMB,C,X,1,100,H,I,,1,P,B,ENG"},
        {"Modbus entry without XDR type and unit", [](TMuxConfig&) { return FormatModbus({}); },
         "$PKWMMB,C,X,0,0,H,I,,0,,,"},
        {"Modbus entry reversed, type changed to U",
         [](TMuxConfig&) {
             // Type U and the reversed flag print as given; T, c and T1 fill the XDR fields.
             return FormatModbus({2, 7, 'I', 'U', 1, 0, 'T', 'c', "T1", 0});
         },
         "$PKWMMB,C,X,2,7,I,U,R,0,T,c,T1"},
        {"AIS MOB entry",
         [](TMuxConfig&) {
             // The MOB status character A is not part of the sentence; only the MMSI is sent.
             return FormatMob({"970123456", 'A'});
         },
         "$PKWMMOB,C,970123456"},
    };
    // A new model for each row keeps one row's changes out of the next.
    for (const Case& c : cases) {
        TMuxConfig m;
        EXPECT_EQ(c.Change(m), c.Expected) << c.What;
    }
}
