// The NMEA 2000 replies the multiplexer forwards: address claims ("$PKWMNC") and the parts of
// product information ("$PKWMNP"), one per input line. A claim is taken only when its fields
// are exactly what it says (R, 16 hex digits, an address 0..254) and the device table then
// holds the last NAME claimed at each address; product information never stores more than a
// field's length, a number is the field's value or "unknown", and a part touches only its own
// fields.
#include "FuzzCheck.h"
#include "link/Comms.h"
#include "n2k/N2KDevice.h"
#include "n2k/N2KDeviceList.h"
#include "nmea/Nmea.h"

#include <array>

namespace {
bool Number(const QByteArray& Text, qulonglong Invalid, qulonglong Value) {
    bool ok = false;
    const qulonglong v = Text.trimmed().toULongLong(&ok, 10);
    return Value == (ok && v < Invalid ? v : Invalid);
}
bool InfoText(const QByteArray& Stored, const QByteArray& Field) {
    return Stored == Field.trimmed().left(32);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static TComm Comm(nullptr, false); // never opened: the list sends nothing while idle
    static TN2KDeviceList list(Comm);  // made once: its manufacturer table is costly to load
    list.Clear();
    std::array<TName, 255> claimed{};
    for (const QByteArray& raw : FuzzBytes(Data, Size).split('\n')) {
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
            }
            list.ProcessNmea(s);
            continue;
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
            FUZZ_CHECK(d.ModelID == before.ModelID && d.SerialNo.isEmpty() && d.SwVersion.isEmpty());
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
    // Product information is ignored while no scan runs; the claims are what the table holds.
    FUZZ_CHECK(list.Count() == 0);
    for (uint8_t sa = 0; sa < 255; ++sa) {
        FUZZ_CHECK(list.DeviceTable(sa).Name == claimed[sa]);
        if (claimed[sa] != 0) FUZZ_CHECK(list.DeviceTable(sa).SA == sa);
    }
    return 0;
}
