// The zip reader: any bytes read without a crash or a read outside them; what it accepts is
// written again and reads back the same; files cut out of the input round-trip through the
// writer.
#include "FuzzCheck.h"
#include "tools/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray bytes = FuzzBytes(Data, Size);
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 6));
    if (const auto files = ReadZipData(bytes, 1 << 20)) {
        qint64 total = 0;
        for (const TZipEntry& f : *files) total += f.Data.size();
        FUZZ_CHECK(total <= 1 << 20);
        FUZZ_CHECK(ReadZipData(MakeZip(*files, when)) == files);
    }
    // The input as files: split at each '/', the first piece of each the name.
    QList<TZipEntry> files;
    for (const QByteArray& part : bytes.split('/')) {
        const qsizetype cut = part.indexOf('=');
        files.append({QString::fromLatin1(part.left(cut < 0 ? 0 : cut)), part.mid(cut + 1)});
    }
    const auto back = ReadZipData(MakeZip(files, when));
    FUZZ_CHECK(back && *back == files);
    return 0;
}
