#pragma once
// TProgress: the window that shows a firmware update's step and a bar over its pages. It
// cannot be closed by the person and stays in front of the main window while it shows.

#include <QDialog>

class QLabel;
class QProgressBar;

class TProgress : public QDialog {
    Q_OBJECT
public:
    explicit TProgress(QWidget* Parent);
    // Shows the step and the position, centred over the main window, and lets it paint.
    void ShowStep(const QString& Task, int Position, int Max);

    QLabel* lblTask;
    QProgressBar* Bar;

protected:
    void changeEvent(QEvent* E) override;
    void closeEvent(QCloseEvent* E) override;
};
