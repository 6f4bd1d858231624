// Reply handlers of the configuration readout, sentence by sentence.

#include "protocol/ConfigGroups.h"
#include "protocol/Readout.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Every numeric field 9 and every text "ZZ" before the reply, so an unchanged value shows.
void Preset(TMuxConfig& C) {
    // Walks every field of every group through its member pointers. A field may have a numeric
    // member, a text member or neither, as constants do, and only the members it has are set.
    for (const TConfigGroup& g : ConfigGroups())
        for (const TConfigField& f : g.Fields) {
            if (f.Number) C.*f.Number = 9;
            if (f.Text) C.*f.Text = "ZZ";
        }
}

// Runs the reader of the line's kind; the error text, or "" when none was raised.
QString Read(const QByteArray& Line, TMuxConfig& C) {
    // Parsed with an empty unique ID; only the capture-mask test below needs one.
    const TSentence s(Line, {});
    try {
        // The four table replies have their own readers. Every other kind goes to the group
        // reader, which also receives the A and C lines that are no replies.
        switch (s.Command) {
        case PKWMDS: ReadDataSourceReply(s, C); break;
        case PKWMRTE: ReadRouteReply(s, C); break;
        case PKWMMB: ReadModbusReply(s, C); break;
        case PKWMMOB: ReadMobReply(s, C); break;
        default: ReadGroupReply(s, C);
        }
    } catch (const EParameterError& E) {
        return E.message();
    }
    return {};
}

// The expected message is a fixed prefix, a carriage return, then the sentence's fields as the
// error shows them.
QString ParamError(const char* Fields) {
    return QStringLiteral("Parameter error in sentence:\r") + QString::fromLatin1(Fields);
}

} // namespace

TEST(Readout, GroupRepliesStoreFieldByField) {
    // Expect pairs a field name with the text FormatField gives after the reply. An untouched
    // numeric field shows 9 in its own format: 09 at width 2, or 00000009 as 8 hex digits. An
    // untouched text shows ZZ.
    struct Case {
        QByteArray Line;
        std::vector<std::pair<const char*, QByteArray>> Expect; // field name, wire form
        const char* Error;                                      // the fields shown, or null
    };
    // A negative or non-numeric value stops the reply there, and the fields before it stay stored.
    // PKWMCF lines marked A or C change nothing and raise no error. Hex words take either case,
    // but not more digits than their width (9 for 8) and not an empty value. In PKWMNA a '-' reads
    // as 255. A text longer than its width keeps its old value, while an empty text is stored.
    const Case cases[] = {
        {"$PKWMSP,R,0,1,2,3,5",
         {{"BaudIn1", "0"},
          {"BaudIn2", "1"},
          {"BaudIn3", "2"},
          {"BaudIn4Out1", "3"},
          {"BaudOut2", "5"}},
         nullptr},
        // Values before the bad one stay stored, the rest keep their old values.
        {"$PKWMSP,R,0,1,x,3,5",
         {{"BaudIn1", "0"}, {"BaudIn2", "1"}, {"BaudIn3", "9"}, {"BaudOut2", "9"}},
         "$PKWMSP,R,0,1,x,3,5"},
        // A reply shorter than its group stores what it has.
        {"$PKWMSP,R,1,2", {{"BaudIn2", "2"}, {"BaudIn3", "9"}}, "$PKWMSP,R,1,2"},
        {"$PKWMSP,R,1,-2,3,4,5", {{"BaudIn1", "1"}, {"BaudIn2", "9"}}, "$PKWMSP,R,1,-2,3,4,5"},
        {"$PKWMCF,R,x,4", {{"PrioTimeout", "4"}}, nullptr}, // field 2 is not examined
        {"$PKWMCF,A,3,4", {{"PrioTimeout", "9"}}, nullptr}, // not a reply
        {"$PKWMCF,C,3,4", {{"PrioTimeout", "9"}}, nullptr},
        {"$PKWMDR,R,17,1,0F,2",
         {{"DefRouteOut1", "17"}, {"ModeOut1", "1"}, {"DefRouteOut2", "0F"}, {"ModeOut2", "2"}},
         nullptr},
        {"$PKWMOP,R,80000200", {{"Options", "80000200"}}, nullptr},
        {"$PKWMOP,R,0001236a", {{"Options", "0001236A"}}, nullptr}, // either case
        {"$PKWMOP,R,123456789", {{"Options", "00000009"}}, "$PKWMOP,R,123456789"},
        {"$PKWMOP,R,", {{"Options", "00000009"}}, "$PKWMOP,R,"},
        {"$PKWMCNV,R,1000", {{"Conversions", "00001000"}}, nullptr},
        {"$PKWMNO,R,C0000001", {{"N2kOptions", "C0000001"}}, nullptr},
        {"$PKWMIN,R,6,0,1,5",
         {{"ModeIn1", "6"}, {"ModeIn2", "0"}, {"ModeIn3", "1"}, {"ModeIn4", "5"}},
         nullptr},
        {"$PKWMPR,R,1,2,3,4,6", {{"PrioIn4", "4"}, {"PrioN2K", "6"}}, nullptr},
        {"$PKWMNF,R,1,0,2,3,4,33", {{"DevFuncHost", "1"}, {"DevFuncConv", "33"}}, nullptr},
        {"$PKWMNA,R,-,12,-,-,-,13",
         {{"SAHost", "255"}, {"SAIn1", "12"}, {"SAIn2", "255"}, {"SAConv", "13"}},
         nullptr},
        {"$PKWMNA,R,-,x,-,-,-,13",
         {{"SAHost", "255"}, {"SAIn1", "9"}, {"SAConv", "9"}},
         "$PKWMNA,R,-,x,-,-,-,13"},
        {"$PKWMND,R,0,1,2,3,4,255", {{"DIHost", "0"}, {"DIConv", "255"}}, nullptr},
        // Texts: too long skipped, empty stored, never an error.
        {"$PKWMID,R,GP,,ABC,II,YD",
         {{"TalkID1", "GP"},
          {"TalkID2", ""},
          {"TalkID3", "ZZ"},
          {"TalkID4", "II"},
          {"TalkIDConv", "YD"}},
         nullptr},
        {"$PKWMID,R,GP", {{"TalkID1", "GP"}, {"TalkID2", "ZZ"}}, nullptr},
        {"$PKWMUI,R,ABCDEFGHIJKLM", {{"UID", "ZZ"}}, nullptr},
        {"$PKWMUI,R,ABCDEFGHIJKL", {{"UID", "ABCDEFGHIJKL"}}, nullptr},
        // The shown fields: quoted where they hold a space, a control character or a quote.
        {"$PKWMDR,R,1 7,1,0F,2", {{"DefRouteOut1", "09"}}, "$PKWMDR,R,\"1 7\",1,0F,2"},
        {"$PKWMSP,R,x\"y,1,2,3,4", {{"BaudIn1", "9"}}, "$PKWMSP,R,\"x\"\"y\",1,2,3,4"},
        {"$PKWMSP,R,\t,1,2,3,4", {{"BaudIn1", "9"}}, "$PKWMSP,R,\"\t\",1,2,3,4"},
    };
    // Each case starts from a freshly preset model, so no value is left over from the case before.
    for (const Case& c : cases) {
        TMuxConfig m;
        Preset(m);
        const QString error = Read(c.Line, m);
        // A null Error means no exception. Otherwise the whole message must match, with a field
        // put in double quotes when it holds a space, a control character or a quote, and an inner
        // quote doubled.
        EXPECT_EQ(error, c.Error ? ParamError(c.Error) : QString()) << c.Line.constData();
        for (const auto& [name, value] : c.Expect) {
            const TConfigField* f = FindConfigField(name);
            ASSERT_TRUE(f) << name;
            EXPECT_EQ(FormatField(*f, m), value) << c.Line.constData() << ": " << name;
        }
    }
}

// Field 1 picks the slot, 0 to 2 here, and slot 5 is passed over without an error. A NAME is 16
// hex digits. A shorter one stores NAME 0 while the input is still taken: slot 0 goes from '2' to
// 'N'. A bad digit raises an error and keeps the stored NAME.
TEST(Readout, DataSourcesTakeTheirSlot) {
    TMuxConfig m;
    m.DataSrcAdd(0, '2', 0);
    EXPECT_EQ(Read("$PKWMDS,R,1,N,00A0B0C0D0E0F001", m), QString());
    EXPECT_EQ(Read("$PKWMDS,R,2,3", m), QString());
    EXPECT_EQ(Read("$PKWMDS,R,5,1", m), QString());      // no such slot: nothing changes
    EXPECT_EQ(Read("$PKWMDS,R,0,N,00A0", m), QString()); // a short NAME reads as none
    EXPECT_EQ(m.DataSrcTable[1].Input, 'N');
    EXPECT_EQ(m.DataSrcTable[1].Name, 0x00A0B0C0D0E0F001u);
    EXPECT_EQ(m.DataSrcTable[2].Input, '3');
    EXPECT_EQ(m.DataSrcTable[2].Name, 0u);
    EXPECT_EQ(m.DataSrcTable[0].Input, 'N');
    EXPECT_EQ(m.DataSrcTable[0].Name, 0u);
    // An empty input field stores 0, even with a NAME of zeros given.
    EXPECT_EQ(Read("$PKWMDS,R,2,,0000000000000000", m), QString());
    EXPECT_EQ(m.DataSrcTable[2].Input, 0) << "an empty source is none";
    EXPECT_EQ(Read("$PKWMDS,R,1,N,00A0B0C0D0E0F0XY", m),
              ParamError("$PKWMDS,R,1,N,00A0B0C0D0E0F0XY"));
    EXPECT_EQ(Read("$PKWMDS,R,x,1", m), ParamError("$PKWMDS,R,x,1"));
    EXPECT_EQ(m.DataSrcTable[1].Name, 0x00A0B0C0D0E0F001u);
}

// A route needs a 5-character address or the line is dropped without an error. A bad hex input
// mask, too few fields or a divisor over 255 each raise an error and add no entry. An empty
// divisor or NAME reads as 0, and the entry's SA is 255.
TEST(Readout, TableRepliesAddEntries) {
    TMuxConfig m;
    EXPECT_EQ(Read("$PKWMRTE,R,GPRMC,03,,30,", m), QString());
    EXPECT_EQ(Read("$PKWMRTE,R,IIMWV,84,12,11,A000100000000001", m), QString());
    EXPECT_EQ(Read("$PKWMRTE,R,RMC,03,,30,", m), QString()); // not 5 characters: ignored
    EXPECT_EQ(Read("$PKWMRTE,R,GPRMC,0G,,30,", m), ParamError("$PKWMRTE,R,GPRMC,0G,,30,"));
    EXPECT_EQ(Read("$PKWMRTE,R,GPRMC,03", m), ParamError("$PKWMRTE,R,GPRMC,03"));
    ASSERT_EQ(m.RoutingTable.size(), 2);
    const TRoute& r = m.RoutingTable[0];
    EXPECT_EQ(r.Address, "GPRMC");
    EXPECT_EQ(r.Inputs, 0x03);
    EXPECT_EQ(r.Divisor, 0);
    EXPECT_EQ(r.Route, 0x30);
    EXPECT_EQ(r.Name, 0u);
    EXPECT_EQ(r.SA, 255);
    EXPECT_EQ(m.RoutingTable[1].Divisor, 12);
    EXPECT_EQ(m.RoutingTable[1].Name, 0xA000100000000001u);

    // Kind X adds an entry from these fields in order: slave, register, register type, data type,
    // the R that sets Rev to 1, precision, transducer type, unit, ID and a hex status. An empty
    // transducer type stores 0, and a missing status refuses the line.
    EXPECT_EQ(Read("$PKWMMB,R,X,1,100,H,L,R,2,T,C,TEMP1,0", m), QString());
    EXPECT_EQ(Read("$PKWMMB,R,X,255,7,I,U,,0,,,,FE", m), QString());
    // A slave of 300 would be another slave (44): refused with the range, no entry.
    EXPECT_EQ(Read("$PKWMMB,R,X,300,7,I,U,,0,,,,FE", m),
              ParamError("$PKWMMB,R,X,300,7,I,U,,0,,,,FE") + "\rSlave \"300\" is not 0..255.");
    EXPECT_EQ(Read("$PKWMRTE,R,GPGGA,03,256,30,", m),
              ParamError("$PKWMRTE,R,GPGGA,03,256,30,") + "\rDiv \"256\" is not 0..255.");
    EXPECT_EQ(Read("$PKWMMB,R,X,1,100,H,L,R,2,T,C,TEMP1", m),
              ParamError("$PKWMMB,R,X,1,100,H,L,R,2,T,C,TEMP1")); // no status: no entry
    // Kind M sets the Modbus mode and slave address instead of adding an entry.
    EXPECT_EQ(Read("$PKWMMB,R,M,1,17", m), QString());
    ASSERT_EQ(m.ModbusTable.size(), 2);
    const TModbus& e = m.ModbusTable[0];
    EXPECT_EQ(e.Slave, 1);
    EXPECT_EQ(e.Reg, 100);
    EXPECT_EQ(e.RType, 'H');
    EXPECT_EQ(e.DType, 'L');
    EXPECT_EQ(e.Rev, 1);
    EXPECT_EQ(e.Prec, 2);
    EXPECT_EQ(e.XdrType, 'T');
    EXPECT_EQ(e.XdrUnit, 'C');
    EXPECT_EQ(e.XdrID, "TEMP1");
    EXPECT_EQ(e.Status, 0);
    EXPECT_EQ(m.ModbusTable[1].Slave, 255);
    EXPECT_EQ(m.ModbusTable[1].XdrType, 0);
    EXPECT_EQ(m.ModbusTable[1].Status, 0xFE);
    EXPECT_EQ(m.ModbusMode, 1u);
    EXPECT_EQ(m.ModbusSlvAddr, 17u);
    // Leaving the slave address out sets it to 0.
    EXPECT_EQ(Read("$PKWMMB,R,M,2", m), QString());
    EXPECT_EQ(m.ModbusSlvAddr, 0u);
    EXPECT_EQ(Read("$PKWMMB,R,,1", m), QString()); // no kind: ignored

    // MOB entries need a 9-digit MMSI, and other lengths are dropped without an error; a missing
    // status stores 0.
    EXPECT_EQ(Read("$PKWMMOB,R,970123456,A", m), QString());
    EXPECT_EQ(Read("$PKWMMOB,R,97012345,A", m), QString()); // 8 digits: ignored
    EXPECT_EQ(Read("$PKWMMOB,R,970123457", m), QString());
    ASSERT_EQ(m.MOBTable.size(), 2);
    EXPECT_EQ(m.MOBTable[0].Status, 'A');
    EXPECT_EQ(m.MOBTable[1].Status, 0);
}

// The mask comes from the tag's source. This device's unique ID followed by -n gives bit n-1, so
// -1 is 0x01 and -4 is 0x08. #0A gives 0x80, and another ID or no tag gives 0.
TEST(Readout, CaptureMaskFollowsTheSource) {
    const QByteArray uid = "AB12";
    const auto tagged = [&](const QByteArray& Source, const QByteArray& Sentence) {
        // Puts the source in a tag block, passed through WithChecksum, ahead of the sentence.
        return TSentence(WithChecksum("\\s:" + Source) + "\\" + Sentence, uid);
    };
    EXPECT_EQ(CaptureMask(tagged("AB12-1", "$GPRMC,1")), 0x01);
    EXPECT_EQ(CaptureMask(tagged("AB12-4", "$GPRMC,1")), 0x08);
    EXPECT_EQ(CaptureMask(tagged("AB12#0A", "$WIMWV,1")), 0x80);
    EXPECT_EQ(CaptureMask(tagged("CD34-1", "$GPRMC,1")), 0) << "another device's tag";
    EXPECT_EQ(CaptureMask(TSentence("$GPRMC,1", uid)), 0);
}
