// The configuration tabs against hnxsim: a readout fills them by model and settings, and
// each control sends its group the moment the person changes it.

#include "TabsFixture.h"
#include "app/TabConversions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

enum TKind { kSelect, kClick, kType };
struct TAction {
    TKind Kind;
    const char* Control;
    int Position;     // kSelect
    const char* Text; // kType
    const char* Expected;
};

// Run in order on one connection: each row starts from what the rows before it left.
// The base profile: options 00002104, conversions 0, NMEA 2000 options C0000000, routes
// 82 / 0F with Host Data 1 / 2, talker IDs GP,,II,YD,EC, addresses 30,-,32,33,-,35.
const TAction Actions[] = {
    // Input 4 and output 1 share one speed: choosing it at output 1 moves input 4 too.
    {kSelect, "cbBaudOut1", 3, nullptr, "$PKWMSP,C,1,2,3,3,5"},
    {kSelect, "cbPrioTimeout", 4, nullptr, "$PKWMCF,C,3,4"},
    // Unknown bits 8 and 13 travel with the known ones.
    {kClick, "chbOptTAGBlocks", 0, nullptr, "$PKWMOP,C,00002124"},
    {kClick, "chbRouteIn2Out1", 0, nullptr, "$PKWMDR,C,80,1,0F,2"},
    {kSelect, "cbModeOut2", 0, nullptr, "$PKWMDR,C,80,1,0F,0"},
    // SeaTalk on input 1 sets option bit 1, which goes out with the next option word.
    {kSelect, "cbModeIn1", 6, nullptr, "$PKWMIN,C,6,1,2,0"},
    {kClick, "chbOptRawST", 0, nullptr, "$PKWMOP,C,00002122"},
    {kSelect, "cbPrioN2K", 0, nullptr, "$PKWMPR,C,1,2,3,4,0"},
    // Each enables its companion, which the next row then uses.
    {kClick, "chbCnvTLLtoWPL", 0, nullptr, "$PKWMCNV,C,00001000"},
    {kClick, "chbCnvTLLtoPGN130074", 0, nullptr, "$PKWMNO,C,C0020000"},
    {kSelect, "cbDepth", 1, nullptr, "$PKWMNO,C,C0020400"},
    {kClick, "chbCnvReltoTheorWind", 0, nullptr, "$PKWMCNV,C,00001010"},
    {kSelect, "cbTrueWind", 1, nullptr, "$PKWMOP,C,0000A122"},
    {kClick, "chbConvAllPGNs", 0, nullptr, "$PKWMNO,C,40020400"},
    {kSelect, "cbDevFuncConv", 33, nullptr, "$PKWMNF,C,1,2,3,4,5,33"},
    {kType, "edtTalkID2", 0, "ii", "$PKWMID,C,GP,II,II,YD,EC"},
    {kType, "edtTalkID2", 0, "", "$PKWMID,C,GP,,II,YD,EC"},
    {kType, "edtUniqueID", 0, "ABC123", "$PKWMUI,C,ABC123"},
    // Above 251 keeps the stored address; an unassigned one ("n/a") stays unassigned. A
    // device on the bus holds 35, so the multiplexer's reply moved the conversions to 36.
    {kType, "edtSAHost", 0, "252", "$PKWMNA,C,30,255,32,33,255,35"},
    {kType, "edtSAIn1", 0, "40", "$PKWMNA,C,30,40,32,33,255,36"},
    {kType, "edtDIConv", 0, "7", "$PKWMND,C,1,2,3,4,5,7"},
    {kType, "edtDIHost", 0, "256", "$PKWMND,C,1,2,3,4,5,7"},
    {kSelect, "cbModbusMode", 2, nullptr, "$PKWMMB,C,M,2"},
    {kType, "edtMbSlaveAddr", 0, "247", "$PKWMMB,C,S,247"},
    {kSelect, "cbRotWindSrc", 3, nullptr, "$PKWMDS,C,2,3"},
    {kSelect, "cbPrimHdgSrc", 0, nullptr, "$PKWMDS,C,0"},
    {kSelect, "cbRotHdgSrc", 2, nullptr, "$PKWMDS,C,1,2"},
    // Back to NMEA 2000: the device chosen before is still known.
    {kSelect, "cbRotHdgSrc", 5, nullptr, "$PKWMDS,C,1,N,00A0B0C0D0E0F001"},
    {kSelect, "cbModbusMode", 1, nullptr, "$PKWMMB,C,M,1"},
    {kClick, "chbOptModbusError", 0, nullptr, "$PKWMOP,C,0000E122"},
    {kClick, "chbOptAISMobAlarm", 0, nullptr, "$PKWMOP,C,0000E322"},
    {kSelect, "cbModeFilter", 1, nullptr, "$PKWMOP,C,0000E323"},
    // Input 1 in SeaTalk runs at the first speed: the model's BaudIn1 went to 0.
    {kSelect, "cbBaudIn2", 0, nullptr, "$PKWMSP,C,0,0,3,3,5"},
};

TEST_F(TabsTest, EachControlSendsItsGroupAtOnce) {
    Start(siUSB, true);
    // Filling the controls sent nothing.
    for (const QByteArray& line : Sent())
        EXPECT_FALSE(line.contains(",C,")) << line.toStdString();
    for (const TAction& a : Actions) {
        SCOPED_TRACE(a.Control);
        auto* w = Find<QWidget>(a.Control);
        ASSERT_TRUE(w);
        // Only what a person can reach: shown on its tab and enabled.
        EXPECT_FALSE(w->isHidden());
        EXPECT_TRUE(w->isEnabled());
        Sim->ClearTranscript();
        switch (a.Kind) {
        case kSelect: Select(a.Control, a.Position); break;
        case kClick: Click(a.Control); break;
        case kType: Type(a.Control, a.Text); break;
        }
        ASSERT_TRUE(WaitFor([&] { return !Sent().isEmpty(); }));
        EXPECT_EQ(Sent(), QList<QByteArray>{a.Expected});
    }
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
    // What the rows changed on the screen besides what they sent.
    EXPECT_EQ(Find<QComboBox>("cbBaudIn4")->currentIndex(), 3);
    EXPECT_FALSE(Find<QWidget>("cbBaudIn1")->isEnabled());
    EXPECT_EQ(Find<QComboBox>("cbBaudIn1")->currentText(), "4800");
    EXPECT_TRUE(TabShown(Form->tabModbus));
    EXPECT_TRUE(TabShown(Form->tabAISMob));
    EXPECT_FALSE(Find<QWidget>("cbModeIn4")->isVisibleTo(Form->tabInputs));
    EXPECT_TRUE(Find<QWidget>("lblAISMobEnabled")->isVisibleTo(Form->tabInputs));
    // The device holds what the window holds, field by field.
    const TSimConfig device = Sim->Config();
    int compared = 0;
    for (const TConfigGroup& g : ConfigGroups())
        for (const TConfigField& f : g.Fields)
            if (device.Values.contains(f.Name)) {
                EXPECT_EQ(device.Values.value(f.Name), FormatField(f, Form->Session->MuxConfig))
                    << f.Name;
                ++compared;
            }
    EXPECT_GT(compared, 40);
    Form->close();
}

struct TBadEntry {
    const char* Control;
    const char* Text;
    const char* Message;
    TEditColour Colour; // what the edit shows afterwards
};

const TBadEntry BadEntries[] = {
    {"edtTalkID4", "PA", "A Talker ID cannot start with a 'P'", ecInvalid},
    {"edtTalkIDConv", "G", "Illegal character in Talker ID", ecInvalid},
    {"edtMbSlaveAddr", "248", "Not a valid slave address (1-247)", ecPending},
    {"edtMbSlaveAddr", "0", "Not a valid slave address (1-247)", ecPending},
    {"edtMbSlaveAddr", "", "'' is not a valid integer value", ecPending},
    // Enter repaints all six address edits before reading them.
    {"edtSAIn2", "", "'' is not a valid integer value", ecGrey},
    {"edtDIIn3", "x1", "'x1' is not a valid integer value", ecNormal},
};

TEST_F(TabsTest, ABadEntryIsReportedAndNothingIsSent) {
    Start(siEthernet, true, Profile({{"Mode", "2"}}));
    Find<QLineEdit>("edtTalkID3")->setText("ZZ"); // typed, not yet sent
    for (const TBadEntry& b : BadEntries) {
        SCOPED_TRACE(b.Control);
        Dialogs.Messages.clear();
        Sim->ClearTranscript();
        Type(b.Control, b.Text);
        EXPECT_EQ(Dialogs.Messages, QStringList{b.Message});
        auto* edit = Find<QLineEdit>(b.Control);
        const QColor colour = edit->palette().color(QPalette::Base);
        EXPECT_EQ(colour, EditColour(b.Colour));
        // The talker IDs before a bad one are stored, the ones after it are not.
        if (QByteArray(b.Control) == "edtTalkID4") {
            EXPECT_EQ(Form->Session->MuxConfig.TalkID3, "ZZ");
            EXPECT_EQ(Form->Session->MuxConfig.TalkIDConv, "EC");
        }
        // Something that does send, so whatever the bad entry sent would be there first.
        Select("cbPrioTimeout", 2);
        ASSERT_TRUE(WaitFor([&] { return !Sent().isEmpty(); }));
        EXPECT_EQ(Sent(), QList<QByteArray>{"$PKWMCF,C,3,2"});
        if (b.Colour == ecInvalid) Type(b.Control, ""); // no bad ID left for the next row
    }
    Form->close();
}

TEST_F(TabsTest, ANewDeviceSourceWaitsForItsDevice) {
    Start(siUSB, true);
    auto* label = Find<QLabel>("lblN2kRotWindSrc");
    EXPECT_TRUE(label->isHidden());
    // Slot 1 names a device that the device list does not know yet; once it does, the
    // label shows its model.
    auto* known = Find<QLabel>("lblN2kRotHdgSrc");
    EXPECT_EQ(known->text(), "???");
    Form->Conversions->DeviceModelID = [](TName Name) {
        return Name == 0x00A0B0C0D0E0F001ull ? QString("GPS 200") : QString();
    };
    Form->Session->ShowConnectionState();
    EXPECT_EQ(known->text(), "GPS 200");
    EXPECT_EQ(known->toolTip(), "GPS 200");
    Sim->ClearTranscript();
    Select("cbRotWindSrc", 5);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "<Click>");
    EXPECT_EQ(label->toolTip(), "???");
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The label offers the device list; cancelling it changes nothing.
    QTimer::singleShot(0, Form.get(), [&] {
        if (QWidget* Modal = QApplication::activeModalWidget()) Modal->close();
    });
    QCoreApplication::sendEvent(label, &release);
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
    Select("cbPrioTimeout", 2);
    ASSERT_TRUE(WaitFor([&] { return !Sent().isEmpty(); }));
    EXPECT_EQ(Sent(), QList<QByteArray>{"$PKWMCF,C,3,2"}); // no data-source command
    Form->close();
}

// What a person can see and change on the Options and NMEA 2000 tabs.
QStringList LateTabsState(const TMainForm& F) {
    QStringList Out;
    for (QWidget* Page : {F.tabOptions, F.tabNMEA2000})
        for (QWidget* W : Page->findChildren<QWidget*>()) {
            if (W->objectName().isEmpty() || W->objectName().startsWith("qt_")) continue;
            QString S = W->objectName() + (W->isEnabled() ? " on" : " off") +
                        (W->isVisibleTo(Page) ? " shown" : " hidden");
            if (auto* B = qobject_cast<QAbstractButton*>(W)) S += B->isChecked() ? " ticked" : "";
            if (auto* C = qobject_cast<QComboBox*>(W))
                S += " #" + QString::number(C->currentIndex());
            if (auto* E = qobject_cast<QLineEdit*>(W))
                S += " '" + E->text() + "' " + E->palette().color(QPalette::Base).name();
            Out << S;
        }
    return Out;
}

// The program fills the Options and NMEA 2000 tabs after the window's first paint, or at the
// first readout when that comes sooner; either way they show what tabs made with the window
// show: at the start, after a readout and once disconnected.
TEST_F(TabsTest, TabsFilledLateShowWhatTabsMadeWithTheWindowShow) {
    Open();
    const QStringList AtStart = LateTabsState(*Form);
    Start(siUSB, true);
    const QStringList Read = LateTabsState(*Form);
    Form->btnConnect->click();
    ASSERT_TRUE(WaitFor([&] { return !Form->Session->Connected(); }, ReadoutTimeOutMs));
    const QStringList Closed = LateTabsState(*Form);
    ASSERT_NE(AtStart, Read); // the comparison can tell them apart

    LateTabs = true;
    Reopen();
    ASSERT_TRUE(WaitFor([&] { return Form->N2K != nullptr; }, ReadoutTimeOutMs));
    EXPECT_EQ(LateTabsState(*Form), AtStart);

    // Never painted: the readout fills them.
    ShowWindow = false;
    Start(siUSB, true);
    EXPECT_EQ(LateTabsState(*Form), Read);
    Form->btnConnect->click();
    ASSERT_TRUE(WaitFor([&] { return !Form->Session->Connected(); }, ReadoutTimeOutMs));
    EXPECT_EQ(LateTabsState(*Form), Closed);
}

// A misspelt name in either table would leave a control silently unbound; a name given to
// two widgets would bind whichever was found first.
TEST_F(WindowTest, EveryBoundNameIsAControlOfTheWindow) {
    Open();
    const auto Named = [this](const char* Name) {
        return Form->findChildren<QWidget*>(QString::fromLatin1(Name)).size();
    };
    for (const TControlField& c : ControlFields()) {
        EXPECT_EQ(Named(c.Control), 1) << c.Control;
        EXPECT_TRUE(FindConfigField(c.Field)) << c.Field;
    }
    for (const TFlagBit& b : FlagBits()) {
        EXPECT_EQ(Named(b.Control), 1) << b.Control;
        auto* w = Find<QWidget>(b.Control);
        ASSERT_TRUE(w) << b.Control;
        // The window's own bit numbers agree with the table's.
        if (w->property("Tag").isValid()) {
            EXPECT_EQ(w->property("Tag").toInt(), b.Bit) << b.Control;
        }
    }
}

TEST_F(TabsTest, WithoutNMEA2000TheSeaTalkSentencesFollowInput1) {
    Start(siWiFi, false);
    // Such a model has no NMEA 2000 option reply: the bits are the ones stored before.
    Form->Session->MuxConfig.N2kOptions = 0x1;
    Form->Session->ShowConnectionState();
    auto* rmc = Find<QCheckBox>("chbTxRMC");
    EXPECT_FALSE(rmc->isEnabled());
    EXPECT_TRUE(rmc->isChecked());
    Select("cbModeIn1", 6);
    EXPECT_TRUE(rmc->isEnabled());
    EXPECT_TRUE(rmc->isChecked());
    Select("cbModeIn1", 0);
    EXPECT_FALSE(rmc->isEnabled());
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
    Form->close();
}

TEST_F(TabsTest, LeavingABadTalkerIDKeepsTheFocus) {
    Start(siUSB, false);
    auto* edit = Find<QLineEdit>("edtTalkID3");
    for (const char* Text : {"GP", "", "P1", "G"}) {
        Dialogs.Messages.clear();
        edit->setText(Text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
        const bool bad = QByteArray(Text).size() == 1 || QByteArray(Text).startsWith('P');
        // The check is posted to run once the focus has moved on.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Dialogs.Messages.size(), bad ? 1 : 0) << Text;
        if (bad) {
            EXPECT_EQ(edit->palette().color(QPalette::Base), EditColour(ecInvalid));
        }
    }
    EXPECT_EQ(Dialogs.Messages, QStringList{"Illegal character in Talker ID"});
    // Leaving only checks: nothing was stored or sent.
    EXPECT_EQ(Form->Session->MuxConfig.TalkID3, "II");
    for (const QByteArray& line : Sent())
        EXPECT_FALSE(line.startsWith("$PKWMID")) << line.toStdString();
    Form->close();
}

} // namespace
