/*
 * Builds and parses the device server's byte records, and converts IPv4 addresses between text,
 * octets and 32-bit numbers. Every request and answer carries its code in byte 3. The setup record
 * is kept as its 124 raw bytes, and each setter changes only its own offsets, so every other byte
 * read from the module is written back unchanged. The settings conversion relies on ParseIPv4 and
 * MaskLength for its checks, and discovery relies on FormatFoundLine for its checks.
 */
#include "network/XportRecords.h"

#include <QStringList>

QByteArray XPortHeader(uint8_t Code) {
    QByteArray b(XPortHeaderSize, '\0');
    b[3] = char(Code);
    return b;
}

int XPortCodeOf(const QByteArray& Bytes) {
    // A shorter array gives -1, which matches no code, since every code is a byte.
    return Bytes.size() < XPortHeaderSize ? -1 : int(uint8_t(Bytes[3]));
}

std::optional<TIPv4> ParseIPv4(const QString& Text) {
    const QStringList parts = Text.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    TIPv4 ip{};
    for (int i = 0; i < 4; ++i) {
        const QString& p = parts[i];
        // Digits only: no sign, no spaces, no hexadecimal; at most three of them.
        if (p.isEmpty() || p.size() > 3) return std::nullopt;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        // toInt cannot fail here: at most three digits are allowed, so the largest value is 999
        // and only the range check remains.
        const int v = p.toInt();
        if (v > 255) return std::nullopt;
        ip[size_t(i)] = uint8_t(v);
    }
    return ip;
}

QString FormatIPv4(const TIPv4& IP) {
    return QStringLiteral("%1.%2.%3.%4").arg(IP[0]).arg(IP[1]).arg(IP[2]).arg(IP[3]);
}

quint32 IPv4ToInt(const TIPv4& IP) {
    return quint32(IP[0]) << 24 | quint32(IP[1]) << 16 | quint32(IP[2]) << 8 | IP[3];
}

TIPv4 IntToIPv4(quint32 V) {
    return {uint8_t(V >> 24), uint8_t(V >> 16), uint8_t(V >> 8), uint8_t(V)};
}

std::optional<QString> FormatFoundLine(const QString& SenderIP, const QByteArray& Reply) {
    if (Reply.size() != XPortQueryReplySize || XPortCodeOf(Reply) != xcQueryReply)
        return std::nullopt;
    QString mac;
    // Bytes 24 to 29 of the reply become upper-case two-digit hex groups joined by dashes. This is
    // the form GetMAC and BuildSetIP expect.
    for (int i = 24; i < 30; ++i) {
        if (i > 24) mac += QLatin1Char('-');
        mac += QStringLiteral("%1").arg(uint8_t(Reply[i]), 2, 16, QLatin1Char('0')).toUpper();
    }
    return SenderIP + QStringLiteral("  (") + mac + QLatin1Char(')');
}

TXPortSetup0 TXPortSetup0::FromBytes(const QByteArray& Bytes) {
    TXPortSetup0 s;
    // A shorter array leaves the missing bytes zero; bytes beyond 124 are dropped.
    for (int i = 0; i < XPortSetupSize && i < Bytes.size(); ++i)
        s.B[size_t(i)] = uint8_t(Bytes[i]);
    return s;
}

QByteArray TXPortSetup0::ToBytes() const {
    return QByteArray(reinterpret_cast<const char*>(B.data()), XPortSetupSize);
}

TXPortSetup0 TXPortSetup0::FactoryDefault() {
    // Every byte not set here stays zero, including the IP, the gateway and the host bits.
    TXPortSetup0 s;
    s.B[oCode] = xcSetSetupIP;
    s.B[11] = 0x2D;
    s.B[20] = 0x4C;
    s.B[21] = 0x0B;
    s.B[22] = 0x02;
    s.SetPort(10110);
    s.SetProtocol(true, {255, 255, 255, 255});
    s.B[36] = 0x0D;
    s.B[37] = 0x0A;
    s.B[38] = 0xF7;
    return s;
}

void TXPortSetup0::Set4(int Off, const TIPv4& V) {
    for (int i = 0; i < 4; ++i)
        B[size_t(Off + i)] = V[size_t(i)];
}

TIPv4 TXPortSetup0::Mask() const {
    const int hostBits = HostBits();
    // Shifting a 32-bit value by 32 or more is undefined, so those host bits are handled first.
    // e.g. 8 host bits give 0xFFFFFF00, which is 255.255.255.0.
    if (hostBits >= 32) return {0, 0, 0, 0};
    return IntToIPv4(~quint32(0) << hostBits);
}

void TXPortSetup0::SetPort(quint16 Port) {
    for (int off : {int(oLocalPort), int(oRemotePort)}) {
        // Low byte first, e.g. 10110 = 0x277E gives 0x7E, then 0x27, at both port offsets.
        B[size_t(off)] = uint8_t(Port);
        B[size_t(off + 1)] = uint8_t(Port >> 8);
    }
}

void TXPortSetup0::SetProtocol(bool Udp, const TIPv4& Dest) {
    Set4(oDestIP, Udp ? Dest : TIPv4{0, 0, 0, 0});
    B[oConnectMode] = Udp ? 0xCC : 0xC0;
    B[oUdpFlag] = Udp ? 1 : 0;
    B[oUdpFlags2] = Udp ? 0x30 : 0x00;
}

std::optional<int> MaskLength(const TIPv4& Mask) {
    const quint32 m = IPv4ToInt(Mask);
    int ones = 0;
    while (ones < 32 && (m & (0x80000000u >> ones)))
        ++ones;
    const quint32 expect = ones == 0 ? 0 : ~quint32(0) << (32 - ones);
    if (m != expect) return std::nullopt;
    return ones;
}

QByteArray XPortResetExt(const QByteArray& Ext) {
    QByteArray b = Ext.left(XPortExtSize);
    // A shorter input is zero-padded to 130 bytes, so the writes at offsets 1, 3 and 120 stay in
    // range.
    b.resize(XPortExtSize, '\0');
    b[1] = 0x01;
    b[3] = char(xcSetExt);
    b[120] = char((uint8_t(b[120]) | 0x80) & ~0x20);
    return b;
}

QByteArray XPortResetExt2() {
    QByteArray b(XPortExtSize, '\0');
    b[1] = 0x01;
    b[3] = char(xcResetExt);
    b[5] = 0x06;
    b[6] = 0x01;
    return b;
}

QByteArray TXPortSetIP::ToBytes() const {
    // The layout is: the header with the code, "IP-SETUP" at bytes 4 to 11, two zero bytes, the
    // last two MAC bytes at 14 and 15, and the IP at 16 to 19. That makes 20 bytes.
    QByteArray b = XPortHeader(xcSetIP) + QByteArrayLiteral("IP-SETUP");
    b.append(2, '\0');
    b.append(char(Mac5));
    b.append(char(Mac6));
    for (uint8_t o : IP)
        b.append(char(o));
    return b;
}

std::optional<TXPortSetIP> TXPortSetIP::Parse(const QByteArray& Bytes) {
    if (Bytes.size() != XPortSetIPSize || XPortCodeOf(Bytes) != xcSetIP ||
        Bytes.mid(4, 8) != "IP-SETUP")
        return std::nullopt;
    TXPortSetIP s;
    // These are the offsets ToBytes writes, so Parse(ToBytes()) gives the same values back.
    s.Mac5 = uint8_t(Bytes[14]);
    s.Mac6 = uint8_t(Bytes[15]);
    for (int i = 0; i < 4; ++i)
        s.IP[size_t(i)] = uint8_t(Bytes[16 + i]);
    return s;
}
