/*
 * Serves the received traffic over TCP until a stop signal, a time limit or the loss of the link.
 * Options are checked before Open, and the relay starts after it. SIGINT and SIGTERM only set a
 * flag that the wait polls, and the default handlers are restored afterwards.
 */
#include "cli/CtlShare.h"
#include "cli/CtlLoop.h"

#include "cli/CtlUI.h"
#include "session/Session.h"

#include <csignal>
#include <cstdio>
#include <limits>

namespace {

// Only the handler writes this flag; sig_atomic_t and volatile make that write visible to the
// loop's check.
volatile std::sig_atomic_t StopRequested = 0;

void RequestStop(int) {
    StopRequested = 1;
}

} // namespace

int CtlShare(TSession& S, const TCtlArgs& A, const std::function<int()>& Open) {
    TRelayOptions o;
    o.KeepTags = A.Tags;
    o.WithPKWM = A.WithPKWM;
    QString error;
    if (!A.Listen.isEmpty() && !TRelayOptions::ParseListen(A.Listen, o, error))
        return PrintError(error), ExitUsage;
    bool ok = true;
    const int seconds = A.Seconds.isEmpty() ? 0 : A.Seconds.toInt(&ok);
    if (!A.Args.isEmpty() || !ok || seconds < 0) return PrintError(HelpText("share")), ExitUsage;
    if (const int r = Open()) return r;
    if (!S.Relay.Start(o, &error)) return PrintError(error), ExitUsage;
    QObject::connect(&S.Relay, &TLineRelay::ReadersChanged,
                     [](int Readers) { std::fprintf(stderr, "hnxctl: %d reading\n", Readers); });
    QObject::connect(&S.Relay, &TLineRelay::ClientDropped, [](const QString& Peer) {
        std::fprintf(stderr, "hnxctl: %s stopped reading and was dropped\n", qPrintable(Peer));
    });
    // The address as bound: a test or a script that asked for port 0 reads the port here.
    std::fprintf(stderr, "hnxctl: sharing on %s:%u\n", qPrintable(o.Address.toString()),
                 unsigned(S.Relay.Port()));
    // Cleared first, so a stop left over from an earlier run does not end this one at once.
    StopRequested = 0;
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // Without --seconds (0) there is no practical limit: INT_MAX ms is about 24.8 days.
    const int limitMs = seconds > 0 ? seconds * 1000 : std::numeric_limits<int>::max();
    CtlRunUntil([&] { return StopRequested || !S.Connected(); }, limitMs);
    // After this, Ctrl-C ends the process in the usual way again.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    const bool lost = !S.Connected();
    S.Relay.Stop();
    if (lost) return PrintError(QStringLiteral("The link closed.")), ExitDevice;
    return ExitDone;
}
