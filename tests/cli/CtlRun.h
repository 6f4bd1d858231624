#pragma once
// hnxctl run as a program, with its own settings home in Home, while this thread's event loop
// serves whatever simulator the test runs.

#include "SessionTestUtil.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

// Long enough for a loaded machine to start a program and read a full configuration.
constexpr int CtlRunTimeoutMs = 60000;

struct TRun {
    int Status = -1;
    QByteArray Out;
    QByteArray Err;
};

// Input, when given, is hnxctl's standard input (closed after it). Env: more variables
// (HNXCTL_PORT, say); the test's own HNXCTL_PORT is never passed on.
inline TRun RunHnxctl(const QStringList& Args, const QString& Home, const QByteArray& Input = {},
                      const QList<std::pair<QString, QString>>& Env = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", Home + "/config");
    env.insert("HOME", Home);
    env.remove("HNXCTL_PORT");
    for (const auto& [name, value] : Env)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(HNXCTL_PATH, Args);
    EXPECT_TRUE(p.waitForStarted(CtlRunTimeoutMs));
    if (!Input.isEmpty()) p.write(Input);
    p.closeWriteChannel();
    EXPECT_TRUE(WaitUntil([&] { return p.state() == QProcess::NotRunning; }, CtlRunTimeoutMs))
        << Args.join(' ').toStdString();
    TRun r;
    r.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = p.readAllStandardOutput();
    r.Err = p.readAllStandardError();
    return r;
}
