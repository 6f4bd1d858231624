#pragma once
// The table tabs: "Routing", "Modbus" and "AIS MOB Alarm", each with its table editor
// (src/tables) and its buttons: Add, Delete (the selected row), Clear, Store. The routing
// tab also captures live traffic into its table ("Capture" / "Stop") and holds "No Match:".
//
// The routing grid's Device column chooses in the NMEA 2000 device list window.

#include "app/TabBinding.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TMobGrid;
class TModbusGrid;
class TRouteGrid;

class TTabTables : public TConfigTab {
    Q_OBJECT
public:
    TTabTables(QWidget* Routing, QWidget* Modbus, QWidget* AISMob);

    QWidget* tabRouting;
    QWidget* tabModbus;
    QWidget* tabAISMob;
    QVBoxLayout* RouteGridArea = nullptr;
    QVBoxLayout* ModbusGridArea = nullptr;
    QVBoxLayout* MobGridArea = nullptr;

    QPushButton *btnRouteCapture, *btnRouteAdd, *btnRouteDel, *btnRouteClear, *btnRouteStore;
    QComboBox* cbModeFilter;
    QPushButton *btnModbusAdd, *btnModbusDel, *btnModbusClear, *btnModbusStore;
    QCheckBox* chbOptModbusError;
    QPushButton *btnMobAdd, *btnMobDel, *btnMobClear, *btnMobStore;

    // The grids over the model's tables: made, all three, when one of the table tabs is
    // first shown or a grid is first asked for (a start shows none of them). Null before
    // the tab is bound to the session.
    TRouteGrid* RouteGrid();
    TModbusGrid* ModbusGrid();
    TMobGrid* MobGrid();

    // The capture button's caption and state, the grid's flags from the model, and the
    // "No Match:" choice.
    void RefreshRoutingTab();
    // The routing grid's flags that follow the model (gfIn4, gfOut2, gfSeaTalk) or the
    // multiplexer (gfN2K, gfWiFi); a closed link leaves only output 2.
    void SetRouteFlag(uint8_t Flag, bool On);
    void ResetRouteFlags();
    // Deletes the grids (before the session whose tables they show).
    void DropGrids();

    // Each tab is shown only in its mode: Modbus master, the AIS MOB alarm option.
    void RefreshModbusTab();
    void RefreshMobTab();

    // Edits the multiplexer does not hold yet (TabTablesUnstored.cpp). The tables are
    // taken as stored after a readout, a store, a load and a disconnection.
    enum TTable { ttRouting, ttModbus, ttMob, TableCount };
    void MarkStored();
    void MarkStored(TTable Table);
    bool Unstored(TTable Table) const;
    // The captions of the tabs whose tables have unstored edits.
    QStringList UnstoredTables() const;
    // Stores each table that has unstored edits; raises what the store raises.
    void StoreUnstored();

Q_SIGNALS:
    // The tables' unstored state was shown again (an edit, a store, a readout).
    void UnstoredChanged();

public:
    // Button handlers.
    void btnRouteCaptureClick();
    void btnRouteAddClick();
    void btnModbusAddClick();
    void btnMobAddClick();

Q_SIGNALS:
    // A store ended well: a short confirmation for the status bar.
    void Stored(const QString& Text);

protected:
    void Bound() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildGrids();
    TRouteGrid* FRouteGrid = nullptr;
    TModbusGrid* FModbusGrid = nullptr;
    TMobGrid* FMobGrid = nullptr;
    // The routing grid's flags, kept here while the grid is not made yet.
    uint8_t RouteFlags;
    bool GridsDropped = false;
    void WatchUnstored();
    void WatchGridEdits();
    void ShowUnstored();
    std::array<QByteArray, TableCount> Prints() const;
    std::array<QByteArray, TableCount> StoredPrints;
    std::array<QString, TableCount> Captions;
    void ShowGridError(const QString& Text);
};
