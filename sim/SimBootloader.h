#pragma once
// The simulated multiplexer's bootloader: takes the binary request packets of an upload,
// programs its flash with the decrypted pages and answers as a bootloader does, with the
// faults it commits on purpose. Pure logic: the simulator feeds it the link's bytes and
// sends what it returns.

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

struct TSimLoaderFaults {
    uint8_t SilentCommand = 0; // requests with this command code get no answer
    uint8_t ErrorCommand = 0;  // requests with this command code get ErrorAnswer
    uint8_t ErrorAnswer = 0xE0; // 0xE0 frame size, 0xE1 unknown command, 0xE2 method; 0: an
                                // answer of the wrong size
    bool CrcMismatch = false;  // the CRC answer is off by one
    int DropAfterPages = 0;    // > 0: the link goes dead after this many pages
};

class TSimBootloader {
public:
    // HardwareID: the announced ID; its class (0x10 AVR, 0x20 ARM) sets the page size.
    TSimBootloader(uint8_t HardwareID, const TSimLoaderFaults& Faults);

    // Faults change while it runs.
    void SetFaults(const TSimLoaderFaults& Faults) { F = Faults; }
    // Takes received bytes; returns the framed answers to send.
    QByteArray Feed(const char* Data, qint64 Size);

    // The CRC answer matched what was programmed: the application starts.
    bool Finished() const { return Done; }
    // The link dropped on purpose (DropAfterPages): stop answering.
    bool LinkDropped() const { return Dropped; }
    // The version of the application in flash, when it is a simulated one.
    std::optional<QByteArray> ProgrammedVersion() const;
    uint8_t HardwareID() const { return Hw; }
    int PageSize() const { return Page; }
    int PagesProgrammed() const { return Pages; }

private:
    QByteArray Handle(const QByteArray& Request);
    QByteArray Answer(uint8_t Command, QByteArray Normal);

    uint8_t Hw;
    TSimLoaderFaults F;
    int Page;
    std::vector<uint8_t> Flash;
    uint8_t IV4[4] = {0, 0, 0, 0};
    bool HaveIV = false;
    int Pages = 0; // highest page programmed + 1
    bool Done = false;
    bool Dropped = false;
    // Frame decoder state.
    QByteArray Frame;
    bool InFrame = false, Escaped = false;
};
