// hnxsim: runs the simulated multiplexer until it is interrupted.

#include "sim/SimChaos.h"
#include "sim/SimCommandLine.h"
#include "sim/SimXPort.h"
#include "sim/Simulator.h"

#include <QCoreApplication>
#include <cstdio>

// Runs the simulator from the command line. Asking for help prints the text and exits 0, a bad
// option prints the reason and exits 2, and a simulator or device-server start failure exits 1.
// After a successful start it can attach random chaos and the device servers, prints each endpoint
// that is open, and with Verbose echoes the lines the simulator receives or refuses. The Qt event
// loop then runs until the process is interrupted, and its result becomes the exit code.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TSimOptions options;
    options.BurstEverySec = 60; // a load worth watching, unless told otherwise
    QString text;
    switch (ParseSimOptions(app.arguments(), options, text)) {
    case spHelp: std::fputs(qPrintable(text), stdout); return 0;
    case spError:
        std::fprintf(stderr, "hnxsim: %s\nTry 'hnxsim --help'.\n", qPrintable(text));
        return 2;
    case spRun: break;
    }
    TSimulator sim(options);
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "hnxsim: %s\n", qPrintable(error));
        return 1;
    }
    // A negative seed leaves chaos off; a given seed goes to RunRandom, and each injected event is
    // then printed and flushed at once.
    if (options.ChaosSeed >= 0) {
        auto* chaos = new TSimChaos(sim);
        chaos->RunRandom(quint32(options.ChaosSeed));
        QObject::connect(chaos, &TSimChaos::EventInjected, [](TChaosEvent e) {
            std::printf("hnxsim: chaos: %s\n", ChaosEventName(e));
            std::fflush(stdout);
        });
    }
    TSimXPort xport;
    if (options.XPort) {
        const QHostAddress base(options.XPortAddress);
        if (base.protocol() != QAbstractSocket::IPv4Protocol ||
            !xport.Start(base, quint16(options.XPortPort), options.XPortCount, &error)) {
            // error stays empty when the address is not IPv4, because || then skips Start, so the
            // empty text selects the address message.
            std::fprintf(stderr, "hnxsim: %s\n",
                         qPrintable(error.isEmpty() ? QStringLiteral("--xport-address: not an "
                                                                     "IPv4 address")
                                                    : error));
            return 1;
        }
        xport.SetFaultAll(TSimXPortFault(options.XPortFault));
        if (options.XPortChaosSeed >= 0) {
            xport.RunRandomChaos(quint32(options.XPortChaosSeed));
            QObject::connect(&xport, &TSimXPort::ChaosInjected, [](TSimXPortChaos e) {
                std::printf("hnxsim: device-server chaos: %s\n", SimXPortChaosName(e));
                std::fflush(stdout);
            });
        }
        // One line per device-server module, each with its own address, all sharing the single
        // port.
        for (int i = 0; i < xport.Count(); ++i)
            std::printf("hnxsim: device server %s:%u\n",
                        qPrintable(xport.Module(i).Address.toString()), xport.Port());
    }
    if (options.TcpPort >= 0)
        std::printf("hnxsim: TCP %s:%u\n", qPrintable(options.TcpAddress), sim.TcpPort());
    if (options.UdpPort >= 0) std::printf("hnxsim: UDP port %u\n", sim.UdpPort());
    if (options.Pty) std::printf("hnxsim: serial port %s\n", qPrintable(sim.PtyPath()));
    // Flushed so the endpoint lines reach a pipe before the event loop starts.
    std::fflush(stdout);
    if (options.Verbose) {
        QObject::connect(&sim, &TSimulator::LineReceived, [](const QByteArray& line) {
            std::printf("< %s\n", line.constData());
            std::fflush(stdout);
        });
        QObject::connect(&sim, &TSimulator::LineRejected,
                         [](const QByteArray&, const QByteArray& why) {
                             std::printf("  refused: %s\n", why.constData());
                             std::fflush(stdout);
                         });
    }
    return app.exec();
}
