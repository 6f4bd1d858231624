// The records and the checks of typed settings, without a network.
#include "network/XportSettings.h"

#include <gtest/gtest.h>

namespace {

// Builds a fake discovery reply of Size zero bytes (default XPortQueryReplySize), with Code at
// offset 3 and a six-byte MAC at offsets 24 to 29, so each test varies only the code or the
// length.
QByteArray Reply(uint8_t Code, int Size = XPortQueryReplySize) {
    QByteArray r(Size, '\0');
    r[3] = char(Code);
    const char mac[] = {0x00, 0x20, 0x4A, 0x12, 0x34, 0x56};
    // The bound keeps writes inside r when Size is short; with Size 29 the loop stops after i = 4,
    // and the MAC loses its last byte.
    for (int i = 0; i < 6 && 24 + i < Size; ++i)
        r[24 + i] = mac[i];
    return r;
}

} // namespace

// Only the right code at the default length yields a line; the same code one byte short (29) or
// one byte long (31) yields nothing, just as 0xF8 at the right length does.
TEST(XPortRecords, FoundLineOnlyForAWholeDiscoveryReply) {
    // The line is the sender's address, two spaces, then bytes 24 to 29 as upper-case hex pairs
    // joined by hyphens, in parentheses.
    EXPECT_EQ(FormatFoundLine(QStringLiteral("192.168.1.20"), Reply(0xF7)),
              QStringLiteral("192.168.1.20  (00-20-4A-12-34-56)"));
    EXPECT_FALSE(FormatFoundLine(QStringLiteral("1.2.3.4"), Reply(0xF8)));
    EXPECT_FALSE(FormatFoundLine(QStringLiteral("1.2.3.4"), Reply(0xF7, 29)));
    EXPECT_FALSE(FormatFoundLine(QStringLiteral("1.2.3.4"), Reply(0xF7, 31)));
}

TEST(XPortRecords, FactoryDefaultAndResetRecords) {
    // The default record is 124 bytes, all zero except the offsets listed below.
    const QByteArray d = TXPortSetup0::FactoryDefault().ToBytes();
    ASSERT_EQ(d.size(), 124);
    QByteArray expect(124, '\0');
    const std::pair<int, uint8_t> set[] = {
        {3, 0xFD},  {11, 0x2D}, {20, 0x4C}, {21, 0x0B}, {22, 0x02}, {24, 0x7E}, {25, 0x27},
        {26, 0x7E}, {27, 0x27}, {28, 0xFF}, {29, 0xFF}, {30, 0xFF}, {31, 0xFF}, {32, 0xCC},
        {33, 0x01}, {36, 0x0D}, {37, 0x0A}, {38, 0xF7}, {39, 0x30}};
    for (auto [off, v] : set)
        expect[off] = char(v);
    // Comparing hex text instead of raw bytes makes a failure print both records readably.
    EXPECT_EQ(d.toHex(), expect.toHex());

    // 0x77 fills every byte, so any byte the reset touches stands out from the rest.
    QByteArray ext(130, '\x77');
    ext[3] = char(0xD3);
    // Byte 120 starts with bits 0x20 and 0x01 set.
    ext[120] = char(0x20 | 0x01);
    const QByteArray back = XPortResetExt(ext);
    for (int i = 0; i < 130; ++i) {
        // After XPortResetExt, byte 1 becomes 0x01, byte 3 goes from 0xD3 to 0xC3, and byte 120
        // goes from 0x21 to 0x81 (0x20 cleared, 0x80 set, 0x01 kept); bytes 0 and 2 and all the
        // rest keep 0x77.
        const uint8_t want = i == 1 ? 0x01 : i == 3 ? 0xC3 : i == 120 ? 0x81 : 0x77;
        EXPECT_EQ(uint8_t(back[i]), want) << "byte " << i;
    }
    // The second reset record depends on no input: a fixed 8-byte head, then zeros.
    const QByteArray second = XPortResetExt2();
    EXPECT_EQ(second.size(), 130);
    EXPECT_EQ(second.left(8).toHex(), QByteArray("000100c700060100"));
    // 122 is 130 minus the 8 head bytes, so every byte after the head must be zero.
    EXPECT_EQ(second.mid(8).count('\0'), 122);
}

// IsUdp and Mask are read straight from the raw record bytes, without GetSettings.
TEST(XPortRecords, ProtocolAndMaskAsRead) {
    TXPortSetup0 s;
    // The test pins 0xCD as UDP and 0xC4 as not UDP in byte 32.
    s.B[32] = 0xCD;
    EXPECT_TRUE(s.IsUdp());
    s.B[32] = 0xC4;
    EXPECT_FALSE(s.IsUdp());
    s.B[10] = 8;
    EXPECT_EQ(FormatIPv4(s.Mask()), QStringLiteral("255.255.255.0"));
    s.B[10] = 0;
    EXPECT_EQ(FormatIPv4(s.Mask()), QStringLiteral("255.255.255.255"));
    s.B[10] = 200; // nonsense from a module: no mask rather than a shift past the word
    EXPECT_EQ(FormatIPv4(s.Mask()), QStringLiteral("0.0.0.0"));
}

// Every check of the settings dialog, in its order; the first error names the field.
TEST(XPortSettings, ValidationTable) {
    // Holds one dialog input and the field expected to fail; HostBits is checked only for rows
    // that GetSettings accepts.
    struct Row {
        const char *IP, *Mask, *Gateway, *Port;
        bool Udp, Directed;
        const char* Dest;
        TNetField Expect;
        int HostBits; // when accepted
    };
    const Row rows[] = {
        {"192.168.1.10", "255.255.255.0", "192.168.1.1", "10110", false, false, "", nfNone, 8},
        {"192.168.1.0", "255.255.255.0", "0.0.0.0", "10110", false, false, "", nfIP, 0},
        {"192.168.1.255", "255.255.255.0", "0.0.0.0", "10110", false, false, "", nfIP, 0},
        {"0.0.0.0", "255.255.255.252", "0.0.0.0", "1", false, false, "", nfNone, 2},
        {"0.0.0.0", "0.0.0.0", "0.0.0.0", "1", false, false, "", nfNone, 32},
        {"10.1.0.0", "255.255.0.0", "0.0.0.0", "1", false, false, "", nfIP, 0},
        {"10.1.0.1", "255.255.0.0", "0.0.0.0", "1", false, false, "", nfNone, 16},
        {"192.168.1.10", "255.0.255.0", "0.0.0.0", "1", false, false, "", nfMask, 0},
        {"192.168.1.10", "255.255.255", "0.0.0.0", "1", false, false, "", nfMask, 0},
        {"192.168.1.256", "255.255.255.0", "0.0.0.0", "1", false, false, "", nfIP, 0},
        {"192.168.1.+1", "255.255.255.0", "0.0.0.0", "1", false, false, "", nfIP, 0},
        {"192.168.1.10", "255.255.255.0", "1.2.3", "1", false, false, "", nfGateway, 0},
        {"192.168.1.10", "255.255.255.0", "0.0.0.0", "x", false, false, "", nfPort, 0},
        {"192.168.1.10", "255.255.255.0", "0.0.0.0", "70000", false, false, "", nfPort, 0},
        {"192.168.1.10", "255.255.255.0", "0.0.0.0", "-1", false, false, "", nfPort, 0},
        {"192.168.1.10", "255.255.255.0", "0.0.0.0", "65535", true, true, "10.0.0.9", nfNone, 8},
        {"192.168.1.10", "255.255.255.0", "0.0.0.0", "1", true, true, "10.0.0", nfDest, 0},
        // The destination is not read for broadcast.
        {"192.168.1.10", "255.255.255.0", "0.0.0.0", "1", true, false, "junk", nfNone, 8},
    };
    for (const Row& r : rows) {
        // Each failure is labelled with its row's inputs, since the rows share one set of
        // assertions.
        SCOPED_TRACE(std::string(r.IP) + " " + r.Mask + " " + r.Gateway + " " + r.Port);
        TNetworkInput in;
        in.IP = QString::fromLatin1(r.IP);
        in.Mask = QString::fromLatin1(r.Mask);
        in.Gateway = QString::fromLatin1(r.Gateway);
        in.Port = QString::fromLatin1(r.Port);
        in.Udp = r.Udp;
        in.Directed = r.Directed;
        in.Dest = QString::fromLatin1(r.Dest);
        // A fresh record for each row, so nothing written by an earlier row can make a later one
        // pass.
        TXPortSetup0 s;
        QString why;
        // GetSettings returns the first failing field, or nfNone, and puts the message in why.
        EXPECT_EQ(GetSettings(in, s, &why), r.Expect);
        if (r.Expect == nfNone) {
            EXPECT_EQ(s.HostBits(), r.HostBits);
            // An accepted entry round-trips: ShowSettings gives back the same IP, mask and port
            // text as typed.
            EXPECT_EQ(ShowSettings(s).IP, in.IP);
            EXPECT_EQ(ShowSettings(s).Mask, in.Mask);
            EXPECT_EQ(ShowSettings(s).Port, in.Port);
            // The single Port field sets both the local and the remote port.
            EXPECT_EQ(s.LocalPort(), s.RemotePort());
            EXPECT_EQ(s.IsUdp(), r.Udp);
        } else if (QByteArray(r.Port) == "70000" || QByteArray(r.Port) == "-1") {
            EXPECT_EQ(why, PortRangeError); // not stored as 4464
        } else {
            EXPECT_EQ(why, NetworkInputError);
        }
    }
}

TEST(XPortSettings, ProtocolBytes) {
    TNetworkInput in;
    in.Udp = true;
    TXPortSetup0 s;
    ASSERT_EQ(GetSettings(in, s), nfNone);
    // The test pins the 12 bytes from offset 28 for a UDP entry left at its defaults.
    EXPECT_EQ(s.ToBytes().mid(28, 12).toHex(), QByteArray("ffffffffcc01000000000030"));
    // A UDP entry that is not directed shows destination 0.0.0.0.
    EXPECT_FALSE(ShowSettings(s).Directed);
    EXPECT_EQ(ShowSettings(s).Dest, QStringLiteral("0.0.0.0"));
    in.Udp = false;
    ASSERT_EQ(GetSettings(in, s), nfNone);
    // Running GetSettings again with TCP on the same record rewrites those bytes, so no UDP value
    // is left over from the previous call.
    EXPECT_EQ(s.ToBytes().mid(28, 12).toHex(), QByteArray("00000000c000000000000000"));
}

TEST(XPortSettings, AssignIPTable) {
    struct Row {
        const char *MAC, *IP;
        TAssignField Expect;
    };
    const Row rows[] = {
        {"00-20-4A-12-34-56", "10.0.0.1", afNone}, {"00-20-4A-12-34-56", "0.0.0.0", afNone},
        {"00-20-4A-12-34-56", "10.0.0.255", afIP}, {"00-20-4A-12-34-56", "10.0.0.0", afIP},
        {"00-20-4A-12-34-56", "0.1.2.3", afIP},    {"00-20-4A-12-34-56", "255.1.2.3", afIP},
        {"00-20-4A-12-34-56", "10.0.0", afIP},     {"00:20:4A:12:34:56", "10.0.0.1", afMAC},
        {"00-20-4A-12-34-5", "10.0.0.1", afMAC},   {"00-20-4A-12-34-5G", "10.0.0.1", afIP},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.MAC) + " " + r.IP);
        TXPortSetIP set;
        EXPECT_EQ(BuildSetIP(QString::fromLatin1(r.MAC), QString::fromLatin1(r.IP), set), r.Expect);
    }
    TXPortSetIP set;
    ASSERT_EQ(BuildSetIP(QStringLiteral("00-20-4A-12-34-56"), QStringLiteral("10.0.0.1"), set),
              afNone);
    EXPECT_EQ(set.ToBytes().toHex(), QByteArray("000000fc49502d534554555000003456") + "0a000001");
    // Parse reads a serialized record back; the IP survives the round trip.
    const auto back = TXPortSetIP::Parse(set.ToBytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->IP, set.IP);
}

TEST(XPortSettings, VerificationTarget) {
    TXPortSetup0 s;
    s.Set4(TXPortSetup0::oIP, {10, 0, 0, 5});
    const QString host = QStringLiteral("10.0.0.4");
    EXPECT_EQ(VerificationTarget(host, s, true), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(VerificationTarget(host, s, false), host);
    s.Set4(TXPortSetup0::oIP, {0, 0, 0, 0});
    EXPECT_EQ(VerificationTarget(host, s, true), host);
}
