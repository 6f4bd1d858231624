// hnxctl's command line and its strict reading of KEY=VALUE.

#include "cli/CtlArgs.h"
#include "cli/CtlConfig.h"
#include "cli/CtlFile.h"
#include "cli/CtlKeys.h"

#include <QFile>

#include <gtest/gtest.h>

// Each row runs ApplySetting on a fresh default TMuxConfig, so rows never see one another's
// changes. An accepted row must report the key's group and leave ConfigListing showing the
// normalized value. "Baud In1=$4" and "=0x5" show that $ and 0x prefixes are accepted for that
// key. "Options=1ff" is read as bare hex and listed padded to eight digits, while "Options=0x1F"
// is refused. From the zero default, "+=TAGBlocks" and "+=5" both give 00000020, so a bit can be
// named or given by its index.
TEST(CtlConfig, SettingsAreReadStrictly) {
    const struct {
        const char* Assignment;
        bool Ok;
        TConfigGroupId Group;
        // Null on refused rows; the loop moves on before it would compare them.
        const char* Key; // the listing key whose value is checked
        const char* Value;
    } cases[] = {
        {"Baud Out2=4", true, cgSP, "Baud Out2", "4"},
        {"Baud In1=$4", true, cgSP, "Baud In1", "4"},
        {"Baud In1=0x5", true, cgSP, "Baud In1", "5"},
        {"Talker ID1 = GP", true, cgID, "Talker ID1", "GP"},
        {"Talker ID1=", true, cgID, "Talker ID1", ""},
        {"Options=1ff", true, cgOP, "Options", "000001FF"},
        {"Mobus Slave Address=17", true, cgMBSlave, "Mobus Slave Address", "17"},
        {"Modbus Mode=2", true, cgMBMode, "Modbus Mode", "2"},
        {"Options+=TAGBlocks", true, cgOP, "Options", "00000020"},
        {"Options+=5", true, cgOP, "Options", "00000020"},
        {"NMEA 2000 Options+=depth", true, cgNO, "NMEA 2000 Options", "00000400"},
        {"Options-=TAGBlocks", true, cgOP, "Options", "00000000"},
        {"Route Inputs to Out1+=RouteN2KOut1", true, cgDR, "Route Inputs to Out1", "80"},
        {"Unique ID=Boat42", true, cgUI, "Unique ID", "Boat42"},
        {"Baud Out2=x", false, cgSP, nullptr, nullptr},
        {"Baud Out2=-1", false, cgSP, nullptr, nullptr},
        {"Talker ID1=GPS", false, cgID, nullptr, nullptr},
        {"Options=0x1F", false, cgOP, nullptr, nullptr},
        {"Options=123456789", false, cgOP, nullptr, nullptr},
        {"Config Version=2", false, cgCF, nullptr, nullptr},
        {"Routing=GPRMC", false, cgCF, nullptr, nullptr},
        {"Baud Out2", false, cgCF, nullptr, nullptr},
        // The window's rules: what a device cannot read, or reads as something else.
        {"Baud Out2=6", false, cgSP, nullptr, nullptr},
        {"Talker ID1=P1", false, cgID, nullptr, nullptr},
        {"Talker ID1=a,", false, cgID, nullptr, nullptr},
        {"Talker ID2=g", false, cgID, nullptr, nullptr},
        {"Unique ID=A,B", false, cgUI, nullptr, nullptr},
        {"Unique ID=AB*12", false, cgUI, nullptr, nullptr},
        {"Unique ID=ABCDEFGHIJKLM", false, cgUI, nullptr, nullptr},
        {"Mobus Slave Address=300", false, cgMBSlave, nullptr, nullptr},
        {"Mobus Slave Address=0", false, cgMBSlave, nullptr, nullptr},
        {"Device Instance In1=256", false, cgND, nullptr, nullptr},
        {"Route Inputs to Out1=100", false, cgDR, nullptr, nullptr},
        {"Options+=NoSuchBit", false, cgOP, nullptr, nullptr},
        {"Baud Out2+=1", false, cgSP, nullptr, nullptr},
    };
    // g starts at cgCount, which no accepted row expects, so a matching group must have been
    // written by ApplySetting itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Assignment);
        TMuxConfig m;
        TConfigGroupId g = cgCount;
        QString error;
        EXPECT_EQ(ApplySetting(c.Assignment, m, g, error), c.Ok) << error.toStdString();
        // A refusal must explain itself: false with an empty error string still fails the row.
        if (!c.Ok) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(g, c.Group);
        // Only the listing entry whose key matches the row is compared; the other keys of the
        // fresh config are not checked.
        for (const TKeyValue& kv : ConfigListing(m))
            if (kv.Key == c.Key) {
                EXPECT_EQ(kv.Value, c.Value);
            }
    }
}

TEST(CtlConfig, JsonStringsEscapeWhatJsonCannotHold) {
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString(QByteArray("x\r\x01\xE9", 4)), "\"x\\r\\u0001\\u00e9\"");
}

// A message names the key, then the quoted value, then the rule it breaks; startsWith lets more
// text follow.
TEST(CtlConfig, RefusalsNameTheKeyAndTheRule) {
    const struct {
        const char* Assignment;
        const char* Message;
    } cases[] = {
        {"Talker ID1=P1", "Talker ID1: \"P1\" may not start with P"},
        {"Talker ID1=a,", "Talker ID1: \"a,\" is not two letters or digits"},
        {"Unique ID=AB*12", "Unique ID: \"AB*12\" may hold only letters and digits"},
        {"Mobus Slave Address=300", "Mobus Slave Address: \"300\" is not 1..247"},
        {"Baud Out2=9", "Baud Out2: \"9\" is not a position 0..5"},
    };
    for (const auto& c : cases) {
        TMuxConfig m;
        TConfigGroupId g = cgCount;
        QString error;
        EXPECT_FALSE(ApplySetting(c.Assignment, m, g, error));
        EXPECT_TRUE(error.startsWith(c.Message)) << error.toStdString();
    }
    // Positions only models with NMEA 2000 have.
    TMuxConfig m;
    TConfigGroupId g = cgCount;
    QString error;
    // The last argument says whether the model has NMEA 2000. Mode position 7 is accepted only
    // when it is true, and "Priority In1=5" is refused when it is false.
    EXPECT_TRUE(ApplySetting("Mode In1=7", m, g, error, true));
    EXPECT_FALSE(ApplySetting("Mode In1=7", m, g, error, false));
    EXPECT_FALSE(ApplySetting("Priority In1=5", m, g, error, false));
}

// Options may stand before or after the verb and between its arguments, and --timeout=500 is read
// like --timeout 500. The "--" ends option reading, so "--odd" arrives as a plain argument after
// "Baud In1".
TEST(CtlArgs, OptionsStandAnywhereAndNeedTheirValues) {
    TCtlArgs a;
    QString error;
    ASSERT_TRUE(ParseCtlArgs(
        {"hnxctl", "get", "--json", "-c", "tcp://h:1", "Baud In1", "--timeout=500", "--", "--odd"},
        a, error));
    EXPECT_EQ(a.Verb, "get");
    EXPECT_TRUE(a.Json);
    EXPECT_EQ(a.Connect, "tcp://h:1");
    EXPECT_EQ(a.TimeoutMs, 500);
    EXPECT_EQ(a.Args, QStringList({"Baud In1", "--odd"}));
    // Each bad line is parsed into a fresh TCtlArgs. They cover a -c with no value, a timeout that
    // is not a number, an unknown option, and known option names with letters cut off or added.
    // They also cover options given to a verb they don't belong to: --ssid with info and --force
    // with get.
    for (const QStringList& bad :
         {QStringList{"hnxctl", "info", "-c"}, QStringList{"hnxctl", "--timeout", "soon", "info"},
          QStringList{"hnxctl", "--verbose", "info"},
          // Neither abbreviations nor glued-on letters, nor options of another verb.
          QStringList{"hnxctl", "--connectXYZ", "tcp://h:1", "info"},
          QStringList{"hnxctl", "--timeoutXYZ", "3000", "info"},
          QStringList{"hnxctl", "--conn", "tcp://h:1", "info"},
          QStringList{"hnxctl", "info", "--ssid", "x"}, QStringList{"hnxctl", "get", "--force"}}) {
        TCtlArgs b;
        EXPECT_FALSE(ParseCtlArgs(bad, b, error)) << bad.join(' ').toStdString();
    }
}

// docs/settings.md is what the tables say today.
TEST(CtlKeys, SettingsReferenceIsCurrent) {
    // HNX_SOURCE_DIR is a string literal joined at compile time, so this reads the checked-in
    // document, not a copy in the build tree.
    QFile doc(HNX_SOURCE_DIR "/docs/settings.md");
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    // A byte-for-byte comparison, so even a changed line ending fails; the message gives the
    // command that rewrites the file.
    EXPECT_TRUE(doc.readAll() == KeysMarkdown())
        << "docs/settings.md is stale: hnxctl keys --markdown --out docs/settings.md";
}

// Options 0x21 sets bits 0 and 5, which ExplainSetting lists by number with their names. A list
// key is explained by the entry at its position, and the N2K flag decides whether position 7 of
// Mode In1 exists. An empty Talker ID1 is checked only up to "none (".
TEST(CtlKeys, ExplainGivesTheMeaning) {
    TMuxConfig c;
    c.Options = 0x21;
    c.BaudOut2 = 4;
    c.ModeIn1 = 7;
    const struct {
        const char* Key;
        bool N2K;
        const char* Text;
    } cases[] = {
        {"Options", true,
         "Options=00000021: bit 0 \"No Match: Default (clear) / Block (set)\", bit 5 \"TAG "
         "Blocks\""},
        {"Baud Out2", true, "Baud Out2=4: 57600"},
        {"Mode In1", true, "Mode In1=7: SeaTalk-STNG"},
        {"Mode In1", false, "Mode In1=7: not a position of the list"},
        {"Talker ID1", true, "Talker ID1=: none ("},
    };
    // Each Key must be one FindIniField knows, since its result is dereferenced before use.
    for (const auto& k : cases)
        EXPECT_TRUE(ExplainSetting(*FindIniField(k.Key), c, k.N2K).startsWith(k.Text))
            << ExplainSetting(*FindIniField(k.Key), c, k.N2K).constData();
}

// SetFileValue finds "baud out2 = 3" for the key Baud Out2, so the key matches without regard to
// case and to spaces around =. Only the value is swapped; the key's spelling, spacing, CRLF
// endings, comments and foreign sections stay byte for byte.
TEST(CtlFile, SetChangesOnlyTheKeyAndKeepsEveryOtherByte) {
    const QByteArray text =
        "; my boat\r\n[Mine]\r\nx = 1\r\n\r\n[Configuration]\r\n"
        "Config Version=1\r\nbaud out2 = 3\r\n; keep\r\nOptions=00000020\r\n\r\n"
        "[Routing]\r\nR01=GPRMC,01,00,30,0000000000000000\r\n";
    QByteArray want = text;
    want.replace("baud out2 = 3", "baud out2 = 4");
    EXPECT_EQ(SetFileValue(text, "Baud Out2", "4"), want);
    // A key the file lacks goes after the last non-blank line of [Configuration], ahead of the
    // blank line before [Routing], with the file's CRLF ending.
    QByteArray added = text;
    added.replace("Options=00000020\r\n", "Options=00000020\r\nTalker ID1=GP\r\n");
    EXPECT_EQ(SetFileValue(text, "Talker ID1", "GP"), added);
    // With no [Configuration] section, one is appended at the end, using the LF endings the file
    // already has.
    EXPECT_EQ(SetFileValue("[Mine]\nx=1\n", "Baud Out2", "4"),
              "[Mine]\nx=1\n[Configuration]\nBaud Out2=4\n");
}
