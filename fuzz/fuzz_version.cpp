// The version reply's version text and capability word: written numbers read back, a
// component counts only when a '.' follows it, and a capability word is 1 to 8 hex digits
// whose low 16 bits are taken, or nothing changes.
#include "FuzzCheck.h"
#include "protocol/Identity.h"
#include "protocol/VersionCheck.h"

#include <cctype>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray text = FuzzBytes(Data, Size);

    const TMuxVersion v = ParseMuxVersion(text);
    if (!text.contains('.')) FUZZ_CHECK(v == TMuxVersion{});
    if (v.Major != 0) FUZZ_CHECK(text.left(text.indexOf('.')).toInt() == v.Major);
    (void)IsMuxFirmwareSupported(v);

    // Written numbers read back.
    if (Size >= 12) {
        int32_t n[3];
        std::memcpy(n, Data, sizeof n);
        const QByteArray written = QByteArray::number(n[0]) + '.' + QByteArray::number(n[1]) +
                                   '.' + QByteArray::number(uint32_t(n[2]) & 0x7FFFFFFF) + '.';
        const TMuxVersion w = ParseMuxVersion(written);
        FUZZ_CHECK(w.Major == n[0] && w.Minor == n[1]);
        FUZZ_CHECK(w.Patchlevel == (uint32_t(n[2]) & 0x7FFFFFFF));
        // Without the last dot the last component does not count.
        FUZZ_CHECK(ParseMuxVersion(written.chopped(1)).Patchlevel == 0);
    }

    uint16_t caps = 0x5A5A;
    const bool ok = ParseCapabilities(text, caps);
    bool hex = !text.isEmpty() && text.size() <= 8;
    for (char c : text)
        hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    FUZZ_CHECK(ok == hex);
    if (ok)
        FUZZ_CHECK(caps == (std::strtoul(text.constData(), nullptr, 16) & 0xFFFF));
    else
        FUZZ_CHECK(caps == 0x5A5A);
    return 0;
}
