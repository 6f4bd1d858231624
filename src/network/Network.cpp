/*
 * Reads a module's IP settings when the dialog is shown and writes the edited ones back. On show
 * the fields are reset and greyed and Load is queued; Load fetches XPortSetup0 through a
 * TXPortRunner, and ShowSettings fills the fields from it. btnOKClick checks the fields with
 * GetSettings, writes the setup, then runs VerifyNetworkSettings behind a progress window. Working
 * blocks closing and a second start while the module is being read or written.
 */
#include "network/Network.h"

#include "network/XportRunner.h"
#include "widgets/UserDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLineEdit* NewEdit(QWidget* Parent, const char* Name, const QString& Text = {}) {
    auto* e = new QLineEdit(Text, Parent);
    e->setObjectName(QString::fromLatin1(Name));
    return e;
}

} // namespace

TNetworkDlg::TNetworkDlg(TUserDialogs& D, const TNetDlgOptions& O, QWidget* Parent)
    : QDialog(Parent), Dialogs(D), Opt(O) {
    setObjectName(QStringLiteral("NetworkDlg"));
    setWindowTitle(tr("Harbinet-3E Network Settings"));
    gbSettings = new QGroupBox(tr("IP Settings"), this);
    gbSettings->setObjectName(QStringLiteral("gbSettings"));
    edtIP = NewEdit(gbSettings, "edtIP");
    edtMask = NewEdit(gbSettings, "edtMask");
    edtGatewayIP = NewEdit(gbSettings, "edtGatewayIP");
    // Only the port gets a starting text here; ShowSettings overwrites it after a successful read.
    edtPort = NewEdit(gbSettings, "edtPort", QStringLiteral("10110"));
    auto* settings = new QFormLayout(gbSettings);
    settings->addRow(tr("IP Address:"), edtIP);
    settings->addRow(tr("Netmask:"), edtMask);
    settings->addRow(tr("Gateway IP:"), edtGatewayIP);
    settings->addRow(tr("Port Number:"), edtPort);

    gbProtocol = new QGroupBox(tr("Protocol"), this);
    gbProtocol->setObjectName(QStringLiteral("gbProtocol"));
    rbTCP = new QRadioButton(QStringLiteral("TCP"), gbProtocol);
    rbTCP->setObjectName(QStringLiteral("rbTCP"));
    rbTCP->setChecked(true);
    rbUDP = new QRadioButton(QStringLiteral("UDP"), gbProtocol);
    rbUDP->setObjectName(QStringLiteral("rbUDP"));
    cbUDPMode = new QComboBox(gbProtocol);
    cbUDPMode->setObjectName(QStringLiteral("cbUDPMode"));
    cbUDPMode->addItems({tr("Broadcast"), tr("Directed")});
    edtDestIP = NewEdit(gbProtocol, "edtDestIP");
    auto* radios = new QHBoxLayout;
    radios->addWidget(rbTCP);
    radios->addWidget(rbUDP);
    radios->addStretch();
    auto* protocol = new QFormLayout(gbProtocol);
    protocol->addRow(radios);
    protocol->addRow(tr("UDP Mode:"), cbUDPMode);
    protocol->addRow(tr("Destination:"), edtDestIP);
    // The labels are kept so UpdateControls can grey them together with their fields.
    lblUDPMode = protocol->labelForField(cbUDPMode);
    lblDestIP = protocol->labelForField(edtDestIP);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbSettings);
    layout->addWidget(gbProtocol);
    layout->addLayout(buttons);
    setMinimumWidth(340);

    connect(btnOK, &QPushButton::clicked, this, &TNetworkDlg::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton* r : {rbTCP, rbUDP})
        connect(r, &QRadioButton::toggled, this, &TNetworkDlg::UpdateControls);
    connect(cbUDPMode, &QComboBox::currentIndexChanged, this, &TNetworkDlg::UpdateControls);
    // textEdited fires only when the user types, not on setText, so filling the fields leaves
    // ChangeIP false. Only a user edit of the IP field sets the changeIP flag that SetSetup and
    // VerificationTarget receive.
    connect(edtIP, &QLineEdit::textEdited, this, [this] { ChangeIP = true; });
    TUserDialogs::FitTitle(this);
}

TNetworkDlg::~TNetworkDlg() = default;

void TNetworkDlg::showEvent(QShowEvent* E) {
    QDialog::showEvent(E);
    btnCancel->setFocus();
    // Each showing starts from placeholder addresses with the edits greyed until the module has
    // answered.
    for (QLineEdit* e : {edtIP, edtMask, edtGatewayIP, edtDestIP})
        e->setText(QStringLiteral("0.0.0.0"));
    EnableEdits(false);
    // The runner is made on each showing and released in done.
    if (!XPort) XPort = std::make_unique<TXPortRunner>(Opt.XPort);
    // Once the dialog is drawn: it shows greyed while the module is asked.
    QTimer::singleShot(0, this, &TNetworkDlg::Load);
}

void TNetworkDlg::done(int Result) {
    // Close requests are ignored while the module is being read or written.
    if (Working) return;
    QDialog::done(Result);
    XPort.reset();
}

void TNetworkDlg::EnableEdits(bool Enable) {
    for (QWidget* w : {static_cast<QWidget*>(gbSettings), static_cast<QWidget*>(gbProtocol),
                       static_cast<QWidget*>(btnOK)})
        w->setEnabled(Enable);
    // Enabling goes on to UpdateControls, so the UDP fields follow the chosen protocol instead of
    // all turning on with their group.
    if (Enable) UpdateControls();
}

void TNetworkDlg::Load() {
    if (!XPort || Working) return;
    Working = true;
    bool ok = false;
    QString error;
    {
        TBusyCursor busy;
        const QString host = Host;
        try {
            ok = XPort->Call<bool>([&](TXPort& X) { return X.GetSetup(host, XPortSetup0); });
        } catch (const std::exception& E) {
            // An exception's text replaces the generic message; a plain false from GetSetup shows
            // the generic one.
            error = QString::fromUtf8(E.what());
        }
    }
    Working = false;
    if (!ok) {
        Dialogs.Message(this, error.isEmpty() ? tr("Cannot connect to Harbinet") : error,
                        TUserDialogs::mkError);
        // A failed read closes the dialog, so settings are never edited starting from the
        // placeholders.
        reject();
        return;
    }
    EnableEdits(true);
    ShowSettings();
    // ChangeIP is reset on each load, so an IP edit from an earlier showing does not carry over.
    ChangeIP = false;
}

void TNetworkDlg::ShowSettings() {
    const TNetworkInput in = ::ShowSettings(XPortSetup0);
    edtIP->setText(in.IP);
    edtMask->setText(in.Mask);
    edtGatewayIP->setText(in.Gateway);
    edtPort->setText(in.Port);
    (in.Udp ? rbUDP : rbTCP)->setChecked(true);
    if (in.Udp) {
        // Index 1 is Directed and index 0 is Broadcast, in the order addItems gave them. The
        // destination is filled only for UDP.
        cbUDPMode->setCurrentIndex(in.Directed ? 1 : 0);
        edtDestIP->setText(in.Dest);
    }
    UpdateControls();
}

void TNetworkDlg::UpdateControls() {
    const bool udp = rbUDP->isChecked();
    // The destination is usable only for UDP in Directed mode, and the UDP mode only for UDP.
    const bool directed = udp && cbUDPMode->currentIndex() == 1;
    lblUDPMode->setEnabled(udp);
    cbUDPMode->setEnabled(udp);
    lblDestIP->setEnabled(directed);
    edtDestIP->setEnabled(directed);
}

TNetworkInput TNetworkDlg::Input() const {
    TNetworkInput in;
    in.IP = edtIP->text();
    in.Mask = edtMask->text();
    in.Gateway = edtGatewayIP->text();
    in.Port = edtPort->text();
    in.Udp = rbUDP->isChecked();
    in.Directed = cbUDPMode->currentIndex() == 1;
    in.Dest = edtDestIP->text();
    return in;
}

void TNetworkDlg::btnOKClick() {
    if (Working || !XPort) return;
    QString why;
    // GetSettings works on a copy, so XPortSetup0 keeps the values that were read when the input
    // is rejected.
    TXPortSetup0 setup = XPortSetup0;
    const TNetField bad = GetSettings(Input(), setup, &why);
    if (bad != nfNone) {
        // Any value not named here falls back to the IP edit.
        QLineEdit* field = bad == nfMask      ? edtMask
                           : bad == nfGateway ? edtGatewayIP
                           : bad == nfPort    ? edtPort
                           : bad == nfDest    ? edtDestIP
                                              : edtIP;
        field->setFocus();
        Dialogs.Message(this, why, TUserDialogs::mkWarning);
        return;
    }
    XPortSetup0 = setup;
    Working = true;
    const QString host = Host;
    // Host and ChangeIP are copied for the lambdas, which capture by reference.
    const bool changeIP = ChangeIP;
    bool written = false;
    {
        TBusyCursor busy;
        written = XPort->Call<bool>([&](TXPort& X) { return X.SetSetup(host, setup, changeIP); });
        if (written) {
            // The dialog stays visible but greyed, Cancel included, while the settings are
            // verified.
            const TGreyedWhile greyed({gbSettings, gbProtocol, btnOK, btnCancel});
            QProgressDialog* p =
                NewNetProgress(this, tr("Updating Network Settings..."), Opt.Verify.Steps);
            const QString target = VerificationTarget(host, setup, changeIP);
            const TVerifyTimings timings = Opt.Verify;
            FVerified = XPort->Call<bool>([&](TXPort& X) {
                return VerifyNetworkSettings(
                    X, target,
                    [p](int I) { QMetaObject::invokeMethod(p, [p, I] { p->setValue(I); }); },
                    timings);
            });
            delete p;
        }
    }
    // Working is cleared before the messages and accept, so done is not ignored.
    Working = false;
    if (!written)
        Dialogs.Message(this, tr("Cannot connect to Harbinet"), TUserDialogs::mkError);
    else if (!FVerified)
        Dialogs.Message(this, tr("Unable to verify network settings!"), TUserDialogs::mkError);
    accept();
}
