/*
 * Provides the NMEA 2000 device list window and the two entry points that show it, one for
 * browsing and one for choosing a device. The window reads the session's device list and redraws
 * through Update on each DeviceChange. It starts a scan when the list is empty or the user presses
 * Refresh. Info or a double click in browse mode opens the information dialog and sends commands
 * for any changed address or instance. The clicked device's NAME is kept so a rescan reselects it,
 * and button handlers run inside Guarded so a thrown error becomes a message.
 */
#include "n2k/N2KForm.h"

#include "link/Comms.h"
#include "n2k/N2KGrid.h"
#include "session/Session.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

TN2KDeviceListForm::TN2KDeviceListForm(TSession& Session, TShowMessage Show, QWidget* Parent)
    : QDialog(Parent), Session(Session), ShowMessage(std::move(Show)) {
    setObjectName("N2KDeviceListForm");
    setWindowTitle(tr("NMEA 2000 Device List"));
    TN2KDeviceList& List = Session.N2KDeviceList;

    N2KGrid = new TN2KGrid(List, this);
    N2KGrid->setGeometry(8, 8, N2KGrid->FullWidth(), 212);
    // Wider than set only when the font needs wider columns.
    const int Width = std::max(745, N2KGrid->FullWidth() + 13);
    setFixedSize(Width, 264);
    // Extra width moves the four buttons right by the same amount: a grid 760 wide gives Width 773
    // and Shift 28, so Refresh sits at 420.
    const int Shift = Width - 745;
    lblMessage = new QLabel(tr("Scanning NMEA 2000 network..."), this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setGeometry(8, 232, 380, 21);
    auto Button = [this, Shift](const char* Name, const QString& Caption, int X) {
        auto* B = new QPushButton(Caption, this);
        B->setObjectName(Name);
        // Not auto-default, so Enter goes to OK, the one default button.
        B->setAutoDefault(false);
        B->setGeometry(X + Shift, 229, 80, 27);
        return B;
    };
    btnScan = Button("btnScan", tr("Refresh"), 392);
    btnInfo = Button("btnInfo", tr("Info"), 480);
    btnOK = Button("btnOK", tr("OK"), 568);
    btnCancel = Button("btnCancel", tr("Cancel"), 656);
    btnOK->setDefault(true);

    N2KDeviceInfoForm = new TN2KDeviceInfoForm(List, ShowMessage, this);

    connect(btnScan, &QPushButton::clicked, this, [this] { Guarded([&] { btnScanClick(); }); });
    connect(btnInfo, &QPushButton::clicked, this, [this] { Guarded([&] { btnInfoClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(N2KGrid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& I) { GridClick(I.row()); });
    connect(N2KGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& I) { Guarded([&] { GridDoubleClick(I.row()); }); });
    connect(&List, &TN2KDeviceList::DeviceChange, this, &TN2KDeviceListForm::Update);
}

template <class F> void TN2KDeviceListForm::Guarded(F&& Fn) {
    try {
        Fn();
    } catch (const std::exception& E) {
        if (ShowMessage) ShowMessage(QString::fromUtf8(E.what()));
    }
}

int TN2KDeviceListForm::ShowModal(uint32_t AOptions, TName Name) {
    Prepare(AOptions, Name);
    // Centred on the parent's top-level window before running modally.
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    return exec();
}

void TN2KDeviceListForm::Prepare(uint32_t AOptions, TName Name) {
    Options = AOptions;
    // An existing list is shown as it is; only an empty one starts a scan.
    if (Session.N2KDeviceList.Count() == 0) {
        lblMessage->setText(tr("Scanning NMEA 2000 network..."));
        Session.N2KDeviceList.Scan();
    }
    N2KGrid->DataChanged();
    if (Options & OptSelect) {
        SelectedName = Name;
        btnOK->show();
        btnCancel->setText(tr("Cancel"));
        N2KGrid->SelectRowByName(Name);
    } else {
        SelectedName = 0;
        btnOK->hide();
        btnCancel->setText(tr("Close"));
        N2KGrid->SetCurrentDevice(0);
    }
    // A row is highlighted only when a NAME is to be selected; browse mode starts on the first row
    // without highlight.
    N2KGrid->SetHighlight(SelectedName != 0);
    btnInfo->setEnabled(N2KGrid->DeviceRows() > 0);
}

PDeviceInfo TN2KDeviceListForm::GetSelectedDevice() const {
    const int Device = N2KGrid->CurrentDevice();
    const QList<PDeviceInfo>& Devices = Session.N2KDeviceList.Devices();
    return Device >= 0 && Device < Devices.size() ? Devices[Device] : nullptr;
}

void TN2KDeviceListForm::Update() {
    const TN2KDeviceList& List = Session.N2KDeviceList;
    N2KGrid->DataChanged();
    lblMessage->setText(List.StatusText(lblMessage->text()));
    // Refresh and Info come back only once the scan is idle. Devices are listed in completion
    // order, so the selection is restored by NAME, not by row.
    if (List.ScanState() == scIdle) {
        const bool Rows = N2KGrid->DeviceRows() > 0;
        if (Rows) N2KGrid->SelectRowByName(SelectedName);
        btnScan->setEnabled(true);
        btnInfo->setEnabled(Rows);
    }
}

void TN2KDeviceListForm::btnScanClick() {
    btnScan->setEnabled(false);
    btnInfo->setEnabled(false);
    lblMessage->setText(tr("Scanning NMEA 2000 network..."));
    Session.N2KDeviceList.Scan();
}

void TN2KDeviceListForm::btnInfoClick() {
    DeviceSettings(N2KGrid->CurrentDevice());
}

QList<QByteArray> TN2KDeviceListForm::SettingsCommands(const TDeviceInfo& D, uint8_t SA, uint8_t DI,
                                                       uint8_t SI) {
    QList<QByteArray> Out;
    // A device listed at address 10, moved to 20 with device instance 1, gives
    // "$PKWMNC,C,<NAME>,20" then "$PKWMNI,10,1,<SI>"; with nothing changed, no command is sent.
    if (SA != D.SA) Out << "$PKWMNC,C," + NameText(D.Name) + ',' + QByteArray::number(SA);
    // The instances go to the address the device had when it was listed.
    if (DI != NameDevInstance(D.Name) || SI != NameSysInstance(D.Name))
        Out << QByteArray("$PKWMNI,%1,%2,%3")
                   .replace("%1", QByteArray::number(D.SA))
                   .replace("%2", QByteArray::number(DI))
                   .replace("%3", QByteArray::number(SI));
    return Out;
}

void TN2KDeviceListForm::DeviceSettings(int Device) {
    const QList<PDeviceInfo>& Devices = Session.N2KDeviceList.Devices();
    if (Device < 0 || Device >= Devices.size()) return;
    // A copy: a scan may renew the list while the information window is open.
    const TDeviceInfo D = *Devices[Device];
    // Only an accepted dialog sends commands; a send that throws leaves the later ones unsent, and
    // the error reaches Guarded.
    if (N2KDeviceInfoForm->ShowModal(Device) != QDialog::Accepted) return;
    for (const QByteArray& Command :
         SettingsCommands(D, N2KDeviceInfoForm->SA, N2KDeviceInfoForm->DI, N2KDeviceInfoForm->SI))
        Session.Comm.SendNmea(Command);
}

void TN2KDeviceListForm::GridClick(int Device) {
    const QList<PDeviceInfo>& Devices = Session.N2KDeviceList.Devices();
    if (Device < 0 || Device >= Devices.size()) return;
    // Kept by NAME so Update can reselect this device after a rescan reorders the list.
    SelectedName = Devices[Device]->Name;
    N2KGrid->SetCurrentDevice(Device);
    N2KGrid->SetHighlight(true);
}

void TN2KDeviceListForm::GridDoubleClick(int Device) {
    if (Device < 0 || Device >= Session.N2KDeviceList.Count()) return;
    // In select mode a double click chooses the device and closes; otherwise it opens the device's
    // settings.
    if (Options & OptSelect) {
        GridClick(Device);
        accept();
    } else {
        DeviceSettings(Device);
    }
}

TN2KDeviceListForm& N2KDeviceListFormOf(QWidget* Parent, TSession& Session) {
    QWidget* Top = Parent ? Parent->window() : nullptr;
    // A window that owns a list form supplies it. Otherwise a form already parented directly to
    // the window is reused.
    if (auto* Owner = dynamic_cast<IN2KDeviceListOwner*>(Top)) return Owner->N2KDeviceListForm();
    if (Top)
        if (auto* Form = Top->findChild<TN2KDeviceListForm*>(QString(), Qt::FindDirectChildrenOnly))
            return *Form;
    // A window that made none of its own: messages go to plain message boxes.
    auto* Form = new TN2KDeviceListForm(
        Session, [Top](const QString& Text) { QMessageBox::warning(Top, "HNXConfig3", Text); },
        Top);
    return *Form;
}

void ShowN2KDevices(QWidget* Parent, TSession& Session) {
    // Options 0 is browse mode, and NAME 0 selects nothing.
    N2KDeviceListFormOf(Parent, Session).ShowModal(0, 0);
}

bool ChooseN2KDevice(QWidget* Parent, TSession& Session, TName& Chosen) {
    TN2KDeviceListForm& Form = N2KDeviceListFormOf(Parent, Session);
    // Chosen is both the NAME to preselect and, on success, the one chosen; it is unchanged when
    // the dialog is cancelled or no row is current.
    if (Form.ShowModal(TN2KDeviceListForm::OptSelect, Chosen) != QDialog::Accepted) return false;
    const PDeviceInfo D = Form.GetSelectedDevice();
    if (!D) return false;
    Chosen = D->Name;
    return true;
}
