// The main window's life: creation, first showing, closing, its settings and the about box.

#include "app/MainForm.h"

#include "app/MonitorView.h"
#include "app/TabConversions.h"
#include "app/TabInputs.h"
#include "app/TabN2K.h"
#include "app/TabOptions.h"
#include "app/TabTables.h"
#include "app/WindowControls.h"
#include "firmware/Firmware.h"
#include "link/SerialPorts.h"
#include "n2k/N2KForm.h"
#include "tools/SettingsFile.h"
#include "tools/Statistics.h"
#include "widgets/AboutBox.h"
#include "widgets/FirstPaint.h"
#include "widgets/UserDialogs.h"
#include "widgets/WheelGuard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <algorithm>

const char* const TMainForm::DefaultNetPort = "10110";

namespace {
// A carried PNG as an icon, read as PNG: for a name without a suffix an icon would ask the
// MIME database for the type, and reading that database costs a start more than the icons.
QIcon PngIcon(const char* Path) {
    return QIcon(QPixmap(QString::fromLatin1(Path), "PNG"));
}
} // namespace

QSettings TMainForm::OpenSettings() {
    return QSettings("Keelworks", "HNXConfig3");
}

TMainForm::TMainForm(TUserDialogs& Dialogs, const TMainFormOptions& FormOptions, QWidget* Parent)
    : QMainWindow(Parent), Dialogs(Dialogs) {
    setObjectName("MainForm");
    OpenDialog = {tr("Harbinet Configuration (*.ini)|*.ini|Harbinet Firmware Image (*.hnx)|*.hnx|"
                     "WiFi Firmware Image (*.bin)|*.bin|Any file (*.*)|*.*"),
                  "ini"};
    SaveDialog = {tr("Harbinet Configuration file (*.ini)|*.ini|Log file (*.txt)|*.txt|"
                     "Intel HEX file (*.hex)|*.hex|Any file (*.*)|*.*"),
                  "ini"};
    bmConnOn = PngIcon(":/CONN_ON");
    bmConnOff = PngIcon(":/CONN_OFF");
    setWindowIcon(PngIcon(":/HNXCONFIG3"));

    // Before any control is shown: the wheel over the panel scrolls it, not its lists.
    new TWheelGuard(this);
    BuildWidgets();
    BuildMenu();
    Stats = new TStats(this);
    BuildStatsDock();

    // The link and the session; the port list fills the selector, now or after the first paint.
    std::shared_ptr<ISerialPortSource> Ports = FormOptions.PortSource;
    if (!Ports && FormOptions.ListSerialPorts) Ports = std::make_shared<TSystemPortSource>();
    PortsListed = !FormOptions.ListPortsAfterFirstPaint;
    Comm = std::make_unique<TComm>(nullptr, Ports, PortsListed);
    Session = std::make_unique<TSession>(*Comm, *this, FormOptions.Timings);
    Stats->SetHistory(&Session->LoadHistory, &Dialogs);
    NetOptions = FormOptions.Net;
    ShareOptions = FormOptions.Share;
    cbPort->addItems(ShownItems(Comm->FriendlyPorts));
    cbPort->setCurrentIndex(-1);
    Demo = FormOptions.Demo;
    LoadSettings();
    LoadGeometry();

    ConnectControls();
    BindTabs();
    if (!FormOptions.BuildLateTabsAfterFirstPaint) BuildLateTabs();
    ConnectN2K();
    ConnectMenu();
    PageControl->setCurrentIndex(0);
    Session->EnableControls(false);
    setAcceptDrops(false);
    SetDemoMode(Demo);
}

TMainForm::~TMainForm() {
    // The grids edit the session's tables: an open editor commits when it loses its focus,
    // so they go before the session does.
    Tables->DropGrids();
    // The session goes before the link it talks over; both before the widgets.
    Session.reset();
    Comm.reset();
}

void TMainForm::ConnectControls() {
    auto On = [this](auto* Sender, auto Signal, auto Handler) {
        connect(Sender, Signal, this, [this, Handler] { Guarded([&] { Handler(); }); });
    };
    On(btnConnect, &QPushButton::clicked, [this] { btnConnectClick(); });
    On(cbPort, &QComboBox::activated, [this] { cbPortChange(); });
    On(edtMuxIP, &QLineEdit::textChanged, [this] { edtMuxIPChange(); });
    On(edtMuxPort, &QLineEdit::textChanged, [this] { edtMuxIPChange(); });
    On(btnReadConfig, &QPushButton::clicked, [this] { btnReadConfigClick(); });
    On(btnSend, &QPushButton::clicked, [this] { btnSendClick(); });
    On(btnClrHistory, &QPushButton::clicked, [this] { btnClrHistoryClick(); });
    On(cbSentence->lineEdit(), &QLineEdit::returnPressed, [this] { cbSentenceKeyPress(); });
    connect(Monitor, &TMonitorView::SourceChosen, this,
            [this](int Item) { Session->ViewFilter = TSession::ViewFilterForItem(Item); });
    cbPortDropDown();
}

void TMainForm::BindTab(TConfigTab* Tab) {
    Tab->Bind(*Session, [this](const std::function<void()>& Handler) { Guarded(Handler); });
}

void TMainForm::BindTabs() {
    for (TConfigTab* Tab : std::initializer_list<TConfigTab*>{Inputs, Conversions, Tables})
        BindTab(Tab);
    // What was read is what the multiplexer holds; with the link closed nothing can be
    // stored, and the next readout replaces the tables anyway.
    connect(Session.get(), &TSession::ConfigurationRead, Tables, [this] { Tables->MarkStored(); });
    connect(Tables, &TTabTables::Stored, this, &TMainForm::ShowNotice);
    connect(Session.get(), &TSession::ConnectionChanged, Tables, [this](bool Open) {
        if (!Open) Tables->MarkStored();
    });
}

void TMainForm::BuildLateTabs() {
    if (Options) return;
    Options = new TTabOptions(tabOptions);
    N2K = new TTabN2K(tabNMEA2000);
    BindTab(Options);
    BindTab(N2K);
    // What the enabler and the connection-state display have done to the other tabs so far.
    // A configuration reaches these tabs only through the refreshes that call this first.
    EnableLateTabs(ControlsEnabled);
    ShowLateTabsState();
}

void TMainForm::ConnectN2K() {
    TN2KDeviceList& List = Session->N2KDeviceList;
    Conversions->DeviceModelID = [&List](TName Name) {
        const PDeviceInfo D = List.GetDeviceInfo(Name);
        return D ? QString::fromLatin1(D->ModelID) : QString();
    };
    connect(&List, &TN2KDeviceList::DeviceChange, this,
            [this] { Conversions->RefreshDataSources(); });
}

TN2KDeviceListForm& TMainForm::N2KDeviceListForm() {
    if (!DeviceListForm) {
        DeviceListForm = new TN2KDeviceListForm(
            *Session, [this](const QString& Text) { ShowMessage(Text); }, this);
        // What the list holds now, as a form made at the start would have followed it.
        DeviceListForm->Update();
    }
    return *DeviceListForm;
}

// --- settings -----------------------------------------------------------------------------

void TMainForm::LoadSettings() {
    // Reading stops at the first value that is missing or unreadable, so a fresh
    // installation keeps every initial text.
    QSettings Store = OpenSettings();
    [&] {
        if (Demo) return; // the simulator's port is given; the stored one stays for later
        bool Ok = false;
        if (!Store.contains("Port")) return;
        const QString Stored = Store.value("Port").toString();
        int Port = Stored.toInt(&Ok);
        // A serial port is found by its path: list positions move as devices come and go.
        QString Path = Store.value("PortName").toString();
        if (!Ok && Stored.startsWith(QLatin1Char('/'))) {
            Path = Stored;
            Port = FirstSerialPort;
        } else if (!Ok) {
            return;
        }
        int Entry = Port >= 0 && Port < cbPort->count() ? Port : -1;
        if (Entry < 0 && !PortsListed && Path.isEmpty()) PendingPortIndex = Port;
        if (Port >= FirstSerialPort && !Path.isEmpty()) {
            Entry = FindSerialPort(Comm->Ports, Path, FirstSerialPort);
            // Not plugged in now: chosen when it comes.
            ChosenPort = Entry >= 0 ? Comm->Ports[Entry] : Path;
        }
        cbPort->setCurrentIndex(Entry);
        if (!Store.contains("IP")) return;
        edtMuxIP->setText(Store.value("IP").toString());
        if (!Store.contains("NetPort")) return;
        edtMuxPort->setText(Store.value("NetPort").toString());
    }();
    if (edtMuxPort->text().isEmpty()) edtMuxPort->setText(DefaultNetPort);
}

void TMainForm::SaveSettings(bool Remove) {
    // Raises EInOutError naming the file; the old settings then stay as they were.
    SaveStoredSettings(QStringLiteral("HNXConfig3"), [&](QSettings& Store) {
        if (Remove) {
            Store.clear();
        } else if (Demo) {
            SaveGeometry(Store);
        } else {
            const int Entry = cbPort->currentIndex();
            Store.setValue("Port", Entry);
            // The index for the network entries and for older versions; the path finds the
            // serial port again wherever the list puts it.
            if (Entry >= FirstSerialPort)
                Store.setValue("PortName", Comm->Ports.value(Entry));
            else
                Store.remove("PortName");
            Store.setValue("IP", edtMuxIP->text());
            Store.setValue("NetPort", edtMuxPort->text());
            SaveGeometry(Store);
        }
    });
}

// The window's place and size, and the splitter, beside the three values of the connection.
void TMainForm::LoadGeometry() {
    QSettings Store = OpenSettings();
    Splitter->restoreState(Store.value("Splitter").toByteArray());
    // Where the statistics were docked or floated; they start switched off all the same.
    MonitorHost->restoreState(Store.value("MonitorDocks").toByteArray());
    StatsDock->hide();
    QRect Stored = Store.value("Geometry").toRect();
    if (!Stored.isValid() || !OnSomeScreen(Stored)) return;
    // Shrunk to the screen it is on (a window saved on a larger monitor), never below the
    // window's minimum.
    const QScreen* On = QGuiApplication::screenAt(Stored.center());
    if (!On) On = QGuiApplication::screenAt(Stored.topLeft() + QPoint(Stored.width() / 2, 8));
    if (On) {
        const QRect Avail = On->availableGeometry();
        Stored.setSize(Stored.size().boundedTo(Avail.size()));
        Stored.moveLeft(std::clamp(Stored.left(), Avail.left(),
                                   std::max(Avail.left(), Avail.right() + 1 - Stored.width())));
        Stored.moveTop(std::clamp(Stored.top(), Avail.top(),
                                  std::max(Avail.top(), Avail.bottom() + 1 - Stored.height())));
    }
    Stored.setSize(Stored.size().expandedTo(minimumSizeHint()));
    setGeometry(Stored);
    if (Store.value("Maximized").toBool()) setWindowState(windowState() | Qt::WindowMaximized);
    GeometryRestored = true;
}

void TMainForm::SaveGeometry(QSettings& Store) {
    Store.setValue("Geometry", isMaximized() || isMinimized() ? normalGeometry() : geometry());
    Store.setValue("Maximized", isMaximized());
    Store.setValue("Splitter", Splitter->saveState());
    Store.setValue("MonitorDocks", MonitorHost->saveState());
}

bool TMainForm::OnSomeScreen(const QRect& Frame) {
    // The title bar's strip must show enough of itself on one screen to be dragged.
    const QRect TitleStrip(Frame.left(), Frame.top(), Frame.width(), std::min(Frame.height(), 32));
    for (const QScreen* Screen : QGuiApplication::screens()) {
        const QRect Seen = TitleStrip.intersected(Screen->availableGeometry());
        if (Seen.width() >= std::min(100, Frame.width()) && Seen.height() >= 8) return true;
    }
    return false;
}

void TMainForm::SetDemoMode(bool IsDemo) {
    Demo = IsDemo;
    UpdateTitle();
    ShowConnectionState();
}

// --- lifecycle ----------------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* Event) {
    if (!Shown) {
        Shown = true;
        FormShow();
        if (!PortsListed) TFirstPaint::Then(this, [this] { Guarded([this] { ListPortsNow(); }); });
        if (!Options) TFirstPaint::Then(this, [this] { Guarded([this] { BuildLateTabs(); }); });
    }
    QMainWindow::showEvent(Event);
}

void TMainForm::FormShow() {
    // The tabs that depend on the model and its settings appear once a readout shows them.
    PageControl->setTabVisible(PageControl->indexOf(tabNMEA2000), false);
    PageControl->setTabVisible(PageControl->indexOf(tabModbus), false);
    PageControl->setTabVisible(PageControl->indexOf(tabAISMob), false);
    if (GeometryRestored) return;
    // The layout's size where the screen has room for it; on a small screen as much as the
    // screen offers. The frame is not known before the window manager has put it around
    // the window: room is left for a common one, and the frame is checked once it is known.
    const QScreen* On = screen();
    if (!On) return;
    const QRect F = frameGeometry(), G = geometry();
    const QMargins Known = F == G ? QMargins(8, 32, 8, 8)
                                  : QMargins(G.left() - F.left(), G.top() - F.top(),
                                             F.right() - G.right(), F.bottom() - G.bottom());
    setGeometry(FirstPlacement(On->availableGeometry(), sizeHint(), minimumSizeHint(), Known));
    PlacingFrame = true;
    // The controls get the height they ask for where there is room, the monitor the rest;
    // from here on a taller window gives its extra height to the monitor.
    centralWidget()->layout()->activate();
    const int Total = Splitter->height() - Splitter->handleWidth();
    QWidget* Controls = Splitter->widget(1);
    const int Lower = std::min(Controls->sizeHint().height(),
                               Total - Splitter->widget(0)->minimumSizeHint().height());
    Splitter->setSizes({Total - Lower, std::max(Lower, Controls->minimumSizeHint().height())});
}

QRect TMainForm::FirstPlacement(const QRect& Avail, const QSize& Wanted, const QSize& Minimum,
                                const QMargins& Frame) {
    const QSize Room = Avail.size().shrunkBy(Frame);
    const QSize Size = Wanted.boundedTo(Room).expandedTo(Minimum);
    return {QPoint(Avail.left() + Frame.left() + std::max(0, (Room.width() - Size.width()) / 2),
                   Avail.top() + Frame.top() + std::max(0, (Room.height() - Size.height()) / 2)),
            Size};
}

void TMainForm::moveEvent(QMoveEvent* Event) {
    QMainWindow::moveEvent(Event);
    if (!PlacingFrame || frameGeometry() == geometry()) return; // no frame known yet
    PlacingFrame = false;
    const QScreen* On = screen();
    if (!On) return;
    // A title bar taller than the room left for it: the frame comes down onto the screen.
    const QRect Avail = On->availableGeometry();
    const QRect Frame = frameGeometry();
    if (Frame.top() < Avail.top() || Frame.left() < Avail.left())
        move(std::max(Frame.left(), Avail.left()), std::max(Frame.top(), Avail.top()));
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    bool Close = false;
    Guarded([&] { Close = ConfirmUnstored() && ConfirmUnsaved(); });
    if (!Close) {
        Event->ignore();
        return;
    }
    Guarded([this] {
        Session->Shutdown();
        SaveSettings(RemoveFromRegistry);
    });
    Event->accept();
}

void TMainForm::miAboutClick() {
    TAboutBox About(Dialogs, this);
    About.SetAppVersion(GetAppVersion());
    About.SetFirmwareVersion(GetFwVersion());
    if (About.exec() == TAboutBox::ResetSettingsResult) {
        RemoveFromRegistry = true;
        close();
    }
}

void TMainForm::ShowError(const std::exception& E) {
    const auto* Own = dynamic_cast<const EHNXError*>(&E);
    ShowFailure(Own ? Own->message() : QString::fromLocal8Bit(E.what()));
}
