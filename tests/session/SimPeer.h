#pragma once
// hnxsim on the test's own thread, with what the tests ask of it.

#include "sim/Simulator.h"

#include <QHostAddress>

struct TSimPeer {
    explicit TSimPeer(TSimOptions O = Quiet()) : Sim(O) {}
    ~TSimPeer() { Sim.Stop(); }

    // No live traffic, so the lines a test sends are the only ones.
    static TSimOptions Quiet() {
        TSimOptions o;
        o.LiveRate = 0;
        o.Interface = siEthernet; // "Harbinet-3E", interface kind 2
        o.TcpPort = -1;
        return o;
    }

    // Lines received from the tool, checksums cut off.
    QList<QByteArray> Received() const {
        QList<QByteArray> out;
        for (const TSimTranscriptEntry& e : Sim.Transcript()) {
            const qsizetype star = e.Line.indexOf('*');
            out << (star < 0 ? e.Line : e.Line.left(star));
        }
        return out;
    }
    bool Got(const QByteArray& Line) const { return Received().contains(Line); }
    // Lines that came without a correct "*hh".
    int BadChecksums() const {
        int n = 0;
        for (const TSimTranscriptEntry& e : Sim.Transcript()) {
            const qsizetype star = e.Line.indexOf('*');
            if (star < 0 || !CheckNmeaChecksum(e.Line, star + 1)) ++n;
        }
        return n;
    }
    void SetFaults(void (*Change)(TSimFaults&)) {
        TSimFaults f = Sim.Options().Faults;
        Change(f);
        Sim.SetFaults(f);
    }

    TSimulator Sim;
};
