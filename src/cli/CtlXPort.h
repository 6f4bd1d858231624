#pragma once
// hnxctl xport ...: the Ethernet model's device server, straight over UDP and TCP (no
// multiplexer session). Each returns the exit status.

#include "cli/CtlArgs.h"

int CtlXPort(const TCtlArgs& A);
