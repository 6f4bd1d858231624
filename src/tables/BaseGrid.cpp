/*
 * A table framework. TBaseGridModel adapts a subclass's Count, Columns, SetCell and RemoveEntry to
 * Qt's model interface. TGroupHeader draws one caption above each run of neighbouring columns that
 * share a group. TBaseGrid is the view, and it owns the model. When SetCell throws, the message
 * reaches the person through OnError, or, while the view commits an editor, as a tinted editor
 * that stays open with the message as its tool tip. The view keeps row deletion, whole-row
 * selection and the Delete button's state in step.
 */
#include "tables/BaseGrid.h"

#include "nmea/Errors.h"
#include "tables/GridDelegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

// --- model ---------------------------------------------------------------------------------

int TBaseGridModel::rowCount(const QModelIndex& Parent) const {
    // The table is flat: only the invisible root has rows and columns.
    return Parent.isValid() ? 0 : Count();
}

int TBaseGridModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(Columns().size());
}

QString TBaseGridModel::Caption(int Column) const {
    return QCoreApplication::translate("TGrid", Columns()[size_t(Column)].Caption);
}

QVariant TBaseGridModel::headerData(int Section, Qt::Orientation O, int Role) const {
    if (O == Qt::Vertical) {
        // Row headers show 1-based numbers, so row 0 reads "1".
        if (Role == Qt::DisplayRole) return Section + 1;
        if (Role == Qt::ForegroundRole) return QColor(128, 128, 128);
        return {};
    }
    if (Section < 0 || Section >= columnCount()) return {};
    switch (Role) {
    case Qt::DisplayRole: return Caption(Section);
    case Qt::ForegroundRole:
        // Captions of inactive columns are drawn in a lighter grey.
        return CaptionActive(Section) ? QColor(128, 128, 128) : QColor(192, 192, 192);
    case Qt::TextAlignmentRole: return int(Qt::AlignHCenter | Qt::AlignBottom);
    // UserRole carries the column's group key; TGroupHeader reads it to find runs of columns.
    case Qt::UserRole: return QString::fromLatin1(Columns()[size_t(Section)].Group);
    default: return {};
    }
}

bool TBaseGridModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    // Rows at or past Count are refused without calling SetCell.
    if (!Index.isValid() || Index.row() >= Count()) return false;
    try {
        SetCell(Index, Value, Role);
    } catch (const EHNXError& E) {
        // In Quiet mode the message is kept in Refusal for the view to show at the editor, instead
        // of going to OnError.
        if (Quiet)
            Refusal = E.message();
        else
            Report(E.message());
        return false;
    }
    RowChanged(Index.row());
    return true;
}

void TBaseGridModel::Report(const QString& Text) const {
    if (OnError) OnError(Text);
}

void TBaseGridModel::DeleteRow(int Row) {
    if (Row < 0 || Row >= Count()) return;
    // Qt needs beginRemoveRows before the data changes and endRemoveRows after, so that views and
    // selections can adjust their indexes.
    beginRemoveRows({}, Row, Row);
    RemoveEntry(Row);
    endRemoveRows();
}

void TBaseGridModel::RowChanged(int Row) {
    Q_EMIT dataChanged(index(Row, 0), index(Row, columnCount() - 1));
}

void TBaseGridModel::Reset() {
    beginResetModel();
    endResetModel();
}

void TBaseGridModel::ColumnChanged(int Column) {
    // With no rows, index(0, Column) would be invalid, so nothing is emitted.
    if (Count() > 0) Q_EMIT dataChanged(index(0, Column), index(Count() - 1, Column));
}

// --- header --------------------------------------------------------------------------------

TGroupHeader::TGroupHeader(QWidget* Parent) : QHeaderView(Qt::Horizontal, Parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
}

bool TGroupHeader::HasGroups() const {
    // True when any column has a non-empty group; without a model there are none.
    for (int c = 0; model() && c < model()->columnCount(); ++c)
        if (!model()->headerData(c, Qt::Horizontal, Qt::UserRole).toString().isEmpty()) return true;
    return false;
}

QSize TGroupHeader::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    // Two lines when groups are captioned: the group above its columns' captions.
    if (HasGroups()) s.setHeight(qMax(s.height(), 2 * fontMetrics().height() + 8));
    return s;
}

void TGroupHeader::paintEvent(QPaintEvent* Event) {
    QHeaderView::paintEvent(Event);
    if (!model()) return;
    QPainter P(viewport());
    // Group captions take the upper half of the header; the column captions sit in the lower half
    // because headerData aligns them to the bottom.
    const int Half = height() / 2;
    for (int First = 0; First < count();) {
        const QString Group = model()->headerData(First, Qt::Horizontal, Qt::UserRole).toString();
        int Last = First;
        // Last is extended over following columns with the same group, so a group split by another
        // one is drawn twice; for example, groups A, A, B, A give runs 0–1, 2 and 3.
        while (Last + 1 < count() &&
               model()->headerData(Last + 1, Qt::Horizontal, Qt::UserRole).toString() == Group)
            ++Last;
        if (!Group.isEmpty()) {
            const int Left = sectionViewportPosition(First);
            const int Right = sectionViewportPosition(Last) + sectionSize(Last);
            const QRect R(Left, 0, Right - Left, Half);
            P.fillRect(R.adjusted(1, 1, -1, 0), palette().button());
            P.setPen(QColor(160, 160, 160));
            P.drawLine(R.bottomLeft(), R.bottomRight());
            P.setPen(QColor(128, 128, 128));
            // The group's key is its English caption; it is translated only to be drawn.
            const QString Shown =
                QCoreApplication::translate("TGrid", Group.toLatin1().constData());
            // The translated caption is cut with an ellipsis to fit the group's width.
            P.drawText(R, Qt::AlignCenter | Qt::TextSingleLine,
                       P.fontMetrics().elidedText(Shown, Qt::ElideRight, R.width() - 2));
        }
        First = Last + 1;
    }
}

// --- view ----------------------------------------------------------------------------------

TBaseGrid::TBaseGrid(TBaseGridModel* M, QWidget* Parent) : QTableView(Parent), Model(M) {
    // The model becomes a QObject child of the view, so it is deleted together with the grid.
    M->setParent(this);
    // The header is installed before setModel, which then gives the header the model too.
    setHorizontalHeader(new TGroupHeader(this));
    setModel(M);
    setItemDelegate(new TGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any printable key starts editing, as in a spreadsheet.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Every row has a fixed height of one text line plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const auto Cols = M->Columns();
    // The table's widths, widened where this font's caption would not fit.
    const QFontMetrics Caption(horizontalHeader()->font());
    // For example, a column width of 40 with a caption 60 pixels wide gives 68.
    for (int c = 0; c < int(Cols.size()); ++c)
        setColumnWidth(c, qMax(Cols[size_t(c)].Width,
                               Caption.horizontalAdvance(
                                   M->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                                   8));
    // A click on a row's number selects the row as a whole; that is what "Delete" removes.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int Row) { SelectEntry(Row); });
}

void TBaseGrid::SelectEntry(int Row) {
    if (Row < 0 || Row >= Model->Count()) return;
    const QModelIndex First = Model->index(Row, 0);
    // The current index moves to the row's first cell without changing the selection; then the
    // row's cells replace any earlier selection.
    selectionModel()->setCurrentIndex(First, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(First, Model->index(Row, Model->columnCount() - 1)),
                             QItemSelectionModel::ClearAndSelect);
    UpdateDeleteButton();
}

void TBaseGrid::GoToLastEntry() {
    if (Model->Count() == 0) return;
    clearSelection();
    // On the first cell that takes typing.
    int Column = 0;
    // Columns whose editor kind is None are skipped, but the search stops at the last column even
    // if that column takes no typing.
    while (Column + 1 < Model->columnCount() && Model->Editor(Column).Kind == TCellEditor::None)
        ++Column;
    setCurrentIndex(Model->index(Model->Count() - 1, Column));
    scrollTo(currentIndex());
    setFocus();
    UpdateDeleteButton();
}

void TBaseGrid::commitData(QWidget* Editor) {
    // Setting Quiet around the base commit makes setData store a refusal in Refusal instead of
    // reporting it, so the message can be shown at the editor.
    Model->Quiet = true;
    Model->Refusal.clear();
    QTableView::commitData(Editor);
    Model->Quiet = false;
    // RefusedEditor remembers the editor whose text was refused; closeEditor then keeps that
    // editor open.
    RefusedEditor = Model->Refusal.isEmpty() ? nullptr : Editor;
    QPalette P = Editor->palette();
    if (RefusedEditor) {
        P.setColor(QPalette::Base, QColor(255, 200, 200));
        Editor->setPalette(P);
        Editor->setToolTip(Model->Refusal);
        QToolTip::showText(Editor->mapToGlobal(QPoint(0, Editor->height())), Model->Refusal,
                           Editor);
    } else {
        // An accepted commit restores the grid's palette and removes any tool tip left by an
        // earlier refusal.
        Editor->setPalette(palette());
        Editor->setToolTip({});
    }
}

void TBaseGrid::closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) {
    // A refused text stays for correction; Escape gives it up.
    if (Editor && Editor == RefusedEditor && Hint != QAbstractItemDelegate::RevertModelCache) {
        const QWidget* Focus = QApplication::focusWidget();
        // Focus is taken back only when it is nowhere, on the editor or inside the grid, so a
        // click on another widget keeps its focus.
        if (!Focus || Focus == Editor || isAncestorOf(Focus)) {
            Editor->setFocus();
            // The whole refused text is selected so it can be typed over.
            if (auto* Edit = qobject_cast<QLineEdit*>(Editor)) Edit->selectAll();
        }
        return;
    }
    // The refusal is forgotten so that the next editor starts unrefused.
    RefusedEditor = nullptr;
    QTableView::closeEditor(Editor, Hint);
}

bool TBaseGrid::RowSelected() const {
    const QModelIndex C = currentIndex();
    // A row counts as selected only when every column of the current row is selected, as
    // SelectEntry makes it.
    return C.isValid() && selectionModel() && selectionModel()->isRowSelected(C.row(), {});
}

void TBaseGrid::UpdateDeleteButton() {
    // The Delete button is enabled only for an enabled grid with rows and a whole row selected.
    if (DeleteButton) DeleteButton->setEnabled(isEnabled() && Model->Count() > 0 && RowSelected());
}

void TBaseGrid::selectionChanged(const QItemSelection& Selected, const QItemSelection& Deselected) {
    QTableView::selectionChanged(Selected, Deselected);
    UpdateDeleteButton();
}

void TBaseGrid::Delete() {
    if (Model->Count() == 0) return;
    // Without a current index, the first row is deleted.
    const int Row = currentIndex().isValid() ? currentIndex().row() : 0;
    Model->DeleteRow(Row);
    clearSelection();
    // The cursor stays on the same row number, or on the new last row when the last row went; for
    // example, deleting row 4 of 5 leaves it on row 3.
    if (Model->Count() > 0) setCurrentIndex(Model->index(qMin(Row, Model->Count() - 1), 0));
    UpdateDeleteButton();
}

void TBaseGrid::DataChanged() {
    const QModelIndex Was = currentIndex();
    // Reset drops the current index, so the index is read first and restored, clamped to the new
    // row count; for example, row 7 with 5 rows left becomes row 4, and an invalid index gives row
    // 0.
    Model->Reset();
    if (Model->Count() > 0)
        setCurrentIndex(Model->index(qBound(0, Was.row(), Model->Count() - 1),
                                     Was.isValid() ? Was.column() : 0));
    UpdateDeleteButton();
}

void TBaseGrid::keyPressEvent(QKeyEvent* Event) {
    const QModelIndex C = currentIndex();
    // Up and Down commit the editor's text, also on the first and last rows where the
    // cursor cannot move.
    if (state() == EditingState && C.isValid() &&
        (Event->key() == Qt::Key_Up || Event->key() == Qt::Key_Down)) {
        if (QWidget* Editor = indexWidget(C)) {
            // The text is committed first; if it is refused, closeEditor keeps the editor open, so
            // the refused text is not lost.
            commitData(Editor);
            closeEditor(Editor, QAbstractItemDelegate::NoHint);
        }
    }
    if (state() != EditingState && C.isValid()) {
        switch (Event->key()) {
        case Qt::Key_Delete:
            // With a whole row selected, Delete removes the row; otherwise it clears only the
            // current cell.
            if (RowSelected())
                Delete();
            else if (C.row() < Model->Count()) // a row the list no longer has holds nothing
                Model->ClearCell(C);
            Event->accept();
            return;
        case Qt::Key_Space:
            // Shift+Space selects the whole row, as in a spreadsheet; Delete then removes it.
            if (Event->modifiers() & Qt::ShiftModifier) {
                SelectEntry(C.row());
                Event->accept();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter edits an editable cell; a cell that cannot be edited goes to Activate instead.
            if (!edit(C, EditKeyPressed, Event)) Activate(C);
            Event->accept();
            return;
        default: break;
        }
    }
    QTableView::keyPressEvent(Event);
}
