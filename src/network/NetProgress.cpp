/*
 * Builds the progress window that the network dialogs show while a module restarts, and steps it
 * through its range. Also provides two scope guards: one greys controls, the other shows the wait
 * cursor.
 */
#include "network/NetProgress.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

QProgressDialog* NewNetProgress(QWidget* Parent, const QString& Caption, int Max) {
    auto* p = new QProgressDialog(QString(), QString(), 0, Max, Parent);
    p->setObjectName(QStringLiteral("NetProgress"));
    p->setWindowTitle(Caption);
    p->setWindowModality(Qt::WindowModal);
    p->setMinimumDuration(0);
    p->setAutoClose(false);
    // Reaching Max neither hides nor resets the window; the caller deletes it.
    p->setAutoReset(false);
    p->setMinimumWidth(360);
    p->setValue(0);
    p->show();
    return p;
}

void StepNetProgress(QProgressDialog* P, int Max, int StepMs) {
    for (int i = 0; i <= Max; ++i) {
        P->setValue(i);
        QEventLoop wait;
        QTimer::singleShot(StepMs, &wait, &QEventLoop::quit);
        // A local event loop for each step keeps the windows painting. With Max 20 and 500 ms the
        // bar takes 21 waits, about 10.5 s.
        wait.exec();
    }
}

TGreyedWhile::TGreyedWhile(const QList<QWidget*>& Controls) {
    for (QWidget* w : Controls)
        if (w->isEnabled()) {
            // Only enabled controls are recorded, so a control that was already greyed stays
            // greyed afterwards.
            Greyed << w;
            w->setEnabled(false);
        }
}

TGreyedWhile::~TGreyedWhile() {
    for (QWidget* w : Greyed)
        w->setEnabled(true);
}

TBusyCursor::TBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
TBusyCursor::~TBusyCursor() {
    QApplication::restoreOverrideCursor();
}
