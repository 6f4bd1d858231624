/*
 * Runs a simulated multiplexer over TCP, UDP and pseudo-terminal links. The constructor builds the
 * configuration, the NMEA 2000 network, the traffic generator or replay, the protocol handler and
 * the timers, and each link added through AddLink feeds its received lines into OnLine. OnLine
 * asks TSimProtocol for a reaction under the lock, records it in the transcript and counters, then
 * sends the answers, possibly delayed, back through Emit. Live data comes from OnLiveTick (the
 * generator) or OnReplayTick (a recorded file) once EnsureRunning starts the matching timer. Conf,
 * Opt.Faults, Count and Log are read by any-thread accessors, so they are touched only under Lock.
 */
#include "sim/Simulator.h"

#include "link/Comms.h"
#include "sim/MemoryDump.h"
#include "sim/N2KNetwork.h"
#include "sim/SimLink.h"
#include "sim/SimLoad.h"
#include "sim/SimProtocol.h"
#include "sim/SimReplay.h"
#include "sim/TrafficGenerator.h"

#include <QTimer>
#include <algorithm>

namespace {
// Period of the live timer. OnReplayTick also polls at this interval when there is no peer, and
// waits at most 50 of these periods (1000 ms) for the next recorded line.
constexpr int LiveTickMs = 20;
// An output that keeps overflowing is reported at most this often.
constexpr int OverflowReportMs = 500;
// Most replayed lines sent in one OnReplayTick before control goes back to the event loop.
constexpr int ReplaySliceLines = 2000;
// Bytes that no line can start with or end in, so garbage never swallows a good line.
const QByteArray Garbage("\x01\x7F\xFE#~garbage\x1B%", 14);
} // namespace

// A failing setup step does not stop construction: it stores its reason in FSetupError, where a
// later failure overwrites an earlier one, and Start() then refuses to open links.
TSimulator::TSimulator(const TSimOptions& Options, QObject* Parent)
    : QObject(Parent), Opt(Options), Load(std::make_unique<TSimLoad>(Options.Seed, Options.N2K)),
      Bursts(std::make_unique<TSimBursts>(Options.Seed, Options.BurstEverySec)) {
    // NowMs() counts from here, so transcript times and all pacing state are milliseconds since
    // construction.
    Clock.start();
    Conf = TSimConfig::Defaults();
    Conf.SSID = "Harbinet-" + Opt.Serial;
    QString error;
    if (!Opt.ProfileFile.isEmpty() && !Conf.LoadProfile(Opt.ProfileFile, Opt.N2K, &error))
        FSetupError = error;
    // A UID from the options is checked with the rules of the first field of the PKWMUI group; a
    // refused UID leaves the profile's value and becomes the setup error.
    if (!Opt.UID.isEmpty()) {
        const TSimField& uid = FindSimGroup(PKWMUI)->Fields[0];
        const QByteArray why = CheckSimField(uid, Opt.UID, Opt.N2K);
        if (why.isEmpty())
            Conf.Values.insert("UID", Opt.UID);
        else
            FSetupError = QString::fromLatin1(why);
    }
    // Read back from the configuration, so the profile's UID is used when no option overrides it.
    const QByteArray uid = Conf.Text("UID");

    Net = std::make_unique<TN2KNetwork>(uid);
    Net->LoadDefaults(Opt.StngConverter);
    // A negative count adds no generated devices.
    if (Opt.N2KDeviceCount >= 0) Net->LoadGenerated(Opt.N2KDeviceCount);
    if (!Opt.N2KDeviceFile.isEmpty() && !Net->LoadFile(Opt.N2KDeviceFile, &error))
        FSetupError = error;

    TTrafficOptions t;
    t.UID = uid;
    t.TagBlocks = Conf.Number("Options") & (1u << TTrafficGenerator::TagBlockOptionBit);
    t.N2K = Opt.N2K;
    t.N2KSources = Net->SourceAddresses();
    t.Seed = Opt.Seed;
    t.MxpgnAll = Conf.Number("N2kOptions") & (1u << TTrafficGenerator::MxpgnAllBit);
    t.MxpgnUnknown = Conf.Number("N2kOptions") & (1u << TTrafficGenerator::MxpgnUnknownBit);
    t.OverflowEvery = 0; // the output queues (TSimLoad) overflow when the traffic is too much
    Traffic = std::make_unique<TTrafficGenerator>(t);
    if (!Opt.ReplayFile.isEmpty()) {
        Replay = std::make_unique<TSimReplay>();
        // The gap is the line spacing of the live rate: 1000 / LiveRate ms, or 100 ms (10 lines
        // per second) when the rate is 0 or real time, never below 1 ms; a rate of 2000 gives 1,
        // not 0.
        const qint64 gap = std::max(1, 1000 / (Opt.LiveRate > 0 ? Opt.LiveRate : 10));
        if (!Replay->Load(Opt.ReplayFile, gap, &error)) {
            FSetupError = error;
            // A replay that fails to load is dropped, so generated traffic is used instead.
            Replay.reset();
        }
    }

    if (!Log.Open(Opt.TranscriptFile, &error)) FSetupError = error;
    Protocol = std::make_unique<TSimProtocol>(Opt, Conf, *Net);

    LiveTimer = new QTimer(this);
    LiveTimer->setInterval(LiveTickMs);
    connect(LiveTimer, &QTimer::timeout, this, &TSimulator::OnLiveTick);
    ReplayTimer = new QTimer(this);
    ReplayTimer->setSingleShot(true);
    ReplayTimer->setTimerType(Qt::PreciseTimer);
    connect(ReplayTimer, &QTimer::timeout, this, &TSimulator::OnReplayTick);
    StatsTimer = new QTimer(this);
    // The statistics interval is at least 10 ms.
    StatsTimer->setInterval(std::max(10, Opt.StatsIntervalMs));
    connect(StatsTimer, &QTimer::timeout, this, &TSimulator::OnStatsTick);
    QuietTimer = new QTimer(this);
    QuietTimer->setSingleShot(true);
    // When the quiet time runs out the current store is closed; its one $PKWMRDY goes only to the
    // link that sent the entries, and not at all if that link is gone (QuietLink is a QPointer).
    connect(QuietTimer, &QTimer::timeout, this, [this] {
        StoreClosed = true;
        if (QuietLink) Emit("$PKWMRDY", QuietLink);
    });
    ChurnTimer = new QTimer(this);
    connect(ChurnTimer, &QTimer::timeout, this, &TSimulator::OnChurnTick);
    // Churn runs only with a positive period.
    if (Opt.N2KChurnMs > 0) ChurnTimer->start(Opt.N2KChurnMs);
    LoaderTimer = new QTimer(this);
    LoaderTimer->setInterval(std::max(50, Opt.LoaderAnnounceMs));
    connect(LoaderTimer, &QTimer::timeout, this, [this] {
        // The loader announces itself only after a period with no request; the exchange also
        // clears the flag, so the next quiet period announces again.
        if (!std::exchange(LoaderActive, false)) AnnounceLoader();
    });
}

TSimulator::~TSimulator() {
    // Closes and deletes the links and stops the timers before the QObject children are destroyed.
    Stop();
}

bool TSimulator::Start(QString* Error) {
    const auto fail = [&](const QString& Why) {
        if (Error) *Error = Why;
        return false;
    };
    // Setup errors are reported before any link opens. Each link opens only when asked for; the
    // first failure returns FLastError and leaves links opened earlier open.
    if (!FSetupError.isEmpty()) return fail(FSetupError);
    if (Opt.TcpPort >= 0 &&
        !ListenTcp(QHostAddress(Opt.TcpAddress), static_cast<quint16>(Opt.TcpPort)))
        return fail(FLastError);
    if (Opt.UdpPort >= 0 &&
        !OpenUdp(static_cast<quint16>(Opt.UdpPort), QHostAddress(Opt.UdpPeerHost),
                 static_cast<quint16>(Opt.UdpPeerPort)))
        return fail(FLastError);
    if (Opt.Pty && OpenPty(Opt.PtyByteRate).isEmpty()) return fail(FLastError);
    return true;
}

// Creates the link of one kind on the first call and wires its callbacks; later calls reuse it.
// Every call runs EnsureRunning.
template <class T> T* TSimulator::AddLink(T*& Slot) {
    if (!Slot) {
        Slot = new T(this);
        Slot->OnLine = [this](TSimLink* l, const QByteArray& line) { OnLine(l, line); };
        Slot->OnConnected = [this](TSimLink* l) { OnConnected(l); };
        Slot->OnBytes = [this](TSimLink* l, const char* d, qint64 n) { return OnLoaderBytes(l, d, n); };
        Slot->OnDisconnected = [this](TSimLink*) { Q_EMIT ClientDisconnected(); };
        Links.append(Slot);
    }
    EnsureRunning();
    return Slot;
}

bool TSimulator::ListenTcp(const QHostAddress& Address, quint16 Port) {
    // On failure the link leaves Links and is deleted, so a later call creates a fresh one;
    // FLastError holds the reason.
    if (AddLink(Tcp)->Listen(Address, Port, &FLastError)) return true;
    Links.removeOne(Tcp);
    delete std::exchange(Tcp, nullptr);
    return false;
}

quint16 TSimulator::TcpPort() const {
    // 0 when no TCP link is open.
    return Tcp ? Tcp->Port() : 0;
}

bool TSimulator::OpenUdp(quint16 LocalPort, const QHostAddress& Peer, quint16 PeerPort) {
    if (AddLink(Udp)->Open(LocalPort, Peer, PeerPort, &FLastError)) return true;
    Links.removeOne(Udp);
    delete std::exchange(Udp, nullptr);
    return false;
}

quint16 TSimulator::UdpPort() const {
    return Udp ? Udp->Port() : 0;
}

void TSimulator::SetUdpPeer(const QHostAddress& Peer, quint16 PeerPort) {
    if (Udp) Udp->SetPeer(Peer, PeerPort);
}

QString TSimulator::OpenPty(int ByteRate) {
    const QString path = AddLink(Pty)->Open(&FLastError);
    if (path.isEmpty()) {
        Links.removeOne(Pty);
        delete std::exchange(Pty, nullptr);
        return {};
    }
    // The byte rate is set only once the pseudo-terminal has opened.
    Pty->SetByteRate(ByteRate);
    return path;
}

QString TSimulator::PtyPath() const {
    return Pty ? Pty->Path() : QString();
}

void TSimulator::Stop() {
    LiveTimer->stop();
    ReplayTimer->stop();
    StatsTimer->stop();
    QuietTimer->stop();
    ChurnTimer->stop();
    LoaderTimer->stop();
    {
        // Statistics are marked off under the lock, matching the stopped StatsTimer.
        QMutexLocker lock(&Lock);
        Count.StatsOn = false;
    }
    // Links is emptied before each link is closed and deleted, so code that walks Links during
    // Close finds no link; a second Stop, as from the destructor, has nothing left to close.
    for (TSimLink* l : std::exchange(Links, {})) {
        l->Close();
        delete l;
    }
    Tcp = nullptr;
    Udp = nullptr;
    Pty = nullptr;
}

void TSimulator::EnsureRunning() {
    // On the owning thread, once the first link opens.
    if (Opt.StartInLoader && !std::exchange(LoaderStarted, true)) EnterLoader();
    if (Replay) {
        // With a replay only the replay timer runs; start(0) fires on the next pass of the event
        // loop.
        if (!ReplayTimer->isActive()) ReplayTimer->start(0);
        return;
    }
    // No live timer while the bootloader runs.
    if (Loader || LiveTimer->isActive()) return;
    // Resetting LiveLast and LiveDue makes the first tick count only the time since now, so no
    // backlog carries over from before.
    LiveLast = NowMs();
    LiveDue = 0;
    LiveTimer->start();
}

bool TSimulator::AnyPeer() const {
    // Live and replay traffic pause while no link has a peer.
    return std::any_of(Links.begin(), Links.end(), [](TSimLink* l) { return l->HasPeer(); });
}

void TSimulator::OnConnected(TSimLink* Link) {
    {
        QMutexLocker lock(&Lock);
        ++Count.Clients;
    }
    Q_EMIT ClientConnected();
    // Link is the timer's context object, so the dump is dropped if the link is deleted before the
    // delay ends.
    if (Opt.DumpAfterMs >= 0)
        QTimer::singleShot(Opt.DumpAfterMs, Link,
                           [this, Link] { Dump(Opt.DumpAddress, Opt.DumpSize, Link); });
}

void TSimulator::OnLine(TSimLink* From, const QByteArray& Line) {
    TSimReaction r;
    TSimFaults faults;
    {
        // Protocol handling, transcript and counters change under one hold of the lock, so
        // any-thread readers see them agree. The faults are copied out so that the rest runs
        // unlocked with one consistent set.
        QMutexLocker lock(&Lock);
        r = Protocol->Handle(Line, Opt.RequireChecksum);
        Log.Add({NowMs(), Line, r.Reject, From->Kind});
        ++Count.Received;
        if (!r.Reject.isEmpty()) ++Count.Rejected;
        if (r.KeepAlive) ++Count.KeepAlives;
        faults = Opt.Faults;
    }
    Q_EMIT LineReceived(Line);
    // A silent simulator still records and counts the line but answers nothing.
    if (faults.Silent) return;
    if (!r.Reject.isEmpty()) {
        Q_EMIT LineRejected(Line, r.Reject);
        // A refused change is still answered, with the values kept.
        if (!r.Ack) return;
    }
    // A configuration change passes the new UID, tag and $MXPGN settings to the network and
    // generator.
    if (r.LiveChanged) UpdateLive();
    // Stats is negative when the line did not touch the statistics, 1 to switch them on and 0 to
    // switch them off.
    if (r.Stats >= 0) {
        {
            QMutexLocker lock(&Lock);
            Count.StatsOn = r.Stats == 1;
        }
        if (r.Stats == 1)
            StatsTimer->start();
        else
            StatsTimer->stop();
    }
    // This fault empties the reply only for version requests.
    if (r.Version && faults.NoVersionReply) r.Lines.clear();
    // The ack delay is added to every reply line of a change or table write.
    if (r.Ack || r.TableWrite) {
        if (faults.NoAcks) r.Lines.clear();
        for (TSimLine& l : r.Lines)
            l.DelayMs += faults.AckDelayMs;
    }
    if (r.TableWrite && !faults.NoAcks) {
        // A store is a clear (answered at once), its entries, and one closing "$PKWMRDY"
        // once they stop: after a clear the tool first takes in its answer, so the first
        // entry may take a while; later the quiet time grows with the pace the entries
        // arrive at. A store is closed once: entries that trickle in after it (a paced
        // link) get no second "$PKWMRDY" that could end the tool's next wait early.
        const qint64 now = NowMs();
        // A clear opens a new store with no gap history.
        if (r.TableClear) {
            StoreClosed = false;
            StoreGapMs = 0;
            StoreLastMs = -1;
        } else if (!StoreClosed) {
            // The longest gap between entries so far; entries at 100, 180 and 400 ms give 220.
            if (StoreLastMs >= 0) StoreGapMs = std::max(StoreGapMs, now - StoreLastMs);
            StoreLastMs = now;
        }
        if (!StoreClosed) {
            // With TableQuietMs 200 a clear waits 600 ms. An entry with a longest gap of 150 ms
            // waits clamp(300, 200, 1000) = 300 ms, and a gap of 700 ms hits the 1000 ms cap. Each
            // entry restarts the timer, so $PKWMRDY follows only the last one.
            const qint64 quiet = r.TableClear ? 3 * Opt.TableQuietMs
                                              : std::clamp<qint64>(2 * StoreGapMs, Opt.TableQuietMs,
                                                                   5 * Opt.TableQuietMs);
            QuietLink = From;
            QuietTimer->start(static_cast<int>(std::max<qint64>(1, quiet + faults.AckDelayMs)));
        }
    }
    for (const TSimLine& l : r.Lines) {
        // Lines with an Apply action change the NMEA 2000 network after their delay and send the
        // result on every link. Plain lines go only to the link that asked, at once or through
        // EmitLater.
        if (l.Apply)
            QTimer::singleShot(std::max(0, l.DelayMs), this, [this, Apply = l.Apply] {
                // The network changes now; everyone on the bus sees the claims.
                QList<QByteArray> lines;
                {
                    // Apply changes the network, which N2KDevices reads from any thread, so it
                    // runs under the lock.
                    QMutexLocker lock(&Lock);
                    lines = Apply();
                }
                for (const QByteArray& line : lines)
                    Emit(line);
                UpdateLive();
            });
        else if (l.DelayMs <= 0)
            Emit(l.Line, From);
        else
            EmitLater(l.DelayMs, l.Line, From);
    }
    // A dump and a bootloader entry come after the answers are sent or queued.
    if (r.Dump) Dump(r.Dump->Address, r.Dump->Size, From);
    if (r.EnterLoader) EnterLoader();
}

void TSimulator::EmitLater(int DelayMs, const QByteArray& Line, TSimLink* Only) {
    // The target link is the timer's context, so a line queued for a link that is deleted in the
    // meantime is dropped.
    QTimer::singleShot(DelayMs, Only, [this, Line, Only] { Emit(Line, Only); });
}

void TSimulator::Emit(const QByteArray& Line, TSimLink* Only) {
    if (Loader) return; // the bootloader sends no NMEA
    QByteArray bytes = TComm::FrameNmea(Line);
    TSimFaults f;
    quint64 n = 0;
    {
        QMutexLocker lock(&Lock);
        f = Opt.Faults;
        n = ++LineNo;
    }
    if (f.Silent) return;
    // Removes the final byte of the framed line.
    if (f.CrOnlyEvery > 0 && n % static_cast<quint64>(f.CrOnlyEvery) == 0) bytes.chop(1);
    if (f.OverlongEvery > 0 && n % static_cast<quint64>(f.OverlongEvery) == 0)
        bytes.prepend(TComm::FrameNmea("$GPTXT," + QByteArray(300, 'X')));
    if (f.GarbageEvery > 0 && n % static_cast<quint64>(f.GarbageEvery) == 0) bytes.prepend(Garbage);
    quint64 sent = 0, dropped = 0;
    for (TSimLink* l : Links) {
        // Links without a peer are skipped and counted neither as sent nor as dropped.
        if ((Only && l != Only) || !l->HasPeer()) continue;
        // A write the link refuses counts as dropped and is not retried.
        if (!l->WriteLine(bytes, f.SplitLines)) {
            ++dropped;
            continue;
        }
        ++sent;
        // Applies only to TCP, once the lines sent since the client connected reach the limit.
        if (l == Tcp && f.DisconnectAfter > 0 &&
            l->LinesSinceConnect >= static_cast<quint64>(f.DisconnectAfter))
            l->DropPeer();
    }
    // The counters are updated once per line under the lock.
    QMutexLocker lock(&Lock);
    Count.Sent += sent;
    Count.Dropped += dropped;
}

void TSimulator::SendLine(const QByteArray& Line) {
    Emit(Line);
}

void TSimulator::SendRaw(const QByteArray& Bytes) {
    // No framing, no faults, no LineNo and no counters.
    for (TSimLink* l : Links)
        if (l->HasPeer()) l->WriteLine(Bytes, false);
}

void TSimulator::DropPeers() {
    for (TSimLink* l : Links)
        if (l->HasPeer()) l->DropPeer();
}

void TSimulator::SendMemoryDump(quint32 Address, quint32 Size) {
    Dump(Address, Size, nullptr);
}

void TSimulator::Dump(quint32 Address, quint32 Size, TSimLink* Only) {
    // The dump is built once and pumped separately to each chosen link with a peer; Only null
    // means every link.
    const QList<QByteArray> lines = BuildMemoryDump(Address, SimMemoryContents(Address, Size));
    for (TSimLink* l : Links)
        if ((!Only || l == Only) && l->HasPeer()) PumpDump(l, lines, 0);
}

// Writes lines from Next on until the link refuses one, then retries from that line after
// DumpRetryMs, so no line is skipped or repeated. A link that is gone or has no peer, or a running
// bootloader, ends the dump.
void TSimulator::PumpDump(QPointer<TSimLink> Link, const QList<QByteArray>& Lines, qsizetype Next) {
    // A device sends its dump whole, at the pace its link takes it: a line waits for room
    // where live data would be dropped.
    for (; Link && Link->HasPeer() && !Loader && Next < Lines.size(); ++Next)
        if (!Link->WriteLine(TComm::FrameNmea(Lines[Next]), false)) {
            // The retry uses the link as timer context and holds it as a QPointer, so a deleted
            // link ends the dump.
            QTimer::singleShot(DumpRetryMs, Link, [=, this] { PumpDump(Link, Lines, Next); });
            return;
        }
}

void TSimulator::SetFaults(const TSimFaults& Faults) {
    QMutexLocker lock(&Lock);
    Opt.Faults = Faults;
}

void TSimulator::SetLiveRate(int LinesPerSecond) {
    QMutexLocker lock(&Lock);
    // Values below -1 become -1 (real time).
    Opt.LiveRate = std::max(-1, LinesPerSecond);
}

void TSimulator::UpdateLive() {
    QByteArray uid;
    bool tags = false;
    quint32 n2kOptions = 0;
    {
        // The configuration is read under the lock; the network and generator are updated outside
        // it, and the sources are taken after the network has its new UID.
        QMutexLocker lock(&Lock);
        uid = Conf.Text("UID");
        tags = Conf.Number("Options") & (1u << TTrafficGenerator::TagBlockOptionBit);
        n2kOptions = Conf.Number("N2kOptions");
    }
    Net->SetUID(uid);
    Traffic->SetUID(uid);
    Traffic->SetTagBlocks(tags);
    Traffic->SetMxpgn(n2kOptions);
    Traffic->SetN2KSources(Net->SourceAddresses());
}

void TSimulator::OnLiveTick() {
    int rate = 0;
    {
        QMutexLocker lock(&Lock);
        // A flood fault overrides the live rate.
        rate = Opt.Faults.FloodRate > 0 ? Opt.Faults.FloodRate : Opt.LiveRate;
    }
    // Real time: one cycle of the generator, one second of ship time, per second.
    if (rate < 0) rate = Traffic->LinesPerCycle();
    const qint64 now = NowMs();
    // Time since the last tick, with LiveLast moved to now.
    const qint64 elapsed = now - std::exchange(LiveLast, now);
    int lines = 0;
    const quint64 n2kBefore = Traffic->N2KLines();
    // With no rate or no peer nothing builds up, so traffic resumes without a burst.
    if (rate <= 0 || !AnyPeer()) {
        LiveDue = 0;
    } else {
        const double burst = Bursts->Factor(now);
        // After a stall the backlog is not made up in one go: at most a fifth of a second.
        LiveDue = std::min(LiveDue + rate * burst * elapsed / 1000.0, rate * burst / 5.0 + 1);
        for (; LiveDue >= 1; LiveDue -= 1, ++lines)
            Emit(Traffic->NextLine());
    }
    // The outputs carry what went out; one that cannot keep up overflows.
    OverflowBits |= Load->Carry(static_cast<int>(elapsed), lines,
                                static_cast<int>(Traffic->N2KLines() - n2kBefore));
    // Bits gathered between reports go out together in uppercase hex and are then cleared: bits 26
    // send "$PKWMOV,1A". The first overflow is reported at once.
    if (OverflowBits && (OverflowSentMs < 0 || now - OverflowSentMs >= OverflowReportMs)) {
        OverflowSentMs = now;
        Emit("$PKWMOV," + QByteArray::number(std::exchange(OverflowBits, 0u), 16).toUpper());
    }
}

void TSimulator::OnReplayTick() {
    // Nobody to play to (or the bootloader runs): the record starts over with the next peer.
    if (Loader || !AnyPeer()) {
        // The record restarts for the next peer; until then it is polled every LiveTickMs.
        Replay->Rewind();
        ReplayTimer->start(LiveTickMs);
        return;
    }
    qint64 now = NowMs();
    if (!Replay->Started()) {
        // The first tick with a peer anchors the record's timing at now, at ReplaySpeed.
        Replay->Start(now, Opt.ReplaySpeed);
        LiveLast = now;
    }
    // A burst is sent at once, but in bounded slices so that requests are still answered.
    int lines = 0;
    for (; lines < ReplaySliceLines && Replay->DueMs() <= now; ++lines) {
        Emit(Replay->Take());
        // Time is read again after each line, so a slow write lets later lines fall due in the
        // same slice.
        now = NowMs();
    }
    // The replayed lines load the outputs as generated ones do (the statistics follow them);
    // overflows are the record's own "$PKWMOV" lines.
    Load->Carry(static_cast<int>(now - std::exchange(LiveLast, now)), lines, 0);
    // Waits until the next line is due, at most 1000 ms, so a long pause is checked again within a
    // second.
    ReplayTimer->start(
        static_cast<int>(std::clamp<qint64>(Replay->DueMs() - now, 0, LiveTickMs * 50)));
}

void TSimulator::OnStatsTick() {
    // The load of the traffic since the last report.
    QByteArray s = "$PKWMSTAT,R";
    for (quint32 v : Load->Report())
        s += ',' + QByteArray::number(v);
    Emit(s);
}

QList<TSimTranscriptEntry> TSimulator::Transcript() const {
    QMutexLocker lock(&Lock);
    return Log.Entries();
}

void TSimulator::ClearTranscript() {
    QMutexLocker lock(&Lock);
    Log.Clear();
}

// Each accessor returns a copy taken under the lock.
TSimCounters TSimulator::Counters() const {
    QMutexLocker lock(&Lock);
    return Count;
}

TSimConfig TSimulator::Config() const {
    QMutexLocker lock(&Lock);
    return Conf;
}

TSimOptions TSimulator::Options() const {
    QMutexLocker lock(&Lock);
    return Opt;
}

void TSimulator::N2KJoin(const TSimN2KDevice& D) {
    QList<QByteArray> lines;
    {
        QMutexLocker lock(&Lock);
        // The join runs under the lock, then its claim lines go out on every link and the
        // generator gets the new source list.
        lines = Net->Join(D);
    }
    for (const QByteArray& l : lines)
        Emit(l);
    UpdateLive();
}

bool TSimulator::N2KLeave(uint8_t SA) {
    bool gone = false;
    {
        QMutexLocker lock(&Lock);
        // A leaving device sends nothing; only the generator's sources change.
        gone = Net->Leave(SA);
    }
    if (gone) UpdateLive();
    return gone;
}

QList<TSimN2KDevice> TSimulator::N2KDevices() const {
    QMutexLocker lock(&Lock);
    return Net->Devices();
}

void TSimulator::OnChurnTick() {
    // The last device leaves, and comes back one period later.
    if (Churned) {
        // Clearing Churned before the join means the next tick takes a device out again.
        N2KJoin(*std::exchange(Churned, std::nullopt));
        return;
    }
    QList<TSimN2KDevice> devices = N2KDevices();
    if (devices.isEmpty()) return;
    // The last device in the list is the one that leaves.
    Churned = devices.last();
    N2KLeave(Churned->SA);
}
