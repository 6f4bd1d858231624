#pragma once
// The simulator's settings: identity, configuration, live data, links, strictness and the
// faults it commits on purpose. Every command-line option of hnxsim has a field here.

#include "sim/SimBootloader.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Misbehaviour on purpose. Zero or false everywhere: a well-behaved multiplexer.
struct TSimFaults {
    bool NoVersionReply = false; // "$PKWMVER" is not answered
    bool NoAcks = false;         // change sentences and table clears get no answer
    int AckDelayMs = 0;          // answers to changes and table clears come this late
    int GarbageEvery = 0;        // every Nth line sent is preceded by a few garbage bytes
    int OverlongEvery = 0;       // every Nth line sent is preceded by a 300-byte line
    bool SplitLines = false;     // every line goes out in two TCP segments / UDP datagrams
    int CrOnlyEvery = 0;         // every Nth line sent ends in CR without LF
    int DisconnectAfter = 0;     // the TCP client is dropped after N lines sent to it
    int FloodRate = 0;           // live data at this many lines per second (overrides LiveRate)
    bool LoaderNoAnnounce = false; // the bootloader never sends "$PKWMLDR"
    bool LoaderTwice = false;      // each "$PKWMLDR" goes out twice in one write
    int ReadoutCutAfter = 0;       // > 0: the configuration series stops after this many
                                   // lines, without "$PKWMRDY"
    TSimLoaderFaults Loader;       // the bootloader's faults; a drop happens once
    bool Silent = false;           // nothing is answered and nothing is sent
};

// The simulated model's host interface: bits 0 to 2 of the capability word.
enum TSimInterface : uint8_t { siUSB = 1, siEthernet = 2, siWiFi = 3 };

struct TSimOptions {
    // Identity
    TSimInterface Interface = siUSB;
    bool N2K = true;                // NMEA 2000 interface present (capability bit 4)
    QByteArray Version = "3.18.2";  // firmware version text
    int VersionDot = 0; // 1: written "3.18.2." as some firmware does; 0: "3.18.2"
    QByteArray DeviceName;          // empty: derived from the model ("Harbinet-3E", ...)
    QByteArray Serial = "12345678"; // serial number
    QByteArray Caps;                // capability field sent as is; empty: derived from the model
    QByteArray UID;                 // unique ID; empty: the profile's, else "HNX3A0000001"

    // Bootloader ("$PKWMRESET" restarts into it)
    uint8_t LoaderHardwareID = 0x10; // announced in "$PKWMLDR": 0x1x AVR class, 0x2x ARM class
    int LoaderAnnounceMs = 3000;     // "$PKWMLDR" again after this long without a request
    bool StartInLoader = false;      // starts in its bootloader, as after a failed update

    // Configuration
    QString ProfileFile;    // INI-style initial configuration; empty: built-in defaults
    int TableQuietMs = 100; // "$PKWMRDY" this long after the last table entry (3x after a clear)

    // Live data
    int LiveRate = -1;          // generated lines per second; 0: none; -1: real time
    QString ReplayFile;         // play this record or log back instead of generating
    double ReplaySpeed = 1;     // the record's pauses divided by this
    quint32 Seed = 1;           // generator seed
    int StatsIntervalMs = 1000; // period of "$PKWMSTAT" reports while switched on
    int BurstEverySec = 0;      // mean seconds between bursts of live data; 0: none

    // NMEA 2000 network
    QString N2KDeviceFile;      // devices behind the multiplexer; empty: built-in examples
    bool StngConverter = false; // add a SeaTalk-STNG converter to the network
    int N2KDeviceCount = -1;    // >= 0: this many generated devices instead (SA 1, 2, ...)
    int N2KChurnMs = 0;         // > 0: every period the last device leaves or comes back

    // Memory dump, also on "$PKWMDUMP,<address>,<size>"
    quint32 DumpAddress = 0x1000;
    quint32 DumpSize = 0x100;
    int DumpAfterMs = -1; // >= 0: send a dump this long after each new client

    // Links opened by Start()
    QString TcpAddress = QStringLiteral("127.0.0.1");
    int TcpPort = 10110; // -1: no TCP server
    int UdpPort = -1;    // -1: no UDP
    QString UdpPeerHost = QStringLiteral("127.0.0.1");
    int UdpPeerPort = 0; // 0: answer whoever sent the last datagram
    bool Pty = false;
    int PtyByteRate = 0; // bytes per second on the pseudo-terminal; 0: unlimited

    // The Ethernet model's device server (hnxsim starts it with --xport)
    bool XPort = false;
    int XPortPort = 30718;
    int XPortCount = 1;                                 // modules at address, address + 1, ...
    QString XPortAddress = QStringLiteral("127.0.0.1"); // the first module's address
    uint8_t XPortFault = 0;                             // TSimXPortFault of every module
    int XPortChaosSeed = -1; // >= 0: replies replaced by misbehaviour (TSimXPort::RunRandomChaos)

    // Strictness and records
    bool RequireChecksum = false; // refuse sentences without "*hh" (typed ones have none)
    QString TranscriptFile;       // every received line with its time stamp
    bool Verbose = false;         // hnxsim prints every received line
    TSimFaults Faults;
    int ChaosSeed = -1; // >= 0: events injected at random moments (TSimChaos)
};
