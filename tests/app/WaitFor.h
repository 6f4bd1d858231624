#pragma once
// Waiting for a condition while events run, with a deadline instead of a fixed sleep.

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <functional>

template <class F> bool WaitFor(F&& Condition, int TimeoutMs = 5000) {
    if (Condition()) return true;
    QDeadlineTimer Deadline(TimeoutMs);
    QEventLoop Loop;
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, &Loop, [&] {
        if (Condition() || Deadline.hasExpired()) Loop.quit();
    });
    Poll.start(2);
    Loop.exec();
    return Condition();
}

// Runs Action on the next modal window once it is up (the caller then enters it); gives up
// after a generous time so that it cannot act on a later test's window.
inline void WhenModal(std::function<void(QWidget*)> Action) {
    constexpr int ModalTimeOutMs = 10000;
    auto* Poll = new QTimer;
    Poll->setInterval(5);
    QObject::connect(Poll, &QTimer::timeout,
                     [Poll, Action, Deadline = QDeadlineTimer(ModalTimeOutMs)] {
                         QWidget* W = QApplication::activeModalWidget();
                         if (!W && !Deadline.hasExpired()) return;
                         Poll->stop();
                         Poll->deleteLater();
                         if (W) Action(W);
                     });
    Poll->start();
}
