// The LED indicator, the statistics window with the overflow lamps, and the about box.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MonitorView.h"
#include "tools/LoadPlotModule.h"
#include "tools/StatBar.h"
#include "tools/Statistics.h"
#include "widgets/AboutBox.h"
#include "widgets/LEDIndicator.h"
#include "widgets/LengthCombo.h"
#include <QComboBox>
#include <QDateTime>
#include <QDockWidget>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QColor CentreOf(QWidget& W) {
    const QImage I = W.grab().toImage();
    return I.pixelColor(I.width() / 2, I.height() / 2);
}

TEST(LEDIndicator, ShowsItsOnAndOffColours) {
    TLEDIndicator Led;
    Led.resize(20, 20);
    Led.SetOnColor(Qt::red);
    Led.SetOffColor(QColor(0, 0, 255));
    EXPECT_EQ(Led.CurrentColor(), QColor(0, 0, 255));
    EXPECT_EQ(CentreOf(Led), QColor(0, 0, 255));
    Led.SetActive(true);
    EXPECT_EQ(Led.CurrentColor(), QColor(Qt::red));
    const QColor Lit = CentreOf(Led);
    EXPECT_GT(Lit.red(), 200);
    EXPECT_LT(Lit.blue(), Lit.red());

    // Without an off colour the lamp takes the face colour of the window.
    TLEDIndicator Plain;
    EXPECT_EQ(Plain.OffColor(), Plain.palette().color(QPalette::Button));
}

TEST(LEDIndicator, RoundLeavesTheCornersSquareFillsThem) {
    for (TLEDBevel Bevel : {lbNone, lbLowered, lbRaised}) {
        TLEDIndicator Led;
        Led.resize(20, 20);
        Led.SetOffColor(QColor(0, 200, 0));
        Led.SetBevel(Bevel);
        Led.SetShape(lsRound);
        const QColor RoundCorner = Led.grab().toImage().pixelColor(1, 1);
        Led.SetShape(lsSquare);
        const QColor SquareCorner = Led.grab().toImage().pixelColor(1, 1);
        EXPECT_NE(RoundCorner, SquareCorner) << int(Bevel);
    }
}

TEST(StatBar, ValuesAboveTheRangeFillTheBar) {
    TStatBar Bar(100);
    Bar.SetValue(50);
    EXPECT_DOUBLE_EQ(Bar.Fill(), 0.5);
    Bar.SetValue(250);
    EXPECT_EQ(Bar.Value(), 250u);
    EXPECT_DOUBLE_EQ(Bar.Fill(), 1.0);
}

class StatsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open();
    }
    std::vector<uint32_t> Bars() const {
        TStats* S = Form->Stats;
        return {S->pbProcTime->Value(), S->pbDBUse->Value(), S->pbCanRX->Value(),
                S->pbCanTX->Value(),    S->pbQOut1->Value(), S->pbQOut2->Value()};
    }
};

TEST_F(StatsTest, ReportsSetTheBarsUpToTheFirstBadField) {
    EXPECT_EQ(Form->Stats->windowTitle(), "Statistics");
    EXPECT_EQ(Form->Stats->pbProcTime->Maximum(), 20736u);
    Form->Session->HandleLine("$PKWMSTAT,R,100,20,5,7,50,0");
    EXPECT_EQ(Bars(), (std::vector<uint32_t>{100, 20, 5, 7, 50, 0}));
    Form->Session->HandleLine("$PKWMSTAT,R,300,x,9");
    EXPECT_EQ(Bars(), (std::vector<uint32_t>{300, 20, 5, 7, 50, 0}));
    Form->Session->HandleLine("$PKWMSTAT,C,1,1,1,1,1,1"); // not a report
    EXPECT_EQ(Bars()[0], 300u);
}

TEST_F(StatsTest, ShowingTheWindowResetsTheBars) {
    Form->Session->HandleLine("$PKWMSTAT,R,100,20,5,7,50,0");
    Form->StatsDock->show();
    EXPECT_EQ(Bars(), (std::vector<uint32_t>(6, 0)));
    // A panel of the main window, not a window of its own that could cover it.
    EXPECT_FALSE(Form->Stats->isWindow());
    EXPECT_TRUE(Form->StatsDock->isAncestorOf(Form->Stats));
    EXPECT_EQ(Form->Stats->window(), static_cast<QWidget*>(Form.get()));
}

TEST_F(StatsTest, ThePlotShowsTheSessionsHistoryAndSavesItAsCsv) {
    TStats* S = Form->Stats;
    // The plot and its chart library are loaded when the window first shows, not at start.
    EXPECT_EQ(S->LoadPlot, nullptr);
    Form->Session->HandleLine("$PKWMSTAT,R,100,20,5,7,50,0");
    Form->Session->HandleLine("$PKWMSTAT,R,100,x,5"); // the same second: the rest stay
    Form->Session->HandleLine("$PKWMOV,2");
    Form->StatsDock->show();
    ILoadPlot* Plot = S->LoadPlot;
    ASSERT_TRUE(Plot);
    EXPECT_TRUE(S->isAncestorOf(Plot->Widget()));
    ASSERT_TRUE(S->PlotTimer.isActive());
    // Reports near the end of a second may fall into the next one: one point or two.
    for (int f = 0; f < TLoadHistory::FieldCount; ++f)
        EXPECT_GE(Plot->PointCount(f), 1) << f;
    EXPECT_EQ(Plot->MarkCount(0), 0);
    EXPECT_EQ(Plot->MarkCount(1), 1);
    // The tick redraws what came since.
    Form->Session->HandleLine("$PKWMOV,1");
    EXPECT_TRUE(WaitFor([&] { return Plot->MarkCount(0) == 1; }));

    // Switched off: the plot rests with the window.
    Form->StatsDock->hide();
    EXPECT_FALSE(S->PlotTimer.isActive());

    QTemporaryDir Dir;
    const QString Name = Dir.filePath("load.csv");
    Dialogs.FileNames = {Name};
    S->findChild<QPushButton*>("btSaveCsv")->click();
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QList<QByteArray> Rows = F.readAll().split('\n');
    ASSERT_GE(Rows.size(), 3); // header, a second, the empty end
    EXPECT_TRUE(Rows[0].startsWith("time,process time,"));
    EXPECT_TRUE(Rows[1].contains(",100,20,5,7,50,0,")) << Rows[1].constData();

    // A file that cannot be written is named in a message.
    Dialogs.FileNames = {Dir.filePath("missing/load.csv")};
    S->SaveCsv();
    EXPECT_EQ(Dialogs.Messages.value(0), "Unable to write to " + Dir.filePath("missing/load.csv"));

    Form->StatsDock->show();
    // An overflow in a second without a report sits at the queue's last level, not at full.
    const qint64 Now = QDateTime::currentMSecsSinceEpoch();
    const std::array<quint32, 6> Earlier{100, 20, 5, 7, 30, 0};
    Form->Session->LoadHistory.AddReport(Now - 5000, Earlier.data(), 6);
    Form->Session->LoadHistory.AddOverflow(Now - 3000, 0x1);
    ASSERT_TRUE(WaitFor([&] { return Plot->MarkCount(0) == 2; }));
    EXPECT_DOUBLE_EQ(Plot->MarkLevel(0, 0), 30.0);
}

TEST_F(StatsTest, OverflowReportsLightTheLampsUntilTheTimerTicks) {
    TLEDIndicator* L1 = Form->Monitor->ldOverflow1;
    TLEDIndicator* L2 = Form->Monitor->ldOverflow2;
    EXPECT_EQ(L1->Shape(), lsSquare);
    EXPECT_EQ(L1->OnColor(), QColor(Qt::red));

    Form->Session->HandleLine("$PKWMOV,2");
    EXPECT_FALSE(L1->Active());
    EXPECT_TRUE(L2->Active());
    Form->Session->HandleLine("$PKWMOV,1");
    EXPECT_TRUE(L1->Active());
    EXPECT_TRUE(L2->Active()); // a lamp that is on stays on
    EXPECT_TRUE(WaitFor([&] { return !L1->Active() && !L2->Active(); }));

    Form->Session->HandleLine("$PKWMOV,");
    Form->Session->HandleLine("$PKWMOV,zz");
    EXPECT_FALSE(L1->Active() || L2->Active());
    Form->Session->HandleLine("$PKWMOV,3");
    EXPECT_TRUE(L1->Active() && L2->Active());
}

TEST(LengthCombo, SizedAsAPlainBoxWithTheLengthPolicy) {
    // The box must take the room the policy gives, for a short list, a list of long items,
    // an editable box and an icon size of its own.
    struct TCase {
        int Characters;
        QStringList Items;
        bool Editable;
        QSize Icons;
    };
    const QString Long(60, QLatin1Char('W'));
    const TCase Cases[] = {{10, {}, false, {}},
                           {22, {"a", Long, "Unknown"}, false, {}},
                           {20, {"$GPGGA"}, true, {}},
                           {10, {"COM1"}, false, {24, 24}}};
    for (const TCase& C : Cases) {
        QWidget Parent;
        TLengthCombo Box(C.Characters, &Parent);
        QComboBox Plain(&Parent);
        Plain.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Plain.setMinimumContentsLength(C.Characters);
        for (QComboBox* B : {static_cast<QComboBox*>(&Box), &Plain}) {
            B->setEditable(C.Editable);
            B->addItems(C.Items);
            if (C.Icons.isValid()) B->setIconSize(C.Icons);
        }
        EXPECT_EQ(Box.sizeHint(), Plain.sizeHint()) << C.Characters;
        EXPECT_EQ(Box.minimumSizeHint(), Plain.minimumSizeHint()) << C.Characters;
        EXPECT_EQ(Box.sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
    }
}

TEST(AboutBox, DoubleClickOnTheIconAsksForTheReset) {
    TFakeDialogs Dialogs;
    TAboutBox About(Dialogs);
    About.SetAppVersion("3.0.0");
    About.SetFirmwareVersion("");
    EXPECT_EQ(About.lblVersion->text(), "Version 3.0.0");
    EXPECT_TRUE(About.lblFwVersion->isHidden());
    About.SetFirmwareVersion("3.18.2");
    EXPECT_FALSE(About.lblFwVersion->isHidden());
    EXPECT_TRUE(About.lblFwVersion->text().contains("3.18.2"));

    QMouseEvent DoubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(About.imgProgram, &DoubleClick);
    EXPECT_EQ(About.result(), TAboutBox::ResetSettingsResult);
    EXPECT_EQ(Dialogs.Messages,
              QStringList("All HNX-Config3 will settings be cleared\rand HNX-Config3 will "
                          "terminate"));
}

} // namespace
