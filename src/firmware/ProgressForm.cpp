/*
 * A fixed-size dialog shows a step's text and a bar. ShowStep serves update steps, which cannot be
 * cancelled or closed. ShowCancellable adds a Cancel button, and its callback also handles the
 * close box.
 */
#include "firmware/ProgressForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TProgress::TProgress(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Progress");
    setWindowTitle("Progress");
    lblTask = new QLabel("Starting loader...", this);
    lblTask->setObjectName("lblTask");
    Bar = new QProgressBar(this);
    Bar->setObjectName("Bar");
    Bar->setRange(0, 10);
    Bar->setTextVisible(false);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->hide();
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // OnCancel is copied first, so the callback may replace or clear it while it runs.
        if (const auto cancel = OnCancel) cancel();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTask);
    layout->addWidget(Bar);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    setFixedSize(360, 120);
}

void TProgress::ShowStep(const QString& Task, int Position, int Max) {
    OnCancel = nullptr;
    btnCancel->hide();
    Show(tr("Updating Harbinet Firmware"), Task, Position, Max);
}

void TProgress::ShowCancellable(const QString& Title, const QString& Task, int Position, int Max,
                                std::function<void()> Cancel) {
    OnCancel = std::move(Cancel);
    btnCancel->show();
    Show(Title, Task, Position, Max);
}

void TProgress::Show(const QString& Title, const QString& Task, int Position, int Max) {
    setWindowTitle(Title);
    lblTask->setText(Task);
    // A negative Max becomes 0 and Position is clamped into range, so Max -1 with Position 5 shows
    // an empty 0..0 bar.
    Bar->setRange(0, qMax(0, Max));
    Bar->setValue(qBound(0, Position, qMax(0, Max)));
    if (!isVisible()) {
        // The window is centred on the parent only when first shown, so a window the person moved
        // stays where it is.
        if (QWidget* p = parentWidget()) move(p->geometry().center() - rect().center());
        show();
    }
    // Let the window paint between the bootloader's steps; input waits for the update.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgress::changeEvent(QEvent* E) {
    // Stay in front while the update runs.
    if (E->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !OnCancel)
        raise();
    QDialog::changeEvent(E);
}

void TProgress::closeEvent(QCloseEvent* E) {
    // Without a cancel callback the close box does nothing; with one, closing acts like Cancel.
    if (!OnCancel) {
        E->ignore();
        return;
    }
    E->accept();
    if (const auto cancel = OnCancel) cancel();
}
