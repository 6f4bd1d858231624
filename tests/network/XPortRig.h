#pragma once
// The simulated device server on a thread of its own, since TXPort blocks the test's thread
// while it waits for answers.

#include "network/XportLib.h"
#include "sim/SimXPort.h"

#include <QThread>
#include <gtest/gtest.h>

inline void PrintTo(const QString& S, std::ostream* Os) {
    *Os << '"' << S.toStdString() << '"';
}

class XPortRig : public ::testing::Test {
protected:
    void Start(int Count) {
        Sim = new TSimXPort;
        Sim->moveToThread(&Thread);
        Thread.start();
        bool ok = false;
        QString error;
        OnSim(
            [&] { ok = Sim->Start(QHostAddress(QStringLiteral("127.0.0.1")), 0, Count, &error); });
        ASSERT_TRUE(ok) << error.toStdString();
        OnSim([&] { Port = Sim->Port(); });
    }
    void TearDown() override {
        if (Sim) OnSim([this] { delete Sim; });
        Thread.quit();
        Thread.wait();
    }
    // Runs F on the simulator's thread and returns when it is done.
    template <class F> void OnSim(F&& Fn) {
        QMetaObject::invokeMethod(Sim, std::forward<F>(Fn), Qt::BlockingQueuedConnection);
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

    QThread Thread;
    TSimXPort* Sim = nullptr;
    quint16 Port = 0;
};
