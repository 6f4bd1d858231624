#pragma once
// How the simulated multiplexer answers what the tool sends. It checks each received line
// strictly (characters, checksum, command word, field count and every value) and says why
// it refuses a line; a refused line changes nothing. A refused change ("C" sentence of a
// group, a data source, the Modbus mode or address, the WiFi settings) is still answered,
// with the values kept, as a device answers every change; other refused lines get no
// answer. The answers are returned with their delays; the simulator applies the faults and
// sends them.

#include "sim/MemoryDump.h"
#include "sim/N2KNetwork.h"
#include "sim/SimConfig.h"

#include <QByteArray>
#include <QList>
#include <optional>

struct TSimOptions;

struct TSimReaction {
    QByteArray Reject;        // why the line was refused; empty when accepted (a refused
                              // change still has its answer in Lines, with Ack set)
    QList<TSimLine> Lines;    // answers with their delays
    bool Ack = false;         // the answers acknowledge a change (late or missing on purpose)
    bool Version = false;     // the answer is the version reply
    bool TableWrite = false;  // a routing or Modbus table write: "$PKWMRDY" once it goes quiet
    bool TableClear = false;  // the write was the clear, which the first entry follows
    int Stats = -1;           // 1 or 0: switch the statistics reports on or off
    bool KeepAlive = false;   // "$PKWMCF,A"
    bool LiveChanged = false; // the UID, the option word or the NMEA 2000 addresses changed
    bool EnterLoader = false; // "$PKWMRESET": restart into the bootloader
    std::optional<TDumpRequest> Dump;
};

// The capability word the model reports ("A012" for an Ethernet model with NMEA 2000), or
// the raw text the options give.
QByteArray SimCapsText(const TSimOptions& O);
QByteArray SimDeviceName(const TSimOptions& O);
QByteArray SimVersionReply(const TSimOptions& O);

class TSimProtocol {
public:
    TSimProtocol(const TSimOptions& Options, TSimConfig& Config, TN2KNetwork& Network);

    TSimReaction Handle(const QByteArray& Line, bool RequireChecksum);
    // Restores the factory settings; the unique ID stays.
    void FactoryReset();

private:
    using THandler = void (TSimProtocol::*)(const QList<QByteArray>&, TSimReaction&);
    struct TWord {
        const char* Word;
        THandler Fn;
    };
    static const TWord Words[];

    static QByteArray CheckLine(const QByteArray& Line, const TSentence& S, bool RequireChecksum);
    void Group(const TSimGroup& G, const QList<QByteArray>& F, TSimReaction& R);
    void SettleAddresses();

    void Version(const QList<QByteArray>& F, TSimReaction& R);
    void Readout(const QList<QByteArray>& F, TSimReaction& R);
    void DataSource(const QList<QByteArray>& F, TSimReaction& R);
    void Modbus(const QList<QByteArray>& F, TSimReaction& R);
    void Route(const QList<QByteArray>& F, TSimReaction& R);
    void Mob(const QList<QByteArray>& F, TSimReaction& R);
    void Stats(const QList<QByteArray>& F, TSimReaction& R);
    void WiFi(const QList<QByteArray>& F, TSimReaction& R);
    void Reset(const QList<QByteArray>& F, TSimReaction& R);

    const TSimOptions& Opt;
    TSimConfig& Conf;
    TN2KNetwork& Net;
};
