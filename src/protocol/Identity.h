#pragma once
// The capability word of the connected multiplexer and what the window offers for each model.

#include <QByteArray>
#include <QStringList>
#include <cstdint>

// Capability word, bit 0 the least significant.
enum : uint16_t {
    CapsInterfaceMask = 0x0007, // interface kind, copied to MuxInterface
    CapsN2K = 0x0010,           // an NMEA 2000 interface is present
    CapsSignatureMask = 0xE000, // these three bits must read 101 ...
    CapsSignature = 0xA000,     // ... or the multiplexer is not one this tool supports
};

// Interface kinds that get special treatment; the others are all treated alike.
enum : int {
    MuxIfEthernet = 2, // firmware updates only over TCP
    MuxIfWiFi = 3,     // WiFi menu on a serial link, WiFi column in the routing grid
};

// Reads a capability word written in hexadecimal digits (at most 8; the low 16 bits count).
// False, with Caps untouched, for anything else. The version reply passes only a field of
// exactly four characters.
bool ParseCapabilities(const QByteArray& Text, uint16_t& Caps);

inline bool CapsSignatureValid(uint16_t Caps) {
    return (Caps & CapsSignatureMask) == CapsSignature;
}
inline int CapsInterface(uint16_t Caps) {
    return Caps & CapsInterfaceMask;
}
inline bool CapsHasN2K(uint16_t Caps) {
    return (Caps & CapsN2K) != 0;
}

// Item lists of the input-mode selector of input 1 and of the four priority selectors. The
// value exchanged with the multiplexer is the position in these lists.
QStringList InputModeItems(bool HasN2K);
QStringList PriorityItems(bool HasN2K);

// Everything the window adapts to the model, derived from one valid capability word.
struct TMuxModel {
    uint16_t Caps = 0;
    int Interface = -1;
    bool HasN2K = false; // NMEA 2000 tab, lblN2KInput, cbPrioN2K, chbRouteN2KOut1, gfN2K
    bool WiFi = false;   // routing grid flag gfWiFi
    bool SerialLink = false;
    // The WiFi menu is shown for a WiFi model on a serial link and hidden for a WiFi model on
    // any other link; other models leave the menu as it is.
    bool WiFiMenuVisible() const { return WiFi && SerialLink; }
    QStringList ModeIn1Items; // items of cbModeIn1
    QStringList PrioItems;    // items of cbPrioIn1 .. cbPrioIn4
};
TMuxModel MuxModelFor(uint16_t Caps, bool SerialLink);
