#pragma once
// The routing table editor: TRouteGridModel over TMuxConfig::RoutingTable and its view.
//
// Columns: inputs 1..4, conversions, host and NMEA 2000 as check boxes, the NMEA 2000
// device, the sentence address, the divisor, outputs 1, 2, SeaTalk, host and WiFi as check
// boxes. Flags say what the connected multiplexer offers: without NMEA 2000 the "N" and
// "Device" columns are hidden; a check box the multiplexer does not offer is an empty,
// greyed cell that cannot be ticked. Clearing the "N" input removes the entry's device.
//
// The Device column chooses through ChooseDevice (double click or Enter): given the
// entry's NAME, it returns true with the chosen device's NAME and address. Until a device
// list window fills it, choosing says that the list is not available.

#include "config/MuxConfig.h"
#include "n2k/N2KDevice.h"
#include "tables/BaseGrid.h"

// What the connected multiplexer offers; bit n for flag n.
enum TFlag : uint8_t { gfSeaTalk = 0, gfN2K = 1, gfOut2 = 2, gfIn4 = 3, gfWiFi = 4 };
using TFlags = uint8_t;
constexpr TFlags FlagBit(TFlag F) {
    return TFlags(1u << F);
}

class TRouteGridModel : public TBaseGridModel {
    Q_OBJECT
public:
    // Model columns.
    enum : int {
        rcIn1 = 0,
        rcIn2,
        rcIn3,
        rcIn4,
        rcConv,
        rcHost,
        rcN2K,
        rcDevice,
        rcSentence,
        rcDiv,
        rcOut1,
        rcOut2,
        rcOutST,
        rcOutPC,
        rcOutW,
        rcCount
    };

    explicit TRouteGridModel(TMuxConfig& Config, QObject* Parent = nullptr);

    int Count() const override { return int(Config.RoutingTable.size()); }
    std::span<const TGridColumn> Columns() const override;
    TCellEditor Editor(int Column) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    bool ClearCell(const QModelIndex& Index) override;

    TFlags Flags() const { return FFlags; }
    void SetFlags(TFlags F);
    bool Has(TFlag F) const { return FFlags & FlagBit(F); }

    // The device of a NAME in the NMEA 2000 device list; null when it is not listed.
    std::function<const TDeviceInfo*(TName)> DeviceInfo;
    // Sets the chosen device into entry Row: its NAME and address, and the "N" input.
    void SetDevice(int Row, TName Name, uint8_t SA);
    TName NameOf(int Row) const;

Q_SIGNALS:
    void FlagsChanged();

protected:
    void RemoveEntry(int Row) override;
    void SetCell(const QModelIndex& Index, const QVariant& Value, int Role) override;
    bool CaptionActive(int Column) const override;
    QString Caption(int Column) const override;

private:
    // The bit a check-box column shows: in Inputs (Route false) or Route; -1 for others.
    static int BitOf(int Column, bool& InRoute);
    bool Offered(int Column) const;
    QString ModelID(TName Name) const;
    bool Listed(TName Name) const;

    TMuxConfig& Config;
    TFlags FFlags = FlagBit(gfOut2) | FlagBit(gfIn4);
};

class TRouteGrid : public TBaseGrid {
    Q_OBJECT
public:
    explicit TRouteGrid(TMuxConfig& Config, QWidget* Parent = nullptr);

    TRouteGridModel* Routes() const { return static_cast<TRouteGridModel*>(GridModel()); }
    TFlags Flags() const { return Routes()->Flags(); }
    void SetFlags(TFlags F) { Routes()->SetFlags(F); }

    // Given the entry's NAME: true with the chosen device's NAME and source address.
    std::function<bool(TName Current, TName& Name, uint8_t& SA)> ChooseDevice;
    // The Device cell of Row: choose its device.
    void ChooseDeviceFor(int Row);

protected:
    bool Activate(const QModelIndex& Index) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    void ShowColumns();
};
