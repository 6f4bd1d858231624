/*
 * Lists the modules that answer a discovery search, and offers a factory reset or an IP change for
 * the selected one. The dialog creates its TXPortRunner when it is shown and drops it when it
 * closes. Each search and reset goes through that runner, whose call keeps this window's events
 * running. Working marks such a call: while it is set, done() ignores closing, the buttons are
 * disabled, and Search and the reset handler return at once. A successful reset, or an accepted IP
 * change, is followed by a fresh search.
 */
#include "network/XportList.h"

#include "network/AssignIP.h"
#include "network/XportRunner.h"
#include "widgets/UserDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TXPortListDlg::TXPortListDlg(TUserDialogs& D, const TNetDlgOptions& O, QWidget* Parent)
    : QDialog(Parent), Dialogs(D), Opt(O) {
    setObjectName(QStringLiteral("XPortListDlg"));
    setWindowTitle(tr("Search results"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lbxIPList = new QListWidget(this);
    lbxIPList->setObjectName(QStringLiteral("lbxIPList"));
    // The found lines are shown in a fixed-pitch font.
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    lbxIPList->setFont(mono);
    lblNotFound = new QLabel(tr("No Harbinet-3E found"), this);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    lblNotFound->setAlignment(Qt::AlignCenter);
    QFont big = lblNotFound->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblNotFound->setFont(big);
    lblNotFound->hide();
    // Auto-default is off on every button, so Enter activates only OK, which is made the default
    // below.
    auto button = [this](const char* Name, const QString& Caption) {
        auto* b = new QPushButton(Caption, this);
        b->setObjectName(QString::fromLatin1(Name));
        b->setAutoDefault(false);
        return b;
    };
    btnOK = button("btnOK", QStringLiteral("OK"));
    btnCancel = button("btnCancel", tr("Cancel"));
    btnReset = button("btnReset", tr("Factory Reset"));
    btnChangeIP = button("btnChangeIP", tr("Change IP Address"));
    btnOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnReset);
    buttons->addWidget(btnChangeIP);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(lbxIPList, 1);
    layout->addWidget(lblNotFound, 1);
    layout->addLayout(buttons);
    resize(460, 280);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnReset, &QPushButton::clicked, this, &TXPortListDlg::btnResetClick);
    connect(btnChangeIP, &QPushButton::clicked, this, &TXPortListDlg::btnChangeIPClick);
    connect(lbxIPList, &QListWidget::itemSelectionChanged, this, &TXPortListDlg::lbxIPListClick);
    // A double click accepts only while a line is selected; without a selection GetIP is empty.
    connect(lbxIPList, &QListWidget::itemDoubleClicked, this, [this] {
        if (!GetIP().isEmpty()) accept();
    });
    // No button that acts on a selection is usable until a line is selected.
    EnableSelectionButtons(false);
}

TXPortListDlg::~TXPortListDlg() = default;

void TXPortListDlg::showEvent(QShowEvent* E) {
    QDialog::showEvent(E);
    lblMessage->setText(tr("Select a Harbinet-3E:"));
    // The runner, and with it its UDP endpoint, is created on show rather than in the constructor,
    // because done() resets it.
    if (!XPort) XPort = std::make_unique<TXPortRunner>(Opt.XPort);
    // Once the dialog is drawn, so that the user sees what is being waited for.
    QTimer::singleShot(0, this, &TXPortListDlg::Search);
}

void TXPortListDlg::done(int Result) {
    // While a call or a wait runs, OK, Cancel, Escape and the close box are all ignored, so the
    // runner cannot be destroyed under a running call.
    if (Working) return;
    QDialog::done(Result);
    // Destroying the runner stops its worker thread; the next show creates a new one.
    XPort.reset();
}

void TXPortListDlg::EnableSelectionButtons(bool Enable) {
    for (QPushButton* b : {btnOK, btnReset, btnChangeIP})
        b->setEnabled(Enable);
}

// Runs a discovery on the worker with Cancel disabled, then shows either the found lines or the
// not-found label. It returns at once without a runner or while another call runs.
void TXPortListDlg::Search() {
    if (!XPort || Working) return;
    Working = true;
    EnableSelectionButtons(false);
    btnCancel->setEnabled(false);
    lblNotFound->hide();
    lbxIPList->clear();
    QStringList found;
    {
        TBusyCursor busy;
        // The lines are returned as the call's result, so the worker's FoundList is never read
        // from this thread.
        found = XPort->Call<QStringList>([](TXPort& X) {
            X.SearchDevices();
            return X.FoundList;
        });
    }
    lbxIPList->addItems(found);
    lbxIPList->setVisible(!found.isEmpty());
    lblNotFound->setVisible(found.isEmpty());
    btnCancel->setEnabled(true);
    Working = false;
}

QString TXPortListDlg::GetIP() const {
    const QListWidgetItem* i = lbxIPList->currentItem();
    // The current item counts only while it is selected, since it can stay current after the
    // selection is cleared.
    if (!i || !i->isSelected()) return {};
    return i->text().section(QLatin1Char(' '), 0, 0);
}

QString TXPortListDlg::GetMAC() const {
    const QListWidgetItem* i = lbxIPList->currentItem();
    if (!i || !i->isSelected()) return {};
    const qsizetype open = i->text().indexOf(QLatin1Char('('));
    // The 17 characters after '(' are six two-digit groups and five dashes, e.g.
    // "00-20-4A-12-34-56". A line without '(' gives an empty string.
    return open < 0 ? QString() : i->text().mid(open + 1, 17);
}

void TXPortListDlg::lbxIPListClick() {
    // Runs on every selection change. The selection buttons are enabled only with a selected line
    // and no call running.
    EnableSelectionButtons(!Working && !GetIP().isEmpty());
}

void TXPortListDlg::btnResetClick() {
    const QString ip = GetIP();
    if (ip.isEmpty() || Working) return;
    if (!Dialogs.AskYesNo(this, QStringLiteral("HNXConfig3"),
                          tr("This restores the factory default network settings.\r"
                             "Do you really want to proceed?")))
        return;
    Working = true;
    EnableSelectionButtons(false);
    btnCancel->setEnabled(false);
    bool ok = false;
    QString error;
    {
        TBusyCursor busy;
        try {
            // An exception thrown by the worker's call is rethrown here; its text becomes the
            // error message.
            ok = XPort->Call<bool>([ip](TXPort& X) { return X.FactoryReset(ip); });
        } catch (const std::exception& E) {
            error = QString::fromUtf8(E.what());
        }
        if (ok) {
            // The module restarts with its factory settings.
            QProgressDialog* p =
                NewNetProgress(this, tr("Restoring Default Network Settings..."), Opt.ResetSteps);
            // The restart wait runs while Working is still set, so the dialog cannot be closed
            // during it.
            StepNetProgress(p, Opt.ResetSteps, Opt.ResetStepMs);
            delete p;
        }
    }
    btnCancel->setEnabled(true);
    Working = false;
    // Working is cleared before Search, because Search returns at once while it is set.
    if (ok) {
        Search();
        return;
    }
    // Re-enables the selection buttons according to the current selection.
    lbxIPListClick();
    Dialogs.Message(this, error.isEmpty() ? tr("Cannot connect to Harbinet") : error,
                    TUserDialogs::mkError);
}

void TXPortListDlg::btnChangeIPClick() {
    if (GetIP().isEmpty() || Working) return;
    TAssignIPDlg dlg(Dialogs, Opt, this);
    // The selected line's MAC is handed to the assignment dialog, and an accepted assignment
    // triggers a new search.
    dlg.edtMAC->setText(GetMAC());
    if (dlg.exec() == QDialog::Accepted) Search();
}
