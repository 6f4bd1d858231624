// The programming procedures against a scripted bootloader: what is sent, and the text of
// every refusal, time-out and checksum mismatch.
#include "FwFiles.h"
#include "firmware/Bootloader.h"
#include "firmware/Firmware.h"
#include "firmware/FwProgress.h"
#include "nmea/Errors.h"

#include <gtest/gtest.h>
#include <QList>
#include <cstring>
#include <functional>

namespace {

// Answers each request with Answer(request); an empty answer is a time-out.
class TScriptedLoader : public IPacketLink {
public:
    // The default answer is one byte 0xC0, which CheckLoaderResponse accepts for command 0x05 in
    // the response test.
    std::function<QByteArray(const QByteArray&)> Answer = [](const QByteArray&) { return QByteArray(1, '\xC0'); };
    QList<QByteArray> Sent;
    // ModeDepth is back at 0 when every entry into link mode has a matching exit; ModeExits counts
    // the exits.
    int ModeDepth = 0, ModeExits = 0;

    void EnterLinkMode() override { ++ModeDepth; }
    void ExitLinkMode() override {
        --ModeDepth;
        ++ModeExits;
    }
    void Send(const TPacket& P) override {
        Sent.append(QByteArray(reinterpret_cast<const char*>(P.Data), P.Length));
        // Only the first packet goes unanswered. The answer is stored, not queued, so it replaces
        // any earlier one.
        Pending = Sent.size() == 1 ? QByteArray() : Answer(Sent.last()); // the opening is not answered
    }
    // The time-out argument is ignored, and the pending answer is not cleared, so a second receive
    // after one send gets the same bytes again.
    TRxState Recv(TPacket& P, int) override {
        if (Pending.isEmpty()) return stTimeOut;
        P.Length = uint16_t(Pending.size());
        std::memcpy(P.Data, Pending.constData(), size_t(Pending.size()));
        return stReady;
    }

private:
    QByteArray Pending;
};

class TRecordedProgress : public IFwProgress {
public:
    // -1 marks a value that was never set.
    int Max = -1, Position = -1;
    QStringList Tasks;
    void SetMax(int M) override { Max = M; }
    void SetPosition(int P) override { Position = P; }
    void SetTask(const QString& T) override { Tasks.append(T); }
};

QByteArray CrcAnswer(uint8_t First, uint32_t Crc) {
    QByteArray a(1, char(First));
    // The CRC follows the first byte, lowest byte first: 0xA0000010 gives 10 00 00 A0.
    for (int i = 0; i < 4; ++i) a.append(char(Crc >> (8 * i)));
    return a;
}

QString RunUpload(const QByteArray& File, uint16_t Hw, TScriptedLoader& Loader, IFwProgress* Progress = nullptr) {
    // One folder serves every call in the run, and Write's counter keeps the files apart.
    static TFwDir dir;
    // An EHNXError from opening or uploading becomes its message; success returns an empty string.
    try {
        TFirmware fw(dir.Write(File), Progress);
        fw.Upload(Hw, Loader);
    } catch (const EHNXError& e) {
        return e.message();
    }
    return {};
}

// Each reply is checked against the command it answers. The message names the command for the
// codes listed, while 0x09 gets the bare error text. A two-byte reply has the wrong size.
TEST(LoaderResponse, Texts) {
    struct Case {
        uint8_t Command;
        QByteArray Response;
        const char* Text;
    } cases[] = {
        {0x03, QByteArray(1, '\xE0'), "Program application page command:\rFrame size error"},
        {0x05, QByteArray(1, '\xE1'), "Calculate CRC command:\rUnknown command"},
        {0x06, QByteArray(1, '\xE2'), "Encryption command:\rUnknown decryption method"},
        {0x01, QByteArray(1, '\x00'), "Erase application command:\rUnknown response"},
        {0x04, QByteArray(2, '\xC0'), "Erase/program application page command:\rResponse has wrong size"},
        {0x09, QByteArray(1, '\xE0'), "Frame size error"},
    };
    auto packet = std::make_unique<TPacket>();
    for (const Case& c : cases) {
        packet->Length = uint16_t(c.Response.size());
        std::memcpy(packet->Data, c.Response.constData(), size_t(c.Response.size()));
        try {
            CheckLoaderResponse(c.Command, *packet);
            ADD_FAILURE() << c.Text;
        } catch (const ECommError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.Text));
        }
    }
    // A lone 0xC0 in reply to command 0x05 passes.
    packet->Length = 1;
    packet->Data[0] = 0xC0;
    EXPECT_NO_THROW(CheckLoaderResponse(0x05, *packet));
}

TEST(UploadAVR, SendsEveryPageAfterTheAcknowledgeOfThePrevious) {
    TScriptedLoader loader;
    TRecordedProgress progress;
    // One AVR-class block of 301 pages of 512 bytes, IV from 9, offered to device 0x11. The CRC
    // reply echoes the block's 0xA0000010.
    const QByteArray file = FileV2({{0x10, 0x70, 512, 301, 9}});
    loader.Answer = [](const QByteArray& R) {
        return R[0] == 0x05 ? CrcAnswer(0x05, 0xA0000010u) : QByteArray(1, '\xC0');
    };
    ASSERT_EQ(RunUpload(file, 0x11, loader, &progress), QString());
    // The opening packet, erase, encryption, 301 pages, then the CRC request.
    ASSERT_EQ(loader.Sent.size(), 1 + 2 + 301 + 1);
    EXPECT_EQ(loader.Sent[0], QByteArray("\xF0\xF1\xF2\xF3"));
    EXPECT_EQ(loader.Sent[1], QByteArray(1, '\x01'));
    EXPECT_EQ(loader.Sent[2].size(), 18);
    // The encryption packet is 0x06 and 0x02 followed by the 16 IV bytes from 9, 18 bytes in all.
    EXPECT_EQ(loader.Sent[2].left(3), QByteArray("\x06\x02\x09"));
    const QByteArray page300 = loader.Sent[3 + 300];
    EXPECT_EQ(page300.size(), 515);
    // A page packet is 3 bytes plus 512 of data. 2C 01 is the page number low byte first, 0x012C =
    // 300, and the data is the image slice after both headers.
    EXPECT_EQ(page300.left(3), QByteArray("\x03\x2C\x01"));
    EXPECT_EQ(page300.mid(3), file.mid(FwHeaderSize + FwHeaderV2Size + 300 * 512, 512));
    EXPECT_EQ(loader.Sent.last(), QByteArray(1, '\x05'));
    // Progress runs to the last page index, 300 of 0..300.
    EXPECT_EQ(progress.Max, 300);
    EXPECT_EQ(progress.Position, 300);
    EXPECT_EQ(progress.Tasks, (QStringList{"Erasing...", "Programming..."}));
    EXPECT_EQ(loader.ModeDepth, 0);
}

TEST(UploadARM, ErasesAndProgramsEachPageAndAsksCrcOverThePages) {
    TScriptedLoader loader;
    TRecordedProgress progress;
    // ARM-class block of 81 pages of 2048 bytes, IV from 3, device 0x22.
    ASSERT_EQ(RunUpload(FileV2({{0x20, 0x70, 2048, 81, 3}}), 0x22, loader, &progress), QString());
    ASSERT_EQ(loader.Sent.size(), 1 + 2 + 81 + 1);
    EXPECT_EQ(loader.Sent[2], QByteArray("\x06\x03\x03\x04\x05\x06"));
    // Each page packet is a 4-byte header plus 2048 bytes, page 0 starting 04 00 00 00. No erase
    // command precedes the pages, so Programming is the only task.
    EXPECT_EQ(loader.Sent[3].size(), 2052);
    EXPECT_EQ(loader.Sent[3].left(4), QByteArray("\x04\x00\x00\x00", 4));
    // 51 00 is 81, the page count, low byte first.
    EXPECT_EQ(loader.Sent.last(), QByteArray("\x05\x51\x00", 3)); // a bare acknowledge ends it
    EXPECT_EQ(progress.Tasks, QStringList{"Programming..."});
    EXPECT_EQ(progress.Position, 80);
}

TEST(Upload, FaultsEndTheUploadWithTheirTextAndLeaveLinkMode) {
    // Four AVR pages. Each case changes one answer and expects the upload to stop with its text.
    // page silent fails on page 2, the second byte of its packet, after pages 0 and 1 were
    // answered.
    const QByteArray avr = FileV2({{0x10, 0x70, 512, 4}});
    struct Case {
        const char* Name;
        std::function<QByteArray(const QByteArray&)> Answer;
        const char* Text;
    } cases[] = {
        {"erase silent", [](const QByteArray& R) { return R[0] == 0x01 ? QByteArray() : QByteArray(1, '\xC0'); },
         "Bootloader: Erase command timeout"},
        {"encryption silent", [](const QByteArray& R) { return R[0] == 0x06 ? QByteArray() : QByteArray(1, '\xC0'); },
         "Bootloader: Encryption command timeout"},
        {"page silent", [](const QByteArray& R) { return R[0] == 0x03 && R[1] == 2 ? QByteArray() : QByteArray(1, '\xC0'); },
         "Bootloader: Programming timeout"},
        {"crc silent", [](const QByteArray& R) { return R[0] == 0x05 ? QByteArray() : QByteArray(1, '\xC0'); },
         "Bootloader: CRC command timeout"},
        {"page refused", [](const QByteArray& R) { return QByteArray(1, R[0] == 0x03 ? '\xE0' : '\xC0'); },
         "Program application page command:\rFrame size error"},
        {"method refused", [](const QByteArray& R) { return QByteArray(1, R[0] == 0x06 ? '\xE2' : '\xC0'); },
         "Encryption command:\rUnknown decryption method"},
        {"crc differs", [](const QByteArray& R) { return R[0] == 0x05 ? CrcAnswer(0x85, 0xDEADBEEF) : QByteArray(1, '\xC0'); },
         "Bootloader: CRC error\rFile CRC: A0000010\rMult.CRC: DEADBEEF"},
        {"crc malformed", [](const QByteArray& R) { return R[0] == 0x05 ? CrcAnswer(0x06, 0xA0000010u) : QByteArray(1, '\xC0'); },
         "Calculate CRC command:\rResponse has wrong size"},
        {"crc alt form", [](const QByteArray& R) { return R[0] == 0x05 ? CrcAnswer(0x85, 0xA0000010u) : QByteArray(1, '\xC0'); },
         ""},
    };
    // A fresh loader per case keeps the counters apart. Even when the upload fails, link mode must
    // be left exactly once. crc alt form shows that a matching CRC passes with 0x85 as the first
    // byte.
    for (const Case& c : cases) {
        TScriptedLoader loader;
        loader.Answer = c.Answer;
        EXPECT_EQ(RunUpload(avr, 0x10, loader), QString::fromLatin1(c.Text)) << c.Name;
        EXPECT_EQ(loader.ModeDepth, 0) << c.Name;
        EXPECT_EQ(loader.ModeExits, 1) << c.Name;
    }
}

// Device 0x21 finds no block for its class, so the upload stops before any packet. Block and
// device 0x13 under mask 0xFF give no error yet send nothing either. The same loader serves both
// calls, so its empty Sent covers both.
TEST(Upload, NothingIsSentWhenTheImageDoesNotFit) {
    TScriptedLoader loader;
    EXPECT_EQ(RunUpload(FileV2({{0x10, 0x70, 512, 2}}), 0x21, loader),
              QStringLiteral("No matching firmware image found in file"));
    EXPECT_EQ(RunUpload(FileV2({{0x13, 0xFF, 512, 2}}), 0x13, loader), QString()); // no class: nothing to program
    EXPECT_TRUE(loader.Sent.isEmpty());
}

} // namespace
