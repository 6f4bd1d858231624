// The packet link: any payload, framed and fed in any cut, arrives whole; any bytes leave
// the receiver with a packet of 1..MaxPacketData bytes or none.
#include "FuzzCheck.h"
#include "link/Packet.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    const qsizetype chunk = 1 + Data[0];
    const uint8_t* const payload = Data + 1;
    const int length = int(qMin<size_t>(Size - 1, MaxPacketData));
    auto rx = std::make_unique<TPacketReceiver>();
    auto out = std::make_unique<TPacket>();

    // Whatever arrives: a packet within the bounds, or nothing.
    rx->Feed(payload, qsizetype(Size - 1));
    const TRxState any = rx->Recv(*out, 0);
    FUZZ_CHECK(any == stReady || any == stTimeOut);
    if (any == stReady) FUZZ_CHECK(out->Length >= 1 && out->Length <= MaxPacketData);

    // Round trip.
    const QByteArray frame = FramePacket(payload, length);
    FUZZ_CHECK(frame.size() <= MaxFrameSize);
    rx->Reset();
    for (qsizetype i = 0; i < frame.size(); i += chunk)
        rx->Feed(reinterpret_cast<const uint8_t*>(frame.constData()) + i,
                 qMin(chunk, frame.size() - i));
    const TRxState got = rx->Recv(*out, 0);
    if (length == 0) {
        FUZZ_CHECK(got == stTimeOut); // an empty frame is no packet
    } else {
        FUZZ_CHECK(got == stReady);
        FUZZ_CHECK(out->Length == length);
        FUZZ_CHECK(std::memcmp(out->Data, payload, size_t(length)) == 0);
    }
    FUZZ_CHECK(rx->State() == stIdle);
    return 0;
}
