#pragma once
// hnxctl update and factory-reset.

#include "cli/CtlArgs.h"

#include <QString>
#include <functional>

class TSession;
class TCtlUI;
struct TVersion;

// The version the multiplexer reports ("3.21.4" or "3.21.4.") is File's.
bool SameFirmwareVersion(const QString& Reported, const TVersion& File);

// Open: opens the link (ExitDone or the status to end with); the verbs wait themselves.
int CtlUpdate(TSession& S, TCtlUI& Ui, const TCtlArgs& A, const std::function<int()>& Open);
int CtlDump(TSession& S, TCtlUI& Ui, const TCtlArgs& A, const std::function<int()>& Open);
int CtlFactoryReset(TSession& S, const TCtlArgs& A, const std::function<int(bool)>& Connect,
                    const std::function<int(bool)>& AwaitReadout);
