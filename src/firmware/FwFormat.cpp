/*
 * Reads and writes the container's little-endian headers, computes the two image checksums and
 * walks a whole file without raising. ScanFirmware decodes the 8-byte header and, by its format
 * version, hands the rest to ScanV1 (one image filling the file) or ScanV2 (a chain of header,
 * image and gap). Each block records its own fault, and the layout takes the first one. The Encode
 * functions write exactly the byte layout the Decode functions read.
 */
#include "firmware/FwFormat.h"

#include "nmea/Errors.h"

#include <QCoreApplication>
#include <QtEndian>
#include <vector>

// Codes outside TFwError get a numbered text, so any int is accepted.
QString FwErrorText(int Code) {
    switch (Code) {
    case fwNotFirmware:
        return QCoreApplication::translate("TFirmware", "Not a Harbinet firmware file");
    case fwBadVersion:
        return QCoreApplication::translate("TFirmware", "Unsupported firmware file version");
    case fwCorrupt: return QCoreApplication::translate("TFirmware", "Firmware file is corrupt");
    case fwChecksum:
        return QCoreApplication::translate("TFirmware", "Firmware has wrong checksum)");
    case fwNoMatch:
        return QCoreApplication::translate(
            "TFirmware", "Firmware file does not match with connected multiplexer");
    case fwUnsupported: return QCoreApplication::translate("TFirmware", "Unsupported multiplexer");
    case fwNoImage:
        return QCoreApplication::translate("TFirmware", "No matching firmware image found in file");
    default: return QCoreApplication::translate("TFirmware", "Firmware error %1").arg(Code);
    }
}

void RaiseFwError(int Code) {
    throw EInOutError(FwErrorText(Code));
}

// Bytes 0 to 3 are the signature, byte 4 the format version, and bytes 5 to 7 the firmware
// version.
THeader DecodeHeader(const uint8_t* P) {
    return {qFromLittleEndian<uint32_t>(P), P[4], P[5], P[6], P[7]};
}

THeaderV1 DecodeHeaderV1(const uint8_t* P) {
    THeaderV1 h;
    h.HardwareID = qFromLittleEndian<uint32_t>(P);
    h.ImageCRC = qFromLittleEndian<uint32_t>(P + 4);
    h.EncImageCRC = qFromLittleEndian<uint32_t>(P + 8);
    // The IV is bytes 12 to 27 of the 28-byte version-1 header.
    std::copy(P + 12, P + 28, h.IV.begin());
    return h;
}

THeaderV2 DecodeHeaderV2(const uint8_t* P) {
    THeaderV2 h;
    h.HardwareID = qFromLittleEndian<uint16_t>(P);
    h.HardwareIDMask = qFromLittleEndian<uint16_t>(P + 2);
    h.PageSize = qFromLittleEndian<uint16_t>(P + 4);
    h.PageCount = qFromLittleEndian<uint16_t>(P + 6);
    h.ImageCRC = qFromLittleEndian<uint32_t>(P + 8);
    h.EncImageCRC = qFromLittleEndian<uint32_t>(P + 12);
    // The IV is bytes 16 to 31 of the 32-byte header.
    std::copy(P + 16, P + 32, h.IV.begin());
    return h;
}

namespace {
// Writes V least significant byte first whatever the host order, matching qFromLittleEndian in the
// decoders.
template <typename T> void Put(QByteArray& Out, T V) {
    uint8_t b[sizeof(T)];
    qToLittleEndian<T>(V, b);
    Out.append(reinterpret_cast<const char*>(b), sizeof(T));
}
void PutIV(QByteArray& Out, const std::array<uint8_t, 16>& IV) {
    Out.append(reinterpret_cast<const char*>(IV.data()), 16);
}
} // namespace

QByteArray EncodeHeader(const THeader& H) {
    QByteArray out;
    Put<uint32_t>(out, H.Signature);
    Put<uint8_t>(out, H.Version);
    Put<uint8_t>(out, H.VerMaj);
    Put<uint8_t>(out, H.VerMin);
    Put<uint8_t>(out, H.VerPatch);
    return out;
}

QByteArray EncodeHeaderV1(const THeaderV1& H) {
    QByteArray out;
    Put<uint32_t>(out, H.HardwareID);
    Put<uint32_t>(out, H.ImageCRC);
    Put<uint32_t>(out, H.EncImageCRC);
    PutIV(out, H.IV);
    return out;
}

QByteArray EncodeHeaderV2(const THeaderV2& H) {
    QByteArray out;
    Put<uint16_t>(out, H.HardwareID);
    Put<uint16_t>(out, H.HardwareIDMask);
    Put<uint16_t>(out, H.PageSize);
    Put<uint16_t>(out, H.PageCount);
    Put<uint32_t>(out, H.ImageCRC);
    Put<uint32_t>(out, H.EncImageCRC);
    PutIV(out, H.IV);
    return out;
}

// Reads 16-bit little-endian words, shifting the sum left and folding bit 24 back into 24 bits. An
// odd last byte is ignored, and Size 0 or 1 gives 0.
uint32_t CalcCRC24(const uint8_t* Data, size_t Size) {
    uint32_t value = 0;
    for (size_t i = 0; i + 1 < Size; i += 2) {
        value = (value << 1) ^ uint32_t(Data[i] | (Data[i + 1] << 8));
        if (value & 0x1000000) value = (value ^ 0x80001B) & 0xFFFFFF;
    }
    return value;
}

// A longer image counts only its first 262,144 bytes. A shorter one is copied into a 0xFF-filled
// buffer, so 1,000 bytes are checksummed with 261,144 bytes of 0xFF behind them.
uint32_t CalcImageCRC24(const uint8_t* Image, size_t Size) {
    if (Size >= size_t(FwMaxImageV1)) return CalcCRC24(Image, FwMaxImageV1);
    std::vector<uint8_t> buf(FwMaxImageV1, 0xFF);
    std::copy(Image, Image + Size, buf.begin());
    return CalcCRC24(buf.data(), buf.size());
}

uint32_t CalcCRC32(const uint8_t* Data, size_t Size) {
    // Starts at all ones and takes each word's top bit first, with no final inversion; Size 0
    // returns 0xFFFFFFFF.
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < Size; i += 4) {
        // A short last word is padded as the image buffer is filled: with 0xFF bytes.
        uint32_t w = 0;
        // Example: Size 6 makes the second word bytes 4, 5, 0xFF and 0xFF, with byte 4 lowest.
        for (size_t k = 0; k < 4; ++k)
            w |= uint32_t(i + k < Size ? Data[i + k] : 0xFF) << (8 * k);
        crc ^= w;
        for (int bit = 0; bit < 32; ++bit)
            crc = (crc & 0x80000000) ? (crc << 1) ^ 0x04C11DB7 : crc << 1;
    }
    return crc;
}

namespace {
const uint8_t* At(const QByteArray& F, qsizetype Off) {
    return reinterpret_cast<const uint8_t*>(F.constData()) + Off;
}

// Checksums are taken over the stored, encrypted image and compared with EncImageCRC. With ckNone,
// CalcCRC stays 0 and the block stays sound.
void CheckBlockCrc(TFwBlock& B, const uint8_t* Image) {
    if (B.CrcKind == TFwBlock::ckCRC24)
        B.CalcCRC = CalcImageCRC24(Image, B.CodeSize);
    else if (B.CrcKind == TFwBlock::ckCRC32)
        B.CalcCRC = CalcCRC32(Image, B.CodeSize);
    if (B.CrcKind != TFwBlock::ckNone && B.CalcCRC != B.EncImageCRC) B.Error = fwChecksum;
}

void ScanV1(const QByteArray& F, TFwLayout& L) {
    TFwBlock b;
    b.Offset = FwHeaderSize;
    if (F.size() < FwHeaderSize + FwHeaderV1Size) {
        L.Error = fwCorrupt;
        return;
    }
    const THeaderV1 h = DecodeHeaderV1(At(F, FwHeaderSize));
    b.HardwareID32 = h.HardwareID;
    // Only the ID's low 16 bits are kept here; HardwareID32 holds it whole.
    b.HardwareID = uint16_t(h.HardwareID);
    b.ImageCRC = h.ImageCRC;
    b.EncImageCRC = h.EncImageCRC;
    // Everything behind the two headers is the image. A 1,060-byte file holds 1,024 bytes, which
    // is two pages; under 512 bytes gives no page and fwCorrupt.
    b.CodeSize = uint32_t(F.size() - FwHeaderSize - FwHeaderV1Size);
    b.PageSize = FwPageSizeV1;
    b.PageCount = uint16_t(qMin<uint32_t>(b.CodeSize / FwPageSizeV1, 0xFFFF));
    b.CrcKind = TFwBlock::ckCRC24;
    if (b.CodeSize > uint32_t(FwMaxImageV1) || b.PageCount == 0)
        b.Error = fwCorrupt;
    else
        CheckBlockCrc(b, At(F, FwHeaderSize + FwHeaderV1Size));
    L.Blocks.append(b);
}

void ScanV2(const QByteArray& F, TFwLayout& L) {
    // Blocks follow at pos: one with a 1,024-byte image at 8 puts the next header at 8 + 32 +
    // 1,024 + 8 = 1,072. The walk stops at the first faulty block and ends once pos reaches the
    // file's end, so the last block needs no trailing gap.
    qsizetype pos = FwHeaderSize;
    do {
        TFwBlock b;
        b.Offset = pos;
        if (F.size() - pos < FwHeaderV2Size) {
            b.Error = fwCorrupt;
            L.Blocks.append(b);
            return;
        }
        const THeaderV2 h = DecodeHeaderV2(At(F, pos));
        b.HardwareID = h.HardwareID;
        b.HardwareIDMask = h.HardwareIDMask;
        b.HardwareID32 = h.HardwareID;
        b.PageSize = h.PageSize;
        b.PageCount = h.PageCount;
        b.CodeSize = uint32_t(h.PageSize) * h.PageCount;
        b.ImageCRC = h.ImageCRC;
        b.EncImageCRC = h.EncImageCRC;
        // The checksum kind, like the page limit below, follows the block's exact ID, not its
        // masked class.
        b.CrcKind = h.HardwareID == HwClassAVR   ? TFwBlock::ckCRC24
                    : h.HardwareID == HwClassARM ? TFwBlock::ckCRC32
                                                 : TFwBlock::ckNone;
        pos += FwHeaderV2Size;
        // A page must fit one request packet of the procedure that would program it.
        const int maxPage = h.HardwareID == HwClassAVR   ? FwMaxPageAVR
                            : h.HardwareID == HwClassARM ? FwMaxPageARM
                                                         : 0xFFFF;
        // An image that is larger than the buffer, cut short by the end of the file, empty, or
        // made of pages too large for a request packet ends the walk as fwCorrupt.
        if (b.CodeSize > uint32_t(FwCodeBufferSize) || F.size() - pos < qsizetype(b.CodeSize) ||
            b.PageCount == 0 || b.PageSize == 0 || b.PageSize > maxPage) {
            b.Error = fwCorrupt;
            L.Blocks.append(b);
            return;
        }
        CheckBlockCrc(b, At(F, pos));
        L.Blocks.append(b);
        pos += b.CodeSize + FwBlockGap;
    } while (pos < F.size());
}
} // namespace

TFwLayout ScanFirmware(const QByteArray& File) {
    TFwLayout l;
    // Fewer than 8 bytes cannot hold the header, so they count as not firmware.
    if (File.size() < FwHeaderSize) {
        l.Error = fwNotFirmware;
        return l;
    }
    l.Header = DecodeHeader(At(File, 0));
    if (l.Header.Signature != FwSignature)
        l.Error = fwNotFirmware;
    else if (l.Header.Version == 1)
        ScanV1(File, l);
    else if (l.Header.Version == 2)
        ScanV2(File, l);
    else
        l.Error = fwBadVersion;
    // A container fault wins; otherwise the first faulty block, in file order, gives the layout's
    // error.
    if (l.Error < 0)
        for (const TFwBlock& b : l.Blocks)
            if (b.Error >= 0) {
                l.Error = b.Error;
                break;
            }
    return l;
}
