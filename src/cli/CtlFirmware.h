#pragma once
// hnxctl update and factory-reset.

#include "cli/CtlArgs.h"

#include <functional>

class TSession;
class TCtlUI;

// Open: opens the link (ExitDone or the status to end with); the verbs wait themselves.
int CtlUpdate(TSession& S, TCtlUI& Ui, const TCtlArgs& A, const std::function<int()>& Open);
int CtlDump(TSession& S, TCtlUI& Ui, const TCtlArgs& A, const std::function<int()>& Open);
int CtlFactoryReset(TSession& S, const TCtlArgs& A, const std::function<int(bool)>& Connect,
                    const std::function<int(bool)>& AwaitReadout);
