#pragma once
// The device server's binary records: discovery reply, setup record, extended record and
// the IP assignment datagram. Plain byte arrays with named offsets; every multi-byte number
// is little-endian and an IP address is four octets, the leftmost first.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// Codes in the fourth header byte.
enum TXPortCode : uint8_t {
    xcQuery = 0xF6,       // discovery query (UDP)
    xcQueryReply = 0xF7,  // discovery reply, 30 bytes
    xcGetSetup = 0xF8,    // read the setup record
    xcSetup = 0xF9,       // the setup record, 124 bytes
    xcSetSetup = 0xFA,    // write the setup record, IP unchanged
    xcSetSetupIP = 0xFD,  // write the setup record with a new IP, and the factory reset
    xcSetupAck = 0xFB,    // write acknowledged
    xcSetIP = 0xFC,       // IP assignment by MAC (UDP)
    xcGetExt = 0xE3,      // read the extended record
    xcExt = 0xD3,         // the extended record, 130 bytes
    xcSetExt = 0xC3,      // write the extended record
    xcExtAck = 0xB3,      // extended record written
    xcResetExt = 0xC7,    // second record of the factory reset
    xcResetExtAck = 0xB7, // that record accepted
};

constexpr int XPortHeaderSize = 4;
constexpr int XPortQueryReplySize = 30;
constexpr int XPortSetupSize = 124;
constexpr int XPortExtSize = 130;
constexpr int XPortSetIPSize = 20;
constexpr quint16 XPortDefaultPort = 30718;

// A four-byte request or answer: three zero bytes and the code.
QByteArray XPortHeader(uint8_t Code);
// The code of a request or answer; -1 when it is shorter than a header.
int XPortCodeOf(const QByteArray& Bytes);

using TIPv4 = std::array<uint8_t, 4>;
// "a.b.c.d" with four decimal numbers 0..255 and nothing else; nullopt otherwise.
std::optional<TIPv4> ParseIPv4(const QString& Text);
QString FormatIPv4(const TIPv4& IP);
quint32 IPv4ToInt(const TIPv4& IP); // a.b.c.d as a << 24 | ...
TIPv4 IntToIPv4(quint32 Value);

// One line of the search list for a reply of exactly 30 bytes with code 0xF7, e.g.
// "192.168.1.20  (00-20-4A-12-34-56)"; nullopt for anything else.
std::optional<QString> FormatFoundLine(const QString& SenderIP, const QByteArray& Reply);

// The setup record: read from the module and written back with only the named bytes changed.
struct TXPortSetup0 {
    std::array<uint8_t, XPortSetupSize> B{};

    enum Offset : int {
        oCode = 3,
        oIP = 4,
        oHostBits = 10,
        oGateway = 16,
        oLocalPort = 24,
        oRemotePort = 26,
        oDestIP = 28,
        oConnectMode = 32,
        oUdpFlag = 33,
        oUdpFlags2 = 39,
    };

    static TXPortSetup0 FromBytes(const QByteArray& Bytes); // the first 124 bytes, zero-filled
    QByteArray ToBytes() const;
    static TXPortSetup0 FactoryDefault(); // no fixed IP, UDP broadcast on 10110, code 0xFD

    TIPv4 Get4(int Off) const { return {B[Off], B[Off + 1], B[Off + 2], B[Off + 3]}; }
    void Set4(int Off, const TIPv4& V);
    TIPv4 IP() const { return Get4(oIP); }
    TIPv4 Gateway() const { return Get4(oGateway); }
    TIPv4 DestIP() const { return Get4(oDestIP); }
    uint8_t HostBits() const { return B[oHostBits]; }
    // The mask of length 32 - host bits; host bits above 32 give 0.0.0.0.
    TIPv4 Mask() const;
    quint16 LocalPort() const { return quint16(B[oLocalPort] | B[oLocalPort + 1] << 8); }
    quint16 RemotePort() const { return quint16(B[oRemotePort] | B[oRemotePort + 1] << 8); }
    void SetPort(quint16 Port); // local and remote alike
    bool IsUdp() const { return (B[oConnectMode] & 0x0C) == 0x0C; }
    // UDP: destination as given (255.255.255.255 for broadcast); TCP: destination 0.0.0.0.
    void SetProtocol(bool Udp, const TIPv4& Dest);
};

// The number of ones of a mask that is a run of ones followed only by zeros; nullopt
// otherwise (255.0.255.0).
std::optional<int> MaskLength(const TIPv4& Mask);

// The extended record as the factory reset writes it back: byte 1 = 0x01, code 0xC3, in
// byte 120 bit 7 set and bit 5 cleared; the rest as read. Bytes must be 130 long.
QByteArray XPortResetExt(const QByteArray& Ext);
// The second record of the factory reset (130 bytes).
QByteArray XPortResetExt2();

// The IP assignment datagram for the module whose MAC ends in Mac5, Mac6.
struct TXPortSetIP {
    uint8_t Mac5 = 0, Mac6 = 0;
    TIPv4 IP{};
    QByteArray ToBytes() const; // 20 bytes
    // A 20-byte datagram with code 0xFC and "IP-SETUP"; nullopt otherwise.
    static std::optional<TXPortSetIP> Parse(const QByteArray& Bytes);
};
