// hnxctl: the configuration of a Harbinet-3 multiplexer from the command line.

#include "cli/CtlArgs.h"
#include "cli/CtlUI.h"
#include "cli/CtlVerbs.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TCtlArgs args;
    QString error;
    if (!ParseCtlArgs(app.arguments(), args, error)) {
        PrintError(error + QStringLiteral(" Try 'hnxctl --help'."));
        return ExitUsage;
    }
    return RunCtl(args);
}
