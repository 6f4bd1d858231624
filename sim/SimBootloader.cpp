/*
 * Emulates a bootloader at the far end of a firmware link. Feed unframes the incoming bytes, and
 * Handle answers each complete packet, writing pages, decrypted when an IV is set, into a 1 MiB
 * image. ARM-class hardware uses 2048-byte pages and takes the CRC's page count from the request;
 * other hardware uses 512-byte pages. The fault settings in F make Answer withhold or replace
 * answers, cut the link once a page count is reached, or skew the CRC.
 */
#include "sim/SimBootloader.h"

#include "firmware/Bootloader.h"
#include "firmware/FwFormat.h"
#include "firmware/FwToy.h"
#include "link/Packet.h"

namespace {
constexpr int FlashSize = 1048576;
}

TSimBootloader::TSimBootloader(uint8_t HardwareID, const TSimLoaderFaults& Faults)
    : Hw(HardwareID), F(Faults), Page((HardwareID & HwClassMask) == HwClassARM ? 2048 : 512),
      Flash(FlashSize, 0xFF) {}

QByteArray TSimBootloader::Feed(const char* Data, qint64 Size) {
    QByteArray out;
    // Framing state lives in members, so a packet may arrive split across calls. Once Dropped is
    // set, the remaining bytes are ignored.
    for (qint64 i = 0; i < Size && !Dropped; ++i) {
        const uint8_t b = uint8_t(Data[i]);
        // An escaped byte is always data, even when it equals a framing byte.
        if (Escaped) {
            Frame.append(char(b));
            Escaped = false;
        } else if (b == pkStart) {
            Frame.clear();
            InFrame = true;
        } else if (!InFrame) {
            continue; // text between frames (keep-alives of the tool) is not for us
        } else if (b == pkEscape) {
            Escaped = true;
        } else if (b == pkEnd) {
            InFrame = false;
            // Empty frames get no answer, which is what lets Handle read d[0].
            if (!Frame.isEmpty()) out += Handle(Frame);
        } else {
            Frame.append(char(b));
        }
    }
    return out;
}

QByteArray TSimBootloader::Answer(uint8_t Command, QByteArray Normal) {
    if (F.SilentCommand && Command == F.SilentCommand) return {};
    if (F.ErrorCommand && Command == F.ErrorCommand)
        Normal = F.ErrorAnswer ? QByteArray(1, char(F.ErrorAnswer)) : QByteArray(2, char(blAck));
    return FramePacket(reinterpret_cast<const uint8_t*>(Normal.constData()), int(Normal.size()));
}

QByteArray TSimBootloader::Handle(const QByteArray& R) {
    const auto* d = reinterpret_cast<const uint8_t*>(R.constData());
    const uint8_t cmd = d[0];
    const bool arm = (Hw & HwClassMask) == HwClassARM;
    const QByteArray ack(1, char(blAck)), frameError(1, char(blFrameSizeError));
    switch (cmd) {
    case 0xF0: return {}; // the opening packet
    case blErase:
        if (R.size() != 1) return Answer(cmd, frameError);
        std::fill(Flash.begin(), Flash.end(), 0xFF);
        Pages = 0;
        return Answer(cmd, ack);
    case blEncryption: {
        const uint8_t method = R.size() > 1 ? d[1] : 0;
        // The method is checked before the length, so a wrong method is reported even on a short
        // frame. Only the four bytes after the method are kept.
        if (method != (arm ? blMethodIV4 : blMethodIV16)) return Answer(cmd, QByteArray(1, char(blUnknownMethod)));
        if (R.size() != (arm ? 6 : 18)) return Answer(cmd, frameError);
        std::copy(d + 2, d + 6, IV4);
        HaveIV = true;
        return Answer(cmd, ack);
    }
    case blProgramPage:
    case blEraseProgramPage: {
        if (cmd != (arm ? blEraseProgramPage : blProgramPage)) return Answer(cmd, QByteArray(1, char(blUnknownCommand)));
        const int head = arm ? 4 : 3;
        // The page number is little-endian. On ARM, page 511 ends at 1048576 and is the last that
        // fits.
        const int n = d[1] | d[2] << 8;
        if (R.size() != head + Page || (n + 1) * Page > FlashSize) return Answer(cmd, frameError);
        uint8_t* at = Flash.data() + size_t(n) * Page;
        std::copy(d + head, d + head + Page, at);
        if (HaveIV) ToyCipher(at, size_t(Page), IV4, size_t(n) * Page);
        // Pages is the highest page written plus one, not a count of packets.
        Pages = std::max(Pages, n + 1);
        if (F.DropAfterPages > 0 && Pages >= F.DropAfterPages) {
            Dropped = true;
            return {};
        }
        return Answer(cmd, ack);
    }
    case blCalcCRC: {
        int count = Pages;
        if (arm) {
            if (R.size() != 3) return Answer(cmd, frameError);
            count = d[1] | d[2] << 8;
        } else if (R.size() != 1) {
            return Answer(cmd, frameError);
        }
        uint32_t crc = CalcCRC32(Flash.data(), size_t(count) * Page);
        if (F.CrcMismatch) ++crc;
        QByteArray a(1, char(blCRCAnswer));
        for (int i = 0; i < 4; ++i) a.append(char(crc >> (8 * i)));
        const QByteArray out = Answer(cmd, a);
        // Done needs the answer sent, no CRC fault, and a version readable from flash.
        Done = !out.isEmpty() && !F.CrcMismatch && !(F.ErrorCommand == blCalcCRC) && ProgrammedVersion();
        return out;
    }
    default: return Answer(cmd, QByteArray(1, char(blUnknownCommand)));
    }
}

std::optional<QByteArray> TSimBootloader::ProgrammedVersion() const {
    uint8_t v[3];
    if (!SimApplicationVersion(Flash.data(), Flash.size(), v)) return std::nullopt;
    return QByteArray::number(v[0]) + '.' + QByteArray::number(v[1]) + '.' + QByteArray::number(v[2]);
}
