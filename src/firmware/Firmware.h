#pragma once
// TFirmware: one firmware file (or the carried firmware) for one update: opens it, checks it
// whole, selects the image that fits the connected multiplexer and programs it through the
// bootloader.

#include "firmware/FwFormat.h"

#include <QIODevice>
#include <QString>
#include <memory>
#include <vector>

class IFwProgress;
class IPacketLink;

enum TFwSource : uint8_t { FwSrcFile, FwSrcRES };

struct TVersion {
    uint16_t Major = 0, Minor = 0, Patch = 0;
    friend bool operator==(const TVersion&, const TVersion&) = default;
};

// The file name that selects the carried firmware.
inline const QString FwCarried = QStringLiteral("RCDATA");
inline const QString FwResourceAVR = QStringLiteral(":/FIRMWARE_AVR");
inline const QString FwResourceARM = QStringLiteral(":/FIRMWARE_ARM");

class TFirmware {
public:
    // AFileName: a path, or FwCarried. Raises EInOutError "Not a Harbinet firmware file" on a
    // wrong signature, and EInOutError with the system's reason when the file does not open.
    TFirmware(const QString& AFileName, IFwProgress* AProgress = nullptr);
    ~TFirmware();
    TFirmware(const TFirmware&) = delete;
    TFirmware& operator=(const TFirmware&) = delete;

    // Checks the whole file (every header, every image's length, page count and checksum)
    // and raises its first fault. Run before the multiplexer is sent to its bootloader, so
    // that a bad file never leaves it erased.
    void CheckFile();

    // Selects and loads the image for AHardwareID and returns the procedure that programs
    // it: HwClassAVR, HwClassARM, or 0 when nothing is to be programmed. Raises the
    // container's EInOutError.
    uint16_t Select(uint16_t AHardwareID);

    // Select, then program the image over Link. Raises EInOutError (container) or ECommError
    // (bootloader).
    void Upload(uint16_t AHardwareID, IPacketLink& Link);

    TVersion Version;
    TFwSource FwSource = FwSrcFile;
    uint16_t HardwareID = 0;
    THeader Header;
    THeaderV1 HeaderV1;
    THeaderV2 HeaderV2;
    std::vector<uint8_t> Code;
    uint32_t CodeSize = 0;
    uint32_t CodeCRC = 0;
    uint16_t PageSize = 0;
    uint16_t PageCount = 0;
    const std::array<uint8_t, 16>* IV = nullptr;
    IFwProgress* Progress = nullptr;

private:
    void OpenFwFile(const QString& FileName);
    void OpenFwResource();
    void OpenStream(const QString& Name);
    void ReadHeader();
    void ReadImageV1();
    void FindImageV2();
    bool ReadImageV2();
    void UploadAVR(IPacketLink& Link);
    void UploadARM(IPacketLink& Link);
    void UploadPages(IPacketLink& Link, bool Arm);

    QString FileName;
    std::unique_ptr<QIODevice> S;
};

// Version of the carried firmware, "major.minor.patch" (shown in the about box).
QString GetFwVersion();
