#pragma once
// A zip archive in memory: what the support bundle is written as, and read back for a check.
//
// Files are deflated with zlib, which Qt loads anyway, so the tool carries no archive library
// (and none of the libraries such a library drags in at start). Names are stored as UTF-8
// with the flag that says so; each file is a regular file with mode 0644 and the given time.
// The reader takes what this writer makes and what common zip tools make (stored or
// deflated files, no encryption, no multi-disk or ZIP64 archives) and refuses anything else
// or anything broken, never reading outside the data.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct TZipEntry {
    QString Name;
    QByteArray Data;
    bool operator==(const TZipEntry&) const = default;
};

// The archive of Entries, each file stamped with Time (local time, two-second resolution).
QByteArray MakeZip(const QList<TZipEntry>& Entries, const QDateTime& Time);

// The files of Zip in the order of its central directory; nullopt when Zip is not an archive
// this reader takes, is damaged (a checksum or a size does not match), or would unpack to
// more than MaxBytes.
std::optional<QList<TZipEntry>> ReadZipData(const QByteArray& Zip, qint64 MaxBytes = 256 << 20);
