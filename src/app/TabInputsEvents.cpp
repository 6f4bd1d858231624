// The "NMEA Inputs/Outputs" tab: its refresh from the model and the talker-ID edits. The
// lists and route boxes are bound by name (TabBinding.h).

#include "app/TabInputs.h"
#include "protocol/SettingRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

void TTabInputs::Bound() {
    BindLists(tabInputs);
    BindBits(tabInputs);
    for (QLineEdit* Edit : TalkerEdits()) {
        Edit->installEventFilter(this);
        connect(Edit, &QLineEdit::textEdited, this, [Edit](const QString& Text) {
            if (Text != Text.toUpper()) Edit->setText(Text.toUpper());
            SetEditColour(Edit, ecPending);
        });
        OnUser(Edit, &QLineEdit::returnPressed, false, [this] { edtTalkIDKeyPress(); });
    }
}

QList<QLineEdit*> TTabInputs::TalkerEdits() const {
    return {edtTalkID1, edtTalkID2, edtTalkID3, edtTalkID4, edtTalkIDConv};
}

void TTabInputs::RefreshInputsOutputs() {
    TMuxConfig& c = Config();
    const bool Mob = TestFlag(c.Options, OptAISMob);
    const bool Modbus = c.ModbusMode != 0;
    // A SeaTalk input has its own speed; the list keeps the group's enabled state otherwise.
    const bool SeaTalk1 = SeaTalkIn1(c);
    ApplySeaTalkSpeed(c);
    cbBaudIn1->setEnabled(!SeaTalk1 && cbBaudIn2->isEnabled());
    cbBaudIn1->setToolTip(SeaTalk1 ? tr("Input 1 in a SeaTalk mode runs at the SeaTalk speed")
                                   : QString());

    for (QWidget* W : std::initializer_list<QWidget*>{cbBaudIn4, cbPrioIn4, chbRouteIn4Out1,
                                                      cbModeIn4, lblIn4, lblPrioIn4})
        W->setVisible(!Mob);
    lblAISMobEnabled->setVisible(Mob);
    edtTalkID1->setVisible(c.ModeIn1 != 5);
    edtTalkID2->setVisible(c.ModeIn2 != 5);
    edtTalkID3->setVisible(c.ModeIn3 != 5);
    edtTalkID4->setVisible(!Mob && c.ModeIn4 != 5);

    for (QWidget* W :
         std::initializer_list<QWidget*>{chbRouteIn1Out2, chbRouteIn2Out2, chbRouteIn3Out2,
                                         chbRouteConvOut2, cbModeOut2, chbNmeaV15, chbNoDiv})
        W->setVisible(!Modbus);
    chbRouteIn4Out2->setVisible(!Modbus && !Mob);
    chbRouteN2KOut2->setVisible(HasN2K() && !Modbus);
    lblModbus->setVisible(Modbus);
    lblRouteOut2->setVisible(!Modbus);

    RefreshFields(tabInputs);
    RefreshBits(tabInputs);
    for (QLineEdit* Edit : TalkerEdits())
        SetEditColour(Edit, ecNormal);
}

void TTabInputs::StoreTalkerID(QLineEdit* Edit, QByteArray& Field) {
    const QByteArray Text = Edit->text().toLatin1();
    Edit->deselect();
    switch (CheckTalkerID(Text)) {
    case tiEmpty:
        SetEditColour(Edit, ecNormal);
        Field.clear();
        return;
    case tiValid:
        SetEditColour(Edit, ecNormal);
        Field = Text;
        return;
    case tiProprietary:
        SetEditColour(Edit, ecInvalid);
        throw ETalkerID("A Talker ID cannot start with a 'P'");
    case tiIllegal: break;
    }
    SetEditColour(Edit, ecInvalid);
    throw ETalkerID("Illegal character in Talker ID");
}

void TTabInputs::edtTalkIDKeyPress() {
    // The edits before a bad one stay stored; nothing is sent.
    for (QLineEdit* Edit : TalkerEdits())
        StoreTalkerID(Edit, Config().*FieldOfControl(Edit)->Text);
    Session->SendGroup(cgID);
}

// Leaving an edit only checks it: a bad talker ID keeps the focus.
void TTabInputs::edtTalkIDExit(QLineEdit* Edit) {
    const TTalkerIDKind Kind = CheckTalkerID(Edit->text().toLatin1());
    if (Kind == tiEmpty || Kind == tiValid) return;
    SetEditColour(Edit, ecInvalid);
    Edit->deselect();
    QMetaObject::invokeMethod(
        Edit, [Edit] { Edit->setFocus(); }, Qt::QueuedConnection);
    throw ETalkerID(Kind == tiProprietary ? "A Talker ID cannot start with a 'P'"
                                          : "Illegal character in Talker ID");
}

bool TTabInputs::eventFilter(QObject* Watched, QEvent* Event) {
    auto* Edit = qobject_cast<QLineEdit*>(Watched);
    if (!Edit || !Session) return false;
    if (Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete) {
        Edit->clear();
        SetEditColour(Edit, ecPending);
        return true;
    }
    if (Event->type() == QEvent::FocusOut) {
        // The message box that reports a bad ID takes the focus too; that is no leaving.
        const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
        // Checked once the focus has moved on, so the message box does not open inside
        // the focus change.
        if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason &&
            Edit->isEnabled())
            QMetaObject::invokeMethod(
                this, [this, Edit] { Run([&] { edtTalkIDExit(Edit); }); }, Qt::QueuedConnection);
    }
    return false;
}
