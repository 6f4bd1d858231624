#pragma once
// A file system with no room left: a small tmpfs mounted in a scratch folder (root only; CI
// runs as root), holding an old file, the rest taken by a filler. Every write to it fails
// with ENOSPC, as on a full disk; a writer must leave the old file whole and no leftovers.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class TFullDisk {
public:
    TFullDisk() {
        if (::geteuid() != 0) {
            Why = "not root: no tmpfs can be mounted for a full disk";
            return;
        }
        const QByteArray at = QFile::encodeName(Scratch.path());
        if (::mount("tmpfs", at.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            Why = std::string("mounting a tmpfs failed: ") + std::strerror(errno);
            return;
        }
        Mounted = true;
        QFile old(Old());
        if (!old.open(QIODevice::WriteOnly) || old.write(OldText) != OldText.size()) return;
        old.close();
        const int fd = ::open(QFile::encodeName(Path("filler")).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const QByteArray chunk(512, 'f');
        while (fd >= 0 && ::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {
        }
        Full = fd >= 0 && errno == ENOSPC;
        if (fd >= 0) ::close(fd);
        if (!Full) Why = "the tmpfs could not be filled";
    }
    ~TFullDisk() {
        if (Mounted) ::umount2(QFile::encodeName(Scratch.path()).constData(), MNT_DETACH);
    }
    TFullDisk(const TFullDisk&) = delete;
    TFullDisk& operator=(const TFullDisk&) = delete;

    // Ready: mounted and full; otherwise Why says what is missing (the test skips).
    bool Ready() const { return Full; }
    std::string Why;

    QString Path(const QString& Name) const { return Scratch.filePath(Name); }
    // The file every writer is pointed at, and what it must still hold afterwards.
    QString Old() const { return Path(QStringLiteral("old")); }
    const QByteArray OldText = "the old file, whole\r\n";
    QByteArray OldNow() const {
        QFile f(Old());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What the folder holds: "filler" and "old" when a writer left nothing behind.
    QStringList Entries() const {
        return QDir(Scratch.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    QTemporaryDir Scratch;
    bool Mounted = false;
    bool Full = false;
};
