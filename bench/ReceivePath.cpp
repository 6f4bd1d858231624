/*
 * Runs the same byte stream through two readers that fill the same tally, so their counts can be
 * compared and their costs set side by side. RunReceivePath feeds the bytes in chunks through the
 * program's line assembler and queue and parses each line as a TSentence. RunReferenceLoop walks
 * the buffer once, splitting at line feeds, checking the TAG block and sentence checksums with Hex
 * and ChecksumOk, and cutting fields into views.
 */
#include "ReceivePath.h"

#include "link/LineQueue.h"
#include "nmea/Nmea.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string_view>
#include <vector>

TPathTally RunReceivePath(const QByteArray& Bytes, const QByteArray& UID, qsizetype ChunkSize) {
    TPathTally t;
    TLineAssembler assembler;
    TLineQueue queue;
    QList<QByteArray> assembled;
    std::deque<QByteArray> taken;
    const char* p = Bytes.constData();
    const char* const end = p + Bytes.size();
    while (p < end) {
        // The last chunk may be short: 2,500 bytes at 1,024 go in as 1,024, 1,024 and 452.
        const qsizetype n = std::min<qsizetype>(ChunkSize, end - p);
        assembler.Feed(p, n, assembled);
        p += n;
        queue.PushAll(assembled);

        queue.TakeAll(taken);
        for (const QByteArray& line : taken) {
            const TSentence s(line, UID);
            ++t.Lines;
            t.Tagged += !s.TAGblock.isEmpty();
            t.Sourced += s.Source != SrcNone;
            t.Proprietary += s.HasFields();
            t.Flagged += s.Error != 0;
            t.Digest +=
                s.Error + s.Command * 3u + s.Source * 5u + s.Input + s.SA +
                static_cast<uint64_t>(s.Address.size() + s.Sentence.size() + s.FieldCount());
        }
        // Emptied so the next round's lines are not counted a second time.
        taken.clear();
    }
    return t;
}

namespace {

// Either letter case is accepted; -1 marks a character that is not a hex digit.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The two hex digits after the '*' at Star equal X.
bool ChecksumOk(uint8_t X, const char* Star, const char* End) {
    // The star and two digits are needed, so "*4" at the end fails; "*3A" matches 3 x 16 + 10 =
    // 58.
    if (End - Star < 3) return false;
    const int hi = Hex(Star[1]), lo = Hex(Star[2]);
    return hi >= 0 && lo >= 0 && X == hi * 16 + lo;
}

} // namespace

TPathTally RunReferenceLoop(const QByteArray& Bytes) {
    TPathTally t;
    std::vector<std::string_view> fields;
    fields.reserve(32);
    const char* p = Bytes.constData();
    const char* const end = p + Bytes.size();
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        // Trailing bytes without a line feed are not counted as a line.
        if (!lf) break;
        const char* s = p;
        const char* e = lf > p && lf[-1] == '\r' ? lf - 1 : lf;
        p = lf + 1;
        if (s == e) continue;
        ++t.Lines;

        if (*s == '\\') {
            // One pass over the TAG block: checksum up to '*', then on to the closing '\'.
            uint8_t x = 0;
            const char* q = s + 1;
            for (; q < e && *q != '*' && *q != '\\'; ++q)
                x ^= static_cast<uint8_t>(*q);
            // A TAG block with no '*' before its closing backslash is flagged.
            const char* star = q < e && *q == '*' ? q : nullptr;
            while (q < e && *q != '\\')
                ++q;
            // Without a closing backslash, the whole line is read as the sentence.
            if (q < e) {
                ++t.Tagged;
                if (!star || !ChecksumOk(x, star, q)) ++t.Flagged;
                s = q + 1;
            }
        }

        // One pass over the sentence: checksum and fields together, up to the '*'.
        fields.clear();
        uint8_t x = 0;
        const char* f = s;
        // Starting at s + 1 keeps the '$' or '!' out of the checksum, but it stays in fields[0],
        // hence substr(1, 4) below.
        const char* q = s + 1;
        for (; q < e && *q != '*'; ++q) {
            x ^= static_cast<uint8_t>(*q);
            if (*q == ',') {
                fields.emplace_back(f, q - f);
                f = q + 1;
            }
        }
        fields.emplace_back(f, q - f);
        // A sentence without a '*' is never flagged.
        if (q < e && !ChecksumOk(x, q, e)) ++t.Flagged;

        t.Proprietary += fields[0].size() >= 5 && fields[0].substr(1, 4) == "PKWM";
        t.Digest += fields.size() + fields[0].size() + fields.back().size();
    }
    return t;
}
