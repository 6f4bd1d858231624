// The main menu, the log items and the statistics window with the overflow lamps.

#include "app/MainForm.h"

#include "app/MonitorView.h"
#include "app/TabTables.h"
#include "app/WindowControls.h"
#include "firmware/ProgressForm.h"
#include "session/SupportBundle.h"
#include "tools/Statistics.h"
#include "widgets/LEDIndicator.h"
#include "widgets/UserDialogs.h"
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <algorithm>
#include <array>
#include <functional>

void TMainForm::BuildMenu() {
    QMenuBar* Bar = menuBar();
    Bar->setObjectName("MainMenu");
    // With a null Parent the menu goes on the menu bar; otherwise it becomes a submenu. Its entry
    // action gets the menu's name plus "Action", so a submenu's item can be found by name.
    auto NewMenu = [this](QMenu* Parent, const char* Name, const QString& Caption) {
        QMenu* M = Parent ? Parent->addMenu(Caption) : menuBar()->addMenu(Caption);
        M->setObjectName(Name);
        M->menuAction()->setObjectName(QString(Name) + "Action");
        return M;
    };
    auto NewItem = [this](QMenu* Menu, const char* Name, const QString& Caption) {
        // Every action is owned by the window and appears in exactly one menu.
        auto* A = new QAction(Caption, this);
        A->setObjectName(Name);
        Menu->addAction(A);
        return A;
    };

    miFileMenu = NewMenu(nullptr, "miFileMenu", tr("&File"));
    miStartLog = NewItem(miFileMenu, "miStartLog", tr("Log &NMEA..."));
    miDiagLog = NewItem(miFileMenu, "miDiagLog", tr("Log &Diagnostic Info..."));
    miRecordLog = NewItem(miFileMenu, "miRecordLog", tr("&Record traffic\u2026"));
    miStopLog = NewItem(miFileMenu, "miStopLog", tr("S&top Log"));
    // LogChanged enables it while a log runs.
    miStopLog->setEnabled(false);
    miFileMenu->addSeparator();
    miNew = NewItem(miFileMenu, "miNew", tr("&New Configuration\u2026"));
    miNew->setShortcut(QKeySequence::New);
    miOpen = NewItem(miFileMenu, "miOpen", tr("&Open Configuration\u2026"));
    miLoad = NewItem(miFileMenu, "miLoad", tr("&Load Configuration..."));
    miSave = NewItem(miFileMenu, "miSave", tr("&Save Configuration"));
    miSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    miSaveAs = NewItem(miFileMenu, "miSaveAs", tr("Save Configuration &As..."));
    miSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    miFileMenu->addSeparator();
    miReadConfig = NewItem(miFileMenu, "miReadConfig", tr("&Read Configuration"));
    miReadConfig->setShortcut(QKeySequence(Qt::Key_F5));
    miCompare = NewItem(miFileMenu, "miCompare", tr("&Compare with Multiplexer\u2026"));
    miSendToMux = NewItem(miFileMenu, "miSendToMux", tr("Send to &Multiplexer\u2026"));
    miSep2 = miFileMenu->addSeparator();
    miSep2->setObjectName("miSep2");
    miUpdateFirmware = NewItem(miFileMenu, "miUpdateFirmware", tr("&Update Harbinet Firmware..."));
    miFileMenu->addSeparator();
    miExit = NewItem(miFileMenu, "miExit", tr("E&xit"));

    miTools = NewMenu(nullptr, "miTools", tr("&Tools"));
    miStats = NewItem(miTools, "miStats", tr("&Show Statistics"));
    // Checkable: miStatsClick and miShareDataClick read the check mark, which Qt has already
    // toggled when triggered fires.
    miStats->setCheckable(true);
    miShareData = NewItem(miTools, "miShareData", tr("Share &Data"));
    miShareData->setCheckable(true);
    miHarbinet3E = NewMenu(miTools, "miHarbinet3E", tr("Harbinet-3&E"));
    miNetworkSetup = NewItem(miHarbinet3E, "miNetworkSetup", tr("&Network Setup..."));
    miSearch3E = NewItem(miHarbinet3E, "miSearch3E", tr("&Search..."));
    miAssignIP = NewItem(miHarbinet3E, "miAssignIP", tr("&Assign IP..."));
    miHarbinet3Wi = NewMenu(miTools, "miHarbinet3Wi", tr("Harbinet-3&Wi"));
    miWiFiSetup = NewItem(miHarbinet3Wi, "miWiFiSetup", tr("&Setup WiFi Parameters..."));
    miWiFiInit = NewItem(miHarbinet3Wi, "miWiFiInit", tr("&Initialize WiFi Interface..."));
    // The Harbinet-3Wi submenu is built but hidden from the start.
    miHarbinet3Wi->menuAction()->setVisible(false);
    miResetFactorySettings =
        NewItem(miTools, "miResetFactorySettings", tr("&Restore Factory Settings..."));
    miTools->addSeparator();
    miAutomaticUpdate = NewItem(miTools, "miAutomaticUpdate", tr("Automatic &Update"));

    miHelp = NewMenu(nullptr, "miHelp", tr("&Help"));
    miSaveBundle = NewItem(miHelp, "miSaveBundle", tr("Save Support &Bundle\u2026"));
    miHelp->addSeparator();
    miAbout = NewItem(miHelp, "miAbout", tr("&About..."));
}

// Must run after the session, Tables and the menu exist. Each item's triggered signal runs its
// handler inside Guarded, so an exception becomes an error message rather than leaving the Qt
// slot.
void TMainForm::ConnectMenu() {
    auto On = [this](QAction* A, auto Handler) {
        connect(A, &QAction::triggered, this, [this, Handler] { Guarded([&] { Handler(); }); });
    };
    On(miStartLog, [this] { miStartLogClick(false); });
    On(miDiagLog, [this] { miStartLogClick(true); });
    On(miRecordLog, [this] { miRecordLogClick(); });
    On(miSaveBundle, [this] { miSaveBundleClick(); });
    On(miStopLog, [this] { miStopLogClick(); });
    // close() rather than quitting, so closeEvent runs as for the frame's close button.
    On(miExit, [this] { close(); });
    On(miStats, [this] { miStatsClick(); });
    On(miShareData, [this] { miShareDataClick(); });
    On(miAbout, [this] { miAboutClick(); });
    On(miUpdateFirmware, [this] { miUpdateFirmwareClick(false); });
    On(miAutomaticUpdate, [this] { miUpdateFirmwareClick(true); });
    On(miResetFactorySettings, [this] { Session->ResetFactorySettings(); });
    On(miLoad, [this] { miLoadClick(); });
    On(miSave, [this] { miSaveClick(); });
    On(miSaveAs, [this] { miSaveAsClick(); });
    On(miNew, [this] { miNewClick(); });
    On(miOpen, [this] { miOpenClick(); });
    On(miReadConfig, [this] { btnReadConfigClick(); });
    On(miCompare, [this] { miCompareClick(); });
    On(miSendToMux, [this] { miSendToMuxClick(); });
    ConnectNetworkMenu();
    ConnectWiFiMenu();

    // The configuration edited without a device: a change marks it unsaved, and a closed
    // link brings it back into the window.
    connect(Session.get(), &TSession::ModelEdited, this, &TMainForm::DocumentEdited);
    // UnstoredChanged also fires when the unstored set empties. Only a non-empty set marks the
    // document edited, so storing or discarding tables never flags it.
    connect(Tables, &TTabTables::UnstoredChanged, this, [this] {
        if (!Tables->UnstoredTables().isEmpty()) DocumentEdited();
    });
    // Queued: ResumeDocumentIfClosed runs from the event loop after the session has finished
    // emitting, not inside its closing code. It is guarded because it can raise.
    connect(
        Session.get(), &TSession::ConnectionChanged, this,
        [this](bool Open) {
            if (!Open) Guarded([this] { ResumeDocumentIfClosed(); });
        },
        Qt::QueuedConnection);
    connect(Session.get(), &TSession::LogChanged, this, &TMainForm::LogChanged);
    connect(Session.get(), &TSession::LogLinesChanged, this, &TMainForm::LogLinesChanged);
    connect(Session.get(), &TSession::StatisticsReported, this, &TMainForm::StatisticsReported);
    connect(Session.get(), &TSession::OverflowReported, this, &TMainForm::OverflowReported);
    connect(Session.get(), &TSession::OverflowCleared, this, &TMainForm::OverflowCleared);
    connect(&Session->Relay, &TLineRelay::ReadersChanged, this, [this] { ShowShareState(); });
    // The dropped reader's peer is added to the panel text until the next refresh without one.
    connect(&Session->Relay, &TLineRelay::ClientDropped, this,
            [this](const QString& Peer) { ShowShareState(Peer); });
    // The panel must exist before the stored share state is applied below, because
    // miShareDataClick ends in ShowShareState, which uses SharePanel.
    SharePanel = new QLabel(statusBar());
    SharePanel->setObjectName("SharePanel");
    statusBar()->addPermanentWidget(SharePanel);
    SharePanel->hide();
    // Shared when the tool was closed sharing.
    if (OpenSettings().value("ShareData").toBool()) {
        miShareData->setChecked(true);
        Guarded([this] { miShareDataClick(); });
    }
}

void TMainForm::miShareDataClick() {
    // The action toggled its check mark before this runs.
    const bool On = miShareData->isChecked();
    QString Error;
    // A failed start unchecks the item and refreshes the panel, then throws for Guarded to show.
    // It throws before the setting is written, so a stored true stays true and the next start
    // tries again.
    if (On && !Session->Relay.Start(ShareOptions, &Error)) {
        miShareData->setChecked(false);
        ShowShareState();
        throw EInOutError(Error);
    }
    if (!On) Session->Relay.Stop();
    OpenSettings().setValue("ShareData", On);
    ShowShareState();
}

void TMainForm::ShowShareState(const QString& Dropped) {
    const TLineRelay& R = Session->Relay;
    // The panel is shown only while the relay is active.
    SharePanel->setVisible(R.Active());
    // %n takes the plural form for the reader count, for example "Sharing on port 5000: 1
    // reading".
    QString Text = tr("Sharing on port %1: %n reading", nullptr, R.Readers()).arg(R.Port());
    if (!Dropped.isEmpty()) Text += tr("; %1 stopped reading and was dropped").arg(Dropped);
    SharePanel->setText(Text);
}

void TMainForm::miUpdateFirmwareClick(bool Carried) {
    Session->UpdateFirmware(Carried);
}

void TMainForm::ShowProgress(const QString& Task, int Position, int Max) {
    // The progress window is made on first use, parented to the window, and reused after that;
    // HideProgress only hides it.
    if (!Progress) Progress = new TProgress(this);
    Progress->ShowStep(Task, Position, Max);
}

void TMainForm::ShowDumpProgress(int Position, int Max) {
    if (!Progress) Progress = new TProgress(this);
    // The cancel callback asks the session to stop the dump; the window itself does no more.
    Progress->ShowCancellable(tr("Receiving Memory Dump"), tr("Receiving memory dump..."), Position,
                              Max, [this] { Session->CancelDump(); });
}

void TMainForm::HideProgress() {
    if (Progress) Progress->hide();
}

// --- logging ------------------------------------------------------------------------------

void TMainForm::miStartLogClick(bool Diagnostic) {
    const QString Name = ChooseFile(fdSave, 2); // "Log file (*.txt)"
    // An empty name means the dialog was cancelled; no log is started.
    if (Name.isEmpty()) return;
    Session->StartLog(Name, Diagnostic);
}

void TMainForm::miRecordLogClick() {
    const QString Name = ChooseFile(fdSave, 2); // "Log file (*.txt)"
    if (Name.isEmpty()) return;
    // Same dialog as "Log NMEA...", but the session is given TNmeaLog::lfRecord instead of the
    // diagnostic flag.
    Session->StartLog(Name, TNmeaLog::lfRecord);
}

void TMainForm::miSaveBundleClick() {
    // Kind "Bundle" gives the bundle dialog its own remembered folder, separate from the log and
    // configuration files.
    const QString Name = AskFileName(
        true, "Bundle",
        {tr("Save Support Bundle"), tr("Support bundle (*.zip)|*.zip"), 1, "zip", {}, {}});
    if (Name.isEmpty()) return;
    SaveSupportBundle(Name, *Session);
}

void TMainForm::miStopLogClick() {
    // Nothing happens without an active log, so the panel keeps its text. Otherwise the log stops
    // and panel 4 goes back to "Log: ---".
    if (!Session->ActiveLog()) return;
    Session->StopLog();
    SetPanel(4, tr("Log: ---"));
}

void TMainForm::LogChanged() {
    const bool Active = Session->ActiveLog();
    // The three start items and the stop item are opposite, so the menu can start only one log at
    // a time.
    miStartLog->setEnabled(!Active);
    miDiagLog->setEnabled(!Active);
    miRecordLog->setEnabled(!Active);
    miStopLog->setEnabled(Active);
    // The panel counts written lines; a log that stopped after a write error keeps its
    // last count there, only the stop item resets it.
}

void TMainForm::LogLinesChanged(quint32 Lines) {
    SetPanel(4, tr("Log: %1 lines").arg(Lines));
}

// --- statistics and overflow lamps --------------------------------------------------------

namespace {
// The frame's close button is the menu item's "off": the dock says when it is used.
class TStatsDock : public QDockWidget {
public:
    using QDockWidget::QDockWidget;
    // Closed runs after the frame's close is accepted. BeforeShow runs before the dock becomes
    // visible.
    std::function<void()> Closed;
    std::function<void()> BeforeShow;

    // show(), hide() and the dock's toggle all pass through setVisible, so BeforeShow runs on
    // every showing, whatever asked for it.
    void setVisible(bool Visible) override {
        if (Visible && BeforeShow) BeforeShow();
        QDockWidget::setVisible(Visible);
    }

protected:
    void closeEvent(QCloseEvent* Event) override {
        QDockWidget::closeEvent(Event);
        // A close that was ignored leaves the menu item as it is.
        if (Event->isAccepted() && Closed) Closed();
    }
};
} // namespace

void TMainForm::BuildStatsDock() {
    auto* Dock = new TStatsDock(tr("Statistics"), MonitorHost);
    Dock->setObjectName("StatsDock");
    Dock->setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    // Qt::Widget embeds the statistics window in the scroll area instead of a window of its own.
    Stats->setWindowFlags(Qt::Widget);
    // Scrolled when the monitor is lower than the panel: the window never grows past the
    // screen to make room for it.
    auto* Scroll = NewControl<TPanelScroll>(Dock, "StatsScroll");
    Scroll->setFrameShape(QFrame::NoFrame);
    Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Scroll->setWidgetResizable(true);
    Scroll->setWidget(Stats);
    Dock->setWidget(Scroll);
    MonitorHost->addDockWidget(Qt::RightDockWidgetArea, Dock);
    // The dock starts hidden; miStatsClick shows it when the item is checked.
    Dock->hide();
    // The plot is made before the dock lays itself out for showing, so it gets its room at once.
    Dock->BeforeShow = [this] {
        Stats->MakePlot();
        // Beside the monitor the panel wants its whole height: the splitter gives it what the
        // controls below can spare (they scroll), never more.
        if (StatsDock->isFloating() ||
            MonitorHost->dockWidgetArea(StatsDock) != Qt::RightDockWidgetArea)
            return;
        QList<int> Sizes = Splitter->sizes();
        // The calculation expects exactly two parts, the monitor host and the controls.
        if (Sizes.size() != 2) return;
        // Worked example: hint 500, host 300 gives Need 200. Controls at 260 with minimum 180 give
        // Spare 80. Move is 80, so sizes [300,260] become [380,180]. Need or Spare at zero or
        // below means no move.
        const int Need = StatsDock->sizeHint().height() - MonitorHost->height();
        const int Spare = Sizes[1] - Splitter->widget(1)->minimumSizeHint().height();
        const int Move = std::min(Need, Spare);
        if (Move <= 0) return;
        Sizes[0] += Move;
        Sizes[1] -= Move;
        Splitter->setSizes(Sizes);
    };
    Dock->Closed = [this] {
        // hide() from the menu sends no close event, so this runs only for the frame's close
        // button. It does nothing if the item is already unchecked.
        if (!miStats->isChecked()) return;
        miStats->setChecked(false);
        // Running the handler with the item unchecked switches the session's statistics off, as
        // the menu item would.
        Guarded([this] { miStatsClick(); });
    };
    StatsDock = Dock;
}

void TMainForm::miStatsClick() {
    // The action toggled its check mark before this runs.
    if (miStats->isChecked()) {
        Session->SwitchStatistics(true);
        StatsDock->show();
        // raise() brings a floating or tabbed dock to the front when it is already shown.
        StatsDock->raise();
    } else {
        Session->SwitchStatistics(false);
        StatsDock->hide();
    }
}

void TMainForm::StatisticsReported(const TMuxStatistics& Report) {
    using S = TMuxStatistics;
    using Setter = void (TStats::*)(uint32_t);
    // The setters are in the report's field order: Values[i] goes to Setters[i].
    static constexpr std::array<Setter, S::FieldCount> Setters{
        &TStats::SetProcTime, &TStats::SetDBUse, &TStats::SetCanRX,
        &TStats::SetCanTX,    &TStats::SetQOut1, &TStats::SetQOut2};
    // A report with more values than FieldCount has the extra values ignored. One with fewer sets
    // only the first ones; for Count 4, the two queue fields keep their old values.
    const int count = std::min<int>(Report.Count, S::FieldCount);
    for (int i = 0; i < count; ++i)
        (Stats->*Setters[size_t(i)])(Report.Values[size_t(i)]);
}

void TMainForm::OverflowReported(bool Output1, bool Output2) {
    // Lamps latch: a report only switches a lamp on, and OverflowCleared switches both off.
    if (Output1) Monitor->ldOverflow1->SetActive(true);
    if (Output2) Monitor->ldOverflow2->SetActive(true);
}

void TMainForm::OverflowCleared() {
    Monitor->ldOverflow1->SetActive(false);
    Monitor->ldOverflow2->SetActive(false);
}
