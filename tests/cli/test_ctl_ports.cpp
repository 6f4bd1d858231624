// hnxctl ports: the listing's two forms, and the verb run on this machine's ports.

#include "cli/CtlPorts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

// The text form gives one line per port: PortName, a tab, then FriendlyName, with no newline after
// the last line. The first entry's by-id link is therefore shown, not its /dev/ttyUSB0 node.
TEST(CtlPorts, ListingGivesPathAndShownName) {
    const QList<TSerialPortEntry> Ports = {
        {QStringLiteral("USB Serial \u2014 FTDI FT230X \"Basic\" UART (ttyUSB0)"),
         "/dev/serial/by-id/usb-FTDI_FT230X-if00-port0", "/dev/ttyUSB0"},
        {"ttyS0", "/dev/ttyS0"},
    };
    EXPECT_EQ(QString::fromUtf8(PortsListing(Ports, false)),
              QStringLiteral("/dev/serial/by-id/usb-FTDI_FT230X-if00-port0\tUSB Serial \u2014 FTDI "
                             "FT230X \"Basic\" UART (ttyUSB0)\n/dev/ttyS0\tttyS0"));

    // The name holds an em dash and quotes, yet every JSON byte must be below 0x80, so non-ASCII
    // text has to be escaped.
    const QByteArray Json = PortsListing(Ports, true);
    for (const char C : Json)
        EXPECT_LT(static_cast<unsigned char>(C), 0x80) << "ASCII only";
    QJsonParseError Error{};
    const QJsonArray List = QJsonDocument::fromJson(Json, &Error).object()["ports"].toArray();
    ASSERT_EQ(Error.error, QJsonParseError::NoError) << Json.toStdString();
    ASSERT_EQ(List.size(), 2);
    EXPECT_EQ(List[0]["name"].toString(), Ports[0].FriendlyName);
    EXPECT_EQ(List[0]["path"].toString(), Ports[0].PortName);
    EXPECT_EQ(List[0]["device"].toString(), "/dev/ttyUSB0");
    // The second entry gives no device node, so "device" repeats its path.
    EXPECT_EQ(List[1]["device"].toString(), "/dev/ttyS0") << "the path when it is the node";
    // An empty list still yields an object holding an empty array, never an empty output.
    EXPECT_EQ(PortsListing({}, true), "{\"ports\": []}");
}

// The real binary lists whatever ports this machine has, so only the JSON's shape is checked. An
// extra argument is a usage error, exit 2.
TEST(CtlPorts, VerbListsThisMachinesPorts) {
    QProcess P;
    P.start(HNXCTL_PATH, {"ports", "--json"});
    ASSERT_TRUE(P.waitForFinished(60000));
    EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(P.readAllStandardOutput()).object()["ports"].isArray());

    P.start(HNXCTL_PATH, {"ports", "extra"});
    ASSERT_TRUE(P.waitForFinished(60000));
    EXPECT_EQ(P.exitCode(), 2);
}
