/*
 * Writes files through a temporary file beside the target, which is renamed over it only after
 * every write, the flush, fsync and close succeeded; it also reads regular files up to a size cap.
 * TSafeFile's constructor resolves the target and creates the temporary file. Write buffers into
 * Buffer, and Drain passes it to write(2), keeping the first errno in Errno instead of throwing.
 * Flush and Commit turn a kept error into EInOutError. Discard and the destructor close and unlink
 * the temporary file unless Commit has already given up Fd. The order is: construct, Write any
 * number of times, then Commit once.
 */
#include "tools/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Write drains once Buffer reaches this size: after writes of 30000 bytes each, 60000 bytes stay
// buffered and the third write drains 90000 at once.
constexpr qsizetype BufferBytes = 64 * 1024;

// Thrown when there is no reason to give beyond the name.
[[noreturn]] void CannotWrite(const QString& Name) {
    throw EInOutError(QCoreApplication::translate("TConfigFile", "Unable to write to %1").arg(Name));
}

QString WriteFailure(const QString& Name, int Error) {
    return QCoreApplication::translate("TConfigFile", "Unable to write to %1: %2")
        .arg(Name, QString::fromLocal8Bit(std::strerror(Error)));
}

QString NotRegular(const QString& Name) {
    return QStringLiteral("%1 is not a regular file").arg(Name);
}

// The file a write replaces: a link is followed (however deep) so that the link itself
// stays; a name that does not exist yet is itself.
QByteArray ResolvedTarget(const QString& FileName) {
    const QFileInfo info(FileName);
    // canonicalFilePath follows every link in a chain; a dangling link does not exist, so its own
    // name is returned and the rename replaces the link itself.
    if (info.isSymLink() && info.exists()) return QFile::encodeName(info.canonicalFilePath());
    return QFile::encodeName(FileName);
}

} // namespace

void CheckRegularTarget(const QString& FileName) {
    struct stat st {};
    // A name that cannot be stat'ed, for example one not created yet, passes; only an existing
    // file that is not regular throws.
    if (::stat(QFile::encodeName(FileName).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        throw EInOutError(NotRegular(FileName));
}

QByteArray ReadRegularFile(const QString& FileName, qint64 MaxBytes) {
    const auto fail = [&] {
        throw EInOutError(
            QCoreApplication::translate("TConfigFile", "Unable to read %1").arg(FileName));
    };
    if (FileName.isEmpty()) fail();
    const QByteArray name = QFile::encodeName(FileName);
    // A node is not even opened (opening a serial port moves its lines); the open file is
    // checked again, without blocking on a FIFO that took the name meanwhile.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) fail();
    // With O_NONBLOCK, a FIFO that took the name after the stat makes open return at once instead
    // of waiting for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail();
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fail();
    }
    // The size comes from the open file; the read loop checks the cap again because the file can
    // grow while it is read.
    if (st.st_size > MaxBytes) {
        ::close(fd);
        throw EInOutError(
            QCoreApplication::translate("TConfigFile", "Unable to read %1: larger than %2 bytes")
                .arg(FileName)
                .arg(MaxBytes));
    }
    QByteArray out;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // With MaxBytes 100 and 90 bytes read, a further chunk of 16 fails the whole read instead
        // of returning cut content.
        if (n < 0 || out.size() + n > MaxBytes) {
            ::close(fd);
            fail();
        }
        if (n == 0) break;
        out.append(chunk, n);
    }
    ::close(fd);
    return out;
}

TSafeFile::TSafeFile(const QString& FileName) : Name(FileName) {
    if (FileName.isEmpty()) CannotWrite(FileName);
    CheckRegularTarget(FileName);
    Target = ResolvedTarget(FileName);
    // A new file gets 0666 under the umask, as any other program's would; a replaced one
    // keeps its permissions.
    struct stat st {};
    const bool replaces = ::stat(Target.constData(), &st) == 0;
    for (int attempt = 0; Fd < 0; ++attempt) {
        Temporary =
            Target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        Fd = ::open(Temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Fd < 0 && (errno != EEXIST || attempt == 16)) CannotWrite(Name);
    }
    // The mask keeps the permission, setuid, setgid and sticky bits of the replaced file.
    if (replaces && ::fchmod(Fd, st.st_mode & 07777) != 0) {
        const int e = errno;
        Discard();
        throw EInOutError(WriteFailure(Name, e));
    }
    Buffer.reserve(BufferBytes);
}

TSafeFile::~TSafeFile() {
    Discard();
}

void TSafeFile::Write(const char* Data, qsizetype Size) {
    // Once a failure is kept, later data is dropped without a word; Flush or Commit reports it.
    if (Fd < 0 || Errno != 0 || Size <= 0) return;
    Buffer.append(Data, Size);
    if (Buffer.size() >= BufferBytes) Drain();
}

bool TSafeFile::Drain() {
    const char* p = Buffer.constData();
    qsizetype left = Buffer.size();
    while (left > 0 && Errno == 0) {
        const ssize_t n = ::write(Fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands for it.
            Errno = n < 0 ? errno : EIO;
            break;
        }
        p += n;
        left -= n;
    }
    // The buffer is emptied even after a failure; Errno then stops any later write.
    Buffer.clear();
    return Errno == 0;
}

void TSafeFile::Fail(int Error) {
    Discard();
    throw EInOutError(WriteFailure(Name, Error));
}

void TSafeFile::Flush() {
    if (Fd < 0) CannotWrite(Name);
    if (!Drain()) Fail(Errno);
}

void TSafeFile::Commit() {
    Flush();
    // EINVAL means the file cannot be synced at all, so it is not taken as a failure.
    if (::fsync(Fd) != 0 && errno != EINVAL) Fail(errno);
    const int fd = Fd;
    // Fd is cleared before close, so neither Discard nor the destructor closes it a second time;
    // the temporary file is unlinked here instead.
    Fd = -1;
    if (::close(fd) != 0) {
        Fd = -1;
        const int e = errno;
        ::unlink(Temporary.constData());
        throw EInOutError(WriteFailure(Name, e));
    }
    // Temporary is in Target's folder, so rename replaces the target in one step; when it fails,
    // the old file stays as it was.
    if (::rename(Temporary.constData(), Target.constData()) != 0) {
        const int e = errno;
        ::unlink(Temporary.constData());
        throw EInOutError(WriteFailure(Name, e));
    }
}

void TSafeFile::Discard() {
    // After Commit, Fd is -1, so the destructor leaves the renamed file alone.
    if (Fd < 0) return;
    ::close(Fd);
    Fd = -1;
    ::unlink(Temporary.constData());
}

void WriteWholeFile(const QString& FileName, const QByteArray& Data) {
    TSafeFile file(FileName);
    file.Write(Data);
    // If anything before or inside Commit throws, the destructor discards the temporary file.
    file.Commit();
}
