// The Harbinet-3Wi submenu: the WiFi model's access point over its serial link.

#include "app/MainForm.h"
#include "tools/WiFiSettings.h"

#include <QAction>

void TMainForm::ConnectWiFiMenu() {
    connect(miWiFiSetup, &QAction::triggered, this,
            [this] { Guarded([this] { miWiFiSetupClick(); }); });
    connect(miWiFiInit, &QAction::triggered, this,
            [this] { Guarded([this] { miWiFiInitClick(); }); });
    connect(Session.get(), &TSession::WiFiWritten, this, [this](bool Ok) {
        if (Ok) ShowNotice(tr("WiFi settings written to the multiplexer"));
    });
}

void TMainForm::miWiFiSetupClick() {
    TWiSettings dlg(Dialogs, this);
    // The answer to the query fills the dialog while it is open.
    connect(Session.get(), &TSession::WiFiReported, &dlg, &TWiSettings::ShowAnswer);
    Session->SendCommand(WiFiQuerySentence);
    if (dlg.exec() != QDialog::Accepted) return;
    // The session waits for the answer and says when none comes.
    Session->WriteWiFi(dlg.SSID().toLatin1(), dlg.PassPhrase().toLatin1(), dlg.Channel());
}

void TMainForm::miWiFiInitClick() {
    if (AskYesNo(WiFiInitQuestion(Session->MuxSerialString)))
        Session->SendCommand(WiFiResetSentence);
}
