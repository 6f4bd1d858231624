#include "nmea/Nmea.h"

#include <array>
#include <cstring>

const char* const PKWMWords[PKWMCmdCount] = {
    "",        "$PKWMRDY", "$PKWMLDR", "$PKWMVER", "$PKWMOV",  "$PKWMSTAT", "$PKWMCF", "$PKWMDR",
    "$PKWMID", "$PKWMSP",  "$PKWMRTE", "$PKWMOP",  "$PKWMPR",  "$PKWMWI",   "$PKWMIN", "$PKWMDB",
    "$PKWMMB", "$PKWMUI",  "$PKWMNA",  "$PKWMNC",  "$PKWMND",  "$PKWMNF",   "$PKWMNO", "$PKWMNP",
    "!PKWMNP", "$PKWMMOB", "$PKWMCNV", "$PKWMDS",  "$PKWMBIN", "$PKWMMEM",  "$MXPGN",
};

TPKWMCmd ClassifyPKWM(const QByteArray& word) {
    // Only "?PKWM..." sentences reach this, so "$MXPGN" never matches a received line.
    static const auto lengths = [] {
        std::array<qsizetype, PKWMCmdCount> l{};
        for (int k = 0; k < PKWMCmdCount; ++k)
            l[size_t(k)] = static_cast<qsizetype>(std::strlen(PKWMWords[k]));
        return l;
    }();
    for (int k = PKWMRDY; k < PKWMCmdCount; ++k) {
        if (word.size() == lengths[size_t(k)] &&
            std::memcmp(word.constData(), PKWMWords[k], size_t(word.size())) == 0)
            return static_cast<TPKWMCmd>(k);
    }
    return PKWMNone;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

uint8_t NmeaChecksum(const QByteArray& S, qsizetype Last) {
    if (Last > S.size()) Last = S.size();
    return NmeaChecksum(S.constData(), Last);
}

QByteArray WithChecksum(const QByteArray& S) {
    static const char hex[] = "0123456789ABCDEF";
    const uint8_t c = NmeaChecksum(S, S.size());
    QByteArray out;
    out.reserve(S.size() + 3);
    out += S;
    out += '*';
    out += hex[c >> 4];
    out += hex[c & 15];
    return out;
}

bool CheckNmeaChecksum(const QByteArray& S, qsizetype StarPos) {
    // StarPos is 1-based: S[StarPos - 1] is the '*'.
    const qsizetype first = StarPos; // 0-based index of the first digit
    if (StarPos < 1 || first >= S.size()) return false;
    int value = HexDigit(S[first]);
    if (value < 0) return false;
    if (first + 1 < S.size()) {
        const int d2 = HexDigit(S[first + 1]);
        if (d2 < 0) return false;
        value = value * 16 + d2;
    }
    return value == NmeaChecksum(S, StarPos - 1);
}

void SetFlag(uint32_t& Word, int Bit, bool Value) {
    const uint32_t mask = uint32_t(1) << (Bit & 31);
    Word = Value ? (Word | mask) : (Word & ~mask);
}

bool TestFlag(uint32_t Word, int Bit) {
    return (Word >> (Bit & 31)) & 1u;
}

bool IsNmeaChar(char C) {
    const auto c = static_cast<unsigned char>(C);
    if (c < 0x20 || c > 0x7D) return false;
    return std::strchr("!$*,\\^", c) == nullptr;
}

bool IsNmeaText(const QByteArray& S) {
    for (char c : S)
        if (!IsNmeaChar(c)) return false;
    return true;
}

TTalkerIDKind CheckTalkerID(const QByteArray& S) {
    if (S.isEmpty()) return tiEmpty;
    if (S.size() != 2 || S[0] == ' ') return tiIllegal;
    return S[0] == 'P' ? tiProprietary : tiValid;
}

namespace {

// Decodes Count six-bit characters of Src; see Decode6Bit.
int Decode6BitN(uint8_t* Dest, const char* Src, qsizetype Count) {
    int count = 0;
    int phase = 0;
    uint8_t carry = 0;
    for (const char* p = Src; p < Src + Count; ++p) {
        uint8_t v = static_cast<uint8_t>(static_cast<uint8_t>(*p) - 48);
        if (v > 40) v = static_cast<uint8_t>(v - 8);
        switch (phase) {
        case 0: carry = v; break;
        case 1:
            Dest[count++] = static_cast<uint8_t>((carry << 2) | (v >> 4));
            carry = v & 15;
            break;
        case 2:
            Dest[count++] = static_cast<uint8_t>((carry << 4) | (v >> 2));
            carry = v & 3;
            break;
        case 3: Dest[count++] = static_cast<uint8_t>((carry << 6) | v); break;
        }
        phase = (phase + 1) & 3;
    }
    if (phase != 0) Dest[count] = static_cast<uint8_t>(carry << (2 * phase));
    return count;
}

} // namespace

int Decode6Bit(uint8_t* Dest, const char* Src) {
    return Decode6BitN(Dest, Src, static_cast<qsizetype>(std::strlen(Src)));
}

QByteArray Decode6Bit(const QByteArray& Src) {
    // By size: Src need not end in a zero byte (a field shares its line's bytes). A zero
    // byte ends the text, as in the other form.
    const qsizetype zero = Src.indexOf('\0');
    const qsizetype n = zero < 0 ? Src.size() : zero;
    QByteArray out(n * 3 / 4 + 2, '\0');
    const int count = Decode6BitN(reinterpret_cast<uint8_t*>(out.data()), Src.constData(), n);
    out.truncate(count);
    return out;
}

namespace {

// Length of the TAG block "\...\" at the very front of Line, or 0.
qsizetype TagBlockLength(const QByteArray& Line) {
    const qsizetype n = Line.size();
    if (n == 0 || Line[0] != '\\') return 0;
    const auto* close =
        static_cast<const char*>(std::memchr(Line.constData() + 1, '\\', size_t(n - 1)));
    return close ? close - Line.constData() + 1 : 0;
}

} // namespace

TSentence::TSentence(const QByteArray& Line, const QByteArray& UID)
    // One buffer: the line, a copy in which each field is closed by a zero byte, and a copy
    // of the TAG block. The parts share it, so each part is an ordinary zero-terminated
    // QByteArray that may be kept, passed to C functions or outlive this record.
    : Whole(2 * Line.size() + 1 + (TagBlockLength(Line) ? TagBlockLength(Line) + 1 : 0),
            Qt::Uninitialized) {
    const qsizetype n = Line.size();
    const qsizetype from = TagBlockLength(Line); // start of the sentence
    Scratch = Whole.data();                      // not shared yet: no copy
    if (n > 0) {
        std::memcpy(Scratch, Line.constData(), size_t(n));
        std::memcpy(Scratch + n + 1, Line.constData(), size_t(n));
    }
    Scratch[n] = '\0';
    Scratch[2 * n + 1] = '\0';
    const char* const line = Scratch;
    if (from > 0) {
        const qsizetype tag = 2 * n + 2;
        std::memcpy(Scratch + tag, line, size_t(from)); // closed by Whole's own zero byte
        TAGblock = Share(tag, from);
        const auto* star = static_cast<const char*>(std::memchr(line, '*', size_t(from)));
        if (!star)
            Error |= seTagNoChecksum;
        else if (!CheckNmeaChecksum(TAGblock, star - line + 1))
            Error |= seBadTagChecksum;
    }
    Sentence = Share(from, n - from); // already ends in the zero byte after the line
    if (!TAGblock.isEmpty() && !UID.isEmpty()) ParseSourceTag(UID);

    const char* const s = line + from;
    const qsizetype len = n - from;
    const auto* starp = static_cast<const char*>(std::memchr(s, '*', size_t(len)));
    const qsizetype star = starp ? starp - s : -1;
    if (star >= 0 && !CheckNmeaChecksum(Sentence, star + 1)) Error |= seBadChecksum;

    const auto* commap = static_cast<const char*>(std::memchr(s, ',', size_t(len)));
    const qsizetype comma = commap ? commap - s : -1;
    if (comma > 1) Address = Part(from + 1, comma - 1);

    if (len >= 5 && std::memcmp(s + 1, "PKWM", 4) == 0) {
        const qsizetype stop = star >= 0 ? star : len;
        TFields& f = Fields.emplace();
        qsizetype at = 0;
        for (;;) {
            const auto* c = static_cast<const char*>(std::memchr(s + at, ',', size_t(stop - at)));
            if (!c) {
                f.append(Part(from + at, stop - at));
                break;
            }
            f.append(Part(from + at, c - s - at));
            at = c - s + 1;
        }
        Command = ClassifyPKWM(f[0]);
    }
    Scratch = nullptr; // a copy of this record must not cut parts
}

QByteArray TSentence::Share(qsizetype Pos, qsizetype Len) {
    // Shares Whole's buffer (a reference, no copy); a change to the part detaches it.
    QByteArray::DataPointer d = Whole.data_ptr();
    d.ptr += Pos;
    d.size = Len;
    return QByteArray(std::move(d));
}

QByteArray TSentence::Part(qsizetype Pos, qsizetype Len) {
    // From the second copy, where the byte after the part (a separator, or the end) becomes
    // its terminator. Parts never overlap there, except the address, which ends at the same
    // comma as field 0. Needs Sentence and TAGblock set.
    // Start of the second copy: after the line (TAG block and sentence) and its zero byte.
    const qsizetype copy = TAGblock.size() + Sentence.size() + 1;
    Scratch[copy + Pos + Len] = '\0';
    return Share(copy + Pos, Len);
}

QByteArray TSentence::Field(qsizetype i) const {
    if (!Fields || i < 0 || i >= Fields->size()) return {};
    return Fields->at(i);
}

void TSentence::ParseSourceTag(const QByteArray& UID) {
    // Find "s:" followed by the UID, in place: this runs for every tagged line.
    const char* const tag = TAGblock.constData();
    const qsizetype n = TAGblock.size();
    const qsizetype u = UID.size();
    qsizetype at = -1;
    for (const char* q = tag; n - (q - tag) >= 2; ++q) {
        q = static_cast<const char*>(std::memchr(q, 's', size_t(n - 1 - (q - tag))));
        if (!q) break;
        const qsizetype i = q - tag;
        if (q[1] == ':' && i + 2 + u <= n &&
            std::memcmp(tag + i + 2, UID.constData(), size_t(u)) == 0) {
            at = i;
            break;
        }
    }
    if (at < 0) return;
    const qsizetype k = at + 2 + u;
    if (k >= n) return;
    const char kind = tag[k];
    const qsizetype v = k + 1;
    qsizetype end = v;
    while (end < n && tag[end] != ',')
        ++end;
    if (end == n) {
        end = v;
        while (end < n && tag[end] != '*')
            ++end;
        if (end == n) end = n - 1; // before the closing backslash
    }
    if (end <= v) return;
    uint64_t value = 0;
    switch (kind) {
    case '-':
        if (tag[v] < '0' || tag[v] > '9') return;
        Input = static_cast<uint8_t>(tag[v] - '0');
        Source = SrcN0183;
        break;
    case '#':
        for (qsizetype i = v; i < end; ++i) {
            const int d = HexDigit(tag[i]);
            if (d < 0 || end - v > 16) return;
            value = value * 16 + uint64_t(d);
        }
        SA = static_cast<uint8_t>(value & 0xFF);
        Source = SrcN2K;
        break;
    case '=':
        for (qsizetype i = v; i < end; ++i) {
            if (tag[i] < '0' || tag[i] > '9' || end - v > 18) return;
            value = value * 10 + uint64_t(tag[i] - '0');
        }
        SA = static_cast<uint8_t>(value & 0xFF);
        Source = SrcN2K;
        break;
    default: break;
    }
}
