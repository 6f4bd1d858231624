#pragma once
// hnxctl share: the received traffic served to other programs over TCP.

#include "cli/CtlArgs.h"

#include <functional>

class TSession;

// share [--listen ADDRESS:PORT] [--tags] [--with-pkwm] [--seconds N]. Open opens the link
// (ExitDone or the status to end with). Ends on SIGINT or SIGTERM (ExitDone), after N
// seconds (ExitDone), or when the link closes (ExitDevice).
int CtlShare(TSession& S, const TCtlArgs& A, const std::function<int()>& Open);
