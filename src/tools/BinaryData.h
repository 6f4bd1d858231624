#pragma once
// TBinaryData: the bytes of a memory dump as they arrive, and the Intel HEX file they are
// saved to.

#include <QByteArray>
#include <QString>
#include <cstdint>

// Intel HEX text of Data placed at Address: an extended linear address record (type 04)
// for the upper 16 bits before the first data record and again wherever the data crosses
// a 64 KiB boundary, data records (00) of up to 16 bytes that never cross one, and the end
// record (01). Lines end in CR LF, digits are upper case.
QByteArray IntelHex(const QByteArray& Data, uint32_t Address);

class TBinaryData {
public:
    void Write(const QByteArray& Bytes) { Data += Bytes; }
    qsizetype Size() const { return Data.size(); }
    const QByteArray& Bytes() const { return Data; }
    // Raises EInOutError: "Error Creating "name"" when the file cannot be created, the
    // write error's text when writing fails.
    void SaveToHexFile(const QString& FileName, uint32_t Address) const;

private:
    QByteArray Data;
};
