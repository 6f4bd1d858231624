#pragma once
// hnxsim's command line: every option sets a field of TSimOptions.

#include "sim/SimOptions.h"

#include <QString>
#include <QStringList>

enum TSimParse : uint8_t { spRun, spHelp, spError };

// Args includes the program name first. On spHelp, Text is the help (or, for --version, the
// name and version) for stdout; on spError, the reason.
TSimParse ParseSimOptions(const QStringList& Args, TSimOptions& Options, QString& Text);
