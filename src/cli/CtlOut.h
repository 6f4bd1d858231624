#pragma once
// Where a verb that writes data puts it. "-" is standard output: the verb's writer fills a
// temporary file (the same writer every file goes through) that is then copied out, so a
// pipe never sees half a file. Any other name must be a regular file or a new one; a node,
// FIFO or folder is refused before the device is touched.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TCtlOut {
public:
    explicit TCtlOut(const QString& Arg);
    // ExitUsage with the message printed when the target is refused; 0 when it will do.
    int Check() const;
    // The file the verb's writer writes.
    QString Path() const;
    // The target as the messages name it.
    QString Shown() const;
    bool IsStandardOutput() const { return Arg == QLatin1String("-"); }
    // For "-": copies what the writer wrote to standard output. ExitUsage with the message
    // printed when that fails; 0 otherwise (and always for a file).
    int Finish() const;

private:
    QString Arg;
    std::unique_ptr<QTemporaryDir> Dir;
};

// Writes Data to standard output and flushes it; false when the system refuses either.
bool WriteStandardOutput(const QByteArray& Data);
