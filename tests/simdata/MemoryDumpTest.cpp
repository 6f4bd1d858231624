// Memory dumps as the tool reads them: announcement, six-bit blocks, completion rule.
#include "sim/MemoryDump.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// A fixed seed gives the same bytes on every run, so a failing length can be reproduced; any byte
// value from 0 to 255 can appear.
QByteArray RandomBytes(int N, quint32 Seed) {
    QRandomGenerator rng(Seed);
    QByteArray b(N, '\0');
    for (auto& c : b)
        c = static_cast<char>(rng.bounded(256));
    return b;
}

// Reads a dump the way the tool does: the announcement starts a transfer only when size and
// last block number are both non-zero; blocks are appended in order of arrival; the dump is
// complete when the block numbered last arrives and the byte count matches.
struct TReadBack {
    // Address and Size are parsed as hexadecimal and Last as decimal, as in the announcement
    // "$PKWMMEM,R,1000,20,1".
    quint32 Address = 0, Size = 0, Last = 0;
    QByteArray Bytes;
    bool Started = false, Complete = false;
};
// Along with reading back, this checks that every line is at most 255 characters long, parses
// without error and announces a read ("R"). Lines that come before a starting announcement are
// ignored.
TReadBack ReadBack(const QList<QByteArray>& Lines) {
    TReadBack r;
    for (const QByteArray& line : Lines) {
        EXPECT_LE(line.size(), 255) << line.constData();
        const TSentence s(line, {});
        EXPECT_EQ(s.Error, 0) << line.constData();
        if (s.Command == PKWMMEM) {
            EXPECT_EQ(s.Field(1), "R");
            bool a, b, c;
            r.Address = s.Field(2).toUInt(&a, 16);
            r.Size = s.Field(3).toUInt(&b, 16);
            r.Last = s.Field(4).toUInt(&c);
            EXPECT_TRUE(a && b && c) << line.constData();
            // An empty dump announces "$PKWMMEM,R,400,0,0", so Started stays false and later lines
            // are ignored. A one-block dump would announce last block 0 and is ignored in the same
            // way.
            r.Started = r.Size != 0 && r.Last != 0;
        } else if (r.Started) {
            EXPECT_EQ(s.Command, PKWMBIN) << line.constData();
            EXPECT_FALSE(r.Complete) << "block after the dump was complete";
            bool ok;
            const quint32 block = s.Field(1).toUInt(&ok);
            EXPECT_TRUE(ok);
            r.Bytes += Decode6Bit(s.Field(2));
            // This is recomputed on each block. With 32 bytes in blocks of 16, block 0 leaves 16
            // of 32 bytes (false), and block 1 matches Last=1 with 32 bytes (true).
            r.Complete = block == r.Last && quint32(r.Bytes.size()) == r.Size;
        }
    }
    return r;
}

} // namespace

TEST(SimEncode6Bit, DecodesBackToTheSameBytesForEveryLength) {
    for (int n : {0, 1, 2, 3, 4, 5, 6, 47, 48, 49, 100, 150, 191}) {
        const QByteArray bytes = RandomBytes(n, 7 + n);
        const QByteArray text = SimEncode6Bit(bytes);
        // Eight bits per byte, rounded up to whole six-bit characters: n=1 gives 13/6=2
        // characters, and n=3 gives 29/6=4.
        EXPECT_EQ(text.size(), (n * 8 + 5) / 6) << n;
        // The alphabet has 40 characters from '0' to 'W' and 24 from '`' to 'w', which makes 64
        // symbols, one for each six-bit value.
        for (char c : text)
            EXPECT_TRUE((c >= '0' && c <= 'W') || (c >= '`' && c <= 'w')) << n;
        EXPECT_EQ(Decode6Bit(text), bytes) << n;
    }
    // All-ones groups map to the last symbol and all-zero groups to the first, which pins both
    // ends of the alphabet.
    EXPECT_EQ(SimEncode6Bit(QByteArray(3, '\xFF')), "wwww");
    EXPECT_EQ(SimEncode6Bit(QByteArray(3, '\0')), "0000");
}

TEST(BuildMemoryDump, AnnouncesAddressSizeAndLastBlock) {
    // 32 bytes in blocks of 16 give size 0x20 and blocks 0 and 1, so the announced last block is
    // 1.
    const QList<QByteArray> lines = BuildMemoryDump(0x1000, RandomBytes(32, 1), 16);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("$PKWMMEM,R,1000,20,1*"));
    EXPECT_TRUE(lines[1].startsWith("$PKWMBIN,0,"));
    EXPECT_TRUE(lines[2].startsWith("$PKWMBIN,1,"));
}

TEST(BuildMemoryDump, ReadsBackCompleteOnTheLastBlock) {
    struct {
        quint32 Address;
        int Size, BlockSize;
    } const cases[] = {{0x1000, 1, MemoryDumpBlockSize},
                       {0x0, 47, MemoryDumpBlockSize},
                       {0x12345, 48, MemoryDumpBlockSize},
                       {0x2000, 49, MemoryDumpBlockSize},
                       {0xFFF0, 1000, 17},
                       {0x0, 65536, MemoryDumpBlockSize},
                       {0x800, 700, 1000} /* clamped so lines stay short */};
    // 65536 is the largest size ParseDumpRequest accepts. Block size 1000 exercises the clamp, and
    // ReadBack's 255-character check would catch a line that grew past it.
    for (const auto& c : cases) {
        const QByteArray bytes = SimMemoryContents(c.Address, c.Size);
        const TReadBack r = ReadBack(BuildMemoryDump(c.Address, bytes, c.BlockSize));
        EXPECT_EQ(r.Address, c.Address);
        EXPECT_EQ(r.Size, quint32(c.Size));
        EXPECT_TRUE(r.Complete) << c.Size;
        EXPECT_EQ(r.Bytes, bytes) << c.Size;
    }
}

TEST(BuildMemoryDump, DumpOfOneBlockStillStartsTheToolsTransfer) {
    for (int n : {1, 2, 30}) {
        const QByteArray bytes = RandomBytes(n, n);
        const QList<QByteArray> lines = BuildMemoryDump(0x100, bytes);
        // Three lines are the announcement plus two blocks. The split keeps the announced last
        // block non-zero, which ReadBack's start rule needs.
        EXPECT_EQ(lines.size(), 3) << n;
        const TReadBack r = ReadBack(lines);
        EXPECT_TRUE(r.Complete) << n;
        EXPECT_EQ(r.Bytes, bytes) << n;
        // Kept in one block on request, the tool does not take it.
        EXPECT_FALSE(ReadBack(BuildMemoryDump(0x100, bytes, MemoryDumpBlockSize, true)).Started);
    }
}

TEST(BuildMemoryDump, EmptyDumpIsTheAnnouncementAlone) {
    // With no bytes, size and last block are both 0 and no block lines follow.
    const QList<QByteArray> lines = BuildMemoryDump(0x400, {});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("$PKWMMEM,R,400,0,0*"));
}

TEST(SimMemoryContents, DependsOnTheAddressOnly) {
    const QByteArray big = SimMemoryContents(0x1000, 64);
    // 0x1010 lies 16 bytes into the dump at 0x1000, so a byte's value depends on its address and
    // not on where the dump begins.
    EXPECT_EQ(SimMemoryContents(0x1010, 16), big.mid(16, 16));
    EXPECT_NE(big.mid(0, 16), big.mid(16, 16)); // a shifted block would show
}

TEST(ParseDumpRequest, AcceptsWellFormedAndRefusesTheRest) {
    struct {
        QByteArray Body;
        bool Mine, Valid;
        quint32 Address, Size;
    } const cases[] = {
        {"$PKWMDUMP,1000,20", true, true, 0x1000, 0x20},
        {"$PKWMDUMP,ff00,100", true, true, 0xFF00, 0x100},
        {"$PKWMDUMP,0,10000", true, true, 0, 0x10000},
        {"$PKWMDUMP,0,10001", true, false, 0, 0},
        {"$PKWMDUMP,0,0", true, false, 0, 0},
        {"$PKWMDUMP,0x10,20", true, false, 0, 0},
        {"$PKWMDUMP,1000", true, false, 0, 0},
        {"$PKWMDUMP,1000,20,1", true, false, 0, 0},
        {"$PKWMDUMP,G000,20", true, false, 0, 0},
        {"$PKWMMEM,R,1000,20,1", false, false, 0, 0},
        {"$GPRMC,1000,20", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        TDumpRequest r;
        QString why;
        // The checksum is computed, not typed, so each case is judged only on its body.
        // rightJustified pads a small checksum such as 0x5 to "05".
        const QByteArray line =
            c.Body + '*' +
            QByteArray::number(NmeaChecksum(c.Body, c.Body.size()), 16).rightJustified(2, '0');
        // The return value says whether this is a dump request at all. why stays empty only when
        // it is accepted, and refused requests leave Address and Size at 0. For example, 10000 hex
        // is accepted, while 10001, 0 and a "0x" prefix are refused.
        EXPECT_EQ(ParseDumpRequest(TSentence(line, {}), r, &why), c.Mine) << c.Body.constData();
        if (!c.Mine) continue;
        EXPECT_EQ(why.isEmpty(), c.Valid) << c.Body.constData();
        EXPECT_EQ(r.Address, c.Address) << c.Body.constData();
        EXPECT_EQ(r.Size, c.Size) << c.Body.constData();
    }
    TDumpRequest r;
    QString why;
    // A bad checksum still counts as a dump request, but it is refused with a reason and Size
    // stays 0.
    EXPECT_TRUE(ParseDumpRequest(TSentence("$PKWMDUMP,1000,20*00", {}), r, &why));
    EXPECT_EQ(r.Size, 0u);
    EXPECT_FALSE(why.isEmpty()); // bad checksum
}
