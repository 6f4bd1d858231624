/*
 * Drives a multiplexer's bootloader over a packet link to program new firmware. TCommPacketLink
 * forwards the link calls to a Comm object. UploadPages, reached through Upload for the AVR and
 * ARM classes, holds link mode for its whole run. In fixed order it sends the opening bytes,
 * erase, the encryption IV, every page and a CRC request, and each step after the opening is
 * awaited by Exchange and checked by CheckLoaderResponse. A timeout, an error answer or a CRC
 * mismatch raises ECommError with a translated message, and the optional Progress object follows
 * the pages.
 */
#include "firmware/Bootloader.h"

#include "firmware/Firmware.h"
#include "firmware/FwProgress.h"
#include "link/Comms.h"
#include "nmea/Errors.h"

#include <QCoreApplication>
#include <cstring>
#include <memory>

void TCommPacketLink::EnterLinkMode() {
    Comm.EnterLinkMode();
}
void TCommPacketLink::ExitLinkMode() {
    Comm.ExitLinkMode();
}
void TCommPacketLink::Send(const TPacket& P) {
    Comm.Send(P);
}
TRxState TCommPacketLink::Recv(TPacket& P, int TimeoutMs) {
    return Comm.Recv(P, TimeoutMs);
}

namespace {
// The prefix ends in "\r" so the reason appended by CheckLoaderResponse starts on its own line; a
// command not listed gets no prefix.
QString CommandPrefix(uint8_t Command) {
    switch (Command) {
    case blErase: return QCoreApplication::translate("TFirmware", "Erase application command:\r");
    case blErasePage:
        return QCoreApplication::translate("TFirmware", "Erase application page command:\r");
    case blProgramPage:
        return QCoreApplication::translate("TFirmware", "Program application page command:\r");
    case blEraseProgramPage:
        return QCoreApplication::translate("TFirmware",
                                           "Erase/program application page command:\r");
    case blCalcCRC: return QCoreApplication::translate("TFirmware", "Calculate CRC command:\r");
    case blEncryption: return QCoreApplication::translate("TFirmware", "Encryption command:\r");
    case blProgramUSR: return QCoreApplication::translate("TFirmware", "Program USR command:\r");
    case blReadUSR: return QCoreApplication::translate("TFirmware", "Read USR command:\r");
    default: return {};
    }
}

// Leaves link mode on every way out of a procedure.
class TLinkModeGuard {
public:
    // Because the destructor exits link mode, a throw from any step of an upload still leaves link
    // mode.
    explicit TLinkModeGuard(IPacketLink& L) : Link(L) { Link.EnterLinkMode(); }
    ~TLinkModeGuard() { Link.ExitLinkMode(); }

private:
    IPacketLink& Link;
};

// Sends Request and returns the answer; TimeoutText when none comes.
void Exchange(IPacketLink& Link, const TPacket& Request, TPacket& Answer, const char* TimeoutText) {
    Link.Send(Request);
    // TimeoutText is only marked with QT_TRANSLATE_NOOP by the callers and is translated here,
    // when the error is raised.
    if (Link.Recv(Answer, RecvTimeoutMs) != stReady)
        throw ECommError(QCoreApplication::translate("TFirmware", TimeoutText));
}

QString Hex8(uint32_t V) {
    // Zero-padded to 8 upper-case digits, so 0x1A2B becomes "00001A2B".
    return QStringLiteral("%1").arg(V, 8, 16, QLatin1Char('0')).toUpper();
}

void SetPacket(TPacket& P, std::initializer_list<uint8_t> Bytes) {
    // Length is reset, so the packet holds exactly the given bytes from Data[0].
    P.Length = 0;
    for (uint8_t b : Bytes)
        P.Data[P.Length++] = b;
}
} // namespace

void CheckLoaderResponse(uint8_t Command, const TPacket& Response) {
    // A single acknowledge byte is the only accepted answer; otherwise the function raises.
    if (Response.Length == 1 && Response.Data[0] == blAck) return;
    QString msg = CommandPrefix(Command);
    if (Response.Length == 1) {
        switch (Response.Data[0]) {
        case blFrameSizeError:
            msg += QCoreApplication::translate("TFirmware", "Frame size error");
            break;
        case blUnknownCommand:
            msg += QCoreApplication::translate("TFirmware", "Unknown command");
            break;
        case blUnknownMethod:
            msg += QCoreApplication::translate("TFirmware", "Unknown decryption method");
            break;
        default: msg += QCoreApplication::translate("TFirmware", "Unknown response"); break;
        }
    } else {
        msg += QCoreApplication::translate("TFirmware", "Response has wrong size");
    }
    throw ECommError(msg);
}

void TFirmware::Upload(uint16_t AHardwareID, IPacketLink& Link) {
    const uint16_t proc = Select(AHardwareID);
    // Any other processor class returns without sending anything.
    if (proc == HwClassAVR)
        UploadAVR(Link);
    else if (proc == HwClassARM)
        UploadARM(Link);
}

void TFirmware::UploadAVR(IPacketLink& Link) {
    UploadPages(Link, false);
}

void TFirmware::UploadARM(IPacketLink& Link) {
    UploadPages(Link, true);
}

void TFirmware::UploadPages(IPacketLink& Link, bool Arm) {
    TLinkModeGuard mode(Link);
    auto req = std::make_unique<TPacket>();
    auto ans = std::make_unique<TPacket>();

    SetPacket(*req, {BootOpening[0], BootOpening[1], BootOpening[2], BootOpening[3]});
    // The opening bytes are sent without waiting for an answer.
    Link.Send(*req);
    if (Progress) {
        // Positions run from 0 to PageCount - 1, one for each page.
        Progress->SetMax(PageCount - 1);
        if (!Arm) Progress->SetTask(QCoreApplication::translate("TFirmware", "Erasing..."));
    }

    SetPacket(*req, {blErase});
    Exchange(Link, *req, *ans, QT_TRANSLATE_NOOP("TFirmware", "Bootloader: Erase command timeout"));
    CheckLoaderResponse(blErase, *ans);

    SetPacket(*req, {blEncryption, Arm ? blMethodIV4 : blMethodIV16});
    const int ivBytes = Arm ? 4 : 16;
    // The IV follows the command and method bytes, so the packet is 6 bytes long for ARM and 18
    // for AVR; SetPacket had set the length to 2.
    std::memcpy(req->Data + 2, IV->data(), size_t(ivBytes));
    req->Length = uint16_t(2 + ivBytes);
    Exchange(Link, *req, *ans,
             QT_TRANSLATE_NOOP("TFirmware", "Bootloader: Encryption command timeout"));
    CheckLoaderResponse(blEncryption, *ans);

    if (Progress) Progress->SetTask(QCoreApplication::translate("TFirmware", "Programming..."));
    const uint8_t cmd = Arm ? blEraseProgramPage : blProgramPage;
    const int head = Arm ? 4 : 3;
    for (int n = 0; n < PageCount; ++n) {
        // The page number goes low byte first, so page 300 is sent as 0x2C, 0x01.
        SetPacket(*req, {cmd, uint8_t(n), uint8_t(n >> 8), 0});
        // For AVR the header is 3 bytes, so the page data overwrites the trailing 0; ARM keeps it
        // as a fourth header byte.
        std::memcpy(req->Data + head, Code.data() + size_t(n) * PageSize, PageSize);
        req->Length = uint16_t(head + PageSize);
        Exchange(Link, *req, *ans,
                 QT_TRANSLATE_NOOP("TFirmware", "Bootloader: Programming timeout"));
        CheckLoaderResponse(cmd, *ans);
        if (Progress) Progress->SetPosition(n);
    }

    // ARM is told how many pages to cover, low byte first; AVR gets the command alone.
    if (Arm)
        SetPacket(*req, {blCalcCRC, uint8_t(PageCount), uint8_t(PageCount >> 8)});
    else
        SetPacket(*req, {blCalcCRC});
    Exchange(Link, *req, *ans, QT_TRANSLATE_NOOP("TFirmware", "Bootloader: CRC command timeout"));
    if (ans->Length == 5 && (ans->Data[0] == blCRCAnswer || ans->Data[0] == blCRCAnswerAlt)) {
        // The CRC arrives little-endian in bytes 1 to 4 of the 5-byte answer.
        const uint32_t crc = uint32_t(ans->Data[1]) | uint32_t(ans->Data[2]) << 8 |
                             uint32_t(ans->Data[3]) << 16 | uint32_t(ans->Data[4]) << 24;
        if (crc != CodeCRC)
            throw ECommError(QCoreApplication::translate(
                                 "TFirmware", "Bootloader: CRC error\rFile CRC: %1\rMult.CRC: %2")
                                 .arg(Hex8(CodeCRC), Hex8(crc)));
    } else {
        // Any other answer goes to CheckLoaderResponse, which names the loader's error code or
        // reports a wrong size.
        CheckLoaderResponse(blCalcCRC, *ans);
    }
}
