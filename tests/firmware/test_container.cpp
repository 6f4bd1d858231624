// The firmware container on crafted files: headers, image selection, checksums, errors.
#include "FwFiles.h"
#include "firmware/Firmware.h"
#include "nmea/Errors.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The message of the EInOutError that Fn raises, or "" when it raises none.
QString ErrorOf(const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const EInOutError& e) {
        return e.message();
    }
    return {};
}

// Selects for Hw from Content; the selection's error, or "" and the results in *Out.
QString SelectFrom(const QByteArray& Content, uint16_t Hw, uint16_t* Proc = nullptr,
                   std::unique_ptr<TFirmware>* Out = nullptr) {
    static TFwDir dir;
    const QString name = dir.Write(Content);
    return ErrorOf([&] {
        auto fw = std::make_unique<TFirmware>(name);
        const uint16_t p = fw->Select(Hw);
        if (Proc) *Proc = p;
        if (Out) *Out = std::move(fw);
    });
}

const QString NotFirmware = QStringLiteral("Not a Harbinet firmware file");
const QString BadVersion = QStringLiteral("Unsupported firmware file version");
const QString Corrupt = QStringLiteral("Firmware file is corrupt");
const QString WrongChecksum = QStringLiteral("Firmware has wrong checksum)");
const QString NoMatch = QStringLiteral("Firmware file does not match with connected multiplexer");
const QString Unsupported = QStringLiteral("Unsupported multiplexer");
const QString NoImage = QStringLiteral("No matching firmware image found in file");

TEST(Checksums, WorkedValues) {
    EXPECT_EQ(CalcCRC24(reinterpret_cast<const uint8_t*>("abcd"), 4), 0x00A0A1u);
    const QByteArray ff(FwMaxImageV1, '\xFF');
    EXPECT_EQ(CalcCRC24(U8(ff), size_t(ff.size())), 0x050005u);
    EXPECT_EQ(CalcCRC32(reinterpret_cast<const uint8_t*>("abcd"), 4), 0xA62F1C36u);
    // A length that is not a multiple of 4: the last word is padded as the image buffer
    // is filled, with 0xFF.
    EXPECT_EQ(CalcCRC32(reinterpret_cast<const uint8_t*>("abc"), 3),
              CalcCRC32(reinterpret_cast<const uint8_t*>("abc\xFF"), 4));
    EXPECT_NE(CalcCRC32(reinterpret_cast<const uint8_t*>("abc"), 3),
              CalcCRC32(reinterpret_cast<const uint8_t*>("abc\0"), 4));
    // An AVR-class image is checked over 262,144 bytes, the rest counting as 0xFF.
    EXPECT_EQ(CalcImageCRC24(U8(ff), 10), 0x050005u);
}

TEST(Container, OpeningChecksSignatureAndKeepsHeaderVersion) {
    TFwDir dir;
    EXPECT_EQ(ErrorOf([&] { TFirmware fw(dir.Write(QByteArray("HNX\0\x02\x01", 6))); }), NotFirmware);
    EXPECT_EQ(ErrorOf([&] { TFirmware fw(dir.Write(QByteArray("HNY\0\x02\x01\x02\x03", 8))); }), NotFirmware);
    EXPECT_TRUE(ErrorOf([&] { TFirmware fw(QStringLiteral("/no/such/dir/x.hnx")); }).startsWith("Cannot open file"));

    TFirmware fw(dir.Write(FileV2({{0x10, 0x70, 512, 2}})));
    EXPECT_EQ(fw.Version, (TVersion{2, 5, 7}));
    EXPECT_EQ(fw.FwSource, FwSrcFile);
    EXPECT_EQ(SelectFrom(FileHeader(3) + Image(100), 0x10), BadVersion);
}

TEST(Container, VersionOneMatchesHardwareId) {
    struct Case {
        uint32_t FileHw;
        uint16_t Hw;
        QString Error;
    } cases[] = {
        {0, 0x13, {}}, {0, 0x10, {}}, {0, 0x35, {}}, {0, 0x21, NoMatch},
        {0x13, 0x13, {}}, {0x13, 0x14, NoMatch}, {0x23, 0x23, NoMatch},
    };
    for (const Case& c : cases) {
        uint16_t proc = 0xFFFF;
        EXPECT_EQ(SelectFrom(FileV1(c.FileHw, Image(2048)), c.Hw, &proc), c.Error)
            << std::hex << c.FileHw << " for " << c.Hw;
        if (c.Error.isEmpty()) {
            EXPECT_EQ(proc, HwClassAVR);
        }
    }
}

TEST(Container, VersionOneSizesAndPages) {
    std::unique_ptr<TFirmware> fw;
    ASSERT_EQ(SelectFrom(FileV1(0, Image(FwMaxImageV1)), 0x10, nullptr, &fw), QString());
    EXPECT_EQ(fw->PageCount, 512);
    EXPECT_EQ(SelectFrom(FileV1(0, Image(FwMaxImageV1 + 1)), 0x10), Corrupt);

    ASSERT_EQ(SelectFrom(FileV1(0, Image(1000)), 0x10, nullptr, &fw), QString());
    EXPECT_EQ(fw->PageSize, 512);
    EXPECT_EQ(fw->PageCount, 1); // the 488 bytes behind the page are not programmed
    EXPECT_EQ(fw->CodeSize, 1000u);
    EXPECT_EQ(fw->CodeCRC, 0x11223344u);
    EXPECT_EQ(uint8_t(fw->Code[1000]), 0xFF);
    EXPECT_EQ((*fw->IV)[0], 0x40);

    // Shorter than a page would erase the device and program nothing.
    EXPECT_EQ(SelectFrom(FileV1(0, Image(300)), 0x10), Corrupt);
    EXPECT_EQ(SelectFrom(FileHeader(1) + QByteArray(27, '\0'), 0x10), Corrupt);

    QByteArray spoiled = FileV1(0, Image(1024));
    spoiled[spoiled.size() - 1] = char(spoiled[spoiled.size() - 1] ^ 1);
    EXPECT_EQ(SelectFrom(spoiled, 0x10), WrongChecksum);
}

TEST(Container, VersionTwoSelectsFirstMatchingBlock) {
    const QByteArray file = FileV2({{0x10, 0x70, 512, 3, 1}, {0x20, 0x70, 2048, 2, 2}});
    std::unique_ptr<TFirmware> fw;
    uint16_t proc = 0;
    ASSERT_EQ(SelectFrom(file, 0x13, &proc, &fw), QString());
    EXPECT_EQ(proc, HwClassAVR);
    EXPECT_EQ(fw->PageSize, 512);
    EXPECT_EQ(fw->PageCount, 3);
    EXPECT_EQ((*fw->IV)[0], 1);

    ASSERT_EQ(SelectFrom(file, 0x24, &proc, &fw), QString());
    EXPECT_EQ(proc, HwClassARM);
    EXPECT_EQ(fw->PageSize, 2048);
    EXPECT_EQ(fw->CodeSize, 4096u);
    EXPECT_EQ(fw->CodeCRC, 0xA0000020u);
    EXPECT_EQ((*fw->IV)[0], 2);
    EXPECT_EQ(fw->Version, (TVersion{2, 5, 7})); // always the file header's
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(fw->Code.data()), 4096), Image(4096, 0x20));

    EXPECT_EQ(SelectFrom(file, 0x35), NoImage);
}

TEST(Container, VersionTwoVariantBlocks) {
    uint16_t proc = 0xFFFF;
    // Selected only for 0x13; no processor class then, so nothing is programmed.
    const QByteArray exact = FileV2({{0x13, 0xFF, 512, 1}});
    EXPECT_EQ(SelectFrom(exact, 0x13, &proc), QString());
    EXPECT_EQ(proc, 0);
    EXPECT_EQ(SelectFrom(exact, 0x93), NoImage);

    // A block of neither class is loaded without a checksum test.
    QByteArray unchecked = FileV2({{0x13, 0xFF, 512, 1}});
    unchecked[FwHeaderSize + 12] = char(unchecked[FwHeaderSize + 12] ^ 0x55);
    EXPECT_EQ(SelectFrom(unchecked, 0x13), QString());
}

TEST(Container, VersionTwoFaults) {
    QByteArray arm = FileV2({{0x20, 0x70, 256, 2}});
    arm[arm.size() - 5] = char(arm[arm.size() - 5] ^ 0x10);
    EXPECT_EQ(SelectFrom(arm, 0x21), WrongChecksum);
    EXPECT_EQ(SelectFrom(FileV2({{0x10, 0x70, 512, 2}}).chopped(1), 0x10), Corrupt);
    EXPECT_EQ(SelectFrom(FileHeader(2) + QByteArray(31, '\0'), 0x10), Corrupt);
    EXPECT_EQ(SelectFrom(FileV2({{0x10, 0x70, 512, 0}}), 0x10), Corrupt);
}

// Whatever would only show once the bootloader runs is found before anything is erased.
TEST(Container, CheckFileFindsFaultsInEveryBlock) {
    TFwDir dir;
    auto check = [&](const QByteArray& Content) {
        return ErrorOf([&] { TFirmware(dir.Write(Content)).CheckFile(); });
    };
    QByteArray badSecond = FileV2({{0x10, 0x70, 512, 2}, {0x20, 0x70, 512, 2}});
    badSecond[badSecond.size() - 1] = char(badSecond[badSecond.size() - 1] ^ 1);
    EXPECT_EQ(SelectFrom(badSecond, 0x10), QString()); // a hardware match alone misses it
    EXPECT_EQ(check(badSecond), WrongChecksum);
    EXPECT_EQ(check(FileV2({{0x10, 0x70, 512, 2}, {0x20, 0x70, 512, 2}}).chopped(3)), Corrupt);
    EXPECT_EQ(check(FileV2({{0x10, 0x70, 8190, 1}})), Corrupt); // a page must fit one packet
    EXPECT_EQ(check(FileV2({{0x20, 0x70, 8189, 1}})), Corrupt);
    EXPECT_EQ(check(FileV2({{0x10, 0x70, 8189, 1}})), QString());
    EXPECT_EQ(check(FileHeader(7) + Image(64)), BadVersion);
    EXPECT_EQ(check(FileV1(0, Image(FwMaxImageV1 + 2))), Corrupt);
    EXPECT_EQ(check(FileV1(0x13, Image(512))), QString());
}

TEST(Container, CarriedFirmware) {
    TFirmware fw(FwCarried);
    EXPECT_EQ(fw.FwSource, FwSrcRES);
    EXPECT_EQ(GetFwVersion(), QStringLiteral("%1.%2.%3").arg(fw.Version.Major).arg(fw.Version.Minor).arg(fw.Version.Patch));
    EXPECT_NO_THROW(fw.CheckFile());
    EXPECT_EQ(ErrorOf([&] { fw.Select(0x35); }), Unsupported);
    EXPECT_EQ(fw.Select(0x12), HwClassAVR);
    EXPECT_EQ(fw.PageSize, 512);
    EXPECT_EQ(fw.Select(0x21), HwClassARM);
    EXPECT_EQ(fw.PageSize, 2048);
}

} // namespace
