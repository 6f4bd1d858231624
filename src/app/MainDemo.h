#pragma once
// Demo mode: a simulated multiplexer on its own thread inside the process, listening on a
// free loopback TCP port, so the tool can be tried without hardware.

#include <QString>
#include <QThread>

class TSimulator;

class TDemoSimulator {
public:
    TDemoSimulator() = default;
    ~TDemoSimulator();
    TDemoSimulator(const TDemoSimulator&) = delete;
    TDemoSimulator& operator=(const TDemoSimulator&) = delete;

    // Starts the simulator; false with the reason in Error.
    bool Start(QString& Error);
    // The port entry to connect to, e.g. "tcp://127.0.0.1:40123".
    QString PortEntry() const;

private:
    QThread Thread;
    TSimulator* Sim = nullptr;
    quint16 Port = 0;
};

// False when the program was built without the simulator.
bool DemoAvailable();
