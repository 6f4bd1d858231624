#pragma once
// The command line of hnxconfig3: which port to connect to at start (the forms are in
// session/PortEntry.h).

#include "session/PortEntry.h"

#include <QString>

class TMainForm;

// Selects the entry in the window's connection group and connects; false with the reason
// in Error when the text names no port (a failed connection is reported by the window).
bool ConnectTo(TMainForm& Form, const QString& Text, QString& Error);
