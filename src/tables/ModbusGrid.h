#pragma once
// The Modbus table editor: TModbusGridModel over TMuxConfig::ModbusTable and its view.
//
// Columns: slave, register, register type and data type (lists), reversed word order (a
// check box for 32-bit types only), precision, XDR transducer type, ID and unit, and the
// status the multiplexer last reported on a coloured background.

#include "config/MuxConfig.h"
#include "tables/BaseGrid.h"

class TModbusGridModel : public TBaseGridModel {
    Q_OBJECT
public:
    enum : int {
        mcSlave = 0,
        mcReg,
        mcRType,
        mcDType,
        mcRev,
        mcPrec,
        mcXdrType,
        mcXdrID,
        mcXdrUnit,
        mcStatus,
        mcCount
    };
    // Letters of the list items, in order.
    static constexpr const char* RTypes = "HI";
    static constexpr const char* DTypes = "IULF";

    explicit TModbusGridModel(TMuxConfig& Config, QObject* Parent = nullptr);

    int Count() const override { return int(Config.ModbusTable.size()); }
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

class TModbusGrid : public TBaseGrid {
    Q_OBJECT
public:
    explicit TModbusGrid(TMuxConfig& Config, QWidget* Parent = nullptr);
};
