#include "app/TabTables.h"

#include "app/WindowControls.h"
#include "n2k/N2KForm.h"
#include "protocol/SettingRules.h"
#include "tables/MobGrid.h"
#include "tables/ModbusGrid.h"
#include "tables/RouteGrid.h"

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
    TButtons Buttons{
        NewButton("Add", TTabTables::tr("Add")), NewButton("Del", TTabTables::tr("Delete")),
        NewButton("Clear", TTabTables::tr("Clear")), NewButton("Store", TTabTables::tr("Store"))};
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

    btnRouteCapture = NewControl<QPushButton>(Routing, "btnRouteCapture", tr("Capture"));
    const TButtons Route = BuildTableTab(Routing, "Route", RouteGridArea, Column);
    btnRouteAdd = Route.Add;
    btnRouteDel = Route.Del;
    btnRouteClear = Route.Clear;
    btnRouteStore = Route.Store;
    Column->insertWidget(0, btnRouteCapture);
    Column->insertSpacing(1, 8);
    cbModeFilter = NewControl<QComboBox>(Routing, "cbModeFilter");
    cbModeFilter->addItems({tr("Default"), tr("Block")});
    cbModeFilter->setCurrentIndex(-1);
    Column->addSpacing(8);
    Column->addWidget(new QLabel(tr("No Match:"), Routing));
    Column->addWidget(cbModeFilter);
    Column->addStretch();

    const TButtons Modbus_ = BuildTableTab(Modbus, "Modbus", ModbusGridArea, Column);
    btnModbusAdd = Modbus_.Add;
    btnModbusDel = Modbus_.Del;
    btnModbusClear = Modbus_.Clear;
    btnModbusStore = Modbus_.Store;
    chbOptModbusError =
        NewControl<QCheckBox>(Modbus, "chbOptModbusError", tr("Enable Diagnostics"));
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

void TTabTables::BuildGrids() {
    TMuxConfig& C = Config();
    RouteGrid = new TRouteGrid(C, tabRouting);
    ModbusGrid = new TModbusGrid(C, tabModbus);
    MobGrid = new TMobGrid(C, tabAISMob);
    RouteGrid->DeleteButton = btnRouteDel;
    ModbusGrid->DeleteButton = btnModbusDel;
    MobGrid->DeleteButton = btnMobDel;
    RouteGridArea->addWidget(RouteGrid);
    ModbusGridArea->addWidget(ModbusGrid);
    MobGridArea->addWidget(MobGrid);
    for (TBaseGrid* G : std::initializer_list<TBaseGrid*>{RouteGrid, ModbusGrid, MobGrid})
        G->GridModel()->OnError = [this](const QString& Text) { ShowGridError(Text); };
    connect(&C, &TMuxConfig::OnRoutingChange, RouteGrid, &TBaseGrid::DataChanged);
    connect(&C, &TMuxConfig::OnModbusChange, ModbusGrid, &TBaseGrid::DataChanged);
    connect(&C, &TMuxConfig::OnMobChange, MobGrid, &TBaseGrid::DataChanged);
    TN2KDeviceList& Devices = Session->N2KDeviceList;
    RouteGrid->Routes()->DeviceInfo = [&Devices](TName Name) -> const TDeviceInfo* {
        return Devices.GetDeviceInfo(Name);
    };
    // The Device column chooses in the device list window.
    RouteGrid->ChooseDevice = [this](TName Current, TName& Name, uint8_t& SA) {
        TName Chosen = Current;
        if (!ChooseN2KDevice(RouteGrid, *Session, Chosen)) return false;
        const TDeviceInfo* D = Session->N2KDeviceList.GetDeviceInfo(Chosen);
        if (!D) return false;
        Name = D->Name;
        SA = D->SA;
        return true;
    };
    // The Device cells show what the list knows now.
    connect(&Devices, &TN2KDeviceList::DeviceChange, RouteGrid,
            [this] { RouteGrid->Routes()->ColumnChanged(TRouteGridModel::rcDevice); });
}

// A refused value is said after the editor has closed, never from inside its commit.
void TTabTables::ShowGridError(const QString& Text) {
    QMetaObject::invokeMethod(
        this, [this, Text] { Run([&] { throw EHNXError(Text); }); }, Qt::QueuedConnection);
}

void TTabTables::Bound() {
    BuildGrids();
    WatchUnstored();
    BindBits(tabRouting);
    BindBits(tabModbus);
    auto Click = [this](QPushButton* B, auto Handler) {
        OnUser(B, &QPushButton::clicked, false, Handler);
    };
    Click(btnRouteCapture, [this] { btnRouteCaptureClick(); });
    Click(btnRouteAdd, [this] { btnRouteAddClick(); });
    Click(btnRouteDel, [this] { RouteGrid->Delete(); });
    Click(btnRouteClear, [this] { Config().RouteClear(); });
    Click(btnRouteStore, [this] {
        Session->StoreRoutingTable();
        MarkStored(ttRouting);
        Q_EMIT Stored(tr("Routing table stored in the multiplexer"));
    });
    Click(btnModbusAdd, [this] { btnModbusAddClick(); });
    Click(btnModbusDel, [this] { ModbusGrid->Delete(); });
    Click(btnModbusClear, [this] { Config().ModbusClear(); });
    Click(btnModbusStore, [this] {
        Session->StoreModbusTable();
        MarkStored(ttModbus);
        Q_EMIT Stored(tr("Modbus table stored in the multiplexer"));
    });
    Click(btnMobAdd, [this] { btnMobAddClick(); });
    Click(btnMobDel, [this] { MobGrid->Delete(); });
    Click(btnMobClear, [this] { Config().MobClear(); });
    Click(btnMobStore, [this] {
        Session->StoreMobTable();
        MarkStored(ttMob);
        Q_EMIT Stored(tr("AIS MOB table stored in the multiplexer"));
    });
}

void TTabTables::btnRouteCaptureClick() {
    Session->ToggleCapture();
}

void TTabTables::btnRouteAddClick() {
    if (Config().RouteAdd({}, 0, 0, 0, 0, 0) == TMuxConfig::RouteFull)
        throw EHNXError("Routing table is full");
    RouteGrid->GoToLastEntry();
}

void TTabTables::btnModbusAddClick() {
    if (Config().ModbusAdd(0, 0, 'H', 'I', 0, 0, 0, 0, {}, 240) == TMuxConfig::ModbusFull)
        throw EHNXError("Modbus table is full");
    ModbusGrid->GoToLastEntry();
}

void TTabTables::btnMobAddClick() {
    if (Config().MobAdd({}, 'V') == TMuxConfig::MobFull) throw EHNXError("MOB table is full");
    MobGrid->GoToLastEntry();
}

void TTabTables::DropGrids() {
    delete RouteGrid;
    delete ModbusGrid;
    delete MobGrid;
    RouteGrid = nullptr;
    ModbusGrid = nullptr;
    MobGrid = nullptr;
}

void TTabTables::SetRouteFlag(uint8_t Flag, bool On) {
    if (!RouteGrid) return;
    const TFlags Bit = FlagBit(TFlag(Flag));
    RouteGrid->SetFlags(On ? TFlags(RouteGrid->Flags() | Bit) : TFlags(RouteGrid->Flags() & ~Bit));
}

void TTabTables::ResetRouteFlags() {
    if (!RouteGrid) return;
    RouteGrid->SetFlags(FlagBit(gfOut2));
}

void TTabTables::RefreshRoutingTab() {
    if (Session->RXState == stNormal) {
        btnRouteCapture->setText(tr("Capture"));
        btnRouteDel->setEnabled(false);
        const TMuxConfig& C = Config();
        SetRouteFlag(gfIn4, !TestFlag(C.Options, OptAISMob));
        SetRouteFlag(gfOut2, C.ModbusMode == 0);
        SetRouteFlag(gfSeaTalk, SeaTalkIn1(C));
    } else if (Session->RXState == stCapture) {
        btnRouteCapture->setEnabled(true);
        btnRouteCapture->setText(tr("Stop"));
    }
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
