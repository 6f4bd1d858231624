#pragma once
// The simulator on the test's thread and a client made of the tool's own TComm and TSentence.
// Waiting runs the event loop until a condition holds or a named time-out passes; nothing
// here sleeps.

#include "link/Comms.h"
#include "nmea/Nmea.h"
#include "sim/Simulator.h"

#include <QTcpSocket>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Generous, for a loaded two-core CI machine; a passing test never waits this long.
constexpr int WaitMs = 10000;

// Runs the event loop until Cond holds (true) or TimeoutMs passes (false).
bool WaitFor(const std::function<bool()>& Cond, int TimeoutMs = WaitMs);

using TLinePred = std::function<bool(const TSentence&)>;
TLinePred IsKind(TPKWMCmd Kind);
TLinePred IsWord(const QByteArray& Word); // Fields[0], for words without a kind
// The fields of a received line (checksum removed), after checking its checksum.
QList<QByteArray> FieldsOf(const QByteArray& Line);

class TSimClient {
public:
    TSimClient();
    void OpenTcp(quint16 Port);
    void OpenUdp(quint16 SimPort);
    void OpenSerial(const QString& Path);
    void Close() { Comm.ClosePort(); }
    void Send(const QByteArray& S) { Comm.SendNmea(S); }

    // The next line matching Pred; the lines before it are taken too (see Seen).
    std::optional<QByteArray> Next(const TLinePred& Pred, int TimeoutMs = WaitMs);
    // Proprietary lines up to and including "$PKWMRDY".
    QList<QByteArray> UntilReady();
    // Sends "$PKWMVER" (or Query) and waits for its answer of kind Reply: everything sent
    // before it has been handled by then. Returns the proprietary lines that came first.
    QList<QByteArray> Fence(const QByteArray& Query = "$PKWMVER", TPKWMCmd Reply = PKWMVER);
    // Every line taken so far, in order.
    QList<QByteArray> Seen;

    TComm Comm{nullptr, false};
    QByteArray UID = "HNX3A0000001";

private:
    std::deque<QByteArray> Pending;
};

// A raw TCP client for byte-level checks.
struct TRawClient {
    QTcpSocket Socket;
    QByteArray Bytes;
    QList<QByteArray> Chunks; // as each read returned them
    bool Connect(quint16 Port);
    bool WaitBytes(const std::function<bool(const QByteArray&)>& Cond, int TimeoutMs = WaitMs);
    // Complete CR LF lines received so far.
    QList<QByteArray> Lines() const;
};

// The simulator on the test's thread: TCP on a free loopback port, no live data unless the
// test asks for it, every other option as given in Options before Start().
class SimTest : public ::testing::Test {
protected:
    SimTest() { Options.LiveRate = 0; }
    void Start();
    void StartAndConnect();
    // Sends Sentence and expects the simulator to refuse it: the transcript names a reason,
    // and before the fence nothing answers it but Answer (a refused change gets the reply
    // with the values kept; empty: no answer at all).
    void ExpectRefused(const QByteArray& Sentence, const QByteArray& Answer = {});

    TSimOptions Options;
    std::unique_ptr<TSimulator> Sim;
    TSimClient Client;
};
