// The bootloader's side of a firmware update: the hardware ID in "$PKWMLDR,<hex>", the
// answers to each command (CheckLoaderResponse) and the CRC answer, with the carried
// firmware uploaded to a simulated bootloader whose answers are the input. An answer other
// than the acknowledge is refused with a message, and an upload ends well only when every
// answer was the acknowledge and the CRC answer carried the image's CRC.
#include "FuzzCheck.h"
#include "firmware/Bootloader.h"
#include "firmware/Firmware.h"
#include "firmware/FwUpdate.h"
#include "nmea/Errors.h"

#include <cstring>
#include <optional>

namespace {

// Each answer from the input: a byte below 0x80 is the acknowledge; otherwise its low three
// bits give the length of the packet that follows. The end of the input is a time-out.
class TFuzzLoader : public IPacketLink {
public:
    TFuzzLoader(const uint8_t* Data, size_t Size) : Data(Data), Size(Size) {}
    void EnterLinkMode() override {}
    void ExitLinkMode() override {}
    void Send(const TPacket& P) override {
        LastCommand = P.Length > 0 ? P.Data[0] : 0;
        ++Sent;
    }
    TRxState Recv(TPacket& P, int) override {
        if (At >= Size) return stIdle;
        const uint8_t b = Data[At++];
        if (b < 0x80) {
            P.Length = 1;
            P.Data[0] = blAck;
        } else {
            P.Length = 0;
            for (int n = b & 7; n > 0 && At < Size; --n)
                P.Data[P.Length++] = Data[At++];
        }
        const bool ack = P.Length == 1 && P.Data[0] == blAck;
        if (LastCommand == blCalcCRC) {
            CrcAck = ack;
            Crc =
                P.Length == 5 && (P.Data[0] == blCRCAnswer || P.Data[0] == blCRCAnswerAlt)
                    ? std::optional<uint32_t>(uint32_t(P.Data[1]) | uint32_t(P.Data[2]) << 8 |
                                              uint32_t(P.Data[3]) << 16 | uint32_t(P.Data[4]) << 24)
                    : std::nullopt;
        } else {
            OnlyAcks = OnlyAcks && ack;
        }
        return stReady;
    }

    const uint8_t* Data;
    size_t Size, At = 0;
    uint8_t LastCommand = 0;
    int Sent = 0;
    bool OnlyAcks = true;
    bool CrcAck = false; // the CRC command acknowledged without a CRC, which is taken
    std::optional<uint32_t> Crc;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzApplication();
    if (Size < 2) return 0;

    // The hardware ID field: its length, then its bytes.
    const size_t idLen = std::min<size_t>(Data[0] % 20, Size - 1);
    const QByteArray field(reinterpret_cast<const char*>(Data + 1), qsizetype(idLen));
    const uint8_t id = LoaderHardwareID(field);
    bool hex = !field.isEmpty() && field.size() <= 16;
    for (char c : field)
        hex = hex && std::isxdigit(uchar(c));
    FUZZ_CHECK(id == (hex ? field.right(2).toUInt(nullptr, 16) : 0u));

    // One answer alone, as every command's check sees it.
    const uint8_t* rest = Data + 1 + idLen;
    const size_t restSize = Size - 1 - idLen;
    if (restSize > 0) {
        TPacket p;
        p.Length = uint16_t(std::min<size_t>(restSize - 1, 8));
        std::memcpy(p.Data, rest + 1, p.Length);
        try {
            CheckLoaderResponse(rest[0], p);
            FUZZ_CHECK(p.Length == 1 && p.Data[0] == blAck);
        } catch (const ECommError& E) {
            FUZZ_CHECK(!(p.Length == 1 && p.Data[0] == blAck) && !E.message().isEmpty());
        }
    }

    // The whole upload; the hardware ID's class picks the procedure.
    static TFirmware* firmware = new TFirmware(FwCarried);
    TFuzzLoader loader(rest, restSize);
    try {
        firmware->Upload(uint16_t(id), loader);
        FUZZ_CHECK(loader.Sent == 0 ||
                   (loader.OnlyAcks &&
                    (loader.CrcAck || (loader.Crc && *loader.Crc == firmware->CodeCRC))));
    } catch (const ECommError& E) {
        FUZZ_CHECK(!E.message().isEmpty());
    } catch (const EInOutError&) {
        // No image for this hardware ID: nothing was sent.
        FUZZ_CHECK(loader.Sent == 0);
    }
    return 0;
}
