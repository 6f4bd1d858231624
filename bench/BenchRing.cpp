// The support bundle's traffic ring on the receive path. BM_LinesAndRing walks the
// 1,000,000-line corpus as the session meets it (each line just read: here its checksum is
// computed, so its bytes are in the cache), takes the time and appends the line to the ring;
// BM_LinesOnly does the same without the ring. Their difference is what the ring adds to a
// received line; bench_receive's BM_ReceivePath runs here too, as the scale.

#include "CorpusGenerator.h"
#include "ReceivePath.h"
#include "session/TrafficRing.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QByteArray& Corpus() {
    static const QByteArray corpus = DefaultCorpus();
    return corpus;
}

// The corpus' lines as the session has them: without CR LF.
const std::vector<QByteArray>& Lines() {
    static const std::vector<QByteArray> lines = [] {
        std::vector<QByteArray> out;
        for (const QByteArray& l : Corpus().split('\n'))
            if (l.size() > 1) out.push_back(l.chopped(1));
        return out;
    }();
    return lines;
}

// What every line costs before the ring: its bytes read, and the time taken.
uint64_t Touch(const QByteArray& Line, qint64& Ms) {
    uint8_t x = 0;
    for (const char c : Line)
        x ^= static_cast<uint8_t>(c);
    Ms = WallClockMs();
    return x;
}

void BM_LinesOnly(benchmark::State& State) {
    const std::vector<QByteArray>& lines = Lines();
    uint64_t digest = 0;
    for (auto _ : State) {
        for (const QByteArray& l : lines) {
            qint64 ms = 0;
            digest += Touch(l, ms) + static_cast<uint64_t>(ms);
        }
        benchmark::DoNotOptimize(digest);
    }
    State.counters["lines"] = benchmark::Counter(static_cast<double>(lines.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LinesOnly)->Unit(benchmark::kMillisecond);

void BM_LinesAndRing(benchmark::State& State) {
    const std::vector<QByteArray>& lines = Lines();
    TTrafficRing ring; // 5 minutes, 32 MiB: the corpus overruns it, so blocks are recycled
    uint64_t digest = 0;
    for (auto _ : State) {
        for (const QByteArray& l : lines) {
            qint64 ms = 0;
            digest += Touch(l, ms);
            ring.Append(ms, 'r', l);
        }
        benchmark::DoNotOptimize(digest);
        benchmark::DoNotOptimize(ring.Bytes());
    }
    State.counters["lines"] = benchmark::Counter(static_cast<double>(lines.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LinesAndRing)->Unit(benchmark::kMillisecond);

void BM_ReceivePath(benchmark::State& State) {
    TPathTally t;
    for (auto _ : State) {
        t = RunReceivePath(Corpus(), DefaultCorpusUID, 1024);
        benchmark::DoNotOptimize(t.Digest);
    }
    State.counters["lines"] = benchmark::Counter(static_cast<double>(t.Lines),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReceivePath)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
