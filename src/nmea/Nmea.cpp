#include "nmea/Nmea.h"

#include <cstring>

const char* const PKWMWords[PKWMCmdCount] = {
    "",        "$PKWMRDY", "$PKWMLDR", "$PKWMVER", "$PKWMOV",  "$PKWMSTAT", "$PKWMCF", "$PKWMDR",
    "$PKWMID", "$PKWMSP",  "$PKWMRTE", "$PKWMOP",  "$PKWMPR",  "$PKWMWI",   "$PKWMIN", "$PKWMDB",
    "$PKWMMB", "$PKWMUI",  "$PKWMNA",  "$PKWMNC",  "$PKWMND",  "$PKWMNF",   "$PKWMNO", "$PKWMNP",
    "!PKWMNP", "$PKWMMOB", "$PKWMCNV", "$PKWMDS",  "$PKWMBIN", "$PKWMMEM",  "$MXPGN",
};

TPKWMCmd ClassifyPKWM(const QByteArray& word) {
    // Only "?PKWM..." sentences reach this, so "$MXPGN" never matches a received line.
    for (int k = PKWMRDY; k < PKWMCmdCount; ++k) {
        const char* w = PKWMWords[k];
        if (word.size() == static_cast<qsizetype>(std::strlen(w)) && word == w)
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

int Decode6Bit(uint8_t* Dest, const char* Src) {
    int count = 0;
    int phase = 0;
    uint8_t carry = 0;
    for (const char* p = Src; *p; ++p) {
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

QByteArray Decode6Bit(const QByteArray& Src) {
    QByteArray out(Src.size() * 3 / 4 + 2, '\0');
    const int n = Decode6Bit(reinterpret_cast<uint8_t*>(out.data()), Src.constData());
    out.truncate(n);
    return out;
}

TSentence::TSentence(const QByteArray& Line, const QByteArray& UID) : Sentence(Line) {
    // TAG block: "\...\" at the very front.
    if (!Sentence.isEmpty() && Sentence[0] == '\\') {
        const qsizetype close = Sentence.indexOf('\\', 1);
        if (close > 0) {
            TAGblock = Sentence.left(close + 1);
            Sentence.remove(0, close + 1);
            const qsizetype star = TAGblock.indexOf('*');
            if (star < 0)
                Error |= seTagNoChecksum;
            else if (!CheckNmeaChecksum(TAGblock, star + 1))
                Error |= seBadTagChecksum;
        }
    }
    if (!TAGblock.isEmpty() && !UID.isEmpty()) ParseSourceTag(UID);

    const qsizetype star = Sentence.indexOf('*');
    if (star >= 0 && !CheckNmeaChecksum(Sentence, star + 1)) Error |= seBadChecksum;

    const qsizetype comma = Sentence.indexOf(',');
    if (comma > 1) Address = Sentence.mid(1, comma - 1);

    if (Sentence.size() >= 5 && std::memcmp(Sentence.constData() + 1, "PKWM", 4) == 0) {
        const qsizetype end = star >= 0 ? star : Sentence.size();
        QList<QByteArray> f;
        qsizetype from = 0;
        for (;;) {
            qsizetype c = Sentence.indexOf(',', from);
            if (c < 0 || c >= end) {
                f.append(Sentence.mid(from, end - from));
                break;
            }
            f.append(Sentence.mid(from, c - from));
            from = c + 1;
        }
        Command = ClassifyPKWM(f[0]);
        Fields = std::move(f);
    }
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
    for (qsizetype i = TAGblock.indexOf("s:"); i >= 0; i = TAGblock.indexOf("s:", i + 1)) {
        if (i + 2 + u <= n && std::memcmp(tag + i + 2, UID.constData(), size_t(u)) == 0) {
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
