// hnx_corpus: writes the benchmark corpus to a file and prints what it holds.

#include "CorpusGenerator.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Prints the usage and returns 1, so that main can return it directly on any bad argument.
int Usage(const char* Argv0) {
    std::fprintf(stderr,
                 "usage: %s [-n lines] [-s seed] [-u uid] <file>\n"
                 "  -n  number of lines (default %lld)\n"
                 "  -s  seed (default %llu)\n"
                 "  -u  the multiplexer's unique ID in the source tags (default %s)\n",
                 Argv0, static_cast<long long>(DefaultCorpusLines),
                 static_cast<unsigned long long>(DefaultCorpusSeed), DefaultCorpusUID);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    long long lines = DefaultCorpusLines;
    unsigned long long seed = DefaultCorpusSeed;
    QByteArray uid = DefaultCorpusUID;
    const char* path = nullptr;
    // Each option takes the next argument as its value. An option given last with no value, an
    // unknown option, or a second file name all end in the usage message. A non-number passed to
    // -n makes atoll return 0, and the lines check below rejects it.
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "-n") == 0 && hasValue)
            lines = std::atoll(argv[++i]);
        else if (std::strcmp(argv[i], "-s") == 0 && hasValue)
            seed = std::strtoull(argv[++i], nullptr, 0);
        else if (std::strcmp(argv[i], "-u") == 0 && hasValue)
            uid = argv[++i];
        else if (argv[i][0] != '-' && !path)
            path = argv[i];
        else
            return Usage(argv[0]);
    }
    // Up to 12 letters or digits, as the multiplexer stores it; longer ones break the line
    // limits, and anything else could end the tag early.
    const bool uidOk =
        !uid.isEmpty() && uid.size() <= 12 &&
        std::all_of(uid.begin(), uid.end(), [](char c) { return std::isalnum(uchar(c)); });
    // Checked after parsing, so a missing file name is caught whatever order the options came in.
    if (!path || lines <= 0 || !uidOk) return Usage(argv[0]);

    TCorpusGenerator generator(seed, uid);
    const QByteArray corpus = generator.Generate(static_cast<qsizetype>(lines));
    QFile file(QString::fromLocal8Bit(path));
    // A short write counts as a failure as well as a failed open, since the file must hold the
    // whole corpus.
    if (!file.open(QIODevice::WriteOnly) || file.write(corpus) != corpus.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path);
        return 1;
    }

    const TCorpusStats& s = generator.Stats();
    // s.Lines equals the requested count, because Generate appends exactly that many accepted
    // lines, so it is positive here.
    const auto pct = [&](qsizetype n) { return 100.0 * static_cast<double>(n) / s.Lines; };
    std::printf("%lld lines, %lld bytes, %.1f bytes a line (%lld to %lld)\n",
                static_cast<long long>(s.Lines), static_cast<long long>(s.Bytes),
                static_cast<double>(s.Bytes) / s.Lines, static_cast<long long>(s.MinLength),
                static_cast<long long>(s.MaxLength));
    std::printf("behind TAG blocks: %.1f %% (NMEA 0183 inputs %.1f %%, NMEA 2000 %.1f %%)\n",
                pct(s.Tagged), pct(s.TaggedN0183), pct(s.TaggedN2K));
    for (int k = 0; k < SentenceKindCount; ++k)
        std::printf("  %-9s %5.1f %%\n", SentenceKindNames[k], pct(s.PerKind[k]));
    // Printed only when some sentence fell outside the line limits and was made again.
    if (s.Rejected)
        std::printf("sentences outside the limits, made again: %lld\n",
                    static_cast<long long>(s.Rejected));
    return 0;
}
