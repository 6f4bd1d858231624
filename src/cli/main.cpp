// hnxctl: the configuration of a Harbinet-3 multiplexer from the command line.

#include "cli/CtlArgs.h"
#include "cli/CtlJson.h"
#include "cli/CtlUI.h"
#include "cli/CtlVerbs.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TCtlArgs args;
    QString error;
    int status = ExitDone;
    if (!ParseCtlArgs(app.arguments(), args, error)) {
        PrintError(error + QStringLiteral(" Try 'hnxctl --help'."));
        status = ExitUsage;
        args.Json = app.arguments().contains(QStringLiteral("--json"));
    } else {
        SetCtlQuiet(args.Quiet);
        status = RunCtl(args);
    }
    // Data that did not reach its reader is a failure, whatever the verb thought.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::clearerr(stdout);
        PrintError(QStringLiteral("Unable to write to standard output."));
        return ExitDevice;
    }
    // A script reading JSON gets the failure as JSON as well (diff's "differs" is an answer).
    if (args.Json && status != ExitDone && status != ExitDiffers) {
        const QByteArray text = TJsonObject()
                                    .Add("error", CtlErrors().join(QLatin1Char('\n')))
                                    .Add("exit", status)
                                    .Text();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return status;
}
