// The receive path (bytes → line assembler → line queue → TSentence) against a plain
// reference loop over the same corpus, with the ratio of the two printed after the table.

#include "CorpusGenerator.h"
#include "ReceivePath.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr double LinkBitsPerSecond = 460800.0;
constexpr double LinkBitsPerByte = 10.0; // start, eight data bits, stop

const QByteArray& Corpus() {
    static const QByteArray corpus = DefaultCorpus();
    return corpus;
}

void SetRates(benchmark::State& State, const TPathTally& T) {
    using C = benchmark::Counter;
    State.counters["lines"] = C(static_cast<double>(T.Lines), C::kIsIterationInvariantRate);
    State.counters["bytes"] = C(static_cast<double>(Corpus().size()), C::kIsIterationInvariantRate);
}

void BM_ReceivePath(benchmark::State& State) {
    const QByteArray& corpus = Corpus();
    const QByteArray uid = DefaultCorpusUID;
    TPathTally t;
    for (auto _ : State) {
        t = RunReceivePath(corpus, uid, State.range(0));
        benchmark::DoNotOptimize(t.Digest);
    }
    SetRates(State, t);
}
BENCHMARK(BM_ReceivePath)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_ReferenceLoop(benchmark::State& State) {
    const QByteArray& corpus = Corpus();
    TPathTally t;
    for (auto _ : State) {
        t = RunReferenceLoop(corpus);
        benchmark::DoNotOptimize(t.Digest);
    }
    SetRates(State, t);
}
BENCHMARK(BM_ReferenceLoop)->Unit(benchmark::kMillisecond);

// Passes every report on to the reporter of the chosen format and keeps the CPU seconds
// per iteration of each benchmark (the median when repeated), so that the ratio can be
// printed once both have run.
class TRatioReporter : public benchmark::BenchmarkReporter {
public:
    explicit TRatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> Inner)
        : Inner(std::move(Inner)) {}

    bool ReportContext(const Context& C) override { return Inner->ReportContext(C); }
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& r : Runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            Seconds[r.run_name.function_name] =
                r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
        Inner->ReportRuns(Runs);
    }
    void Finalize() override { Inner->Finalize(); }

    void PrintSummary(std::FILE* Out, const TPathTally& T, qsizetype Bytes) const {
        const double lines = static_cast<double>(T.Lines);
        const double bytes = static_cast<double>(Bytes);
        const auto line = [&](const char* Name, double Sec) {
            std::fprintf(Out, "%-16s %8.3f M lines/s %8.1f MB/s %8.1f ns/line\n", Name,
                         lines / Sec / 1e6, bytes / Sec / 1e6, Sec / lines * 1e9);
        };
        const auto path = Seconds.find("BM_ReceivePath");
        const auto ref = Seconds.find("BM_ReferenceLoop");
        std::fprintf(Out, "\n");
        if (path != Seconds.end()) {
            line("receive path", path->second);
            const double linkLines = LinkBitsPerSecond / LinkBitsPerByte / (bytes / lines);
            std::fprintf(Out,
                         "%-16s %8.0f lines/s at 460,800 bit/s; the receive path keeps up "
                         "with %.0f times that\n",
                         "link", linkLines, lines / path->second / linkLines);
        }
        if (ref != Seconds.end()) line("reference loop", ref->second);
        if (path != Seconds.end() && ref != Seconds.end())
            std::fprintf(Out, "%-16s %8.2f (receive path time / reference loop time, CPU)\n",
                         "ratio", path->second / ref->second);
        std::fflush(Out);
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> Inner;
    std::map<std::string, double> Seconds;
};

// The library picks its reporter from --benchmark_format; ours has to wrap the same one,
// so the flag is read here before the library takes it off the command line. Console and
// JSON only: the CSV reporter is on its way out of the library.
std::string FormatFlag(int argc, char** argv) {
    const std::string_view key = "--benchmark_format=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.substr(0, key.size()) == key) return std::string(a.substr(key.size()));
    }
    return "console";
}

std::unique_ptr<benchmark::BenchmarkReporter> MakeReporter(const std::string& Format) {
    if (Format == "json") return std::make_unique<benchmark::JSONReporter>();
    return std::make_unique<benchmark::ConsoleReporter>(
        isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                               : benchmark::ConsoleReporter::OO_Tabular);
}

} // namespace

int main(int argc, char** argv) {
    const std::string format = FormatFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // A corpus the parser finds fault with, or whose tags it does not recognise, would make
    // the figures meaningless: check it once before timing.
    const TPathTally path = RunReceivePath(Corpus(), DefaultCorpusUID);
    const TPathTally ref = RunReferenceLoop(Corpus());
    // Anything but the table goes to stderr when stdout carries JSON.
    std::FILE* const text = format == "console" ? stdout : stderr;
    std::fprintf(text, "corpus: %lld lines, %lld bytes, %lld behind TAG blocks, %lld proprietary\n",
                 static_cast<long long>(path.Lines), static_cast<long long>(Corpus().size()),
                 static_cast<long long>(path.Tagged), static_cast<long long>(path.Proprietary));
    if (path.Lines != DefaultCorpusLines || path.Flagged != 0 || path.Sourced != path.Tagged ||
        ref.Lines != path.Lines || ref.Flagged != 0 || ref.Tagged != path.Tagged ||
        ref.Proprietary != path.Proprietary) {
        std::fprintf(stderr,
                     "corpus check failed: receive path %lld lines, %lld flagged, %lld "
                     "sourced; reference %lld lines, %lld flagged\n",
                     static_cast<long long>(path.Lines), static_cast<long long>(path.Flagged),
                     static_cast<long long>(path.Sourced), static_cast<long long>(ref.Lines),
                     static_cast<long long>(ref.Flagged));
        return 2;
    }

    TRatioReporter reporter(MakeReporter(format));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary(text, path, Corpus().size());
    benchmark::Shutdown();
    return 0;
}
