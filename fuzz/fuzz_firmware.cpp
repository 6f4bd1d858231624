// Firmware files: the whole-file check never fails to decide, its blocks lie inside the file,
// and a file it accepts never makes the image selection find a fault it missed.
#include "FuzzCheck.h"
#include "firmware/Firmware.h"
#include "nmea/Errors.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static QTemporaryDir dir;
    const QByteArray file = FuzzBytes(Data, Size);
    const TFwLayout layout = ScanFirmware(file);
    FUZZ_CHECK(layout.Error >= -1 && layout.Error <= fwNoImage);
    for (const TFwBlock& b : layout.Blocks) {
        FUZZ_CHECK(b.Offset >= FwHeaderSize && b.Offset <= file.size());
        if (b.Error < 0) FUZZ_CHECK(b.PageCount > 0 && b.CodeSize <= uint32_t(FwCodeBufferSize));
    }
    if (layout.Error >= 0) return 0;

    const QString name = dir.filePath(QStringLiteral("in.hnx"));
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size()) return 0;
    f.close();
    for (uint16_t hw : {uint16_t(0x10), uint16_t(0x13), uint16_t(0x21), layout.Blocks.first().HardwareID}) {
        try {
            TFirmware fw(name);
            const uint16_t proc = fw.Select(hw);
            FUZZ_CHECK(fw.PageCount > 0 && size_t(fw.PageCount) * fw.PageSize <= fw.Code.size());
            if (proc == HwClassAVR) FUZZ_CHECK(fw.PageSize <= FwMaxPageAVR);
            if (proc == HwClassARM) FUZZ_CHECK(fw.PageSize <= FwMaxPageARM);
        } catch (const EInOutError& e) {
            // Only the hardware match may still fail.
            FUZZ_CHECK(e.message() == FwErrorText(fwNoMatch) || e.message() == FwErrorText(fwNoImage));
        }
    }
    return 0;
}
