// Serial port names: udev's by-id links, read from a directory the test builds, and a path
// stored before those names finding the same device.

#include "LinkTestUtil.h"
#include "Pty.h"
#include "link/Comms.h"
#include "link/SerialPorts.h"
#include "nmea/Nmea.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in for /dev: plain files as device nodes and a by-id folder of relative links.
class FakeDev {
public:
    // The by-id folder sits two levels below the temporary root, which is why Link climbs "../../"
    // to reach a node; the whole tree is deleted with the QTemporaryDir when the test ends.
    FakeDev() { QDir(Dir.path()).mkpath("serial/by-id"); }
    // Creates an empty regular file to act as the device node; a failed open is only recorded by
    // EXPECT_TRUE, and the path is returned either way.
    QString Node(const QString& Name) {
        const QString Path = Dir.filePath(Name);
        QFile F(Path);
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        return Path;
    }
    // The link target is relative to the by-id folder, so "../../ttyUSB0" resolves to Dir/ttyUSB0;
    // a target that does not exist leaves a dangling link, as the pulled-out adapter case needs.
    QString Link(const QString& Name, const QString& Target) {
        const QString Path = ById() + '/' + Name;
        EXPECT_TRUE(QFile::link("../../" + Target, Path));
        return Path;
    }
    QString ById() const { return Dir.filePath("serial/by-id"); }
    QTemporaryDir Dir;
};

TEST(SerialPortNames, ByIdLinksNameTheAdapter) {
    FakeDev Dev;
    const QString Usb0 = Dev.Node("ttyUSB0"), Usb1 = Dev.Node("ttyUSB1"),
                  Usb2 = Dev.Node("ttyUSB2"), Rf = Dev.Node("rfcomm0"), S0 = Dev.Node("ttyS0");
    // The FT230X description does not name its maker, so the expected name puts "FTDI" in front of
    // it.
    const QString L0 = Dev.Link("usb-FTDI_FT230X_Basic_UART_D30AB1CD-if00-port0", "ttyUSB0");
    const QString L1 = Dev.Link("usb-FTDI_FT232R_USB_UART_A1-if00-port0", "ttyUSB1");
    // Two links to one node: the first by name is used.
    Dev.Link("usb-Prolific-if00", "ttyUSB2");
    Dev.Link("usb-Prolific-if01", "ttyUSB2");
    // udev may not yet have removed the link of an adapter pulled out.
    Dev.Link("usb-Gone-if00-port0", "ttyUSB9");

    // Three entries are expected, one each for ttyUSB0, ttyUSB1 and ttyUSB2: the dangling ttyUSB9
    // link adds none, and the two Prolific links count once.
    const QHash<QString, QString> Links = SerialLinksByDevice(Dev.ById());
    EXPECT_EQ(Links.size(), 3);
    // Each entry is node, description, maker. Without a link the node path stays the port name;
    // rfcomm0 gets its description with the node name in brackets, ttyS0 has no description and
    // keeps the bare node name, and the linked ttyUSB2, also without a description, becomes "USB
    // Serial (ttyUSB2)".
    const QList<TSerialPortEntry> Got =
        NameSerialPorts({{Usb0, "FT230X Basic UART", "FTDI"},
                         {Usb1, "FTDI FT232R USB UART", "FTDI"}, // the maker said once
                         {Usb2, "", ""},
                         {Rf, "Bluetooth Link", ""},
                         {S0, "", ""}},
                        Links);
    const QList<std::pair<QString, QString>> Expect = {
        {"Bluetooth Link (rfcomm0)", Rf},
        {"ttyS0", S0},
        {QStringLiteral("USB Serial (ttyUSB2)"), Dev.ById() + "/usb-Prolific-if00"},
        {QStringLiteral("USB Serial \u2014 FTDI FT230X Basic UART (ttyUSB0)"), L0},
        {QStringLiteral("USB Serial \u2014 FTDI FT232R USB UART (ttyUSB1)"), L1},
    };
    // ASSERT rather than EXPECT, because the loop below indexes Got and Expect together and needs
    // their sizes to match.
    ASSERT_EQ(Got.size(), Expect.size());
    for (qsizetype i = 0; i < Got.size(); ++i) {
        EXPECT_EQ(Got[i].FriendlyName, Expect[i].first) << i;
        EXPECT_EQ(Got[i].PortName, Expect[i].second) << i;
    }
    // Entry 3 is the FT230X adapter: its PortName is the link, while Device still holds the node
    // path.
    EXPECT_EQ(Got[3].Device, Usb0);
    // A by-id folder that does not exist gives an empty map, not an error.
    EXPECT_TRUE(SerialLinksByDevice(Dev.Dir.filePath("no-such-dir")).isEmpty());
}

TEST(SerialPortNames, AStoredNodePathFindsItsByIdEntry) {
    FakeDev Dev;
    const QString Usb0 = Dev.Node("ttyUSB0"), Usb1 = Dev.Node("ttyUSB1");
    const QString L0 = Dev.Link("usb-A-if00", "ttyUSB0"), L1 = Dev.Link("usb-B-if00", "ttyUSB1");
    const QStringList Ports = {"UDP All", "UDP", "TCP", L0, L1, Usb1};
    // The stored value is the link itself and matches the link entry at index 4 exactly.
    EXPECT_EQ(FindSerialPort(Ports, L1, 3), 4);
    // Usb0 is not in the list as text; it is found at 3 because L0 resolves to it.
    EXPECT_EQ(FindSerialPort(Ports, Usb0, 3), 3) << "the old form: the node the link names";
    // Both L1 at 4 and Usb1 at 5 lead to ttyUSB1, yet the exact text match at 5 wins over the
    // earlier link.
    EXPECT_EQ(FindSerialPort(Ports, Usb1, 3), 5) << "the very path before a link to it";
    EXPECT_EQ(FindSerialPort(Ports, Dev.Dir.filePath("ttyUSB7"), 3), -1);
    // "TCP" sits at index 2, and no entry from index 3 on matches it, so the result is -1.
    EXPECT_EQ(FindSerialPort(Ports, "TCP", 3), -1);
    EXPECT_EQ(FindSerialPort(Ports, "", 3), -1);
    // SameSerialPort follows the link, so L0 counts as the same port as the node it points to.
    EXPECT_TRUE(SameSerialPort(L0, Usb0));
    EXPECT_FALSE(SameSerialPort(L0, Usb1));
    // A node that is gone matches only itself.
    QFile::remove(Usb0);
    EXPECT_FALSE(SameSerialPort(L0, Usb0));
    // Once ttyUSB0 is gone, L0 dangles and Usb0 is not listed as text, so the lookup finds
    // nothing.
    EXPECT_EQ(FindSerialPort(Ports, Usb0, 3), -1);
}

TEST(SerialPortNames, TheSystemsPortsFollowTheByIdFolder) {
    FakeDev Dev;
    // The ports come from the real machine while the links come from the fake folder, so the test
    // is skipped on a machine with no serial port.
    TSystemPortSource Source(Dev.ById());
    const QList<TSerialPortEntry> Before = Source.Ports();
    if (Before.isEmpty()) GTEST_SKIP() << "no serial port on this machine";
    const QString Node = Before[0].Device;
    const QString Link = Dev.ById() + "/usb-Keelworks_Test-if00";
    // Unlike FakeDev::Link, this link holds the node's absolute path.
    ASSERT_TRUE(QFile::link(Node, Link));
    // Entry queries Ports again on every call, so each check sees the folder as it is at that
    // moment; a default entry stands in if the node is no longer listed.
    const auto Entry = [&] {
        for (const TSerialPortEntry& E : Source.Ports())
            if (E.Device == Node) return E;
        return TSerialPortEntry{};
    };
    EXPECT_EQ(Entry().PortName, Link);
    EXPECT_TRUE(Entry().FriendlyName.startsWith("USB Serial"))
        << Entry().FriendlyName.toStdString();
    QFile::remove(Link);
    // With the link removed, the port name falls back to the node path.
    EXPECT_EQ(Entry().PortName, Node);
}

TEST(SerialPortNames, APortOpensThroughItsLink) {
    // What the list opens for an adapter is the by-id link, not the node.
    TestPty Pty;
    ASSERT_TRUE(Pty.Ok());
    FakeDev Dev;
    const QString Link = Dev.ById() + "/usb-Keelworks_Test-if00";
    // The link in the fake by-id folder points at the pseudo-terminal, so a successful open shows
    // that the link was followed.
    ASSERT_TRUE(QFile::link(Pty.Path, Link));
    TComm Comm(nullptr, false);
    // OpenPort returns the kind of port it opened; anything but cmSerial is a failure, and
    // OpenError explains it.
    ASSERT_EQ(Comm.OpenPort(cmSerial, Link, SessionBaudIndex), cmSerial)
        << Comm.OpenError.toStdString();
    Comm.SendNmea("$PKWMVER");
    // SendNmea is expected to add the checksum and CRLF, so exactly that many bytes are read back
    // from the other end of the pty.
    const QByteArray Sent = WithChecksum("$PKWMVER") + "\r\n";
    EXPECT_EQ(Pty.Read(Sent.size()), Sent);
    Comm.ClosePort();
}

} // namespace
