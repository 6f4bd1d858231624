#pragma once
// TProgress: the window that shows a firmware update's step and a bar over its pages. It
// cannot be closed by the person and stays in front of the main window while it shows.
// ShowCancellable shows another procedure (the memory dump) under its own title, with a
// Cancel button; closing it cancels too, and it does not force itself to the front.

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TProgress : public QDialog {
    Q_OBJECT
public:
    explicit TProgress(QWidget* Parent);
    // Shows the step and the position, centred over the main window, and lets it paint.
    void ShowStep(const QString& Task, int Position, int Max);
    void ShowCancellable(const QString& Title, const QString& Task, int Position, int Max,
                         std::function<void()> OnCancel);

    QLabel* lblTask;
    QProgressBar* Bar;
    QPushButton* btnCancel;

protected:
    void changeEvent(QEvent* E) override;
    void closeEvent(QCloseEvent* E) override;

private:
    void Show(const QString& Title, const QString& Task, int Position, int Max);
    std::function<void()> OnCancel;
};
