/*
 * Writes and reads zip archives held wholly in memory. MakeZip writes, for each entry, a local
 * header and its stored or raw-deflated data, builds the matching central directory entries in a
 * second buffer, then appends that directory and the end record. ReadZipData goes the other way:
 * it finds the end record, walks the central directory, follows each entry to its local header and
 * data, unpacks it and checks its CRC. Every offset is bounded by the end record or the directory
 * start.
 */
#include "tools/Zip.h"

#include <zlib.h>

namespace {

constexpr quint32 LocalSig = 0x04034b50, CentralSig = 0x02014b50, EndSig = 0x06054b50;
constexpr quint16 Version = 20;      // 2.0: deflate
// The high byte 3 marks Unix as the host, so readers take the high half of the external attributes
// as a Unix mode.
constexpr quint16 MadeByUnix = 3 << 8 | Version;
constexpr quint16 Utf8Names = 0x0800;
constexpr quint16 Stored = 0, Deflated = 8;
constexpr int LocalSize = 30, CentralSize = 46, EndSize = 22;

void Put16(QByteArray& B, quint32 V) {
    // Little-endian, as every zip field is: 0x1234 appends 0x34, then 0x12.
    B.append(char(V & 0xFF)).append(char(V >> 8 & 0xFF));
}
void Put32(QByteArray& B, quint32 V) {
    Put16(B, V & 0xFFFF);
    Put16(B, V >> 16);
}
quint32 Get16(const QByteArray& B, qsizetype At) {
    return quint32(quint8(B[At])) | quint32(quint8(B[At + 1])) << 8;
}
quint32 Get32(const QByteArray& B, qsizetype At) {
    return Get16(B, At) | Get16(B, At + 2) << 16;
}

quint32 Crc(const QByteArray& Data) {
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(Data.constData()),
                         uInt(Data.size())));
}

QByteArray Deflate(const QByteArray& Data) {
    z_stream z{};
    // Negative window bits give raw deflate, with no zlib header or trailer, as zip's method 8
    // expects.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound sizes the buffer so that one Z_FINISH call can finish; any result short of
    // Z_STREAM_END gives an empty array, which MakeZip stores unpacked.
    QByteArray out(qsizetype(deflateBound(&z, uLong(Data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.constData()));
    z.avail_in = uInt(Data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int r = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return r == Z_STREAM_END ? out : QByteArray();
}

// Exactly Size bytes out of raw deflate data, or nullopt.
std::optional<QByteArray> Inflate(const QByteArray& Data, qsizetype Size) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
    QByteArray out(Size, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.constData()));
    z.avail_in = uInt(Data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int r = inflate(&z, Z_FINISH);
    // The buffer holds exactly Size bytes: data that would unpack to more cannot reach
    // Z_STREAM_END, and data that ends early leaves total_out short, so both fail.
    const bool whole = r == Z_STREAM_END && qsizetype(z.total_out) == Size;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

void DosTime(const QDateTime& Time, quint16& T, quint16& D) {
    const QDateTime local = Time.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // The year takes seven bits counted from 1980, so it is clamped to 1980..2107; seconds go in
    // two-second steps: 14:35:47 gives 14<<11 | 35<<5 | 23 = 29815.
    const int year = qBound(1980, d.year(), 2107);
    T = quint16(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
    D = quint16((year - 1980) << 9 | d.month() << 5 | d.day());
}

} // namespace

QByteArray MakeZip(const QList<TZipEntry>& Entries, const QDateTime& Time) {
    quint16 time = 0, date = 0;
    DosTime(Time, time, date);
    QByteArray zip, central;
    for (const TZipEntry& e : Entries) {
        const QByteArray name = e.Name.toUtf8();
        QByteArray packed = Deflate(e.Data);
        // Deflate can only grow what does not compress; such a file is stored as it is.
        const bool store = packed.isEmpty() || packed.size() >= e.Data.size();
        const quint16 method = store ? Stored : Deflated;
        const QByteArray& body = store ? e.Data : packed;
        const quint32 crc = Crc(e.Data), offset = quint32(zip.size());
        // Writes the fields the local and central headers share, in the same order, so both
        // describe the entry alike.
        const auto common = [&](QByteArray& B) {
            Put16(B, Version);
            Put16(B, Utf8Names);
            Put16(B, method);
            Put16(B, time);
            Put16(B, date);
            Put32(B, crc);
            Put32(B, quint32(body.size()));
            Put32(B, quint32(e.Data.size()));
            Put16(B, quint32(name.size()));
            Put16(B, 0); // extra field
        };
        Put32(zip, LocalSig);
        common(zip);
        zip += name;
        zip += body;

        Put32(central, CentralSig);
        Put16(central, MadeByUnix);
        common(central);
        Put16(central, 0);                // comment
        Put16(central, 0);                // disk
        Put16(central, 0);                // internal attributes
        Put32(central, 0100644u << 16);   // a regular file, rw-r--r--
        Put32(central, offset);
        central += name;
    }
    const quint32 centralAt = quint32(zip.size());
    zip += central;
    Put32(zip, EndSig);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, quint32(Entries.size()));
    Put16(zip, quint32(Entries.size()));
    Put32(zip, quint32(central.size()));
    Put32(zip, centralAt);
    Put16(zip, 0); // comment
    return zip;
}

std::optional<QList<TZipEntry>> ReadZipData(const QByteArray& Zip, qint64 MaxBytes) {
    // The end record sits at the end, behind a comment of at most 64 KiB.
    qsizetype end = -1;
    // The scan goes back from the last place an end record fits, and an archive shorter than
    // EndSize runs no pass and is refused. The comment length at offset 20 must make the record
    // end exactly at the data's end, so a signature inside a comment is not taken: a 1000-byte
    // archive with no comment matches at 978.
    for (qsizetype at = Zip.size() - EndSize; at >= 0 && at >= Zip.size() - EndSize - 0xFFFF;
         --at)
        if (Get32(Zip, at) == EndSig && at + EndSize + qsizetype(Get16(Zip, at + 20)) == Zip.size()) {
            end = at;
            break;
        }
    if (end < 0) return std::nullopt;
    const quint32 count = Get16(Zip, end + 10), centralSize = Get32(Zip, end + 12),
                  centralAt = Get32(Zip, end + 16);
    // Both disk numbers must be 0 and this disk's entry count must equal the total, which refuses
    // split archives; the directory must end before the end record.
    if (Get16(Zip, end + 4) != 0 || Get16(Zip, end + 6) != 0 || Get16(Zip, end + 8) != count ||
        qint64(centralAt) + centralSize > end)
        return std::nullopt;

    QList<TZipEntry> out;
    qint64 total = 0;
    qsizetype at = centralAt;
    for (quint32 i = 0; i < count; ++i) {
        if (at + CentralSize > end || Get32(Zip, at) != CentralSig) return std::nullopt;
        const quint32 flags = Get16(Zip, at + 8), method = Get16(Zip, at + 10),
                      crc = Get32(Zip, at + 16), packedSize = Get32(Zip, at + 20),
                      size = Get32(Zip, at + 24), nameLen = Get16(Zip, at + 28),
                      extraLen = Get16(Zip, at + 30), commentLen = Get16(Zip, at + 32),
                      local = Get32(Zip, at + 42);
        const qsizetype next = at + CentralSize + nameLen + extraLen + commentLen;
        // Bit 0 of the flags marks an encrypted file, which is refused.
        if (next > end || (flags & 1) || (method != Stored && method != Deflated))
            return std::nullopt;
        total += size;
        // Declared sizes are summed before anything is unpacked, so an archive over MaxBytes is
        // refused without inflating it.
        if (total > MaxBytes) return std::nullopt;
        TZipEntry e{QString::fromUtf8(Zip.mid(at + CentralSize, nameLen)), {}};

        // The local header: its own name and extra field lengths say where the data starts.
        if (qint64(local) + LocalSize > centralAt || Get32(Zip, local) != LocalSig)
            return std::nullopt;
        // The local header's own name and extra lengths, at offsets 26 and 28, may differ from
        // those in the central entry, so the data offset is taken from them.
        const qint64 data = qint64(local) + LocalSize + Get16(Zip, local + 26) +
                            Get16(Zip, local + 28);
        if (data + packedSize > centralAt) return std::nullopt;
        const QByteArray body = Zip.mid(data, packedSize);
        if (method == Stored) {
            if (packedSize != size) return std::nullopt;
            e.Data = body;
        } else {
            std::optional<QByteArray> unpacked = Inflate(body, qsizetype(size));
            if (!unpacked) return std::nullopt;
            e.Data = std::move(*unpacked);
        }
        // The CRC is checked on the unpacked bytes, so a damaged body is refused whether it was
        // stored or deflated.
        if (Crc(e.Data) != crc) return std::nullopt;
        out.append(std::move(e));
        at = next;
    }
    return out;
}
