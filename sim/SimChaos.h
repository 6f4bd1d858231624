#pragma once
// TSimChaos: the simulated multiplexer misbehaving in the middle of a conversation. After a
// line from the tool it injects one event: a bootloader announcement, a version reply, a
// stray "$PKWMRDY", a reply with a parameter error, a dropped link, a burst of 10,000 lines
// or a silence. hnxsim --chaos SEED picks events and moments from the seed; a test arms one
// event for the n-th line of the procedure it runs. Lives on the simulator's thread.

#include <QObject>
#include <QRandomGenerator>

class TSimulator;

enum TChaosEvent : uint8_t {
    ceLoader,     // "$PKWMLDR,10"
    ceVersion,    // the version reply
    ceReady,      // "$PKWMRDY"
    ceParamError, // "$PKWMWI,AP,..." with a channel that is not a number
    ceClose,      // the tool's link dropped
    ceBurst,      // 10,000 lines of live data at once
    ceSilence,    // nothing answered or sent for SilenceMs
    ceCount
};
const char* ChaosEventName(TChaosEvent E);

class TSimChaos : public QObject {
    Q_OBJECT
public:
    static constexpr int BurstLines = 10000;

    explicit TSimChaos(TSimulator& Sim, int SilenceMs = 10000);
    // Once: Event right after the AtLine-th line received from now on (1: the next).
    void Arm(TChaosEvent Event, int AtLine);
    // Without end: after each received line, with a chance of one in Every, a random event.
    void RunRandom(quint32 Seed, int Every = 16);
    // The armed event has happened.
    bool Injected() const { return Fired; }
    // No event is under way (a silence has ended, a burst is out).
    bool Quiet() const { return !Busy; }

Q_SIGNALS:
    void EventInjected(TChaosEvent Event);

private:
    void OnLine();
    void Fire(TChaosEvent Event);
    void Burst(int Left);

    TSimulator& Sim;
    const int SilenceMs;
    TChaosEvent Armed = ceCount;
    int Countdown = 0;
    int Every = 0;
    bool Fired = false;
    bool Busy = false;
    QRandomGenerator Random;
};
