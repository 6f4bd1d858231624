// The dispatcher without a link: lines go straight into HandleLine or through the queue drain.

#include "FakeUI.h"
#include "SessionTestUtil.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

class Dispatch : public ::testing::Test {
protected:
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    // OverflowMs of 20 lets the lamp test see the clearing timer fire within WaitUntil's budget,
    // while the 4000 ms time-outs leave no readout timing out in the middle of a check.
    TSessionTimings Fast{.NmeaReadMs = 5, .TimeOutMs = 4000, .ConfigMs = 4000, .OverflowMs = 20};
    // Declared after Comm and Ui, so both exist when the session takes them by reference, and the
    // session is destroyed before them.
    TSession Session{Comm, Ui, Fast};

    // Pushes every line first and then calls the read timer's handler once, as one tick would;
    // this is why three lines in the filter test give exactly one monitor refresh.
    void Drain(std::initializer_list<const char*> Lines) {
        for (const char* l : Lines)
            Comm.Queue.Push(l);
        Session.NmeaReadTimerTimer();
    }
};

} // namespace

// In the table, -1 passes everything, and lines tagged with another unit's UID pass every filter,
// as untagged lines do. Filter 2 keeps only this unit's "-2" source, 6 keeps its "#1F" N2K source,
// and 1 and 0 keep neither of the two tagged AB12 lines.
TEST_F(Dispatch, SourceFilterShowsUntaggedLinesAlways) {
    Session.MuxConfig.UID = "AB12";
    const QByteArray untagged = "$GPGGA,1";
    const QByteArray in2 = "\\s:AB12-2*00\\$GPGGA,1";
    const QByteArray n2k = "\\s:AB12#1F*00\\$GPGGA,1";
    const QByteArray other = "\\s:CD34-2*00\\$GPGGA,1";
    struct Case {
        int Filter;
        bool Untagged, In2, N2K, Other;
    } cases[] = {
        {-1, true, true, true, true}, {2, true, true, false, true},  {1, true, false, false, true},
        {6, true, false, true, true}, {0, true, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSession::PassesViewFilter(c.Filter, TSentence(untagged, Session.MuxConfig.UID)),
                  c.Untagged);
        EXPECT_EQ(TSession::PassesViewFilter(c.Filter, TSentence(in2, Session.MuxConfig.UID)),
                  c.In2)
            << c.Filter;
        EXPECT_EQ(TSession::PassesViewFilter(c.Filter, TSentence(n2k, Session.MuxConfig.UID)),
                  c.N2K)
            << c.Filter;
        EXPECT_EQ(TSession::PassesViewFilter(c.Filter, TSentence(other, Session.MuxConfig.UID)),
                  c.Other);
    }
    // Item index to filter value: item 0 is -1 (all), items 1 to 6 give 1 to 6, and item 7 gives
    // 0.
    const int items[] = {-1, 1, 2, 3, 4, 5, 6, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TSession::ViewFilterForItem(i), items[i]);

    Session.ViewFilter = 2;
    // With filter 2, the AB12-1 line is dropped, while the AB12-2 line and the untagged line reach
    // the monitor in their order.
    Drain({"\\s:AB12-1*00\\$GPRMC,1", "\\s:AB12-2*00\\$GPRMC,2", "$GPRMC,3"});
    EXPECT_EQ(Ui.Shown, (QList<QByteArray>{"\\s:AB12-2*00\\$GPRMC,2", "$GPRMC,3"}));
    EXPECT_EQ(Ui.Refreshes, 1) << "one monitor refresh per tick";
}

TEST_F(Dispatch, StatisticsAreNeverShownButReported) {
    QList<TMuxStatistics> got;
    QObject::connect(&Session, &TSession::StatisticsReported,
                     [&](const TMuxStatistics& S) { got << S; });
    // Only the R line with six numbers and the R line whose second field is "x" produce reports.
    // The C line and the R line with no readable field produce none, and no statistics line is
    // ever displayed.
    Drain({"$PKWMSTAT,R,100,20,5,7,50,0", "$PKWMSTAT,R,100,x,5", "$PKWMSTAT,C,1", "$PKWMSTAT,R,y"});
    EXPECT_TRUE(Ui.Shown.isEmpty());
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].Count, 6);
    EXPECT_EQ(got[0].Values, (std::array<quint32, 6>{100, 20, 5, 7, 50, 0}));
    EXPECT_EQ(got[1].Count, 1) << "the first bad field ends the report";
    EXPECT_EQ(got[1].Values[0], 100u);
}

TEST_F(Dispatch, OverflowLightsLampsUntilTheTimerClearsThem) {
    QList<std::pair<bool, bool>> lit;
    int cleared = 0;
    QObject::connect(&Session, &TSession::OverflowReported, [&](bool a, bool b) {
        lit.append({a, b});
    });
    QObject::connect(&Session, &TSession::OverflowCleared, [&] { ++cleared; });
    // The expected pairs follow the two lowest bits of the value: 3 gives both lamps, 2 the
    // second, and 101 the first. The empty and non-hex fields report nothing.
    Drain({"$PKWMOV,3", "$PKWMOV,2", "$PKWMOV,", "$PKWMOV,ZZ", "$PKWMOV,101"});
    EXPECT_EQ(lit, (QList<std::pair<bool, bool>>{{true, true}, {false, true}, {true, false}}));
    // The lamps stay lit while the timer runs; at OverflowMs 20 it fires once, emits
    // OverflowCleared and then stops.
    EXPECT_TRUE(Session.OVTimer.isActive());
    EXPECT_TRUE(WaitUntil([&] { return cleared == 1; }));
    EXPECT_FALSE(Session.OVTimer.isActive());
}

TEST_F(Dispatch, ReportsGoIntoTheLoadHistoryAndSwitchingOffInterruptsIt) {
    Drain({"$PKWMSTAT,R,100,20,5,7,50,0", "$PKWMOV,1", "$PKWMSTAT,C,1,1,1,1,1,1"});
    auto got = Session.LoadHistory.Snapshot(QDateTime::currentMSecsSinceEpoch());
    ASSERT_FALSE(got.empty());
    // QOut1 is the fifth value of the first report (50). The PKWMOV line between the reports
    // leaves exactly one overflow mark.
    EXPECT_EQ(got.front().Values[TLoadHistory::QOut1], 50u);
    EXPECT_EQ(TLoadHistory::OverflowMarks(got, 0).size(), 1u);

    // However soon the next report comes, the line does not bridge the time it was off.
    Session.SwitchStatistics(false);
    // Waits until the wall clock has passed the history's latest second, so the next report falls
    // in a new second. After the switch-off, the DBUse series must then come out as two separate
    // lines rather than one joined one.
    ASSERT_TRUE(WaitUntil(
        [&] { return QDateTime::currentMSecsSinceEpoch() / 1000 > Session.LoadHistory.Latest(); }));
    Session.HandleLine("$PKWMSTAT,R,1,1,1,1,1,1");
    got = Session.LoadHistory.Snapshot(QDateTime::currentMSecsSinceEpoch());
    EXPECT_EQ(TLoadHistory::Lines(got, TLoadHistory::DBUse).size(), 2u);
}

namespace {
// One row per version reply. The expected values describe the session after HandleLine, starting
// from a fresh session in stGetVersion.
struct VersionCase {
    const char* Name;
    int Entry;
    const char* Reply;
    TRXState State;     // after the reply
    uint16_t Caps;      // HNXCaps after the reply (0 before)
    int Interface;      // MuxInterface after the reply
    bool ModelApplied;  // lists and visibilities adapted
    const char* Notice; // message or warning shown, "" for none
    bool Asked;         // incompatible-firmware question
    const char* Device; // MuxDeviceString
};
// In the rows that are applied, the interface matches the lowest hex digit of the capabilities
// (A012 gives 2, A003 gives 3, A011 gives 1). A short, non-hex or foreign capability field leaves
// the interface at -1 and applies no model. A foreign field still stores the capabilities but
// warns; a non-hex one stores 0 and shows a message.
const VersionCase VersionCases[] = {
    {"supported, Ethernet with N2K", PortTCP, "$PKWMVER,3.18.2,Harbinet-3E,12345678,A012",
     stGetConfig, 0xA012, 2, true, "", false, "Harbinet-3E"},
    {"WiFi without N2K", PortTCP, "$PKWMVER,3.18.2,Harbinet-3Wi,1,A003", stGetConfig, 0xA003, 3,
     true, "", false, "Harbinet-3Wi"},
    {"unsupported firmware", PortTCP, "$PKWMVER,3.15.9.,Harbinet-3,1,A011", stNormal, 0xA011, 1,
     true, "", true, "Harbinet-3"},
    {"version without dot after minor", PortTCP, "$PKWMVER,3.16,Harbinet-3,1,A011", stNormal,
     0xA011, 1, true, "", true, "Harbinet-3"},
    {"short capability field", PortTCP, "$PKWMVER,3.18.2,Harbinet-3,1,A00", stGetConfig, 0, -1,
     false, "", false, "Harbinet-3"},
    {"foreign signature", PortTCP, "$PKWMVER,3.18.2,Harbinet-3,1,8013", stGetConfig, 0x8013, -1,
     false, "HNXConfig|This version of HNXConfig does not support\rthe connected multiplexer.",
     false, "Harbinet-3"},
    {"capabilities not hex", PortTCP, "$PKWMVER,3.18.2,Harbinet-3,1,ZZZZ", stGetConfig, 0, -1,
     false, "Unable to read Harbinet capabilities!", false, "Harbinet-3"},
    {"reply with one field", PortTCP, "$PKWMVER,3.18.2", stGetConfig, 0, -1, false, "", false, ""},
    {"UDP All only monitors", PortUDPAll, "$PKWMVER,3.18.2,Harbinet-3E,12345678,A012", stNormal, 0,
     -1, false, "", false, ""},
};
} // namespace

// Each row gets its own UI and session, so the counts of models, notices, questions and greying
// start at zero. ReadConfiguration must put the session in stGetVersion before the reply is fed.
TEST_F(Dispatch, VersionReplyDecidesWhatFollows) {
    for (const VersionCase& c : VersionCases) {
        TFakeUI ui;
        TSession s(Comm, ui, Fast);
        s.PortEntry = c.Entry;
        s.ReadConfiguration();
        ASSERT_EQ(s.RXState, stGetVersion);
        s.HandleLine(WithChecksum(c.Reply));
        SCOPED_TRACE(c.Name);
        // The version's time-out ends; a readout that goes on has a time-out of its own.
        EXPECT_EQ(s.ReadoutRunning(), c.State == stGetConfig);
        EXPECT_EQ(s.RXState, c.State);
        EXPECT_EQ(s.HNXCaps, c.Caps);
        EXPECT_EQ(s.MuxInterface, c.Interface);
        EXPECT_EQ(ui.Models.size(), c.ModelApplied ? 1 : 0);
        const QStringList notices = ui.Messages + ui.Warnings;
        EXPECT_EQ(notices.join(QLatin1Char('/')), QString::fromLatin1(c.Notice));
        EXPECT_EQ(ui.Questions.size(), c.Asked ? 1 : 0);
        EXPECT_EQ(s.MuxDeviceString, QString::fromLatin1(c.Device));
        // The monitor is greyed once in every row, with the value true only where the firmware
        // question was asked.
        EXPECT_EQ(ui.Greyed, QList<bool>{c.Asked}) << "greyed exactly when the firmware is too old";
        EXPECT_FALSE(s.Updating);
    }
}

TEST_F(Dispatch, IncompatibleFirmwareOffersTheUpdate) {
    // The question is asked whatever the answer; only a yes starts the firmware update. The
    // version is still parsed from "3.15.0." despite the trailing dot.
    for (bool yes : {false, true}) {
        TFakeUI ui;
        ui.Answer = yes;
        TSession s(Comm, ui, Fast);
        s.PortEntry = PortTCP;
        s.RXState = stGetVersion;
        s.HandleLine("$PKWMVER,3.15.0.,Harbinet-3,1,A011");
        ASSERT_EQ(ui.Questions.size(), 1);
        EXPECT_EQ(ui.Questions[0],
                  QStringLiteral("HNXConfig3 has detected incompatible firmware in\r"
                                 "your Harbinet.\r\rWould you like to perform an "
                                 "automatic update?"));
        EXPECT_EQ(ui.FirmwareUpdates, yes ? 1 : 0);
        EXPECT_EQ(s.MuxVersion, (TMuxVersion{3, 15, 0}));
    }
}

// A known interface (2) enables the controls on PKWMRDY. With -1, the series still ends in
// stNormal, but nothing is enabled.
TEST_F(Dispatch, ReadyEndsTheSeriesAndEnablesOnlyAKnownModel) {
    for (int iface : {-1, 2}) {
        TFakeUI ui;
        TSession s(Comm, ui, Fast);
        s.RXState = stGetConfig;
        s.MuxInterface = iface;
        s.HandleLine("$PKWMCF,R,1,2"); // a group reply: its handler's concern, state unchanged
        EXPECT_EQ(s.RXState, stGetConfig);
        s.HandleLine("$PKWMRDY");
        EXPECT_EQ(s.RXState, stNormal);
        EXPECT_EQ(ui.Enables, iface >= 0 ? QList<bool>{true} : QList<bool>{}) << iface;
    }
}

// The version reply outside stGetVersion leaves HNXCaps at 0. During a firmware update, PKWMLDR
// moves stFwUpdStart to stFwUpdEnd, and the restarted firmware's version reply leaves that state
// and does store its capabilities.
TEST_F(Dispatch, RepliesOutsideTheirStateChangeNothing) {
    // A version reply in stNormal or a ready in stGetVersion are not for the state step.
    Session.RXState = stNormal;
    Session.PortEntry = PortTCP;
    Session.HandleLine("$PKWMVER,3.18.2,Harbinet-3E,1,A012");
    EXPECT_EQ(Session.RXState, stNormal);
    EXPECT_EQ(Session.HNXCaps, 0);
    Session.RXState = stGetVersion;
    Session.HandleLine("$PKWMRDY");
    EXPECT_EQ(Session.RXState, stGetVersion);
    // The firmware update's states: the loader moves on, the restarted firmware's reply ends it.
    Session.RXState = stFwUpdStart;
    Session.HandleLine("$PKWMLDR,20");
    EXPECT_EQ(Session.RXState, stFwUpdEnd);
    Session.HandleLine("$PKWMVER,3.18.2,Harbinet-3E,1,A012");
    EXPECT_NE(Session.RXState, stFwUpdEnd);
    EXPECT_EQ(Session.HNXCaps, 0xA012);
}

TEST_F(Dispatch, FaultyLineIsReportedOnceAndTheRestStillFlows) {
    // The hook throws after ShowSentence has recorded the line, so all four lines count as shown.
    // The ETimeOut text becomes the one message, while the ENmeaError is swallowed, and Updating
    // must not stay set after either.
    Ui.OnSentence = [](const TSentence& S) {
        if (S.Sentence.startsWith("$BAD")) throw ETimeOut(QStringLiteral("boom"));
        if (S.Sentence.startsWith("$NMEA")) throw ENmeaError(QStringLiteral("malformed"));
    };
    Drain({"$GPA,1", "$BAD,1", "$NMEA,1", "$GPB,2"});
    EXPECT_EQ(Ui.Messages, QStringList{QStringLiteral("boom")}) << "a malformed sentence is silent";
    EXPECT_EQ(Ui.Shown.size(), 4);
    EXPECT_FALSE(Session.Updating);
    Drain({"$GPC,3"});
    EXPECT_EQ(Ui.Shown.last(), QByteArray("$GPC,3"));
}

TEST_F(Dispatch, NestedDrainKeepsTheOrderOfLines) {
    // A handler that waits lets the drain run again inside it; lines already taken from the
    // queue must still come before the ones that arrive during the wait.
    Ui.OnSentence = [&](const TSentence& S) {
        if (S.Sentence != "$GP2") return;
        Comm.Queue.Push("$GP5");
        Comm.Queue.Push("$GP6");
        Session.NmeaReadTimerTimer();
    };
    Drain({"$GP1", "$GP2", "$GP3", "$GP4"});
    EXPECT_EQ(Ui.Shown, (QList<QByteArray>{"$GP1", "$GP2", "$GP3", "$GP4", "$GP5", "$GP6"}));
}

TEST_F(Dispatch, ClosedLinkEmptiesIdentityAndFilter) {
    Session.MuxDeviceString = QStringLiteral("Harbinet-3E");
    Session.MuxVersionString = QStringLiteral("3.18.2");
    Session.MuxSerialString = QStringLiteral("1");
    Session.ViewFilter = 3;
    bool updatingSeen = false;
    // Records Updating while the display is being filled, since controls set by the display must
    // not send commands back.
    Ui.OnStateShow = [&] { updatingSeen = Session.Updating; };
    // Closing the controls empties the device, version and serial strings and resets the view
    // filter to -1. Updating is set during ShowConnectionState and cleared afterwards.
    Session.EnableControls(false);
    EXPECT_EQ(Ui.Enables, QList<bool>{false});
    EXPECT_TRUE(updatingSeen) << "controls filled by the display must not send";
    EXPECT_FALSE(Session.Updating);
    EXPECT_TRUE(Session.MuxDeviceString.isEmpty());
    EXPECT_TRUE(Session.MuxVersionString.isEmpty());
    EXPECT_TRUE(Session.MuxSerialString.isEmpty());
    EXPECT_EQ(Session.ViewFilter, -1);
}

TEST_F(Dispatch, WaitOnAClosedLinkEndsAtOnceWithoutAWord) {
    // With no link, SendAndWait throws ESessionAborted at once rather than waiting out a time-out.
    // It leaves no response awaited and shows no message.
    EXPECT_THROW(Session.SendAndWait("$PKWMCF,C,1,2", PKWMCF), ESessionAborted);
    EXPECT_EQ(Session.WaitForResponse, PKWMNone);
    EXPECT_TRUE(Ui.Messages.isEmpty());
}
