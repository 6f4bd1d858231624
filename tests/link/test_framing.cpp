// Line assembly, the line queue and the packet framing, without any I/O.
#include "link/LineQueue.h"
#include "link/Packet.h"

#include <gtest/gtest.h>

namespace {

// Feeds bytes in slices of chunk bytes, the last one shorter: 10 bytes with chunk 3 go in as 3, 3,
// 3 and 1. The lines from all feeds collect in one list.
QList<QByteArray> Assemble(const QByteArray& bytes, qsizetype chunk) {
    TLineAssembler a;
    QList<QByteArray> lines;
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        a.Feed(bytes.constData() + i, qMin(chunk, bytes.size() - i), lines);
    return lines;
}

// Builds bytes from ints, so zeros and high bytes need no escaped string literals.
QByteArray Bytes(std::initializer_list<int> v) {
    QByteArray b;
    for (int x : v)
        b.append(char(x));
    return b;
}

} // namespace

TEST(LineAssembler, Table) {
    // l255 is 255 bytes including the '$', the longest line that passes; l256 is one byte over.
    const QByteArray l255 = '$' + QByteArray(254, 'A');
    const QByteArray l256 = '$' + QByteArray(255, 'A');
    struct Case {
        const char* legend;
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"garbage before the start", "xx$GPGGA,1*hh\r\n", {"$GPGGA,1*hh"}},
        {"CR not followed by LF drops the line and eats the next byte", "$A\rX$B\r\n", {"$B"}},
        {"the byte after a lone CR is not a start", "$A\r$B\r\n$C\r\n", {"$C"}},
        {"LF inside a line is kept", "$A\nB\r\n", {"$A\nB"}},
        {"start characters inside a line are kept", "$A!B$C\\D\r\n", {"$A!B$C\\D"}},
        {"TAG block line", "\\s:AB12-1*hh\\$GPGGA,1*hh\r\n", {"\\s:AB12-1*hh\\$GPGGA,1*hh"}},
        {"255 bytes pass", l255 + "\r\n", {l255}},
        {"256 bytes are dropped, the rest ignored to the next start", l256 + "B$C\r\n", {"$C"}},
        {"a start inside the dropped text begins a line", l256 + "xx!D\r\n", {"!D"}},
        {"bytes 0..255 travel",
         QByteArray("$\x01\xFF\x80\r\n", 6),
         {QByteArray("$\x01\xFF\x80", 4)}},
        {"empty input", "", {}},
        {"no line end", "$GPGGA,1", {}},
    };
    for (const auto& c : cases) {
        // The same lines whatever the chunking (a line split over reads or datagrams).
        for (qsizetype chunk : {qsizetype(1), qsizetype(3), qsizetype(1024)})
            EXPECT_EQ(Assemble(c.bytes, chunk), c.lines) << c.legend << " chunk " << chunk;
    }
}

TEST(LineQueue, KeepsOrderAndBoundsMemory) {
    // The queue holds at most 3 lines.
    TLineQueue q(3);
    QList<QByteArray> batch{"$1", "$2"};
    q.PushAll(batch);
    // PushAll moves the lines out and leaves the batch empty.
    EXPECT_TRUE(batch.isEmpty());
    q.Push("$3");
    q.Push("$4"); // over the bound: the oldest line goes
    q.Push("$5");
    EXPECT_EQ(q.Size(), 3);
    // Dropped counts $1 and $2, the oldest lines, pushed out when $4 and $5 came.
    EXPECT_EQ(q.Dropped(), 2u);
    std::deque<QByteArray> out{"$0"};
    // TakeAll appends after what the deque already holds and returns only the number it took.
    EXPECT_EQ(q.TakeAll(out), 3);
    EXPECT_EQ(out, (std::deque<QByteArray>{"$0", "$3", "$4", "$5"}));
    EXPECT_EQ(q.Size(), 0);
    EXPECT_FALSE(q.WaitForLines(1));
}

// The reader is told when lines go into an empty queue, and not again until it took them.
TEST(LineQueue, TellsOncePerFilling) {
    TLineQueue q;
    int told = 0;
    q.SetOnFilled([&] { ++told; });
    q.Push("$1");
    QList<QByteArray> batch{"$2", "$3"};
    q.PushAll(batch);
    // Only the push of $1 into the empty queue calls back; the PushAll onto a non-empty queue does
    // not.
    EXPECT_EQ(told, 1);
    std::deque<QByteArray> out;
    q.TakeAll(out);
    q.PushAll(batch); // empty: nothing arrives
    EXPECT_EQ(told, 1);
    batch = {"$4"};
    q.PushAll(batch);
    EXPECT_EQ(told, 2);
}

TEST(PacketFraming, Send) {
    struct Case {
        QByteArray data;
        QByteArray frame;
    } cases[] = {
        {Bytes({0x01}), Bytes({0xFE, 0x01, 0xFD})},
        {Bytes({0xFD, 0x10, 0xFF}), Bytes({0xFE, 0xFF, 0xFD, 0x10, 0xFF, 0xFF, 0xFD})},
        {Bytes({0xFE, 0xFC}), Bytes({0xFE, 0xFF, 0xFE, 0xFC, 0xFD})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            FramePacket(reinterpret_cast<const uint8_t*>(c.data.constData()), int(c.data.size())),
            c.frame);
    // All 0xFF is the worst case: every byte doubles, so 8192 data bytes frame to 2 × 8192 + 2 =
    // 16386 bytes, which must equal MaxFrameSize.
    const QByteArray worst(MaxPacketData, char(0xFF));
    EXPECT_EQ(
        FramePacket(reinterpret_cast<const uint8_t*>(worst.constData()), MaxPacketData).size(),
        MaxFrameSize);
}

TEST(PacketFraming, Receive) {
    struct Case {
        const char* legend;
        QByteArray bytes;
        QByteArray packet; // empty: nothing arrives
    } cases[] = {
        {"escaped ordinary byte", Bytes({0xFE, 0xFF, 0x41, 0xFD}), Bytes({0x41})},
        {"escaped specials", Bytes({0xFE, 0xFF, 0xFD, 0xFF, 0xFE, 0xFF, 0xFF, 0xFD}),
         Bytes({0xFD, 0xFE, 0xFF})},
        {"empty frame ignored", Bytes({0xFE, 0xFD}), {}},
        {"empty frame then a packet", Bytes({0xFE, 0xFD, 0xFE, 0x07, 0xFD}), Bytes({0x07})},
        {"start restarts the frame", Bytes({0xFE, 0x01, 0x02, 0xFE, 0x03, 0xFD}), Bytes({0x03})},
        {"stray bytes before the frame", Bytes({0x7F, '$', 'A', 0xFE, 0x05, 0xFD}), Bytes({0x05})},
        {"unfinished frame", Bytes({0xFE, 0x05}), {}},
    };
    for (const auto& c : cases) {
        TPacketReceiver r;
        r.Feed(reinterpret_cast<const uint8_t*>(c.bytes.constData()), c.bytes.size());
        TPacket p;
        // A wait of 0 returns at once with stTimeOut when no complete packet is waiting.
        const TRxState st = r.Recv(p, 0);
        if (c.packet.isEmpty()) {
            EXPECT_EQ(st, stTimeOut) << c.legend;
        } else {
            ASSERT_EQ(st, stReady) << c.legend;
            EXPECT_EQ(QByteArray(reinterpret_cast<char*>(p.Data), p.Length), c.packet) << c.legend;
        }
    }
}

TEST(PacketFraming, OneWaitingPacketAndTruncation) {
    TPacketReceiver r;
    // A second packet that completes while the first waits is lost.
    const QByteArray two = Bytes({0xFE, 0x01, 0xFD, 0xFE, 0x02, 0xFD});
    r.Feed(reinterpret_cast<const uint8_t*>(two.constData()), two.size());
    TPacket p;
    ASSERT_EQ(r.Recv(p, 0), stReady);
    EXPECT_EQ(p.Data[0], 0x01);
    EXPECT_EQ(r.Recv(p, 0), stTimeOut);
    // A frame over 8192 bytes is cut to its first 8192.
    QByteArray big(MaxPacketData + 100, '\x11');
    // The last byte kept is marked, so the cut is checked exactly at its boundary; the bytes after
    // it are 0x11 and are discarded.
    big[MaxPacketData - 1] = '\x22';
    const QByteArray frame =
        FramePacket(reinterpret_cast<const uint8_t*>(big.constData()), int(big.size()));
    r.Feed(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size());
    ASSERT_EQ(r.Recv(p, 0), stReady);
    EXPECT_EQ(p.Length, MaxPacketData);
    EXPECT_EQ(p.Data[MaxPacketData - 1], 0x22);
    // A time-out abandons a partial frame: its tail does not complete a packet.
    const QByteArray head = Bytes({0xFE, 0x01});
    r.Feed(reinterpret_cast<const uint8_t*>(head.constData()), head.size());
    // This Recv abandons the partial frame. The tail then has no 0xFE start, so its 0xFD completes
    // nothing.
    EXPECT_EQ(r.Recv(p, 0), stTimeOut);
    const QByteArray tail = Bytes({0x02, 0xFD});
    r.Feed(reinterpret_cast<const uint8_t*>(tail.constData()), tail.size());
    EXPECT_EQ(r.Recv(p, 0), stTimeOut);
}
