#pragma once
// "Assign IP Address": gives the module with a MAC address an IP address by broadcast.

#include "network/NetProgress.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TUserDialogs;
class TXPortRunner;

class TAssignIPDlg : public QDialog {
    Q_OBJECT
public:
    TAssignIPDlg(TUserDialogs& Dialogs, const TNetDlgOptions& Options, QWidget* Parent = nullptr);
    ~TAssignIPDlg() override;

    QLineEdit *edtMAC, *edtIP;
    QPushButton *btnOK, *btnCancel;

protected:
    void showEvent(QShowEvent* E) override;
    void done(int Result) override;

private:
    void btnOKClick();

    TUserDialogs& Dialogs;
    TNetDlgOptions Opt;
    std::unique_ptr<TXPortRunner> XPort;
    QList<QWidget*> Controls;
    bool Working = false;
};
