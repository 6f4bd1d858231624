// The monitor pane: scrolling and fixed modes, TAG blocks, the source filter.

#include "WindowFixture.h"
#include "app/MonitorView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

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

} // namespace
