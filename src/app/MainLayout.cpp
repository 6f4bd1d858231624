// Building the main window's widgets. Qt layouts place them; only the status-bar panels
// keep their traditional widths as minimums. The window can be resized: the monitor takes
// the extra room, and a splitter lets the user share the height between the monitor and
// the controls below it.

#include "app/MainForm.h"
#include "app/MonitorFind.h"
#include "app/MonitorView.h"
#include "app/TabConversions.h"
#include "app/TabInputs.h"
#include "app/TabN2K.h"
#include "app/TabOptions.h"
#include "app/TabTables.h"
#include "app/WindowControls.h"
#include "widgets/LengthCombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

void TMainForm::BuildWidgets() {
    auto* Central = new QWidget(this);
    Central->setObjectName("Central");
    // The central widget is set before the groups are built, because BuildHostGroup,
    // BuildSendGroup and BuildControlPanel parent their boxes to centralWidget().
    setCentralWidget(Central);

    Splitter = NewControl<QSplitter>(Central, "Splitter", Qt::Vertical);
    // Neither the monitor nor the controls can be dragged down to nothing; each keeps at least its
    // minimum size.
    Splitter->setChildrenCollapsible(false);

    // A main window of its own inside the splitter: panels dock beside or below the monitor
    // and leave the controls their width.
    MonitorHost = NewControl<QMainWindow>(Splitter, "MonitorHost");
    // Qt::Widget makes the inner main window a child inside the splitter rather than a separate
    // top-level window.
    MonitorHost->setWindowFlags(Qt::Widget);
    MonitorHost->setDockOptions(QMainWindow::AllowNestedDocks);
    auto* MonitorPart = new QWidget(MonitorHost);
    MonitorHost->setCentralWidget(MonitorPart);
    // The monitor's view and its options column are placed by the layouts built here: the view on
    // the left with the find bar in the same column, the options on the right.
    Monitor = new TMonitorView(MonitorPart);
    auto* Top = new QHBoxLayout(MonitorPart);
    Top->setContentsMargins(0, 0, 0, 0);
    auto* Pane = new QVBoxLayout;
    Pane->setSpacing(0);
    // Stretch 1 gives the view the column's extra height.
    Pane->addWidget(Monitor->NmeaView, 1);
    Monitor->PlaceFindBar(Pane);
    Top->addLayout(Pane, 1);
    Top->addWidget(Monitor->gbViewOptions);

    auto* ControlPart = new QWidget(Splitter);
    auto* Middle = new QHBoxLayout;
    Middle->addWidget(BuildHostGroup());
    Middle->addWidget(BuildSendGroup(), 1);
    // Parented to Central, but adding it to Middle (inside ControlPart's layout) moves it into
    // ControlPart. AlignBottom lines it up with the lower edge of the two groups.
    btnReadConfig = NewControl<QPushButton>(Central, "btnReadConfig", tr("Read Configuration"));
    Middle->addWidget(btnReadConfig, 0, Qt::AlignBottom);
    auto* Bottom = new QVBoxLayout(ControlPart);
    Bottom->setContentsMargins(0, 0, 0, 0);
    Bottom->addLayout(Middle);
    // The tab panel never scrolls sideways and follows the area's width. When the splitter leaves
    // it less height than it needs, it scrolls vertically instead of shrinking.
    auto* PanelScroll = new TPanelScroll(ControlPart);
    PanelScroll->setObjectName("ControlScroll");
    PanelScroll->setFrameShape(QFrame::NoFrame);
    PanelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelScroll->setWidgetResizable(true);
    PanelScroll->setWidget(BuildControlPanel());
    Bottom->addWidget(PanelScroll, 1);

    Splitter->addWidget(MonitorHost);
    Splitter->addWidget(ControlPart);
    // Extra height goes to the monitor; the controls keep what they need.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    // Central's layout holds only the splitter; the status bar belongs to the window itself.
    auto* Main = new QVBoxLayout(Central);
    Main->addWidget(Splitter);
    BuildStatusBar();
}

QWidget* TMainForm::BuildHostGroup() {
    gbHost = NewControl<QGroupBox>(centralWidget(), "gbHost", tr("Harbinet Connection"));
    // The port selector comes first in the row, then host, port and the connect button, as laid
    // out below.
    cbPort = NewControl<TLengthCombo>(gbHost, "cbPort", 10);
    lbHost = NewControl<QLabel>(gbHost, "lbHost", tr("Host:"));
    edtMuxIP = NewControl<QLineEdit>(gbHost, "edtMuxIP");
    // Wide enough for the longest dotted IPv4 address in the current font, plus 16 pixels for the
    // frame.
    edtMuxIP->setMinimumWidth(edtMuxIP->fontMetrics().horizontalAdvance("255.255.255.255") + 16);
    lbPort = NewControl<QLabel>(gbHost, "lbPort", tr("Port:"));
    edtMuxPort = NewControl<QLineEdit>(gbHost, "edtMuxPort", DefaultNetPort);
    // At most seven digits wide plus 16 pixels; the field cannot take the row's extra width.
    edtMuxPort->setMaximumWidth(edtMuxPort->fontMetrics().horizontalAdvance("0000000") + 16);
    lbHost->setBuddy(edtMuxIP);
    lbPort->setBuddy(edtMuxPort);
    btnConnect = NewControl<QPushButton>(gbHost, "btnConnect", tr("Connect"));
    btnConnect->setIcon(bmConnOff);
    btnConnect->setIconSize(QSize(24, 24));
    // Sized for the longer caption "Disconnect" plus 48 pixels for the 24-pixel icon and margins,
    // while the button starts as "Connect".
    btnConnect->setMinimumWidth(btnConnect->fontMetrics().horizontalAdvance(tr("Disconnect")) + 48);

    auto* L = new QHBoxLayout(gbHost);
    L->addWidget(cbPort);
    L->addWidget(lbHost);
    L->addWidget(edtMuxIP);
    L->addWidget(lbPort);
    L->addWidget(edtMuxPort);
    L->addWidget(btnConnect);
    return gbHost;
}

QWidget* TMainForm::BuildSendGroup() {
    gbSendNmea = NewControl<QGroupBox>(centralWidget(), "gbSendNmea", tr("Send NMEA"));
    cbSentence = NewControl<TLengthCombo>(gbSendNmea, "cbSentence", 20);
    cbSentence->setEditable(true);
    // The history is kept by the send handler (newest first, no duplicates), not by the box.
    cbSentence->setInsertPolicy(QComboBox::NoInsert);
    // With SendHistoryMax 20 the box holds at most 21 items.
    cbSentence->setMaxCount(SendHistoryMax + 1);
    btnSend = NewControl<QPushButton>(gbSendNmea, "btnSend", tr("Send"));
    btnClrHistory = NewControl<QPushButton>(gbSendNmea, "btnClrHistory", tr("Clear"));

    auto* L = new QHBoxLayout(gbSendNmea);
    // The sentence box takes the row's extra width; the two buttons keep their size.
    L->addWidget(cbSentence, 1);
    L->addWidget(btnSend);
    L->addWidget(btnClrHistory);
    return gbSendNmea;
}

// Only the Inputs, Conversions and Tables contents are made here. The Options and NMEA 2000 pages
// stay empty until BuildLateTabs, which leaves Options and N2K null until then.
QWidget* TMainForm::BuildControlPanel() {
    ControlPanel = NewControl<QWidget>(centralWidget(), "ControlPanel");
    PageControl = NewControl<QTabWidget>(ControlPanel, "PageControl");
    auto NewTab = [this](const char* Name, const QString& Caption) {
        auto* Page = NewControl<QWidget>(PageControl, Name);
        PageControl->addTab(Page, Caption);
        return Page;
    };
    tabInputs = NewTab("tabInputs", tr("NMEA Inputs/Outputs"));
    tabOptions = NewTab("tabOptions", tr("Options"));
    tabConversions = NewTab("tabConversions", tr("Conversions"));
    tabRouting = NewTab("tabRouting", tr("Routing"));
    tabModbus = NewTab("tabModbus", tr("Modbus"));
    tabAISMob = NewTab("tabAISMob", tr("AIS MOB Alarm"));
    tabNMEA2000 = NewTab("tabNMEA2000", tr("NMEA 2000"));
    Inputs = new TTabInputs(tabInputs);
    Conversions = new TTabConversions(tabConversions);
    // One TTabTables object fills three pages: Routing, Modbus and AIS MOB Alarm.
    Tables = new TTabTables(tabRouting, tabModbus, tabAISMob);

    auto* L = new QVBoxLayout(ControlPanel);
    L->setContentsMargins(0, 0, 0, 0);
    L->addWidget(PageControl);
    return ControlPanel;
}

void TMainForm::BuildStatusBar() {
    QStatusBar* Bar = statusBar();
    Bar->setObjectName("StatusBar");
    Bar->setSizeGripEnabled(true);
    // Minimum widths in pixels, in the order of PanelText's indexes: 0 device, 1 version, 2
    // serial, 3 config file, 4 log.
    static constexpr int Widths[5] = {220, 110, 110, 300, 50};
    const QString Texts[5] = {tr("Device:"), tr("Version:"), tr("Serial:"), tr("Config file:"),
                              tr("Log: ---")};
    for (int i = 0; i < 5; ++i) {
        auto* Panel = new QLabel(Texts[i], Bar);
        Panel->setObjectName(QString("StatusPanel%1").arg(i));
        Panel->setMinimumWidth(Widths[i]);
        Panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        Panel->setContentsMargins(4, 0, 4, 0);
        // StatusPanels[i] is the index SetPanel and PanelText use.
        Bar->addWidget(Panel);
        StatusPanels[i] = Panel;
    }
    // What the last action did ("Configuration stored", ...), for a few seconds.
    NoticePanel = new QLabel(Bar);
    NoticePanel->setObjectName("NoticePanel");
    NoticePanel->setContentsMargins(4, 0, 4, 0);
    // Stretch 1 gives the notice panel the rest of the bar's width after the five panels.
    Bar->addWidget(NoticePanel, 1);
    NoticeTimer = new QTimer(this);
    NoticeTimer->setSingleShot(true);
    // Single shot: each ShowNotice restart leads to one clear, NoticeMs after the last notice.
    connect(NoticeTimer, &QTimer::timeout, NoticePanel, &QLabel::clear);
    FirmwarePanel = new QLabel(Bar);
    FirmwarePanel->setObjectName("FirmwarePanel");
    FirmwarePanel->setStyleSheet("QLabel { color: #A00000; }");
    // A permanent widget sits at the right end of the bar. It is hidden until there is a firmware
    // warning to show.
    Bar->addPermanentWidget(FirmwarePanel);
    FirmwarePanel->hide();
}
