// hnxctl's command line and its strict reading of KEY=VALUE.

#include "cli/CtlArgs.h"
#include "cli/CtlConfig.h"

#include <gtest/gtest.h>

TEST(CtlConfig, SettingsAreReadStrictly) {
    const struct {
        const char* Assignment;
        bool Ok;
        TConfigGroupId Group;
        const char* Key; // the listing key whose value is checked
        const char* Value;
    } cases[] = {
        {"Baud Out2=4", true, cgSP, "Baud Out2", "4"},
        {"Baud In1=$10", true, cgSP, "Baud In1", "16"},
        {"Baud In1=0x11", true, cgSP, "Baud In1", "17"},
        {"Talker ID1 = GP", true, cgID, "Talker ID1", "GP"},
        {"Talker ID1=", true, cgID, "Talker ID1", ""},
        {"Options=1ff", true, cgOP, "Options", "000001FF"},
        {"Mobus Slave Address=17", true, cgMBSlave, "Mobus Slave Address", "17"},
        {"Modbus Mode=2", true, cgMBMode, "Modbus Mode", "2"},
        {"Baud Out2=x", false, cgSP, nullptr, nullptr},
        {"Baud Out2=-1", false, cgSP, nullptr, nullptr},
        {"Talker ID1=GPS", false, cgID, nullptr, nullptr},
        {"Options=0x1F", false, cgOP, nullptr, nullptr},
        {"Options=123456789", false, cgOP, nullptr, nullptr},
        {"Config Version=2", false, cgCF, nullptr, nullptr},
        {"Routing=GPRMC", false, cgCF, nullptr, nullptr},
        {"Baud Out2", false, cgCF, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Assignment);
        TMuxConfig m;
        TConfigGroupId g = cgCount;
        QString error;
        EXPECT_EQ(ApplySetting(c.Assignment, m, g, error), c.Ok) << error.toStdString();
        if (!c.Ok) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(g, c.Group);
        for (const TKeyValue& kv : ConfigListing(m))
            if (kv.Key == c.Key) {
                EXPECT_EQ(kv.Value, c.Value);
            }
    }
}

TEST(CtlConfig, JsonStringsEscapeWhatJsonCannotHold) {
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString(QByteArray("x\r\x01\xE9", 4)), "\"x\\u000d\\u0001\\u00e9\"");
}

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
    for (const QStringList& bad :
         {QStringList{"hnxctl", "info", "-c"}, QStringList{"hnxctl", "--timeout", "soon", "info"},
          QStringList{"hnxctl", "--verbose", "info"}}) {
        TCtlArgs b;
        EXPECT_FALSE(ParseCtlArgs(bad, b, error)) << bad.join(' ').toStdString();
    }
}
