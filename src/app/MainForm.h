#pragma once
// TMainForm: the main window. A view over the session (Session.h), which does all the
// talking to the multiplexer; the window shows what the session reports and turns the
// person's clicks into session calls. Controls carry their member name as objectName.
//
// Layout: the monitor pane with its options column (MonitorView), the connection group,
// the send group, "Read Configuration", the tabbed control panel (Tab*.h, one class per
// tab), the status bar with five panels and the main menu. Split by concern:
//   MainForm.cpp        creation, showing, closing, settings, about box
//   MainLayout.cpp      building the widgets
//   MainMenu.cpp        the menu, logging and statistics items
//   MainConnection.cpp  connection group and what the session asks of a window
//   MainSend.cpp        manual send with history, dropped files
//   MainFile.cpp        configuration file: load, save, save as, dropped files
//   MainOpenFile.cpp    a file named on the command line
//   MainOffline.cpp     a configuration edited without a device, and the comparison

#include "n2k/N2KForm.h"
#include "network/NetProgress.h"
#include "session/Session.h"
#include "session/SessionUI.h"
#include "widgets/UserDialogs.h"

#include <QIcon>
#include <QMainWindow>
#include <QMargins>
#include <QSettings>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QDockWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class TAboutBox;
class TMonitorView;
class TStats;
class TTabConversions;
class TTabInputs;
class TConfigTab;
class TTabN2K;
class TTabOptions;
class TTabTables;
class TUserDialogs;
class TProgress;
class ISerialPortSource;

// A file dialog's settings: filter pairs "Text|pattern|..." and the default extension.
struct TDialogFilter {
    QString Filter;
    QString DefaultExt;
};

struct TMainFormOptions {
    TSessionTimings Timings;
    // False: only the network entries in the port list (tests, where the machine's serial
    // ports must not matter).
    bool ListSerialPorts = true;
    // Where the serial ports come from when set (tests); else the system, as above.
    std::shared_ptr<ISerialPortSource> PortSource;
    // The serial ports are listed once the window is on the screen, not before (listing
    // reads much of sysfs); the program's start sets it.
    bool ListPortsAfterFirstPaint = false;
    // The Options and NMEA 2000 tabs are filled once the window is on the screen (or when a
    // configuration is first shown), not before: their pages are hidden behind the first
    // tab, and building and styling their controls is a good part of the start. The
    // program's start sets it.
    bool BuildLateTabsAfterFirstPaint = false;
    // The network dialogs: the device server's address and port, and their waits.
    TNetDlgOptions Net;
    // Demo mode from the start: the stored connection is neither read nor overwritten, so
    // the next real start (and hnxctl) still finds the multiplexer.
    bool Demo = false;
    // Where Tools > Share Data serves the received traffic (tests: port 0, any free one).
    TRelayOptions Share;
};

class TMainForm : public QMainWindow, public ISessionUI, public IN2KDeviceListOwner {
    Q_OBJECT
public:
    static constexpr int SendHistoryMax = 20;
    static const char* const DefaultNetPort;

    explicit TMainForm(TUserDialogs& Dialogs, const TMainFormOptions& Options = {},
                       QWidget* Parent = nullptr);
    ~TMainForm() override;

    // --- window operations --------------------------------------------------------------
    void EnableGroup(QWidget* Container, bool Enable);
    void SaveSettings(bool Remove);
    // The settings store of the window (the place "Reset Settings" empties).
    static QSettings OpenSettings();
    // Adds a serial device that the port list does not show (a path given on the command
    // line); returns its entry.
    int AddSerialPort(const QString& Path);
    // The serial ports into the selector now, when that was left for after the first paint
    // and has not happened yet (a port named on the command line needs the list).
    void ListPortsNow();
    // The Options and NMEA 2000 tabs' controls, when they were left for after the first
    // paint and are not there yet: made, bound and brought to the state the window is in.
    void BuildLateTabs();
    // The text of a status-bar panel (0 device, 1 version, 2 serial, 3 config file, 4 log).
    QString PanelText(int Panel) const;
    // Demo mode: the caption and the device panel say that the multiplexer is simulated,
    // and the connection settings are not stored.
    void SetDemoMode(bool Demo);
    bool DemoMode() const { return Demo; }
    // A file named on the command line (MainOpenFile.cpp): a configuration (.ini) is offered
    // for loading into the multiplexer, a firmware file (.hnx) as its update, once the
    // window is connected and has read the configuration. False with the reason when File
    // is neither, or missing.
    bool OpenFile(const QString& File, QString& Error);
    // The first start's place of the client area: Wanted (bounded by the room, never below
    // Minimum) centred so that the frame around it, Frame wide, lies within Avail.
    static QRect FirstPlacement(const QRect& Avail, const QSize& Wanted, const QSize& Minimum,
                                const QMargins& Frame);
    // Whether Frame (a window's frame) lies on a present screen far enough to be grabbed.
    static bool OnSomeScreen(const QRect& Frame);

    // --- event handlers -----------------------------------------------------------------
    void btnConnectClick();
    void cbPortChange();
    void cbPortDropDown();
    void edtMuxIPChange();
    void btnReadConfigClick();
    void btnSendClick();
    void btnClrHistoryClick();
    void miStartLogClick(bool Diagnostic);
    // "Record traffic...": a log with a time stamp on every line, for replaying it later.
    void miRecordLogClick();
    // Help -> "Save Support Bundle...".
    void miSaveBundleClick();
    void miStopLogClick();
    void miStatsClick();
    // Tools > "Share Data": the relay on or off, remembered (MainMenu.cpp).
    void miShareDataClick();
    void ShowShareState(const QString& Dropped = {});
    void miAboutClick();
    // Carried: "Automatic Update" (the firmware the tool carries); else a file is chosen.
    void miUpdateFirmwareClick(bool Carried);
    // The Harbinet-3E submenu (MainNetwork.cpp).
    void miHarbinet3EClick();
    void miSearch3EClick();
    void miAssignIPClick();
    void miNetworkSetupClick();
    // The Harbinet-3Wi submenu (MainWiFi.cpp).
    void miWiFiSetupClick();
    void miWiFiInitClick();
    // The configuration file (MainFile.cpp).
    void miLoadClick();
    void miSaveClick();
    void miSaveAsClick();
    // Without a device (MainOffline.cpp): a new configuration of a chosen model, a file
    // opened for editing, and with a device the comparison and the send of what was edited.
    void miNewClick();
    void miOpenClick();
    void miSendToMuxClick();
    void miCompareClick();
    // Opens Name for editing without a device, after asking the model it is for; what fails
    // is shown.
    void OpenOffline(const QString& Name);

    // --- ISessionUI ---------------------------------------------------------------------
    // EnableControls here is only the group part; the whole control enabler (Updating set,
    // then the connection-state display) is TSession::EnableControls.
    void ShowMessage(const QString& Text) override;
    void ShowFailure(const QString& Text) override;
    void ShowWarning(const QString& Title, const QString& Text) override;
    bool AskYesNo(const QString& Text) override;
    QString ChooseFile(TFileDialog Dialog, int FilterIndex) override;
    void SetBusy(bool Busy) override;
    void EnableControls(bool Enable) override;
    void ShowConnectionState() override;
    void ShowSentence(const TSentence& S) override;
    void RefreshMonitor() override;
    void ShowDropped(quint64 Count) override;
    void SetMonitorGreyed(bool Greyed) override;
    void ApplyCapabilities(const TMuxModel& Model) override;
    void StartFirmwareUpdate() override;
    void ShowProgress(const QString& Task, int Position, int Max) override;
    void HideProgress() override;
    void WaitConnecting(const QString& Target, const std::function<bool()>& Finished,
                        const std::function<void()>& Cancel) override;
    // How long a connection attempt runs before "Connecting to ..." shows.
    static constexpr int ConnectingShowMs = 300;
    void ShowDumpProgress(int Position, int Max) override;
    void EnableConnectionGroup(bool Enable) override;
    void PortListChanged(const QStringList& OldPorts) override;
    void RefreshN2KSettings() override;
    void RefreshInputsOutputs() override;

    // --- objects that live as long as the window ----------------------------------------
    TUserDialogs& Dialogs;
    std::unique_ptr<TComm> Comm;
    std::unique_ptr<TSession> Session;
    TProgress* Progress = nullptr; // the update's progress window, made when first shown
    TStats* Stats = nullptr;
    // The statistics as a panel beside or below the monitor, or floating; closing it
    // switches the statistics off as the menu item does.
    QDockWidget* StatsDock = nullptr;
    // Holds the monitor and the panels docked at it.
    QMainWindow* MonitorHost = nullptr;
    // The device list window: made when first needed (a start does not), then reused; it
    // follows the device list also while closed.
    TN2KDeviceListForm& N2KDeviceListForm() override;
    QIcon bmConnOn, bmConnOff;
    TDialogFilter OpenDialog, SaveDialog;
    bool RemoveFromRegistry = false;
    TNetDlgOptions NetOptions;
    TRelayOptions ShareOptions;

    // --- controls -----------------------------------------------------------------------
    TMonitorView* Monitor = nullptr; // NmeaView and the "View Options" column
    // Between the monitor (above) and the connection, send and control panel (below).
    QSplitter* Splitter = nullptr;
    QGroupBox* gbHost = nullptr;
    QComboBox* cbPort = nullptr;
    QLabel* lbHost = nullptr;
    QLineEdit* edtMuxIP = nullptr;
    QLabel* lbPort = nullptr;
    QLineEdit* edtMuxPort = nullptr;
    QPushButton* btnConnect = nullptr;
    QGroupBox* gbSendNmea = nullptr;
    QComboBox* cbSentence = nullptr;
    QPushButton* btnSend = nullptr;
    QPushButton* btnClrHistory = nullptr;
    QPushButton* btnReadConfig = nullptr;

    QWidget* ControlPanel = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget *tabInputs = nullptr, *tabOptions = nullptr, *tabConversions = nullptr;
    QWidget *tabRouting = nullptr, *tabModbus = nullptr, *tabAISMob = nullptr;
    QWidget* tabNMEA2000 = nullptr;
    TTabInputs* Inputs = nullptr;
    TTabOptions* Options = nullptr; // null until BuildLateTabs
    TTabConversions* Conversions = nullptr;
    TTabTables* Tables = nullptr;
    TTabN2K* N2K = nullptr; // null until BuildLateTabs

    std::array<QLabel*, 5> StatusPanels{};
    // "Firmware x is older than this tool supports", shown while the monitor is greyed.
    QLabel* FirmwarePanel = nullptr;
    // A short confirmation after an action, cleared after NoticeMs.
    QLabel* NoticePanel = nullptr;
    QTimer* NoticeTimer = nullptr;
    static constexpr int NoticeMs = 8000;
    void ShowNotice(const QString& Text);
    // How many programs read the shared data; hidden while nothing is shared.
    QLabel* SharePanel = nullptr;

    QMenu *miFileMenu = nullptr, *miTools = nullptr;
    QMenu *miHarbinet3E = nullptr, *miHarbinet3Wi = nullptr;
    QAction *miStartLog = nullptr, *miDiagLog = nullptr, *miStopLog = nullptr;
    QAction* miRecordLog = nullptr;
    QMenu* miHelp = nullptr;
    QAction* miSaveBundle = nullptr;
    QAction *miLoad = nullptr, *miSave = nullptr, *miSaveAs = nullptr, *miSep2 = nullptr;
    QAction *miNew = nullptr, *miOpen = nullptr, *miSendToMux = nullptr, *miCompare = nullptr;
    QAction* miReadConfig = nullptr;
    QAction *miUpdateFirmware = nullptr, *miExit = nullptr, *miStats = nullptr;
    QAction* miShareData = nullptr;
    QAction *miNetworkSetup = nullptr, *miSearch3E = nullptr, *miAssignIP = nullptr;
    QAction *miWiFiSetup = nullptr, *miWiFiInit = nullptr;
    QAction *miResetFactorySettings = nullptr, *miAutomaticUpdate = nullptr, *miAbout = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // MainLayout.cpp
    void BuildWidgets();
    QWidget* BuildHostGroup();
    QWidget* BuildSendGroup();
    QWidget* BuildControlPanel();
    void BuildStatusBar();
    // MainMenu.cpp
    void BuildMenu();
    void ConnectMenu();
    void BuildStatsDock();
    void LogChanged();
    void LogLinesChanged(quint32 Lines);
    void StatisticsReported(const TMuxStatistics& Stats);
    void OverflowReported(bool Output1, bool Output2);
    void OverflowCleared();
    // MainForm.cpp
    void LoadSettings();
    void LoadGeometry();
    void SaveGeometry(QSettings& Store);
    void ShowFirmwareWarning();
    void FormShow();
    void ConnectControls();
    // MainConnection.cpp
    void ShowConnectionGroup();
    void ConnectNetworkMenu();
    void ConnectWiFiMenu();
    // The port the user chose (a TComm::Ports entry); kept while a rescan does not list it,
    // so that a replugged device is chosen again.
    QString ChosenPort;
    // Fills the selector from TComm::Ports with ChosenPort chosen; returns its entry.
    int FillPortList();
    bool PortsListed = true;
    // A stored serial choice by list position alone (older versions), until the list is made.
    int PendingPortIndex = -1;
    void SetMenusConnected(bool Connected);
    void SetPanel(int Panel, const QString& Text);
    // Refills every configuration control from the model, tab by tab, with Updating set.
    void RefreshConfigControls();
    // The tabs' binding to the session (MainForm.cpp).
    void BindTabs();
    void BindTab(TConfigTab* Tab);
    // The last state of the group enabler, for the tabs made after it ran.
    bool ControlsEnabled = false;
    // The enabler's part for the late tabs' groups; nothing while they are not made.
    void EnableLateTabs(bool Enable);
    // The connection-state display's part for the late tabs; nothing while they are not made.
    void ShowLateTabsState();
    // The data-source labels' model names and their refresh.
    void ConnectN2K();
    TN2KDeviceListForm* DeviceListForm = nullptr;
    // A file dialog with the title of its kind of file, opened in the folder last used for
    // that kind (remembered when a name is chosen). FileName: the name preset.
    QString AskFileName(TFileDialog Dialog, int FilterIndex, const QString& FileName);
    QString AskFileName(bool Save, const char* Kind, TUserDialogs::TFileRequest Request);
    // MainOpenFile.cpp: the file given by OpenFile until it has been offered.
    void OfferOpenedFile();
    QString OpenedFile;
    // MainOffline.cpp. The configuration edited without a device: the session's model while
    // offline, kept aside in Kept while a device is connected.
    struct TDocument {
        bool Open = false;
        bool Dirty = false;
        QString FileName; // "" until saved
        uint16_t Caps = 0;
        QString Device; // the file's "Device": "Harbinet-3Wi with NMEA 2000"
        std::unique_ptr<TMuxConfig> Kept;
    } Document;
    bool ChooseOfflineModel(int Preset);
    void ReadOffline(const QString& Name);
    void EditOffline(const TMuxConfig& Config, const QString& FileName);
    void ResumeOffline(const TMuxConfig& Config);
    void DocumentEdited();
    void DocumentSaved();
    void UpdateTitle();
    // Save / Discard / Cancel for unsaved edits; false for Cancel.
    bool ConfirmUnsaved();
    void KeepDocumentForConnecting();
    void ResumeDocumentIfClosed();
    void CompareFile(const QString& Name, bool OfferSendAll);
    // The comparison dialog's result (TCompareDialog), after sending what it chose; the
    // caller sends all.
    int CompareKept(bool OfferSendAll);
    int CompareAndSend(const TMuxConfig& File, const QString& FileName, bool OfferSendAll);
    void ReadBackAndCheck(const TMuxConfig& File, const QList<TDifference>& Sent);
    // What Value of the file key Key means, in the words of the control that shows it.
    QString Meaning(const QByteArray& Key, const QByteArray& Value) const;
    // MainSend.cpp
    void cbSentenceKeyPress();
    void SendDroppedFiles(const QStringList& Files);
    // MainFile.cpp: a dropped text file, sent when the person agrees.
    void SendDroppedText(const QString& File);
    bool AskLoadFile(const QString& File);
    // Before what would lose unstored table edits (a readout, a load, a disconnection,
    // closing): Store / Discard / Cancel. False for Cancel; raises what a store raises.
    bool ConfirmUnstored();
    // Runs a handler and shows what it raises, so nothing crosses the event loop.
    template <class F> void Guarded(F&& Fn);
    void ShowError(const std::exception& E);

    bool Shown = false;
    bool BusyShown = false;
    bool Demo = false;
    bool GeometryRestored = false;
    // First start: the frame is checked against the screen once the window manager has
    // put it around the window.
    bool PlacingFrame = false;
};

template <class F> void TMainForm::Guarded(F&& Fn) {
    try {
        Fn();
    } catch (const ESessionAborted&) {
        // The link closed or the window is closing while a wait ran: nothing to say.
    } catch (const std::exception& E) {
        ShowError(E);
    }
}
