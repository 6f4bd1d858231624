#pragma once
// NMEA 2000 manufacturer names by manufacturer code (NAME bits 21..31).
//
// The carried list ":/MFRCODES" is Windows-1252 text, one "<code>\t<name>" per line, CR LF
// between lines. Lines without a tab, or whose code is not 0..2047, are skipped; codes no
// line names have an empty name.

#include <QByteArray>
#include <QString>
#include <array>

class TN2KMfgTable {
public:
    static constexpr int Size = 2048;

    // Empty; Load or LoadResource fill it.
    TN2KMfgTable() = default;
    // Adds the lines of Text (a later line for a code replaces an earlier one).
    void Load(const QByteArray& Text);
    // The carried list; false when the resource is missing.
    bool LoadResource();

    // The name of a code, empty when unknown or out of range.
    QString Name(int Code) const;
    QString operator[](int Code) const { return Name(Code); }
    int Known() const; // codes with a name

private:
    std::array<QString, Size> Names;
};
