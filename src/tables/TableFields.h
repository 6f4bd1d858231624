#pragma once
// The typed and loaded numbers of the table entries: a number that does not fit its field
// is refused with the field's range, never narrowed into another value (a slave of 300
// must not become 44). Also the texts the tables show that do not depend on drawing.

#include "nmea/Errors.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The value of Text (decimal digits only) when it lies in 0..Max; else raises EHNXError
// "<Caption> "<Text>" is not 0..<Max>.". An empty text is 0 when EmptyIsZero, else refused.
quint32 TableNumber(const QString& Caption, const QString& Text, quint32 Max,
                    bool EmptyIsZero = false);

// Severity of a Modbus status, for its colour.
enum TModbusStatusKind : uint8_t { msOk, msUnknown, msWarning, msError, msFailure };
struct TModbusStatus {
    QString Text;
    TModbusStatusKind Kind;
};
// 0 "OK", 240 "?", 250 "SIZE", 251 "WSLV", 252 "COM", 253 "SIZE", 254 "CRC", 255 "NRSP",
// others "E %0.2X".
TModbusStatus ModbusStatus(uint8_t Status);

// Characters a text field of a table entry may hold: printable NMEA text without the
// characters that end or split a sentence (",", "*", "$", "!", "\", "^", "~").
bool IsTableText(const QString& Text);
