#pragma once
// TN2KGrid: the devices of the NMEA 2000 device list as a read-only table, one row per
// device in Devices() order (row i shows device i; the captions are the header, not a row).
// The current row is drawn in the highlight colours only while the owner says a device is
// chosen, so that a list opened for viewing shows no choice it did not make.

#include "n2k/N2KDeviceList.h"

#include <QAbstractTableModel>
#include <QTableView>

class TN2KGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColCount = 8;
    static const int ColWidths[ColCount];
    static const char* const Captions[ColCount];

    explicit TN2KGridModel(const TN2KDeviceList& List, QObject* Parent = nullptr);

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

    // The text of a cell.
    QString CellText(const TDeviceInfo& D, int Col) const;
    void Reset();
    void SetHighlightRow(int Row);

private:
    const TN2KDeviceList& List;
    int HighlightRow = -1;
};

class TN2KGrid : public QTableView {
    Q_OBJECT
public:
    explicit TN2KGrid(const TN2KDeviceList& List, QWidget* Parent = nullptr);

    // The device list changed: redraw, keeping the current row where it still exists.
    void DataChanged();
    // The device index of the current row, -1 when there is none.
    int CurrentDevice() const;
    void SetCurrentDevice(int Device);
    // The last listed device that is Name's device whatever its instances becomes current;
    // with none the current row stays.
    void SelectRowByName(TName Name);
    // Whether the current row shows in the highlight colours.
    void SetHighlight(bool On);
    int DeviceRows() const { return Model->rowCount(); }
    TN2KGridModel* GridModel() const { return Model; }
    // A column's starting width: the set width, or wider when the font needs it for the
    // caption or a three-digit number.
    int StartWidth(int Col) const;
    // The width that shows every column and a scroll bar.
    int FullWidth() const;

protected:
    void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;

private:
    void ShowHighlight();

    const TN2KDeviceList& List;
    TN2KGridModel* Model;
    bool Highlight = false;
};
