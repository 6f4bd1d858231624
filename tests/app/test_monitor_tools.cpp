// The monitor's tools: copying lines, the find bar over the live stream, and Pause.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MonitorFind.h"
#include "app/MonitorView.h"
#include "nmea/Nmea.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

namespace {

class MonitorTools : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        M = Form->Monitor;
        Find = M->FindBar();
    }
    void Show(const QByteArray& Line) { M->ShowSentence(TSentence(Line, "AB12")); }
    void ShowMany(int From, int To) {
        for (int i = From; i < To; ++i)
            Show("$GPGGA," + QByteArray::number(i));
    }
    QString Pane() const { return M->NmeaView->toPlainText(); }
    // The texts the find bar highlights, in the pane's order.
    QStringList Highlighted() const {
        QStringList Out;
        for (const auto& Mark : M->NmeaView->extraSelections())
            if (Mark.cursor.hasSelection()) Out << Mark.cursor.selectedText();
        return Out;
    }
    void SelectRows(int First, int Last) {
        QTextCursor C(M->NmeaView->document()->findBlockByNumber(First));
        const QTextBlock End = M->NmeaView->document()->findBlockByNumber(Last);
        C.setPosition(End.position() + End.length() - 1, QTextCursor::KeepAnchor);
        M->NmeaView->setTextCursor(C);
    }
    TMonitorView* M = nullptr;
    TMonitorFind* Find = nullptr;
};

TEST_F(MonitorTools, CopyGivesTheSelectedLinesAsTheyStayThroughUpdates) {
    ShowMany(0, 101);
    M->Refresh();
    SelectRows(60, 61);
    // Lines keep coming; the oldest leave the top, the selection stays on its lines.
    ShowMany(101, 106);
    M->Refresh();
    M->NmeaView->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(M->NmeaView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "$GPGGA,60\n$GPGGA,61");

    // The pane's menu does the same, and offers nothing to copy without a selection.
    std::unique_ptr<QMenu> Menu(M->NewContextMenu());
    QStringList Items;
    for (QAction* A : Menu->actions())
        if (!A->isSeparator()) Items << A->text();
    EXPECT_EQ(Items, QStringList({"Copy", "Select All", "Find...", "Pause"}));
    QApplication::clipboard()->clear();
    Menu->actions().at(0)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "$GPGGA,60\n$GPGGA,61");
    M->NmeaView->moveCursor(QTextCursor::End);
    Menu.reset(M->NewContextMenu());
    EXPECT_FALSE(Menu->actions().at(0)->isEnabled());
    // Keyboard selection as well: a line and its end with Shift+Down from a line's start.
    M->NmeaView->setTextCursor(QTextCursor(M->NmeaView->document()->findBlockByNumber(0)));
    QTest::keyClick(M->NmeaView, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(M->NmeaView, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "$GPGGA,5\n");
}

TEST_F(MonitorTools, FindHighlightsMatchesAsLinesArrive) {
    Show("$GPGGA,1");
    Show("$GPRMC,2*00"); // a bad checksum keeps its own mark beside the matches
    M->Refresh();
    QTest::keyClick(Form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Find->isVisible());
    EXPECT_TRUE(Find->edtFind->hasFocus());
    QTest::keyClicks(Find->edtFind, "gga");
    EXPECT_EQ(Highlighted(), QStringList({"GGA"}));
    EXPECT_EQ(Find->lblCount->text(), "1 match");

    Show("$GPVTG,3");
    Show("$IIGGA,4,GGA"); // a match that ends the pane: lines added later stay out of it
    M->Refresh();
    EXPECT_EQ(Highlighted(), QStringList({"GGA", "GGA", "GGA"}));
    EXPECT_EQ(Find->lblCount->text(), "3 matches");
    EXPECT_EQ(M->NmeaView->extraSelections().size(), 4) << "the bad line's mark stays";

    // Stepping: Enter, Shift+Enter, F3; the scrolling pane holds still for it.
    QTest::keyClick(Find->edtFind, Qt::Key_Return);
    EXPECT_EQ(Find->lblCount->text(), "1 of 3");
    EXPECT_TRUE(M->Paused());
    EXPECT_EQ(M->NmeaView->textCursor().selectedText(), "GGA");
    EXPECT_EQ(M->NmeaView->textCursor().blockNumber(), 0);
    QTest::keyClick(Find->edtFind, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Find->lblCount->text(), "3 of 3");
    QTest::keyClick(Form.get(), Qt::Key_F3);
    EXPECT_EQ(Find->lblCount->text(), "1 of 3");

    // Released, the pane catches up; the current match stays current while it is shown.
    M->btnPause->click();
    Show("$GPGGA,5");
    M->Refresh();
    EXPECT_EQ(Find->lblCount->text(), "1 of 4");
    EXPECT_EQ(Highlighted(), QStringList(4, "GGA"));
    // Only what the pane shows is found.
    ShowMany(100, 300);
    M->Refresh();
    EXPECT_EQ(Find->Count(), TMonitorView::ScrollLines);

    QTest::keyClick(Find->edtFind, Qt::Key_Escape);
    EXPECT_FALSE(Find->isVisible());
    EXPECT_TRUE(Highlighted().isEmpty());
    EXPECT_TRUE(M->NmeaView->hasFocus());
}

TEST_F(MonitorTools, PauseHoldsThePaneAndResumeShowsWhatCame) {
    const struct {
        bool Fixed;
        int Before, During;
        const char* Top;  // the pane's first line after the resume
        const char* Last; // and its last
    } Cases[] = {
        {false, 5, 20, "$GPGGA,0", "$GPGGA,24"},
        // The whole window came during the pause: all of it shown.
        {false, 100, 101, "$GPGGA,100", "$GPGGA,200"},
        {false, 100, 150, "$GPGGA,150", "--- 50 lines not shown while the monitor was paused ---"},
        {false, 0, 102, "$GPGGA,2", "--- 2 lines not shown while the monitor was paused ---"},
        // Fixed mode: the address's one line is replaced, nothing lost.
        {true, 3, 40, "$GPGGA,42", "$GPGGA,42"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Top);
        M->chbNoScroll->setChecked(C.Fixed);
        M->Clear();
        ShowMany(0, C.Before);
        M->Refresh();
        const QString Held = Pane();
        QTest::keyClick(Form.get(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(M->Paused());
        ShowMany(C.Before, C.Before + C.During);
        M->Refresh();
        EXPECT_EQ(Pane(), Held);
        M->btnPause->click();
        EXPECT_FALSE(M->Paused());
        EXPECT_EQ(Pane(), M->NmeaData.join('\n'));
        EXPECT_EQ(M->NmeaData.first(), C.Top);
        EXPECT_EQ(M->NmeaData.last(), C.Last);
        EXPECT_LE(M->NmeaData.size(), TMonitorView::ScrollLines);
    }
}

} // namespace
