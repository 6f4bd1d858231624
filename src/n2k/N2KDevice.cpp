/*
 * Turns the multiplexer's address-claim and product-information sentences into device records, and
 * handles the 64-bit NAME: its text form, comparing two NAMEs without their instance fields, and
 * replacing those fields. Numbers that do not fit become a sentinel rather than being wrapped, and
 * texts are trimmed and cut to the record's widths.
 */
#include "n2k/N2KDevice.h"

#include "nmea/Nmea.h"

#include <algorithm>

namespace {

constexpr qsizetype MaxVersionText = 5;
constexpr qsizetype MaxInfoText = 32;

bool IsHex(char C) {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}

// A decimal number up to Max, else Invalid: a value that does not fit is unknown, never
// wrapped into another.
template <class T> T ReadNumber(const QByteArray& Text, T Invalid) {
    bool ok = false;
    const qulonglong v = Text.trimmed().toULongLong(&ok, 10);
    // With Invalid 255, "300" and "255" both read as 255 and "12" as 12; text that is not a number
    // also gives Invalid.
    return ok && v < Invalid ? static_cast<T>(v) : Invalid;
}

QByteArray InfoText(const QByteArray& Field) {
    return Field.trimmed().left(MaxInfoText);
}

} // namespace

// Bits 32..39 hold the device instance and bits 56..59 the system instance; clearing them leaves
// the rest of the NAME.
constexpr TName InstanceBits = (0xFFull << 32) | (0x0Full << 56);

QByteArray NameText(TName N) {
    // Padded on the left to 16 digits, so 0x1234 becomes "0000000000001234".
    return QByteArray::number(static_cast<qulonglong>(N), 16).toUpper().rightJustified(16, '0');
}

bool SameDevice(TName A, TName B) {
    return (A & ~InstanceBits) == (B & ~InstanceBits);
}

TName WithInstances(TName N, uint8_t DevInstance, uint8_t SysInstance) {
    return (N & ~InstanceBits) | (TName(DevInstance) << 32) | (TName(SysInstance & 0x0F) << 56);
}

std::optional<TAddressClaim> ParseAddressClaim(const TSentence& S) {
    if (S.FieldCount() < 4 || S.Field(1) != "R") return std::nullopt;
    const QByteArray name = S.Field(2);
    // Exactly 16 hex digits, so the value read below always fits the 64 bits.
    if (name.size() != 16 || !std::all_of(name.begin(), name.end(), IsHex)) return std::nullopt;
    bool ok = false;
    const uint sa = S.Field(3).toUInt(&ok, 10);
    if (!ok || sa > 254) return std::nullopt;
    return TAddressClaim{name.toULongLong(nullptr, 16), static_cast<uint8_t>(sa)};
}

char StoreProductInfo(const TSentence& S, TDeviceInfo& D) {
    const QByteArray part = S.Field(1);
    if (part.isEmpty()) return 0;
    switch (part[0]) {
    case 'A':
        D.N2KVersion = S.Field(3).left(MaxVersionText);
        D.ProductCode = ReadNumber<uint16_t>(S.Field(4), 0xFFFF);
        D.CertLvl = ReadNumber<uint8_t>(S.Field(5), 255);
        D.LEN = ReadNumber<uint8_t>(S.Field(6), 255);
        break;
    case 'B':
        D.ModelID = InfoText(S.Field(2));
        D.SerialNo = InfoText(S.Field(3));
        break;
    case 'C':
        D.SwVersion = InfoText(S.Field(2));
        D.ModelVersion = InfoText(S.Field(3));
        // These devices report a part number as model ID; their model version names them.
        if (NameManufacturer(D.Name) == StngManufacturer && IsPartNumber(D.ModelID))
            D.ModelID = InfoText(S.Field(3));
        break;
    default: break;
    }
    return part[0];
}

bool IsPartNumber(const QByteArray& ModelID) {
    if (ModelID.size() < 4 || ModelID[0] < 'A' || ModelID[0] > 'Z') return false;
    qsizetype i = 1;
    while (i < ModelID.size() && ModelID[i] >= '0' && ModelID[i] <= '9')
        ++i;
    // A capital with no digit after it, as in "EX12", is not a part number; "E12345" and "E123  "
    // are.
    if (i == 1) return false;
    return std::all_of(ModelID.begin() + i, ModelID.end(), [](char c) { return c == ' '; });
}
