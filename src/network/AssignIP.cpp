/*
 * Asks for a MAC address and an IP address, turns them into a set-IP request with BuildSetIP, and
 * sends it through a TXPortRunner that exists only while the dialog is shown. No reply comes back,
 * so after a successful send the dialog waits through a fixed run of progress steps and then
 * accepts.
 */
#include "network/AssignIP.h"

#include "network/XportRunner.h"
#include "widgets/UserDialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

TAssignIPDlg::TAssignIPDlg(TUserDialogs& D, const TNetDlgOptions& O, QWidget* Parent)
    : QDialog(Parent), Dialogs(D), Opt(O) {
    setObjectName(QStringLiteral("AssignIPDlg"));
    setWindowTitle(tr("Assign IP Address"));
    edtMAC = new QLineEdit(this);
    edtMAC->setObjectName(QStringLiteral("edtMAC"));
    edtIP = new QLineEdit(this);
    edtIP->setObjectName(QStringLiteral("edtIP"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* form = new QFormLayout;
    form->addRow(tr("MAC Address:"), edtMAC);
    form->addRow(tr("IP Address:"), edtIP);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Controls lists what TGreyedWhile greys during the wait, the labels included.
    Controls = {
        edtMAC, edtIP, btnOK, btnCancel, form->labelForField(edtMAC), form->labelForField(edtIP)};
    connect(btnOK, &QPushButton::clicked, this, &TAssignIPDlg::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    TUserDialogs::FitTitle(this);
}

TAssignIPDlg::~TAssignIPDlg() = default;

void TAssignIPDlg::showEvent(QShowEvent* E) {
    QDialog::showEvent(E);
    if (!XPort) XPort = std::make_unique<TXPortRunner>(Opt.XPort);
    (edtMAC->text().isEmpty() ? edtMAC : edtIP)->setFocus();
    edtIP->clear();
}

void TAssignIPDlg::done(int Result) {
    // While Working is set, requests to close are ignored, so the runner cannot be reset during
    // the send or during the progress wait's event loops.
    if (Working) return;
    QDialog::done(Result);
    XPort.reset();
}

void TAssignIPDlg::btnOKClick() {
    if (Working || !XPort) return;
    TXPortSetIP set;
    const TAssignField bad = BuildSetIP(edtMAC->text(), edtIP->text(), set);
    if (bad != afNone) {
        (bad == afMAC ? edtMAC : edtIP)->setFocus();
        Dialogs.Message(this, AssignInputError, TUserDialogs::mkWarning);
        return;
    }
    Working = true;
    {
        TBusyCursor busy;
        const bool sent = XPort->Call<bool>([set](TXPort& X) { return X.SendSetIP(set); });
        if (sent) {
            // No answer comes: the module restarts with its new address meanwhile.
            const TGreyedWhile greyed(Controls);
            QProgressDialog* p =
                NewNetProgress(this, tr("Assigning IP Address..."), Opt.AssignSteps);
            // With the default options this is 51 waits of 200 ms, about ten seconds.
            StepNetProgress(p, Opt.AssignSteps, Opt.AssignStepMs);
            delete p;
        }
        // Working is cleared before accept, because done would otherwise ignore it.
        Working = false;
        if (!sent) {
            Dialogs.Message(this, tr("Cannot connect to Harbinet"), TUserDialogs::mkError);
            return;
        }
    }
    accept();
}
