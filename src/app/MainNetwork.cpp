// The Harbinet-3E submenu: search, IP assignment and network settings of the Ethernet
// model's network module; the window takes over what was written.

#include "app/MainForm.h"
#include "network/AssignIP.h"
#include "network/Network.h"
#include "network/XportList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

void TMainForm::ConnectNetworkMenu() {
    connect(miHarbinet3E, &QMenu::aboutToShow, this, [this] { miHarbinet3EClick(); });
    for (auto [Item, Handler] : {std::pair{miSearch3E, &TMainForm::miSearch3EClick},
                                 std::pair{miAssignIP, &TMainForm::miAssignIPClick},
                                 std::pair{miNetworkSetup, &TMainForm::miNetworkSetupClick}})
        connect(Item, &QAction::triggered, this,
                [this, H = Handler] { Guarded([&] { (this->*H)(); }); });
}

void TMainForm::miHarbinet3EClick() {
    miNetworkSetup->setEnabled(!edtMuxIP->text().isEmpty());
}

void TMainForm::miSearch3EClick() {
    TXPortListDlg dlg(Dialogs, NetOptions, this);
    if (dlg.exec() == QDialog::Accepted) edtMuxIP->setText(dlg.GetIP());
}

void TMainForm::miAssignIPClick() {
    TAssignIPDlg dlg(Dialogs, NetOptions, this);
    dlg.edtMAC->clear();
    dlg.exec();
}

void TMainForm::miNetworkSetupClick() {
    // The menu item is greyed without a host, but a shortcut or a test may still get here.
    if (edtMuxIP->text().isEmpty()) return;
    TNetworkDlg dlg(Dialogs, NetOptions, this);
    dlg.Host = edtMuxIP->text();
    if (dlg.exec() != QDialog::Accepted) return;
    // The module now speaks what was written: the window follows it.
    if (Session->Connected()) Session->Disconnect();
    const int entry = int(Comm->Ports.indexOf(dlg.rbTCP->isChecked() ? QStringLiteral("TCP")
                                                                     : QStringLiteral("UDP")));
    if (entry >= 0) cbPort->setCurrentIndex(entry);
    if (dlg.edtIP->text() != QLatin1String("0.0.0.0")) edtMuxIP->setText(dlg.edtIP->text());
    edtMuxPort->setText(dlg.edtPort->text());
    Session->ShowConnectionState();
}
