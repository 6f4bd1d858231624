#pragma once
// TSession: the conversation with the connected multiplexer, without a single widget.
//
// The main window owns one session and hands it the process's TComm and itself as the
// ISessionUI (SessionUI.h). hnxctl and the tests do the same with their own ISessionUI.
//
//   Connecting      Connect(PortEntry, Resource) / Disconnect() / ConnectOrDisconnect(...)
//                   PortEntry is the position in TComm::FriendlyPorts: 0 "UDP All", 1 "UDP",
//                   2 "TCP", 3 and up a serial port (opened by TComm::Ports[PortEntry]).
//                   Resource is "host" or "host:port" for the network entries. A successful
//                   connect sends "$PKWMCF,A", starts ConfigTimer and runs ReadConfiguration().
//   Reading         ReadConfiguration(): a TConfigReadout (ConfigReadout.h) sends "$PKWMVER"
//                   in stGetVersion; the reply (ProcessVersion) has it send "$PKWMCFQ" in
//                   stGetConfig; PKWMRDY ends the series and enables the controls when
//                   MuxInterface >= 0.
//   Commands        SendCommand(S) adds a missing '$', logs, sends; a send failure is a lost
//                   link (below). AwaitResponse(Kind, Ms) runs a nested event loop
//                   (TResponseWaits; received lines keep being dispatched) until Kind or PKWMRDY
//                   arrives, else raises ETimeOut "Multiplexer does not respond".
//                   SendAndWait / SendAndWaitReady combine the two with the 1,000 ms wait.
//   Receiving       TComm::Arrived drains TComm::Queue as lines arrive into HandleLine:
//                   log, end of a wait, monitor (source filter ViewFilter), then the kind
//                   step and the state step of the dispatch tables (SessionDispatch.cpp).
//                   NmeaReadTimer (every 20 ms) drains too, flushes the log, repaints the
//                   monitor and takes a lost link.
//   Lost link       A failed send, or the receive thread's report that the peer closed or
//                   the device failed (taken at once, after the lines before it),
//                   disconnects, rescans the ports (PortListChanged) and shows "TCP
//                   Connection lost" once, naming the port and the reason.
//   Ports           PortScanTimer lists the serial ports again every PortScanMs, so a device
//                   plugged in or out shows in the list; PortListChanged only when the list
//                   changed (SessionPorts.cpp).
//   Configuration   MuxConfig is filled by the readout's reply handlers (protocol/Readout.h);
//                   PKWMNA / PKWMND replies are stored in every state and refresh the
//                   NMEA 2000 settings. SendGroup(Id) sends one group from the model and
//                   waits for its acknowledgement; Store*Table() store a table, and
//                   SendConfiguration() sends everything (TConfigSend, ConfigSend.h).
//   File            LoadConfiguration(Name) reads a file into the model and sends it all;
//                   SaveConfiguration(Name) writes the model (config/ConfigFile.h).
//   Logging         StartLog(FileName, Diagnostic or Format) / StopLog(); LogChanged and
//                   LogLinesChanged report it. Every line in and out also goes into
//                   RecentTraffic, the last minutes kept in memory for a support bundle.
//   Procedures      The readout (ConfigReadout.h), the full send and the table stores
//                   (ConfigSend.h), the firmware update (FirmwareUpdate.h), the memory dump
//                   (DumpReceiver.h) and the WiFi write (WiFiWrite.h) are objects of their
//                   own (Procedure.h): the session starts one, routes the lines it asked for
//                   to it, and turns its one end into what the front end shows.
//   Sharing         Relay serves every received line to other programs over TCP while it
//                   listens (LineRelay.h); the front end starts and stops it.
//   Reports         OverflowReported / OverflowCleared (lamps), StatisticsReported (bars);
//                   both also go into LoadHistory, which SwitchStatistics(false) and a
//                   closed link interrupt.
//
// Nothing thrown by a handler crosses the event loop: the session's own timer slots catch
// every exception and show its message through ISessionUI::ShowMessage (ESessionAborted is
// dropped silently). Calls made by the window (SendAndWait from a control's event) may raise
// ETimeOut or ESessionAborted; the application's general error display shows the first and
// must ignore the second.
//
// The session must be destroyed from the outermost event loop, never while one of its waits
// runs (Shutdown() ends them; the window calls it when it closes).

#include "config/ConfigDiff.h"
#include "config/MuxConfig.h"
#include "link/Comms.h"
#include "n2k/N2KDeviceList.h"
#include "nmea/Nmea.h"
#include "protocol/ConfigGroups.h"
#include "protocol/Identity.h"
#include "protocol/VersionCheck.h"
#include "session/ConfigReadout.h"
#include "session/ConfigSend.h"
#include "session/LineRelay.h"
#include "session/Procedure.h"
#include "session/ResponseWaits.h"
#include "session/SessionLog.h"
#include "session/SessionUI.h"
#include "session/TrafficRing.h"
#include "tools/BinaryData.h"
#include "tools/LoadHistory.h"
#include "tools/WiFiAccessPoint.h"

#include <QObject>
#include <functional>
#include <QTimer>
#include <array>
#include <deque>
#include <vector>

// Session state.
enum TRXState : uint8_t {
    stNormal = 0,     // nothing pending
    stCapture = 1,    // routing capture runs
    stGetVersion = 2, // "$PKWMVER" sent, waiting for the version reply
    stGetConfig = 3,  // "$PKWMCFQ" sent, receiving the configuration series until PKWMRDY
    stGetNavDB = 4,   // never entered
    stFwUpdStart = 5, // restart into the bootloader requested, waiting for PKWMLDR
    stFwUpdEnd = 6,   // upload done, waiting for the restarted firmware's PKWMVER
    stGetBinary = 7,  // receiving a memory image
};

// Positions of the network entries in TComm's port lists.
enum : int { PortUDPAll = 0, PortUDP = 1, PortTCP = 2, FirstSerialPort = 3 };

// Intervals of the session's timers; tests shorten them, the tool uses the defaults.
struct TSessionTimings {
    int NmeaReadMs = 20;   // queue drain
    int TimeOutMs = 4000;  // reply to "$PKWMVER", a line of the series, firmware-update steps
    int ConfigMs = 4000;   // ConfigTimer: periodic "$PKWMCF,A"
    int OverflowMs = 500;  // OVTimer: overflow lamps off
    int ResponseMs = 1000; // SendAndWait / SendAndWaitReady
    int PortScanMs = 2000; // PortScanTimer: the serial ports listed again (0: never)
    int DumpIdleMs = 5000; // a memory dump without a block this long has stalled
    int WiFiAnswerMs = WiFiAnswerTimeOutMs; // the WiFi model's answer to a write
};

// A wait that ended because the link closed or the session shut down, not because the
// multiplexer failed to answer. Nobody shows it.
class ESessionAborted : public EHNXError {
    using EHNXError::EHNXError;
};

// One statistics report: the values in report order, Count of them valid (a field that is
// missing or not a number ends the report; the bars before it still take their values).
struct TMuxStatistics {
    enum : int { ProcTime = 0, DBUse, CanRX, CanTX, QOut1, QOut2, FieldCount };
    int Count = 0;
    std::array<quint32, FieldCount> Values{};
};

class TSession : public QObject {
    Q_OBJECT
public:
    TSession(TComm& Comm, ISessionUI& Ui, const TSessionTimings& Timings = {},
             QObject* Parent = nullptr);
    ~TSession() override;

    // --- connection ---------------------------------------------------------------------
    bool Connected() const { return Comm.CommMode != cmClosed; }
    // Opens the link (busy cursor shown), reporting failures through the UI; then starts the
    // periodic query and Read Configuration, or stops both timers. True when the link is open.
    bool Connect(int PortEntry, const QString& Resource);
    // Stops a capture, closes the link, disables the controls, ends any wait.
    void Disconnect();
    // The connect button: disconnect when open, else connect.
    void ConnectOrDisconnect(int PortEntry, const QString& Resource);
    // The port selector changed: close, disable the controls (the timers keep running).
    void PortSelectionChanged();
    // The window is closing: stop a capture, close the link, end waits, close the log.
    void Shutdown();

    // Read Configuration: the start of the full readout (also run after connecting); a
    // readout already running gives way to it.
    void ReadConfiguration();
    bool ReadoutRunning() const { return Readout != nullptr; }
    // The control enabler: the UI's group enabler with Updating set, then the state display.
    void EnableControls(bool Enable);
    // Empties the identity and the source filter when the link is closed, then lets the UI
    // show the connection state.
    void ShowConnectionState();

    // --- commands -----------------------------------------------------------------------
    void SendCommand(const QByteArray& S);
    // As SendCommand, for a command that a pause follows: the write is handed to the link's
    // thread and goes on during the pause; TakeCommandWrite takes its outcome (a failed write
    // loses the link, as in SendCommand). The next command takes it first.
    void HandCommand(const QByteArray& S);
    void TakeCommandWrite();
    // The link died under the session: disconnect, rescan the ports, say so once.
    void LinkLost(const QString& Why);
    // Lists the ports again and tells the UI when the lists changed.
    void RescanPorts();
    void AwaitResponse(TPKWMCmd Kind, int TimeoutMs);
    void SendAndWait(const QByteArray& S, TPKWMCmd Kind);
    void SendAndWaitReady(const QByteArray& S);
    // "$PKWMSTAT,C,1" or "$PKWMSTAT,C,0"; switching off interrupts the load history.
    void SwitchStatistics(bool On);
    // Sends every line of a text file unchanged through TComm::SendNmea, without logging.
    // A file that cannot be read ends the sending silently; a send failure raises ECommError.
    void SendTextFile(const QString& FileName);

    // --- configuration (SessionConfig.cpp) ------------------------------------------------
    // The routing tab's "Capture" / "Stop": stNormal -> stCapture with the controls disabled,
    // stCapture -> stNormal with them enabled; nothing in any other state.
    void ToggleCapture();
    // One group from the model, then the wait for its acknowledgement (raises ETimeOut).
    // Without one, the group's fields go back to what the multiplexer last confirmed (by
    // a readout or an acknowledged change) and the controls show them again.
    void SendGroup(TConfigGroupId Id);
    // The "Store" buttons: raise ETimeOut when the multiplexer does not answer; a route or
    // AIS MOB entry the multiplexer cannot hold is left out and named in a message.
    void StoreRoutingTable();
    void StoreModbusTable();
    void StoreMobTable();
    // The whole model to the multiplexer with the controls disabled; a time-out is shown
    // and ends the send, and the controls are enabled again. A closed link ends it with
    // ESessionAborted (the controls stay as the closing left them). False after a time-out.
    bool SendConfiguration();

    // --- configuration file (SessionFile.cpp) ---------------------------------------------
    enum TLoadResult : uint8_t {
        lrSent,       // the file's configuration went to the multiplexer
        lrDeclined,   // no "Configuration", or cut short, and the user said No: nothing sent
        lrSendFailed, // the send timed out (the message was shown)
    };
    // Load: reads FileName first (raises EInOutError "Unable to read <name>", nothing
    // changes and nothing is sent), asks before using a file without a "Configuration"
    // section, then fills the model (a dropped file also empties the data sources first),
    // sets CfgFileName, shows the state and sends the whole configuration.
    // A file that looks cut short (TConfigFile::Incomplete) is sent only when the user says
    // Yes, or when SendIncomplete is set (hnxctl load --force).
    TLoadResult LoadConfiguration(const QString& FileName, bool ClearDataSources = false,
                                  bool SendIncomplete = false);
    // The send of a load, of the model as it stands: the whole configuration, then the
    // Modbus slave address and mode. A time-out is shown (lrSendFailed).
    TLoadResult SendLoaded();
    // Save: the model into FileName with the identity in its "Information" section, foreign
    // sections kept; CfgFileName := FileName. An empty name does nothing. Raises EInOutError
    // "Unable to write to <name>" and leaves an existing file whole.
    void SaveConfiguration(const QString& FileName);
    // The current configuration file ("" at start); survives closing the link.
    QString CfgFileName;
    // Sends the chosen differences of DiffConfigs(MuxConfig, File): their file values into
    // the model, then each changed group once, the data sources and the changed tables,
    // through the same commands as a single change. Raises ETimeOut as those do; the caller
    // reads the configuration again to show what the device now holds.
    void SendDifferences(const QList<TDifference>& Chosen, const TMuxConfig& File);
    // A configuration edited without a device: the link is closed and the model is a
    // file's. A change is kept in the model and announced (ModelEdited); nothing is sent,
    // no wait is entered, and the state display leaves the tables alone.
    bool Offline = false;

    // --- firmware update (SessionFirmware.cpp) -------------------------------------------
    // Carried: the firmware the tool carries; otherwise FileName, or the file the person
    // chooses when it is empty. The file is checked whole before "$PKWMRESET" is sent; a
    // multiplexer already in its bootloader is not reset, its next "$PKWMLDR" starts the
    // upload (TFirmwareUpdate, FirmwareUpdate.h). FirmwareUpdateFinished reports the end.
    void UpdateFirmware(bool Carried, const QString& FileName = {});
    bool UpdateRunning() const { return Update != nullptr; }
    // Asks, sends "$PKWMRESET,1" on Yes, and reads the configuration again either way.
    // False when the user declined (nothing was reset; the configuration is read again).
    bool ResetFactorySettings();
    // "$PKWMLDR" came and no version reply since: the multiplexer sits in its bootloader.
    bool MuxInLoader = false;

    // --- memory dump (SessionDump.cpp) ---------------------------------------------------
    // A "$PKWMMEM" announcement starts stGetBinary; "$PKWMBIN" blocks are collected until the
    // announced size and last block number match, then saved as Intel HEX to the file the
    // person chooses (MemoryDumpSaved). An announcement larger than the multiplexer's memory
    // is refused; a dump without a block for DumpIdleMs ends with a message; a lost link
    // or CancelDump() ends it without one.
    quint32 BinaryAddress = 0, BinarySize = 0, BinaryBlocks = 0;
    bool DumpRunning() const { return Dump != nullptr; }
    void CancelDump();

    // --- WiFi model (SessionWiFi.cpp) ------------------------------------------------------
    // Sends the access point's new settings and waits for the answer (TWiFiWrite,
    // WiFiWrite.h); WiFiWritten reports the end, a time-out is shown. False, with nothing
    // sent, while a write runs.
    bool WriteWiFi(const QByteArray& SSID, const QByteArray& Password, int Channel);
    bool WiFiWriteRunning() const { return WiFi != nullptr; }

    // --- receiving ----------------------------------------------------------------------
    // Lines taken from the queue and not yet dispatched are dropped (the link turns to
    // packets).
    void DropPendingLines();
    // The dispatcher: one received line. Raises what a handler raises (ENmeaError excepted).
    void HandleLine(const QByteArray& Line);
    // One drain tick: every waiting line through HandleLine, the log flushed, one monitor
    // refresh when lines were handled since the last one, a lost link taken.
    void NmeaReadTimerTimer();
    // ViewFilter: -1 all, 0 the multiplexer, 1..4 inputs, 5 conversions, 6 NMEA 2000.
    static bool PassesViewFilter(int ViewFilter, const TSentence& S);
    // ViewFilter for each item of the source selector ("All", "Input 1".."Input 4",
    // "Conversions", "NMEA 2000", "Multiplexer").
    static int ViewFilterForItem(int Item);

    // --- logging ------------------------------------------------------------------------
    // False (after showing "Error Creating "name"") when the file cannot be created.
    bool StartLog(const QString& FileName, bool Diagnostic);
    bool StartLog(const QString& FileName, TNmeaLog::TFormat Format);
    // Ends the log and gives the file its name; false (and the message shown) when its last
    // lines could not be written: the file is then discarded.
    bool StopLog();
    // The last log stopped because it could not be written (and was discarded).
    bool LogWriteFailed() const { return LogLost; }
    TNmeaLog::TFormat LogFormat() const { return Log.LogFormat(); }
    // Received lines as they came and sent commands (WiFi password masked), with the time.
    const TTrafficRing& RecentTraffic() const { return Traffic; }
    bool ActiveLog() const { return Log.Active(); }
    bool DiagLog() const { return Log.Diagnostic(); }
    quint32 LogLines() const { return Log.Lines(); }
    QString LogFileName() const { return Log.FileName(); }

    // --- identity -----------------------------------------------------------------------
    void ProcessVersion(const TSentence& S);
    void ProcessCapabilities(const QByteArray& Text);
    // The device list found a SeaTalk-STNG converter: an input 1 in "SeaTalk-STNG" mode is
    // set to "SeaTalk" (a converter on the bus would echo the data back), with a message.
    void UMConverterFound(int WParam);

private:
    TResponseWaits Waits; // before WaitForResponse, which refers to it
    // A command as it goes out (the '$' added), logged and kept in the traffic ring, the WiFi
    // password masked there; empty when nothing is to be sent (offline: the model was edited).
    QByteArray LoggedCommand(const QByteArray& S);
    // Runs a write of the link; a failure loses the link.
    void Written(const std::function<void()>& Write);

public:
    // --- state, read by the front ends --------------------------------------------------
    TComm& Comm;
    const TSessionTimings Timings;
    TRXState RXState = stNormal;
    const TPKWMCmd& WaitForResponse = Waits.Innermost(); // innermost pending wait, or PKWMNone
    bool Updating = false; // control events must send nothing while set
    int ViewFilter = -1;
    // The message of a readout that ended before its PKWMRDY.
    static inline const QString& ReadoutIncomplete = TConfigReadout::IncompleteText;
    uint16_t HNXCaps = 0; // survives disconnects
    int MuxInterface = -1;
    TMuxVersion MuxVersion;
    QString MuxDeviceString, MuxVersionString, MuxSerialString;
    uint8_t MuxHardwareID = 0;
    int PortEntry = -1; // port list entry of the open (or last) link
    // The multiplexer's configuration; its UID is the key of the source tags.
    TMuxConfig MuxConfig;
    // The NMEA 2000 network behind the multiplexer; the version reply starts its scan.
    TN2KDeviceList N2KDeviceList;
    bool MonitorGreyed = false;
    // The last ten minutes of statistics and overflow reports.
    TLoadHistory LoadHistory;
    // The received traffic shared with other programs (Share Data, hnxctl share).
    TLineRelay Relay;

    QTimer NmeaReadTimer; // runs from construction
    QTimer ConfigTimer;
    QTimer OVTimer; // single shot, restarted by each overflow report
    QTimer PortScanTimer;

Q_SIGNALS:
    // Bit 0 output 1, bit 1 output 2: switch those lamps on (lamps already on stay on).
    void OverflowReported(bool Output1, bool Output2);
    // Both lamps off.
    void OverflowCleared();
    void StatisticsReported(const TMuxStatistics& Stats);
    // A log was opened or closed (also after a write error).
    void LogChanged();
    // The log's line count, at most once per drain tick and once per sent command.
    void LogLinesChanged(quint32 Lines);
    // The link opened or closed.
    void ConnectionChanged(bool Connected);
    // PKWMRDY ended a readout: MuxConfig holds the multiplexer's configuration.
    void ConfigurationRead();
    // Offline: a change that would have gone to the multiplexer went into the model only.
    void ModelEdited();
    // The access point's settings arrived (also with a channel that is not a number, after
    // its "Parameter error" message).
    void WiFiReported(const TWiFiAP& AP);
    // A firmware update ended: Success when the restarted multiplexer announced itself.
    void FirmwareUpdateFinished(bool Success);
    // A WiFi write ended: Ok when the multiplexer answered it.
    void WiFiWritten(bool Ok);
    // A memory dump was saved to FileName.
    void MemoryDumpSaved(const QString& FileName);

private:
    // The fields of each group as the multiplexer last confirmed them (empty: not known).
    std::array<QList<QByteArray>, cgCount> Confirmed;
    void ConfirmGroup(TConfigGroupId Id);
    void RestoreGroup(TConfigGroupId Id);
    using THandler = void (TSession::*)(const TSentence&);
    struct TKindRow {
        TPKWMCmd Kind;
        THandler Handler;
    };
    struct TStateRow {
        TRXState State;
        TPKWMCmd Kind;
        THandler Handler;
    };
    static const TKindRow KindTable[];
    static const TStateRow StateTable[];

    // Every waiting line through HandleLine. Lines the queue dropped are shown and logged
    // where the gap is; a gap during a readout ends it as incomplete.
    void DrainQueue();
    // The receive thread's report of a dead link, if it made one.
    void TakeLinkLoss();
    void Dispatch(const TSentence& S);
    void LinesDropped(quint64 Count);
    void WriteLog(const QByteArray& TAG, const QByteArray& Text, char Dir, qint64 Ms = 0);
    void FlushLog();
    void LogFailed(const EHNXError& E);
    // Runs F and shows what it raises: the session's guard at every event-loop boundary.
    template <class F> void Guarded(F&& Fn);
    void ReportError(const QString& Text);

    void ConfigTimerTimer();
    void OVTimerTimer();

    // Kind step handlers, any state.
    void ProcessLDR(const TSentence& S);
    void ProcessOV(const TSentence& S);
    void ProcessSTAT(const TSentence& S);
    void ProcessWI(const TSentence& S);
    void ProcessMEM(const TSentence& S);
    // State step handlers.
    void CaptureSentence(const TSentence& S);
    void SeriesLine(const TSentence& S);
    void FirmwareLoaderFound(const TSentence& S);
    void FirmwareUpdateEnded(const TSentence& S);
    void ProcessBIN(const TSentence& S);
    void EndDump();
    void UpdateEnded(TProcedure::TEnd End, const QString& Message);
    void WiFiWriteEnded(TProcedure::TEnd End, const QString& Message);
    // The readout that reads the series: the running one, or a new one when the series
    // starts without (after a firmware update).
    TConfigReadout& SeriesReadout();
    void ReadoutEnded(TProcedure::TEnd End, const QString& Message);
    // One send or table store run to its end.
    struct TSendEnd {
        TProcedure::TEnd End = TProcedure::peCancelled;
        QString Message;
        TSendReport Report;
    };
    TSendEnd RunSend(TConfigSend::TKind Kind);
    void StoreTable(TConfigSend::TKind Kind);
    // Every running procedure ends: LinkLost when the link closed, else cancelled.
    void EndProcedures(bool LinkLost);
    void N2KReply(const TSentence& S);
    void ReportSkipped(const TSendReport& Report);

    ISessionUI& Ui;
    TConfigReadout* Readout = nullptr;       // the readout in progress; child of the session
    TConfigSend* Send = nullptr;             // the send or table store in progress; child too
    class TDumpReceiver* Dump = nullptr;     // the memory dump in progress; child too
    class TFirmwareUpdate* Update = nullptr; // the firmware update in progress; child too
    class TWiFiWrite* WiFi = nullptr;        // the WiFi write in progress; child too
    bool LoaderOffered = false; // the update was offered for the bootloader's announcement
    TNmeaLog Log;
    TTrafficRing Traffic;
    bool LogLinesDirty = false;
    bool LogLost = false;
    bool ShowingError = false;
    bool MonitorStale = false;      // lines were handled since the monitor's last refresh
    std::deque<QByteArray> Pending; // taken from the queue, not yet dispatched
    // An empty line in Pending marks a gap; Gaps holds their sizes, oldest first.
    std::deque<quint64> Gaps;
    quint64 SeenDropped = 0; // the queue's drop count when last looked at
};

template <class F> void TSession::Guarded(F&& Fn) {
    try {
        Fn();
    } catch (const ESessionAborted&) {
        // The link closed or the window is closing; nothing to tell.
    } catch (const EHNXError& E) {
        ReportError(E.message());
    } catch (const std::exception& E) {
        ReportError(QString::fromLocal8Bit(E.what()));
    }
}
