// The "Conversions" tab: its refresh and the data-source lists and labels. The conversion
// boxes and the true-wind list are bound by their bits (TabBinding.h).

#include "app/TabConversions.h"
#include "n2k/N2KForm.h"
#include "protocol/Commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

// BindBits covers the conversion boxes and the true-wind list. The source lists are bound by the
// slot in their Tag. Labels emit no click signal, so clicks are caught in eventFilter.
void TTabConversions::Bound() {
    BindBits(tabConversions);
    for (QComboBox* List : SourceLists()) {
        const int Slot = List->property("Tag").toInt();
        OnUser(List, &QComboBox::activated, true, [this, Slot] { cbRotMastWindChange(Slot); });
    }
    for (QLabel* Label : SourceLabels())
        Label->installEventFilter(this);
}

void TTabConversions::RefreshConversions() {
    RefreshBits(tabConversions);
    chbCnvTLLtoPGN130074->setVisible(HasN2K());
    // A companion box that is disabled or unchecked disables this control, but its checked state
    // is kept.
    chbCnvTLLtoPGN130074->setEnabled(chbCnvTLLtoWPL->isEnabled() && chbCnvTLLtoWPL->isChecked());
    cbTrueWind->setEnabled(chbCnvReltoTheorWind->isEnabled() && chbCnvReltoTheorWind->isChecked());
    // What a greyed control waits for.
    const auto WaitsFor = [](QWidget* W, const QCheckBox* On) {
        // The tooltip stays empty when the control is usable or when its companion is itself
        // greyed out.
        W->setToolTip(W->isEnabled() || !On->isEnabled()
                          ? QString()
                          : tr("Available while \"%1\" is on").arg(On->text()));
    };
    WaitsFor(chbCnvTLLtoPGN130074, chbCnvTLLtoWPL);
    WaitsFor(cbTrueWind, chbCnvReltoTheorWind);
    RefreshDataSources();
}

void TTabConversions::RefreshDataSources() {
    for (int Slot = 0; Slot < TMuxConfig::DataSrcSlots; ++Slot) {
        const TDataSrc& D = Config().DataSrcTable[size_t(Slot)];
        // Input '3' maps to position 3 and 'N' to 5; anything else, including 0, maps to position
        // 0, "--".
        const int Position = D.Input >= '1' && D.Input <= '4' ? D.Input - '0'
                             : D.Input == 'N'                 ? 5
                                                              : 0;
        // "N" only where there is an NMEA 2000 network (or the device names it anyway).
        QComboBox* List = SourceLists()[Slot];
        const bool OfferN = HasN2K() || Position == 5;
        // A count of 5 means "N" was removed earlier and must be added back.
        if (OfferN && List->count() == 5) List->addItem(tr("N"));
        if (!OfferN && List->count() == 6) List->removeItem(5);
        List->setCurrentIndex(Position);
        QLabel* Label = SourceLabels()[Slot];
        Label->setVisible(Position == 5);
        if (Position != 5) continue;
        const QString Model = D.Name != 0 && DeviceModelID ? DeviceModelID(D.Name) : QString();
        Label->setText(D.Name == 0 ? "<Click>" : Model.isEmpty() ? "???" : Model);
        Label->setToolTip(Model.isEmpty() ? "???" : Model);
    }
}

void TTabConversions::cbRotMastWindChange(int Slot) {
    TDataSrc& D = Config().DataSrcTable[size_t(Slot)];
    const int Position = SourceLists()[Slot]->currentIndex();
    // An empty selection (-1) changes nothing.
    if (Position < 0) return;
    // "N" without a device sends nothing: its label offers the choice.
    const bool Send = Position != 5 || D.Name != 0;
    // The model takes the new input even when nothing is sent, so the "N" label appears after the
    // refresh.
    D.Input = Position == 0 ? char(0) : Position == 5 ? 'N' : char('0' + Position);
    if (Send) Session->SendAndWait(FormatDataSource(Slot, D), PKWMDS);
    RefreshDataSources();
}

void TTabConversions::lbRotMastWindClick(int Slot) {
    TDataSrc& D = Config().DataSrcTable[size_t(Slot)];
    TName Chosen = D.Name;
    // A false return leaves the slot's name and the device untouched.
    if (!ChooseN2KDevice(SourceLabels()[Slot], *Session, Chosen)) return;
    D.Name = Chosen;
    Session->SendAndWait(FormatDataSourceWithName(Slot, D), PKWMDS);
    RefreshDataSources();
}

bool TTabConversions::eventFilter(QObject* Watched, QEvent* Event) {
    auto* Label = qobject_cast<QLabel*>(Watched);
    // Only a left-button release on a label counts, and only once the tab is bound and the session
    // is not Updating; returning true consumes the event.
    if (Label && Session && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton && !Session->Updating) {
        const int Slot = Label->property("Tag").toInt();
        Run([&] { lbRotMastWindClick(Slot); });
        return true;
    }
    return false;
}
