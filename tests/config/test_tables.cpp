// The configuration groups and bit words as data: consistent in themselves and with the
// simulator's own description of the same wire.

#include "protocol/ConfigGroups.h"
#include "protocol/FlagWords.h"
#include "sim/SimConfig.h"

#include <QSet>
#include <gtest/gtest.h>

// Only groups the simulator knows are checked, each found by its kind. The word, the N2K flag, the
// field count and the field names in order must all match. A hex field's width must also equal the
// simulator's maximum for it.
TEST(ConfigGroups, FieldsMatchTheSimulatorsWireLayout) {
    // The simulator describes every group it answers on its own; the words and the fields'
    // names and order must agree (the data sources and Modbus commands are its special words).
    for (const TSimGroup& sg : SimGroups()) {
        const TConfigGroup* g = ReplyGroup(sg.Kind);
        ASSERT_TRUE(g) << sg.Word;
        EXPECT_STREQ(g->Word, sg.Word);
        // The NMEA 2000 option word is on every model (without NMEA 2000 it asks for sentences
        // made from SeaTalk); the full send still sends it only with NMEA 2000.
        EXPECT_EQ(g->N2KOnly, sg.N2KOnly || sg.Kind == PKWMNO) << sg.Word;
        ASSERT_EQ(g->Fields.size(), std::size_t(sg.Fields.size())) << sg.Word;
        for (qsizetype i = 0; i < sg.Fields.size(); ++i) {
            const TConfigField& f = g->Fields[std::size_t(i)];
            EXPECT_STREQ(f.Name, sg.Fields[i].Key) << sg.Word;
            const bool hex = sg.Fields[i].Fmt == sfHex;
            EXPECT_EQ(f.Form == wfHex, hex) << f.Name;
            if (hex) {
                EXPECT_EQ(f.Width, sg.Fields[i].Max) << f.Name;
            }
        }
    }
}

// Each group is found again by its Id, and each field maps back to its group, both compared by
// address. Constants hold only their constant, and texts only a text member of positive width.
// Data source fields belong to the data source group, and every other form has only a numeric
// member.
TEST(ConfigGroups, EveryFieldReachesTheModelOrIsANamedConstant) {
    QSet<QByteArray> names;
    for (const TConfigGroup& g : ConfigGroups()) {
        EXPECT_EQ(&ConfigGroup(g.Id), &g);
        for (const TConfigField& f : g.Fields) {
            EXPECT_EQ(&GroupOf(f), &g) << f.Name;
            switch (f.Form) {
            case wfConst: EXPECT_TRUE(f.Const && !f.Number && !f.Text) << f.Name; break;
            case wfText: EXPECT_TRUE(f.Text && !f.Number && f.Width > 0) << f.Name; break;
            case wfDataSource: EXPECT_EQ(g.Id, cgDS); break;
            default: EXPECT_TRUE(f.Number && !f.Text) << f.Name;
            }
            // Constants are left out of the name checks. Every other field name is unique across
            // all groups, and FindConfigField returns that very field.
            if (f.Form == wfConst) continue;
            EXPECT_FALSE(names.contains(f.Name)) << f.Name;
            names.insert(f.Name);
            EXPECT_EQ(FindConfigField(f.Name), &f);
        }
    }
}

// The list is the file's key order after the version key. Each field's FileOrder is its index plus
// 2, so keys[0] has 2, and lookup by key returns the same field.
TEST(ConfigGroups, FileKeysStandInTheFilesOrder) {
    const char* const keys[] = {"Baud In1",
                                "Baud In2",
                                "Baud In3",
                                "Baud In4/Out1",
                                "Baud Out2",
                                "Priority Timeout",
                                "Talker ID1",
                                "Talker ID2",
                                "Talker ID3",
                                "Talker ID4",
                                "Talker ID Conversions",
                                "Unique ID",
                                "Route Inputs to Out1",
                                "Route Inputs to Out2",
                                "Mode In1",
                                "Mode In2",
                                "Mode In3",
                                "Mode In4",
                                "Mode Out1",
                                "Mode Out2",
                                "Priority In1",
                                "Priority In2",
                                "Priority In3",
                                "Priority In4",
                                "Priority NMEA 2000",
                                "Modbus Mode",
                                "Mobus Slave Address",
                                "Options",
                                "Conversions",
                                "NMEA 2000 Options",
                                "Device Function Host",
                                "Device Function In1",
                                "Device Function In2",
                                "Device Function In3",
                                "Device Function In4",
                                "Device Function Conv",
                                "Device Instance Host",
                                "Device Instance In1",
                                "Device Instance In2",
                                "Device Instance In3",
                                "Device Instance In4",
                                "Device Instance Conv"};
    const auto& fields = ConfigFileFields();
    ASSERT_EQ(fields.size(), std::size(keys));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_STREQ(fields[i]->IniKey, keys[i]);
        EXPECT_EQ(fields[i]->FileOrder, i + 2) << "\"Config Version\" is the first key";
        EXPECT_EQ(FindIniField(keys[i]), fields[i]);
        // No field of the source address group is among the file's fields.
        EXPECT_NE(GroupOf(*fields[i]).Id, cgNA) << "source addresses never go into a file";
    }
    // The hexadecimal groups read as units.
    for (const TConfigField* f : fields)
        EXPECT_EQ(f->FileGroup != fgNone, f->Form == wfHex) << f->IniKey;
    // Within the rule that only hex fields have a file group, these two pin Options to group B and
    // Route Inputs to Out2 to group A.
    EXPECT_EQ(FindIniField("Options")->FileGroup, fgB);
    EXPECT_EQ(FindIniField("Route Inputs to Out2")->FileGroup, fgA);
}

// Each control names one bit, and each word and bit pair occurs once. Bit counts per word are
// pinned below.
TEST(FlagWords, EveryBitHasOneControlAndItsWordAGroup) {
    QSet<QByteArray> controls;
    QSet<int> bits;
    for (const TFlagBit& b : FlagBits()) {
        EXPECT_FALSE(controls.contains(b.Control)) << b.Control;
        controls.insert(b.Control);
        // Word * 64 + Bit is a unique key because every bit stays below 32.
        EXPECT_FALSE(bits.contains(b.Word * 64 + b.Bit)) << b.Control;
        bits.insert(b.Word * 64 + b.Bit);
        // Words from fwDefRouteOut1 on, in enum order, have 8 bits; the words before it have 32.
        EXPECT_LT(b.Bit, b.Word >= fwDefRouteOut1 ? 8 : 32) << b.Control;
        EXPECT_EQ(FindFlagBit(b.Control), &b);
        // Item0 and Item1 come as a pair, present exactly for controls whose name starts with cb.
        EXPECT_EQ(bool(b.Item0), bool(b.Item1)) << b.Control;
        EXPECT_EQ(QByteArray(b.Control).startsWith("cb"), bool(b.Item0)) << b.Control;
        // The bit's word is a field of the group its click sends.
        const TConfigGroup& g = ConfigGroup(FlagWordGroup(b.Word));
        bool found = false;
        for (const TConfigField& f : g.Fields)
            found |= f.Number == FlagWordMember(b.Word);
        EXPECT_TRUE(found) << b.Control;
    }
    // Option word bits shown by a control: 0, 2-6, 9-12, 14-16; bits 1, 7, 8, 13 have none.
    quint32 shown = 0;
    // Bits 0, 2-6, 9-12 and 14-16 OR to 0x7D + 0x1E00 + 0x1C000 = 0x1DE7D.
    for (const TFlagBit* b : FlagBitsOf(fwOptions))
        shown |= 1u << b->Bit;
    EXPECT_EQ(shown, 0x1DE7Du);
    // Bit counts: 13 for the conversion word, 20 for the NMEA 2000 option word and 6 for the first
    // default route word.
    EXPECT_EQ(FlagBitsOf(fwConversions).size(), 13u);
    EXPECT_EQ(FlagBitsOf(fwN2kOptions).size(), 20u);
    EXPECT_EQ(FlagBitsOf(fwDefRouteOut1).size(), 6u);
}
