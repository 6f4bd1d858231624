#pragma once
// A serial port source the test controls, so that no window test sees the machine's own
// ports, or a pseudo-terminal of a test running beside it that got a reused /dev/pts number.

#include "link/SerialPorts.h"

#include <QSet>

// The system's naming over devices the test plugs in and out, with a by-id folder of its own
// (no folder: no links). A device typed in by hand exists until the test says it is gone.
class FakePortSource : public ISerialPortSource {
public:
    QList<TSerialPortEntry> Ports() override {
        ++Scans;
        return NameSerialPorts(Devices, SerialLinksByDevice(ById));
    }
    bool Exists(const QString& Path) override {
        return !Gone.contains(Path) && ISerialPortSource::Exists(Path);
    }
    QList<TSerialDevice> Devices;
    QString ById;
    QSet<QString> Gone;
    int Scans = 0;
};
