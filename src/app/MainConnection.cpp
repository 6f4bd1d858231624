// The connection group, and what the session asks of the window: messages, the busy
// cursor, the control enabler, the connection-state display and the model's adaptations.

#include "app/MainForm.h"
#include "app/MonitorView.h"
#include "app/TabConversions.h"
#include "app/TabInputs.h"
#include "app/TabN2K.h"
#include "app/TabOptions.h"
#include "app/TabTables.h"
#include "app/WindowControls.h"
#include "link/SerialPorts.h"
#include "tables/RouteGrid.h"
#include "tools/SettingsFile.h"
#include "widgets/UserDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

// --- connection group ---------------------------------------------------------------------

void TMainForm::btnConnectClick() {
    if (Session->Connected() && !ConfirmUnstored()) return;
    QString Resource = edtMuxIP->text();
    if (!edtMuxPort->text().isEmpty()) Resource += ":" + edtMuxPort->text();
    // A configuration edited without a device waits aside for "Send to Multiplexer".
    KeepDocumentForConnecting();
    Session->ConnectOrDisconnect(cbPort->currentIndex(), Resource);
    ResumeDocumentIfClosed();
}

void TMainForm::cbPortChange() {
    if (Session->Connected() && !ConfirmUnstored()) {
        cbPort->setCurrentIndex(int(Comm->Ports.indexOf(ChosenPort)));
        return;
    }
    ChosenPort = Comm->Ports.value(cbPort->currentIndex());
    // Offline nothing is open, and the controls stay with the file.
    if (!Session->Offline) Session->PortSelectionChanged();
    Session->ShowConnectionState();
    SaveSettings(false);
}

void TMainForm::cbPortDropDown() {
    // Serial ports have long display names ("USB Serial — maker product (ttyUSB0)"); the list
    // may be wider than the box, so that the device node at the end shows.
    const QFontMetrics Metrics(cbPort->view()->font());
    int Width = 185;
    for (int i = 0; i < cbPort->count(); ++i)
        Width = std::max(Width, Metrics.horizontalAdvance(cbPort->itemText(i)) + 32);
    cbPort->view()->setMinimumWidth(Width);
}

void TMainForm::edtMuxIPChange() {
    const int Entry = cbPort->currentIndex();
    if (Entry < 0)
        btnConnect->setEnabled(false);
    else if (Entry < FirstSerialPort)
        btnConnect->setEnabled(!edtMuxIP->text().isEmpty());
}

void TMainForm::btnReadConfigClick() {
    if (!ConfirmUnstored()) return;
    Session->ReadConfiguration();
}

int TMainForm::AddSerialPort(const QString& Path) {
    Comm->Ports.append(Path);
    Comm->FriendlyPorts.append(Path);
    cbPort->addItem(Path);
    return cbPort->count() - 1;
}

// --- messages and cursor ------------------------------------------------------------------

void TMainForm::ShowMessage(const QString& Text) {
    Dialogs.Message(this, Text);
}

void TMainForm::ShowFailure(const QString& Text) {
    Dialogs.Message(this, Text, TUserDialogs::mkError);
}

void TMainForm::ShowWarning(const QString& Title, const QString& Text) {
    Dialogs.Warning(this, Title, Text);
}

bool TMainForm::AskYesNo(const QString& Text) {
    return Dialogs.AskYesNo(this, "HNXConfig3", Text);
}

QString TMainForm::ChooseFile(TFileDialog Dialog, int FilterIndex) {
    return AskFileName(Dialog, FilterIndex, {});
}

QString TMainForm::AskFileName(TFileDialog Dialog, int FilterIndex, const QString& FileName) {
    // Each kind of file has its own title and remembers its own folder.
    struct TKind {
        const char* Key;
        QString Title;
    };
    const bool Save = Dialog == fdSave;
    const TKind Kinds[2][3] = {{{"Configuration", tr("Load Configuration")},
                                {"Firmware", tr("Open Firmware Image")},
                                {"Firmware", tr("Open WiFi Firmware Image")}},
                               {{"Configuration", tr("Save Configuration")},
                                {"Log", tr("Save Log")},
                                {"Dump", tr("Save Memory Dump")}}};
    const TKind Kind = FilterIndex >= 1 && FilterIndex <= 3
                           ? Kinds[Save][FilterIndex - 1]
                           : TKind{"Other", Save ? tr("Save File") : tr("Open File")};
    const TDialogFilter& Chosen = Save ? SaveDialog : OpenDialog;
    return AskFileName(Save, Kind.Key,
                       {Kind.Title, Chosen.Filter, FilterIndex, Chosen.DefaultExt, {}, FileName});
}

QString TMainForm::AskFileName(bool Save, const char* Kind, TUserDialogs::TFileRequest Request) {
    const QString Key = QStringLiteral("Folders/") + QLatin1String(Kind);
    Request.Folder = OpenSettings().value(Key).toString();
    const QString Name =
        Save ? Dialogs.SaveFileName(this, Request) : Dialogs.OpenFileName(this, Request);
    if (Name.isEmpty()) return Name;
    const QString Folder = QFileInfo(Name).absolutePath();
    try {
        SaveStoredSettings(QStringLiteral("HNXConfig3"),
                           [&](QSettings& S) { S.setValue(Key, Folder); });
    } catch (const EInOutError&) {
        // Only where the next dialog opens: the file chosen stands.
    }
    return Name;
}

void TMainForm::WaitConnecting(const QString& Target, const std::function<bool()>& Finished,
                               const std::function<void()>& Cancel) {
    // The window stays alive while an unreachable host keeps it waiting, and the person
    // may give up.
    QProgressDialog Box(tr("Connecting to %1...").arg(Target), tr("Cancel"), 0, 0, this);
    Box.setObjectName("ConnectingDialog");
    Box.setWindowTitle(tr("Connecting"));
    Box.setWindowModality(Qt::WindowModal);
    Box.setAutoReset(false);
    Box.setAutoClose(false);
    QTimer Later; // a quick connection shows no box
    Later.setSingleShot(true);
    connect(&Later, &QTimer::timeout, &Box, &QWidget::show);
    Later.start(ConnectingShowMs);
    connect(&Box, &QProgressDialog::canceled, this, [&] {
        Box.setLabelText(tr("Cancelling..."));
        Cancel();
    });
    QEventLoop Loop;
    QTimer Poll;
    connect(&Poll, &QTimer::timeout, &Loop, [&] {
        if (Finished()) Loop.quit();
    });
    Poll.start(20);
    // The Cancel button is for clicking: not under the busy cursor.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (!Finished()) Loop.exec();
    QApplication::restoreOverrideCursor();
}

void TMainForm::SetBusy(bool Busy) {
    if (Busy == BusyShown) return;
    BusyShown = Busy;
    if (Busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// --- control enabler ----------------------------------------------------------------------

void TMainForm::EnableGroup(QWidget* Container, bool Enable) {
    if (!qobject_cast<QGroupBox*>(Container) && PageControl->indexOf(Container) < 0) return;
    EnableGroupChildren(Container, Enable);
}

void TMainForm::EnableControls(bool Enable) {
    ControlsEnabled = Enable;
    // Offline, nothing can be sent by hand.
    EnableGroup(gbSendNmea, Enable && Session->Connected());
    for (QWidget* Group : std::initializer_list<QWidget*>{
             Inputs->gbNMEAIn, Inputs->gbNMEAOut, Inputs->gbPriority, Conversions->gbConversions,
             tabRouting, tabModbus, tabAISMob})
        EnableGroup(Group, Enable);
    EnableLateTabs(Enable);
    if (!Enable) {
        // Validation colours these red; a disabled group starts afresh.
        for (QLineEdit* Edit : {Inputs->edtTalkID1, Inputs->edtTalkID2, Inputs->edtTalkID3,
                                Inputs->edtTalkID4, Inputs->edtTalkIDConv})
            Edit->setPalette(QPalette());
    }
}

void TMainForm::EnableLateTabs(bool Enable) {
    if (!Options) return;
    for (QWidget* Group :
         std::initializer_list<QWidget*>{Options->gbGenOptions, Options->gbNmeaGen, tabNMEA2000,
                                         N2K->gbN2KOptions, N2K->gbN2kDeviceSettings})
        EnableGroup(Group, Enable);
    if (!Enable) Options->edtMbSlaveAddr->setPalette(QPalette());
}

// --- connection-state display -------------------------------------------------------------

void TMainForm::ShowLateTabsState() {
    if (!Options) return;
    // Without a device there is no network to list.
    N2K->btnShowN2KDevices->setEnabled(!Session->Offline);
    // Disconnected, no model says whether Modbus has a slave address.
    if (!Session->Connected() && !Session->Offline) {
        Options->edtMbSlaveAddr->hide();
        Options->lblMbSlaveAddr->hide();
    }
}

void TMainForm::ShowConnectionGroup() {
    const int Entry = cbPort->currentIndex();
    const bool Network = Entry >= 0 && Entry < FirstSerialPort;
    if (Entry >= 0) {
        for (QWidget* W : {static_cast<QWidget*>(lbHost), static_cast<QWidget*>(edtMuxIP),
                           static_cast<QWidget*>(lbPort), static_cast<QWidget*>(edtMuxPort)})
            W->setVisible(Network);
        miHarbinet3E->menuAction()->setVisible(Network);
    }
    if (Entry < 0)
        btnConnect->setEnabled(false);
    else if (Network)
        btnConnect->setEnabled(!edtMuxIP->text().isEmpty());
    else
        btnConnect->setEnabled(true);
}

void TMainForm::SetMenusConnected(bool Connected) {
    for (QAction* A : {miLoad, miUpdateFirmware, miResetFactorySettings, miAutomaticUpdate, miStats,
                       miReadConfig, miCompare})
        A->setEnabled(Connected);
    for (QAction* A : {miSave, miSaveAs})
        A->setEnabled(Connected || Session->Offline);
    miNew->setEnabled(!Connected);
    miOpen->setEnabled(!Connected);
    miSendToMux->setEnabled(Connected && Document.Kept);
    // Ctrl+O opens a file for editing while no device is connected, and loads one into the
    // device while one is.
    miOpen->setShortcut(Connected ? QKeySequence() : QKeySequence(QKeySequence::Open));
    miLoad->setShortcut(Connected ? QKeySequence(QKeySequence::Open) : QKeySequence());
}

void TMainForm::SetPanel(int Panel, const QString& Text) {
    QLabel* Label = StatusPanels[Panel];
    Label->setText(Text);
    // The version and the serial number stay readable however narrow the window gets.
    if (Panel == 1 || Panel == 2)
        Label->setMinimumWidth(std::max(Label->minimumWidth(), Label->sizeHint().width()));
}

QString TMainForm::PanelText(int Panel) const {
    return StatusPanels[Panel]->text();
}

void TMainForm::ShowConnectionState() {
    ShowConnectionGroup();
    const bool Open = Session->Connected();
    SetMenusConnected(Open);
    ShowLateTabsState();
    QString Device = tr("Device:") + " " + Session->MuxDeviceString;
    if (Demo) Device += (Session->MuxDeviceString.isEmpty() ? "" : " ") + tr("(simulated)");
    SetPanel(0, Device);
    ShowFirmwareWarning();
    SetPanel(1, tr("Version:") + " " + Session->MuxVersionString);
    SetPanel(2, tr("Serial:") + " " + Session->MuxSerialString);
    if (!Session->CfgFileName.isEmpty())
        SetPanel(3, tr("Config file:") + " " + Session->CfgFileName);
    if (Open) {
        EnableGroup(gbSendNmea, true);
        btnConnect->setText(tr("Disconnect"));
        btnConnect->setIcon(bmConnOn);
        edtMuxIP->setEnabled(false);
        edtMuxPort->setEnabled(false);
        btnReadConfig->setEnabled(true);
        Monitor->cbViewFilter->setEnabled(true);
        setAcceptDrops(true);
        if (Session->RXState == stNormal) {
            RefreshConfigControls();
        } else if (Session->RXState == stCapture) {
            btnReadConfig->setEnabled(false);
            const bool WasUpdating = Session->Updating;
            Session->Updating = true;
            Tables->RefreshRoutingTab();
            Session->Updating = WasUpdating;
        }
    } else {
        btnConnect->setText(tr("Connect"));
        btnConnect->setIcon(bmConnOff);
        edtMuxIP->setEnabled(true);
        edtMuxPort->setEnabled(true);
        btnReadConfig->setEnabled(false);
        miHarbinet3Wi->menuAction()->setVisible(false);
        Monitor->ResetFilter();
        Monitor->cbViewFilter->setEnabled(false);
        setAcceptDrops(false);
        if (Session->Offline) {
            // The tabs show the file's configuration for its model.
            RefreshConfigControls();
            Tables->btnRouteCapture->setEnabled(false);
        } else {
            Tables->ResetRouteFlags();
        }
    }
}

void TMainForm::RefreshConfigControls() {
    // Before a version reply told the model, the controls stay as the enabler left them.
    if (Session->MuxInterface < 0) return;
    BuildLateTabs();
    const bool WasUpdating = Session->Updating;
    Session->Updating = true;
    Inputs->RefreshInputsOutputs();
    Options->RefreshGeneralOptions();
    Conversions->RefreshConversions();
    Tables->RefreshRoutingTab();
    Tables->RefreshModbusTab();
    Tables->RefreshMobTab();
    N2K->RefreshN2KSettings();
    Session->Updating = WasUpdating;
}

void TMainForm::RefreshN2KSettings() {
    BuildLateTabs();
    const bool WasUpdating = Session->Updating;
    Session->Updating = true;
    N2K->RefreshN2KSettings();
    Session->Updating = WasUpdating;
}

void TMainForm::RefreshInputsOutputs() {
    const bool WasUpdating = Session->Updating;
    Session->Updating = true;
    Inputs->RefreshInputsOutputs();
    Session->Updating = WasUpdating;
}

// --- monitor ------------------------------------------------------------------------------

void TMainForm::ShowSentence(const TSentence& S) {
    Monitor->ShowSentence(S);
}

void TMainForm::RefreshMonitor() {
    Monitor->RefreshOnTick();
}

void TMainForm::ShowDropped(quint64 Count) {
    Monitor->ShowDropped(Count);
}

void TMainForm::SetMonitorGreyed(bool Greyed) {
    Monitor->SetGreyed(Greyed);
    ShowFirmwareWarning();
}

void TMainForm::ShowFirmwareWarning() {
    // While the connected firmware is too old for the tool, in words beside the greying.
    const bool Show = Monitor->Greyed() && Session->Connected();
    if (Show) {
        FirmwarePanel->setText(
            tr("Firmware %1 is older than this tool supports").arg(Session->MuxVersionString));
        // A narrow window cuts the panel short; the tip has it whole.
        FirmwarePanel->setToolTip(FirmwarePanel->text());
    }
    FirmwarePanel->setVisible(Show);
}

// --- identity -----------------------------------------------------------------------------

void TMainForm::ApplyCapabilities(const TMuxModel& Model) {
    if (Model.WiFi) miHarbinet3Wi->menuAction()->setVisible(Model.WiFiMenuVisible());
    Inputs->ApplyModel(Model.ModeIn1Items, Model.PrioItems, Model.HasN2K);
    PageControl->setTabVisible(PageControl->indexOf(tabNMEA2000), Model.HasN2K);
    Tables->SetRouteFlag(gfWiFi, Model.WiFi);
    Tables->SetRouteFlag(gfN2K, Model.HasN2K);
}

void TMainForm::StartFirmwareUpdate() {
    // After the question about incompatible firmware, or about a waiting bootloader: a
    // firmware file the program was opened with is what the person means to install.
    if (OpenedFile.endsWith(QLatin1String(".hnx"), Qt::CaseInsensitive)) {
        Session->UpdateFirmware(false, std::exchange(OpenedFile, {}));
        return;
    }
    miUpdateFirmwareClick(true);
}

void TMainForm::PortListChanged(const QStringList& OldPorts) {
    // The choice is held by port name: positions move when a device comes or goes.
    const QString Shown = OldPorts.value(cbPort->currentIndex());
    if (!Shown.isEmpty()) ChosenPort = Shown;
    // A port that is away for now keeps the stored choice for the next start.
    if (FillPortList() >= 0) SaveSettings(false);
}

void TMainForm::ListPortsNow() {
    if (std::exchange(PortsListed, true)) return;
    const QString Shown = Comm->Ports.value(cbPort->currentIndex());
    if (!Shown.isEmpty()) ChosenPort = Shown;
    Comm->RescanPorts();
    // What the settings chose is chosen again; nothing is stored.
    if (FillPortList() < 0 && PendingPortIndex < cbPort->count())
        cbPort->setCurrentIndex(PendingPortIndex);
    PendingPortIndex = -1;
}

int TMainForm::FillPortList() {
    int Entry = ChosenPort.isEmpty() ? -1 : int(Comm->Ports.indexOf(ChosenPort));
    // A path stored before the by-id names finds the device behind its link.
    if (Entry < 0) Entry = FindSerialPort(Comm->Ports, ChosenPort, FirstSerialPort);
    {
        const QSignalBlocker Block(cbPort);
        cbPort->clear();
        cbPort->addItems(ShownItems(Comm->FriendlyPorts));
        cbPort->setCurrentIndex(Entry);
    }
    cbPortDropDown();
    ShowConnectionGroup();
    return Entry;
}

void TMainForm::EnableConnectionGroup(bool Enable) {
    gbHost->setEnabled(Enable);
    btnReadConfig->setEnabled(Enable);
}
