#pragma once
// The NMEA 2000 network behind the simulated multiplexer.
//
// TN2KNetwork holds the devices on the bus and answers the tool's NMEA 2000 requests the way
// the multiplexer forwards them. It produces complete lines (no CR LF, checksum included) with
// the delay after the request at which each is to go out; the simulator sends them.
//
//   "$PKWMNR,60928,255"     one "$PKWMNC,R,<NAME>,<sa>" per device (60928,<sa>: that device)
//   "$PKWMNR,126996,<sa>"   "$PKWMNP,A/B/C,..." of the device at <sa> (255: of every device),
//                           each behind "\s:<UID>=<sa>*hh\": the tool files product information
//                           by that tag, so these are tagged whatever the option word says
//   "$PKWMNC,C,<NAME>,<sa>" the device with that NAME claims <sa> (0..251) after the claim's
//                           contention wait (250 ms) and keeps its old address until then;
//                           onto an address already held it is a contest: the lower NAME keeps
//                           the address, the other claims the next free one
//   "$PKWMNI,<sa>,<di>,<si>" device instance (0..255) and system instance (0..15) of the device
//                           at <sa>, at once; announced 250 ms later with its address claim
//
// So an instance change sent to the old address right after a move reaches the device, and
// both announcements show the NAME and address it ends with. Unknown NAMEs and addresses get
// no answer, as on a real bus. Malformed requests (and other PGNs) are refused with a reason
// and get no answer. Other answers go out at once unless the device is slow.
//
// Devices can join (claiming their address, with the same contest) and leave at any time.
//
// Per-device behaviour: normal; slow (product information DelayMs late); silent (claims its address
// but never sends product information); partial (sends only the parts named in Parts, e.g. "AB").
//
// Device file: plain text, one "[Device]" section per device, "Key=Value" lines, '#' or ';'
// comments. Keys: SA (required), Name (16 hex digits) or Manufacturer, Unique, Function, Class,
// DeviceInstance, SystemInstance; N2KVersion, ProductCode, CertLevel, LEN, ModelID, SerialNo,
// SwVersion, ModelVersion; Behaviour (normal, slow, silent, partial), DelayMs, Parts.

#include "nmea/Nmea.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

struct TSimLine {
    TSimLine() = default;
    TSimLine(int Delay, QByteArray Text, std::function<QList<QByteArray>()> Change = {})
        : DelayMs(Delay), Line(std::move(Text)), Apply(std::move(Change)) {}

    int DelayMs = 0; // after the request that caused it
    QByteArray Line;
    // When set, runs as the line is due instead of sending Line: it changes the network then
    // (a device takes its new address only when it claims it) and gives the lines to send.
    std::function<QList<QByteArray>()> Apply;
};

enum TN2KBehaviour : uint8_t { bhNormal, bhSlow, bhSilent, bhPartial };

struct TSimN2KDevice {
    uint8_t SA = 0;
    uint64_t Name = 0; // NAME in the usual bit layout, see MakeName
    QByteArray N2KVersion = "2.100";
    QByteArray ProductCode = "0"; // texts, so a device can send malformed numbers
    QByteArray CertLevel = "1";
    QByteArray LEN = "1";
    QByteArray ModelID, SerialNo, SwVersion, ModelVersion;
    TN2KBehaviour Behaviour = bhNormal;
    int DelayMs = 700;       // answer delay of a slow device
    QByteArray Parts = "AB"; // parts a partial device sends

    uint16_t Manufacturer() const { return static_cast<uint16_t>((Name >> 21) & 0x7FF); }
    uint8_t DevInstance() const { return static_cast<uint8_t>(Name >> 32); }
    uint8_t SysInstance() const { return static_cast<uint8_t>((Name >> 56) & 0x0F); }
};

class TN2KNetwork {
public:
    // The SeaTalk-STNG converter's manufacturer and product code.
    static constexpr uint16_t StngManufacturer = 1851;
    static constexpr uint16_t StngProductCode = 16763;

    explicit TN2KNetwork(const QByteArray& UID = "HNX3A0000001");

    void SetUID(const QByteArray& UID) { FUID = UID; }
    // Replaces the devices with built-in examples (GPS at 1, depth/speed at 35, wind at 105,
    // plotter at 12, heading sensor at 200), plus a SeaTalk-STNG converter at 60 on request.
    void LoadDefaults(bool WithStngConverter = false);
    // Replaces the devices with those of a device file; on failure keeps the old ones and
    // gives the reason with its line number.
    bool LoadFile(const QString& Path, QString* Error);
    bool LoadText(const QByteArray& Text, QString* Error);

    // Handles a sentence from the tool. True when it is one of the requests above; then Out
    // gets the lines to send, or Reject (when given) the reason a malformed one was refused.
    bool Handle(const TSentence& S, QList<TSimLine>& Out, QString* Reject = nullptr);

    // A device joins the bus: its claims (a contest when its address is held).
    QList<QByteArray> Join(const TSimN2KDevice& D);
    // The device at SA leaves the bus silently; false when there is none.
    bool Leave(uint8_t SA);
    // Replaces the devices with Count generated ones at addresses 1, 2, ... (normal devices
    // with distinct NAMEs and product information).
    void LoadGenerated(int Count);

    const QList<TSimN2KDevice>& Devices() const { return FDevices; }
    QList<TSimN2KDevice>& Devices() { return FDevices; }
    // Every device's address: first the senders of position, depth and wind (by device class
    // and function; TTrafficGenerator takes its NMEA 2000 sources in this order), then the rest.
    QList<uint8_t> SourceAddresses() const;
    TSimN2KDevice* DeviceAt(uint8_t SA);

    // Unique number (21 bits), manufacturer code (11 bits), device instance, function, class
    // (7 bits), system instance (4 bits); industry group 4 (marine), self-configurable.
    static uint64_t MakeName(uint32_t Unique, uint16_t Manufacturer, uint8_t DevInstance,
                             uint8_t Function, uint8_t Class, uint8_t SysInstance);
    // "$PKWMNC,R,<NAME>,<sa>" and the three "$PKWMNP" parts of a device.
    static QByteArray ClaimLine(const TSimN2KDevice& D);
    QList<QByteArray> ProductInfoLines(const TSimN2KDevice& D) const;

private:
    void AnswerClaims(int SA, QList<TSimLine>& Out) const;
    void AnswerProductInfo(int SA, QList<TSimLine>& Out) const;
    bool CommandAddress(const TSentence& S, QList<TSimLine>& Out, QString* Reject);
    bool CommandInstance(const TSentence& S, QList<TSimLine>& Out, QString* Reject);
    int FreeAddress(int From) const;
    // The claim of D at SA against whoever holds it; the claims that go out.
    QList<QByteArray> Claim(qsizetype Index, uint8_t SA);
    qsizetype IndexOfDevice(uint64_t Name) const; // by NAME without the instances

    QByteArray FUID;
    QList<TSimN2KDevice> FDevices;
};
