/*
 * Wraps outgoing packets in start and end bytes with escapes, and rebuilds one incoming packet at
 * a time from received bytes. Feed runs on the receive thread and Recv on the user-interface
 * thread; both hold Lock, and Feed wakes Recv through Ready once an end byte closes a non-empty
 * frame. While a packet waits, Feed ignores bytes until Recv or Reset returns the state to idle.
 */
#include "link/Packet.h"

#include <chrono>
#include <cstring>

QByteArray FramePacket(const uint8_t* Data, int Length) {
    QByteArray frame;
    // The worst case is every byte escaped plus the two frame bytes.
    frame.reserve(2 * Length + 2);
    frame.append(char(pkStart));
    for (int i = 0; i < Length; ++i) {
        // Bytes 0xFD to 0xFF get the escape; e.g. {0x01, 0xFE} goes out as FE 01 FF FE FD.
        if (Data[i] >= pkEnd) frame.append(char(pkEscape));
        frame.append(char(Data[i]));
    }
    frame.append(char(pkEnd));
    return frame;
}

void TPacketReceiver::Store(uint8_t b) {
    // Bytes past MaxPacketData are dropped while the frame goes on; the store also leaves the
    // escape state.
    if (Idx < MaxPacketData) P.Data[Idx++] = b;
    RxState.store(stRead, std::memory_order_relaxed);
}

void TPacketReceiver::Feed(const uint8_t* Data, qsizetype Count) {
    std::unique_lock lock(Lock);
    for (qsizetype i = 0; i < Count; ++i) {
        const uint8_t b = Data[i];
        switch (RxState.load(std::memory_order_relaxed)) {
        case stIdle:
            if (b == pkStart) {
                Idx = 0;
                RxState.store(stRead, std::memory_order_relaxed);
            }
            break;
        case stRead:
            if (b < pkEnd) {
                Store(b);
            } else if (b == pkEnd) {
                if (Idx > 0) {
                    P.Length = Idx;
                    RxState.store(stReady, std::memory_order_release);
                    Ready.notify_all();
                } else {
                    // An empty frame, FE FD, yields no packet.
                    RxState.store(stIdle, std::memory_order_relaxed);
                }
            } else if (b == pkStart) {
                // A second start byte discards the partial frame and begins anew.
                Idx = 0;
            } else {
                RxState.store(stEsc, std::memory_order_relaxed);
            }
            break;
        case stEsc: Store(b); break;
        default: break; // stReady: wait until the packet is taken
        }
    }
}

void TPacketReceiver::Reset() {
    std::unique_lock lock(Lock);
    Idx = 0;
    RxState.store(stIdle, std::memory_order_release);
}

TRxState TPacketReceiver::Recv(TPacket& Out, int TimeoutMs) {
    std::unique_lock lock(Lock);
    const bool ready = Ready.wait_for(lock, std::chrono::milliseconds(TimeoutMs), [this] {
        return RxState.load(std::memory_order_acquire) == stReady;
    });
    if (!ready) {
        // A partial frame is abandoned.
        Idx = 0;
        RxState.store(stIdle, std::memory_order_release);
        return stTimeOut;
    }
    Out.Length = P.Length;
    std::memcpy(Out.Data, P.Data, P.Length);
    Idx = 0;
    RxState.store(stIdle, std::memory_order_release);
    return stReady;
}
