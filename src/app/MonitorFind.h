#pragma once
// The monitor's find bar: every match of the typed text in the pane highlighted (without
// regard to case), the current one stepped through with Enter / Shift+Enter or F3 /
// Shift+F3, and "3 of 12" beside it. Esc closes it. The pane's text changes under it as
// lines arrive; the monitor asks for the matches again after each change.

#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QShortcut;
class QToolButton;

class TMonitorFind : public QWidget {
    Q_OBJECT
public:
    TMonitorFind(QPlainTextEdit* Pane, QWidget* Parent);

    // Shows the bar with the focus in its edit; a selection within one line of the pane
    // becomes the text to find.
    void Open();
    void Close();
    // Open with something to find: the pane's changes must be searched.
    bool Searching() const;
    // Finds the matches again after the pane's text changed; the current match stays
    // current while it is still there. FromBlock > 0: only lines were added from that block
    // on (and others perhaps removed at the top); the matches before it are kept.
    void Rescan(int FromBlock = 0);
    // The highlights for the pane's extra selections: the matches in view (a full pane's
    // worth would be laid out for nothing), the current match in its own colour.
    QList<QTextEdit::ExtraSelection> Marks() const;
    int Count() const { return int(Matches.size()); }
    int Current() const { return CurrentMatch; } // -1: none chosen yet
    // Steps to the next or previous match (around the ends) and shows it selected in the
    // pane; with none chosen yet, the first below the top of the view or the last above its
    // bottom.
    void Next() { Go(1); }
    void Previous() { Go(-1); }

    QLineEdit* edtFind = nullptr;
    QLabel* lblCount = nullptr;
    QToolButton* btnPrevious = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnClose = nullptr;

Q_SIGNALS:
    // The highlights changed outside a rescan (the text, the current match, closing).
    void MarksChanged();
    // The person stepped to a match: the view should hold still for them.
    void Navigated();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Go(int Step);
    void ShowCount();
    void TextChanged();

    QPlainTextEdit* Pane;
    QShortcut* PaneEscape = nullptr;
    std::vector<QTextCursor> Matches; // in document order
    int CurrentMatch = -1;
};
