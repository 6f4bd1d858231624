#pragma once
// hnxctl wifi ...: the WiFi model's access point on a connected session. Each returns the
// exit status.

#include "cli/CtlArgs.h"

class TSession;

// wifi set: the password into A.Password from where it was asked for: --password-file FILE
// (its first line), --password - (a line of standard input), or, when none is given and
// standard input is a terminal, a prompt that does not echo. False with the reason in Error.
// Every other form leaves A as it is.
bool ReadWiFiPassword(TCtlArgs& A, QString& Error);
// The arguments, checked before anything is sent; false with the reason in Error.
bool CheckWiFiArgs(const TCtlArgs& A, QString& Error);
int CtlWiFi(TSession& Session, const TCtlArgs& A);
