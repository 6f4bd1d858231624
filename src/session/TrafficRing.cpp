#include "session/TrafficRing.h"

#include <algorithm>
#include <cstring>

namespace {
// An entry: time (8 bytes), direction (1), length (2), then the line's bytes.
constexpr qsizetype HeadBytes = 8 + 1 + 2;

// A line's bytes in 16-byte moves, the last one overlapping: a plain memcpy of a size known
// to be under MaxLine is inlined as a string move, which costs more than the rest of Append.
inline void CopyLine(char* To, const char* From, qsizetype Size) {
    if (Size < 16) {
        std::memcpy(To, From, static_cast<size_t>(Size));
        return;
    }
    for (qsizetype i = 0; i + 16 <= Size; i += 16)
        std::memcpy(To + i, From + i, 16);
    std::memcpy(To + Size - 16, From + Size - 16, 16);
}
} // namespace

TTrafficRing::TTrafficRing(qint64 Keep, qsizetype MaxBytes)
    : KeepMs(Keep), MaxBlocks(std::max<qsizetype>(2, MaxBytes / BlockBytes)) {}

void TTrafficRing::NewBlock() {
    if (static_cast<qsizetype>(Blocks.size()) >= MaxBlocks) {
        Spare = std::move(Blocks.front());
        Blocks.pop_front();
        HaveSpare = true;
    }
    if (HaveSpare) {
        HaveSpare = false;
        Spare.Used = 0;
        Blocks.push_back(std::move(Spare));
    } else {
        Blocks.emplace_back();
    }
}

void TTrafficRing::Append(qint64 Ms, char Dir, const char* Line, qsizetype Size) {
    Size = std::min(Size, MaxLine);
    const qsizetype need = HeadBytes + Size;
    if (Blocks.empty() || Blocks.back().Used + need > BlockBytes) {
        NewBlock();
        // Blocks wholly older than the window go, the one being filled never does.
        while (Blocks.size() > 1 && Blocks.front().LastMs < Ms - KeepMs) {
            Spare = std::move(Blocks.front());
            HaveSpare = true;
            Blocks.pop_front();
        }
    }
    TBlock& b = Blocks.back();
    char* p = b.Data.get() + b.Used;
    const quint16 len = static_cast<quint16>(Size);
    std::memcpy(p, &Ms, 8);
    p[8] = Dir;
    std::memcpy(p + 9, &len, 2);
    CopyLine(p + HeadBytes, Line, Size);
    b.Used += need;
    b.LastMs = Ms;
}

QList<TRecordLine> TTrafficRing::Lines(qint64 NowMs) const {
    QList<TRecordLine> out;
    const qint64 from = NowMs - KeepMs;
    for (const TBlock& b : Blocks) {
        if (b.LastMs < from) continue;
        for (qsizetype pos = 0; pos < b.Used;) {
            const char* p = b.Data.get() + pos;
            TRecordLine r;
            quint16 len = 0;
            std::memcpy(&r.Ms, p, 8);
            r.Dir = p[8];
            std::memcpy(&len, p + 9, 2);
            pos += HeadBytes + len;
            if (r.Ms < from) continue;
            r.Line = QByteArray(p + HeadBytes, len);
            out.append(std::move(r));
        }
    }
    return out;
}

void TTrafficRing::Clear() {
    Blocks.clear();
}
