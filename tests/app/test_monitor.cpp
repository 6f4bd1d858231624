// The monitor pane: scrolling and fixed modes, TAG blocks, the source filter.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MonitorMarker.h"
#include "app/MonitorView.h"
#include "nmea/Nmea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

namespace {

class MonitorTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open();
        M = Form->Monitor;
    }
    void Show(const QByteArray& Line) { M->ShowSentence(TSentence(Line, "AB12")); }
    TMonitorView* M = nullptr;
};

TEST_F(MonitorTest, ScrollingKeepsTheNewest101Lines) {
    for (int i = 0; i < 150; ++i)
        Show("$GPGGA," + QByteArray::number(i));
    ASSERT_EQ(M->NmeaData.size(), 101);
    EXPECT_EQ(M->NmeaData.first(), "$GPGGA,49");
    EXPECT_EQ(M->NmeaData.last(), "$GPGGA,149");

    M->Refresh();
    EXPECT_EQ(M->NmeaView->document()->blockCount(), 101);
    QScrollBar* Bar = M->NmeaView->verticalScrollBar();
    EXPECT_GT(Bar->maximum(), 0);
    EXPECT_EQ(Bar->value(), Bar->maximum()); // the newest lines in view
}

// A flood brings more lines per tick than the pane holds: they are written over the shown ones
// without the scroll range being reset, and the pane still follows the newest line. A flood's
// refresh that comes soon after the last one may be held back, never lost: the pane catches
// up with the last tick by itself.
TEST_F(MonitorTest, AFloodOverwritesThePaneWithoutTouchingTheScrollRange) {
    const auto Tick = [&](int From) {
        for (int i = From; i < From + 150; ++i)
            Show("$GPGGA," + QByteArray::number(i));
        M->Refresh();
    };
    Tick(0);
    QScrollBar* Bar = M->NmeaView->verticalScrollBar();
    int RangeChanges = 0;
    QObject::connect(Bar, &QScrollBar::rangeChanged, [&] { ++RangeChanges; });
    Tick(150);
    EXPECT_EQ(RangeChanges, 0);
    EXPECT_EQ(M->NmeaView->toPlainText(), M->NmeaData.join('\n'));
    EXPECT_EQ(M->NmeaView->document()->lastBlock().text(), "$GPGGA,299");
    EXPECT_EQ(Bar->value(), Bar->maximum());

    // The flood's last tick, from the drain at once after the one before.
    for (int i = 300; i < 450; ++i)
        Show("$GPGGA," + QByteArray::number(i));
    M->RefreshOnTick();
    EXPECT_TRUE(WaitFor([&] { return M->NmeaView->toPlainText() == M->NmeaData.join('\n'); },
                          5000));
    EXPECT_EQ(M->NmeaView->document()->lastBlock().text(), "$GPGGA,449");
    EXPECT_EQ(RangeChanges, 0);
    EXPECT_EQ(Bar->value(), Bar->maximum());
}

TEST_F(MonitorTest, FixedModeKeepsOneLinePerAddress) {
    M->chbNoScroll->setChecked(true);
    const struct {
        std::vector<QByteArray> Lines;
        QStringList Expect;
    } Cases[] = {
        {{"$GPRMC,1", "$GPGGA,1", "$GPRMC,2"}, {"$GPRMC,2", "$GPGGA,1"}},
        // The first line that mentions the address anywhere is replaced.
        {{"$IIXDR,GPGGA", "$GPRMC,1", "$GPGGA,1"}, {"$GPGGA,1", "$GPRMC,1"}},
        // Case matters.
        {{"$IIXDR,gpgga", "$GPGGA,1"}, {"$IIXDR,gpgga", "$GPGGA,1"}},
        // Sentences without an address are always appended.
        {{"$PKWMRDY", "$PKWMRDY", "$PKWMRDY"}, {"$PKWMRDY", "$PKWMRDY", "$PKWMRDY"}},
    };
    for (const auto& C : Cases) {
        M->Clear();
        for (const QByteArray& L : C.Lines)
            Show(L);
        EXPECT_EQ(M->NmeaData, C.Expect) << C.Lines.front().constData();
    }
}

TEST_F(MonitorTest, SwitchingTheModeOrClearingEmptiesThePane) {
    Show("$GPGGA,1");
    M->Refresh();
    M->chbNoScroll->setChecked(true);
    EXPECT_TRUE(M->NmeaData.isEmpty());
    EXPECT_TRUE(M->NmeaView->toPlainText().isEmpty());
    Show("$GPGGA,1");
    M->chbNoScroll->setChecked(false);
    EXPECT_TRUE(M->NmeaData.isEmpty());
    Show("$GPGGA,1");
    M->btnClear->click();
    EXPECT_TRUE(M->NmeaData.isEmpty());
}

TEST_F(MonitorTest, TagBlocksShownOnRequestAndStatisticsNever) {
    Show("\\s:AB12-1*00\\$GPGGA,1*00");
    M->chbTAGShow->setChecked(true);
    Show("\\s:AB12-1*00\\$GPGGA,2*00");
    Show("$PKWMSTAT,R,1,2,3,4,5,6");
    EXPECT_EQ(M->NmeaData, QStringList({"$GPGGA,1*00", "\\s:AB12-1*00\\$GPGGA,2*00"}));
}

TEST_F(MonitorTest, SourceSelectorSetsTheSessionFilter) {
    // The selector is usable while connected; here it is driven directly.
    const int Expect[] = {-1, 1, 2, 3, 4, 5, 6, 0};
    for (int Item = 0; Item < 8; ++Item) {
        M->cbViewFilter->setCurrentIndex(Item);
        Q_EMIT M->cbViewFilter->activated(Item);
        EXPECT_EQ(Form->Session->ViewFilter, Expect[Item]) << Item;
    }
    // A disconnection shows every source again.
    Form->Session->ShowConnectionState();
    EXPECT_EQ(M->cbViewFilter->currentIndex(), 0);
    EXPECT_EQ(Form->Session->ViewFilter, -1);
    EXPECT_FALSE(M->cbViewFilter->isEnabled());
}

TEST_F(MonitorTest, DispatchedLinesPassTheFilterIntoThePane) {
    Form->Session->MuxConfig.UID = "AB12";
    Form->Session->ViewFilter = 2;
    for (const QByteArray& Line :
         {QByteArray("\\s:AB12-1*00\\$GPGGA,in1"), QByteArray("\\s:AB12-2*00\\$GPGGA,in2"),
          QByteArray("$GPGGA,untagged")})
        Form->Session->HandleLine(Line);
    EXPECT_EQ(M->NmeaData, QStringList({"$GPGGA,in2", "$GPGGA,untagged"}));
}

TEST_F(MonitorTest, ControlBytesAreShownAndBadChecksumsMarkedInBothModes) {
    for (const bool Fixed : {false, true}) {
        M->chbNoScroll->setChecked(Fixed);
        Show(QByteArray("$PKWM\0VER,\0", 11));
        Show("$GPGGA,1,\x7F\xE9*00");                       // wrong checksum
        Show(WithChecksum("$GPRMC,2"));                     // sound
        Show("\\s:AB12-1*00\\" + WithChecksum("$GPVTG,3")); // wrong TAG checksum
        M->Refresh();
        EXPECT_EQ(M->NmeaData, QStringList({"$PKWM<00>VER,<00>", "$GPGGA,1,<7F><E9>*00",
                                            QString::fromLatin1(WithChecksum("$GPRMC,2")),
                                            QString::fromLatin1(WithChecksum("$GPVTG,3"))}))
            << Fixed;
        EXPECT_EQ(M->RowProblem(0), "");
        EXPECT_EQ(M->RowProblem(1), "Checksum error");
        EXPECT_EQ(M->RowProblem(2), "");
        EXPECT_EQ(M->RowProblem(3), "TAG block checksum error");
        // The marks are on the lines that failed, as the pane shows them.
        QList<int> Marked;
        for (const auto& Mark : M->NmeaView->extraSelections())
            Marked << Mark.cursor.blockNumber();
        EXPECT_EQ(Marked, QList<int>({1, 3})) << Fixed;
        // A sound sentence of the same address takes the mark away in fixed mode.
        if (Fixed) {
            Show(WithChecksum("$GPGGA,4"));
            M->Refresh();
            EXPECT_EQ(M->RowProblem(1), "");
            EXPECT_EQ(M->NmeaView->extraSelections().size(), 1);
        }
    }
}

TEST_F(MonitorTest, ThePaneFollowsTheLinesAcrossRefreshes) {
    // The pane is brought up to date piece by piece; whatever happened between refreshes,
    // it must show exactly NmeaData.
    const struct {
        bool Fixed;
        std::vector<int> Batches; // lines added before each refresh
    } Cases[] = {
        {false, {1, 1, 5, 100, 3, 101, 150, 2}},
        {true, {1, 3, 7, 2, 40, 1}},
    };
    for (const auto& C : Cases) {
        M->chbNoScroll->setChecked(C.Fixed);
        M->Clear();
        int N = 0;
        for (const int Batch : C.Batches) {
            for (int i = 0; i < Batch; ++i, ++N) {
                // Fixed mode: 9 addresses, so rows are replaced as well as appended.
                const QByteArray Address = C.Fixed ? "GPXX" + QByteArray::number(N % 9) : "GPGGA";
                Show("$" + Address + "," + QByteArray::number(N));
            }
            if (N % 4 == 0) M->ShowDropped(7);
            M->Refresh();
            EXPECT_EQ(M->NmeaView->toPlainText(), M->NmeaData.join('\n'))
                << C.Fixed << " after " << N;
        }
    }
    EXPECT_TRUE(M->NmeaData.contains("--- 7 lines dropped (the display could not keep up) ---"));
}

} // namespace

namespace {

TEST_F(MonitorTest, ScrolledUpThePaneStaysWhereThePersonReads) {
    Form->resize(1000, 700);
    for (int i = 0; i < 150; ++i)
        Show("$GPGGA," + QByteArray::number(i));
    M->Refresh();
    QScrollBar* Bar = M->NmeaView->verticalScrollBar();
    ASSERT_GT(Bar->maximum(), 40);
    const auto TopLine = [&] {
        return M->NmeaView->document()->findBlockByNumber(Bar->value()).text();
    };
    Bar->setValue(20); // the person scrolls up to read
    const QString Reading = TopLine();
    EXPECT_FALSE(M->NewLines->isVisible());
    for (int Tick = 0; Tick < 3; ++Tick) {
        for (int i = 0; i < 4; ++i)
            Show("$IIMWV," + QByteArray::number(Tick * 4 + i));
        M->Refresh();
        EXPECT_EQ(TopLine(), Reading) << "tick " << Tick;
        EXPECT_LT(Bar->value(), Bar->maximum());
    }
    // The lines came in below, and the marker says how many.
    EXPECT_EQ(M->NmeaData.last(), "$IIMWV,11");
    EXPECT_TRUE(M->NewLines->isVisible());
    EXPECT_EQ(M->NewLines->text(), QString::fromUtf8("12 new lines \u2193"));
    // One click back to the newest, which are followed again.
    M->NewLines->click();
    EXPECT_EQ(Bar->value(), Bar->maximum());
    EXPECT_FALSE(M->NewLines->isVisible());
    Show("$IIMWV,12");
    M->Refresh();
    EXPECT_EQ(Bar->value(), Bar->maximum());
    EXPECT_FALSE(M->NewLines->isVisible());

    // Paused, the pane says so and counts what waits.
    M->btnPause->click();
    EXPECT_TRUE(M->NewLines->isVisible());
    Show("$IIMWV,13");
    Show("$IIMWV,14");
    M->Refresh();
    EXPECT_EQ(M->NewLines->text(), QString::fromUtf8("Paused \u2014 2 new lines waiting"));
    M->NewLines->click(); // resumes
    EXPECT_FALSE(M->Paused());
    EXPECT_FALSE(M->NewLines->isVisible());
    EXPECT_EQ(M->NmeaView->document()->lastBlock().text(), "$IIMWV,14");
}

} // namespace
