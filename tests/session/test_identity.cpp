// Version text, firmware support and the capability word.

#include "protocol/Identity.h"
#include "protocol/VersionCheck.h"

#include <gtest/gtest.h>

// A component counts only when a dot follows it, and parsing stops at the first bad one while
// keeping the earlier ones. So "3.16" gives 3.0, "3.x.2." gives 3.0, and a leading space gives all
// zeros.
TEST(VersionCheck, ParseTakesOnlyComponentsFollowedByADot) {
    struct Case {
        const char* Text;
        int32_t Major, Minor;
        uint32_t Patch;
        // Supported is the expected result for the parsed version, not the text. The table accepts
        // 3.16, 4.0 and 10.0 and refuses 3.15 and 2.99.
        bool Supported;
    } cases[] = {
        {"3.18.2", 3, 18, 0, true},  {"3.18.2.7", 3, 18, 2, true}, {"3.15.9.", 3, 15, 9, false},
        {"3.16", 3, 0, 0, false},    {"3.16.", 3, 16, 0, true},    {"4.0.", 4, 0, 0, true},
        {"", 0, 0, 0, false},        {"abc", 0, 0, 0, false},      {"3.x.2.", 3, 0, 0, false},
        {"x.18.2.", 0, 0, 0, false}, {"3..2.", 3, 0, 0, false},    {"10.0.0.", 10, 0, 0, true},
        {" 3.18.", 0, 0, 0, false},  {"2.99.", 2, 99, 0, false},
    };
    for (const Case& c : cases) {
        const TMuxVersion v = ParseMuxVersion(c.Text);
        EXPECT_EQ(v.Major, c.Major) << c.Text;
        EXPECT_EQ(v.Minor, c.Minor) << c.Text;
        EXPECT_EQ(v.Patchlevel, c.Patch) << c.Text;
        // A text that parses to 3.0, such as "3.16", is therefore unsupported.
        EXPECT_EQ(IsMuxFirmwareSupported(v), c.Supported) << c.Text;
    }
}

TEST(VersionCheck, AppVersionHasThreeNumbers) {
    // Each of exactly three dot-separated parts must convert with toInt.
    const QStringList parts = GetAppVersion().split(QLatin1Char('.'));
    ASSERT_EQ(parts.size(), 3);
    for (const QString& p : parts) {
        bool ok = false;
        p.toInt(&ok);
        EXPECT_TRUE(ok) << p.toStdString();
    }
}

// The word is read as hex in either case ("a013"). Spaces, non-hex text, an empty text and more
// than four digits are refused.
TEST(Identity, CapabilityWordDecides) {
    struct Case {
        const char* Text;
        bool Ok;
        uint16_t Caps;
        bool Signature;
        int Interface;
        bool N2K;
    } cases[] = {
        {"A012", true, 0xA012, true, 2, true}, {"A003", true, 0xA003, true, 3, false},
        {"a013", true, 0xA013, true, 3, true}, {"8013", true, 0x8013, false, 3, true},
        {"ZZZZ", false, 0, false, 0, false},   {"", false, 0, false, 0, false},
        {"A0 1", false, 0, false, 0, false},   {"123456789", false, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        uint16_t caps = 0;
        ASSERT_EQ(ParseCapabilities(c.Text, caps), c.Ok) << c.Text;
        if (!c.Ok) {
            EXPECT_EQ(caps, 0) << "a failed parse leaves the word alone: " << c.Text;
            continue;
        }
        EXPECT_EQ(caps, c.Caps) << c.Text;
        EXPECT_EQ(CapsSignatureValid(caps), c.Signature) << c.Text;
        EXPECT_EQ(CapsInterface(caps), c.Interface) << c.Text;
        EXPECT_EQ(CapsHasN2K(caps), c.N2K) << c.Text;
    }
}

// The A012 word gives 8 input modes ending in SeaTalk-STNG and priorities up to 200. The A003 word
// gives 7 modes and priorities 1 to 4.
TEST(Identity, ModelListsFollowTheNmea2000Bit) {
    const TMuxModel n2k = MuxModelFor(0xA012, false);
    EXPECT_EQ(n2k.ModeIn1Items.size(), 8);
    EXPECT_EQ(n2k.ModeIn1Items.last(), QStringLiteral("SeaTalk-STNG"));
    EXPECT_EQ(n2k.PrioItems.join(QLatin1Char(' ')),
              QStringLiteral("-- 1 2 3 4 5 10 20 50 100 200"));
    EXPECT_TRUE(n2k.HasN2K);
    EXPECT_FALSE(n2k.WiFi);

    const TMuxModel wifi = MuxModelFor(0xA003, false);
    EXPECT_EQ(wifi.ModeIn1Items.size(), 7);
    EXPECT_EQ(wifi.ModeIn1Items.last(), QStringLiteral("SeaTalk"));
    EXPECT_EQ(wifi.PrioItems.join(QLatin1Char(' ')), QStringLiteral("-- 1 2 3 4"));
    EXPECT_TRUE(wifi.WiFi);
    EXPECT_FALSE(wifi.WiFiMenuVisible()) << "WiFi menu only over a serial link";
    // Only the WiFi model with the second argument set shows the WiFi menu.
    EXPECT_TRUE(MuxModelFor(0xA003, true).WiFiMenuVisible());
    EXPECT_FALSE(MuxModelFor(0xA012, true).WiFiMenuVisible());
}
