#include "session/Session.h"

#include "session/FirmwareUpdate.h"
#include "session/WiFiWrite.h"

#include <QFile>

TSession::TSession(TComm& Comm, ISessionUI& Ui, const TSessionTimings& Timings, QObject* Parent)
    : QObject(Parent), Comm(Comm), Timings(Timings), N2KDeviceList(Comm), Ui(Ui) {
    connect(&N2KDeviceList, &TN2KDeviceList::ConverterFound, this,
            [this] { Guarded([this] { UMConverterFound(0); }); });
    MuxConfig.NameForSA = [this](uint8_t SA) {
        return SA < 255 ? N2KDeviceList.DeviceTable(SA).Name : TName(0);
    };
    NmeaReadTimer.setInterval(Timings.NmeaReadMs);
    ConfigTimer.setInterval(Timings.ConfigMs);
    OVTimer.setInterval(Timings.OverflowMs);
    OVTimer.setSingleShot(true);
    // The drain guards each line itself; the other ticks get the session's guard here.
    // Queued: a timer does not fire again while its own slot runs, but a handler that waits
    // for an answer or shows a message must let the drain run inside it. Through a posted
    // call the tick returns at once and the next one can drain inside the nested loop.
    connect(&NmeaReadTimer, &QTimer::timeout, this, &TSession::NmeaReadTimerTimer,
            Qt::QueuedConnection);
    // Lines are dispatched as they arrive, so a reply ends its wait at once rather than on
    // the next tick. Queued, like the tick: the doorbell's slot returns at once, so a handler
    // that waits inside the drain is woken by the next ring.
    connect(
        &Comm, &TComm::Arrived, this,
        [this] {
            DrainQueue();
            TakeLinkLoss();
        },
        Qt::QueuedConnection);
    connect(&ConfigTimer, &QTimer::timeout, this,
            [this] { Guarded([this] { ConfigTimerTimer(); }); });
    connect(&OVTimer, &QTimer::timeout, this, [this] { Guarded([this] { OVTimerTimer(); }); });
    // No line in the load history bridges the time the link was closed.
    connect(this, &TSession::ConnectionChanged, this, [this](bool Open) {
        if (!Open) LoadHistory.Break();
    });
    PortScanTimer.setInterval(Timings.PortScanMs);
    connect(&PortScanTimer, &QTimer::timeout, this, [this] { Guarded([this] { RescanPorts(); }); });
    if (Timings.PortScanMs > 0) PortScanTimer.start();
    SeenDropped = Comm.Queue.Dropped();
    Comm.WhileConnecting = [this](const QString& Target, const std::function<bool()>& Finished) {
        this->Ui.WaitConnecting(Target, Finished, [this] { this->Comm.CancelConnect(); });
    };
    NmeaReadTimer.start();
}

TSession::~TSession() {
    Comm.WhileConnecting = nullptr;
    Waits.Abort();
    try {
        Log.Close();
    } catch (const EHNXError&) {
        // Nobody is left to tell; the file was discarded and an older one stays.
    }
}

// --- connection ---------------------------------------------------------------------------

bool TSession::Connect(int Entry, const QString& Resource) {
    if (Connected()) Disconnect();
    PortEntry = Entry;
    QString failure;
    Ui.SetBusy(true);
    try {
        if (Entry == PortUDPAll) {
            Comm.OpenPort(cmUDP, Resource, 0);
        } else if (Entry == PortUDP) {
            Comm.OpenPort(cmUDP, Resource, 1);
        } else if (Entry == PortTCP) {
            Comm.OpenPort(cmTCP, Resource, 0);
        } else if (Entry >= FirstSerialPort && Entry < Comm.Ports.size()) {
            if (Comm.OpenPort(cmSerial, Comm.Ports[Entry], SessionBaudIndex) == cmClosed)
                failure =
                    !Comm.OpenError.isEmpty()
                        ? Comm.OpenError
                        : tr("Unable to open %1.\rThe port may be opened by another application.")
                              .arg(Comm.FriendlyPorts.value(Entry));
        }
    } catch (const EHNXError& E) {
        failure = E.message();
    }
    Ui.SetBusy(false);
    if (!failure.isEmpty()) Ui.ShowFailure(failure);

    if (Connected()) {
        ConfigTimer.start();
        Q_EMIT ConnectionChanged(true);
        SendCommand(QByteArrayLiteral("$PKWMCF,A"));
        // The first send may already have found the link dead and disconnected.
        if (Connected()) ReadConfiguration();
    } else {
        ConfigTimer.stop();
        if (Readout) Readout->Cancel();
    }
    MuxInterface = -1;
    return Connected();
}

void TSession::Disconnect() {
    if (RXState == stCapture) RXState = stNormal; // the capture stops
    ViewFilter = -1;
    const bool was = Connected();
    Comm.ClosePort();
    if (RXState == stFwUpdStart || RXState == stFwUpdEnd) {
        // The link went away under the update; the bootloader will announce itself again.
        if (Update)
            Update->LinkLost();
        else
            UpdateEnded(TProcedure::peLinkLost, {});
    }
    MuxInLoader = false;
    LoaderOffered = false;
    EndProcedures(true);
    EnableControls(false);
    Waits.Abort();
    ConfigTimer.stop();
    MuxInterface = -1;
    if (was) Q_EMIT ConnectionChanged(false);
}

void TSession::ConnectOrDisconnect(int Entry, const QString& Resource) {
    if (Connected())
        Disconnect();
    else
        Connect(Entry, Resource);
}

void TSession::PortSelectionChanged() {
    const bool was = Connected();
    Comm.ClosePort();
    EndProcedures(true);
    Waits.Abort();
    EnableControls(false);
    if (was) Q_EMIT ConnectionChanged(false);
}

void TSession::Shutdown() {
    if (RXState == stCapture) RXState = stNormal; // the capture stops
    const bool was = Connected();
    Comm.ClosePort();
    EndProcedures(false);
    Waits.Abort();
    ConfigTimer.stop();
    OVTimer.stop();
    NmeaReadTimer.stop();
    if (Log.Active()) StopLog();
    if (was) Q_EMIT ConnectionChanged(false);
}

void TSession::ReadConfiguration() {
    if (Readout) Readout->Cancel();
    RXState = stGetVersion;
    Updating = true;
    MuxConfig.ClearTables();
    EnableControls(false);
    Updating = false;
    SeriesReadout().Start();
}

void TSession::EndProcedures(bool LinkLost) {
    // Nothing more of any exchange can come over a closed link. The update ends apart: a
    // lost link leaves it to the bootloader's next announcement.
    if (Readout) LinkLost ? Readout->LinkLost() : Readout->Cancel();
    if (Send) LinkLost ? Send->LinkLost() : Send->Cancel();
    N2KDeviceList.Stop();
    EndDump();
    if (WiFi) LinkLost ? WiFi->LinkLost() : WiFi->Cancel();
    if (Update && !LinkLost) Update->Cancel();
}

void TSession::EnableControls(bool Enable) {
    const bool saved = Updating;
    Updating = true;
    Ui.EnableControls(Enable);
    Updating = saved;
    ShowConnectionState();
}

void TSession::ShowConnectionState() {
    const bool saved = Updating;
    Updating = true;
    if (!Connected() && !Offline) {
        MuxConfig.ClearTables();
        MuxDeviceString.clear();
        MuxVersionString.clear();
        MuxSerialString.clear();
        ViewFilter = -1;
    }
    Ui.ShowConnectionState();
    // Restored rather than cleared: a handler that shows the state in the middle of a line
    // must not let the controls it fills next send commands.
    Updating = saved;
}

// --- commands -----------------------------------------------------------------------------

void TSession::SendCommand(const QByteArray& S) {
    const QByteArray s = LoggedCommand(S);
    if (!s.isEmpty()) Written([&] { Comm.SendNmea(s); });
}

void TSession::HandCommand(const QByteArray& S) {
    const QByteArray s = LoggedCommand(S);
    if (!s.isEmpty()) Written([&] { Comm.HandNmea(s); });
}

void TSession::TakeCommandWrite() {
    Written([&] { Comm.TakeWrite(); });
}

void TSession::Written(const std::function<void()>& Write) {
    try {
        Write();
    } catch (const EHNXError& E) {
        LinkLost(E.message());
    } catch (const std::exception& E) {
        LinkLost(QString::fromLocal8Bit(E.what()));
    }
}

QByteArray TSession::LoggedCommand(const QByteArray& S) {
    if (S.isEmpty()) return {};
    if (Offline) {
        Q_EMIT ModelEdited();
        return {};
    }
    QByteArray s = S;
    if (s[0] != '!' && s[0] != '$' && s[0] != '\\') s.prepend('$');
    // A WiFi password goes over the link as it must, but not into a file or a bundle.
    const QByteArray masked = MaskWiFiPassword(s);
    const qint64 now = WallClockMs();
    Traffic.Append(now, 'w', masked);
    if (Log.Active()) {
        WriteLog({}, masked, 'w', now);
        if (LogLinesDirty) {
            LogLinesDirty = false;
            Q_EMIT LogLinesChanged(Log.Lines());
        }
    }
    return s;
}

void TSession::LinkLost(const QString& Why) {
    // A second report of the same loss (a send failing after the thread's report) finds
    // the link closed already.
    if (!Connected()) return;
    const QString name = Comm.LinkName();
    Disconnect();
    RescanPorts();
    QString text = tr("TCP Connection lost");
    if (!name.isEmpty())
        text +=
            QStringLiteral("\r") + name + (Why.isEmpty() ? QString() : QStringLiteral(": ") + Why);
    Ui.ShowFailure(text);
}

void TSession::AwaitResponse(TPKWMCmd Kind, int TimeoutMs) {
    if (Kind == PKWMNone || Offline) return;
    // Nothing can answer a closed link; the send that closed it has said so already.
    if (!Connected()) throw ESessionAborted(QString());
    switch (Waits.Await(Kind, TimeoutMs)) {
    case TResponseWaits::wrAnswered: return;
    // Left early without an answer: the link closed, or the application is quitting.
    case TResponseWaits::wrAborted: throw ESessionAborted(QString());
    case TResponseWaits::wrTimedOut: break;
    }
    Ui.SetBusy(false);
    throw ETimeOut(tr(qUtf8Printable(TConfigReadout::NoResponseText)));
}

void TSession::SendAndWait(const QByteArray& S, TPKWMCmd Kind) {
    SendCommand(S);
    AwaitResponse(Kind, Timings.ResponseMs);
}

void TSession::SendAndWaitReady(const QByteArray& S) {
    SendCommand(S);
    AwaitResponse(PKWMRDY, Timings.ResponseMs);
}

void TSession::SendTextFile(const QString& FileName) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        if (line.isEmpty() && f.error() != QFileDevice::NoError) break;
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        Comm.SendNmea(line);
    }
}

// --- timers -------------------------------------------------------------------------------

void TSession::ConfigTimerTimer() {
    SendCommand(QByteArrayLiteral("$PKWMCF,A"));
}

void TSession::OVTimerTimer() {
    Q_EMIT OverflowCleared();
}

void TSession::ReportError(const QString& Text) {
    // One error box at a time: while it is open, lines keep being dispatched, and a flood of
    // faulty lines must not stack boxes.
    if (ShowingError) return;
    ShowingError = true;
    Ui.ShowFailure(Text);
    ShowingError = false;
}
