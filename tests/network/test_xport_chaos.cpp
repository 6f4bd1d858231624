// Every device-server exchange against a simulated module that misbehaves once in its middle:
// whatever comes in place of one reply, the exchange ends (a failure is reported, never a
// wrong success), and the same TXPort finds and reads the modules again afterwards. The
// table of outcomes is printed.

#include "XPortRig.h"
#include "network/XportSettings.h"
#include "nmea/Errors.h"

#include <QRandomGenerator>
#include <QSet>
#include <cstdio>

namespace {

enum TExchange { xeSearch, xeRead, xeWrite, xeReset, xeCount };
const char* const ExchangeNames[] = {"search", "read setup", "write setup", "factory reset"};
// Replies each exchange gets at most, so that the event lands inside it.
const int Replies[] = {2, 1, 1, 4};

const QString Host = QStringLiteral("127.0.0.1");
const QStringList Both = {QStringLiteral("127.0.0.1  (00-20-4A-00-10-01)"),
                          QStringLiteral("127.0.0.2  (00-20-4A-00-10-02)")};

class XPortChaos : public XPortRig {
protected:
    // Runs the exchange; the outcome for the table. A success must be a true one.
    std::string Run(TXPort& X, TExchange E) {
        try {
            switch (E) {
            case xeSearch: {
                X.SearchDevices();
                for (const QString& line : X.FoundList)
                    EXPECT_TRUE(Both.contains(line)) << line.toStdString();
                EXPECT_EQ(X.FoundList.size(),
                          QSet<QString>(X.FoundList.begin(), X.FoundList.end()).size());
                return "listed " + std::to_string(X.FoundList.size());
            }
            case xeRead: {
                TXPortSetup0 s;
                if (!X.GetSetup(Host, s)) return "refused";
                EXPECT_EQ(s.ToBytes(), Module(0).Setup);
                return "done";
            }
            case xeWrite: {
                const int before = Module(0).SetupWrites;
                TXPortSetup0 s = TXPortSetup0::FromBytes(Module(0).Setup);
                s.B[TXPortSetup0::oHostBits] = 16;
                if (!X.SetSetup(Host, s, false)) return "failed";
                EXPECT_EQ(Module(0).SetupWrites, before + 1);
                return "done";
            }
            case xeReset: {
                const int before = Module(0).FactoryResets;
                if (!X.FactoryReset(Host)) return "refused";
                EXPECT_EQ(Module(0).FactoryResets, before + 1);
                return "done";
            }
            case xeCount: break;
            }
        } catch (const ECommError& Err) {
            return "error: " + Err.message().section(": ", -1).toStdString();
        }
        return {};
    }
};

TEST_F(XPortChaos, EveryExchangeSurvivesEveryEvent) {
    Start(2);
    QRandomGenerator random(16);
    std::string table = "exchange       | event             | outcome\n";
    for (int e = 0; e < xeCount; ++e)
        for (int c = 0; c < sxcCount; ++c) {
            const int at = 1 + int(random.bounded(quint32(Replies[e])));
            const auto event = TSimXPortChaos(c);
            SCOPED_TRACE(std::string(ExchangeNames[e]) + " x " + SimXPortChaosName(event) +
                         " at reply " + std::to_string(at));
            OnSim([&] { Sim->ArmChaos(event, at); });
            TXPort x(Options());
            const std::string outcome = Run(x, TExchange(e));
            bool fired = false;
            OnSim([&] {
                fired = Sim->ChaosFired();
                Sim->ArmChaos(sxcCount, 0);
            });
            EXPECT_TRUE(fired) << "the event missed the exchange";
            // The same TXPort goes on: late answers of the event are not taken for new ones.
            EXPECT_EQ(x.SearchDevices(), 2);
            EXPECT_EQ(x.FoundList, Both);
            TXPortSetup0 s;
            EXPECT_TRUE(x.GetSetup(Host, s));
            char row[200];
            std::snprintf(row, sizeof row, "%-14s | %-17s | %s\n", ExchangeNames[e],
                          SimXPortChaosName(event), outcome.c_str());
            table += row;
        }
    std::printf("%s", table.c_str());
}

// hnxsim --xport-chaos: one event after another, chosen from the seed, across exchanges of
// every kind. Each exchange ends with a true success or a failure, and once the chaos stops
// the same TXPort finds both modules again.
TEST_F(XPortChaos, RandomChaosFromASeedLetsEveryExchangeEnd) {
    Start(2);
    int events = 0;
    OnSim([&] {
        QObject::connect(Sim, &TSimXPort::ChaosInjected, Sim, [&] { ++events; });
        Sim->RunRandomChaos(16, 2);
    });
    TXPort x(Options());
    for (int round = 0; round < 3; ++round)
        for (int e = 0; e < xeCount; ++e) {
            SCOPED_TRACE(std::string(ExchangeNames[e]) + " in round " + std::to_string(round));
            EXPECT_FALSE(Run(x, TExchange(e)).empty());
        }
    int seen = 0;
    OnSim([&] {
        seen = events;
        Sim->ArmChaos(sxcCount, 0);
    });
    EXPECT_GE(seen, 3) << "the chaos did not keep going";
    EXPECT_EQ(x.SearchDevices(), 2);
    EXPECT_EQ(x.FoundList, Both);
}

} // namespace
