/*
 * Parses and checks the fields of table entries. TableNumber turns typed or loaded text into a
 * bounded number or raises EHNXError. ModbusStatus maps a status byte to its shown text and
 * severity, and IsTableText checks the characters of a text field.
 */
#include "tables/TableFields.h"

quint32 TableNumber(const QString& Caption, const QString& Text, quint32 Max, bool EmptyIsZero) {
    const QString t = Text.trimmed();
    if (t.isEmpty() && EmptyIsZero) return 0;
    // Only plain decimal digits pass, so a sign, a letter or an empty text without EmptyIsZero
    // leaves ok false and is refused.
    bool digits = !t.isEmpty();
    for (QChar c : t)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool ok = false;
    const qulonglong v = digits ? t.toULongLong(&ok) : 0;
    // A number that parses but exceeds Max, e.g. "300" with Max 255, is refused here rather than
    // cast down.
    if (!ok || v > Max)
        throw EHNXError(QStringLiteral("%1 \"%2\" is not 0..%3.").arg(Caption, t).arg(Max));
    return static_cast<quint32>(v);
}

TModbusStatus ModbusStatus(uint8_t Status) {
    switch (Status) {
    case 0: return {QStringLiteral("OK"), msOk};
    case 240: return {QStringLiteral("?"), msUnknown};
    case 250: return {QStringLiteral("SIZE"), msError};
    case 251: return {QStringLiteral("WSLV"), msError};
    case 252: return {QStringLiteral("COM"), msFailure};
    case 253: return {QStringLiteral("SIZE"), msFailure};
    case 254: return {QStringLiteral("CRC"), msFailure};
    case 255: return {QStringLiteral("NRSP"), msFailure};
    default: break;
    }
    // Codes outside the switch show as two upper-case hex digits: 5 gives "E 05" as a warning, 12
    // gives "E 0C" as an error.
    const QString text = QStringLiteral("E %1").arg(Status, 2, 16, QLatin1Char('0')).toUpper();
    return {text, Status <= 11 ? msWarning : msError};
}

bool IsTableText(const QString& Text) {
    for (QChar c : Text) {
        const ushort u = c.unicode();
        // Control characters and anything past printable ASCII, such as a tab or "é", reject the
        // text; an empty text passes.
        if (u < 0x20 || u > 0x7E) return false;
        if (QStringLiteral(",*$!\\^~").contains(c)) return false;
    }
    return true;
}
