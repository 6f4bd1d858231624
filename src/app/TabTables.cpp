#include "app/TabTables.h"

#include "app/WindowControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct TButtons {
    QPushButton* Add;
    QPushButton* Del;
    QPushButton* Clear;
    QPushButton* Store;
};

// The common frame of a table tab: the grid's place on the left, a button column on the
// right. Names: the tab's prefix ("Route", "Modbus", "Mob") + Add/Del/Clear/Store.
TButtons BuildTableTab(QWidget* Page, const QString& Prefix, QVBoxLayout*& GridArea,
                       QVBoxLayout*& Column) {
    auto NewButton = [&](const char* Kind, const QString& Caption) {
        auto* B = new QPushButton(Caption, Page);
        B->setObjectName("btn" + Prefix + Kind);
        return B;
    };
    TButtons Buttons{NewButton("Add", "Add"), NewButton("Del", "Delete"),
                     NewButton("Clear", "Clear"), NewButton("Store", "Store")};
    Buttons.Del->setEnabled(false);
    GridArea = new QVBoxLayout;
    Column = new QVBoxLayout;
    for (QPushButton* B : {Buttons.Add, Buttons.Del, Buttons.Clear, Buttons.Store})
        Column->addWidget(B);
    auto* Layout = new QHBoxLayout(Page);
    Layout->addLayout(GridArea, 1);
    Layout->addLayout(Column);
    return Buttons;
}
} // namespace

TTabTables::TTabTables(QWidget* Routing, QWidget* Modbus, QWidget* AISMob)
    : TConfigTab(Routing), tabRouting(Routing), tabModbus(Modbus), tabAISMob(AISMob) {
    QVBoxLayout* Column = nullptr;

    btnRouteCapture = NewControl<QPushButton>(Routing, "btnRouteCapture", "Capture");
    const TButtons Route = BuildTableTab(Routing, "Route", RouteGridArea, Column);
    btnRouteAdd = Route.Add;
    btnRouteDel = Route.Del;
    btnRouteClear = Route.Clear;
    btnRouteStore = Route.Store;
    Column->insertWidget(0, btnRouteCapture);
    Column->insertSpacing(1, 8);
    cbModeFilter = NewControl<QComboBox>(Routing, "cbModeFilter");
    cbModeFilter->addItems({"Default", "Block"});
    cbModeFilter->setCurrentIndex(-1);
    Column->addSpacing(8);
    Column->addWidget(new QLabel("No Match:", Routing));
    Column->addWidget(cbModeFilter);
    Column->addStretch();

    const TButtons Modbus_ = BuildTableTab(Modbus, "Modbus", ModbusGridArea, Column);
    btnModbusAdd = Modbus_.Add;
    btnModbusDel = Modbus_.Del;
    btnModbusClear = Modbus_.Clear;
    btnModbusStore = Modbus_.Store;
    chbOptModbusError = NewControl<QCheckBox>(Modbus, "chbOptModbusError", "Enable Diagnostics");
    chbOptModbusError->setProperty("Tag", 14);
    Column->addSpacing(8);
    Column->addWidget(chbOptModbusError);
    Column->addStretch();

    const TButtons Mob = BuildTableTab(AISMob, "Mob", MobGridArea, Column);
    btnMobAdd = Mob.Add;
    btnMobDel = Mob.Del;
    btnMobClear = Mob.Clear;
    btnMobStore = Mob.Store;
    Column->addStretch();
}

void TTabTables::Bound() {
    BindBits(tabRouting);
    BindBits(tabModbus);
}

void TTabTables::RefreshRoutingOptions() {
    RefreshBits(tabRouting);
}

void TTabTables::RefreshModbusTab() {
    btnModbusDel->setEnabled(false);
    ShowTabPage(tabModbus, Config().ModbusMode == 1);
    RefreshBits(tabModbus);
}

void TTabTables::RefreshMobTab() {
    btnMobDel->setEnabled(false);
    ShowTabPage(tabAISMob, TestFlag(Config().Options, OptAISMob));
}
