/*
 * Builds the widgets of the NMEA inputs/outputs tab on the given page. It makes three group boxes,
 * each filled by its own builder, with the inputs group on the left and priority above outputs on
 * the right. Each named control is created under the object name that the binding looks up, so
 * renaming one cuts it off from its field. The lists start with no selection. ApplyModel later
 * swaps the model-dependent lists and shows or hides the NMEA 2000 rows, and the refresh selects
 * stored values and hides rows for AIS MOB and Modbus.
 */
#include "app/TabInputs.h"

#include "app/WindowControls.h"
#include "protocol/Identity.h"
#include "protocol/SettingRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The lists' items are the core's: a position means the same in the window, hnxctl and the file.
static QStringList ItemsOf(const char* Field) {
    // Runs during static initialization of the lists below. The named field must exist, since the
    // result of FindConfigField is dereferenced.
    return SettingItems(*FindConfigField(Field), false);
}
const QStringList TTabInputs::BaudItems = ItemsOf("BaudIn2");
// Taken from input 2's field and shared by inputs 3 and 4. Input 1 gets its own list from
// InputModeItems, and output 1's field supplies the host-data list of both outputs.
const QStringList TTabInputs::ModeItems = ItemsOf("ModeIn2");
const QStringList TTabInputs::PrioN2KItems = ItemsOf("PrioN2K");
const QStringList TTabInputs::PrioTimeoutItems = ItemsOf("PrioTimeout");
const QStringList TTabInputs::HostDataItems = ItemsOf("ModeOut1");

static QComboBox* NewList(QWidget* Parent, const char* Name, const QStringList& Items) {
    auto* Box = NewControl<QComboBox>(Parent, Name);
    Box->addItems(ShownItems(Items));
    // No entry is selected until a refresh selects the stored value, so a list never shows a
    // choice the model has not given.
    Box->setCurrentIndex(-1);
    return Box;
}

static QLabel* Heading(QWidget* Parent, const QString& Text) {
    auto* L = new QLabel(Text, Parent);
    L->setAlignment(Qt::AlignCenter);
    return L;
}

TTabInputs::TTabInputs(QWidget* Page) : TConfigTab(Page), tabInputs(Page) {
    BuildInputs();
    BuildOutputs();
    BuildPriority();
    // ApplyModel touches controls from all three builders, so it must come after them. With false
    // it starts the tab as a model without NMEA 2000, hiding those rows until a model is applied.
    ApplyModel(InputModeItems(false), PriorityItems(false), false);

    auto* Right = new QVBoxLayout;
    Right->addWidget(gbPriority);
    Right->addWidget(gbNMEAOut);
    Right->addStretch();
    auto* Layout = new QHBoxLayout(Page);
    // Stretch 3 against 2 gives the inputs group three fifths of any spare width.
    Layout->addWidget(gbNMEAIn, 3);
    Layout->addLayout(Right, 2);
}

void TTabInputs::BuildInputs() {
    gbNMEAIn = NewControl<QGroupBox>(tabInputs, "gbNMEAIn", tr("Input Settings"));
    QWidget* G = gbNMEAIn;
    cbBaudIn1 = NewList(G, "cbBaudIn1", BaudItems);
    cbBaudIn2 = NewList(G, "cbBaudIn2", BaudItems);
    cbBaudIn3 = NewList(G, "cbBaudIn3", BaudItems);
    cbBaudIn4 = NewList(G, "cbBaudIn4", BaudItems);
    cbModeIn1 = NewList(G, "cbModeIn1", InputModeItems(false));
    cbModeIn2 = NewList(G, "cbModeIn2", ModeItems);
    cbModeIn3 = NewList(G, "cbModeIn3", ModeItems);
    cbModeIn4 = NewList(G, "cbModeIn4", ModeItems);
    auto NewTalkID = [G](const char* Name) {
        auto* Edit = NewControl<QLineEdit>(G, Name);
        Edit->setMaxLength(2);
        // Two optional letters or digits; typed letters become capitals.
        Edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]{0,2}"), Edit));
        // Room for four wide letters plus 12 pixels of frame, whatever the font.
        Edit->setMaximumWidth(Edit->fontMetrics().horizontalAdvance("MMMM") + 12);
        return Edit;
    };
    edtTalkID1 = NewTalkID("edtTalkID1");
    edtTalkID2 = NewTalkID("edtTalkID2");
    edtTalkID3 = NewTalkID("edtTalkID3");
    edtTalkID4 = NewTalkID("edtTalkID4");
    edtTalkIDConv = NewTalkID("edtTalkIDConv");
    auto NewRoute = [G](const char* Name) { return NewControl<QCheckBox>(G, Name); };
    chbRouteIn1Out1 = NewRoute("chbRouteIn1Out1");
    chbRouteIn2Out1 = NewRoute("chbRouteIn2Out1");
    chbRouteIn3Out1 = NewRoute("chbRouteIn3Out1");
    chbRouteIn4Out1 = NewRoute("chbRouteIn4Out1");
    chbRouteConvOut1 = NewRoute("chbRouteConvOut1");
    chbRouteN2KOut1 = NewRoute("chbRouteN2KOut1");
    chbRouteIn1Out2 = NewRoute("chbRouteIn1Out2");
    chbRouteIn2Out2 = NewRoute("chbRouteIn2Out2");
    chbRouteIn3Out2 = NewRoute("chbRouteIn3Out2");
    chbRouteIn4Out2 = NewRoute("chbRouteIn4Out2");
    chbRouteConvOut2 = NewRoute("chbRouteConvOut2");
    chbRouteN2KOut2 = NewRoute("chbRouteN2KOut2");
    lblAISMobEnabled = NewControl<QLabel>(G, "lblAISMobEnabled", tr("AIS MOB Alarm mute input"));
    lblAISMobEnabled->hide();
    lblN2KRoute = NewControl<QLabel>(G, "lblN2KRoute", tr("NMEA 2000:"));

    auto* L = new QGridLayout(gbNMEAIn);
    // Rows 0 and 1 hold the headings. These three span both rows and sit at the bottom, while
    // Default Route spans columns 4 and 5 over the output numbers 1 and 2 in row 1.
    L->addWidget(Heading(G, tr("Baudrate")), 0, 1, 2, 1, Qt::AlignBottom);
    L->addWidget(Heading(G, tr("Mode")), 0, 2, 2, 1, Qt::AlignBottom);
    L->addWidget(Heading(G, tr("Talker ID")), 0, 3, 2, 1, Qt::AlignBottom);
    L->addWidget(Heading(G, tr("Default Route")), 0, 4, 1, 2);
    L->addWidget(Heading(G, "1"), 1, 4);
    // Kept so the refresh can hide the output-2 column heading when Modbus takes output 2.
    lblRouteOut2 = Heading(G, "2");
    L->addWidget(lblRouteOut2, 1, 5);
    const QList<QComboBox*> Bauds = {cbBaudIn1, cbBaudIn2, cbBaudIn3, cbBaudIn4};
    const QList<QComboBox*> Modes = {cbModeIn1, cbModeIn2, cbModeIn3, cbModeIn4};
    const QList<QLineEdit*> Talkers = {edtTalkID1, edtTalkID2, edtTalkID3, edtTalkID4};
    const QList<QCheckBox*> Out1 = {chbRouteIn1Out1, chbRouteIn2Out1, chbRouteIn3Out1,
                                    chbRouteIn4Out1};
    const QList<QCheckBox*> Out2 = {chbRouteIn1Out2, chbRouteIn2Out2, chbRouteIn3Out2,
                                    chbRouteIn4Out2};
    // Inputs 1 to 4 go in rows 2 to 5: the caption, then baud, mode, talker ID and the two route
    // boxes.
    for (int i = 0; i < 4; ++i) {
        const int Row = 2 + i;
        auto* Caption = new QLabel(tr("In %1:").arg(i + 1), G);
        L->addWidget(Caption, Row, 0);
        // Input 4's caption is remembered so the refresh can hide it with the rest of that row.
        if (i == 3) lblIn4 = Caption;
        L->addWidget(Bauds[i], Row, 1);
        L->addWidget(Modes[i], Row, 2);
        L->addWidget(Talkers[i], Row, 3);
        L->addWidget(Out1[i], Row, 4, Qt::AlignHCenter);
        L->addWidget(Out2[i], Row, 5, Qt::AlignHCenter);
    }
    // Input 4 gives way to the mute input of the AIS MOB alarm.
    L->addWidget(lblAISMobEnabled, 5, 1, 1, 2);
    // The conversions row has no baud or mode, only a talker ID and routes. The NMEA 2000 row
    // below has only routes.
    L->addWidget(new QLabel(tr("Conv:"), G), 6, 0);
    L->addWidget(edtTalkIDConv, 6, 3);
    L->addWidget(chbRouteConvOut1, 6, 4, Qt::AlignHCenter);
    L->addWidget(chbRouteConvOut2, 6, 5, Qt::AlignHCenter);
    L->addWidget(lblN2KRoute, 7, 0, 1, 3);
    L->addWidget(chbRouteN2KOut1, 7, 4, Qt::AlignHCenter);
    L->addWidget(chbRouteN2KOut2, 7, 5, Qt::AlignHCenter);
    // The empty column 6 and row 8 take the spare space, keeping the grid packed at the top left.
    L->setColumnStretch(6, 1);
    L->setRowStretch(8, 1);
}

void TTabInputs::BuildOutputs() {
    gbNMEAOut = NewControl<QGroupBox>(tabInputs, "gbNMEAOut", tr("Output Settings"));
    QWidget* G = gbNMEAOut;
    cbBaudOut1 = NewList(G, "cbBaudOut1", BaudItems);
    cbBaudOut2 = NewList(G, "cbBaudOut2", BaudItems);
    cbModeOut1 = NewList(G, "cbModeOut1", HostDataItems);
    cbModeOut2 = NewList(G, "cbModeOut2", HostDataItems);
    chbNmeaV15 = NewControl<QCheckBox>(G, "chbNmeaV15", tr("Output NMEA V1.5"));
    // Tag holds the bit number this box stands for, as with the bit lists of the options tab.
    chbNmeaV15->setProperty("Tag", 6);
    chbNoDiv = NewControl<QCheckBox>(G, "chbNoDiv", tr("Ignore Divisor"));
    chbNoDiv->setProperty("Tag", 11);
    lblModbus = NewControl<QLabel>(G, "lblModbus", tr("Modbus"));
    lblModbus->hide();

    auto* L = new QGridLayout(gbNMEAOut);
    L->addWidget(Heading(G, tr("Baudrate")), 0, 1);
    L->addWidget(Heading(G, tr("Host Data")), 0, 2);
    L->addWidget(new QLabel(tr("Out 1:"), G), 1, 0);
    L->addWidget(cbBaudOut1, 1, 1);
    L->addWidget(cbModeOut1, 1, 2);
    L->addWidget(new QLabel(tr("Out 2:"), G), 2, 0);
    L->addWidget(cbBaudOut2, 2, 1);
    L->addWidget(cbModeOut2, 2, 2);
    // Shares cell (2,2) with cbModeOut2. The refresh shows exactly one of the two, depending on
    // whether Modbus is on.
    L->addWidget(lblModbus, 2, 2);
    L->addWidget(chbNmeaV15, 3, 0, 1, 3);
    L->addWidget(chbNoDiv, 4, 0, 1, 3);
    L->setColumnStretch(3, 1);
}

void TTabInputs::BuildPriority() {
    gbPriority = NewControl<QGroupBox>(tabInputs, "gbPriority", tr("Priority Control"));
    QWidget* G = gbPriority;
    cbPrioIn1 = NewList(G, "cbPrioIn1", PriorityItems(false));
    cbPrioIn2 = NewList(G, "cbPrioIn2", PriorityItems(false));
    cbPrioIn3 = NewList(G, "cbPrioIn3", PriorityItems(false));
    cbPrioIn4 = NewList(G, "cbPrioIn4", PriorityItems(false));
    cbPrioN2K = NewList(G, "cbPrioN2K", PrioN2KItems);
    lblN2KInput = NewControl<QLabel>(G, "lblN2KInput", tr("NMEA 2000:"));
    cbPrioTimeout = NewList(G, "cbPrioTimeout", PrioTimeoutItems);
    chbPrioGPSStatus = NewControl<QCheckBox>(G, "chbPrioGPSStatus", tr("Check GPS status"));
    chbPrioGPSStatus->setProperty("Tag", 3);

    auto* L = new QGridLayout(gbPriority);
    const QList<QComboBox*> Prios = {cbPrioIn1, cbPrioIn2, cbPrioIn3, cbPrioIn4};
    for (int i = 0; i < 4; ++i) {
        auto* Caption = new QLabel(tr("In %1:").arg(i + 1), G);
        // Laid out two by two: i / 2 picks the row and (i % 2) * 2 the caption column. Input 4 (i
        // = 3) lands in row 1, with its caption in column 2 and its list in column 3.
        L->addWidget(Caption, i / 2, (i % 2) * 2);
        if (i == 3) lblPrioIn4 = Caption;
        L->addWidget(Prios[i], i / 2, (i % 2) * 2 + 1);
    }
    L->addWidget(lblN2KInput, 2, 0);
    L->addWidget(cbPrioN2K, 2, 1);
    L->addWidget(new QLabel(tr("Timeout:"), G), 2, 2);
    L->addWidget(cbPrioTimeout, 2, 3);
    // The GPS box spans all four columns below the NMEA 2000 and timeout row.
    L->addWidget(chbPrioGPSStatus, 3, 0, 1, 4);
    L->setColumnStretch(1, 1);
    L->setColumnStretch(3, 1);
}

void TTabInputs::ApplyModel(const QStringList& ModeIn1Items, const QStringList& PrioItems,
                            bool Present) {
    // Clearing drops the current selection, so a replaced list shows nothing until the refresh
    // selects the stored value.
    auto Replace = [](QComboBox* Box, const QStringList& Items) {
        Box->clear();
        Box->addItems(ShownItems(Items));
        Box->setCurrentIndex(-1);
    };
    // Only input 1's mode list and the four input priorities depend on the model. Inputs 2 to 4
    // keep ModeItems.
    Replace(cbModeIn1, ModeIn1Items);
    for (QComboBox* Box : {cbPrioIn1, cbPrioIn2, cbPrioIn3, cbPrioIn4})
        Replace(Box, PrioItems);
    // Present shows or hides the NMEA 2000 priority, both NMEA 2000 route boxes and the route
    // label.
    lblN2KInput->setVisible(Present);
    cbPrioN2K->setVisible(Present);
    chbRouteN2KOut1->setVisible(Present);
    lblN2KRoute->setVisible(Present);
    // The refresh after a readout also hides it while Modbus has output 2.
    chbRouteN2KOut2->setVisible(Present);
}
