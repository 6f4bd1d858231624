// The dispatcher: the queue drain, HandleLine, and the two tables that route a sentence by
// its kind (every state) and by the session state.

#include "protocol/Readout.h"
#include "session/Session.h"
#include "tools/WiFiAccessPoint.h"
#include <optional>

namespace {
// A state row for every kind of line.
constexpr TPKWMCmd PKWMAny = TPKWMCmd(0xFF);
} // namespace

// Kind step: runs in every state, before the state step.
const TSession::TKindRow TSession::KindTable[] = {
    {PKWMLDR, &TSession::ProcessLDR},   // $PKWMLDR,20          bootloader, hardware ID
    {PKWMOV, &TSession::ProcessOV},     // $PKWMOV,3            overflow bits of outputs 1, 2
    {PKWMSTAT, &TSession::ProcessSTAT}, // $PKWMSTAT,R,100,20,5,7,50,0   load report
    {PKWMWI, &TSession::ProcessWI},     // $PKWMWI,AP,...       WiFi access point
    {PKWMNA, &TSession::N2KReply},      // $PKWMNA,R,-,12,-,-,-,13   source addresses (255 for "-")
    {PKWMND, &TSession::N2KReply},      // $PKWMND,R,0,0,0,0,0,0     device instances
    {PKWMMEM, &TSession::ProcessMEM},   // $PKWMMEM,addr,size,blocks   memory image follows
};

// State step: kinds not listed for a state are ignored in it (stNormal and stGetNavDB
// have no rows). In stGetConfig every line goes to the readout, which knows the series.
const TSession::TStateRow TSession::StateTable[] = {
    {stCapture, PKWMNone, &TSession::CaptureSentence},  // any ordinary sentence
    {stGetVersion, PKWMVER, &TSession::ProcessVersion}, // $PKWMVER,3.18.2,Harbinet-3E,12345678,A012
    {stGetConfig, PKWMAny, &TSession::SeriesLine},      // $PKWMCF,R,3,2 ... $PKWMRDY
    {stFwUpdStart, PKWMLDR, &TSession::FirmwareLoaderFound}, // upload starts
    {stFwUpdEnd, PKWMVER, &TSession::FirmwareUpdateEnded},   // restarted firmware
    {stGetBinary, PKWMBIN, &TSession::ProcessBIN},           // one block of the image
};

void TSession::NmeaReadTimerTimer() {
    DrainQueue();
    FlushLog();
    if (LogLinesDirty) {
        LogLinesDirty = false;
        Q_EMIT LogLinesChanged(Log.Lines());
    }
    // The monitor is repainted on the tick only, however often lines were dispatched.
    if (MonitorStale) {
        MonitorStale = false;
        Ui.RefreshMonitor();
    }
    TakeLinkLoss();
}

void TSession::TakeLinkLoss() {
    // Checked after the lines: those that came before the loss are handled first.
    QString why;
    if (Comm.LinkLostPending() && Comm.TakeLinkLost(why)) Guarded([&] { LinkLost(why); });
}

void TSession::DrainQueue() {
    // The lock is held only to take the lines: a handler may wait for a response, and the
    // nested drain of that wait must find the queue free. Lines taken but not yet dispatched
    // stay in Pending, so a nested drain continues them in order.
    const size_t before = Pending.size();
    Comm.Queue.TakeAll(Pending);
    // Read after taking: the queue drops its oldest lines, so whatever it dropped until now
    // lay before the lines just taken (it cannot fill up again in between).
    const quint64 dropped = Comm.Queue.Dropped();
    if (dropped > SeenDropped) {
        Pending.insert(Pending.begin() + static_cast<std::ptrdiff_t>(before), QByteArray());
        Gaps.push_back(dropped - SeenDropped);
    }
    SeenDropped = dropped;
    while (!Pending.empty()) {
        const QByteArray line = std::move(Pending.front());
        Pending.pop_front();
        MonitorStale = true;
        if (line.isEmpty()) {
            // Received lines are never empty: this is a gap.
            const quint64 count = Gaps.front();
            Gaps.pop_front();
            Guarded([&] { LinesDropped(count); });
            continue;
        }
        Guarded([&] { HandleLine(line); });
    }
}

void TSession::DropPendingLines() {
    std::deque<QByteArray> taken;
    Comm.Queue.TakeAll(taken);
    Pending.clear();
    Gaps.clear();
    SeenDropped = Comm.Queue.Dropped();
}

void TSession::HandleLine(const QByteArray& Line) {
    const qint64 now = WallClockMs();
    // The WiFi model's answer carries its password: what is kept (the ring, the log, the
    // monitor) gets the masked line, the handlers the real one.
    const QByteArray kept = MaskWiFiPassword(Line);
    Traffic.Append(now, 'r', kept);
    Relay.Offer(kept);
    const TSentence S(Line, MuxConfig.UID);
    std::optional<TSentence> masked;
    if (kept.constData() != Line.constData()) {
        masked.emplace(kept, MuxConfig.UID);
        masked->Error = S.Error; // the mask's stars are no checksum
    }
    const TSentence& shown = masked ? *masked : S;
    // Restored on every path: a handler that raises must not leave the controls mute, and a
    // line dispatched inside another line's wait must not unmute the outer one.
    struct TRestore {
        bool& Flag;
        bool Saved;
        ~TRestore() { Flag = Saved; }
    } restore{Updating, Updating};
    Updating = true;
    try {
        if (Log.Active()) WriteLog(shown.TAGblock, shown.Sentence, 'r', now);
        // The PKWMRDY that closes a configuration series belongs to the readout: a command
        // sent meanwhile still waits for its own answer.
        Waits.Take(S.Command, RXState != stGetConfig);
        if (S.Command != PKWMSTAT && PassesViewFilter(ViewFilter, S)) Ui.ShowSentence(shown);
        if (S.Command != PKWMNone) N2KDeviceList.ProcessNmea(S);
        Dispatch(S);
    } catch (const ENmeaError&) {
        // A malformed sentence is dropped without a word.
    }
}

void TSession::Dispatch(const TSentence& S) {
    for (const TKindRow& row : KindTable)
        if (row.Kind == S.Command) (this->*row.Handler)(S);
    // Read the state once: a kind handler may have changed it, and the state step belongs to
    // the state the line found after the kind step.
    const TRXState state = RXState;
    for (const TStateRow& row : StateTable)
        if (row.State == state && (row.Kind == S.Command || row.Kind == PKWMAny)) {
            (this->*row.Handler)(S);
            break;
        }
}

void TSession::LinesDropped(quint64 Count) {
    Ui.ShowDropped(Count);
    if (Log.Active() && Log.Diagnostic()) {
        try {
            Log.Comment(QByteArray::number(Count) +
                        " lines dropped (the display could not keep up)");
        } catch (const EHNXError& E) {
            LogFailed(E);
        }
    }
    // The missing lines may have held groups or the closing PKWMRDY: the readout cannot
    // end by itself, and what it read is not the whole configuration.
    if (RXState == stGetConfig) SeriesReadout().LinesLost();
}

bool TSession::PassesViewFilter(int Filter, const TSentence& S) {
    if (Filter < 0) return true;
    switch (S.Source) {
    case SrcN0183: return Filter == S.Input;
    case SrcN2K: return Filter == 6;
    default: return true;
    }
}

int TSession::ViewFilterForItem(int Item) {
    // "All", "Input 1".."Input 4", "Conversions", "NMEA 2000", "Multiplexer"
    static const int map[] = {-1, 1, 2, 3, 4, 5, 6, 0};
    return Item >= 0 && Item < 8 ? map[Item] : -1;
}

// --- logging ------------------------------------------------------------------------------

bool TSession::StartLog(const QString& FileName, bool Diagnostic) {
    return StartLog(FileName, Diagnostic ? TNmeaLog::lfDiagnostic : TNmeaLog::lfPlain);
}

bool TSession::StartLog(const QString& FileName, TNmeaLog::TFormat Format) {
    LogLost = false;
    try {
        Log.Open(FileName, Format);
    } catch (const EHNXError& E) {
        Q_EMIT LogChanged();
        Ui.ShowFailure(E.message());
        return false;
    }
    Q_EMIT LogChanged();
    return true;
}

bool TSession::StopLog() {
    if (!Log.Active()) return true;
    try {
        Log.Close();
    } catch (const EHNXError& E) {
        LogLost = true;
        Q_EMIT LogChanged();
        ReportError(E.message());
        return false;
    }
    Q_EMIT LogChanged();
    return true;
}

void TSession::WriteLog(const QByteArray& TAG, const QByteArray& Text, char Dir, qint64 Ms) {
    try {
        Log.Write(TAG, Text, Dir, Ms);
        LogLinesDirty = true;
    } catch (const EHNXError& E) {
        LogFailed(E);
    }
}

void TSession::FlushLog() {
    if (!Log.Active()) return;
    try {
        Log.Flush();
    } catch (const EHNXError& E) {
        LogFailed(E);
    }
}

void TSession::LogFailed(const EHNXError& E) {
    Log.Discard();
    LogLost = true;
    LogLinesDirty = false;
    Q_EMIT LogChanged();
    ReportError(E.message());
}
