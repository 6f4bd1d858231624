// The main window's life: creation, first showing, closing, its settings and the about box.

#include "app/MainForm.h"

#include "app/MonitorView.h"
#include "app/TabConversions.h"
#include "app/TabInputs.h"
#include "app/TabN2K.h"
#include "app/TabOptions.h"
#include "app/TabTables.h"
#include "tools/Statistics.h"
#include "widgets/AboutBox.h"
#include "widgets/UserDialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

const char* const TMainForm::DefaultNetPort = "10110";

static QSettings OpenSettings() {
    return QSettings("Keelworks", "HNXConfig3");
}

TMainForm::TMainForm(TUserDialogs& Dialogs, const TMainFormOptions& FormOptions, QWidget* Parent)
    : QMainWindow(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      Dialogs(Dialogs) {
    setObjectName("MainForm");
    OpenDialog = {"Harbinet Configuration (*.ini)|*.ini|Harbinet Firmware Image (*.hnx)|*.hnx|"
                  "WiFi Firmware Image (*.bin)|*.bin|Any file (*.*)|*.*",
                  "ini"};
    SaveDialog = {"Harbinet Configruation file (*.ini)|*.ini|Log file (*.txt)|*.txt|"
                  "Intel HEX file (*.hex)|*.hex|Any file (*.*)|*.*",
                  "ini"};
    bmConnOn = QIcon(":/CONN_ON");
    bmConnOff = QIcon(":/CONN_OFF");
    setWindowIcon(QIcon(":/HNXCONFIG3"));

    BuildWidgets();
    BuildMenu();
    Stats = new TStats(this);

    // The link and the session; the port list fills the selector.
    Comm = std::make_unique<TComm>(nullptr, FormOptions.ListSerialPorts);
    Session = std::make_unique<TSession>(*Comm, *this, FormOptions.Timings);
    cbPort->addItems(Comm->FriendlyPorts);
    cbPort->setCurrentIndex(-1);
    LoadSettings();

    ConnectControls();
    BindTabs();
    ConnectMenu();
    PageControl->setCurrentIndex(0);
    Session->EnableControls(false);
    setWindowTitle("Harbinet-3 Configuration Tool V" + GetAppVersion());
    setAcceptDrops(false);
}

TMainForm::~TMainForm() {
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

void TMainForm::BindTabs() {
    const TRunner Run = [this](const std::function<void()>& Handler) { Guarded(Handler); };
    for (TConfigTab* Tab :
         std::initializer_list<TConfigTab*>{Inputs, Options, Conversions, Tables, N2K})
        Tab->Bind(*Session, Run);
}

// --- settings -----------------------------------------------------------------------------

void TMainForm::LoadSettings() {
    // Reading stops at the first value that is missing or unreadable, so a fresh
    // installation keeps every initial text.
    QSettings Store = OpenSettings();
    [&] {
        bool Ok = false;
        if (!Store.contains("Port")) return;
        const int Port = Store.value("Port").toInt(&Ok);
        if (!Ok) return;
        cbPort->setCurrentIndex(Port >= 0 && Port < cbPort->count() ? Port : -1);
        if (!Store.contains("IP")) return;
        edtMuxIP->setText(Store.value("IP").toString());
        if (!Store.contains("NetPort")) return;
        edtMuxPort->setText(Store.value("NetPort").toString());
    }();
    if (edtMuxPort->text().isEmpty()) edtMuxPort->setText(DefaultNetPort);
}

void TMainForm::SaveSettings(bool Remove) {
    QSettings Store = OpenSettings();
    if (Remove) {
        Store.clear();
    } else {
        Store.setValue("Port", cbPort->currentIndex());
        Store.setValue("IP", edtMuxIP->text());
        Store.setValue("NetPort", edtMuxPort->text());
    }
    Store.sync();
    if (Store.status() != QSettings::NoError)
        throw EInOutError("Unable to save the settings of HNX-Config3.");
}

// --- lifecycle ----------------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* Event) {
    if (!Shown) {
        Shown = true;
        FormShow();
    }
    QMainWindow::showEvent(Event);
}

void TMainForm::FormShow() {
    // The tabs that depend on the model and its settings appear once a readout shows them.
    PageControl->setTabVisible(PageControl->indexOf(tabNMEA2000), false);
    PageControl->setTabVisible(PageControl->indexOf(tabModbus), false);
    PageControl->setTabVisible(PageControl->indexOf(tabAISMob), false);
    // A fixed single border: the layout's size, not resizable.
    setFixedSize(sizeHint());
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    Guarded([this] {
        Session->Shutdown();
        SaveSettings(RemoveFromRegistry);
    });
    Stats->hide();
    Event->accept();
}

void TMainForm::miAboutClick() {
    TAboutBox About(Dialogs, this);
    About.SetAppVersion(GetAppVersion());
    if (About.exec() == TAboutBox::ResetSettingsResult) {
        RemoveFromRegistry = true;
        close();
    }
}

void TMainForm::ShowError(const std::exception& E) {
    const auto* Own = dynamic_cast<const EHNXError*>(&E);
    ShowMessage(Own ? Own->message() : QString::fromLocal8Bit(E.what()));
}
