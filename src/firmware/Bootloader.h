#pragma once
// The bootloader's request/response exchange over the packet link.

#include "link/Packet.h"

#include <QString>

class TComm;

// The packet link as the programming procedures use it; TComm in the tool, fakes in tests.
class IPacketLink {
public:
    virtual ~IPacketLink() = default;
    virtual void EnterLinkMode() = 0;
    virtual void ExitLinkMode() = 0;
    virtual void Send(const TPacket& P) = 0;
    // stReady with a packet, anything else when none came within TimeoutMs.
    virtual TRxState Recv(TPacket& P, int TimeoutMs) = 0;
};

class TCommPacketLink : public IPacketLink {
public:
    explicit TCommPacketLink(TComm& C) : Comm(C) {}
    void EnterLinkMode() override;
    void ExitLinkMode() override;
    void Send(const TPacket& P) override;
    TRxState Recv(TPacket& P, int TimeoutMs) override;

private:
    TComm& Comm;
};

enum : uint8_t {
    blErase = 0x01,
    blErasePage = 0x02,
    blProgramPage = 0x03,
    blEraseProgramPage = 0x04,
    blCalcCRC = 0x05,
    blEncryption = 0x06,
    blProgramUSR = 0x07,
    blReadUSR = 0x08,

    blAck = 0xC0,
    blFrameSizeError = 0xE0,
    blUnknownCommand = 0xE1,
    blUnknownMethod = 0xE2,
    blCRCAnswer = 0x05,
    blCRCAnswerAlt = 0x85,

    blMethodIV16 = 0x02, // decryption with the 16-byte IV (AVR class)
    blMethodIV4 = 0x03,  // decryption with the first 4 IV bytes (ARM class)
};

// The opening packet; the bootloader does not answer it.
inline constexpr uint8_t BootOpening[4] = {0xF0, 0xF1, 0xF2, 0xF3};

// Returns for the acknowledge, raises ECommError with the command's text otherwise.
void CheckLoaderResponse(uint8_t Command, const TPacket& Response);
