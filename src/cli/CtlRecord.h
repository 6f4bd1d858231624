#pragma once
// hnxctl record, stats and bundle.

#include "cli/CtlArgs.h"

#include <functional>

class TSession;

// record --seconds N --out FILE: the traffic of N seconds with time stamps. Open: opens the
// link (ExitDone or the status to end with); the log is open before the first line comes.
int CtlRecord(TSession& S, const TCtlArgs& A, const std::function<int()>& Open);
// stats --seconds N [--out FILE.csv]: the multiplexer's load reports of N seconds (statistics
// switched on for them, and off again), as the statistics window's "Save as CSV" writes them;
// on stdout without --out. Open as for record.
int CtlStats(TSession& S, const TCtlArgs& A, const std::function<int()>& Open);
// bundle FILE.zip [--seconds N]: the support bundle after the configuration readout (and the
// NMEA 2000 scan on models with NMEA 2000), with N more seconds of traffic. Connect: opens
// the link and reads the configuration.
int CtlBundle(TSession& S, const TCtlArgs& A, const std::function<int(bool)>& Connect);
