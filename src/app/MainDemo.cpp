#include "app/MainDemo.h"

#include "tools/ThreadCall.h"

#ifdef HNX_HAVE_SIM
#include "sim/Simulator.h"
#endif

bool DemoAvailable() {
#ifdef HNX_HAVE_SIM
    return true;
#else
    return false;
#endif
}

TDemoSimulator::~TDemoSimulator() {
#ifdef HNX_HAVE_SIM
    if (Sim) {
        TSimulator* S = Sim;
        CallOnThreadOf(S, [S] {
            S->Stop();
            delete S;
        });
    }
#endif
    Thread.quit();
    Thread.wait();
}

bool TDemoSimulator::Start(QString& Error) {
#ifdef HNX_HAVE_SIM
    TSimOptions Options;
    // An Ethernet model with NMEA 2000, as one reached over TCP would be.
    Options.Interface = siEthernet;
    Options.TcpAddress = "127.0.0.1";
    Options.TcpPort = 0;        // any free port
    Options.BurstEverySec = 45; // the statistics have something to show
    Thread.setObjectName("DemoSimulator");
    // Moved before the thread runs: its start then orders everything the simulator was given
    // before anything it does there.
    Sim = new TSimulator(Options);
    Sim->moveToThread(&Thread);
    Thread.start();
    bool Ok = false;
    CallOnThreadOf(Sim, [&] {
        Ok = Sim->Start(&Error);
        Port = Sim->TcpPort();
    });
    if (Ok && Port == 0) {
        Ok = false;
        Error = "The simulator did not open its TCP port.";
    }
    if (!Ok && Error.isEmpty()) Error = "The simulator could not be started.";
    return Ok;
#else
    Error = "This build of HNX-Config3 has no simulator.";
    return false;
#endif
}

QString TDemoSimulator::PortEntry() const {
    return QString("tcp://127.0.0.1:%1").arg(Port);
}
