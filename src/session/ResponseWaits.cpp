/*
 * Keeps a stack of answer waits, each a local event loop ended by Take, Abort or its deadline.
 * Await pushes its wait, runs the loop, removes the wait and reads how it ended. Take and Abort
 * only mark waits and quit their loops, and every change recomputes the innermost open kind.
 */
#include "session/ResponseWaits.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

TResponseWaits::TResult TResponseWaits::Await(TPKWMCmd Kind, int TimeoutMs) {
    QEventLoop loop;
    TWait wait{Kind, &loop};
    Waits.push_back(&wait);
    Update();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(TimeoutMs);
    loop.exec();
    Waits.erase(std::find(Waits.begin(), Waits.end(), &wait));
    Update();
    // Done is checked first, so a wait answered before an Abort or at its deadline still counts as
    // answered.
    if (wait.Done) return wrAnswered;
    // Left early without an answer: the link closed, or the application is quitting.
    if (wait.Aborted || deadline.isActive()) return wrAborted;
    return wrTimedOut;
}

void TResponseWaits::Take(TPKWMCmd Kind, bool AnyReady) {
    if (Waits.empty()) return;
    // AnyReady counts only for a PKWMRDY line, which then ends every open wait whatever its kind.
    const bool ready = AnyReady && Kind == PKWMRDY;
    for (TWait* w : Waits) {
        if (w->Done || w->Aborted) continue;
        if (Kind == w->Kind || ready) {
            w->Done = true;
            w->Loop->quit();
        }
    }
    Update();
}

void TResponseWaits::Abort() {
    for (TWait* w : Waits) {
        if (w->Done) continue;
        w->Aborted = true;
        w->Loop->quit();
    }
    Update();
}

void TResponseWaits::Update() {
    FInnermost = PKWMNone;
    // Searching from the back finds the most recently started wait still open; waits already ended
    // but not yet removed are skipped.
    for (auto it = Waits.rbegin(); it != Waits.rend(); ++it)
        if (!(*it)->Done && !(*it)->Aborted) {
            FInnermost = (*it)->Kind;
            break;
        }
}
