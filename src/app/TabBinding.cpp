/*
 * Binds configuration controls to the model by objectName. ControlRows pairs each list or edit
 * with a field name, and ListGroups tells how a list change continues once its group is sent.
 * TNamedControls indexes a page's controls in one walk for the refresh and bind loops. A user
 * change goes through ListChanged or BitClicked: the controls are copied into the model,
 * Session->SendGroup sends the group, and for some groups RefreshAll redraws every tab.
 */
#include "app/TabBinding.h"
#include "protocol/SettingRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPalette>
#include <QStackedWidget>
#include <QTabWidget>
#include <cstring>

namespace {

// ListChanged walks these rows in order, and FieldOfControl returns the first row whose control
// name matches.
constexpr TControlField ControlRows[] = {
    {"cbPrioTimeout", "PrioTimeout"},
    {"cbBaudIn1", "BaudIn1"},
    {"cbBaudIn2", "BaudIn2"},
    {"cbBaudIn3", "BaudIn3"},
    {"cbBaudIn4", "BaudIn4Out1"},
    {"cbBaudOut1", "BaudIn4Out1"}, // one port speed for input 4 and output 1
    {"cbBaudOut2", "BaudOut2"},
    {"edtTalkID1", "TalkID1"},
    {"edtTalkID2", "TalkID2"},
    {"edtTalkID3", "TalkID3"},
    {"edtTalkID4", "TalkID4"},
    {"edtTalkIDConv", "TalkIDConv"},
    {"edtUniqueID", "UID"},
    {"cbModeOut1", "ModeOut1"},
    {"cbModeOut2", "ModeOut2"},
    {"cbModeIn1", "ModeIn1"},
    {"cbModeIn2", "ModeIn2"},
    {"cbModeIn3", "ModeIn3"},
    {"cbModeIn4", "ModeIn4"},
    {"cbPrioIn1", "PrioIn1"},
    {"cbPrioIn2", "PrioIn2"},
    {"cbPrioIn3", "PrioIn3"},
    {"cbPrioIn4", "PrioIn4"},
    {"cbPrioN2K", "PrioN2K"},
    {"cbModbusMode", "ModbusMode"},
    {"edtMbSlaveAddr", "ModbusSlvAddr"},
    {"cbDevFuncHost", "DevFuncHost"},
    {"cbDevFuncIn1", "DevFuncIn1"},
    {"cbDevFuncIn2", "DevFuncIn2"},
    {"cbDevFuncIn3", "DevFuncIn3"},
    {"cbDevFuncIn4", "DevFuncIn4"},
    {"cbDevFuncConv", "DevFuncConv"},
    {"edtSAHost", "SAHost"},
    {"edtSAIn1", "SAIn1"},
    {"edtSAIn2", "SAIn2"},
    {"edtSAIn3", "SAIn3"},
    {"edtSAIn4", "SAIn4"},
    {"edtSAConv", "SAConv"},
    {"edtDIHost", "DIHost"},
    {"edtDIIn1", "DIIn1"},
    {"edtDIIn2", "DIIn2"},
    {"edtDIIn3", "DIIn3"},
    {"edtDIIn4", "DIIn4"},
    {"edtDIConv", "DIConv"},
};

// How a list's change goes on after the group was sent.
struct TListGroup {
    TConfigGroupId Group;
    // True means the list's handler is skipped while the session is Updating. Lists whose group is
    // not in ListGroups are unguarded and never trigger a refresh.
    bool Guarded;
    bool Refresh; // every tab again: the change moves visibilities or enabled states
};
constexpr TListGroup ListGroups[] = {
    {cgCF, true, false}, {cgSP, false, false}, {cgDR, true, true},     {cgIN, false, true},
    {cgPR, true, true},  {cgNF, false, true},  {cgMBMode, true, true},
};

// Linear search; returns nullptr for a group not listed, such as one absent from ListGroups.
const TListGroup* ListGroupOf(TConfigGroupId Id) {
    for (const TListGroup& g : ListGroups)
        if (g.Group == Id) return &g;
    return nullptr;
}

bool IsRouteWord(TFlagWord W) {
    return W == fwDefRouteOut1 || W == fwDefRouteOut2;
}

// findChild searches recursively and returns the first match of type T, or nullptr.
template <class T> T* Child(QWidget* Root, const char* Name) {
    return Root->findChild<T*>(QString::fromLatin1(Name));
}

// The named controls under a root, gathered in one walk: a loop over the table's rows that
// looked each control up by name would walk the whole page once per row.
class TNamedControls {
public:
    // findChildren is recursive. Unnamed widgets are skipped, and when two widgets share a name
    // the first one found wins, because Slot is set only while it is still empty.
    explicit TNamedControls(const QWidget* Root) {
        const QList<QWidget*> All = Root->findChildren<QWidget*>();
        ByName.reserve(All.size());
        for (QWidget* W : All) {
            if (W->objectName().isEmpty()) continue;
            QWidget*& Slot = ByName[W->objectName().toLatin1()];
            if (!Slot) Slot = W;
        }
    }
    // fromRawData wraps Name without copying it. qobject_cast returns nullptr when the named
    // widget is of another type, so Find<QLineEdit> on a combo name yields nothing.
    template <class T> T* Find(const char* Name) const {
        return qobject_cast<T*>(
            ByName.value(QByteArray::fromRawData(Name, qsizetype(std::strlen(Name)))));
    }

private:
    QHash<QByteArray, QWidget*> ByName;
};

} // namespace

std::span<const TControlField> ControlFields() {
    return ControlRows;
}

// Both cbBaudIn4 and cbBaudOut1 resolve to the BaudIn4Out1 field.
const TConfigField* FieldOfControl(const QObject* Control) {
    const QByteArray name = Control->objectName().toLatin1();
    for (const TControlField& c : ControlRows)
        if (name == c.Control) return FindConfigField(c.Field);
    return nullptr;
}

// ecNormal falls through to the Base colour of the default palette.
QColor EditColour(TEditColour Colour) {
    switch (Colour) {
    case ecGrey: return QPalette().color(QPalette::Button);
    case ecPending: return QColor(Qt::yellow);
    case ecInvalid: return QColor(Qt::red);
    case ecNormal: break;
    }
    return QPalette().color(QPalette::Base);
}

void SetEditColour(QLineEdit* Edit, TEditColour Colour) {
    QPalette p = Edit->palette();
    p.setColor(QPalette::Base, EditColour(Colour));
    Edit->setPalette(p);
}

void EnableGroupChildren(QWidget* Container, bool Enable) {
    // Direct children only: a group on a tab is handled by its own call.
    const auto Children = Container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* Child : Children) {
        Child->setEnabled(Enable);
        // Enabling leaves the contents alone; only disabling empties the controls.
        if (Enable) continue;
        if (auto* Check = qobject_cast<QCheckBox*>(Child))
            Check->setChecked(false);
        else if (auto* Combo = qobject_cast<QComboBox*>(Child))
            Combo->setCurrentIndex(-1);
        else if (auto* Edit = qobject_cast<QLineEdit*>(Child))
            Edit->clear();
    }
}

// Walks up the ancestors and stops at the first QTabWidget found. A page with no tab widget above
// it is left unchanged.
void ShowTabPage(QWidget* Page, bool Visible) {
    // A page sits in the tab control's stack.
    for (QWidget* w = Page->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->setTabVisible(tabs->indexOf(Page), Visible);
            return;
        }
}

// Starts at 0 and throws EHNXError quoting the text when ParseDecimal rejects it.
quint32 EditNumber(const QLineEdit* Edit) {
    quint32 value = 0;
    if (!ParseDecimal(Edit->text().toLatin1(), value))
        throw EHNXError(QStringLiteral("'%1' is not a valid integer value").arg(Edit->text()));
    return value;
}

// --- the tab ------------------------------------------------------------------------------

void TConfigTab::Bind(TSession& S, TRunner R) {
    // Session and Run are set before Bound runs, so handlers connected in a derived Bound can use
    // them.
    Session = &S;
    Run = std::move(R);
    Bound();
}

void TConfigTab::RefreshFields(QWidget* Page) const {
    const TMuxConfig& c = Config();
    const TNamedControls Names(Page);
    for (const TControlField& b : ControlRows) {
        const TConfigField* f = FindConfigField(b.Field);
        if (auto* box = Names.Find<QComboBox>(b.Control)) {
            // A value outside the list clears the selection: 7 in a six-item list gives -1.
            const quint32 pos = c.*f->Number;
            box->setCurrentIndex(pos < quint32(box->count()) ? int(pos) : -1);
        } else if (auto* edit = Names.Find<QLineEdit>(b.Control)) {
            if (f->Text)
                edit->setText(QString::fromLatin1(c.*f->Text));
            else if (f->Form == wfSA && c.*f->Number == 255)
                edit->setText(QStringLiteral("n/a"));
            else
                edit->setText(QString::number(c.*f->Number));
        }
    }
}

void TConfigTab::RefreshBits(QWidget* Page) const {
    const TNamedControls Names(Page);
    for (const TFlagBit& b : FlagBits()) {
        // A flag bound to a list shows as index 1 when set and index 0 when clear.
        const bool set = TestFlag(Config().*FlagWordMember(b.Word), b.Bit);
        if (auto* box = Names.Find<QCheckBox>(b.Control))
            box->setChecked(set);
        else if (auto* list = Names.Find<QComboBox>(b.Control))
            list->setCurrentIndex(set ? 1 : 0);
    }
}

void TConfigTab::BindLists(QWidget* Page) {
    const TNamedControls Names(Page);
    for (const TControlField& b : ControlRows) {
        auto* box = Names.Find<QComboBox>(b.Control);
        if (!box) continue;
        const TConfigField* f = FindConfigField(b.Field);
        const TListGroup* g = ListGroupOf(GroupOf(*f).Id);
        // A list is guarded only when its group is in ListGroups with Guarded set; cgSP lists, for
        // example, still react while Updating.
        OnUser(box, &QComboBox::activated, g && g->Guarded,
               [this, box, f] { ListChanged(box, *f); });
    }
}

void TConfigTab::BindBits(QWidget* Page) {
    const TNamedControls Names(Page);
    for (const TFlagBit& b : FlagBits()) {
        // The lambda captures a pointer to the FlagBits entry, not a copy of it.
        const TFlagBit* bit = &b;
        // Check boxes and bit lists are always guarded.
        if (auto* box = Names.Find<QCheckBox>(b.Control))
            OnUser(box, &QCheckBox::clicked, true, [this, box, bit] { BitClicked(box, *bit); });
        else if (auto* list = Names.Find<QComboBox>(b.Control))
            OnUser(list, &QComboBox::activated, true,
                   [this, list, bit] { BitClicked(list, *bit); });
    }
}

// Copies every list of the sender's group into the model and sends the group.
void TConfigTab::ListChanged(QComboBox* Sender, const TConfigField& F) {
    // Searches from the window, so lists of the same group on other tabs are copied too.
    QWidget* root = Sender->window();
    const TConfigGroup& group = GroupOf(F);
    TMuxConfig& c = Config();
    const TNamedControls Names(root);
    for (const TControlField& b : ControlRows) {
        const TConfigField* f = FindConfigField(b.Field);
        if (&GroupOf(*f) != &group) continue;
        auto* box = Names.Find<QComboBox>(b.Control);
        if (!box) continue;
        // Keeps controls that share a field in step: picking index 3 in cbBaudIn4 sets cbBaudOut1
        // to 3 before either is copied into the model.
        if (f == &F && box != Sender) box->setCurrentIndex(Sender->currentIndex());
        // A list without a selection leaves its field as it is.
        if (box->currentIndex() >= 0) c.*f->Number = quint32(box->currentIndex());
    }
    // Route bits are read from their check boxes even when the boxes are hidden.
    if (group.Id == cgDR) {
        // The route words travel with the Host Data modes.
        for (const TFlagBit& b : FlagBits())
            if (IsRouteWord(b.Word))
                if (auto* box = Names.Find<QCheckBox>(b.Control))
                    SetFlag(c.*FlagWordMember(b.Word), b.Bit, box->isChecked());
    }
    // The SeaTalk bit below is set only after this send, so it leaves with the next option command
    // rather than with this group.
    Session->SendGroup(group.Id);
    // Input 1 in a SeaTalk mode: the option bit goes with the next option command.
    if (group.Id == cgIN) SetFlag(c.Options, OptSeaTalkIn1, SeaTalkIn1(c));
    // Groups not in ListGroups, or listed without Refresh, leave the other tabs as they are.
    const TListGroup* g = ListGroupOf(group.Id);
    if (g && g->Refresh) RefreshAll();
}

void TConfigTab::BitClicked(QWidget* Sender, const TFlagBit& B) {
    // ListChanged adds the route words only when its field's group is cgDR, so this path relies on
    // ModeOut1 being in that group.
    if (IsRouteWord(B.Word)) {
        // Either route box: both words and both modes from their controls, hidden ones too.
        auto* any = Child<QComboBox>(Sender->window(), "cbModeOut1");
        ListChanged(any, *FindConfigField("ModeOut1"));
        return;
    }
    quint32& word = Config().*FlagWordMember(B.Word);
    if (auto* box = qobject_cast<QCheckBox*>(Sender))
        SetFlag(word, B.Bit, box->isChecked());
    else
        SetFlag(word, B.Bit, static_cast<QComboBox*>(Sender)->currentIndex() == 1);
    // Sends the group that owns this flag word.
    Session->SendGroup(FlagWordGroup(B.Word));
    // Check boxes of the option and conversion words move enabled states; the lists and the
    // NMEA 2000 word do not.
    if (qobject_cast<QCheckBox*>(Sender) && B.Word != fwN2kOptions) RefreshAll();
}
