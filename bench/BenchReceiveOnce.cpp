// Runs the receive path (or the reference loop) once over the first N lines of the corpus,
// for instruction counts under callgrind. Only RunReceivePath / RunReferenceLoop are meant
// to be collected (callgrind --toggle-collect), so generating the corpus does not count.

#include "CorpusGenerator.h"
#include "ReceivePath.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--reference") != 0)) {
        std::fprintf(stderr, "usage: %s <lines> [--reference]\n", argv[0]);
        return 1;
    }
    const long long lines = std::atoll(argv[1]);
    if (lines <= 0) {
        std::fprintf(stderr, "%s: <lines> must be a positive number\n", argv[0]);
        return 1;
    }
    const QByteArray corpus = DefaultCorpus(static_cast<qsizetype>(lines));
    const bool reference = argc == 3;
    const TPathTally t =
        reference ? RunReferenceLoop(corpus) : RunReceivePath(corpus, DefaultCorpusUID);
    std::printf("%s: %lld lines, %lld bytes, %lld flagged, digest %llu\n",
                reference ? "reference loop" : "receive path", static_cast<long long>(t.Lines),
                static_cast<long long>(corpus.size()), static_cast<long long>(t.Flagged),
                static_cast<unsigned long long>(t.Digest));
    return t.Lines == lines && t.Flagged == 0 ? 0 : 2;
}
