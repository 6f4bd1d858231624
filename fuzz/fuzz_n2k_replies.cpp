// The NMEA 2000 replies the multiplexer forwards: address claims ("$PKWMNC") and the parts of
// product information ("$PKWMNP"), one per input line. A claim is taken only when its fields
// are exactly what it says (R, 16 hex digits, an address 0..254) and the device table then
// holds the last NAME claimed at each address; product information never stores more than a
// field's length, a number is the field's value or "unknown", and a part touches only its own
// fields.
// With the first byte odd the same lines arrive while a scan runs (its requests sent to a
// loopback socket that nobody reads; the second byte of a product information line is the
// address it comes from, and a line "T" lets the scan's wait run out): the scan lists only
// devices claimed in this input, each once, and it always comes to an end.
#include "FuzzCheck.h"
#include "link/Comms.h"
#include "n2k/N2KDevice.h"
#include "n2k/N2KDeviceList.h"
#include "nmea/Nmea.h"

#include <QTimer>
#include <QUdpSocket>
#include <array>
#include <set>

namespace {
bool Number(const QByteArray& Text, qulonglong Invalid, qulonglong Value) {
    bool ok = false;
    const qulonglong v = Text.trimmed().toULongLong(&ok, 10);
    return Value == (ok && v < Invalid ? v : Invalid);
}
bool InfoText(const QByteArray& Stored, const QByteArray& Field) {
    return Stored == Field.trimmed().left(32);
}

// A link the scan can send on: UDP to a socket of our own on loopback.
TComm& ScanComm() {
    static QUdpSocket sink;
    static TComm comm(nullptr, false);
    if (comm.CommMode == cmClosed) {
        sink.bind(QHostAddress::LocalHost, 0);
        comm.UDPLocalPort = 0;
        comm.OpenPort(cmUDP, QStringLiteral("127.0.0.1:%1").arg(sink.localPort()), 0);
        FUZZ_CHECK(comm.CommMode == cmUDP);
    }
    return comm;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    FuzzApplication();
    static TComm Comm(nullptr, false); // never opened: the list sends nothing while idle
    static TN2KDeviceList idle(Comm);  // made once: its manufacturer table is costly to load
    // Waits that never run out by themselves: the input says when time passes.
    static TN2KDeviceList scanning(ScanComm(), TN2KTimings{60000, 60000, 60000, 1});
    static QTimer* const wait = scanning.findChild<QTimer*>();
    FUZZ_CHECK(wait != nullptr);
    const auto timePasses = [&] {
        if (wait->isActive()) QMetaObject::invokeMethod(wait, "timeout");
    };
    const bool scan = Data[0] & 1;
    TN2KDeviceList& list = scan ? scanning : idle;
    list.Clear();
    if (scan) list.Scan();
    std::array<TName, 255> claimed{};
    std::set<TName> names; // every NAME claimed in this input
    for (const QByteArray& raw : FuzzBytes(Data + 1, Size - 1).split('\n')) {
        if (raw.isEmpty()) continue;
        const bool claim = raw[0] & 1;
        const TSentence s((claim ? "$PKWMNC," : "$PKWMNP,") + raw.mid(1), QByteArray());
        if (claim) {
            const std::optional<TAddressClaim> c = ParseAddressClaim(s);
            if (c) {
                FUZZ_CHECK(s.Field(1) == "R" && s.Field(2).size() == 16);
                FUZZ_CHECK(NameText(c->Name) == s.Field(2).toUpper());
                FUZZ_CHECK(s.Field(3).toUInt() == c->SA);
                claimed[c->SA] = c->Name;
                names.insert(c->Name);
            }
            list.ProcessNmea(s);
            continue;
        }
        if (scan && raw == "T") {
            timePasses();
            continue;
        }
        if (scan && raw.size() > 1) {
            // The answering device's address is in the line's tag block.
            const QByteArray tag = "\\s:HNX1#" + QByteArray::number(uint8_t(raw[1]), 16) + "\\";
            list.ProcessNmea(TSentence(tag + "$PKWMNP," + raw.mid(2), "HNX1"));
        }
        TDeviceInfo d;
        d.ModelID = "E12345"; // a part number, so part C may replace it
        const TDeviceInfo before = d;
        const char part = StoreProductInfo(s, d);
        FUZZ_CHECK(part == (s.Field(1).isEmpty() ? 0 : s.Field(1)[0]));
        FUZZ_CHECK(d.N2KVersion.size() <= 5 && d.ModelID.size() <= 32 && d.SwVersion.size() <= 32 &&
                   d.ModelVersion.size() <= 32 && d.SerialNo.size() <= 32);
        if (part == 'A') {
            FUZZ_CHECK(d.N2KVersion == s.Field(3).left(5));
            FUZZ_CHECK(Number(s.Field(4), 0xFFFF, d.ProductCode));
            FUZZ_CHECK(Number(s.Field(5), 255, d.CertLvl) && Number(s.Field(6), 255, d.LEN));
            FUZZ_CHECK(d.ModelID == before.ModelID && d.SerialNo.isEmpty() &&
                       d.SwVersion.isEmpty());
        } else if (part == 'B') {
            FUZZ_CHECK(InfoText(d.ModelID, s.Field(2)) && InfoText(d.SerialNo, s.Field(3)));
            FUZZ_CHECK(d.ProductCode == 0 && d.N2KVersion.isEmpty() && d.SwVersion.isEmpty());
        } else if (part == 'C') {
            FUZZ_CHECK(InfoText(d.SwVersion, s.Field(2)) && InfoText(d.ModelVersion, s.Field(3)));
            FUZZ_CHECK(d.ModelID == before.ModelID); // the NAME is not the converter's
            FUZZ_CHECK(d.ProductCode == 0 && d.SerialNo.isEmpty());
        } else {
            FUZZ_CHECK(d.ModelID == before.ModelID && d.ProductCode == 0 && d.SwVersion.isEmpty() &&
                       d.SerialNo.isEmpty() && d.N2KVersion.isEmpty());
        }
    }
    if (scan) {
        // Each request is repeated once and then given up: the scan ends after a bounded
        // number of ticks, whatever it was told.
        for (int tick = 0; list.Scanning() && tick < 4 * 255 + 8; ++tick)
            timePasses();
        FUZZ_CHECK(!list.Scanning());
        std::set<const TDeviceInfo*> listed;
        for (const PDeviceInfo& d : list.Devices()) {
            FUZZ_CHECK(names.count(d->Name) == 1);
            FUZZ_CHECK(listed.insert(d).second);
        }
        return 0;
    }
    // Product information is ignored while no scan runs; the claims are what the table holds.
    FUZZ_CHECK(list.Count() == 0);
    for (uint8_t sa = 0; sa < 255; ++sa) {
        FUZZ_CHECK(list.DeviceTable(sa).Name == claimed[sa]);
        if (claimed[sa] != 0) FUZZ_CHECK(list.DeviceTable(sa).SA == sa);
    }
    return 0;
}
