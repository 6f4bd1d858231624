#pragma once
// hnxctl's NMEA 2000 verbs on a connected session: scan lists the network's devices,
// n2k-set gives one a new address and instances. Each returns the exit status.

#include "cli/CtlArgs.h"

#include <functional>

class TSession;
class TN2KDeviceList;

// The n2k-set arguments, checked before anything is sent; false with the reason in Error.
struct TN2KChange {
    bool ByName = false;
    quint64 Name = 0;
    int SA = -1;
    int Address = -1, Instance = -1, SystemInstance = -1; // -1: unchanged
};
bool ParseN2KChange(const TCtlArgs& A, TN2KChange& C, QString& Error);

// Waits for the scan that the version reply started (or starts one) to end.
int CtlScan(TSession& Session, const TCtlArgs& A);
int CtlN2KSet(TSession& Session, const TCtlArgs& A, const TN2KChange& C);

// A Tick for CtlRunUntil that shows how far a scan of List is.
std::function<void()> CtlScanProgress(const TN2KDeviceList& List);
