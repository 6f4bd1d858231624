/*
 * Keeps a small button in the pane's viewport corner that counts lines arriving below while the
 * reader is scrolled up, or says the pane is paused. Add accumulates the count, ShowPaused
 * replaces the text without touching it, and Reset zeroes it and hides.
 */
#include "app/MonitorMarker.h"

#include <QAbstractScrollArea>
#include <QEvent>

TNewLinesMarker::TNewLinesMarker(QAbstractScrollArea* Pane)
    : QPushButton(Pane->viewport()), Pane(Pane) {
    setObjectName("btnNewLines");
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Above the text, and plain enough not to be taken for a line of it.
    setStyleSheet(QStringLiteral("QPushButton { background-color: #fff3c4; color: black; "
                                 "border: 1px solid #b08a00; border-radius: 3px; "
                                 "padding: 2px 8px; }"));
    // The viewport is watched, not the pane, because its resizes move the corner.
    Pane->viewport()->installEventFilter(this);
    hide();
}

void TNewLinesMarker::Add(int Lines) {
    if (Lines <= 0) return;
    // The count grows until Reset: Add(3) then Add(9) shows "12 new lines".
    Count += Lines;
    setText(Count == 1 ? tr("1 new line \u2193") : tr("%1 new lines \u2193").arg(Count));
    setToolTip(tr("Show the newest lines"));
    setEnabled(true);
    Place();
    show();
}

void TNewLinesMarker::ShowPaused(qint64 Waiting) {
    setText(Waiting == 1 ? tr("Paused \u2014 1 new line waiting")
                         : tr("Paused \u2014 %1 new lines waiting").arg(Waiting));
    setToolTip(tr("The monitor is paused (Ctrl+P resumes it)"));
    Place();
    show();
}

void TNewLinesMarker::Reset() {
    Count = 0;
    hide();
}

void TNewLinesMarker::Place() {
    adjustSize();
    const QWidget* View = Pane->viewport();
    // A 600x300 viewport and a 120x24 button give (472, 270).
    move(View->width() - width() - 8, View->height() - height() - 6);
    raise();
}

bool TNewLinesMarker::eventFilter(QObject* Watched, QEvent* Event) {
    // A hidden marker is skipped because Add and ShowPaused place it before showing it.
    if (Event->type() == QEvent::Resize && isVisible()) Place();
    return QPushButton::eventFilter(Watched, Event);
}
