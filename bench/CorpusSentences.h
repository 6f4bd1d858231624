#pragma once
// The sentences of the benchmark corpus, one maker per kind, driven by a drifting vessel
// state so that numbers look like a real passage rather than noise.

#include <QByteArray>
#include <cstdint>
#include <optional>

// splitmix64: small, fast, and the same numbers on every compiler and standard library,
// which the distributions of <random> do not promise.
class TCorpusRandom {
public:
    explicit TCorpusRandom(uint64_t Seed) : State(Seed) {}
    uint64_t Next() {
        uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. N-1.
    uint32_t Below(uint32_t N) { return static_cast<uint32_t>(((Next() >> 32) * N) >> 32); }
    // Lo .. Hi, both included.
    int Range(int Lo, int Hi) {
        return Lo + static_cast<int>(Below(static_cast<uint32_t>(Hi - Lo + 1)));
    }
    double Uniform(double Lo, double Hi) {
        return Lo + (Hi - Lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
    }
    bool Chance(double P) { return Uniform(0.0, 1.0) < P; }

private:
    uint64_t State;
};

// Own ship and her surroundings, advanced a little before every line.
struct TVessel {
    double Time = 8 * 3600.0 + 17 * 60.0; // seconds since midnight, UTC
    int Day = 14, Month = 6, Year = 24;
    double Lat = 54.3215, Lon = 10.1497; // degrees, north and east positive
    double SOG = 6.2, COG = 41.0, Heading = 38.5, Variation = 3.1;
    double STW = 5.9, Depth = 14.6, AWA = 48.0, AWS = 14.2;
    double AirTemp = 17.4, Baro = 1.0132, Pitch = 1.2, Roll = -4.5;

    void Step(TCorpusRandom& R);
};

enum TSentenceKind : uint8_t {
    skRMC,
    skGGA,
    skVTG,
    skGSV,
    skHDG,
    skMWV,
    skDPT,
    skVHW,
    skXDR,
    skAIVDM,
    skPKWMSTAT,
    skPKWMNC,
    skPKWMNP,
};
constexpr int SentenceKindCount = skPKWMNP + 1;
extern const char* const SentenceKindNames[SentenceKindCount];

// One sentence from its start character to its CR LF, checksum included.
struct TSentenceText {
    QByteArray Text;
    TSentenceKind Kind = skRMC;
    // Product information belongs to the device named by the source tag, so it always
    // travels behind a "#hh" tag with that device's address.
    int DeviceSA = -1;
};

class TSentenceMaker {
public:
    // One sentence of Kind. A two-part AIS message leaves its second part in Follow.
    TSentenceText Make(TSentenceKind Kind, const TVessel& V, TCorpusRandom& R,
                       std::optional<TSentenceText>& Follow);

private:
    QByteArray AIVDM(TCorpusRandom& R, std::optional<TSentenceText>& Follow);
    QByteArray GSV(TCorpusRandom& R);
    QByteArray PKWMNP(TCorpusRandom& R, int& SA);

    int GsvPart = 0;     // next part of the satellites-in-view series
    int AisSequence = 0; // sequential message ID of multi-part AIS messages
    int NpPart = 0;      // next part (A, B, C) of product information
    int NpDevice = 0;
};

// "$" + body is finished with "*hh" and CR LF; Start is '$' or '!'.
QByteArray FinishSentence(char Start, const char* Body);
