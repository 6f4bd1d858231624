#pragma once
// Every file the tool writes goes through here: the bytes go to a temporary file beside the
// target, every write and the final flush and sync are checked, and only then is the
// temporary file renamed over the target. On any failure the old file stays whole, the
// temporary file is removed, and EInOutError carries the message for the user.
//
// Only a regular file, or a name that does not exist yet, is a target: a device node, FIFO
// or folder is refused ("<name> is not a regular file"), so that running as root never
// replaces /dev/full or reads an endless node. A symbolic link is followed: the file it
// names is replaced, the link stays.
//
// QSaveFile is not used: Qt 6.4's commit() reports success after its last flush failed.

#include "nmea/Errors.h"

#include <QByteArray>
#include <QString>

class TSafeFile {
public:
    // Checks the target and creates the temporary file; raises EInOutError.
    explicit TSafeFile(const QString& FileName);
    // An uncommitted file is discarded.
    ~TSafeFile();
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    // Buffered. Never raises (it may be called from C callbacks): the first failure is kept
    // and raised by Flush or Commit; later writes are dropped.
    void Write(const char* Data, qsizetype Size);
    void Write(const QByteArray& Data) { Write(Data.constData(), Data.size()); }
    // Hands the buffer to the system; raises EInOutError when this or an earlier write failed.
    void Flush();
    // Flushes, syncs to disk and renames over the target; raises EInOutError (and discards
    // the temporary file) on failure. Closes the file either way.
    void Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

    bool IsOpen() const { return Fd >= 0; }
    bool Failed() const { return Errno != 0; }
    QString FileName() const { return Name; }

private:
    [[noreturn]] void Fail(int Error);
    bool Drain();

    QString Name;         // as the caller gave it: the messages name it so
    QByteArray Target;    // the file that is replaced (a link's target resolved)
    QByteArray Temporary; // beside Target
    int Fd = -1;
    int Errno = 0;
    QByteArray Buffer;
};

// Writes Data as the whole content of FileName through TSafeFile; raises EInOutError.
void WriteWholeFile(const QString& FileName, const QByteArray& Data);

// Raises EInOutError "<name> is not a regular file" when FileName exists (a link followed)
// and is anything but a regular file.
void CheckRegularTarget(const QString& FileName);

// The content of FileName when it is a regular file of at most MaxBytes; raises EInOutError
// "Unable to read <name>" otherwise (a FIFO or node is opened without waiting and never read).
QByteArray ReadRegularFile(const QString& FileName, qint64 MaxBytes);
