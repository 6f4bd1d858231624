/*
 * Builds firmware files in memory: a common header with a version, then either a version 1 header
 * and one image or version 2 blocks of header and image, with filler between blocks. Each header
 * carries the CRC computed over its own image. TFwDir writes the bytes to numbered files in a
 * temporary folder.
 */
#pragma once
// Crafted firmware files: headers as given, checksums right unless a test spoils them.

#include "firmware/FwFormat.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

inline QByteArray Image(int Size, uint8_t Seed = 1) {
    QByteArray b(Size, '\0');
    // Byte i is Seed + 7i + i/256, cut to 8 bits. With Seed 1, byte 1 is 8 and byte 256 is (1 +
    // 1792 + 1) & 0xFF = 2.
    for (int i = 0; i < Size; ++i) b[i] = char(uint8_t(Seed + i * 7 + (i >> 8)));
    return b;
}
inline const uint8_t* U8(const QByteArray& B) {
    return reinterpret_cast<const uint8_t*>(B.constData());
}
inline std::array<uint8_t, 16> TestIV(uint8_t First) {
    std::array<uint8_t, 16> iv{};
    // Sixteen consecutive values from First, wrapping past 255.
    for (int i = 0; i < 16; ++i) iv[size_t(i)] = uint8_t(First + i);
    return iv;
}

inline QByteArray FileHeader(uint8_t Version, uint8_t Maj = 2, uint8_t Min = 5, uint8_t Patch = 7) {
    return EncodeHeader({FwSignature, Version, Maj, Min, Patch});
}

inline QByteArray FileV1(uint32_t HardwareID, const QByteArray& Img) {
    return FileHeader(1) +
           EncodeHeaderV1({HardwareID, 0x11223344, CalcImageCRC24(U8(Img), size_t(Img.size())), TestIV(0x40)}) +
           Img;
}

// Hw is the block's class; its low byte also seeds the image.
struct TBlock {
    uint16_t Hw, Mask, PageSize, PageCount;
    uint8_t IVFirst = 0;
};
inline QByteArray BlockV2(const TBlock& B) {
    const QByteArray img = Image(B.PageSize * B.PageCount, uint8_t(B.Hw));
    // ARM-class blocks carry CalcCRC32 of the image; all others carry CalcImageCRC24.
    const uint32_t crc = B.Hw == HwClassARM ? CalcCRC32(U8(img), size_t(img.size()))
                                            : CalcImageCRC24(U8(img), size_t(img.size()));
    // 0xA0000000 | Hw is the value the upload tests' CRC answers must echo: A0000010 for class
    // 0x10.
    return EncodeHeaderV2({B.Hw, B.Mask, B.PageSize, B.PageCount, 0xA0000000u | B.Hw, crc, TestIV(B.IVFirst)}) + img;
}
inline QByteArray FileV2(std::initializer_list<TBlock> Blocks) {
    QByteArray f = FileHeader(2);
    bool first = true;
    for (const TBlock& b : Blocks) {
        // Every block after the first is preceded by FwBlockGap filler bytes of 0x5A.
        if (!first) f += QByteArray(FwBlockGap, '\x5A');
        f += BlockV2(b);
        first = false;
    }
    return f;
}

// Files written into one temporary folder.
class TFwDir {
public:
    QString Write(const QByteArray& Content) {
        // Names count up from fw1.hnx within one folder, so no file overwrites another. A failed
        // open still returns the name, with no file behind it.
        const QString name = Dir.filePath(QStringLiteral("fw%1.hnx").arg(++Count));
        QFile f(name);
        if (f.open(QIODevice::WriteOnly)) f.write(Content);
        return name;
    }

private:
    QTemporaryDir Dir;
    int Count = 0;
};
