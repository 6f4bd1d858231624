#pragma once
// A deterministic, realistic stream of what a multiplexer sends to the host: navigation and
// instrument sentences, AIS, the multiplexer's own proprietary reports, about a third of
// the lines behind TAG blocks carrying its source tags.
//
// Every line holds 40 to 82 bytes on the wire, TAG block and CR LF included, and carries
// correct checksums, so a parser that flags anything has found a fault in itself.

#include "CorpusSentences.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

constexpr uint64_t DefaultCorpusSeed = 0x484E58330001ull;
constexpr qsizetype DefaultCorpusLines = 1000000;
// The multiplexer's unique ID, the key of its source tags.
inline const char* const DefaultCorpusUID = "A7F21C4E";

constexpr qsizetype MinCorpusLine = 40;
constexpr qsizetype MaxCorpusLine = 82;

struct TCorpusStats {
    qsizetype Lines = 0;
    qsizetype Bytes = 0;
    qsizetype Tagged = 0; // lines behind a TAG block
    qsizetype TaggedN0183 = 0;
    qsizetype TaggedN2K = 0;
    qsizetype MinLength = 0; // bytes of the shortest line, CR LF included
    qsizetype MaxLength = 0;
    qsizetype Rejected = 0; // sentences made outside the limits and thrown away
    std::array<qsizetype, SentenceKindCount> PerKind{};

    void Count(TSentenceKind Kind, qsizetype Length, char TagKind);
};

class TCorpusGenerator {
public:
    explicit TCorpusGenerator(uint64_t Seed = DefaultCorpusSeed, QByteArray UID = DefaultCorpusUID);

    // Appends the next line, CR LF included. The stream depends only on the seed and the
    // UID, so the first n lines are the same whatever is generated after them.
    void AppendLine(QByteArray& Out);
    // The next Lines lines as one block of bytes.
    QByteArray Generate(qsizetype Lines);

    const TCorpusStats& Stats() const { return CorpusStats; }
    const QByteArray& UID() const { return MuxUID; }

private:
    TSentenceKind PickKind();
    // A TAG block for the sentence, or nothing; K receives the kind character.
    QByteArray PickTag(const TSentenceText& S, char& K);
    QByteArray SourceTag(char Kind);

    TCorpusRandom Random;
    TVessel Vessel;
    TSentenceMaker Maker;
    QByteArray MuxUID;
    std::optional<TSentenceText> Pending; // the second part of a two-part AIS message
    TCorpusStats CorpusStats;
};

// The first Lines lines of the default corpus.
QByteArray DefaultCorpus(qsizetype Lines = DefaultCorpusLines);
