/*
 * Puts a verb's output where its argument names it. For "-" the writer fills a file named out in a
 * temporary folder made at construction, and Finish copies that file to standard output; any other
 * name is written directly and Finish does nothing. Check goes before the device is touched, and
 * Finish after the writer is done.
 */
#include "cli/CtlOut.h"

#include "cli/CtlArgs.h"
#include "cli/CtlUI.h"
#include "tools/SafeFile.h"

#include <cstdio>

TCtlOut::TCtlOut(const QString& Arg) : Arg(Arg) {
    // Dir exists only for "-", and every use of it sits behind IsStandardOutput.
    if (IsStandardOutput()) Dir = std::make_unique<QTemporaryDir>();
}

int TCtlOut::Check() const {
    if (IsStandardOutput()) {
        if (Dir->isValid()) return 0;
        PrintError(
            QStringLiteral("Unable to create a temporary folder: %1").arg(Dir->errorString()));
        return ExitUsage;
    }
    try {
        CheckRegularTarget(Arg);
    } catch (const EInOutError& E) {
        PrintError(E.message());
        return ExitUsage;
    }
    return 0;
}

QString TCtlOut::Path() const {
    return IsStandardOutput() ? Dir->filePath(QStringLiteral("out")) : Arg;
}

QString TCtlOut::Shown() const {
    return IsStandardOutput() ? QStringLiteral("standard output") : Arg;
}

int TCtlOut::Finish() const {
    if (!IsStandardOutput()) return 0;
    try {
        // The file is read back whole, at most 2 GiB (1 << 31 bytes); a read error counts as
        // usage, while a refused write is the device failure below.
        if (WriteStandardOutput(ReadRegularFile(Path(), qint64(1) << 31))) return 0;
    } catch (const EInOutError& E) {
        PrintError(E.message());
        return ExitUsage;
    }
    // Data that did not reach its reader is a failure of the run, not of its usage.
    PrintError(QStringLiteral("Unable to write to standard output"));
    return ExitDevice;
}

bool WriteStandardOutput(const QByteArray& Data) {
    const size_t n = std::fwrite(Data.constData(), 1, size_t(Data.size()), stdout);
    // A short count from fwrite or a failed flush each give false.
    return std::fflush(stdout) == 0 && n == size_t(Data.size());
}
