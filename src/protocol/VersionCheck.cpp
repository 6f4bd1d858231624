#include "protocol/VersionCheck.h"

#include <QStringList>

#ifndef HNX_VERSION
#define HNX_VERSION ""
#endif

namespace {

// Decimal with an optional sign, nothing else; false when the text is not such a number or
// does not fit 32 bits.
bool ToInt32(const QByteArray& Text, int32_t& Value) {
    bool ok = false;
    const int v = Text.toInt(&ok, 10);
    if (!ok || Text.trimmed().size() != Text.size()) return false;
    Value = v;
    return true;
}

} // namespace

TMuxVersion ParseMuxVersion(const QByteArray& Text) {
    TMuxVersion v;
    QByteArray rest = Text;
    int32_t parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf('.');
        if (dot < 0) break;
        if (!ToInt32(rest.left(dot), parts[i])) break;
        rest = rest.mid(dot + 1);
        if (i == 0) v.Major = parts[0];
        if (i == 1) v.Minor = parts[1];
        if (i == 2) v.Patchlevel = static_cast<uint32_t>(parts[2]);
    }
    return v;
}

bool IsMuxFirmwareSupported(const TMuxVersion& Version) {
    // Compared unsigned, as the firmware's own version record is.
    const auto major = static_cast<uint32_t>(Version.Major);
    const auto minor = static_cast<uint32_t>(Version.Minor);
    return major > 3 || (major == 3 && minor >= 16);
}

QString GetAppVersion() {
    const QStringList parts = QStringLiteral(HNX_VERSION).split(QLatin1Char('.'));
    if (parts.size() < 3) return {};
    int n[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        n[i] = parts[i].toInt(&ok);
        if (!ok) return {};
    }
    return QStringLiteral("%1.%2.%3").arg(n[0]).arg(n[1]).arg(n[2]);
}
