// The zip the support bundle is written as: what it writes comes back whole, what Python's
// zipfile writes is read, and a damaged or oversized archive is refused, never half-read.
#include "tools/Zip.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed timestamp passed to every MakeZip call.
const QDateTime When(QDate(2026, 7, 1), QTime(12, 34, 56));

QList<TZipEntry> Sample() {
    // Scrambled bytes that deflate poorly, next to the highly compressible repeated text; the
    // non-ASCII name exercises UTF-8 file names.
    QByteArray noisy(5000, '\0');
    for (int i = 0; i < noisy.size(); ++i) noisy[i] = char((i * 7919) >> 3 & 0xFF);
    return {{"configuration.ini", QByteArray("[Configuration]\nBaud In1=0\n").repeated(40)},
            {"empty.txt", {}},
            {"noisy.bin", noisy},
            {QString::fromUtf8("größe.txt"), "ü\n"}};
}

TEST(Zip, WhatIsWrittenComesBackInOrder) {
    const QByteArray zip = MakeZip(Sample(), When);
    const auto back = ReadZipData(zip);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Sample());
    // 5000 noisy bytes plus the repeated text, which is about 1.1 KB before compression, stay
    // below this bound only if the text is compressed.
    EXPECT_LT(zip.size(), 2000 + 5000); // the repeated text is deflated
    // An empty list comes back as an empty list, not as a failure.
    EXPECT_EQ(ReadZipData(MakeZip({}, When)), QList<TZipEntry>{});
}

TEST(Zip, DamageAndExcessAreRefused) {
    const QByteArray zip = MakeZip(Sample(), When);
    struct Case {
        const char* What;
        QByteArray Zip;
        qint64 Max;
    } cases[] = {
        {"cut short", zip.left(zip.size() - 5), 1 << 20},
        {"only the data", zip.left(zip.size() / 2), 1 << 20},
        {"a data byte changed", QByteArray(zip).replace(30 + 17 + 5, 1, "#"), 1 << 20},
        {"bigger than allowed", zip, 4000},
        {"nothing", {}, 1 << 20},
        {"not a zip", QByteArray(100, 'x'), 1 << 20},
    };
    // The "data byte changed" case uses the 30-byte fixed local header plus the 17-character first
    // name, which puts it at the fifth byte of the first entry's data. The 4000 limit is below the
    // unpacked total.
    for (const Case& c : cases) EXPECT_FALSE(ReadZipData(c.Zip, c.Max)) << c.What;
}

// Another writer's archive (stored and deflated files, a comment, data descriptors): Python's
// zipfile, where it is installed.
TEST(Zip, AnotherToolsArchiveIsRead) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed (scripts/deps.sh test)";
    QTemporaryDir dir;
    const QString path = dir.filePath("other.zip");
    QProcess p;
    // The streamed entry written through z.open produces a data descriptor; the archive comment
    // tests that a trailing comment is skipped.
    p.start(python, {"-c", "import sys, zipfile\n"
                           "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                           "    z.comment = b'made elsewhere'\n"
                           "    z.writestr('a.txt', 'alpha\\n' * 100, zipfile.ZIP_DEFLATED)\n"
                           "    z.writestr('b/c.txt', 'stored', zipfile.ZIP_STORED)\n"
                           "    with z.open('d.txt', 'w') as f: f.write(b'streamed')\n",
                     path});
    ASSERT_TRUE(p.waitForFinished(20000) && p.exitCode() == 0) << p.readAllStandardError().data();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto files = ReadZipData(f.readAll());
    ASSERT_TRUE(files);
    // Entries must come back in the order Python wrote them.
    EXPECT_EQ(*files, (QList<TZipEntry>{{"a.txt", QByteArray("alpha\n").repeated(100)},
                                        {"b/c.txt", "stored"},
                                        {"d.txt", "streamed"}}));
}

} // namespace
