#pragma once
// "WiFi Access Point Parameters": SSID, password and channel of the WiFi model's access
// point. It closes on OK only when every check passes.

#include "tools/WiFiAccessPoint.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TUserDialogs;

class TWiSettings : public QDialog {
    Q_OBJECT
public:
    explicit TWiSettings(TUserDialogs& Dialogs, QWidget* Parent = nullptr);

    QString SSID() const;
    QString PassPhrase() const;
    // Selected item + 1; 0 when none is selected.
    int Channel() const;
    // Selects item Channel - 1; outside 1..11 nothing is selected.
    void SetChannel(int Channel);
    // Fills the dialog from the device's answer.
    void ShowAnswer(const TWiFiAP& AP);

    QLineEdit *edtSSID, *edtPassPhrase;
    QComboBox* cbChannel;
    QPushButton *OKBtn, *CancelBtn;

private:
    void OKBtnClick();
    TUserDialogs& Dialogs;
};
