#pragma once
// TResponseWaits: the session's waits for an answer, innermost last. Each runs a nested event
// loop (received lines keep being dispatched) until the dispatcher hands it a line of its
// kind, the waits are aborted (the link closed, the session shuts down), or its deadline.

#include "nmea/Nmea.h"

#include <vector>

class QEventLoop;

class TResponseWaits {
public:
    enum TResult : uint8_t { wrAnswered, wrAborted, wrTimedOut };

    TResult Await(TPKWMCmd Kind, int TimeoutMs);
    // A received line of Kind ends every open wait for that kind; with AnyReady, a PKWMRDY
    // ends every open wait.
    void Take(TPKWMCmd Kind, bool AnyReady);
    void Abort();
    bool Empty() const { return Waits.empty(); }
    // The kind of the innermost open wait, PKWMNone when none.
    const TPKWMCmd& Innermost() const { return FInnermost; }

private:
    struct TWait {
        TPKWMCmd Kind;
        QEventLoop* Loop;
        bool Done = false;
        bool Aborted = false;
    };
    void Update();

    std::vector<TWait*> Waits;
    TPKWMCmd FInnermost = PKWMNone;
};
