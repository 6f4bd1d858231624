/*
 * Shows the device list as a table through a model that reads the TN2KDeviceList in place and
 * keeps no copy, so each change to the list must be followed by DataChanged, which resets the
 * model. The model paints one row, HighlightRow, in the highlight colours itself. The view keeps
 * Qt's selection off and passes the current row to the model whenever it moves or the owner turns
 * highlighting on or off. Column widths start from ColWidths, widened by StartWidth where the font
 * needs it.
 */
#include "n2k/N2KGrid.h"

#include <QHeaderView>
#include <algorithm>

const int TN2KGridModel::ColWidths[ColCount] = {150, 200, 150, 88, 48, 25, 25, 25};
const char* const TN2KGridModel::Captions[ColCount] = {
    "Manufacturer", "Model ID", "Serial No.", "Version", "LE (mA)", "SA", "DI", "SI"};

// The product fields on light blue, the changeable numbers on white.
static const QColor InfoBackground(224, 239, 248);
// The header in white on the hot-light blue.
static const QColor HeaderBackground(0, 102, 204);

TN2KGridModel::TN2KGridModel(const TN2KDeviceList& List, QObject* Parent)
    : QAbstractTableModel(Parent), List(List) {}

int TN2KGridModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : List.Count();
}

int TN2KGridModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : ColCount;
}

QString TN2KGridModel::CellText(const TDeviceInfo& D, int Col) const {
    switch (Col) {
    case 0: return List.Manufacturer(D);
    case 1: return QString::fromLatin1(D.ModelID);
    case 2: return QString::fromLatin1(D.SerialNo);
    case 3: return QString::fromLatin1(D.SwVersion);
    // LEN counts units of 50 mA, so a LEN of 3 shows as "150".
    case 4: return QString::number(unsigned(D.LEN) * 50);
    case 5: return QString::number(D.SA);
    case 6: return QString::number(NameDevInstance(D.Name));
    case 7: return QString::number(NameSysInstance(D.Name));
    }
    return {};
}

QVariant TN2KGridModel::data(const QModelIndex& Index, int Role) const {
    // The row check covers a view that asks before Reset, after the list has already shrunk.
    if (!Index.isValid() || Index.row() >= List.Count()) return {};
    const bool Highlighted = Index.row() == HighlightRow;
    switch (Role) {
    case Qt::DisplayRole:
    // The tooltip repeats the cell text, so a value cut off by a narrow column can still be read.
    case Qt::ToolTipRole: return CellText(*List.Devices()[Index.row()], Index.column());
    case Qt::BackgroundRole:
        if (Highlighted) return QPalette().color(QPalette::Highlight);
        return Index.column() <= 4 ? InfoBackground : QColor(Qt::white);
    case Qt::ForegroundRole:
        return QPalette().color(Highlighted ? QPalette::HighlightedText : QPalette::WindowText);
    }
    return {};
}

QVariant TN2KGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= ColCount) return {};
    if (Role == Qt::DisplayRole) return QString(Captions[Section]);
    return {};
}

// Nothing changes inside the model between the two calls. The list changed outside it, and the
// reset makes every view read its rows and cells again.
void TN2KGridModel::Reset() {
    beginResetModel();
    endResetModel();
}

void TN2KGridModel::SetHighlightRow(int Row) {
    if (Row == HighlightRow) return;
    const int Old = HighlightRow;
    HighlightRow = Row;
    // Both rows repaint: the one losing the colours and the one getting them. -1 or a row past the
    // end is skipped, so moving from row 2 to row 5 emits dataChanged for rows 2 and 5.
    for (int R : {Old, Row})
        if (R >= 0 && R < rowCount()) Q_EMIT dataChanged(index(R, 0), index(R, ColCount - 1));
}

TN2KGrid::TN2KGrid(const TN2KDeviceList& List, QWidget* Parent)
    : QTableView(Parent), List(List), Model(new TN2KGridModel(List, this)) {
    setObjectName("N2KGrid");
    setModel(Model);
    // The model draws the chosen row itself; Qt's own selection would show it always.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStyleSheet(
        QString("QHeaderView::section { color: white; background-color: %1; padding: 1px 3px;"
                " border: 0px; border-right: 1px solid white; }")
            .arg(HeaderBackground.name()));
    for (int c = 0; c < TN2KGridModel::ColCount; ++c)
        setColumnWidth(c, StartWidth(c));
}

int TN2KGrid::StartWidth(int Col) const {
    const int Caption =
        horizontalHeader()->fontMetrics().horizontalAdvance(TN2KGridModel::Captions[Col]) + 10;
    // For the SA, DI and SI columns the set 25 can be too narrow. If "255" is 20 pixels wide in
    // the font, Number is 30 and wins unless the caption is wider still.
    const int Number = fontMetrics().horizontalAdvance("255") + 10;
    return std::max({TN2KGridModel::ColWidths[Col], Caption, Number});
}

int TN2KGrid::FullWidth() const {
    int W = 21;
    for (int c = 0; c < TN2KGridModel::ColCount; ++c)
        W += StartWidth(c);
    return W;
}

void TN2KGrid::DataChanged() {
    const int Row = CurrentDevice();
    // Row and column are read before the reset, which clears the current index. With no current
    // cell the column is -1 and becomes 0.
    const int Col = qMax(currentIndex().column(), 0);
    Model->Reset();
    // Without scrolling: the scan redraws the list many times while the user reads it.
    if (Model->rowCount() > 0)
        setCurrentIndex(Model->index(qBound(0, Row, Model->rowCount() - 1), Col));
    // Brings the model's highlight row in line with the current row, which is -1 when the list is
    // now empty.
    ShowHighlight();
}

int TN2KGrid::CurrentDevice() const {
    const QModelIndex I = currentIndex();
    return I.isValid() && I.row() < Model->rowCount() ? I.row() : -1;
}

void TN2KGrid::SetCurrentDevice(int Device) {
    if (Device < 0 || Device >= Model->rowCount()) return;
    const int Col = qMax(currentIndex().column(), 0);
    setCurrentIndex(Model->index(Device, Col));
    scrollTo(currentIndex());
}

void TN2KGrid::SelectRowByName(TName Name) {
    const QList<PDeviceInfo>& Devices = List.Devices();
    // Searching from the end makes the last matching device win when several match.
    for (int i = int(Devices.size()) - 1; i >= 0; --i)
        if (SameDevice(Devices[i]->Name, Name)) {
            SetCurrentDevice(i);
            return;
        }
}

void TN2KGrid::SetHighlight(bool On) {
    Highlight = On;
    ShowHighlight();
}

void TN2KGrid::currentChanged(const QModelIndex& Current, const QModelIndex& Previous) {
    QTableView::currentChanged(Current, Previous);
    ShowHighlight();
}

void TN2KGrid::ShowHighlight() {
    // -1 takes the colours off every row while highlighting is off.
    Model->SetHighlightRow(Highlight ? CurrentDevice() : -1);
}
