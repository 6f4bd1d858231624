#pragma once
// The AIS MOB table editor: TMobGridModel over TMuxConfig::MOBTable and its view. The "AL"
// cell is red while the transmitter is in alarm.

#include "config/MuxConfig.h"
#include "tables/BaseGrid.h"

class TMobGridModel : public TBaseGridModel {
    Q_OBJECT
public:
    enum : int { mcMMSI = 0, mcAlarm, mcCount };

    explicit TMobGridModel(TMuxConfig& Config, QObject* Parent = nullptr);

    int Count() const override { return int(Config.MOBTable.size()); }
    std::span<const TGridColumn> Columns() const override;
    TCellEditor Editor(int Column) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    bool ClearCell(const QModelIndex& Index) override;

protected:
    void RemoveEntry(int Row) override;
    void SetCell(const QModelIndex& Index, const QVariant& Value, int Role) override;

private:
    TMuxConfig& Config;
};

class TMobGrid : public TBaseGrid {
    Q_OBJECT
public:
    explicit TMobGrid(TMuxConfig& Config, QWidget* Parent = nullptr);
};
