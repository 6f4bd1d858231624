/*
 * Reads the capability word and derives from it the model description the window adapts to,
 * including the item lists of the input-mode and priority selectors.
 */
#include "protocol/Identity.h"

#include <QCoreApplication>

#include <cctype>

// The digit check comes first, so toUInt always sees 1..8 hexadecimal digits. The result is masked
// to 16 bits: "1A0F3" gives 0xA0F3.
bool ParseCapabilities(const QByteArray& Text, uint16_t& Caps) {
    if (Text.isEmpty() || Text.size() > 8) return false;
    for (char c : Text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    Caps = static_cast<uint16_t>(Text.toUInt(nullptr, 16) & 0xFFFF);
    return true;
}

QStringList InputModeItems(bool HasN2K) {
    QStringList items{QStringLiteral("NMEA"),
                      QStringLiteral("NMEA (ERR)"),
                      QStringLiteral("NMEA (CR/LF)"),
                      QStringLiteral(QT_TRANSLATE_NOOP("TSettingItems", "Text to NMEA")),
                      QStringLiteral(QT_TRANSLATE_NOOP("TSettingItems", "Text to PTXT")),
                      QStringLiteral(QT_TRANSLATE_NOOP("TSettingItems", "Plain Text")),
                      QStringLiteral("SeaTalk")};
    // Appended last, so positions 0..6 mean the same on every model, and NMEA 2000 models add
    // position 7.
    if (HasN2K) items << QStringLiteral("SeaTalk-STNG");
    return items;
}

QStringList PriorityItems(bool HasN2K) {
    QStringList items{QStringLiteral("--"), QStringLiteral("1"), QStringLiteral("2"),
                      QStringLiteral("3"), QStringLiteral("4")};
    // Position 0 is "--"; NMEA 2000 models add positions 5..10 for the values 5 through 200.
    if (HasN2K)
        items << QStringLiteral("5") << QStringLiteral("10") << QStringLiteral("20")
              << QStringLiteral("50") << QStringLiteral("100") << QStringLiteral("200");
    return items;
}

// The signature is not checked here; a caller tests CapsSignatureValid before building the model.
TMuxModel MuxModelFor(uint16_t Caps, bool SerialLink) {
    TMuxModel m;
    m.Caps = Caps;
    m.Interface = CapsInterface(Caps);
    m.HasN2K = CapsHasN2K(Caps);
    m.WiFi = m.Interface == MuxIfWiFi;
    m.SerialLink = SerialLink;
    m.ModeIn1Items = InputModeItems(m.HasN2K);
    m.PrioItems = PriorityItems(m.HasN2K);
    return m;
}
