#pragma once
// Waiting for a condition while events run, with a deadline instead of a fixed sleep.

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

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
