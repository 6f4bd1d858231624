#pragma once
// TBaseGrid: the table view that the routing, Modbus and AIS MOB editors share, over a
// TBaseGridModel, the table model of one of the configuration model's lists.
//
// One row per entry; the vertical header numbers the rows, and selecting a whole row (a
// click on its number) enables the tab's "Delete" button. Column captions sit in the lower
// half of the header, a group caption spans its columns in the upper half. Columns start at
// their table's widths; the user may widen them.
//
// Keyboard: arrows move, Enter or F2 edits the current cell (typing starts editing too),
// Enter, Up or Down commit, Escape leaves the editor unchanged, Space toggles a check box,
// Shift+Space selects the row, Delete removes the selected row or empties the current cell
// where the column allows.
//
// A value the model refuses (a number that does not fit) keeps its editor open with the
// text the person typed, coloured, and the reason as the editor's tip; the cell keeps its
// value until the text is corrected, or Escape gives up. A refusal outside an editor is
// reported through OnError.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <span>

class QAbstractButton;

// How a column's cells are edited.
struct TCellEditor {
    enum TKind : uint8_t { None, Text, List } Kind = None;
    QString Allowed;   // Text: a regular expression the whole text must match
    int MaxLength = 0; // Text
    bool Upper = false;
    QStringList Items; // List: item n stands for the value n
    int ListWidth = 0; // List: width of the open list
};

struct TGridColumn {
    const char* Group; // caption over this column and its neighbours of the same group
    const char* Caption;
    int Width;
};

class TBaseGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant headerData(int Section, Qt::Orientation O, int Role) const override;
    // Refusals end here: OnError is told, the value stays.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;

    virtual int Count() const = 0;
    virtual std::span<const TGridColumn> Columns() const = 0;
    virtual TCellEditor Editor(int Column) const {
        (void)Column;
        return {};
    }
    // The grid's Delete: the entry leaves the list without the model's notification.
    void DeleteRow(int Row);
    // Delete pressed in a cell: empties its value; false when the column has none to empty.
    virtual bool ClearCell(const QModelIndex& Index) {
        (void)Index;
        return false;
    }
    // The list changed as a whole (the configuration model's notification).
    void Reset();
    // Every cell of Column is to be drawn again (e.g. the device list changed).
    void ColumnChanged(int Column);

    std::function<void(const QString&)> OnError;
    // Tells OnError.
    void Report(const QString& Text) const;
    // While set (an editor commits), a refusal goes into Refusal instead of OnError.
    bool Quiet = false;
    QString Refusal;

protected:
    virtual void RemoveEntry(int Row) = 0;
    // Stores Value; raises EHNXError with the user's text to refuse it.
    virtual void SetCell(const QModelIndex& Index, const QVariant& Value, int Role) = 0;
    // A caption of the header's second line in grey, or silver for an absent feature.
    virtual bool CaptionActive(int Column) const {
        (void)Column;
        return true;
    }
    virtual QString Caption(int Column) const;
    // After a change made outside setData (a cleared cell): the row is drawn again.
    void RowChanged(int Row);
};

// Column captions in the lower half, group captions across their columns in the upper.
class TGroupHeader : public QHeaderView {
public:
    explicit TGroupHeader(QWidget* Parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool HasGroups() const;
};

class TBaseGrid : public QTableView {
    Q_OBJECT
public:
    TBaseGrid(TBaseGridModel* Model, QWidget* Parent);

    TBaseGridModel* GridModel() const { return Model; }
    // The tab's "Delete" button: enabled while a whole row is selected.
    QPointer<QAbstractButton> DeleteButton;
    // Removes the entry of the current row.
    void Delete();
    // The list changed: rows follow it, the "Delete" button goes off.
    void DataChanged();
    // Whether the current row is selected as a whole (its number was clicked).
    bool RowSelected() const;
    // Selects entry Row as a whole, as a click on its number does.
    void SelectEntry(int Row);
    // After the tab's Add: the cursor on the last (new) entry's first cell that takes typing,
    // the grid focused.
    void GoToLastEntry();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void commitData(QWidget* Editor) override;
    void closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) override;
    void selectionChanged(const QItemSelection& Selected,
                          const QItemSelection& Deselected) override;
    // Enter on a cell without a text or list editor; the route grid's Device column.
    virtual bool Activate(const QModelIndex& Index) {
        (void)Index;
        return false;
    }

private:
    void UpdateDeleteButton();
    TBaseGridModel* Model;
    QPointer<QWidget> RefusedEditor; // its last commit was refused: it stays open
};
