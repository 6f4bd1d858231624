#pragma once
// The multiplexer's firmware version and the tool's own version.

#include <QByteArray>
#include <QString>
#include <cstdint>

struct TMuxVersion {
    int32_t Major = 0;
    int32_t Minor = 0;
    uint32_t Patchlevel = 0;
    friend bool operator==(const TMuxVersion&, const TMuxVersion&) = default;
};

// A component counts only when a '.' follows it: "3.18.2" gives 3.18.0, "3.18.2.7" gives
// 3.18.2. The first component that is not a decimal number ends the parse; the others stay 0.
TMuxVersion ParseMuxVersion(const QByteArray& Text);

// The oldest firmware this tool can configure is 3.16.
bool IsMuxFirmwareSupported(const TMuxVersion& Version);

// The tool's own version as "major.minor.release".
QString GetAppVersion();
