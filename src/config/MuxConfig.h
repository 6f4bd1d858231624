#pragma once
// TMuxConfig: the tool's copy of the connected multiplexer's configuration.
//
// The scalar settings are plain public members; which reply, command and file key each one
// belongs to is described once, as data, in protocol/ConfigGroups.h (walk that table rather
// than naming members one by one). The bit words' bits are in protocol/FlagWords.h.
//
// The three tables keep their capacities through the add operations, which return a
// negative code instead of raising (the caller says "Routing table is full", "Modbus table
// is full" or "MOB table is full"). A file load may append beyond them on purpose.
//
// Notifications are Qt signals: OnRoutingChange / OnModbusChange / OnMobChange after a change
// of a table (the grids redraw), OnSettingsChange when the scalar settings or the data
// sources were replaced as a whole (end of a readout, a loaded file, an NMEA 2000 address or
// instance reply), so a view refreshes its controls. Everything runs on the thread that owns
// the session; there is no locking.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>

// The 64-bit NMEA 2000 NAME; 0 means none.
using TName = quint64;

// One routing-table entry.
struct TRoute {
    QByteArray Address;  // talker and formatter, at most 5 characters
    uint16_t Inputs = 0; // bit 0..3 inputs 1..4, bit 4 conversions, bit 5 host, bit 7 NMEA 2000
    uint8_t Divisor = 0; // 0 none
    uint16_t Route = 0;  // bit 0 output 1, bit 1 output 2, bit 2 SeaTalk, bit 4 WiFi, bit 5 host
    TName Name = 0;      // NMEA 2000 device the entry is limited to
    uint8_t SA = 255;    // source address captured from or chosen with; 255 none
};

// One Modbus-table entry: a slave register polled and reported as an XDR measurement.
struct TModbus {
    uint8_t Slave = 0;
    uint16_t Reg = 0;
    char RType = 'H';     // 'H' holding, 'I' input register
    char DType = 'I';     // 'I' int16, 'U' uint16, 'L' int32, 'F' float (the last two: 2 registers)
    uint8_t Rev = 0;      // 1: reversed register order
    uint8_t Prec = 0;     // 0..9
    char XdrType = 0;     // transducer type letter; 0 none
    char XdrUnit = 0;     // unit letter; 0 none
    QByteArray XdrID;     // at most 15 characters
    uint8_t Status = 240; // last status reported by the multiplexer; 240 not yet reported
};

// One AIS MOB-table entry.
struct TMob {
    QByteArray MMSI;   // at most 9 characters
    char Status = 'V'; // 'A' alarm active
};

// One data-source slot: 0 main heading, 1 rotating heading, 2 rotating wind.
struct TDataSrc {
    char Input = 0; // '1'..'4' an NMEA 0183 input, 'N' the NMEA 2000 device Name; else none
    TName Name = 0;
};

class TMuxConfig : public QObject {
    Q_OBJECT
public:
    // Table capacities of the add operations.
    enum : int { MaxRoutes = 50, MaxModbus = 30, MaxMobs = 8, DataSrcSlots = 3 };
    // Codes of the add operations.
    enum : int { AddOk = 0, RouteFull = -1, ModbusFull = -2, MobFull = -3, DataSrcBadID = -4 };
    // Maximum lengths of the texts; longer texts are cut to them.
    enum : int { TalkIDLen = 2, UIDLen = 12, AddressLen = 5, XdrIDLen = 15, MMSILen = 9 };

    explicit TMuxConfig(QObject* Parent = nullptr);
    ~TMuxConfig() override;

    // Port speeds (positions in "4800" .. "115200"); input 4 and output 1 share one.
    quint32 BaudIn1 = 0, BaudIn2 = 0, BaudIn3 = 0, BaudIn4Out1 = 0, BaudOut2 = 0;
    quint32 PrioTimeout = 0;                                   // position in "1 sec." .. "30 sec."
    QByteArray TalkID1, TalkID2, TalkID3, TalkID4, TalkIDConv; // 0 or 2 characters
    QByteArray UID; // unique ID, also the key of the multiplexer's source tags
    quint32 DefRouteOut1 = 0, DefRouteOut2 = 0; // default-route bit words
    quint32 ModeIn1 = 0, ModeIn2 = 0, ModeIn3 = 0, ModeIn4 = 0;
    quint32 ModeOut1 = 0, ModeOut2 = 0; // "Host Data": "No", "Yes", "Override"
    quint32 PrioIn1 = 0, PrioIn2 = 0, PrioIn3 = 0, PrioIn4 = 0, PrioN2K = 0;
    quint32 Options = 0, Conversions = 0, N2kOptions = 0; // bit words
    quint32 ModbusMode = 0;                               // 0 off, 1 master, 2 slave
    quint32 ModbusSlvAddr = 0;                            // 1..247
    quint32 DevFuncHost = 0, DevFuncIn1 = 0, DevFuncIn2 = 0, DevFuncIn3 = 0, DevFuncIn4 = 0,
            DevFuncConv = 0;
    quint32 SAHost = 0, SAIn1 = 0, SAIn2 = 0, SAIn3 = 0, SAIn4 = 0, SAConv = 0; // 255: none
    quint32 DIHost = 0, DIIn1 = 0, DIIn2 = 0, DIIn3 = 0, DIIn4 = 0, DIConv = 0;

    QList<TRoute> RoutingTable;
    QList<TModbus> ModbusTable;
    QList<TMob> MOBTable;
    std::array<TDataSrc, DataSrcSlots> DataSrcTable{};

    // The NAME the NMEA 2000 device list records for a source address (0 when none); the
    // route capture asks it. Empty until a device list is attached: every NAME is then 0.
    std::function<TName(uint8_t SA)> NameForSA;

    // --- table operations ---------------------------------------------------------------
    // RouteFull at 50 entries; else appends (Address cut to 5, Divisor kept in 8 bits).
    int RouteAdd(const QByteArray& Address, uint16_t Inputs, uint16_t Divisor, uint16_t Route,
                 TName Name, uint8_t SA);
    // A captured sentence: merges Inputs into the entry of the same address and SA, or
    // appends one routed to WiFi and host with the NAME recorded for SA.
    int RouteCapture(const QByteArray& Address, uint16_t Inputs, uint8_t SA);
    void RouteClear();
    int ModbusAdd(uint8_t Slave, uint16_t Reg, char RType, char DType, uint8_t Rev, uint8_t Prec,
                  char XdrType, char XdrUnit, const QByteArray& XdrID, uint8_t Status);
    int ModbusAdd(const TModbus& Entry);
    void ModbusClear();
    // Every status back to 240 ("?"), once the table was stored.
    void ModbusClearStatus();
    int MobAdd(const QByteArray& MMSI, char Status);
    void MobClear();
    // DataSrcBadID for a slot above 2; no notification.
    int DataSrcAdd(uint8_t ID, char AInput, TName AName);
    void DataSrcClear();
    // The three tables and the data sources, as a new readout, a closed link and a finished
    // firmware update do.
    void ClearTables();

Q_SIGNALS:
    void OnRoutingChange();
    void OnModbusChange();
    void OnMobChange();
    void OnSettingsChange();
};
