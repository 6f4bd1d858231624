#pragma once
// A session connected to hnxsim over loopback TCP, with a configuration profile that fills
// every group and all three tables to their capacities.

#include "FakeUI.h"
#include "FullProfile.h"
#include "SessionTestUtil.h"
#include "SimPeer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Wire text in failure messages as text, not as a list of bytes.
inline void PrintTo(const QByteArray& B, std::ostream* Os) {
    *Os << '"' << B.toStdString() << '"';
}

class ConfigSim : public ::testing::Test {
protected:
    TSimOptions Options = TSimPeer::Quiet();
    std::unique_ptr<TSimPeer> Peer;
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    TSessionTimings Timings{.TimeOutMs = 4000, .ResponseMs = 1000};
    std::unique_ptr<TSession> Session;
    QTemporaryDir Dir;

    // The simulator with the full profile, the session connected and the readout done.
    // Made runs once the session exists, before it connects.
    bool ConnectAndRead(const QByteArray& Profile = FullProfile(),
                        const std::function<void()>& Made = {}) {
        const QString path = Dir.filePath(QStringLiteral("profile.ini"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(Profile) != Profile.size()) return false;
        f.close();
        Options.ProfileFile = path;
        Peer = std::make_unique<TSimPeer>(Options);
        EXPECT_TRUE(Peer->Sim.SetupError().isEmpty()) << qPrintable(Peer->Sim.SetupError());
        Session = std::make_unique<TSession>(Comm, Ui, Timings);
        if (Made) Made();
        if (!Peer->Sim.ListenTcp(QHostAddress::LocalHost, 0)) return false;
        if (!Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(Peer->Sim.TcpPort())))
            return false;
        return WaitUntil([&] { return Session->RXState == stNormal && Ui.Enables.contains(true); },
                         20000);
    }

    // What the tool sent since the transcript was last cleared, without the periodic query,
    // the NMEA 2000 scan's requests (which run beside everything else) and checksums.
    QList<QByteArray> Sent() const {
        QList<QByteArray> out = Peer->Received();
        out.removeAll("$PKWMCF,A");
        out.removeIf([](const QByteArray& l) { return l.startsWith("$PKWMNR,"); });
        return out;
    }
};
