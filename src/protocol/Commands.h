#pragma once
// The configuration commands: "$PKWM<word>,C,<values>" of a group formatted from the model
// (one walk of its ConfigGroups row), the table entries, and the sequences that store the
// tables and send the whole configuration. The sequences talk through ICommandLink, which
// the session provides; they raise ETimeOut "Multiplexer does not respond" when an awaited
// answer does not come, and skip the remaining steps.

#include "config/MuxConfig.h"
#include "protocol/ConfigGroups.h"

#include <QByteArray>
#include <QList>

// What the sequences need of the session.
class ICommandLink {
public:
    virtual ~ICommandLink() = default;
    // Sends one sentence (checksum and line end are added on the way).
    virtual void SendCommand(const QByteArray& S) = 0;
    // Waits for a sentence of Kind or PKWMRDY, dispatching received lines meanwhile; raises
    // ETimeOut after the response time.
    virtual void AwaitResponse(TPKWMCmd Kind) = 0;
    // A pause that dispatches nothing, so the entries go out at the device's pace.
    virtual void Pause(int Ms) = 0;
    // The busy cursor.
    virtual void SetBusy(bool Busy) = 0;
    // The model has NMEA 2000: the full send includes the NMEA 2000 groups.
    virtual bool HasN2K() const = 0;
};

// "$PKWMSP,C,0,1,2,3,5"; the data sources have their own formatter.
QByteArray FormatCommand(const TConfigGroup& G, const TMuxConfig& C);
QByteArray FormatCommand(TConfigGroupId Id, const TMuxConfig& C);
// A data-source slot as the full send writes it: "$PKWMDS,C,<slot>,N,<NAME>" for "N" (also
// with NAME 0), "$PKWMDS,C,<slot>,<1..4>" for an input, else "$PKWMDS,C,<slot>".
QByteArray FormatDataSource(int Slot, const TDataSrc& D);
// The slot with its NAME, whatever its source: "$PKWMDS,C,<slot>,<source>,<NAME>".
QByteArray FormatDataSourceWithName(int Slot, const TDataSrc& D);
// "$PKWMRTE,C,GPRMC,01,0,30,0000000000000000"
QByteArray FormatRoute(const TRoute& R);
// "$PKWMMB,C,X,1,100,H,I,,1,P,B,ENG"
QByteArray FormatModbus(const TModbus& M);
// "$PKWMMOB,C,970123456"
QByteArray FormatMob(const TMob& M);

// Entries the multiplexer cannot hold: a route whose address is not 5 characters (the
// readout could never bring it back) and an AIS MOB entry whose MMSI is not 9 digits. The
// stores leave them out and return their numbers (from 1), so the caller can say so.
bool RouteStorable(const TRoute& R);
bool MobStorable(const TMob& M);

// Clear, one sentence per entry 5 ms apart, then the two waits for PKWMRDY.
QList<int> StoreRoutingTable(ICommandLink& L, const TMuxConfig& C);
// The same for the Modbus table; every status then reads "?" (240).
void StoreModbusTable(ICommandLink& L, TMuxConfig& C);
// Clear, 100 ms, one sentence per entry 5 ms apart; nothing is awaited.
QList<int> StoreMobTable(ICommandLink& L, const TMuxConfig& C);

// Rows left out by the stores of a full send.
struct TSendReport {
    QList<int> RoutesSkipped;
    QList<int> MobsSkipped;
};
// Every group of the full send in order, each waiting for its acknowledgement (the NMEA 2000
// groups only with NMEA 2000), the three tables, then the data sources 10 ms apart.
// Raises ETimeOut at the first command left unanswered; Report holds what was skipped.
void SendConfiguration(ICommandLink& L, TMuxConfig& C, TSendReport& Report);
