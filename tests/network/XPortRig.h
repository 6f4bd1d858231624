#pragma once
// The simulated device server on a thread of its own, since TXPort blocks the test's thread
// while it waits for answers.

#include "network/XportLib.h"
#include "sim/SimXPort.h"
#include "tools/ThreadCall.h"

#include <QEventLoop>
#include <gtest/gtest.h>
#include <thread>

inline void PrintTo(const QString& S, std::ostream* Os) {
    *Os << '"' << S.toStdString() << '"';
}

class XPortRig : public ::testing::Test {
protected:
    // The simulator lives on a std::thread serving an event loop; every hand-over goes
    // through TCallEnd or the final join, which the thread checker sees (as in
    // sim/SimThread.h).
    void Start(int Count) {
        TCallEnd started;
        bool ok = false;
        QString error;
        Thread = std::thread([this, Count, &started, &ok, &error] {
            QEventLoop loop;
            TSimXPort sim;
            const bool listening =
                sim.Start(QHostAddress(QStringLiteral("127.0.0.1")), 0, Count, &error);
            Loop = &loop;
            Sim = &sim;
            Port = sim.Port();
            ok = listening; // the caller's; gone once it has seen the end
            started.Set();
            if (listening) loop.exec();
        });
        started.Wait();
        if (!ok) Thread.join();
        ASSERT_TRUE(ok) << error.toStdString();
    }
    void TearDown() override {
        if (!Thread.joinable()) return;
        QMetaObject::invokeMethod(Loop, &QEventLoop::quit, Qt::QueuedConnection);
        Thread.join();
    }
    // Runs F on the simulator's thread and returns when it is done.
    template <class F> void OnSim(F&& Fn) {
        CallOnThreadOf(Sim, [&] { Fn(); });
    }
    TSimXPortModule Module(int I) {
        TSimXPortModule m;
        // Deep copies: a copy shared with the simulator's thread would be handed over through
        // Qt's reference counts, which the thread checker cannot see.
        OnSim([&] {
            const TSimXPortModule s = Sim->Module(I);
            m = s;
            m.Address = QHostAddress(s.Address.toIPv4Address());
            m.Setup = QByteArray(s.Setup.constData(), s.Setup.size());
            m.Ext = QByteArray(s.Ext.constData(), s.Ext.size());
        });
        return m;
    }
    void SetFault(int I, TSimXPortFault F) {
        OnSim([=, this] { Sim->SetFault(I, F); });
    }
    // Loopback instead of the broadcast address; short pauses where the test does not care.
    TXPortOptions Options() const {
        TXPortOptions o;
        o.Broadcast = QHostAddress(QStringLiteral("127.0.0.1"));
        o.Port = Port;
        o.ResetPauseMs = 20;
        return o;
    }

    std::thread Thread;
    QEventLoop* Loop = nullptr;
    TSimXPort* Sim = nullptr;
    quint16 Port = 0;
};
