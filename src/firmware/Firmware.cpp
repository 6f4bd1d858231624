/*
 * Loads one .hnx firmware container, from a path or from the carried resources, into a 1 MiB image
 * buffer for one update. The constructor reads and checks the 8-byte container header. CheckFile
 * walks each whole file through ScanFirmware on its own QFile, leaving S and the buffer alone.
 * Select reopens or rewinds S, finds the image that fits a hardware ID, reads it into Code and
 * verifies it. The size, checksum, page and IV members then describe that image only, so
 * programming must follow Select.
 */
#include "firmware/Firmware.h"

#include "firmware/FwProgress.h"
#include "nmea/Errors.h"

#include <QCoreApplication>
#include <QFile>

// Code starts as 1 MiB of 0xFF. For the carried firmware, the header, and so the signature check
// below, comes from the AVR resource.
TFirmware::TFirmware(const QString& AFileName, IFwProgress* AProgress)
    : Code(FwCodeBufferSize, 0xFF), Progress(AProgress), FileName(AFileName) {
    if (AFileName == FwCarried)
        OpenFwResource();
    else
        OpenFwFile(AFileName);
    if (Header.Signature != FwSignature) RaiseFwError(fwNotFirmware);
    Version = {Header.VerMaj, Header.VerMin, Header.VerPatch};
}

TFirmware::~TFirmware() {
    S.reset();
    if (Progress) Progress->Hide();
}

void TFirmware::OpenStream(const QString& Name) {
    auto f = std::make_unique<QFile>(Name);
    if (!f->open(QIODevice::ReadOnly))
        throw EInOutError(QCoreApplication::translate("TFirmware", "Cannot open file \"%1\". %2")
                              .arg(Name, f->errorString()));
    S = std::move(f);
}

void TFirmware::ReadHeader() {
    uint8_t b[FwHeaderSize];
    Header = {};
    // A short read leaves Header zeroed, and its zero signature then fails the constructor's
    // check.
    if (S->read(reinterpret_cast<char*>(b), FwHeaderSize) == FwHeaderSize) Header = DecodeHeader(b);
}

void TFirmware::OpenFwFile(const QString& Name) {
    FwSource = FwSrcFile;
    OpenStream(Name);
    ReadHeader();
}

void TFirmware::OpenFwResource() {
    FwSource = FwSrcRES;
    OpenStream(FwResourceAVR);
    ReadHeader();
    S.reset(); // the carried firmware holds no stream until the upload
}

void TFirmware::CheckFile() {
    // The carried firmware is checked in both resources, since Select may open either one.
    const QStringList names =
        FwSource == FwSrcRES ? QStringList{FwResourceAVR, FwResourceARM} : QStringList{FileName};
    for (const QString& name : names) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            throw EInOutError(
                QCoreApplication::translate("TFirmware", "Cannot open file \"%1\". %2")
                    .arg(name, f.errorString()));
        const TFwLayout layout = ScanFirmware(f.readAll());
        if (layout.Error >= 0) RaiseFwError(layout.Error);
    }
}

uint16_t TFirmware::Select(uint16_t AHardwareID) {
    HardwareID = AHardwareID;
    if (FwSource == FwSrcRES) {
        // The class is bits 4 to 6 of the ID: 0x23 & 0x70 = 0x20 opens the ARM resource.
        const uint16_t cls = HardwareID & HwClassMask;
        if (cls != HwClassAVR && cls != HwClassARM) RaiseFwError(fwUnsupported);
        OpenStream(cls == HwClassAVR ? FwResourceAVR : FwResourceARM);
        ReadHeader();
    } else {
        // A file's stream is rewound to just behind the container header, so Select can run again.
        S->seek(FwHeaderSize);
    }
    std::fill(Code.begin(), Code.end(), 0xFF);
    if (Header.Version == 1) {
        ReadImageV1();
        return HwClassAVR;
    }
    if (Header.Version != 2) RaiseFwError(fwBadVersion);
    FindImageV2();
    // The procedure comes from the chosen block's mask: ID 0x13 with mask 0x70 gives 0x10, AVR. A
    // mask that leaves neither class gives 0.
    const uint16_t proc = HardwareID & HeaderV2.HardwareIDMask;
    return proc == HwClassAVR || proc == HwClassARM ? proc : 0;
}

void TFirmware::ReadImageV1() {
    // A stored ID of 0 accepts any hardware ID that is not of the ARM class.
    if ((HardwareID & HwClassMask) == HwClassARM) RaiseFwError(fwNoMatch);
    uint8_t b[FwHeaderV1Size];
    if (S->read(reinterpret_cast<char*>(b), FwHeaderV1Size) != FwHeaderV1Size)
        RaiseFwError(fwCorrupt);
    HeaderV1 = DecodeHeaderV1(b);
    if (HeaderV1.HardwareID != 0 && HeaderV1.HardwareID != HardwareID) RaiseFwError(fwNoMatch);
    // The rest of the stream is the image. PageCount rounds down, so 1,000 bytes give one 512-byte
    // page.
    const qint64 n = S->read(reinterpret_cast<char*>(Code.data()), FwCodeBufferSize);
    CodeSize = uint32_t(qMax<qint64>(n, 0));
    if (CodeSize > uint32_t(FwMaxImageV1)) RaiseFwError(fwCorrupt);
    Version = {Header.VerMaj, Header.VerMin, Header.VerPatch};
    CodeCRC = HeaderV1.ImageCRC;
    IV = &HeaderV1.IV;
    PageSize = FwPageSizeV1;
    PageCount = uint16_t(CodeSize / FwPageSizeV1);
    // The checksum spans the full 256 KiB with the unused tail still 0xFF, as CalcImageCRC24
    // computes it.
    if (CalcCRC24(Code.data(), FwMaxImageV1) != HeaderV1.EncImageCRC) RaiseFwError(fwChecksum);
    // Programming nothing would still erase the device.
    if (PageCount == 0) RaiseFwError(fwCorrupt);
}

void TFirmware::FindImageV2() {
    // When a block does not match, only its 32-byte header has been read, so the skip covers its
    // image and the 8-byte gap.
    do {
        if (ReadImageV2()) return;
        S->seek(S->pos() + CodeSize + FwBlockGap);
    } while (S->pos() < S->size());
    RaiseFwError(fwNoImage);
}

bool TFirmware::ReadImageV2() {
    uint8_t b[FwHeaderV2Size];
    if (S->read(reinterpret_cast<char*>(b), FwHeaderV2Size) != FwHeaderV2Size)
        RaiseFwError(fwCorrupt);
    HeaderV2 = DecodeHeaderV2(b);
    // Sizes are set before the match test because FindImageV2 needs CodeSize to skip a block that
    // does not match.
    PageSize = HeaderV2.PageSize;
    PageCount = HeaderV2.PageCount;
    CodeSize = uint32_t(PageSize) * PageCount;
    if ((HardwareID & HeaderV2.HardwareIDMask) != HeaderV2.HardwareID) return false;
    CodeCRC = HeaderV2.ImageCRC;
    Version = {Header.VerMaj, Header.VerMin, Header.VerPatch};
    IV = &HeaderV2.IV;
    // The buffer holds 1 MiB; a larger block cannot be real.
    if (CodeSize > uint32_t(FwCodeBufferSize) || PageCount == 0) RaiseFwError(fwCorrupt);
    if (S->read(reinterpret_cast<char*>(Code.data()), CodeSize) != qint64(CodeSize))
        RaiseFwError(fwCorrupt);
    uint32_t crc = HeaderV2.EncImageCRC;
    // The checksum kind follows the block's own ID. For any other ID, crc keeps the stored value
    // and the test passes.
    if (HeaderV2.HardwareID == HwClassAVR)
        crc = CalcCRC24(Code.data(), FwMaxImageV1);
    else if (HeaderV2.HardwareID == HwClassARM)
        crc = CalcCRC32(Code.data(), CodeSize);
    if (crc != HeaderV2.EncImageCRC) RaiseFwError(fwChecksum);
    const uint16_t proc = HardwareID & HeaderV2.HardwareIDMask;
    if ((proc == HwClassAVR && PageSize > FwMaxPageAVR) ||
        (proc == HwClassARM && PageSize > FwMaxPageARM))
        RaiseFwError(fwCorrupt);
    return true;
}

QString GetFwVersion() {
    // Bytes 5 to 7 are VerMaj, VerMin and VerPatch, as DecodeHeader reads them. The signature is
    // not checked.
    QFile f(FwResourceAVR);
    QByteArray h;
    if (f.open(QIODevice::ReadOnly)) h = f.read(FwHeaderSize);
    if (h.size() < FwHeaderSize) return QStringLiteral("0.0.0");
    return QStringLiteral("%1.%2.%3").arg(uint8_t(h[5])).arg(uint8_t(h[6])).arg(uint8_t(h[7]));
}
