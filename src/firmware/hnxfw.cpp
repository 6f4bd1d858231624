// hnxfw: makes firmware files of simulated images and shows what a firmware file holds.
//   hnxfw make --version X.Y.Z --out FILE [--format 1|2] --block HW[:MASK[:PAGESIZE[:PAGES]]]...
//   hnxfw info FILE
//   hnxfw --help | --version
#include "firmware/FwFormat.h"
#include "firmware/FwToy.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {
// Exit status 2 covers every usage error, every open or write failure, and a firmware file that
// Info finds in error.
constexpr int ExitOk = 0, ExitBad = 2;

const char* const UsageText =
    "Usage: hnxfw make --version X.Y.Z --out FILE [--format 1|2] --block BLOCK...\n"
    "  or:  hnxfw info FILE\n"
    "Makes firmware files of simulated Harbinet-3 images, and shows what a firmware file\n"
    "holds.\n\n"
    "Commands:\n"
    "  make        write a firmware file of format 1 or 2 with one image per --block\n"
    "              (the option is given once per image),\n"
    "              BLOCK being HW[:MASK[:PAGESIZE[:PAGES]]] (numbers as 0x10 or 16).\n"
    "              A block's mask defaults to 0x70, its page size to 512 (2048 for\n"
    "              hardware class 0x20), its page count to 64. Format 1 takes the\n"
    "              first block, in 512-byte pages.\n"
    "  info        the format, firmware version and images of FILE, with their checksums.\n\n"
    "Options:\n"
    "  -h, --help  this text.\n"
    "  --version   the program's name and version.\n";

int Usage() {
    std::fputs(UsageText, stderr);
    return ExitBad;
}

// Base 0 follows the C convention, so "0x10" is read as hexadecimal and "16" as decimal. Out is
// written even when the text is rejected, and callers only use it after a true result. A value
// above Max fails, e.g. 0x10000 against 0xFFFF.
bool Number(const QString& Text, uint32_t Max, uint32_t& Out) {
    bool ok = false;
    const uint Value = Text.toUInt(&ok, 0);
    Out = Value;
    return ok && Value <= Max;
}

// The colon-separated fields fill v in the order hardware, mask, page size, pages, and omitted
// fields keep their defaults. More than four fields, an empty field such as "0x10::", or a zero
// page size or page count rejects the block. The 0xFFFF limit on each field keeps the uint16_t
// casts from truncating.
bool ParseBlock(const QString& Text, TFwBlockSpec& B) {
    const QStringList p = Text.split(QLatin1Char(':'));
    uint32_t v[4] = {0, HwClassMask, 0, 64};
    if (p.size() > 4) return false;
    for (int i = 0; i < p.size(); ++i)
        if (!Number(p[i], 0xFFFF, v[i])) return false;
    // The class test masks the hardware ID with the constant HwClassMask, not with a mask given in
    // the second field. An explicit page size of 512 or 2048 is never overridden.
    if (p.size() < 3) v[2] = (v[0] & HwClassMask) == HwClassARM ? 2048 : 512;
    B = {uint16_t(v[0]), uint16_t(v[1]), uint16_t(v[2]), uint16_t(v[3])};
    return B.PageSize > 0 && B.PageCount > 0;
}

// Arguments are taken as option/value pairs, and the value is consumed before the option name is
// checked. A trailing lone argument therefore gives the usage text, even an unknown one. A
// repeated --out, --format or --version keeps the last value, while each --block adds one more
// image.
int Make(const QStringList& A) {
    QString out;
    int format = 2;
    uint8_t version[3] = {0, 0, 0};
    bool haveVersion = false;
    QList<TFwBlockSpec> blocks;
    for (int i = 0; i < A.size(); ++i) {
        const QString& a = A[i];
        if (i + 1 >= A.size()) return Usage();
        const QString v = A[++i];
        if (a == QLatin1String("--out")) {
            out = v;
        } else if (a == QLatin1String("--format")) {
            // toInt's success flag is not read, so a non-number becomes 0 and is rejected as a
            // format.
            format = v.toInt();
            if (format != 1 && format != 2) return Usage();
        } else if (a == QLatin1String("--version")) {
            const QStringList p = v.split(QLatin1Char('.'));
            uint32_t n = 0;
            if (p.size() != 3) return Usage();
            for (int k = 0; k < 3; ++k) {
                if (!Number(p[k], 255, n)) return Usage();
                version[k] = uint8_t(n);
            }
            haveVersion = true;
        } else if (a == QLatin1String("--block")) {
            TFwBlockSpec b;
            if (!ParseBlock(v, b)) return Usage();
            blocks.append(b);
        } else {
            return Usage();
        }
    }
    // The output name, the version and at least one block are all required.
    if (out.isEmpty() || !haveVersion || blocks.isEmpty()) return Usage();
    const QByteArray file = MakeSimFirmware(format, version, blocks);
    QFile f(out);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size() || !f.flush()) {
        std::fprintf(stderr, "hnxfw: cannot write %s: %s\n", qPrintable(out), qPrintable(f.errorString()));
        return ExitBad;
    }
    return ExitOk;
}

int Info(const QString& Name) {
    QFile f(Name);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "hnxfw: cannot open %s: %s\n", qPrintable(Name), qPrintable(f.errorString()));
        return ExitBad;
    }
    // Blocks are listed even when the scan reports an error, so a damaged file still shows the
    // images that were found.
    const TFwLayout l = ScanFirmware(f.readAll());
    const THeader& h = l.Header;
    // The header line is left out only when the data is not firmware or its format version is
    // unknown.
    if (l.Error != fwNotFirmware && l.Error != fwBadVersion)
        std::printf("format %u, firmware %u.%u.%u\n", h.Version, h.VerMaj, h.VerMin, h.VerPatch);
    int n = 0;
    for (const TFwBlock& b : l.Blocks) {
        std::printf("image %d at offset %lld: hardware ID 0x%02X", ++n, qlonglong(b.Offset), b.HardwareID32);
        if (h.Version == 2) std::printf(" mask 0x%02X", b.HardwareIDMask);
        std::printf(", %u pages of %u bytes (%u bytes), image CRC %08X", b.PageCount, b.PageSize,
                    b.CodeSize, b.ImageCRC);
        // A CRC24 checksum prints as 6 hex digits and any other kind as 8. A corrupt block gets no
        // checksum remark at all.
        if (b.CrcKind != TFwBlock::ckNone && b.Error != fwCorrupt)
            std::printf(b.CrcKind == TFwBlock::ckCRC24 ? ", checksum %06X %s" : ", checksum %08X %s", b.EncImageCRC, b.CalcCRC == b.EncImageCRC ? "ok" : "WRONG");
        else if (b.Error != fwCorrupt)
            std::printf(", checksum not tested");
        std::printf("\n");
    }
    // Any Error value of zero or above is a failure, reported on stderr after the listing.
    if (l.Error >= 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(Name), qPrintable(FwErrorText(l.Error)));
        return ExitBad;
    }
    return ExitOk;
}
} // namespace

// The first argument picks the action, and info needs exactly one file name. The help options
// print the usage text on stdout with status 0, while every other misuse prints it on stderr with
// status 2.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    if (a.isEmpty()) return Usage();
    const QString verb = a.takeFirst();
    if (verb == QLatin1String("--help") || verb == QLatin1String("-h")) {
        std::fputs(UsageText, stdout);
        return ExitOk;
    }
    if (verb == QLatin1String("--version")) {
        std::printf("hnxfw %s\n", HNX_VERSION);
        return ExitOk;
    }
    if (verb == QLatin1String("make")) return Make(a);
    if (verb == QLatin1String("info") && a.size() == 1) return Info(a[0]);
    return Usage();
}
