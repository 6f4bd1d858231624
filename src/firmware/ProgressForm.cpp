#include "firmware/ProgressForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTask);
    layout->addWidget(Bar);
    setFixedSize(360, 90);
}

void TProgress::ShowStep(const QString& Task, int Position, int Max) {
    setWindowTitle("Updating Harbinet Firmware");
    lblTask->setText(Task);
    Bar->setRange(0, qMax(0, Max));
    Bar->setValue(qBound(0, Position, qMax(0, Max)));
    if (!isVisible()) {
        if (QWidget* p = parentWidget()) move(p->geometry().center() - rect().center());
        show();
    }
    // Let the window paint between the bootloader's steps; input waits for the update.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgress::changeEvent(QEvent* E) {
    // Stay in front while the update runs.
    if (E->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) raise();
    QDialog::changeEvent(E);
}

void TProgress::closeEvent(QCloseEvent* E) {
    E->ignore();
}
