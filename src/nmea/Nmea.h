#pragma once
// NMEA 0183 sentence record, checksums and the proprietary "$PKWM" vocabulary.
//
// Wire text is bytes: a QByteArray holds one received byte per character, and checksums
// use all 8 bits of each byte.

#include "nmea/Errors.h"

#include <QByteArray>
#include <QList>
#include <QVarLengthArray>
#include <cstdint>
#include <optional>

// Kinds of proprietary sentence. The ordinals are fixed: classification searches the
// sentence words in this order and the dispatcher compares ordinals.
enum TPKWMCmd : uint8_t {
    PKWMNone = 0,
    PKWMRDY,  // ready: ends the configuration series and any pending wait
    PKWMLDR,  // bootloader announcement with hardware ID
    PKWMVER,  // version, device name, serial number, capability word
    PKWMOV,   // output overflow flags
    PKWMSTAT, // statistics report
    PKWMCF,   // general configuration
    PKWMDR,   // default routes
    PKWMID,   // talker IDs
    PKWMSP,   // port speeds
    PKWMRTE,  // one routing table entry
    PKWMOP,   // option word
    PKWMPR,   // input priorities
    PKWMWI,   // WiFi access point
    PKWMIN,   // input modes
    PKWMDB,   // navigation database entry (shown only)
    PKWMMB,   // Modbus
    PKWMUI,   // unique identifier
    PKWMNA,   // NMEA 2000 source addresses
    PKWMNC,   // NMEA 2000 address claim
    PKWMND,   // NMEA 2000 device instances
    PKWMNF,   // NMEA 2000 device functions
    PKWMNO,   // NMEA 2000 option word
    PKWMNP,   // NMEA 2000 product information
    PKWMNPE,  // the same with '!' as start character
    PKWMMOB,  // one AIS MOB table entry
    PKWMCNV,  // conversion word
    PKWMDS,   // data sources
    PKWMBIN,  // one block of a memory image
    PKWMMEM,  // memory image announcement
    MXPGN,    // NMEA 2000 message in a sentence; never assigned to a received line
};
constexpr int PKWMCmdCount = MXPGN + 1;

// Sentence word of each kind, index = ordinal; index 0 is empty.
extern const char* const PKWMWords[PKWMCmdCount];

// Looks up the kind of a command word such as "$PKWMCF"; PKWMNone when unknown.
TPKWMCmd ClassifyPKWM(const QByteArray& word);

enum TSource : uint8_t { SrcNone = 0, SrcN0183 = 1, SrcN2K = 2 };

// Checksum verdict flags of TSentence::Error.
enum : uint8_t {
    seTagNoChecksum = 2,
    seBadChecksum = 4,
    seBadTagChecksum = 8,
};

// The fields of a proprietary sentence. Room for the longest reply in place, so splitting a
// line does not allocate; a QList where one is wanted.
class TFields : public QVarLengthArray<QByteArray, 32> {
public:
    operator QList<QByteArray>() const { return QList<QByteArray>(begin(), end()); }
};

// One received line, parsed. Parsing never fails; defects are recorded in Error.
//
// TAGblock, Sentence, Address and the fields share one buffer (one allocation per line,
// however many parts); each of them ends in a zero byte like any QByteArray.
class TSentence {
public:
    // Line: one received line without CR LF. UID: the connected multiplexer's unique ID,
    // the key of its TAG-block source tags; empty when not yet known.
    TSentence(const QByteArray& Line, const QByteArray& UID);

    QByteArray TAGblock; // "\...\" as received, or empty
    QByteArray Sentence; // the line without its TAG block, checksum included
    QByteArray Address;  // talker and formatter, e.g. "GPRMC"
    TPKWMCmd Command = PKWMNone;
    std::optional<TFields> Fields; // only for "?PKWM..." sentences
    TSource Source = SrcNone;
    uint8_t Input = 0; // NMEA 0183 input when Source is SrcN0183
    uint8_t SA = 255;  // NMEA 2000 source address when Source is SrcN2K
    uint8_t Error = 0;

    bool HasFields() const { return Fields.has_value(); }
    // Field i of a proprietary sentence, or an empty text when it does not exist.
    QByteArray Field(qsizetype i) const;
    qsizetype FieldCount() const { return Fields ? Fields->size() : 0; }

private:
    QByteArray Part(qsizetype Pos, qsizetype Len);
    QByteArray Share(qsizetype Pos, qsizetype Len);
    void ParseSourceTag(const QByteArray& UID);

    QByteArray Whole;        // the line, a zero byte, and a copy split by zero bytes
    char* Scratch = nullptr; // Whole's bytes while the parts are cut
};

// XOR of bytes 2..Last (1-based) of S; 0 when Last < 2.
uint8_t NmeaChecksum(const QByteArray& S, qsizetype Last);
inline uint8_t NmeaChecksum(const char* s, qsizetype last) {
    uint8_t c = 0;
    for (qsizetype i = 1; i < last; ++i)
        c ^= static_cast<uint8_t>(s[i]);
    return c;
}
// S followed by '*' and its checksum (bytes 2..end) as two upper-case hex digits.
QByteArray WithChecksum(const QByteArray& S);
// True when the one or two hex digits after the '*' at StarPos (1-based) equal the checksum
// of bytes 2..StarPos-1.
bool CheckNmeaChecksum(const QByteArray& S, qsizetype StarPos);

void SetFlag(uint32_t& Word, int Bit, bool Value);
bool TestFlag(uint32_t Word, int Bit);

bool IsNmeaChar(char C);
bool IsNmeaText(const QByteArray& S);

enum TTalkerIDKind : uint8_t { tiEmpty = 0, tiValid = 1, tiProprietary = 2, tiIllegal = 3 };
TTalkerIDKind CheckTalkerID(const QByteArray& S);

// Decodes six-bit armoured text (up to a zero byte or the end of Src) into Dest. Returns the
// number of whole bytes; the leftover bits of an incomplete last byte are stored after them,
// so Dest needs room for the result plus one.
int Decode6Bit(uint8_t* Dest, const char* Src);
// Convenience form: the whole bytes of a six-bit text.
QByteArray Decode6Bit(const QByteArray& Src);
