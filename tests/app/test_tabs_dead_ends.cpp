// No dead ends: what a model cannot do is not offered, a greyed control says what it waits
// for, captions go with their controls, and the status bar stays readable when narrow.

#include "TabsFixture.h"
#include "app/TabConversions.h"
#include "app/TabInputs.h"
#include "app/TabOptions.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// A model offers the heading and wind source lists 5 items without NMEA 2000 and 6 with it, and
// "N" is present exactly when NMEA 2000 is on.
TEST_F(TabsTest, TheNmea2000SourceIsOfferedOnlyWithNmea2000) {
    const struct {
        TSimInterface Model;
        bool N2K;
        int Items;
    } Cases[] = {{siWiFi, false, 5}, {siWiFi, true, 6}, {siUSB, false, 5}, {siEthernet, true, 6}};
    for (const auto& C : Cases) {
        // All cases share one test, so the trace names the model number and the NMEA 2000 flag in
        // any failure.
        SCOPED_TRACE(std::to_string(C.Model) + (C.N2K ? " with NMEA 2000" : " without"));
        // Each case starts the window afresh with its own model and flag, so nothing carries over
        // from the previous case.
        Start(C.Model, C.N2K, Profile({{"0", ""}, {"1", ""}}));
        // The primary heading, rate-of-turn heading and rate-of-turn wind lists must all follow
        // the same rule.
        for (const char* Name : {"cbPrimHdgSrc", "cbRotHdgSrc", "cbRotWindSrc"}) {
            auto* List = Find<QComboBox>(Name);
            EXPECT_EQ(List->count(), C.Items) << Name;
            EXPECT_EQ(List->findText("N") >= 0, C.N2K) << Name;
        }
    }
}

TEST_F(TabsTest, GreyedControlsSayWhatTheyWaitFor) {
    // Without NMEA 2000, input 1 not in a SeaTalk mode, TLL to WPL and theoretical wind off.
    Start(siUSB, false, Profile({{"ModeIn1", "0"}, {"Conversions", "00000000"}}));
    // A null tip marks a control that is hidden rather than greyed, so there is nothing to check
    // on it here.
    const struct {
        QWidget* Control;
        const char* Tip;
    } Greyed[] = {
        {Form->Options->gbNmeaGen, "Available while input 1 is in a SeaTalk mode"},
        {Form->Conversions->chbCnvTLLtoPGN130074, nullptr}, // hidden without NMEA 2000
        {Form->Conversions->cbTrueWind, "Available while \"%1\" is on"},
    };
    for (const auto& G : Greyed) {
        SCOPED_TRACE(G.Control->objectName().toStdString());
        if (!G.Tip) continue;
        // A group greys its children.
        const QWidget* Greyed =
            qobject_cast<QGroupBox*>(G.Control) ? G.Control->findChild<QCheckBox*>() : G.Control;
        // For a group box the greyed state is read from its first check box child, while the tip
        // is still read from the group itself.
        EXPECT_FALSE(Greyed->isEnabled());
        // The tip quotes the theoretical wind check box by its current caption, so the expected
        // text is built from that caption and not written out.
        EXPECT_EQ(G.Control->toolTip(),
                  QString(G.Tip).arg(Form->Conversions->chbCnvReltoTheorWind->text()));
    }
    // Enabled, the tip has nothing to explain.
    Click("chbCnvReltoTheorWind");
    // Once theoretical wind is on, the true wind list is usable and its tip must be empty.
    EXPECT_TRUE(Form->Conversions->cbTrueWind->isEnabled());
    EXPECT_TRUE(Form->Conversions->cbTrueWind->toolTip().isEmpty());
    // Moving input 1 to a SeaTalk mode clears the generator group's tip, but it greys input 1's
    // baud list, which must then carry a tip of its own.
    Select("cbModeIn1", 6); // a SeaTalk mode: its own speed
    EXPECT_TRUE(Form->Options->gbNmeaGen->toolTip().isEmpty());
    EXPECT_FALSE(Form->Inputs->cbBaudIn1->isEnabled());
    EXPECT_FALSE(Form->Inputs->cbBaudIn1->toolTip().isEmpty());
}

// A caption must show or hide together with its control; the Modbus case loses the output 2
// captions and the AIS MOB case loses the input 4 ones.
TEST_F(TabsTest, CaptionsGoWithTheirControls) {
    const struct {
        const char* Name;
        TOverrides Settings;
        bool In4, Out2;
    } Cases[] = {
        {"plain", {}, true, true},
        {"Modbus", {{"Mode", "1"}}, true, false},
        {"AIS MOB", {{"Options", "00002304"}}, false, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Start(siUSB, true, Profile(C.Settings));
        TTabInputs& In = *Form->Inputs;
        // isVisibleTo judges against the window, so the result does not depend on which tab is
        // current or whether the window is on screen.
        EXPECT_EQ(In.lblIn4->isVisibleTo(Form.get()), C.In4);
        EXPECT_EQ(In.lblIn4->isVisibleTo(Form.get()), In.cbModeIn4->isVisibleTo(Form.get()));
        EXPECT_EQ(In.lblPrioIn4->isVisibleTo(Form.get()), In.cbPrioIn4->isVisibleTo(Form.get()));
        EXPECT_EQ(In.lblRouteOut2->isVisibleTo(Form.get()), C.Out2);
        EXPECT_EQ(In.lblRouteOut2->isVisibleTo(Form.get()),
                  In.chbRouteIn1Out2->isVisibleTo(Form.get()));
    }
}

// Sized to its minimum, the window must still give status panels 1 and 2 their full text.
TEST_F(TabsTest, AtItsNarrowestTheWindowShowsTheSerialNumberWhole) {
    Start(siUSB, true);
    // The resize may not apply at once, so the test waits for it and allows one pixel of slack.
    Form->resize(Form->minimumSizeHint());
    ASSERT_TRUE(WaitFor([&] { return Form->width() <= Form->minimumSizeHint().width() + 1; }));
    for (int Panel : {1, 2}) {
        QLabel* L = Form->StatusPanels[size_t(Panel)];
        // A panel narrower than its size hint would clip its text.
        EXPECT_GE(L->width(), L->sizeHint().width()) << L->text().toStdString();
    }
    // Panel 2 must end with the whole serial number, not a cut-off one.
    EXPECT_TRUE(Form->PanelText(2).endsWith("12345678"));
}

} // namespace
