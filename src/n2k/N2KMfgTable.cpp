/*
 * Fills a table of 2048 manufacturer names from tab-separated lines and decodes each name from
 * Windows-1252. Name answers an empty string for codes no line named.
 */
#include "n2k/N2KMfgTable.h"

#include <QFile>

namespace {

constexpr qsizetype MaxName = 255;

// Windows-1252 is Latin-1 apart from 0x80..0x9F; the undefined five read as U+FFFD.
QString FromWindows1252(const QByteArray& Text) {
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString out;
    out.reserve(Text.size());
    for (char c : Text) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0x80 to 0x9F go through the 32-entry table at b - 0x80; every other byte becomes
        // the same code point.
        out += (b >= 0x80 && b < 0xA0) ? QChar(high[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace

void TN2KMfgTable::Load(const QByteArray& Text) {
    for (QByteArray line : Text.split('\n')) {
        // Chopping a trailing CR lets both LF and CR LF line endings work.
        if (line.endsWith('\r')) line.chop(1);
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) continue;
        bool ok = false;
        const int code = line.left(tab).toInt(&ok, 10);
        if (!ok || code < 0 || code >= Size) continue;
        // The name is cut to 255 bytes before decoding, and a repeated code overwrites the earlier
        // name. For example, "12\tAbc\r" stores "Abc" at index 12.
        Names[static_cast<size_t>(code)] = FromWindows1252(line.mid(tab + 1).left(MaxName));
    }
}

bool TN2KMfgTable::LoadResource() {
    QFile f(QStringLiteral(":/MFRCODES"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    Load(f.readAll());
    return true;
}

QString TN2KMfgTable::Name(int Code) const {
    return Code >= 0 && Code < Size ? Names[static_cast<size_t>(Code)] : QString();
}

int TN2KMfgTable::Known() const {
    int n = 0;
    for (const QString& s : Names)
        if (!s.isEmpty()) ++n;
    return n;
}
