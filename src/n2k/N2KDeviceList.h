#pragma once
// TN2KDeviceList: what the tool knows about the devices on the multiplexer's NMEA 2000
// network, and the timer-driven scan that asks them for their product information.
//
//   Scan()        clears the table, sends "$PKWMNR,60928,255" (every address claim) and
//                 after AddrClaimMs asks the claimed addresses in ascending order, one at a
//                 time, with "$PKWMNR,126996,<sa>": a request and up to three repetitions
//                 RequestMs apart; NextMs after a device's part C the next one is asked.
//   ProcessNmea() the dispatcher hands over every "$PKWM" sentence; address claims are
//                 recorded in every state (a new device while idle turns the state to
//                 scNew), product information only while a scan waits for it.
//   Devices()     the devices whose product information completed, in completion order.
//
// DeviceChange is emitted after every change and every scan tick, so a window can redraw
// from Devices(), ScanState() and StatusText(). ConverterFound is emitted synchronously
// while a part C of a SeaTalk-STNG converter is handled, after the scan has moved on.
//
// The requests go straight to TComm::SendNmea: they are neither logged nor awaited.

#include "n2k/N2KDevice.h"
#include "n2k/N2KMfgTable.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <array>

class TComm;

enum TScanState : uint8_t {
    scIdle = 0,     // no scan runs
    scAddrClm = 1,  // address claims requested; collecting them
    scProdInfo = 2, // product information of RequestSA requested; waiting for it
    scNext = 3,     // one device complete; the next request follows shortly
    scNew = 4,      // no scan runs, and a new device has claimed an address since the last
};

// Waits of the scan; tests may shorten them, the tool uses these.
struct TN2KTimings {
    int AddrClaimMs = 500; // after "$PKWMNR,60928,255"
    int RequestMs = 500;   // between a product-information request and its repetition
    int NextMs = 50;       // after a part C, before the next device is asked
    int Retries = 3;       // repetitions of a request
};

class TN2KDeviceList : public QObject {
    Q_OBJECT
public:
    static constexpr uint32_t NoSA = 255;

    explicit TN2KDeviceList(TComm& Comm, const TN2KTimings& Timings = {},
                            QObject* Parent = nullptr);

    void Scan();
    // The link closed: no request of this scan goes out any more (on this link or the next);
    // the state stays where the scan was.
    void Stop();
    // A scan runs: it asks, or waits for, an answer. scNew is no scan.
    bool Scanning() const {
        return (FScanState != scIdle && FScanState != scNew) || ReqTimer.isActive();
    }
    // Empties every record (SA 255) and Devices; the scan state stays.
    void Clear();
    void ProcessNmea(const TSentence& S);
    // The first listed device that is Name's device whatever its instances; null when none.
    PDeviceInfo GetDeviceInfo(TName Name);

    TScanState ScanState() const { return FScanState; }
    int Count() const { return static_cast<int>(FDevices.size()); }
    const QList<PDeviceInfo>& Devices() const { return FDevices; }
    const TDeviceInfo& DeviceTable(uint8_t SA) const { return FDeviceTable[SA < 255 ? SA : 0]; }
    const TN2KMfgTable& MfgTable() const { return FMfgTable; }
    TN2KMfgTable& MfgTable() { return FMfgTable; }
    // The manufacturer name of a device.
    QString Manufacturer(const TDeviceInfo& D) const { return FMfgTable[NameManufacturer(D.Name)]; }
    uint32_t RequestSA() const { return FRequestSA; }
    bool TimerActive() const { return ReqTimer.isActive(); }
    void SetTimings(const TN2KTimings& T) { Timings = T; }

    // The text a device list window shows for the current state, given the one it shows
    // now (some states leave it as it is).
    QString StatusText(const QString& Current) const;

Q_SIGNALS:
    void DeviceChange();
    void ConverterFound();

private:
    void Tick();
    void AddressClaim(const TSentence& S);
    void ProductInfo(const TSentence& S);
    uint32_t FirstClaimed();
    uint32_t NextClaimed();
    void Request(uint32_t PGN, uint32_t SA);
    void RequestProductInfo();

    TComm& Comm;
    TN2KTimings Timings;
    QTimer ReqTimer{this}; // a child, so a test can find it and make time pass
    uint32_t NameTabGetIdx = 0;
    uint32_t FRequestSA = NoSA;
    uint32_t RequestRetry = 0;
    TScanState FScanState = scIdle;
    std::array<TDeviceInfo, 255> FDeviceTable;
    TN2KMfgTable FMfgTable;
    QList<PDeviceInfo> FDevices;
};
