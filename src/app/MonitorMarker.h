#pragma once
// The note in the monitor's lower right corner while the person reads further up: how many
// lines came in below since ("12 new lines"), a click away from the newest; or that the pane
// is paused and how many lines wait.

#include <QPushButton>

class QAbstractScrollArea;

class TNewLinesMarker : public QPushButton {
    Q_OBJECT
public:
    explicit TNewLinesMarker(QAbstractScrollArea* Pane);

    void Add(int Lines);
    void ShowPaused(qint64 Waiting);
    // Hidden and counting from nothing again: the newest lines are in view.
    void Reset();
    int Lines() const { return Count; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Place();
    QAbstractScrollArea* Pane;
    int Count = 0;
};
