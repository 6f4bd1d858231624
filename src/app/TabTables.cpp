/*
 * Builds the frames of the three table tabs in the constructor and puts off making the grids until
 * a page is first shown or a grid accessor is called, once the tab is bound to a session.
 * BuildGrids wires each grid to the model's change signals, to the error path, to the route flags
 * and to the NMEA 2000 device list. Bound connects the buttons, which act on the model through
 * Config() and on the multiplexer through Session. RouteFlags holds the routing grid's flags
 * whether or not the grid exists, so SetRouteFlag and ResetRouteFlags work at any time. DropGrids
 * deletes the grids for good.
 */
#include "app/TabTables.h"

#include "app/WindowControls.h"
#include "n2k/N2KForm.h"
#include "protocol/SettingRules.h"
#include "tables/MobGrid.h"
#include "tables/ModbusGrid.h"
#include "tables/RouteGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The four buttons BuildTableTab makes, handed back so the constructor can keep them in its own
// members.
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
    // The object name is "btn" + Prefix + Kind: Prefix "Route" and Kind "Del" give "btnRouteDel".
    auto NewButton = [&](const char* Kind, const QString& Caption) {
        auto* B = new QPushButton(Caption, Page);
        B->setObjectName("btn" + Prefix + Kind);
        return B;
    };
    TButtons Buttons{
        NewButton("Add", TTabTables::tr("Add")), NewButton("Del", TTabTables::tr("Delete")),
        NewButton("Clear", TTabTables::tr("Clear")), NewButton("Store", TTabTables::tr("Store"))};
    // Delete starts disabled, with no row selected yet; BuildGrids later hands this button to the
    // grid as its DeleteButton.
    Buttons.Del->setEnabled(false);
    GridArea = new QVBoxLayout;
    Column = new QVBoxLayout;
    for (QPushButton* B : {Buttons.Add, Buttons.Del, Buttons.Clear, Buttons.Store})
        Column->addWidget(B);
    // Stretch 1 on the grid area gives the grid all the width the button column does not need.
    auto* Layout = new QHBoxLayout(Page);
    Layout->addLayout(GridArea, 1);
    Layout->addLayout(Column);
    return Buttons;
}
} // namespace

// RouteFlags starts with output 2 and input 4 set; RefreshRoutingTab later sets them from the
// model.
TTabTables::TTabTables(QWidget* Routing, QWidget* Modbus, QWidget* AISMob)
    : TConfigTab(Routing), tabRouting(Routing), tabModbus(Modbus), tabAISMob(AISMob),
      RouteFlags(FlagBit(gfOut2) | FlagBit(gfIn4)) {
    // The filter sees each page's Show event, so the grids are made the first time any of the
    // three pages appears.
    for (QWidget* Page : {Routing, Modbus, AISMob})
        Page->installEventFilter(this);
    // Column is reused: each BuildTableTab call points it at that tab's button column, and the
    // extra controls are added before the next call replaces it.
    QVBoxLayout* Column = nullptr;

    btnRouteCapture = NewControl<QPushButton>(Routing, "btnRouteCapture", tr("Capture"));
    const TButtons Route = BuildTableTab(Routing, "Route", RouteGridArea, Column);
    btnRouteAdd = Route.Add;
    btnRouteDel = Route.Del;
    btnRouteClear = Route.Clear;
    btnRouteStore = Route.Store;
    // Capture goes above Add with an 8-pixel gap after it: Capture, gap, Add, Delete, Clear,
    // Store, then "No Match:".
    Column->insertWidget(0, btnRouteCapture);
    Column->insertSpacing(1, 8);
    cbModeFilter = NewControl<QComboBox>(Routing, "cbModeFilter");
    cbModeFilter->addItems({tr("Default"), tr("Block")});
    // Index -1 starts the box with no item chosen.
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
    // As with NewBit, the "Tag" property carries the bit number, which BindBits(tabModbus) in
    // Bound picks up.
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

// Each accessor first tries to build all three grids; it still returns null while no session is
// bound, and after DropGrids.
TRouteGrid* TTabTables::RouteGrid() {
    BuildGrids();
    return FRouteGrid;
}

TModbusGrid* TTabTables::ModbusGrid() {
    BuildGrids();
    return FModbusGrid;
}

TMobGrid* TTabTables::MobGrid() {
    BuildGrids();
    return FMobGrid;
}

// A Show on any watched page builds the grids; the event is then passed on unchanged.
bool TTabTables::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::Show) BuildGrids();
    return TConfigTab::eventFilter(Watched, Event);
}

// Checking FRouteGrid alone is enough because the three grids are always made together. Without a
// Session there is no model to show, and after DropGrids nothing is made again.
void TTabTables::BuildGrids() {
    if (FRouteGrid || !Session || GridsDropped) return;
    TMuxConfig& C = Config();
    FRouteGrid = new TRouteGrid(C, tabRouting);
    FModbusGrid = new TModbusGrid(C, tabModbus);
    FMobGrid = new TMobGrid(C, tabAISMob);
    FRouteGrid->DeleteButton = btnRouteDel;
    FModbusGrid->DeleteButton = btnModbusDel;
    FMobGrid->DeleteButton = btnMobDel;
    RouteGridArea->addWidget(FRouteGrid);
    ModbusGridArea->addWidget(FModbusGrid);
    MobGridArea->addWidget(FMobGrid);
    // Every grid model's refusals go to ShowGridError, which reports them only after the editor
    // has closed.
    for (TBaseGrid* G : std::initializer_list<TBaseGrid*>{FRouteGrid, FModbusGrid, FMobGrid})
        G->GridModel()->OnError = [this](const QString& Text) { ShowGridError(Text); };
    // The grid takes the flags kept so far; from then on FlagsChanged copies the grid's flags
    // back, so RouteFlags and the grid stay equal.
    FRouteGrid->SetFlags(RouteFlags);
    connect(FRouteGrid->Routes(), &TRouteGridModel::FlagsChanged, this,
            [this] { RouteFlags = FRouteGrid->Flags(); });
    // WatchGridEdits connects to the grids' models, so it can only run here, after they exist.
    WatchGridEdits();
    connect(&C, &TMuxConfig::OnRoutingChange, FRouteGrid, &TBaseGrid::DataChanged);
    connect(&C, &TMuxConfig::OnModbusChange, FModbusGrid, &TBaseGrid::DataChanged);
    connect(&C, &TMuxConfig::OnMobChange, FMobGrid, &TBaseGrid::DataChanged);
    // The lookup keeps a reference to the session's device list, so the grid must not outlive the
    // session; DropGrids deletes the grids first.
    TN2KDeviceList& Devices = Session->N2KDeviceList;
    FRouteGrid->Routes()->DeviceInfo = [&Devices](TName Name) -> const TDeviceInfo* {
        return Devices.GetDeviceInfo(Name);
    };
    // The Device column chooses in the device list window.
    FRouteGrid->ChooseDevice = [this](TName Current, TName& Name, uint8_t& SA) {
        // Chosen starts at the current device so the window opens on it. A cancelled choice, or a
        // device no longer in the list, returns false and leaves Name and SA as they were.
        TName Chosen = Current;
        if (!ChooseN2KDevice(FRouteGrid, *Session, Chosen)) return false;
        const TDeviceInfo* D = Session->N2KDeviceList.GetDeviceInfo(Chosen);
        if (!D) return false;
        Name = D->Name;
        SA = D->SA;
        return true;
    };
    // The Device cells show what the list knows now.
    connect(&Devices, &TN2KDeviceList::DeviceChange, FRouteGrid,
            [this] { FRouteGrid->Routes()->ColumnChanged(TRouteGridModel::rcDevice); });
}

// A refused value is said after the editor has closed, never from inside its commit.
void TTabTables::ShowGridError(const QString& Text) {
    // The queued call throws on a later pass of the event loop, inside Run, so the message does
    // not open while the grid's editor is still committing.
    QMetaObject::invokeMethod(
        this, [this, Text] { Run([&] { throw EHNXError(Text); }); }, Qt::QueuedConnection);
}

// WatchUnstored runs first, so the captions and stored prints are taken before any handler can
// change a table.
void TTabTables::Bound() {
    WatchUnstored();
    BindBits(tabRouting);
    BindBits(tabModbus);
    auto Click = [this](QPushButton* B, auto Handler) {
        OnUser(B, &QPushButton::clicked, false, Handler);
    };
    Click(btnRouteCapture, [this] { btnRouteCaptureClick(); });
    Click(btnRouteAdd, [this] { btnRouteAddClick(); });
    Click(btnRouteDel, [this] { RouteGrid()->Delete(); });
    Click(btnRouteClear, [this] { Config().RouteClear(); });
    // The table is marked stored only after StoreRoutingTable returns; if it throws, the tab still
    // shows unstored edits and Stored is not emitted.
    Click(btnRouteStore, [this] {
        Session->StoreRoutingTable();
        MarkStored(ttRouting);
        Q_EMIT Stored(tr("Routing table stored in the multiplexer"));
    });
    Click(btnModbusAdd, [this] { btnModbusAddClick(); });
    Click(btnModbusDel, [this] { ModbusGrid()->Delete(); });
    Click(btnModbusClear, [this] { Config().ModbusClear(); });
    Click(btnModbusStore, [this] {
        Session->StoreModbusTable();
        MarkStored(ttModbus);
        Q_EMIT Stored(tr("Modbus table stored in the multiplexer"));
    });
    Click(btnMobAdd, [this] { btnMobAddClick(); });
    Click(btnMobDel, [this] { MobGrid()->Delete(); });
    Click(btnMobClear, [this] { Config().MobClear(); });
    Click(btnMobStore, [this] {
        Session->StoreMobTable();
        MarkStored(ttMob);
        Q_EMIT Stored(tr("AIS MOB table stored in the multiplexer"));
    });
}

// One button both starts and stops capture; RefreshRoutingTab sets its caption from RXState.
void TTabTables::btnRouteCaptureClick() {
    Session->ToggleCapture();
}

void TTabTables::btnRouteAddClick() {
    // A blank route is appended and the grid moves to it for filling in; a full table raises
    // EHNXError and the grid does not move.
    if (Config().RouteAdd({}, 0, 0, 0, 0, 0) == TMuxConfig::RouteFull)
        throw EHNXError("Routing table is full");
    RouteGrid()->GoToLastEntry();
}

void TTabTables::btnModbusAddClick() {
    // A new Modbus row with fixed defaults ('H', 'I' and 240 among them); a full table raises
    // instead.
    if (Config().ModbusAdd(0, 0, 'H', 'I', 0, 0, 0, 0, {}, 240) == TMuxConfig::ModbusFull)
        throw EHNXError("Modbus table is full");
    ModbusGrid()->GoToLastEntry();
}

void TTabTables::btnMobAddClick() {
    if (Config().MobAdd({}, 'V') == TMuxConfig::MobFull) throw EHNXError("MOB table is full");
    MobGrid()->GoToLastEntry();
}

// Only the grids are deleted; GridsDropped keeps the accessors and later Show events from making
// new ones, so the accessors return null from now on.
void TTabTables::DropGrids() {
    delete FRouteGrid;
    delete FModbusGrid;
    delete FMobGrid;
    FRouteGrid = nullptr;
    FModbusGrid = nullptr;
    FMobGrid = nullptr;
    GridsDropped = true; // none is made again
}

// Example: with gfOut2 and gfIn4 set, SetRouteFlag(gfIn4, false) clears only gfIn4's bit. A grid
// that exists gets the new word at once; otherwise it waits in RouteFlags for BuildGrids.
void TTabTables::SetRouteFlag(uint8_t Flag, bool On) {
    const TFlags Bit = FlagBit(TFlag(Flag));
    RouteFlags = On ? TFlags(RouteFlags | Bit) : TFlags(RouteFlags & ~Bit);
    if (FRouteGrid) FRouteGrid->SetFlags(RouteFlags);
}

void TTabTables::ResetRouteFlags() {
    // Only output 2 is left, whatever was set before.
    RouteFlags = FlagBit(gfOut2);
    if (FRouteGrid) FRouteGrid->SetFlags(RouteFlags);
}

void TTabTables::RefreshRoutingTab() {
    // In the normal state the flags follow the model: input 4 only while the AIS MOB option is
    // off, output 2 only in Modbus mode 0, and SeaTalk while input 1 is in a SeaTalk mode. During
    // capture the button turns into Stop. Any other state leaves the button as it is.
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
    // The Modbus page is shown only in Modbus mode 1.
    ShowTabPage(tabModbus, Config().ModbusMode == 1);
    RefreshBits(tabModbus);
}

void TTabTables::RefreshMobTab() {
    btnMobDel->setEnabled(false);
    // The AIS MOB page follows the OptAISMob bit of Options.
    ShowTabPage(tabAISMob, TestFlag(Config().Options, OptAISMob));
}
