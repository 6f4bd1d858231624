// The table tabs' edits that the multiplexer does not hold yet: each table is compared with
// what it held when it was last read, stored or loaded, and a table that differs says so in
// its tab caption and on its Store button.

#include "app/TabTables.h"

#include "tables/MobGrid.h"
#include "tables/ModbusGrid.h"
#include "tables/RouteGrid.h"

#include <QPushButton>
#include <QTabWidget>

namespace {
// What a person can edit of a table, in one comparable string. The statuses the
// multiplexer reports are not edits.
QByteArray Print(const QList<TRoute>& Table) {
    QByteArray Out;
    for (const TRoute& R : Table)
        Out += R.Address + ',' + QByteArray::number(R.Inputs) + ',' +
               QByteArray::number(R.Divisor) + ',' + QByteArray::number(R.Route) + ',' +
               QByteArray::number(R.Name) + ',' + QByteArray::number(R.SA) + '\n';
    return Out;
}

QByteArray Print(const QList<TModbus>& Table) {
    QByteArray Out;
    for (const TModbus& M : Table)
        Out += QByteArray::number(M.Slave) + ',' + QByteArray::number(M.Reg) + ',' + M.RType +
               M.DType + ',' + QByteArray::number(M.Rev) + ',' + QByteArray::number(M.Prec) + ',' +
               QByteArray::number(int(M.XdrType)) + ',' + QByteArray::number(int(M.XdrUnit)) + ',' +
               M.XdrID + '\n';
    return Out;
}

QByteArray Print(const QList<TMob>& Table) {
    QByteArray Out;
    for (const TMob& M : Table)
        Out += M.MMSI + '\n';
    return Out;
}

QTabWidget* TabsOf(QWidget* Page) {
    QWidget* Stack = Page->parentWidget();
    return Stack ? qobject_cast<QTabWidget*>(Stack->parentWidget()) : nullptr;
}
} // namespace

std::array<QByteArray, TTabTables::TableCount> TTabTables::Prints() const {
    const TMuxConfig& C = Session->MuxConfig;
    return {Print(C.RoutingTable), Print(C.ModbusTable), Print(C.MOBTable)};
}

void TTabTables::MarkStored() {
    StoredPrints = Prints();
    ShowUnstored();
}

void TTabTables::MarkStored(TTable Table) {
    StoredPrints[Table] = Prints()[Table];
    ShowUnstored();
}

bool TTabTables::Unstored(TTable Table) const {
    return Prints()[Table] != StoredPrints[Table];
}

QStringList TTabTables::UnstoredTables() const {
    QStringList Names;
    for (int T = 0; T < TableCount; ++T)
        if (Unstored(TTable(T))) Names << Captions[T];
    return Names;
}

void TTabTables::StoreUnstored() {
    // One at a time, each marked as soon as it is in: a failure leaves the rest marked.
    if (Unstored(ttRouting)) {
        Session->StoreRoutingTable();
        MarkStored(ttRouting);
    }
    if (Unstored(ttModbus)) {
        Session->StoreModbusTable();
        MarkStored(ttModbus);
    }
    if (Unstored(ttMob)) {
        Session->StoreMobTable();
        MarkStored(ttMob);
    }
}

void TTabTables::ShowUnstored() {
    // A readout fills the tables line by line; it ends by marking them stored.
    if (Session->RXState != stNormal && Session->RXState != stCapture) return;
    QWidget* const Pages[TableCount] = {tabRouting, tabModbus, tabAISMob};
    QPushButton* const Buttons[TableCount] = {btnRouteStore, btnModbusStore, btnMobStore};
    for (int T = 0; T < TableCount; ++T) {
        const bool Changed = Unstored(TTable(T));
        if (QTabWidget* Tabs = TabsOf(Pages[T]))
            Tabs->setTabText(Tabs->indexOf(Pages[T]),
                             Changed ? tr("%1 (not stored)").arg(Captions[T]) : Captions[T]);
        Buttons[T]->setText(Changed ? tr("Store*") : tr("Store"));
        QFont F = Buttons[T]->font();
        F.setBold(Changed);
        Buttons[T]->setFont(F);
        Buttons[T]->setToolTip(Changed ? tr("The table has changes the multiplexer does not "
                                            "hold yet: store them")
                                       : QString());
    }
    Q_EMIT UnstoredChanged();
}

// A grid's own edits; made with the grids.
void TTabTables::WatchGridEdits() {
    for (TBaseGrid* G : std::initializer_list<TBaseGrid*>{FRouteGrid, FModbusGrid, FMobGrid}) {
        QAbstractItemModel* M = G->model();
        connect(M, &QAbstractItemModel::dataChanged, this, &TTabTables::ShowUnstored);
        connect(M, &QAbstractItemModel::rowsInserted, this, &TTabTables::ShowUnstored);
        connect(M, &QAbstractItemModel::rowsRemoved, this, &TTabTables::ShowUnstored);
        connect(M, &QAbstractItemModel::modelReset, this, &TTabTables::ShowUnstored);
    }
}

void TTabTables::WatchUnstored() {
    QWidget* const Pages[TableCount] = {tabRouting, tabModbus, tabAISMob};
    for (int T = 0; T < TableCount; ++T)
        if (QTabWidget* Tabs = TabsOf(Pages[T]))
            Captions[T] = Tabs->tabText(Tabs->indexOf(Pages[T]));
    TMuxConfig& C = Config();
    for (auto Signal :
         {&TMuxConfig::OnRoutingChange, &TMuxConfig::OnModbusChange, &TMuxConfig::OnMobChange})
        connect(&C, Signal, this, &TTabTables::ShowUnstored);
    StoredPrints = Prints();
}
