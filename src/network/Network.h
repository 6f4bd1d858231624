#pragma once
// "Harbinet-3E Network Settings": reads the module's setup record, lets the user edit its IP
// settings and data protocol, writes it back and checks that the module can be reached.

#include "network/NetProgress.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TUserDialogs;
class TXPortRunner;

class TNetworkDlg : public QDialog {
    Q_OBJECT
public:
    TNetworkDlg(TUserDialogs& Dialogs, const TNetDlgOptions& Options, QWidget* Parent = nullptr);
    ~TNetworkDlg() override;

    QString Host; // the module's address, set by the caller
    // Whether the last attempt after a write reached the module (false before one).
    bool Verified() const { return FVerified; }

    QGroupBox *gbSettings, *gbProtocol;
    QLineEdit *edtIP, *edtMask, *edtGatewayIP, *edtPort, *edtDestIP;
    QRadioButton *rbTCP, *rbUDP;
    QComboBox* cbUDPMode;
    QPushButton *btnOK, *btnCancel;

protected:
    void showEvent(QShowEvent* E) override;
    void done(int Result) override;

private:
    void Load();
    void ShowSettings();
    void UpdateControls();
    TNetworkInput Input() const;
    void btnOKClick();
    void EnableEdits(bool Enable);

    TUserDialogs& Dialogs;
    TNetDlgOptions Opt;
    std::unique_ptr<TXPortRunner> XPort;
    TXPortSetup0 XPortSetup0;
    bool ChangeIP = false;
    bool Working = false;
    bool FVerified = false;
    QWidget *lblUDPMode = nullptr, *lblDestIP = nullptr;
};
