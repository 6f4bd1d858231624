/*
 * Builds the NMEA 2000 tab. It holds two bit boxes that choose which messages become $MXPGN
 * sentences, and a device grid with one row each for the multiplexer, inputs 1 to 4 and the
 * conversions. A button opens the device list. Bound binds the lists and boxes, then wires the
 * twelve number edits: typing marks an edit pending, and Enter stores its whole column through
 * StoreNumbers before sending one group. RefreshN2KSettings reloads from the model and resets the
 * colours, with source addresses grey and instances normal.
 */
#include "app/TabN2K.h"

#include "app/WindowControls.h"
#include "widgets/LengthCombo.h"
#include "n2k/N2KForm.h"
#include "protocol/SettingRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// One list of device functions, taken from the host's field, serves all six rows.
const QStringList TTabN2K::DevFuncItems = SettingItems(*FindConfigField("DevFuncHost"), false);

TTabN2K::TTabN2K(QWidget* Page) : TConfigTab(Page), tabNMEA2000(Page) {
    gbN2KOptions = NewControl<QGroupBox>(Page, "gbN2KOptions", tr("Generate $MXPGN"));
    chbConvUnknownPGNs =
        NewControl<QCheckBox>(gbN2KOptions, "chbConvUnknownPGNs", tr("From unknown PGN's"));
    chbConvUnknownPGNs->setProperty("Tag", 30);
    chbConvAllPGNs = NewControl<QCheckBox>(gbN2KOptions, "chbConvAllPGNs", tr("From all PGN's"));
    chbConvAllPGNs->setProperty("Tag", 31);
    auto* Options = new QVBoxLayout(gbN2KOptions);
    Options->addWidget(chbConvUnknownPGNs);
    Options->addWidget(chbConvAllPGNs);
    Options->addStretch();

    gbN2kDeviceSettings = NewControl<QGroupBox>(Page, "gbN2kDeviceSettings", tr("Device Settings"));
    QWidget* G = gbN2kDeviceSettings;
    auto NewFunc = [G](const char* Name) {
        auto* Box = NewControl<TLengthCombo>(G, Name, 22);
        Box->addItems(ShownItems(DevFuncItems));
        Box->setCurrentIndex(-1);
        return Box;
    };
    auto NewNumber = [G](const char* Name) {
        auto* Edit = NewControl<QLineEdit>(G, Name);
        // Three digits cover the highest values taken, 251 for an address and 255 for an instance.
        // The width fits five zeros plus 12 pixels.
        Edit->setMaxLength(3);
        Edit->setMaximumWidth(Edit->fontMetrics().horizontalAdvance("00000") + 12);
        return Edit;
    };
    cbDevFuncHost = NewFunc("cbDevFuncHost");
    cbDevFuncIn1 = NewFunc("cbDevFuncIn1");
    cbDevFuncIn2 = NewFunc("cbDevFuncIn2");
    cbDevFuncIn3 = NewFunc("cbDevFuncIn3");
    cbDevFuncIn4 = NewFunc("cbDevFuncIn4");
    cbDevFuncConv = NewFunc("cbDevFuncConv");
    edtSAHost = NewNumber("edtSAHost");
    edtSAIn1 = NewNumber("edtSAIn1");
    edtSAIn2 = NewNumber("edtSAIn2");
    edtSAIn3 = NewNumber("edtSAIn3");
    edtSAIn4 = NewNumber("edtSAIn4");
    edtSAConv = NewNumber("edtSAConv");
    edtDIHost = NewNumber("edtDIHost");
    edtDIIn1 = NewNumber("edtDIIn1");
    edtDIIn2 = NewNumber("edtDIIn2");
    edtDIIn3 = NewNumber("edtDIIn3");
    edtDIIn4 = NewNumber("edtDIIn4");
    edtDIConv = NewNumber("edtDIConv");

    auto* L = new QGridLayout(G);
    L->addWidget(new QLabel(tr("Device Type"), G), 0, 1);
    L->addWidget(new QLabel(tr("SA"), G), 0, 2);
    L->addWidget(new QLabel(tr("DI"), G), 0, 3);
    const QStringList Rows = {tr("Main:"), tr("In 1:"), tr("In 2:"),
                              tr("In 3:"), tr("In 4:"), tr("Conv:")};
    const QList<QComboBox*> Funcs = {cbDevFuncHost, cbDevFuncIn1, cbDevFuncIn2,
                                     cbDevFuncIn3,  cbDevFuncIn4, cbDevFuncConv};
    const QList<QLineEdit*> SAs = {edtSAHost, edtSAIn1, edtSAIn2, edtSAIn3, edtSAIn4, edtSAConv};
    const QList<QLineEdit*> DIs = {edtDIHost, edtDIIn1, edtDIIn2, edtDIIn3, edtDIIn4, edtDIConv};
    // Data rows run from 1 to 6 under the header row, and row 7 takes the spare height.
    for (int i = 0; i < Rows.size(); ++i) {
        L->addWidget(new QLabel(Rows[i], G), i + 1, 0);
        L->addWidget(Funcs[i], i + 1, 1);
        L->addWidget(SAs[i], i + 1, 2);
        L->addWidget(DIs[i], i + 1, 3);
    }
    L->setColumnStretch(1, 1);
    L->setRowStretch(Rows.size() + 1, 1);
    // The addresses are the multiplexer's choice; their edits look read-mostly.
    for (QLineEdit* Edit : SAs)
        SetEditColour(Edit, ecGrey);

    btnShowN2KDevices = NewControl<QPushButton>(Page, "btnShowN2KDevices", tr("Device List"));

    auto* Left = new QVBoxLayout;
    Left->addWidget(gbN2KOptions);
    Left->addStretch();
    Left->addWidget(btnShowN2KDevices);
    auto* Layout = new QHBoxLayout(Page);
    Layout->addLayout(Left, 1);
    Layout->addWidget(gbN2kDeviceSettings, 2);
}

void TTabN2K::Bound() {
    BindLists(tabNMEA2000);
    BindBits(tabNMEA2000);
    OnUser(btnShowN2KDevices, &QPushButton::clicked, false,
           [this] { ShowN2KDevices(btnShowN2KDevices, *Session); });
    // SA records which column the edit belongs to, so Enter stores and sends only that column.
    for (QLineEdit* Edit : SAEdits() + DIEdits()) {
        connect(Edit, &QLineEdit::textEdited, this, [Edit] { SetEditColour(Edit, ecPending); });
        const bool SA = SAEdits().contains(Edit);
        OnUser(Edit, &QLineEdit::returnPressed, false,
               [this, Edit, SA] { SA ? edtSAKeyPress(Edit) : edtDIKeyPress(Edit); });
    }
}

void TTabN2K::RefreshN2KSettings() {
    RefreshFields(tabNMEA2000);
    RefreshBits(tabNMEA2000);
    // Resetting the colours after each readout clears any pending colour left from typing.
    for (QLineEdit* Edit : SAEdits())
        SetEditColour(Edit, ecGrey);
    for (QLineEdit* Edit : DIEdits())
        SetEditColour(Edit, ecNormal);
}

void TTabN2K::StoreNumbers(const QList<QLineEdit*>& Edits, quint32 Limit, TEditColour Colour) {
    // All six edits are set to Colour first, then each is read in turn. If EditNumber raises on
    // one, the edits before it are already stored and the rest are not.
    for (QLineEdit* Edit : Edits)
        SetEditColour(Edit, Colour);
    for (QLineEdit* Edit : Edits) {
        // An unassigned address shows "n/a": it stays unassigned rather than blocking
        // the change of the others.
        if (Edit->text() == QLatin1String("n/a")) continue;
        const quint32 Value = EditNumber(Edit);
        // A value above Limit is skipped and the stored number stays. With Limit 251, typing 252
        // leaves the address as it was, while 251 is taken.
        if (Value <= Limit) Config().*FieldOfControl(Edit)->Number = Value;
    }
}

void TTabN2K::edtSAKeyPress(QLineEdit* Sender) {
    StoreNumbers(SAEdits(), 251, ecGrey);
    // Reached only when no edit raised, so a bad number sends nothing.
    Session->SendGroup(cgNA);
    Sender->deselect();
}

void TTabN2K::edtDIKeyPress(QLineEdit* Sender) {
    StoreNumbers(DIEdits(), 255, ecNormal);
    // Same order as for the addresses, with 255 as the highest instance and normal colour.
    Session->SendGroup(cgND);
    Sender->deselect();
}
