/*
 * Presents ModbusTable in ten columns under two group captions. The register-type and data-type
 * columns store letters in the entry but give the list editor the letter's position in RTypes or
 * DTypes as EditRole, so item n and letter n stay paired. The reversed-word-order column is a
 * check box only for the 32-bit data types L and F, and grey otherwise. Status is read-only and
 * coloured by the kind ModbusStatus reports. SetCell parses and bounds each column, throwing
 * EHNXError to refuse a value.
 */
#include "tables/ModbusGrid.h"

#include "tables/TableFields.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <cstring>

namespace {
const char* const Slave = QT_TRANSLATE_NOOP("TGrid", "Modbus Slave");
const char* const Xdr = QT_TRANSLATE_NOOP("TGrid", "XDR Sentence");
// Entries follow the mc enum order, because a column number indexes both this array and the
// switches below.
const TGridColumn ModbusColumns[] = {
    {Slave, "Slv", 30},
    {Slave, "Reg", 48},
    {Slave, "T", 16},
    {Slave, "D", 16},
    {Slave, "R", 16},
    {Slave, "P", 16},
    {Xdr, "T", 16},
    {Xdr, QT_TRANSLATE_NOOP("TGrid", "Transducer ID"), 130},
    {Xdr, "U", 16},
    {Xdr, QT_TRANSLATE_NOOP("TGrid", "Status"), 36},
};

// L and F are the two-register types of the data-type list, the only ones with a word order.
bool IsLong(char DType) {
    return DType == 'L' || DType == 'F';
}

// A zero character gives an empty string, so an unset letter shows a blank cell.
QString Letter(char C) {
    return C ? QString(QLatin1Char(C)) : QString();
}

// Position of C in Letters; -1 for another character.
int PositionOf(const char* Letters, char C) {
    // strchr would find the terminator for a zero character, so zero is excluded first.
    // PositionOf("IULF", 'L') is 2; an unknown 'X' gives -1, which leaves the list editor with no
    // current item.
    const char* At = C ? std::strchr(Letters, C) : nullptr;
    return At ? int(At - Letters) : -1;
}

QColor StatusColour(TModbusStatusKind K) {
    switch (K) {
    case msOk: return {0, 192, 0};
    case msUnknown: return {240, 240, 240};
    case msWarning: return {255, 255, 0};
    case msError: return {255, 128, 0};
    case msFailure: return {255, 0, 0};
    }
    // A value outside the listed kinds returns a default-constructed, invalid colour.
    return {};
}
} // namespace

TModbusGridModel::TModbusGridModel(TMuxConfig& C, QObject* Parent)
    : TBaseGridModel(Parent), Config(C) {}

std::span<const TGridColumn> TModbusGridModel::Columns() const {
    return ModbusColumns;
}

TCellEditor TModbusGridModel::Editor(int Column) const {
    TCellEditor E;
    // Text is the default; a column the switch does not name falls to None, as Rev and Status do.
    E.Kind = TCellEditor::Text;
    switch (Column) {
    case mcSlave:
        E.Allowed = QStringLiteral("[0-9]{0,3}");
        E.MaxLength = 3;
        break;
    case mcReg:
        E.Allowed = QStringLiteral("[0-9]{0,5}");
        E.MaxLength = 5;
        break;
    case mcPrec:
        E.Allowed = QStringLiteral("[0-9]?");
        E.MaxLength = 1;
        break;
    case mcXdrType:
        E.Allowed = QStringLiteral("[A-Z]?");
        E.MaxLength = 1;
        // The delegate raises typed letters, and SetCell raises them again before storing.
        E.Upper = true;
        break;
    case mcXdrUnit:
        E.Allowed = QStringLiteral("[A-Za-z]?");
        E.MaxLength = 1;
        break;
    // No pattern here, only a length; the characters are checked in SetCell.
    case mcXdrID: E.MaxLength = TMuxConfig::XdrIDLen; break;
    case mcRType:
        E.Kind = TCellEditor::List;
        E.Items = {QStringLiteral("H - Holding register"), QStringLiteral("I - Input register")};
        E.ListWidth = 120;
        break;
    case mcDType:
        E.Kind = TCellEditor::List;
        E.Items = {QStringLiteral("I - Signed integer (16-bit/ 1 register)"),
                   QStringLiteral("U - Unsigned integer (16-bit/1 register)"),
                   QStringLiteral("L - Signed Long (32-bit/2 registers)"),
                   QStringLiteral("F - Floating point (32-bit/2 registers)")};
        E.ListWidth = 200;
        break;
    default: E.Kind = TCellEditor::None; break;
    }
    return E;
}

QVariant TModbusGridModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= Count()) return {};
    const TModbus& M = Config.ModbusTable[Index.row()];
    const int Col = Index.column();
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (Col) {
        case mcSlave: return QString::number(M.Slave);
        case mcReg: return QString::number(M.Reg);
        case mcRType:
            // For RType 'I', EditRole gives 1, which selects "I - Input register", while the cell
            // shows "I".
            return Role == Qt::EditRole ? QVariant(PositionOf(RTypes, M.RType)) : Letter(M.RType);
        case mcDType:
            return Role == Qt::EditRole ? QVariant(PositionOf(DTypes, M.DType)) : Letter(M.DType);
        case mcPrec: return QString::number(M.Prec);
        case mcXdrType: return Letter(M.XdrType);
        case mcXdrID: return QString::fromLatin1(M.XdrID);
        case mcXdrUnit: return Letter(M.XdrUnit);
        // Status offers no EditRole value, matching its missing edit flag.
        case mcStatus: return Role == Qt::DisplayRole ? ModbusStatus(M.Status).Text : QVariant();
        default: return {};
        }
    case Qt::CheckStateRole:
        // A 16-bit data type returns no check state, so no box is drawn; only Rev equal to 1 shows
        // checked.
        if (Col == mcRev && IsLong(M.DType)) return M.Rev == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        if (Col == mcStatus) return StatusColour(ModbusStatus(M.Status).Kind);
        // The button colour greys the Rev cell where word order has no meaning.
        if (Col == mcRev && !IsLong(M.DType)) return QApplication::palette().button();
        return {};
    case Qt::TextAlignmentRole:
        if (Col == mcRType || Col == mcDType || Col == mcStatus) return int(Qt::AlignCenter);
        return {};
    case Qt::FontRole:
        // mcPrec to mcXdrUnit spans precision, transducer type, ID and unit.
        if (Col == mcSlave || Col == mcReg || (Col >= mcPrec && Col <= mcXdrUnit)) {
            QFont F(QStringLiteral("Courier"));
            F.setStyleHint(QFont::TypeWriter);
            return F;
        }
        return {};
    default: return {};
    }
}

Qt::ItemFlags TModbusGridModel::flags(const QModelIndex& Index) const {
    Qt::ItemFlags F = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int Col = Index.column();
    if (Col == mcRev) {
        // Only an existing row with an L or F data type gets a check box; the row check keeps the
        // table index in range.
        if (Index.row() < Count() && IsLong(Config.ModbusTable[Index.row()].DType))
            F |= Qt::ItemIsUserCheckable;
    } else if (Col != mcStatus) {
        // Every column but Rev and Status takes an editor, the list columns included.
        F |= Qt::ItemIsEditable;
    }
    return F;
}

void TModbusGridModel::SetCell(const QModelIndex& Index, const QVariant& Value, int Role) {
    TModbus& M = Config.ModbusTable[Index.row()];
    const int Col = Index.column();
    if (Role == Qt::CheckStateRole) {
        // Only Qt::Checked sets Rev to 1; any other state stores 0.
        if (Col == mcRev && IsLong(M.DType)) M.Rev = Value.toInt() == Qt::Checked ? 1 : 0;
        return;
    }
    if (Role != Qt::EditRole) return;
    const QString Text = Value.toString();
    // An empty text stores 0; a single ASCII letter stores that letter. With Upper, " c " becomes
    // 'C'; "ab" or "é" is refused.
    const auto FirstLetter = [&](bool Upper) {
        const QString T = Upper ? Text.trimmed().toUpper() : Text.trimmed();
        if (!T.isEmpty() && !(T.size() == 1 && T[0].isLetter() && T[0].unicode() < 0x80))
            throw EHNXError(QStringLiteral("\"%1\" is not a letter.").arg(T));
        return T.isEmpty() ? char(0) : T[0].toLatin1();
    };
    switch (Col) {
    // Each bound given to TableNumber fits the type the result is cast to, e.g. 65535 for the
    // uint16_t register and 255 for the uint8_t slave.
    case mcSlave: M.Slave = uint8_t(TableNumber(QStringLiteral("Slave"), Text, 255)); break;
    case mcReg: M.Reg = uint16_t(TableNumber(QStringLiteral("Register"), Text, 65535)); break;
    case mcPrec: M.Prec = uint8_t(TableNumber(QStringLiteral("Precision"), Text, 9)); break;
    case mcXdrType: M.XdrType = FirstLetter(true); break;
    case mcXdrUnit: M.XdrUnit = FirstLetter(false); break;
    case mcXdrID:
        // A comma or star would split or end the sentence that stores the entry.
        if (!IsTableText(Text))
            throw EHNXError(QStringLiteral("Transducer ID \"%1\" holds a character that a "
                                           "sentence cannot carry.")
                                .arg(Text));
        // The editor already limits typing to XdrIDLen; left() also cuts a longer value that
        // reaches setData some other way.
        M.XdrID = Text.toLatin1().left(TMuxConfig::XdrIDLen);
        break;
    case mcRType: {
        const int P = Value.toInt();
        // An index outside the two items, such as -1, changes nothing and is not refused.
        if (P >= 0 && P < 2) M.RType = RTypes[P];
        break;
    }
    case mcDType: {
        // The word order stays as it was; it matters again when a 32-bit type returns.
        const int P = Value.toInt();
        if (P >= 0 && P < 4) M.DType = DTypes[P];
        break;
    }
    default: break;
    }
}

// Only the three XDR fields can be emptied. The numeric and list columns return false, so Delete
// leaves them as they are.
bool TModbusGridModel::ClearCell(const QModelIndex& Index) {
    TModbus& M = Config.ModbusTable[Index.row()];
    switch (Index.column()) {
    case mcXdrType: M.XdrType = 0; break;
    case mcXdrID: M.XdrID.clear(); break;
    case mcXdrUnit: M.XdrUnit = 0; break;
    default: return false;
    }
    RowChanged(Index.row());
    return true;
}

void TModbusGridModel::RemoveEntry(int Row) {
    Config.ModbusTable.removeAt(Row);
}

TModbusGrid::TModbusGrid(TMuxConfig& Config, QWidget* Parent)
    : TBaseGrid(new TModbusGridModel(Config), Parent) {
    setObjectName(QStringLiteral("ModbusGrid"));
}
