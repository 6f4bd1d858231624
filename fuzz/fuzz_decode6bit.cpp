// Six-bit armoured text: any bytes, armoured, decode to themselves; any text decodes to
// 6/8 of its length, writing no further than the count plus the leftover byte.
#include "FuzzCheck.h"
#include "nmea/Nmea.h"

#include <cstring>
#include <memory>

namespace {

// The armouring: six bits at a time, 0..39 as '0'..'W', 40..63 as '`'..'w'.
QByteArray Encode6Bit(const QByteArray& Bytes) {
    QByteArray out;
    uint32_t acc = 0;
    int bits = 0;
    const auto put = [&out](uint32_t v) { out.append(char(v < 40 ? v + 48 : v + 56)); };
    for (char c : Bytes) {
        acc = (acc << 8) | static_cast<uint8_t>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            put((acc >> bits) & 63);
        }
    }
    if (bits > 0) put((acc << (6 - bits)) & 63);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray bytes = FuzzBytes(Data, Size);
    FUZZ_CHECK(Decode6Bit(Encode6Bit(bytes)) == bytes);

    // Any text up to its first zero byte, into a buffer of exactly the promised size.
    const qsizetype zero = bytes.indexOf('\0');
    const QByteArray text = zero < 0 ? bytes : bytes.left(zero);
    const size_t expected = size_t(text.size()) * 6 / 8;
    auto dest = std::make_unique<uint8_t[]>(expected + 1);
    FUZZ_CHECK(Decode6Bit(dest.get(), text.constData()) == int(expected));
    FUZZ_CHECK(std::memcmp(dest.get(), Decode6Bit(bytes).constData(), expected) == 0);
    FUZZ_CHECK(Decode6Bit(bytes).size() == qsizetype(expected));
    return 0;
}
