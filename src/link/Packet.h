#pragma once
// The binary packet link of the bootloader: framing, escaping and the receiver.
//
// Frame on the wire: 0xFE, the data bytes, 0xFD. A data byte 0xFD, 0xFE or 0xFF is sent as
// 0xFF followed by the byte itself. No length and no checksum at this layer.

#include "link/LineQueue.h"

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

constexpr int MaxPacketData = 8192;
constexpr int MaxFrameSize = 2 * MaxPacketData + 2;
constexpr int RecvTimeoutMs = 2000;

enum : uint8_t {
    pkEnd = 0xFD,   // end of frame
    pkStart = 0xFE, // start of frame
    pkEscape = 0xFF // the next byte is data
};

struct TPacket {
    uint16_t Length = 0;
    uint8_t Data[MaxPacketData];
};

// Frames Length bytes of Data for the wire.
QByteArray FramePacket(const uint8_t* Data, int Length);
inline QByteArray FramePacket(const TPacket& P) {
    return FramePacket(P.Data, P.Length);
}

// Runs on the receive thread while link mode is on; Recv takes the packet on the
// user-interface thread. One packet at a time: a packet that completes while another waits
// is lost, byte by byte.
class TPacketReceiver {
public:
    // Receive thread: feeds received bytes.
    void Feed(const uint8_t* Data, qsizetype Count);
    // Either thread: drops any partial frame or waiting packet.
    void Reset();
    // Waits up to TimeoutMs for a complete packet. stReady with the packet in P, or
    // stTimeOut (a partial frame is abandoned).
    TRxState Recv(TPacket& P, int TimeoutMs = RecvTimeoutMs);

    TRxState State() const { return RxState.load(std::memory_order_acquire); }

private:
    void Store(uint8_t b);

    std::mutex Lock;
    std::condition_variable Ready;
    std::atomic<TRxState> RxState{stIdle};
    uint16_t Idx = 0;
    TPacket P;
};
