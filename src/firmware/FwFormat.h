#pragma once
// The firmware file (.hnx): headers, checksums, the container's error texts and a walk over
// a whole file. Qt Core only, so that the hnxfw generator builds before the core that
// carries its output as resources.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

constexpr uint32_t FwSignature = 0x00584E48; // "HNX" and a zero byte, little-endian
constexpr int FwHeaderSize = 8;
constexpr int FwHeaderV1Size = 28;
constexpr int FwHeaderV2Size = 32;
constexpr int FwBlockGap = 8;             // bytes between two version-2 blocks, not read
constexpr int FwCodeBufferSize = 1048576; // the image buffer
constexpr int FwMaxImageV1 = 262144;      // also the span of the 24-bit checksum
constexpr int FwPageSizeV1 = 512;

// Processor class of a hardware ID (bits 4 to 6).
constexpr uint16_t HwClassMask = 0x70;
constexpr uint16_t HwClassAVR = 0x10;
constexpr uint16_t HwClassARM = 0x20;

// A page request carries 3 (AVR) or 4 (ARM) bytes before the page in one 8,192-byte packet.
constexpr int FwMaxPageAVR = 8189;
constexpr int FwMaxPageARM = 8188;

enum TFwError : int {
    fwNotFirmware = 0,
    fwBadVersion = 1,
    fwCorrupt = 2,
    fwChecksum = 3,
    fwNoMatch = 4,
    fwUnsupported = 5,
    fwNoImage = 6,
};
QString FwErrorText(int Code);
// Raises EInOutError with the text of Code.
[[noreturn]] void RaiseFwError(int Code);

struct THeader {
    uint32_t Signature = 0;
    uint8_t Version = 0;
    uint8_t VerMaj = 0, VerMin = 0, VerPatch = 0;
};
struct THeaderV1 {
    uint32_t HardwareID = 0;
    uint32_t ImageCRC = 0;
    uint32_t EncImageCRC = 0;
    std::array<uint8_t, 16> IV{};
};
struct THeaderV2 {
    uint16_t HardwareID = 0;
    uint16_t HardwareIDMask = 0;
    uint16_t PageSize = 0;
    uint16_t PageCount = 0;
    uint32_t ImageCRC = 0;
    uint32_t EncImageCRC = 0;
    std::array<uint8_t, 16> IV{};
};

THeader DecodeHeader(const uint8_t* P);
THeaderV1 DecodeHeaderV1(const uint8_t* P);
THeaderV2 DecodeHeaderV2(const uint8_t* P);
QByteArray EncodeHeader(const THeader& H);
QByteArray EncodeHeaderV1(const THeaderV1& H);
QByteArray EncodeHeaderV2(const THeaderV2& H);

// 24-bit word checksum of the AVR-class images; Size is rounded down to whole words.
uint32_t CalcCRC24(const uint8_t* Data, size_t Size);
// CRC-32/MPEG-2 fed with little-endian 32-bit words (the ARM-class checksum).
uint32_t CalcCRC32(const uint8_t* Data, size_t Size);
// The 24-bit checksum as stored for an AVR-class image: over 262,144 bytes, the bytes behind
// the image counting as 0xFF.
uint32_t CalcImageCRC24(const uint8_t* Image, size_t Size);

// One image of a file as the whole-file check saw it.
struct TFwBlock {
    qsizetype Offset = 0; // of its header
    uint16_t HardwareID = 0, HardwareIDMask = 0; // v1: the 32-bit ID's low bits, mask 0
    uint32_t HardwareID32 = 0;
    uint16_t PageSize = 0, PageCount = 0;
    uint32_t CodeSize = 0;
    uint32_t ImageCRC = 0, EncImageCRC = 0, CalcCRC = 0;
    enum TCrcKind { ckNone, ckCRC24, ckCRC32 } CrcKind = ckNone;
    int Error = -1; // a TFwError, or -1 when the block is sound
};
struct TFwLayout {
    THeader Header;
    QList<TFwBlock> Blocks;
    int Error = -1; // the first TFwError found in the file, or -1
};
// Walks the whole file: headers, the length and checksum of every image and whether each can
// be programmed (a page fits one packet, at least one page). Never raises.
TFwLayout ScanFirmware(const QByteArray& File);
