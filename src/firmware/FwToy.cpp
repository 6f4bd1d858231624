/*
 * Builds the simulator's firmware files. The application is seeded and carries a marker and
 * version. It is encrypted by an XOR key stream taken from a per-image IV, then wrapped in
 * version-1 or version-2 headers whose checksums are computed here. ToyCipher is its own inverse,
 * so decrypting is the same call with the same offset.
 */
#include "firmware/FwToy.h"

#include <QtEndian>
#include <cstring>

namespace {
// An xorshift step. A zero state stays zero forever, hence the callers' care to start from a
// nonzero state.
uint32_t Next(uint32_t& S) {
    S ^= S << 13;
    S ^= S >> 17;
    S ^= S << 5;
    return S;
}

std::array<uint8_t, 16> MakeIV(const uint8_t Version[3], uint16_t HardwareID) {
    uint32_t s = 0x9E3779B9u ^ (uint32_t(Version[0]) << 16 | Version[1] << 8 | Version[2]) ^
                 (uint32_t(HardwareID) << 24);
    std::array<uint8_t, 16> iv{};
    for (auto& b : iv) b = uint8_t(Next(s) >> 24);
    return iv;
}
} // namespace

void ToyCipher(uint8_t* Data, size_t Size, const uint8_t* IV4, size_t Offset) {
    // One key stream word per 4 bytes of the image, so any page decrypts on its own.
    const uint32_t key = qFromLittleEndian<uint32_t>(IV4) | 1u;
    for (size_t i = 0; i < Size; ++i) {
        const size_t at = Offset + i;
        // Each 4-byte word index gets its own state. The first step is discarded and byte at % 4
        // of the second is used, so offset 6 takes bits 16 to 23 of word 1's value.
        uint32_t s = key ^ uint32_t(at / 4) * 0x9E3779B1u;
        s = s ? s : 1;
        Next(s);
        Data[i] ^= uint8_t(Next(s) >> (8 * (at % 4)));
    }
}

QByteArray MakeSimApplication(const uint8_t Version[3], uint32_t Size, uint32_t Seed) {
    QByteArray app(qsizetype(Size), '\0');
    uint32_t s = Seed | 1;
    for (auto& c : app) c = char(Next(s));
    // The marker and version fill the first 11 bytes; a shorter application keeps only generated
    // bytes.
    const int head = int(sizeof SimFwMarker) + 3;
    if (app.size() >= head) {
        std::memcpy(app.data(), SimFwMarker, sizeof SimFwMarker);
        std::memcpy(app.data() + sizeof SimFwMarker, Version, 3);
    }
    return app;
}

bool SimApplicationVersion(const uint8_t* Data, size_t Size, uint8_t Version[3]) {
    if (Size < sizeof SimFwMarker + 3 || std::memcmp(Data, SimFwMarker, sizeof SimFwMarker) != 0)
        return false;
    std::memcpy(Version, Data + sizeof SimFwMarker, 3);
    return true;
}

QByteArray MakeSimFirmware(int Format, const uint8_t Version[3], const QList<TFwBlockSpec>& Blocks) {
    QByteArray file = EncodeHeader({FwSignature, uint8_t(Format), Version[0], Version[1], Version[2]});
    for (const TFwBlockSpec& b : Blocks) {
        const uint16_t pageSize = Format == 1 ? uint16_t(FwPageSizeV1) : b.PageSize;
        const uint32_t size = uint32_t(pageSize) * b.PageCount;
        // The seed is (ID << 16) ^ size, since << binds tighter than ^.
        QByteArray image = MakeSimApplication(Version, size, uint32_t(b.HardwareID) << 16 ^ size);
        // ImageCRC is the CRC-32 of the plain image for every class; only the encrypted checksum
        // follows the class.
        const uint32_t imageCRC = CalcCRC32(reinterpret_cast<const uint8_t*>(image.constData()), size);
        const auto iv = MakeIV(Version, b.HardwareID);
        ToyCipher(reinterpret_cast<uint8_t*>(image.data()), size, iv.data());
        const auto* enc = reinterpret_cast<const uint8_t*>(image.constData());
        if (Format == 1) {
            file += EncodeHeaderV1({b.HardwareID, imageCRC, CalcImageCRC24(enc, size), iv});
            file += image;
            // Format 1 holds one image, so blocks after the first are dropped.
            break;
        }
        const uint32_t encCRC = b.HardwareID == HwClassARM ? CalcCRC32(enc, size) : CalcImageCRC24(enc, size);
        // Gaps of 8 zero bytes go between blocks, with none before the first.
        if (&b != &Blocks.first()) file += QByteArray(FwBlockGap, '\0');
        file += EncodeHeaderV2({b.HardwareID, b.HardwareIDMask, pageSize, b.PageCount, imageCRC, encCRC, iv});
        file += image;
    }
    return file;
}
