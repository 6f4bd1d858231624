// What each model and its settings leave visible, enabled and shown after a full readout.

#include "TabsFixture.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Visible / Enabled: 1 yes, 0 no, -1 not checked. Text: a list's item, an edit's or label's
// text, a group's title, "1"/"0" for a check box; nullptr not checked. A "tab..." control is
// the tab of that page.
struct TShown {
    const char* Control;
    int Visible;
    int Enabled;
    const char* Text;
};
// One case is a model, its NMEA 2000 flag and profile overrides, with the controls expected after
// the readout that Start performs.
struct TModelCase {
    // Legend labels failures through SCOPED_TRACE.
    const char* Legend;
    TSimInterface Interface;
    bool N2K;
    // Profile holds the setting overrides passed to Profile(); when it is empty, the profile's own
    // values apply.
    TabsTest::TOverrides Profile;
    std::vector<TShown> Expect;
};

// Four cases. The plain USB one shows the NMEA 2000 controls and hides the Modbus and AIS MOB
// tabs. The WiFi one hides input 4 and output 2, shows the Modbus and AIS MOB tabs, and greys the
// generator's children. The Ethernet SeaTalk one greys input 1's baud list at 4800 and hides input
// 2's talker ID. The last one turns conversions on. Each list names only the controls that matter
// to its case.
const TModelCase Cases[] = {
    {"USB with NMEA 2000",
     siUSB,
     true,
     {},
     {{"cbBaudIn1", 1, 1, "9600"},
      {"cbBaudIn4", 1, 1, "57600"},
      {"cbBaudOut1", 1, 1, "57600"},
      {"cbBaudOut2", 1, 1, "115200"},
      {"cbPrioTimeout", 1, 1, "2 sec."},
      {"edtTalkID1", 1, 1, "GP"},
      {"edtTalkID2", 1, 1, ""},
      {"edtTalkIDConv", 1, 1, "EC"},
      {"cbModeIn2", 1, 1, "NMEA (ERR)"},
      {"chbRouteIn2Out1", 1, 1, "1"},
      {"chbRouteIn1Out1", 1, 1, "0"},
      {"chbRouteN2KOut1", 1, 1, "1"},
      {"chbRouteIn4Out2", 1, 1, "1"},
      {"chbRouteN2KOut2", 1, 1, "0"},
      {"cbModeOut1", 1, 1, "Yes"},
      {"cbModeOut2", 1, 1, "Override"},
      {"cbPrioN2K", 1, 1, "DI"},
      {"lblModbus", 0, -1, nullptr},
      {"lblAISMobEnabled", 0, -1, nullptr},
      {"chbOptRawST", 1, 1, "1"},
      {"chbOptTAGBlocks", 1, 1, "0"},
      {"cbModbusMode", 1, 1, "Off"},
      {"edtMbSlaveAddr", 0, -1, nullptr},
      {"edtUniqueID", 1, 1, "TESTUID0042"},
      {"gbNmeaGen", -1, -1, "NMEA 0183 from NMEA 2000 and SeaTalk"},
      {"chbTxZTG", 1, 1, "0"},
      {"chbTxRMC", 1, 1, "0"},
      {"cbDepth", 1, 1, "DPT"},
      {"chbCnvTLLtoPGN130074", 1, 0, "0"},
      {"cbTrueWind", 1, 0, "STW"},
      {"cbPrimHdgSrc", 1, 1, "1"},
      {"lblN2kPrimHdgSrc", 0, -1, nullptr},
      {"cbRotHdgSrc", 1, 1, "N"},
      {"lblN2kRotHdgSrc", 1, -1, "???"},
      {"cbRotWindSrc", 1, 1, "--"},
      {"cbDevFuncHost", 1, 1, "PC Gateway"},
      {"edtSAHost", 1, 1, "30"},
      {"edtSAIn1", 1, 1, "n/a"},
      {"edtDIConv", 1, 1, "6"},
      {"chbConvAllPGNs", 1, 1, "1"},
      {"tabNMEA2000", 1, -1, nullptr},
      {"tabModbus", 0, -1, nullptr},
      {"tabAISMob", 0, -1, nullptr}}},
    {"WiFi without NMEA 2000, AIS MOB alarm, Modbus master",
     siWiFi,
     false,
     {{"Options", "00000200"}, {"Mode", "1"}},
     {{"cbBaudIn4", 0, -1, nullptr},
      {"cbModeIn4", 0, -1, nullptr},
      {"cbPrioIn4", 0, -1, nullptr},
      {"chbRouteIn4Out1", 0, -1, nullptr},
      {"edtTalkID4", 0, -1, nullptr},
      {"lblAISMobEnabled", 1, -1, nullptr},
      {"cbBaudOut1", 1, 1, "57600"},
      {"chbRouteIn1Out2", 0, -1, nullptr},
      {"chbRouteConvOut2", 0, -1, nullptr},
      {"chbRouteIn4Out2", 0, -1, nullptr},
      {"chbRouteN2KOut1", 0, -1, nullptr},
      {"chbRouteN2KOut2", 0, -1, nullptr},
      {"cbModeOut2", 0, -1, nullptr},
      {"chbNmeaV15", 0, -1, nullptr},
      {"chbNoDiv", 0, -1, nullptr},
      {"lblModbus", 1, -1, nullptr},
      {"cbPrioN2K", 0, -1, nullptr},
      {"chbOptAISMobAlarm", 1, 1, "1"},
      {"edtMbSlaveAddr", 0, -1, nullptr},
      {"gbNmeaGen", -1, -1, "NMEA 0183 from SeaTalk"},
      // Input 1 is not in a SeaTalk mode: the group is off.
      {"chbTxRMC", 1, 0, "0"},
      {"cbDepth", 1, 0, "DPT"},
      {"chbTxZTG", 0, -1, nullptr},
      {"chbGNSS10Hz", 0, -1, nullptr},
      {"chbCnvTLLtoPGN130074", 0, -1, nullptr},
      {"chbOptModbusError", 1, 1, "0"},
      {"tabNMEA2000", 0, -1, nullptr},
      {"tabModbus", 1, -1, nullptr},
      {"tabAISMob", 1, -1, nullptr}}},
    {"Ethernet without NMEA 2000, SeaTalk input 1, plain text input 2, Modbus slave",
     siEthernet,
     false,
     {{"ModeIn1", "6"}, {"BaudIn1", "3"}, {"ModeIn2", "5"}, {"Mode", "2"}},
     {{"cbModeIn1", 1, 1, "SeaTalk"},
      {"cbBaudIn1", 1, 0, "4800"},
      {"edtTalkID1", 1, 1, "GP"},
      {"edtTalkID2", 0, -1, nullptr},
      {"chbTxRMC", 1, 1, "0"},
      {"cbAttitude", 1, 1, "XDR"},
      {"lblMbSlaveAddr", 1, -1, nullptr},
      {"edtMbSlaveAddr", 1, 1, "17"},
      {"cbModbusMode", 1, 1, "Slave"},
      {"lblModbus", 1, -1, nullptr},
      {"cbModeOut2", 0, -1, nullptr},
      {"tabModbus", 0, -1, nullptr},
      {"tabAISMob", 0, -1, nullptr}}},
    {"USB with NMEA 2000, conversions on, SeaTalk-STNG input 1",
     siUSB,
     true,
     {{"Conversions", "00001010"}, {"N2kOptions", "C0020000"}, {"ModeIn1", "7"}},
     {{"cbModeIn1", 1, 1, "SeaTalk-STNG"},
      {"cbBaudIn1", 1, 0, "4800"},
      {"chbCnvTLLtoWPL", 1, 1, "1"},
      {"chbCnvTLLtoPGN130074", 1, 1, "1"},
      {"chbCnvReltoTheorWind", 1, 1, "1"},
      {"cbTrueWind", 1, 1, "STW"},
      {"chbTxRMC", 1, 1, "0"}}},
};

// Shown turns a control into the string the table compares against. Any type not listed here gives
// an empty string, so a Text expectation on such a control can only match "".
QString Shown(QWidget* W) {
    if (auto* box = qobject_cast<QCheckBox*>(W)) return box->isChecked() ? "1" : "0";
    if (auto* list = qobject_cast<QComboBox*>(W)) return list->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(W)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(W)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(W)) return group->title();
    return {};
}

TEST_F(TabsTest, AReadoutShowsWhatTheModelAndItsSettingsOffer) {
    for (const TModelCase& c : Cases) {
        SCOPED_TRACE(c.Legend);
        // Each case restarts with its own model and profile, so a case sees no state left behind
        // by the one before it.
        Start(c.Interface, c.N2K, Profile(c.Profile));
        for (const TShown& e : c.Expect) {
            SCOPED_TRACE(e.Control);
            auto* w = Find<QWidget>(e.Control);
            // ASSERT leaves the whole test body, so one unknown name stops every case after it.
            ASSERT_TRUE(w);
            // Tab entries are judged only by whether their page has a tab, through TabShown; their
            // Enabled and Text values are never checked.
            if (QByteArray(e.Control).startsWith("tab")) {
                EXPECT_EQ(TabShown(w), e.Visible == 1);
                continue;
            }
            if (e.Visible >= 0) {
                // isHidden reads only the control's own flag, so a control on a tab that is not
                // current still counts as visible.
                EXPECT_EQ(!w->isHidden(), e.Visible == 1);
            }
            if (e.Enabled >= 0) {
                EXPECT_EQ(w->isEnabled(), e.Enabled == 1);
            }
            if (e.Text) {
                EXPECT_EQ(Shown(w), QString(e.Text));
            }
        }
        // The readout must not have raised any message; the joined list appears in the failure
        // text.
        EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
    }
    Form->close();
}

} // namespace
