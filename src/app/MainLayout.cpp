// Building the main window's widgets. Qt layouts place them; only the status-bar panels
// keep their traditional widths as minimums.

#include "app/MainForm.h"
#include "app/MonitorView.h"
#include "app/TabConversions.h"
#include "app/TabInputs.h"
#include "app/TabN2K.h"
#include "app/TabOptions.h"
#include "app/TabTables.h"
#include "app/WindowControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

void TMainForm::BuildWidgets() {
    auto* Central = new QWidget(this);
    Central->setObjectName("Central");
    setCentralWidget(Central);

    Monitor = new TMonitorView(Central);
    auto* Top = new QHBoxLayout;
    Top->addWidget(Monitor->NmeaView, 1);
    Top->addWidget(Monitor->gbViewOptions);

    auto* Middle = new QHBoxLayout;
    Middle->addWidget(BuildHostGroup());
    Middle->addWidget(BuildSendGroup(), 1);
    btnReadConfig = NewControl<QPushButton>(Central, "btnReadConfig", "Read Configuration");
    Middle->addWidget(btnReadConfig, 0, Qt::AlignBottom);

    auto* Main = new QVBoxLayout(Central);
    Main->addLayout(Top, 1);
    Main->addLayout(Middle);
    Main->addWidget(BuildControlPanel());
    BuildStatusBar();
}

QWidget* TMainForm::BuildHostGroup() {
    gbHost = NewControl<QGroupBox>(centralWidget(), "gbHost", "Harbinet Connection");
    cbPort = NewControl<QComboBox>(gbHost, "cbPort");
    cbPort->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbPort->setMinimumContentsLength(10);
    lbHost = NewControl<QLabel>(gbHost, "lbHost", "Host:");
    edtMuxIP = NewControl<QLineEdit>(gbHost, "edtMuxIP");
    edtMuxIP->setMinimumWidth(edtMuxIP->fontMetrics().horizontalAdvance("255.255.255.255") + 16);
    lbPort = NewControl<QLabel>(gbHost, "lbPort", "Port:");
    edtMuxPort = NewControl<QLineEdit>(gbHost, "edtMuxPort", DefaultNetPort);
    edtMuxPort->setMaximumWidth(edtMuxPort->fontMetrics().horizontalAdvance("0000000") + 16);
    lbHost->setBuddy(edtMuxIP);
    lbPort->setBuddy(edtMuxPort);
    btnConnect = NewControl<QPushButton>(gbHost, "btnConnect", "Connect");
    btnConnect->setIcon(bmConnOff);
    btnConnect->setIconSize(QSize(24, 24));
    btnConnect->setMinimumWidth(btnConnect->fontMetrics().horizontalAdvance("Disconnect") + 48);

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
    gbSendNmea = NewControl<QGroupBox>(centralWidget(), "gbSendNmea", "Send NMEA");
    cbSentence = NewControl<QComboBox>(gbSendNmea, "cbSentence");
    cbSentence->setEditable(true);
    // The history is kept by the send handler (newest first, no duplicates), not by the box.
    cbSentence->setInsertPolicy(QComboBox::NoInsert);
    cbSentence->setMaxCount(SendHistoryMax + 1);
    cbSentence->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbSentence->setMinimumContentsLength(20);
    btnSend = NewControl<QPushButton>(gbSendNmea, "btnSend", "Send");
    btnClrHistory = NewControl<QPushButton>(gbSendNmea, "btnClrHistory", "Clear");

    auto* L = new QHBoxLayout(gbSendNmea);
    L->addWidget(cbSentence, 1);
    L->addWidget(btnSend);
    L->addWidget(btnClrHistory);
    return gbSendNmea;
}

QWidget* TMainForm::BuildControlPanel() {
    ControlPanel = NewControl<QWidget>(centralWidget(), "ControlPanel");
    PageControl = NewControl<QTabWidget>(ControlPanel, "PageControl");
    auto NewTab = [this](const char* Name, const QString& Caption) {
        auto* Page = NewControl<QWidget>(PageControl, Name);
        PageControl->addTab(Page, Caption);
        return Page;
    };
    tabInputs = NewTab("tabInputs", "NMEA Inputs/Outputs");
    tabOptions = NewTab("tabOptions", "Options");
    tabConversions = NewTab("tabConversions", "Conversions");
    tabRouting = NewTab("tabRouting", "Routing");
    tabModbus = NewTab("tabModbus", "Modbus");
    tabAISMob = NewTab("tabAISMob", "AIS MOB Alarm");
    tabNMEA2000 = NewTab("tabNMEA2000", "NMEA 2000");
    Inputs = new TTabInputs(tabInputs);
    Options = new TTabOptions(tabOptions);
    Conversions = new TTabConversions(tabConversions);
    Tables = new TTabTables(tabRouting, tabModbus, tabAISMob);
    N2K = new TTabN2K(tabNMEA2000);

    auto* L = new QVBoxLayout(ControlPanel);
    L->setContentsMargins(0, 0, 0, 0);
    L->addWidget(PageControl);
    return ControlPanel;
}

void TMainForm::BuildStatusBar() {
    QStatusBar* Bar = statusBar();
    Bar->setObjectName("StatusBar");
    Bar->setSizeGripEnabled(false);
    static constexpr int Widths[5] = {220, 110, 110, 300, 50};
    static const char* const Texts[5] = {
        "Device:", "Version:", "Serial:", "Config file:", "Log: ---"};
    for (int i = 0; i < 5; ++i) {
        auto* Panel = new QLabel(Texts[i], Bar);
        Panel->setObjectName(QString("StatusPanel%1").arg(i));
        Panel->setMinimumWidth(Widths[i]);
        Panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        Panel->setContentsMargins(4, 0, 4, 0);
        Bar->addWidget(Panel, i == 4 ? 1 : 0);
        StatusPanels[i] = Panel;
    }
}
