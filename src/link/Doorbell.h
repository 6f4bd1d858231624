#pragma once
// Wakes the thread of this object from any other thread: Ring() writes to an eventfd that a
// socket notifier of this thread watches, and Rung() is then emitted here, once for any
// number of rings since the last.
//
// A queued signal would do the same through Qt's event queue, whose lock the thread checker
// cannot see: every event posted from the other thread then looks raced with the events this
// thread posts to itself. The eventfd's write and read are a hand-over the checker sees, so
// whatever the ringing thread did before Ring() is ordered before the slots of Rung().

#include <QObject>

class QSocketNotifier;

class TDoorbell : public QObject {
    Q_OBJECT
public:
    explicit TDoorbell(QObject* Parent = nullptr);
    ~TDoorbell() override;
    TDoorbell(const TDoorbell&) = delete;
    TDoorbell& operator=(const TDoorbell&) = delete;

    // Any thread; never blocks.
    void Ring();

Q_SIGNALS:
    void Rung();

private:
    void Answer();
    int Fd = -1;
    QSocketNotifier* Notifier = nullptr;
};
