// The one writer of whole files: what it replaces, what it refuses, and what it reads.
#include "tools/SafeFile.h"
#include "tools/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray Slurp(const QString& Name) {
    QFile f(Name);
    // A missing file and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Entries(const QTemporaryDir& Dir) {
    // Hidden and system entries are included so that a leftover temporary file would show up.
    return QDir(Dir.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

mode_t ModeOf(const QString& Name) {
    // lstat, not stat, so a link reports itself and not its target; 0 means the name does not
    // exist.
    struct stat st {};
    return ::lstat(QFile::encodeName(Name).constData(), &st) == 0 ? st.st_mode : 0;
}

TEST(SafeFile, ReplacesWholeKeepingPermissionsAndLinks) {
    QTemporaryDir dir;
    const QString name = dir.filePath("a.ini");
    WriteWholeFile(name, "first");
    EXPECT_EQ(Slurp(name), "first");
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0640), 0);
    WriteWholeFile(name, "second");
    EXPECT_EQ(Slurp(name), "second");
    // Masking with 07777 compares only the permission and special bits, not the file type.
    EXPECT_EQ(ModeOf(name) & 07777, 0640u) << "a replaced file keeps its permissions";
    // Through a link the file it names is replaced; the link stays a link.
    const QString link = dir.filePath("link.ini");
    ASSERT_TRUE(QFile::link(name, link));
    WriteWholeFile(link, "third");
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    EXPECT_EQ(Slurp(name), "third");
    // Only the two names remain: nothing temporary is left beside them.
    EXPECT_EQ(Entries(dir), QStringList({"a.ini", "link.ini"}));
    // Written but never committed (an error on the way out of the caller): nothing changes.
    {
        // A TSafeFile that is written and flushed but destroyed without a commit must leave the
        // old contents in place.
        TSafeFile f(name);
        f.Write("never");
        f.Flush();
    }
    EXPECT_EQ(Slurp(name), "third");
    EXPECT_EQ(Entries(dir), QStringList({"a.ini", "link.ini"}));
}

TEST(SafeFile, NodesFifosAndFoldersAreRefusedAndLeftAlone) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo"), folder = dir.filePath("folder"),
                  node = dir.filePath("null"), link = dir.filePath("link");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    QStringList targets{fifo, folder, link};
    // The link points to the FIFO, so the refusal must hold through links too.
    ASSERT_TRUE(QFile::link(fifo, link));
    // A character node with /dev/null's numbers, made here: only root may.
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        targets << node;
    for (const QString& t : targets) {
        SCOPED_TRACE(t.toStdString());
        const mode_t before = ModeOf(t);
        try {
            WriteWholeFile(t, "x");
            ADD_FAILURE() << "written";
        } catch (const EInOutError& E) {
            EXPECT_EQ(E.message(), t + " is not a regular file");
        }
        // An unchanged mode shows that the FIFO, folder or node was not replaced by a regular
        // file.
        EXPECT_EQ(ModeOf(t), before);
        EXPECT_THROW(ReadRegularFile(t, 1024), EInOutError) << "never opened for reading";
    }
    // One entry per target created above; the node counts only if mknod succeeded.
    EXPECT_EQ(Entries(dir).size(), targets.size()) << "no temporary file left";
}

TEST(SafeFile, ReadsOnlyARegularFileOfSaneSize) {
    QTemporaryDir dir;
    const QString name = dir.filePath("a.ini");
    WriteWholeFile(name, QByteArray(100, 'a'));
    EXPECT_EQ(ReadRegularFile(name, 100).size(), 100);
    try {
        ReadRegularFile(name, 99);
        ADD_FAILURE() << "read";
    } catch (const EInOutError& E) {
        EXPECT_TRUE(E.message().startsWith("Unable to read " + name)) << E.message().toStdString();
    }
    EXPECT_THROW(ReadRegularFile(dir.filePath("missing"), 100), EInOutError);
}

} // namespace

// The settings keep every value and type through a save, a later change keeps the rest, a
// cleared store is empty, and nothing is left beside the file.
TEST(SettingsFile, ChangesKeepTheRestAndLeaveNothingBeside) {
    QTemporaryDir dir;
    // The folder "sub" does not exist yet; the save must create it.
    const QString path = dir.filePath(QStringLiteral("sub/HNXConfig3.conf"));
    SaveSettingsFile(path, [](QSettings& S) {
        S.setValue("Geometry", QRect(10, 20, 1280, 720));
        S.setValue("Splitter", QByteArray("\x00\xff\x01", 3));
        S.setValue("Port", 3);
        S.setValue("Maximized", true);
        S.setValue("IP", "192.168.1.222");
    });
    // Only Port is set here; the checks below show that the earlier keys survive, so the existing
    // file is read before the callback runs.
    SaveSettingsFile(path, [](QSettings& S) { S.setValue("Port", 4); });
    {
        const QSettings read(path, QSettings::IniFormat);
        EXPECT_EQ(read.value("Geometry").toRect(), QRect(10, 20, 1280, 720));
        EXPECT_EQ(read.value("Splitter").toByteArray(), QByteArray("\x00\xff\x01", 3));
        EXPECT_EQ(read.value("Port").toInt(), 4);
        EXPECT_TRUE(read.value("Maximized").toBool());
        EXPECT_EQ(read.value("IP").toString(), "192.168.1.222");
    }
    // Only the settings file may remain in the folder, with no lock or temporary file.
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                  QDir::Hidden),
              QStringList{"HNXConfig3.conf"});
    // Clearing in the callback must leave a file with no keys.
    SaveSettingsFile(path, [](QSettings& S) { S.clear(); });
    EXPECT_TRUE(QSettings(path, QSettings::IniFormat).allKeys().isEmpty());
}
