#pragma once
// "Search results": the modules found on the network, with factory reset and IP change for
// the selected one.

#include "network/NetProgress.h"

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class TUserDialogs;
class TXPortRunner;

class TXPortListDlg : public QDialog {
    Q_OBJECT
public:
    TXPortListDlg(TUserDialogs& Dialogs, const TNetDlgOptions& Options, QWidget* Parent = nullptr);
    ~TXPortListDlg() override;

    // The selected line's IP address / MAC address with dashes; empty without a selection.
    QString GetIP() const;
    QString GetMAC() const;
    void Search();

    QLabel* lblMessage;
    QListWidget* lbxIPList;
    QLabel* lblNotFound;
    QPushButton *btnOK, *btnCancel, *btnReset, *btnChangeIP;

protected:
    void showEvent(QShowEvent* E) override;
    void done(int Result) override;

private:
    void lbxIPListClick();
    void btnResetClick();
    void btnChangeIPClick();
    void EnableSelectionButtons(bool Enable);

    TUserDialogs& Dialogs;
    TNetDlgOptions Opt;
    std::unique_ptr<TXPortRunner> XPort;
    bool Working = false; // a call or a wait runs: the dialog stays open
};
