#pragma once
// Images for the simulated multiplexer: a toy cipher that hnxfw and the simulator's
// bootloader share (nothing in the tool decrypts), and the files hnxfw makes of them.

#include "firmware/FwFormat.h"

#include <QByteArray>
#include <QList>
#include <array>

// The programmed application of a simulated image starts with this marker and the version.
inline constexpr char SimFwMarker[8] = {'H', 'N', 'X', 'S', 'I', 'M', 'F', 'W'};

// Encrypts or decrypts (the same XOR) Size bytes at Data in place; the key stream depends on
// the first four IV bytes only, which is all an ARM-class bootloader is given. Offset is the
// position of Data in the image.
void ToyCipher(uint8_t* Data, size_t Size, const uint8_t* IV4, size_t Offset = 0);

// The application of a simulated image: marker, version, then bytes made from Seed.
QByteArray MakeSimApplication(const uint8_t Version[3], uint32_t Size, uint32_t Seed);
// Reads the version of a programmed simulated application; false when it is none.
bool SimApplicationVersion(const uint8_t* Data, size_t Size, uint8_t Version[3]);

struct TFwBlockSpec {
    uint16_t HardwareID = HwClassAVR;
    uint16_t HardwareIDMask = HwClassMask;
    uint16_t PageSize = 512;
    uint16_t PageCount = 64;
};
// A firmware file of simulated images. Format 1 takes the first block (its hardware ID as
// the 32-bit ID, PageCount pages of 512 bytes); format 2 writes every block.
QByteArray MakeSimFirmware(int Format, const uint8_t Version[3], const QList<TFwBlockSpec>& Blocks);
