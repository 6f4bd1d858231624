/*
 * Presents RoutingTable. Each entry's Inputs and Route bit words appear as check-box columns
 * through the column-to-bit table in BitOf; Sentence and Div take text editors, and Device shows
 * the NMEA 2000 source picked through the ChooseDevice callback and looked up through DeviceInfo.
 * The model's feature flags decide which check columns are offered, greyed or recaptioned.
 * SetFlags redraws header and cells and emits FlagsChanged, on which the view shows or hides the
 * NMEA 2000 columns.
 */
#include "tables/RouteGrid.h"

#include "tables/TableFields.h"

#include <QApplication>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>

namespace {
const char* const Inputs = QT_TRANSLATE_NOOP("TGrid", "Inputs");
const char* const Sources = QT_TRANSLATE_NOOP("TGrid", "NMEA 2000 Sources");
const char* const Outputs = QT_TRANSLATE_NOOP("TGrid", "Outputs");
// Order must match the rc enum, which also indexes BitOf's table. The empty group over Sentence
// and Div splits the caption into Inputs, Sources and Outputs.
const TGridColumn RouteColumns[] = {
    {Inputs, "1", 16},
    {Inputs, "2", 16},
    {Inputs, "3", 16},
    {Inputs, "4", 16},
    {Inputs, "C", 16},
    {Inputs, "H", 16},
    {Sources, "N", 16},
    {Sources, QT_TRANSLATE_NOOP("TGrid", "Device"), 120},
    {"", QT_TRANSLATE_NOOP("TGrid", "Sentence"), 55},
    {"", QT_TRANSLATE_NOOP("TGrid", "Div"), 21},
    {Outputs, "1", 16},
    {Outputs, "2", 16},
    {Outputs, "ST", 16},
    {Outputs, "PC", 16},
    {Outputs, "W", 16},
};

QFont ValueFont() {
    QFont F(QStringLiteral("Courier"));
    F.setStyleHint(QFont::TypeWriter);
    return F;
}
} // namespace

TRouteGridModel::TRouteGridModel(TMuxConfig& C, QObject* Parent)
    : TBaseGridModel(Parent), Config(C) {}

std::span<const TGridColumn> TRouteGridModel::Columns() const {
    return RouteColumns;
}

int TRouteGridModel::BitOf(int Column, bool& InRoute) {
    // rcN2K (column 6) maps to bit 7 of Inputs, the 0x80 that SetCell and SetDevice use; rcOutPC
    // (column 13) maps to bit 5 of Route, rcOutW to bit 4. Device, Sentence and Div get -1, so
    // they have no check box. Outputs reuse bit numbers because they live in the other word.
    static constexpr int Bits[rcCount] = {0, 1, 2, 3, 4, 5, 7, -1, -1, -1, 0, 1, 2, 5, 4};
    // Columns from rcOut1 on read Route; earlier ones read Inputs.
    InRoute = Column >= rcOut1;
    // A column outside the table gives -1, like a column without a bit.
    return Column >= 0 && Column < rcCount ? Bits[Column] : -1;
}

bool TRouteGridModel::Offered(int Column) const {
    switch (Column) {
    case rcIn4: return Has(gfIn4);
    case rcOut2: return Has(gfOut2);
    case rcOutST: return Has(gfSeaTalk);
    case rcOutW: return Has(gfWiFi);
    default: return true;
    }
}

bool TRouteGridModel::CaptionActive(int Column) const {
    return Offered(Column);
}

QString TRouteGridModel::Caption(int Column) const {
    // With the SeaTalk feature the first input column is captioned "ST" instead of "1".
    if (Column == rcIn1 && Has(gfSeaTalk)) return QStringLiteral("ST");
    return TBaseGridModel::Caption(Column);
}

bool TRouteGridModel::Listed(TName Name) const {
    // Name 0 means no device; an unset DeviceInfo callback or a null result counts as not listed.
    return Name != 0 && DeviceInfo && DeviceInfo(Name);
}

TName TRouteGridModel::NameOf(int Row) const {
    return Row >= 0 && Row < Count() ? Config.RoutingTable[Row].Name : 0;
}

QString TRouteGridModel::ModelID(TName Name) const {
    const TDeviceInfo* D = Name != 0 && DeviceInfo ? DeviceInfo(Name) : nullptr;
    return D ? QString::fromLatin1(D->ModelID) : QString();
}

TCellEditor TRouteGridModel::Editor(int Column) const {
    TCellEditor E;
    if (Column == rcSentence) {
        E.Kind = TCellEditor::Text;
        E.Allowed = QStringLiteral("[A-Z0-9]{0,5}");
        E.MaxLength = TMuxConfig::AddressLen;
        E.Upper = true;
    } else if (Column == rcDiv) {
        E.Kind = TCellEditor::Text;
        E.Allowed = QStringLiteral("[0-9]{0,2}");
        E.MaxLength = 2;
    }
    return E;
}

QVariant TRouteGridModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= Count()) return {};
    const TRoute& R = Config.RoutingTable[Index.row()];
    const int Col = Index.column();
    bool InRoute = false;
    const int Bit = BitOf(Col, InRoute);
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (Col == rcSentence) return QString::fromLatin1(R.Address);
        // A divisor of 0 shows an empty cell.
        if (Col == rcDiv) return R.Divisor ? QString::number(R.Divisor) : QString();
        if (Col == rcDevice && R.Name != 0 && Role == Qt::DisplayRole)
            return Listed(R.Name) ? ModelID(R.Name) : QStringLiteral("???");
        return {};
    case Qt::CheckStateRole:
        // An option that is not offered gets no check state and so no box; its stored bit is kept
        // and shown grey instead.
        if (Bit < 0 || !Offered(Col)) return {};
        return ((InRoute ? R.Route : R.Inputs) >> Bit) & 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        if (Bit >= 0 && !Offered(Col)) return QApplication::palette().button();
        if (Col == rcDevice && R.Name != 0 && !Listed(R.Name))
            return QApplication::palette().button();
        return {};
    case Qt::ToolTipRole:
        if (Col == rcDevice) return ModelID(R.Name);
        return {};
    case Qt::FontRole:
        if (Col == rcSentence || Col == rcDiv) return ValueFont();
        return {};
    case Qt::TextAlignmentRole:
        if (Col == rcDiv) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

Qt::ItemFlags TRouteGridModel::flags(const QModelIndex& Index) const {
    Qt::ItemFlags F = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    bool InRoute = false;
    const int Col = Index.column();
    if (BitOf(Col, InRoute) >= 0 && Offered(Col)) F |= Qt::ItemIsUserCheckable;
    if (Col == rcSentence || Col == rcDiv) F |= Qt::ItemIsEditable;
    return F;
}

void TRouteGridModel::SetCell(const QModelIndex& Index, const QVariant& Value, int Role) {
    TRoute& R = Config.RoutingTable[Index.row()];
    const int Col = Index.column();
    bool InRoute = false;
    const int Bit = BitOf(Col, InRoute);
    if (Role == Qt::CheckStateRole && Bit >= 0) {
        // An option the multiplexer does not offer is not changed unseen.
        if (!Offered(Col)) return;
        const bool On = Value.toInt() == Qt::Checked;
        uint16_t& Word = InRoute ? R.Route : R.Inputs;
        // E.g. checking rcOutPC on a Route of 0x0003 sets bit 5, giving 0x0023; unchecking clears
        // that bit alone.
        Word = On ? uint16_t(Word | (1u << Bit)) : uint16_t(Word & ~(1u << Bit));
        // Without the NMEA 2000 input the entry is tied to no device.
        if (!InRoute && !(R.Inputs & 0x80)) {
            R.Name = 0;
            R.SA = 255;
        }
        return;
    }
    if (Role != Qt::EditRole) return;
    if (Col == rcSentence) {
        const QString Text = Value.toString().trimmed().toUpper();
        // A space is refused here in addition to what IsTableText rejects; the text is trimmed and
        // upper-cased first.
        if (!IsTableText(Text) || Text.contains(QLatin1Char(' ')))
            throw EHNXError(tr("Sentence \"%1\" is not a sentence address.").arg(Text));
        R.Address = Text.toLatin1().left(TMuxConfig::AddressLen);
    } else if (Col == rcDiv) {
        R.Divisor =
            static_cast<uint8_t>(TableNumber(QStringLiteral("Div"), Value.toString(), 99, true));
    }
}

bool TRouteGridModel::ClearCell(const QModelIndex& Index) {
    TRoute& R = Config.RoutingTable[Index.row()];
    // Only Device and Div can be emptied; any other column returns false so Delete does nothing
    // there.
    if (Index.column() == rcDevice) {
        // The "N" input stays: the entry then takes the sentence from any NMEA 2000 device.
        R.Name = 0;
        R.SA = 255;
    } else if (Index.column() == rcDiv) {
        R.Divisor = 0;
    } else {
        return false;
    }
    RowChanged(Index.row());
    return true;
}

// An out-of-range row is ignored. Choosing a device also sets the N input bit, so the entry reads
// from NMEA 2000.
void TRouteGridModel::SetDevice(int Row, TName Name, uint8_t SA) {
    if (Row < 0 || Row >= Count()) return;
    TRoute& R = Config.RoutingTable[Row];
    R.Name = Name;
    R.SA = SA;
    R.Inputs |= 0x80;
    RowChanged(Row);
}

void TRouteGridModel::RemoveEntry(int Row) {
    Config.RoutingTable.removeAt(Row);
}

void TRouteGridModel::SetFlags(TFlags F) {
    // Unchanged flags emit nothing. Otherwise every caption and cell is redrawn, since captions,
    // check boxes and grey backgrounds all depend on the flags.
    if (F == FFlags) return;
    FFlags = F;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, rcCount - 1);
    // With no rows there is no valid index range to report, so only the header signal is sent.
    if (Count() > 0) Q_EMIT dataChanged(index(0, 0), index(Count() - 1, rcCount - 1));
    Q_EMIT FlagsChanged();
}

// --- view ----------------------------------------------------------------------------------

TRouteGrid::TRouteGrid(TMuxConfig& Config, QWidget* Parent)
    : TBaseGrid(new TRouteGridModel(Config), Parent) {
    setObjectName(QStringLiteral("RouteGrid"));
    // The connection keeps column visibility following later flag changes; the direct call sets it
    // for the current flags.
    connect(Routes(), &TRouteGridModel::FlagsChanged, this, [this] { ShowColumns(); });
    ShowColumns();
}

void TRouteGrid::ShowColumns() {
    const bool N2K = Routes()->Has(gfN2K);
    setColumnHidden(TRouteGridModel::rcN2K, !N2K);
    setColumnHidden(TRouteGridModel::rcDevice, !N2K);
    // The header's viewport is repainted so the group captions span the columns that remain
    // visible.
    horizontalHeader()->viewport()->update();
}

void TRouteGrid::ChooseDeviceFor(int Row) {
    if (Row < 0 || Row >= Routes()->Count()) return;
    // Without a ChooseDevice callback the user is told through OnError and the entry stays as it
    // is.
    if (!ChooseDevice) {
        Routes()->Report(QStringLiteral("The NMEA 2000 device list is not available in this "
                                        "version of HNX-Config3."));
        return;
    }
    TName Name = 0;
    uint8_t SA = 255;
    // The current name is passed in; a false result or Name 0 leaves the entry unchanged.
    if (ChooseDevice(Routes()->NameOf(Row), Name, SA) && Name != 0)
        Routes()->SetDevice(Row, Name, SA);
}

bool TRouteGrid::Activate(const QModelIndex& Index) {
    // Any other column returns false, so the base grid treats Enter there as usual.
    if (Index.column() != TRouteGridModel::rcDevice || Index.row() >= Routes()->Count())
        return false;
    ChooseDeviceFor(Index.row());
    return true;
}

void TRouteGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
    const QModelIndex I = indexAt(Event->position().toPoint());
    // A left double click on Device makes it current and opens the chooser; any other double click
    // goes to the base view.
    if (Event->button() == Qt::LeftButton && I.column() == TRouteGridModel::rcDevice) {
        setCurrentIndex(I);
        ChooseDeviceFor(I.row());
        Event->accept();
        return;
    }
    TBaseGrid::mouseDoubleClickEvent(Event);
}
