/*
 * A find bar for a monitor's QPlainTextEdit. Typing rescans the pane's text block by block for
 * case-insensitive, non-overlapping matches, which are stored as QTextCursors so that they follow
 * later edits. Rescan(FromBlock) extends the list from a given block without rebuilding it.
 * Marks() turns the matches into highlight selections, to be taken whenever MarksChanged is
 * emitted. Go steps through the matches and selects each one in the pane, driven by Enter,
 * Shift+Enter, F3, Shift+F3 and the arrow buttons, while Esc closes the bar.
 */
#include "app/MonitorFind.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QToolButton>

namespace {
// Dark text on both, so the marks read in a dark theme as well.
const QColor MatchColor(255, 232, 110);
// A stronger orange, so the current match stands out from the yellow ones.
const QColor CurrentColor(255, 150, 50);
} // namespace

// The bar starts hidden, and Searching() stays false until Open shows it.
TMonitorFind::TMonitorFind(QPlainTextEdit* Pane, QWidget* Parent) : QWidget(Parent), Pane(Pane) {
    setObjectName("MonitorFind");
    auto* lblFind = new QLabel(tr("Find:"), this);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName("edtFind");
    edtFind->setPlaceholderText(tr("Text in the monitor"));
    lblFind->setBuddy(edtFind);
    auto NewButton = [this](const char* Name, const QString& Text, const QString& Tip) {
        auto* B = new QToolButton(this);
        B->setObjectName(Name);
        B->setText(Text);
        B->setToolTip(Tip);
        B->setAutoRaise(true);
        return B;
    };
    btnPrevious = NewButton("btnFindPrevious", QStringLiteral("\u25B2"),
                            tr("Previous match (Shift+Enter, Shift+F3)"));
    btnNext = NewButton("btnFindNext", QStringLiteral("\u25BC"), tr("Next match (Enter, F3)"));
    btnClose = NewButton("btnFindClose", QStringLiteral("\u2715"), tr("Close (Esc)"));
    lblCount = new QLabel(this);
    lblCount->setObjectName("lblFindCount");
    // Room for "888 of 888" so the bar does not jump as the count grows.
    lblCount->setMinimumWidth(lblCount->fontMetrics().horizontalAdvance("888 of 888") + 8);

    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(0, 2, 0, 0);
    Row->addWidget(lblFind);
    Row->addWidget(edtFind, 1);
    Row->addWidget(btnPrevious);
    Row->addWidget(btnNext);
    Row->addWidget(lblCount);
    Row->addWidget(btnClose);

    connect(edtFind, &QLineEdit::textChanged, this, &TMonitorFind::TextChanged);
    connect(btnNext, &QToolButton::clicked, this, &TMonitorFind::Next);
    connect(btnPrevious, &QToolButton::clicked, this, &TMonitorFind::Previous);
    connect(btnClose, &QToolButton::clicked, this, &TMonitorFind::Close);
    // Enter, Shift+Enter and Esc typed in the field are caught in eventFilter.
    edtFind->installEventFilter(this);
    // Active only while the bar is shown: a hidden widget's shortcuts do not fire.
    auto* FindNext = new QShortcut(QKeySequence::FindNext, this, this, &TMonitorFind::Next);
    auto* FindPrevious =
        new QShortcut(QKeySequence::FindPrevious, this, this, &TMonitorFind::Previous);
    // With window context, F3 and Shift+F3 also work while focus is in the pane.
    FindNext->setContext(Qt::WindowShortcut);
    FindPrevious->setContext(Qt::WindowShortcut);
    // Esc in the pane closes the bar too, but only while there is a bar to close.
    PaneEscape = new QShortcut(QKeySequence(Qt::Key_Escape), Pane, this, &TMonitorFind::Close);
    PaneEscape->setContext(Qt::WidgetWithChildrenShortcut);
    PaneEscape->setEnabled(false);
    hide();
}

void TMonitorFind::Open() {
    const QTextCursor Sel = Pane->textCursor();
    const QString Picked = Sel.selectedText();
    // A selection spanning lines is skipped, since matching is done within single blocks and could
    // never find it.
    if (Sel.hasSelection() && !Picked.contains(QChar::ParagraphSeparator)) edtFind->setText(Picked);
    // Its icon is looked up in the desktop's icon theme, which is slow enough to matter at
    // start: the button comes with the bar's first opening.
    edtFind->setClearButtonEnabled(true);
    show();
    PaneEscape->setEnabled(true);
    edtFind->setFocus();
    edtFind->selectAll();
    // Setting the text above ran TextChanged while the bar was still hidden, which cleared the
    // matches. This scan after show() is the one that finds them.
    Rescan();
    Q_EMIT MarksChanged();
}

void TMonitorFind::Close() {
    if (isHidden()) return;
    hide();
    PaneEscape->setEnabled(false);
    // Scanning while hidden empties the matches, and MarksChanged then lets the highlights be
    // removed.
    Rescan();
    Q_EMIT MarksChanged();
    Pane->setFocus();
}

bool TMonitorFind::Searching() const {
    return !isHidden() && !edtFind->text().isEmpty();
}

void TMonitorFind::TextChanged() {
    // The current match is dropped before rescanning, so a match of the old term is not carried
    // over to the new one.
    CurrentMatch = -1;
    Rescan();
    Q_EMIT MarksChanged();
}

// With FromBlock at 0, the list is rebuilt from scratch. Above 0, every match that still has text
// is kept, and matches from that block onward are appended. Blocks from FromBlock on must not have
// been scanned before, or their matches would appear twice.
void TMonitorFind::Rescan(int FromBlock) {
    // The current match's cursor moved with the edits; a match found at its place again is
    // still the current one.
    const QTextCursor Was = CurrentMatch >= 0 ? Matches[size_t(CurrentMatch)] : QTextCursor();
    CurrentMatch = -1;
    const QString Term = edtFind->text();
    if (!Searching()) {
        Matches.clear();
        ShowCount();
        return;
    }
    QTextDocument* Doc = Pane->document();
    if (FromBlock > 0) {
        // Removed lines leave their matches empty.
        std::erase_if(Matches, [](const QTextCursor& C) { return !C.hasSelection(); });
    } else {
        Matches.clear();
    }
    for (QTextBlock B = Doc->findBlockByNumber(FromBlock); B.isValid(); B = B.next()) {
        const QString Text = B.text();
        // Each search resumes after the previous match, so "aa" in "aaaa" gives two matches, at 0
        // and at 2.
        for (qsizetype At = Text.indexOf(Term, 0, Qt::CaseInsensitive); At >= 0;
             At = Text.indexOf(Term, At + Term.size(), Qt::CaseInsensitive)) {
            QTextCursor C(Doc);
            C.setPosition(B.position() + int(At));
            C.setPosition(B.position() + int(At + Term.size()), QTextCursor::KeepAnchor);
            // Lines added after a match at the very end must not widen it.
            C.setKeepPositionOnInsert(true);
            Matches.push_back(C);
        }
    }
    // If no new match has the old one's exact span, CurrentMatch stays -1.
    if (Was.hasSelection())
        for (size_t i = 0; i < Matches.size(); ++i)
            if (Matches[i].selectionStart() == Was.selectionStart() &&
                Matches[i].selectionEnd() == Was.selectionEnd())
                CurrentMatch = int(i);
    ShowCount();
}

// For example, "3 of 12" when the current match is the third. Without a current match it shows the
// plain count.
void TMonitorFind::ShowCount() {
    QString Text;
    if (edtFind->text().isEmpty())
        Text.clear();
    else if (Matches.empty())
        Text = tr("No matches");
    else if (CurrentMatch >= 0)
        Text = QStringLiteral("%1 of %2").arg(CurrentMatch + 1).arg(Matches.size());
    else if (Matches.size() == 1)
        Text = QStringLiteral("1 match");
    else
        Text = QStringLiteral("%1 matches").arg(Matches.size());
    lblCount->setText(Text);
}

QList<QTextEdit::ExtraSelection> TMonitorFind::Marks() const {
    QList<QTextEdit::ExtraSelection> Out;
    if (Matches.empty()) return Out;
    // Only matches starting in the blocks visible from the viewport's top to its bottom are
    // marked, plus the current one wherever it is. This keeps the highlight list short in a long
    // monitor.
    const int Top = Pane->cursorForPosition(QPoint(0, 0)).block().position();
    const QTextBlock Last =
        Pane->cursorForPosition(QPoint(0, Pane->viewport()->height() - 1)).block();
    const int Bottom = Last.position() + Last.length();
    for (size_t i = 0; i < Matches.size(); ++i) {
        const int At = Matches[i].selectionStart();
        if ((At < Top || At >= Bottom) && int(i) != CurrentMatch) continue;
        QTextEdit::ExtraSelection Mark;
        Mark.cursor = Matches[i];
        Mark.format.setBackground(int(i) == CurrentMatch ? CurrentColor : MatchColor);
        Mark.format.setForeground(Qt::black);
        Out.append(Mark);
    }
    return Out;
}

// Step is +1 or -1. With a current match it wraps: with N = 5, from 4 with +1 it goes to (4+1+5)%5
// = 0, and from 0 with -1 it goes to 4. Without one, forward takes the first match at or below the
// view's top, and backward the last match above the view's bottom; if there is none, it wraps to
// the first or last match.
void TMonitorFind::Go(int Step) {
    if (Matches.empty()) return;
    const int N = int(Matches.size());
    if (CurrentMatch >= 0) {
        CurrentMatch = (CurrentMatch + Step + N) % N;
    } else if (Step > 0) {
        const int Top = Pane->cursorForPosition(QPoint(0, 0)).block().position();
        CurrentMatch = 0;
        while (CurrentMatch < N && Matches[size_t(CurrentMatch)].selectionStart() < Top)
            ++CurrentMatch;
        if (CurrentMatch == N) CurrentMatch = 0;
    } else {
        const QTextBlock Last =
            Pane->cursorForPosition(QPoint(0, Pane->viewport()->height() - 1)).block();
        const int Bottom = Last.position() + Last.length();
        CurrentMatch = N - 1;
        while (CurrentMatch >= 0 && Matches[size_t(CurrentMatch)].selectionStart() >= Bottom)
            --CurrentMatch;
        if (CurrentMatch < 0) CurrentMatch = N - 1;
    }
    Q_EMIT Navigated();
    // Selected, so that Ctrl+C takes it and the view scrolls to it.
    Pane->setTextCursor(Matches[size_t(CurrentMatch)]);
    Pane->ensureCursorVisible();
    ShowCount();
    Q_EMIT MarksChanged();
}

bool TMonitorFind::eventFilter(QObject* Watched, QEvent* Event) {
    // Returning true consumes Enter and Esc, so the line edit never sees them.
    if (Watched == edtFind && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
            Go(Key->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return true;
        }
        if (Key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}
