#include "session/Procedure.h"

void TProcedure::Release() {
    Released = true;
    // Deferred even when nothing is on the stack: the release itself may run inside the
    // procedure's own signal.
    if (Depth == 0) deleteLater();
}

void TProcedure::Finish(TEnd End, const QString& Message) {
    if (Finished) return;
    Finished = true;
    Q_EMIT Ended(End, Message);
}

TProcedure::TOnStack::~TOnStack() {
    if (--P.Depth == 0 && P.Released) P.deleteLater();
}
