#pragma once
// TProcedure: a long exchange with the multiplexer that owns its lifetime. The session starts
// one, hands it the lines it asked for, and learns its end by Ended, emitted exactly once.
//
// Inside a nested loop anything can be dispatched, including what ends the procedure. So an
// ended procedure is only marked finished; Release() deletes it from the loop it was released
// in, or, while one of its calls that runs nested loops is still on the stack (TOnStack), as
// the last such call returns. After every nested loop such a call checks Running() before it
// touches its state again.

#include <QObject>
#include <QString>

class TProcedure : public QObject {
    Q_OBJECT
public:
    enum TEnd : uint8_t {
        peDone,      // it did what it was started for
        peFailed,    // it failed; Message says why
        peCancelled, // the person or the session stopped it; nothing to tell
        peLinkLost,  // the link closed under it; the loss is told elsewhere
    };

    bool Running() const { return !Finished; }
    // The owner lets go of an ended procedure.
    void Release();

Q_SIGNALS:
    void Ended(TProcedure::TEnd End, const QString& Message);

protected:
    // Marks the procedure finished and emits Ended; a second end is ignored.
    void Finish(TEnd End, const QString& Message = {});

    // Held by a call that runs nested loops, for as long as it runs.
    class TOnStack {
    public:
        explicit TOnStack(TProcedure& P) : P(P) { ++P.Depth; }
        ~TOnStack();
        TOnStack(const TOnStack&) = delete;
        TOnStack& operator=(const TOnStack&) = delete;

    private:
        TProcedure& P;
    };
    bool OnStack() const { return Depth > 0; }

private:
    bool Finished = false;
    bool Released = false;
    int Depth = 0;
};
