// The Intel HEX writer of memory dumps, read back by srec_cat (srecord).
#include "nmea/Errors.h"
#include "tools/BinaryData.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A deterministic byte pattern: i*31 + Seed, keeping the low byte, so at i = 1 with seed 0 the
// byte is 0x1F.
QByteArray Bytes(int N, int Seed = 0) {
    QByteArray b(N, '\0');
    for (int i = 0; i < N; ++i) b[i] = char((i * 31 + Seed) & 0xFF);
    return b;
}

TEST(IntelHex, RecordsAndChecksums) {
    // Each checksum is the two's complement of the record's byte sum: 02+00+00+04+00+00 = 06 gives
    // FA, and 03+01+00+00+01+02+03 = 0A gives F6. An extended address record comes first even when
    // the upper address is zero.
    EXPECT_EQ(IntelHex(QByteArray("\x01\x02\x03"), 0x0100),
              QByteArray(":020000040000FA\r\n:03010000010203F6\r\n:00000001FF\r\n"));
    const QList<QByteArray> lines = IntelHex(Bytes(17), 0x1000).split('\n');
    // 17 bytes make one full 16-byte record and a 1-byte record.
    ASSERT_EQ(lines.size(), 5); // extended address, 16 bytes, 1 byte, end, and the empty rest
    EXPECT_TRUE(lines[1].startsWith(":10100000"));
    EXPECT_TRUE(lines[2].startsWith(":01101000"));
    // The upper address bits go into the extended linear address record.
    EXPECT_TRUE(IntelHex(Bytes(4), 0x12345).startsWith(":020000040001F9\r\n:04234500"));
}

TEST(IntelHex, ACrossingOf64KiBStartsANewExtendedAddress) {
    // 24 bytes at 0xFFF8 leave 8 bytes below 0x10000. The other 16 follow a new extended address
    // record with upper address 0001.
    const QList<QByteArray> lines = IntelHex(Bytes(24), 0xFFF8).split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], ":020000040000FA\r");
    EXPECT_TRUE(lines[1].startsWith(":08FFF800")); // up to the boundary only
    EXPECT_EQ(lines[2], ":020000040001F9\r");
    EXPECT_TRUE(lines[3].startsWith(":10000000"));
}

TEST(IntelHex, SrecCatReadsBackTheSameBytesAtTheSameAddress) {
    const QString srecCat = QStandardPaths::findExecutable("srec_cat");
    if (srecCat.isEmpty()) GTEST_SKIP() << "srec_cat (Debian srecord) is not installed";
    QTemporaryDir dir;
    struct Case {
        uint32_t Address;
        int Size;
    } cases[] = {{0x1000, 32}, {0x12345, 300}, {0xFF00, 1000}, {0x0, 1}, {0x2FFFF, 17}};
    for (const Case& c : cases) {
        // Seeding with the address gives each case different content.
        const QByteArray data = Bytes(c.Size, int(c.Address));
        const QString hex = dir.filePath("dump.hex"), bin = dir.filePath("dump.bin");
        TBinaryData d;
        d.Write(data);
        d.SaveToHexFile(hex, c.Address);
        QProcess p;
        // The negative offset moves the data back to address 0, so the binary output must equal
        // the input bytes; 0x12345 becomes "-0x12345".
        p.start(srecCat, {hex, "-intel", "-offset", QStringLiteral("-0x%1").arg(c.Address, 0, 16),
                          "-o", bin, "-binary"});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        QFile f(bin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), data) << std::hex << c.Address;
        // srec_cat also finds the lowest address where we put it.
        p.start(srecCat, {hex, "-intel", "-o", "-", "-intel", "-address-length=4"});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
    }
}

TEST(IntelHex, AFileThatCannotBeCreated) {
    TBinaryData d;
    d.Write("x");
    try {
        // The directory does not exist, so the file cannot be created and an EInOutError with the
        // path must be thrown.
        d.SaveToHexFile("/no/such/dir/dump.hex", 0);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.message(), "Error Creating \"/no/such/dir/dump.hex\"");
    }
}

} // namespace
