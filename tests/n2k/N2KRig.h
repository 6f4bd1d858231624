#pragma once
// A session connected over loopback TCP to hnxsim, whose NMEA 2000 network the test builds.

#include "FakeUI.h"
#include "SessionTestUtil.h"
#include "SimPeer.h"
#include "sim/TrafficGenerator.h"

#include <memory>

// Waits of the scan, short enough for tests and far enough apart for a loaded machine: the
// tests check the exact requests, so a prompt answer must never miss its window (300 ms did,
// once, with a build and the suite sharing two cores).
inline constexpr TN2KTimings TestScanTimings{
    .AddrClaimMs = 600, .RequestMs = 600, .NextMs = 20, .Retries = 3};
// Generous bound for one whole scan of a few devices.
inline constexpr int ScanDoneMs = 20000;
inline constexpr int ReadoutMs = 10000;

struct TN2KRig {
    std::unique_ptr<TSimPeer> Peer;
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    std::unique_ptr<TSession> Session;

    explicit TN2KRig(TSimOptions O = TSimPeer::Quiet()) {
        if (O.N2KDeviceCount < 0 && !O.StngConverter) O.N2KDeviceCount = 0;
        Peer = std::make_unique<TSimPeer>(O);
        Session = std::make_unique<TSession>(Comm, Ui);
        List().SetTimings(TestScanTimings);
    }
    ~TN2KRig() { Session->Shutdown(); }

    TN2KDeviceList& List() { return Session->N2KDeviceList; }
    TSimulator& Sim() { return Peer->Sim; }

    // Connects and waits for the readout; the version reply has started a scan.
    bool Connect() {
        if (!Sim().ListenTcp(QHostAddress::LocalHost, 0)) return false;
        if (!Session->Connect(PortTCP, QStringLiteral("127.0.0.1:%1").arg(Sim().TcpPort())))
            return false;
        return WaitUntil([&] { return Session->RXState == stNormal && Ui.Enables.contains(true); },
                         ReadoutMs);
    }
    bool WaitScanDone() {
        return WaitUntil([&] { return List().ScanState() == scIdle && !List().TimerActive(); },
                         ScanDoneMs);
    }
    // The "$PKWMNR" requests the simulator received, in order.
    QList<QByteArray> Requests() const {
        QList<QByteArray> out;
        for (const QByteArray& l : Peer->Received())
            if (l.startsWith("$PKWMNR,")) out << l;
        return out;
    }
    QList<int> ListedAddresses() {
        QList<int> out;
        for (PDeviceInfo d : List().Devices())
            out << d->SA;
        return out;
    }
    // A line as the multiplexer forwards it from the device at SA (-1: without source tag).
    QByteArray FromDevice(int SA, const QByteArray& Body) {
        const QByteArray line = TTrafficGenerator::Checksummed(Body);
        if (SA < 0) return line;
        return TTrafficGenerator::SourceTag(Session->MuxConfig.UID, '=', QByteArray::number(SA)) +
               line;
    }
};

// A device of the simulated network.
inline TSimN2KDevice SimDevice(uint8_t SA, TN2KBehaviour B = bhNormal, uint16_t Mfr = 137,
                               const QByteArray& Parts = "AB", int DelayMs = 700) {
    TSimN2KDevice d;
    d.SA = SA;
    d.Name = TN2KNetwork::MakeName(1000u + SA, Mfr, 0, 130, 60, 0);
    d.ProductCode = QByteArray::number(100 + SA);
    d.ModelID = "Model " + QByteArray::number(SA);
    d.SerialNo = "S" + QByteArray::number(SA);
    d.SwVersion = "1.0";
    d.ModelVersion = "Rev A";
    d.Behaviour = B;
    d.Parts = Parts;
    d.DelayMs = DelayMs;
    return d;
}
