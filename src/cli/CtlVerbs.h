#pragma once
// hnxctl's verbs: each connects a session to the multiplexer, reads what it needs and acts,
// and returns the exit status (CtlArgs.h).

#include "cli/CtlArgs.h"

// Runs the parsed command line; output on stdout, messages on stderr.
int RunCtl(const TCtlArgs& A);
