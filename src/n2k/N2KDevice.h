#pragma once
// One NMEA 2000 device as the tool knows it, the 64-bit NAME, and the product-information
// and address-claim replies the multiplexer forwards.

#include "config/MuxConfig.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

class TSentence;

// Views of the NAME of an address claim (ISO 11783-5 layout; TName is its 64 bits).
// Unique number (bits 0..20) and manufacturer code (bits 21..31).
inline uint32_t NameSerial(TName N) {
    return static_cast<uint32_t>(N);
}
inline uint16_t NameManufacturer(TName N) {
    return static_cast<uint16_t>((N >> 21) & 0x7FF);
}
inline uint8_t NameDevInstance(TName N) {
    return static_cast<uint8_t>(N >> 32);
}
// System instance: the low 4 bits of the top byte.
inline uint8_t NameSysInstance(TName N) {
    return static_cast<uint8_t>((N >> 56) & 0x0F);
}
// 16 upper-case hex digits, as a NAME travels as text.
QByteArray NameText(TName N);
// Equal apart from the device and system instances, which the user may change at any time:
// the same physical device.
bool SameDevice(TName A, TName B);
// N with other instances (device instance 0..255, system instance 0..15).
TName WithInstances(TName N, uint8_t DevInstance, uint8_t SysInstance);

struct TDeviceInfo {
    uint8_t SA = 255;
    TName Name = 0;
    QByteArray N2KVersion;    // at most 5 characters
    uint16_t ProductCode = 0; // 0xFFFF: the reply's field was not a number
    QByteArray ModelID;       // at most 32 characters
    QByteArray SwVersion;     // at most 32 characters
    QByteArray ModelVersion;  // at most 32 characters
    QByteArray SerialNo;      // at most 32 characters
    uint8_t CertLvl = 0;      // 255: not a number
    uint8_t LEN = 0;          // load equivalency in 50 mA units; 255: not a number
};
using PDeviceInfo = TDeviceInfo*;

// "$PKWMNC,R,<NAME>,<sa>": the NAME and address, or nothing when the claim is malformed
// (not "R", a NAME of other than 16 hex digits, an address that is not 0..254).
struct TAddressClaim {
    TName Name = 0;
    uint8_t SA = 0;
};
std::optional<TAddressClaim> ParseAddressClaim(const TSentence& S);

// Stores part A, B or C of "$PKWMNP" into D. Returns the part letter, or 0 when the sentence
// has no part letter. Missing fields read as empty texts (numbers then as not numbers).
char StoreProductInfo(const TSentence& S, TDeviceInfo& D);

// A model ID that is a part number: at least 4 characters, a capital letter, then digits,
// then spaces only ("E12345").
bool IsPartNumber(const QByteArray& ModelID);

// The manufacturer code and product code of the SeaTalk-STNG converter.
inline constexpr uint16_t StngManufacturer = 1851;
inline constexpr uint16_t StngProductCode = 16763;
