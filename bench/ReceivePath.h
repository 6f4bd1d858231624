#pragma once
// The receive path as the program runs it, and a plain loop doing the least a reader of
// NMEA must do, so the cost of the real path can be judged against a floor.

#include <QByteArray>
#include <cstdint>

struct TPathTally {
    qsizetype Lines = 0;
    qsizetype Tagged = 0;      // behind a TAG block
    qsizetype Sourced = 0;     // with the multiplexer's source recognised
    qsizetype Proprietary = 0; // "?PKWM..." sentences, split into fields
    qsizetype Flagged = 0;     // with a checksum fault
    uint64_t Digest = 0;       // touches every result, so the work cannot be optimised away
};

// Bytes as a receive thread gets them, ChunkSize at a time: each chunk goes through a
// TLineAssembler into a TLineQueue, the queue is drained with TakeAll as the user-interface
// thread does every 20 ms (at 460,800 bit/s about one chunk arrives in that time), and each
// line becomes a TSentence keyed by UID.
TPathTally RunReceivePath(const QByteArray& Bytes, const QByteArray& UID,
                          qsizetype ChunkSize = 1024);

// Splits lines at CR LF, checks the XOR checksums of TAG block and sentence, and splits the
// sentence into fields as string views. No copies, no allocation per line.
TPathTally RunReferenceLoop(const QByteArray& Bytes);
