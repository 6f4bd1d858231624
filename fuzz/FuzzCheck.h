#pragma once
// What every fuzz target shares: the property check and the input as a QByteArray.

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken property is a finding like a crash: report it and stop, so that libFuzzer keeps
// the input.
#define FUZZ_CHECK(Cond)                                                                   \
    do {                                                                                   \
        if (!(Cond)) {                                                                     \
            std::fprintf(stderr, "property does not hold: %s (%s:%d)\n", #Cond, __FILE__, \
                         __LINE__);                                                        \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

// A copy that owns its bytes, so that reading past them is caught.
inline QByteArray FuzzBytes(const uint8_t* Data, size_t Size) {
    return QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
}

// The application object, for targets whose code needs one (timers, the carried firmware);
// made on the first call and kept.
inline void FuzzApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}
