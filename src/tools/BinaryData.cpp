/*
 * Writes collected dump bytes as Intel HEX text. IntelHex walks the data, emitting address and
 * data records; Record formats each line with its checksum. SaveToHexFile writes the result
 * through TSafeFile and then commits it.
 */
#include "tools/BinaryData.h"

#include "nmea/Errors.h"
#include "tools/SafeFile.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace {
void Record(QByteArray& Out, uint8_t Type, uint16_t Offset, const char* Data, int Count) {
    // The checksum sums count, both offset bytes, type and data; the line ends in its two's
    // complement, so the whole record sums to zero modulo 256.
    uint8_t sum = uint8_t(Count + (Offset >> 8) + (Offset & 0xFF) + Type);
    QByteArray line = ':' + QByteArray::number(Count, 16).rightJustified(2, '0') +
                      QByteArray::number(Offset, 16).rightJustified(4, '0') +
                      QByteArray::number(Type, 16).rightJustified(2, '0');
    for (int i = 0; i < Count; ++i) {
        sum = uint8_t(sum + uint8_t(Data[i]));
        line += QByteArray::number(uint8_t(Data[i]), 16).rightJustified(2, '0');
    }
    line += QByteArray::number(uint8_t(-sum), 16).rightJustified(2, '0');
    Out += line.toUpper() + "\r\n";
}
} // namespace

QByteArray IntelHex(const QByteArray& Data, uint32_t Address) {
    QByteArray out;
    // No address can shift down to this value, so the first pass always writes an 04 record. Empty
    // Data yields just that record and the end record.
    uint32_t upper = 0xFFFFFFFF;
    qsizetype at = 0;
    while (at < Data.size() || upper == 0xFFFFFFFF) {
        const uint32_t addr = Address + uint32_t(at);
        if ((addr >> 16) != upper) {
            upper = addr >> 16;
            const char ela[2] = {char(upper >> 8), char(upper & 0xFF)};
            Record(out, 0x04, 0, ela, 2);
        }
        if (at >= Data.size()) break;
        // Up to 16 bytes, never across a 64 KiB boundary.
        const int room = int(0x10000 - (addr & 0xFFFF));
        const int n = int(std::min<qsizetype>({16, Data.size() - at, qsizetype(room)}));
        Record(out, 0x00, uint16_t(addr), Data.constData() + at, n);
        at += n;
    }
    Record(out, 0x01, 0, nullptr, 0);
    return out;
}

void TBinaryData::SaveToHexFile(const QString& FileName, uint32_t Address) const {
    CheckRegularTarget(FileName);
    std::optional<TSafeFile> f;
    try {
        // A failure to create the file is rethrown with the file name in its text.
        f.emplace(FileName);
    } catch (const EInOutError&) {
        throw EInOutError(QStringLiteral("Error Creating \"%1\"").arg(FileName));
    }
    f->Write(IntelHex(Data, Address));
    f->Commit();
}
