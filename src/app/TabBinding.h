#pragma once
// What the configuration tabs share: which control shows which field of the model (one table,
// by objectName), the bit controls of the flag words (FlagWords.h), and the plumbing from a
// control's event to the session.
//
//   refresh   RefreshFields(Page) and RefreshBits(Page) set every bound control under Page
//             from the model: a list selects the field's position, an edit shows its text.
//   change    BindLists(Page) and BindBits(Page) connect every bound list and check box under
//             Page: the user's change copies the controls of its group into the model, sends
//             the group and waits for its acknowledgement, and (for most groups) refreshes
//             every tab through the session's connection-state display.
//
// Lists react to `activated` and check boxes to `clicked`: both come from the user only, so
// filling a control never sends anything. Guarded handlers also stand still while the
// session's Updating flag is set. Whatever a handler raises goes to the window's error
// display through the runner given to Bind.

#include "session/Session.h"
#include "protocol/FlagWords.h"

#include <QColor>
#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// One control that shows one field of the model.
struct TControlField {
    const char* Control; // objectName
    const char* Field;   // TConfigField::Name
};
// Every bound list and edit; two controls may share a field (input 4 and output 1 speed).
std::span<const TControlField> ControlFields();
// The field a control shows; nullptr when none.
const TConfigField* FieldOfControl(const QObject* Control);

// Edit colours of typed fields.
enum TEditColour : uint8_t {
    ecNormal,  // the window colour
    ecGrey,    // button face: the normal colour of the source-address edits
    ecPending, // yellow: typed, not yet sent
    ecInvalid, // red: failed validation
};
void SetEditColour(QLineEdit* Edit, TEditColour Colour);
QColor EditColour(TEditColour Colour);

// The group enabler of the window: every direct child enabled or disabled; disabling also
// empties it (check box unchecked, list without selection, edit emptied).
void EnableGroupChildren(QWidget* Container, bool Enable);
// Shows or hides a page of the tab control it belongs to.
void ShowTabPage(QWidget* Page, bool Visible);
// "'%1' is not a valid integer value": the text is not a decimal number.
quint32 EditNumber(const QLineEdit* Edit);

using TRunner = std::function<void(const std::function<void()>&)>;

class TConfigTab : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Connects the tab's controls to the session. Run wraps every handler (the window shows
    // what it raises).
    void Bind(TSession& S, TRunner Run);

protected:
    // The controls of this tab; the tab's own handlers connect in Bound().
    virtual void Bound() {}
    TMuxConfig& Config() const { return Session->MuxConfig; }
    bool HasN2K() const { return CapsHasN2K(Session->HNXCaps); }

    void RefreshFields(QWidget* Page) const;
    void RefreshBits(QWidget* Page) const;
    void BindLists(QWidget* Page);
    void BindBits(QWidget* Page);

    // Connects a user signal to Handler through the runner; Guarded: nothing while Updating.
    template <class S, class Signal, class F>
    void OnUser(S* Sender, Signal Sig, bool Guarded, F Handler) {
        connect(Sender, Sig, this, [this, Guarded, Handler] {
            if (Guarded && Session->Updating) return;
            Run([&] { Handler(); });
        });
    }
    // The session's connection-state display, which refreshes every tab from the model.
    void RefreshAll() { Session->ShowConnectionState(); }

    TSession* Session = nullptr;
    TRunner Run;

private:
    void ListChanged(QComboBox* Sender, const TConfigField& F);
    void BitClicked(QWidget* Sender, const TFlagBit& B);
};
