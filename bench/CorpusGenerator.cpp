#include "CorpusGenerator.h"

#include <algorithm>
#include <cstdio>

namespace {

// Share of each kind in a thousand lines: a sailing yacht in a busy harbour approach, with
// heading at 10 Hz, a full GNSS set, wind, depth and plenty of AIS traffic.
constexpr int KindWeights[SentenceKindCount] = {
    100, // RMC
    100, // GGA
    80,  // VTG
    140, // GSV
    100, // HDG
    90,  // MWV
    60,  // DPT
    60,  // VHW
    40,  // XDR
    210, // AIVDM (two-part messages add a line of their own)
    10,  // PKWMSTAT
    5,   // PKWMNC
    5,   // PKWMNP
};

// Chance that a sentence which fits either way goes behind a tag. Sentences too short for
// the line limits always do, so together about a third of the lines carry one.
constexpr double OptionalTagChance = 0.045;

constexpr char HexDigits[] = "0123456789ABCDEF";

} // namespace

void TCorpusStats::Count(TSentenceKind Kind, qsizetype Length, char TagKind) {
    MinLength = Lines == 0 ? Length : std::min(MinLength, Length);
    MaxLength = std::max(MaxLength, Length);
    ++Lines;
    Bytes += Length;
    ++PerKind[Kind];
    if (TagKind == 0) return;
    ++Tagged;
    if (TagKind == '-')
        ++TaggedN0183;
    else
        ++TaggedN2K;
}

TCorpusGenerator::TCorpusGenerator(uint64_t Seed, QByteArray UID)
    : Random(Seed), MuxUID(std::move(UID)) {}

TSentenceKind TCorpusGenerator::PickKind() {
    int r = static_cast<int>(Random.Below(1000));
    for (int k = 0; k < SentenceKindCount; ++k) {
        if (r < KindWeights[k]) return static_cast<TSentenceKind>(k);
        r -= KindWeights[k];
    }
    return skAIVDM;
}

QByteArray TCorpusGenerator::SourceTag(char Kind) {
    // "\s:<UID><K><value>*hh\": an NMEA 0183 input ("-n") or an NMEA 2000 source address in
    // hexadecimal ("#hh") or decimal ("=dd").
    char value[8];
    switch (Kind) {
    case '-': std::snprintf(value, sizeof value, "%d", Random.Range(1, 4)); break;
    case '#': std::snprintf(value, sizeof value, "%02X", Random.Range(0, 251)); break;
    default: std::snprintf(value, sizeof value, "%d", Random.Range(0, 251)); break;
    }
    QByteArray body = "s:" + MuxUID + Kind + value;
    uint8_t sum = 0;
    for (char c : body)
        sum ^= static_cast<uint8_t>(c);
    return '\\' + body + '*' + HexDigits[sum >> 4] + HexDigits[sum & 15] + '\\';
}

QByteArray TCorpusGenerator::PickTag(const TSentenceText& S, char& K) {
    K = 0;
    if (S.DeviceSA >= 0) {
        // Product information names its device only through the tag.
        K = '#';
        QByteArray body = "s:" + MuxUID + '#';
        body.append(HexDigits[S.DeviceSA >> 4]).append(HexDigits[S.DeviceSA & 15]);
        uint8_t sum = 0;
        for (char c : body)
            sum ^= static_cast<uint8_t>(c);
        return '\\' + body + '*' + HexDigits[sum >> 4] + HexDigits[sum & 15] + '\\';
    }
    const bool mustTag = S.Text.size() < MinCorpusLine;
    if (!mustTag && !Random.Chance(OptionalTagChance)) return {};
    const uint32_t r = Random.Below(10);
    K = r < 5 ? '-' : r < 8 ? '#' : '=';
    QByteArray tag = SourceTag(K);
    if (!mustTag && S.Text.size() + tag.size() > MaxCorpusLine) {
        K = 0;
        return {};
    }
    return tag;
}

void TCorpusGenerator::AppendLine(QByteArray& Out) {
    for (;;) {
        Vessel.Step(Random);
        TSentenceText s;
        if (Pending) {
            s = std::move(*Pending);
            Pending.reset();
        } else {
            s = Maker.Make(PickKind(), Vessel, Random, Pending);
        }
        char k = 0;
        const QByteArray tag = PickTag(s, k);
        const qsizetype length = tag.size() + s.Text.size();
        // Every maker keeps within the limits; this only guards against a maker's mistake.
        if (length < MinCorpusLine || length > MaxCorpusLine) {
            ++CorpusStats.Rejected;
            continue;
        }
        Out.append(tag).append(s.Text);
        CorpusStats.Count(s.Kind, length, k);
        return;
    }
}

QByteArray TCorpusGenerator::Generate(qsizetype Lines) {
    QByteArray out;
    out.reserve(Lines * 64);
    for (qsizetype i = 0; i < Lines; ++i)
        AppendLine(out);
    return out;
}

QByteArray DefaultCorpus(qsizetype Lines) {
    return TCorpusGenerator().Generate(Lines);
}
