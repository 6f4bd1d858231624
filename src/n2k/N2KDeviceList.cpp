#include "n2k/N2KDeviceList.h"

#include "link/Comms.h"
#include "nmea/Errors.h"
#include "nmea/Nmea.h"
#include <QCoreApplication>

namespace {

constexpr uint32_t PgnAddressClaim = 60928;
constexpr uint32_t PgnProductInfo = 126996;

} // namespace

TN2KDeviceList::TN2KDeviceList(TComm& Comm, const TN2KTimings& Timings, QObject* Parent)
    : QObject(Parent), Comm(Comm), Timings(Timings) {
    FMfgTable.LoadResource();
    // A coarse timer may add 5 % to every 50 ms pause of a scan.
    ReqTimer.setTimerType(Qt::PreciseTimer);
    connect(&ReqTimer, &QTimer::timeout, this, &TN2KDeviceList::Tick);
}

void TN2KDeviceList::Scan() {
    FScanState = scAddrClm;
    Clear();
    Request(PgnAddressClaim, 255);
    ReqTimer.start(Timings.AddrClaimMs);
}

void TN2KDeviceList::Stop() {
    ReqTimer.stop();
    FRequestSA = NoSA;
}

void TN2KDeviceList::Clear() {
    FDeviceTable.fill(TDeviceInfo{});
    FDevices.clear();
    Q_EMIT DeviceChange();
}

void TN2KDeviceList::ProcessNmea(const TSentence& S) {
    if (S.Command == PKWMNC)
        AddressClaim(S);
    else if (S.Command == PKWMNP)
        ProductInfo(S);
}

PDeviceInfo TN2KDeviceList::GetDeviceInfo(TName Name) {
    for (PDeviceInfo d : FDevices)
        if (SameDevice(d->Name, Name)) return d;
    return nullptr;
}

// $PKWMNC,R,<NAME: 16 hex digits>,<source address>
void TN2KDeviceList::AddressClaim(const TSentence& S) {
    const std::optional<TAddressClaim> c = ParseAddressClaim(S);
    if (!c) return;
    TDeviceInfo& rec = FDeviceTable[c->SA];
    if (rec.Name == c->Name) return;
    // A new device, not one whose instances changed.
    if (NameSerial(rec.Name) != NameSerial(c->Name) && FScanState == scIdle) FScanState = scNew;
    // The product information stays: it describes whoever completed it here until the next
    // scan clears the table.
    rec.SA = c->SA;
    rec.Name = c->Name;
    Q_EMIT DeviceChange();
}

// $PKWMNP,A,<not read>,<N2K version>,<product code>,<certification level>,<LEN>
// $PKWMNP,B,<model ID>,<serial number>
// $PKWMNP,C,<software version>,<model version>
// The source tag of the multiplexer names the device that answered.
void TN2KDeviceList::ProductInfo(const TSentence& S) {
    if (FScanState != scProdInfo) return;
    const char part = S.Field(1).isEmpty() ? 0 : S.Field(1)[0];
    if (S.SA != NoSA && S.SA == FRequestSA) {
        TDeviceInfo& rec = FDeviceTable[S.SA];
        if (part == 'C') ReqTimer.stop();
        StoreProductInfo(S, rec);
        if (part == 'C') {
            FDevices.append(&rec);
            Q_EMIT DeviceChange();
        }
    }
    if (part != 'C') return;
    // Any part C ends the wait, also one from another address: the scan moves on.
    const bool converter = S.SA < 255 &&
                           NameManufacturer(FDeviceTable[S.SA].Name) == StngManufacturer &&
                           FDeviceTable[S.SA].ProductCode == StngProductCode;
    FRequestSA = NextClaimed();
    if (FRequestSA == NoSA) {
        ReqTimer.stop();
        FScanState = scIdle;
    } else {
        ReqTimer.start(Timings.NextMs);
        FScanState = scNext;
    }
    Q_EMIT DeviceChange();
    // Last, so a receiver that waits for the multiplexer meets a scan already moved on.
    if (converter) Q_EMIT ConverterFound();
}

void TN2KDeviceList::Tick() {
    if (Comm.CommMode == cmClosed || FScanState == scIdle) {
        ReqTimer.stop();
        FRequestSA = NoSA;
    } else {
        switch (FScanState) {
        case scAddrClm:
            FRequestSA = FirstClaimed();
            if (FRequestSA == NoSA) {
                FScanState = scIdle;
            } else {
                FScanState = scProdInfo;
                RequestProductInfo();
                ReqTimer.start(Timings.RequestMs);
            }
            break;
        case scProdInfo:
            if (RequestRetry > 0) {
                --RequestRetry;
                Request(PgnProductInfo, FRequestSA);
            } else {
                // Given up: this device stays out of Devices.
                FRequestSA = NextClaimed();
                if (FRequestSA == NoSA)
                    FScanState = scIdle;
                else
                    RequestProductInfo();
            }
            break;
        case scNext:
            FScanState = scProdInfo;
            RequestProductInfo();
            ReqTimer.start(Timings.RequestMs);
            break;
        case scIdle:
        case scNew: break;
        }
    }
    if (FScanState == scIdle) ReqTimer.stop();
    Q_EMIT DeviceChange();
}

uint32_t TN2KDeviceList::FirstClaimed() {
    NameTabGetIdx = 0;
    if (FDeviceTable[0].Name != 0) return 0;
    return NextClaimed();
}

uint32_t TN2KDeviceList::NextClaimed() {
    while (NameTabGetIdx < 254) {
        ++NameTabGetIdx;
        if (FDeviceTable[NameTabGetIdx].Name != 0) return NameTabGetIdx;
    }
    return NoSA;
}

void TN2KDeviceList::RequestProductInfo() {
    RequestRetry = static_cast<uint32_t>(Timings.Retries);
    Request(PgnProductInfo, FRequestSA);
}

void TN2KDeviceList::Request(uint32_t PGN, uint32_t SA) {
    try {
        Comm.SendNmea("$PKWMNR," + QByteArray::number(PGN) + ',' + QByteArray::number(SA));
    } catch (const EHNXError&) {
        // The session learns of a broken link from its own sends; the scan just pauses, as
        // with a closed link, until the next Scan.
        ReqTimer.stop();
        FRequestSA = NoSA;
    }
}

QString TN2KDeviceList::StatusText(const QString& Current) const {
    switch (FScanState) {
    case scIdle:
        return FDevices.isEmpty()
                   ? QCoreApplication::translate("TN2KDeviceList", "No NMEA 2000 devices found")
                   : QCoreApplication::translate("TN2KDeviceList", "Device count: %1").arg(Count());
    case scAddrClm:
        return FDevices.isEmpty()
                   ? QCoreApplication::translate("TN2KDeviceList", "Scanning NMEA 2000 network...")
                   : Current;
    case scProdInfo:
        return QCoreApplication::translate("TN2KDeviceList", "Retrieving Product info (%1)...")
            .arg(Count());
    case scNext: return Current;
    case scNew:
        return QCoreApplication::translate("TN2KDeviceList",
                                           "New NMEA 2000 device(s) detected, please refresh");
    }
    return Current;
}
