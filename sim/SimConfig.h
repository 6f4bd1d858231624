#pragma once
// The simulated multiplexer's configuration, described as data: each group is a command
// word with its fields and their formats, and one piece of code checks, stores and
// replies to all of them. Values are held in their wire form, keyed by field name.

#include "nmea/Nmea.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

enum TSimFieldFmt : uint8_t {
    sfDec,    // decimal digits, value Min..Max
    sfHex,    // upper-case hexadecimal digits, Min..Max of them
    sfSA,     // NMEA 2000 source address: decimal 0..251 or 255; replied as "-" for 255
    sfTalker, // talker ID: empty, or two letters or digits not starting with 'P'
    sfAlnum,  // Min..Max letters or digits
    sfDigits, // Min..Max decimal digits (an MMSI)
    sfText,   // Min..Max characters of NMEA text
    sfChoice, // one character of Choices; empty allowed when Min is 0
};

struct TSimField {
    const char* Key;
    TSimFieldFmt Fmt;
    quint32 Min;
    quint32 Max;
    quint32 MaxWithoutN2K = 0; // a smaller Max on models without NMEA 2000; 0: the same
    const char* Choices = nullptr;
};

// A configuration group: "$PKWM<word>,C,<fields>" changes it, "$PKWM<word>,R,<fields>"
// reports it.
struct TSimGroup {
    TPKWMCmd Kind;
    const char* Word; // "$PKWMSP"
    bool N2KOnly;
    QList<TSimField> Fields;
};

const QList<TSimGroup>& SimGroups();
const TSimGroup* FindSimGroup(TPKWMCmd Kind);

// Entry layouts of the routing table, a Modbus table entry (after "X") and an AIS MOB entry.
const QList<TSimField>& SimRouteFields();
const QList<TSimField>& SimModbusFields();
const QList<TSimField>& SimMobFields();

constexpr int SimMaxRoutes = 50;
constexpr int SimMaxModbus = 30;
constexpr int SimMaxMobs = 8;

// Checks one value against its field; returns why it is refused, or an empty text.
QByteArray CheckSimField(const TSimField& F, const QByteArray& Value, bool N2K);
// Checks Values against Fields (count and each value); returns the reason or an empty text.
QByteArray CheckSimFields(const QList<TSimField>& Fields, const QList<QByteArray>& Values,
                          bool N2K);

struct TSimEntry {
    QList<QByteArray> Fields; // as the change sentence carries them
    QByteArray Status;        // Modbus: two hex digits; AIS MOB: one character
};

struct TSimDataSource {
    QByteArray Input; // "1" to "4", "N", or empty for none
    quint64 Name = 0;
};

class TSimConfig {
public:
    // Factory settings.
    static TSimConfig Defaults();
    // Reads an INI-style profile over the current values. Sections: [Config] with the group
    // field names as keys, [Routes], [Modbus], [Mob] with numbered entries in change-sentence
    // form (Modbus and MOB entries may add the status as a last field), Mode and SlaveAddr in
    // [Modbus], [DataSources] 0..2 = source[,NAME], [WiFi] SSID, Password, Channel.
    bool LoadProfile(const QString& Path, bool N2K, QString* Error);

    QByteArray Text(const QByteArray& Key) const { return Values.value(Key); }
    // A numeric value by its field format (decimal or hexadecimal); 0 when unknown.
    quint64 Number(const QByteArray& Key) const;

    // Stores a group's values when they pass the checks; returns the reason otherwise.
    QByteArray SetGroup(const TSimGroup& G, const QList<QByteArray>& Fields, bool N2K);
    // "$PKWM<word>,R,<values>" without checksum.
    QByteArray Reply(const TSimGroup& G) const;
    QByteArray DataSourceReply(int Slot) const;
    QByteArray ModbusModeReply() const;
    // The whole readout series in order, without the closing "$PKWMRDY".
    QList<QByteArray> Readout(bool N2K) const;

    // The status the multiplexer reports for a Modbus entry after polling its slave.
    static QByteArray PollStatus(const TSimEntry& E);

    QHash<QByteArray, QByteArray> Values;
    QList<TSimEntry> Routes;
    QList<TSimEntry> Modbus;
    QList<TSimEntry> Mobs;
    TSimDataSource DataSources[3];
    quint32 ModbusMode = 0;
    quint32 ModbusSlvAddr = 1;
    QByteArray SSID = "Harbinet-12345678";
    QByteArray Password = "TideMark";
    quint32 Channel = 6;
};
