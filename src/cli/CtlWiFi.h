#pragma once
// hnxctl wifi ...: the WiFi model's access point on a connected session. Each returns the
// exit status.

#include "cli/CtlArgs.h"

class TSession;

// The arguments, checked before anything is sent; false with the reason in Error.
bool CheckWiFiArgs(const TCtlArgs& A, QString& Error);
int CtlWiFi(TSession& Session, const TCtlArgs& A);
