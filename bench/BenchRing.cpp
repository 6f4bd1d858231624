// The support bundle's traffic ring on the receive path: TTrafficRing::Append for every line
// of the 1,000,000-line corpus, with the time each line gets, against the receive path
// itself (bench_receive's BM_ReceivePath) run here too, so the share the ring adds to each
// received line can be read off one run.

#include "CorpusGenerator.h"
#include "ReceivePath.h"
#include "app/TrafficRing.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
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

void BM_RingAppend(benchmark::State& State) {
    const std::vector<QByteArray>& lines = Lines();
    TTrafficRing ring; // 5 minutes, 32 MiB: the corpus overruns it, so blocks are recycled
    for (auto _ : State) {
        for (const QByteArray& l : lines)
            ring.Append(QDateTime::currentMSecsSinceEpoch(), 'r', l);
        benchmark::DoNotOptimize(ring.Bytes());
    }
    State.counters["lines"] = benchmark::Counter(static_cast<double>(lines.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RingAppend)->Unit(benchmark::kMillisecond);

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
