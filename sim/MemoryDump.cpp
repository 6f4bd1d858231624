/*
 * Builds the simulated device's memory dump. SimMemoryContents makes the bytes, BuildMemoryDump
 * cuts them into blocks and turns them into a $PKWMMEM header followed by $PKWMBIN lines armored
 * by SimEncode6Bit, and ParseDumpRequest reads the $PKWMDUMP request that asks for them.
 */
#include "sim/MemoryDump.h"

#include "sim/TrafficGenerator.h"

#include <algorithm>

// Packs bytes into 6-bit values, high bits first, and pads the last value with zero bits. For
// example, 0xFF gives 63 ('w') and then 0x30 ('h'). acc loses its high bits on each shift, but
// only its low 14 bits are ever read.
QByteArray SimEncode6Bit(const QByteArray& Bytes) {
    QByteArray out;
    out.reserve((Bytes.size() * 8 + 5) / 6);
    uint32_t acc = 0;
    int bits = 0;
    auto put = [&out](uint32_t v) { out.append(static_cast<char>(v < 40 ? v + 48 : v + 56)); };
    for (char c : Bytes) {
        acc = (acc << 8) | static_cast<uint8_t>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            put((acc >> bits) & 0x3F);
        }
    }
    if (bits > 0) put((acc << (6 - bits)) & 0x3F);
    return out;
}

QList<QByteArray> BuildMemoryDump(quint32 Address, const QByteArray& Bytes, int BlockSize,
                                  bool SingleBlock) {
    BlockSize = std::clamp(BlockSize, 1, MemoryDumpMaxBlockSize);
    QList<QByteArray> blocks;
    for (qsizetype i = 0; i < Bytes.size(); i += BlockSize)
        blocks.append(Bytes.mid(i, BlockSize));
    // A dump that fits in one block still goes out as two unless SingleBlock is set. With one
    // byte, the first half is empty.
    if (blocks.size() == 1 && !SingleBlock) {
        const qsizetype half = Bytes.size() / 2;
        blocks = {Bytes.left(half), Bytes.mid(half)};
    }
    QList<QByteArray> out;
    out.reserve(blocks.size() + 1);
    out.append(TTrafficGenerator::Checksummed(
        "$PKWMMEM,R," + QByteArray::number(Address, 16).toUpper() + ',' +
        QByteArray::number(static_cast<qulonglong>(Bytes.size()), 16).toUpper() + ',' +
        QByteArray::number(std::max<qsizetype>(blocks.size() - 1, 0))));
    for (qsizetype i = 0; i < blocks.size(); ++i)
        out.append(TTrafficGenerator::Checksummed("$PKWMBIN," + QByteArray::number(i) + ',' +
                                                  SimEncode6Bit(blocks[i])));
    return out;
}

QByteArray SimMemoryContents(quint32 Address, quint32 Size) {
    // A small xorshift over the address: looks like memory, repeats nowhere nearby.
    QByteArray out(static_cast<qsizetype>(Size), '\0');
    for (quint32 i = 0; i < Size; ++i) {
        // Each byte depends only on its absolute address, so overlapping requests return the same
        // bytes where they overlap.
        uint32_t x = (Address + i) * 2654435761u + 0x9E37u;
        x ^= x >> 13;
        x ^= x << 7;
        out[i] = static_cast<char>(x ^ (x >> 17));
    }
    return out;
}

static bool ReadHex(const QByteArray& Text, quint32& Value) {
    if (Text.isEmpty() || Text.size() > 8) return false;
    bool ok = false;
    Value = Text.toUInt(&ok, 16);
    // toUInt accepts a "0x" prefix and blanks; a strict device does not.
    return ok && std::all_of(Text.begin(), Text.end(),
                             [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Returns true for any $PKWMDUMP line, whether it is accepted or refused. A refused request is
// left zeroed, and its Size of 0 never occurs in an accepted request.
bool ParseDumpRequest(const TSentence& S, TDumpRequest& Request, QString* Reject) {
    if (!S.HasFields() || S.Field(0) != "$PKWMDUMP") return false;
    Request = {};
    auto refuse = [&](const char* Why) {
        if (Reject) *Reject = QString::fromLatin1(Why);
        Request = {};
        return true;
    };
    if (S.Error) return refuse("bad checksum");
    if (S.FieldCount() != 3) return refuse("expected address and size");
    quint32 address = 0, size = 0;
    if (!ReadHex(S.Field(1), address)) return refuse("address is not hexadecimal");
    if (!ReadHex(S.Field(2), size)) return refuse("size is not hexadecimal");
    if (size == 0 || size > MemoryDumpMaxSize) return refuse("size out of range");
    Request.Address = address;
    Request.Size = size;
    return true;
}
