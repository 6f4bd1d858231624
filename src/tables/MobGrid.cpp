/*
 * Presents MOBTable with two columns: the MMSI as fixed-pitch text and an alarm cell that carries
 * only a background colour. The MMSI is the only editable column; SetCell checks its text and
 * throws EHNXError to refuse it, and ClearCell empties it. TMobGrid places the model in a
 * TBaseGrid.
 */
#include "tables/MobGrid.h"

#include "tables/TableFields.h"

#include <QColor>
#include <QFont>

namespace {
// An empty group string leaves the upper header half blank over both columns.
const TGridColumn MobColumns[] = {{"", "MMSI", 80}, {"", "AL", 16}};
} // namespace

TMobGridModel::TMobGridModel(TMuxConfig& C, QObject* Parent) : TBaseGridModel(Parent), Config(C) {}

std::span<const TGridColumn> TMobGridModel::Columns() const {
    return MobColumns;
}

TCellEditor TMobGridModel::Editor(int Column) const {
    TCellEditor E;
    if (Column == mcMMSI) {
        E.Kind = TCellEditor::Text;
        E.Allowed = QStringLiteral("[0-9]{0,9}");
        // The editor lets up to MaxLength digits be typed. Whether the length is complete is
        // checked only in SetCell, so a short entry is refused on commit, not while typing.
        E.MaxLength = TMuxConfig::MMSILen;
    }
    return E;
}

QVariant TMobGridModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= Count()) return {};
    const TMob& M = Config.MOBTable[Index.row()];
    switch (Role) {
    case Qt::DisplayRole:
    // EditRole returns the stored text itself, which the delegate compares with the editor's text
    // before writing.
    case Qt::EditRole: return Index.column() == mcMMSI ? QString::fromLatin1(M.MMSI) : QVariant();
    case Qt::BackgroundRole:
        if (Index.column() == mcAlarm)
            return M.Status == 'A' ? QColor(255, 0, 0) : QColor(Qt::white);
        return {};
    case Qt::FontRole:
        if (Index.column() == mcMMSI) {
            QFont F(QStringLiteral("Courier"));
            F.setStyleHint(QFont::TypeWriter);
            return F;
        }
        return {};
    default: return {};
    }
}

Qt::ItemFlags TMobGridModel::flags(const QModelIndex& Index) const {
    Qt::ItemFlags F = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Index.column() == mcMMSI) F |= Qt::ItemIsEditable;
    return F;
}

void TMobGridModel::SetCell(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (Role != Qt::EditRole || Index.column() != mcMMSI) return;
    const QString Text = Value.toString().trimmed();
    // The multiplexer holds only whole MMSIs; an empty one may wait to be filled in.
    bool Digits = true;
    // QChar::isDigit also accepts non-ASCII decimal digits; the check below 0x80 keeps only 0 to
    // 9, which toLatin1 stores unchanged.
    for (QChar c : Text)
        Digits = Digits && c.isDigit() && c.unicode() < 0x80;
    // An empty text passes and clears the MMSI. "12345" is refused because it is digits but not
    // MMSILen of them, and "12a" is refused for the letter.
    if (!Digits || (!Text.isEmpty() && Text.size() != TMuxConfig::MMSILen))
        throw EHNXError(QStringLiteral("MMSI \"%1\" is not 9 digits.").arg(Text));
    Config.MOBTable[Index.row()].MMSI = Text.toLatin1();
}

bool TMobGridModel::ClearCell(const QModelIndex& Index) {
    if (Index.column() != mcMMSI) return false;
    Config.MOBTable[Index.row()].MMSI.clear();
    // The cell changed outside setData, so RowChanged has the row drawn again.
    RowChanged(Index.row());
    return true;
}

void TMobGridModel::RemoveEntry(int Row) {
    Config.MOBTable.removeAt(Row);
}

TMobGrid::TMobGrid(TMuxConfig& Config, QWidget* Parent)
    : TBaseGrid(new TMobGridModel(Config), Parent) {
    setObjectName(QStringLiteral("MobGrid"));
}
