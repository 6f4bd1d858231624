// The device server's answers: any bytes as a discovery reply, a setup record, an extended
// record or an IP assignment. Properties: a found line only for a whole reply, with the MAC
// as sent; a record shown and taken back changes no byte the settings do not own and shows
// the same again; records keep their sizes.
#include "FuzzCheck.h"
#include "network/XportSettings.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray in = FuzzBytes(Data, Size);

    const auto line = FormatFoundLine(QStringLiteral("10.0.0.1"), in);
    FUZZ_CHECK(line.has_value() == (in.size() == 30 && uint8_t(in[3]) == 0xF7));
    if (line) {
        const QString mac = line->section(QLatin1Char('('), 1).chopped(1);
        FUZZ_CHECK(mac.size() == 17);
        const QStringList groups = mac.split(QLatin1Char('-'));
        FUZZ_CHECK(groups.size() == 6);
        for (int i = 0; i < 6; ++i)
            FUZZ_CHECK(groups[i].toUInt(nullptr, 16) == uint8_t(in[24 + i]));
    }

    const TXPortSetup0 read = TXPortSetup0::FromBytes(in);
    const TNetworkInput shown = ShowSettings(read);
    TXPortSetup0 back = read;
    if (GetSettings(shown, back) == nfNone) {
        static const int owned[] = {10, 16, 17, 18, 19, 24, 25, 26, 27, 28,
                                    29, 30, 31, 32, 33, 39, 4,  5,  6,  7};
        for (int i = 0; i < XPortSetupSize; ++i) {
            if (std::find(std::begin(owned), std::end(owned), i) == std::end(owned))
                FUZZ_CHECK(back.B[size_t(i)] == read.B[size_t(i)]);
        }
        const TNetworkInput again = ShowSettings(back);
        FUZZ_CHECK(again.IP == shown.IP && again.Mask == shown.Mask &&
                   again.Gateway == shown.Gateway && again.Port == shown.Port &&
                   again.Udp == shown.Udp && again.Directed == shown.Directed &&
                   again.Dest == shown.Dest);
    }

    const QByteArray ext = XPortResetExt(in);
    FUZZ_CHECK(ext.size() == XPortExtSize);
    for (int i = 4; i < qMin<qsizetype>(in.size(), XPortExtSize); ++i)
        if (i != 120) FUZZ_CHECK(ext[i] == in[i]);

    // The MAC bytes and the address are taken as sent; the rest is the fixed frame.
    if (const auto set = TXPortSetIP::Parse(in)) {
        FUZZ_CHECK(set->ToBytes().mid(14) == in.mid(14));
        FUZZ_CHECK(set->ToBytes().mid(3, 9) == in.mid(3, 9));
    }
    return 0;
}
