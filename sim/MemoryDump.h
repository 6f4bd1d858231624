#pragma once
// Memory dumps of the simulated multiplexer.
//
// A dump goes out as one announcement and numbered data blocks, numbered from 0:
//   "$PKWMMEM,R,<address hex>,<size hex>,<number of the last block>"
//   "$PKWMBIN,<block number>,<data in six-bit armouring>"
// The lines are complete (checksum included, no CR LF); the simulator sends them. A dump of
// no bytes is the announcement alone (size 0), which the tool ignores.
//
// A simulator-only request, which a real multiplexer does not know, asks for a dump:
//   "$PKWMDUMP,<address hex>,<size hex>"   size 1..10000 hex (64 KiB)

#include "nmea/Nmea.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// Bytes per "$PKWMBIN" block: 64 armoured characters, a line of about 82 characters.
constexpr int MemoryDumpBlockSize = 48;
constexpr int MemoryDumpMaxBlockSize = 150; // keeps a block line within 255 characters
constexpr quint32 MemoryDumpMaxSize = 0x10000;

// Six-bit armouring, most significant bit first; the last character is padded with zero bits.
// The inverse of Decode6Bit: ceil(8n/6) characters that decode to exactly the n bytes.
QByteArray SimEncode6Bit(const QByteArray& Bytes);

// The announcement and the blocks of a dump of Bytes taken at Address. BlockSize is clamped to
// 1..MemoryDumpMaxBlockSize. The tool starts collecting only when the last block's number is
// not 0, so by default a dump that fits one block goes out as two (a one-byte dump as an empty
// block 0 and the byte in block 1); SingleBlock keeps it in one, as a test of that case needs.
QList<QByteArray> BuildMemoryDump(quint32 Address, const QByteArray& Bytes,
                                  int BlockSize = MemoryDumpBlockSize, bool SingleBlock = false);

// Deterministic contents of the simulated memory from Address on: every byte depends on its
// address, so a shifted or lost block shows.
QByteArray SimMemoryContents(quint32 Address, quint32 Size);

struct TDumpRequest {
    quint32 Address = 0;
    quint32 Size = 0;
};
// True when S is a "$PKWMDUMP" request. Then Request holds it, or, when it is malformed,
// Reject (when given) gets the reason and the function returns true with Request.Size 0.
bool ParseDumpRequest(const TSentence& S, TDumpRequest& Request, QString* Reject = nullptr);
