#pragma once
// The table tabs: "Routing", "Modbus" and "AIS MOB Alarm", each with the place of its
// table editor (GridArea, where the grid is added) and its buttons.

#include "app/TabBinding.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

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

    // The "No Match:" choice of the routing tab.
    void RefreshRoutingOptions();
    // Each tab is shown only in its mode: Modbus master, the AIS MOB alarm option.
    void RefreshModbusTab();
    void RefreshMobTab();

protected:
    void Bound() override;
};
