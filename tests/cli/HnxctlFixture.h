#pragma once
// hnxctl run as a program against hnxsim over loopback TCP, with its own settings home.

#include "CtlRun.h"
#include "SimPeer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class Hnxctl : public ::testing::Test {
protected:
    TSimOptions Options = TSimPeer::Quiet();
    std::unique_ptr<TSimPeer> Peer;
    QTemporaryDir Dir;

    void StartSim() {
        Peer = std::make_unique<TSimPeer>(Options);
        ASSERT_TRUE(Peer->Sim.ListenTcp(QHostAddress::LocalHost, 0));
    }
    QString Port() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(Peer->Sim.TcpPort()); }

    // hnxctl with the simulator's port (unless Connect is false) and its own settings home,
    // while this thread's event loop serves the simulator.
    TRun Run(QStringList Args, bool Connect = true,
             const QList<std::pair<QString, QString>>& Env = {}) {
        if (Connect) Args = QStringList{"-c", Port()} + Args;
        return RunHnxctl(Args, Dir.path(), {}, Env);
    }

    // The change sentences the device received (no queries, no checksums).
    QList<QByteArray> Changes() const {
        QList<QByteArray> out;
        for (const QByteArray& l : Peer->Received())
            if (l.contains(",C,")) out << l;
        return out;
    }
    QString File(const char* Name) const { return Dir.filePath(Name); }
};

inline bool Spit(const QString& Name, const QByteArray& Text) {
    QFile f(Name);
    return f.open(QIODevice::WriteOnly) && f.write(Text) == Text.size();
}
