#pragma once
// TN2KDeviceInfoForm "Device Information": one device's product information, and its
// source address, device instance and system instance, which the user may change. Closing
// (OK, Cancel or the frame) first checks the three numbers and stays open while one does
// not fit; the accepted values are then in SA, DI and SI.

#include "n2k/N2KDeviceList.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

using TShowMessage = std::function<void(const QString&)>;

class TN2KDeviceInfoForm : public QDialog {
    Q_OBJECT
public:
    TN2KDeviceInfoForm(const TN2KDeviceList& List, TShowMessage ShowMessage,
                       QWidget* Parent = nullptr);

    // Fills the window from device Device of the list (from 0), then runs it modally.
    int ShowModal(int Device);
    void Fill(const TDeviceInfo& D);
    // Reads the three fields into SA, DI and SI. False, after showing why, when a field is
    // no number or its number does not fit.
    bool FormCloseQuery();

    // Texts of the product fields.
    static QString ProductCodeText(uint16_t ProductCode);
    static QString CertLvlText(uint8_t CertLvl);
    static QString LENText(uint8_t LEN);

    QLabel *lblManufacturer, *lblModelID, *lblModelVersion, *lblSerialNo, *lblSwVersion;
    QLabel *lblProductCode, *lblN2KVersion, *lblCertLvl, *lblLEN;
    QLineEdit *edtSA, *edtDI, *edtSI;
    QPushButton *btnOK, *btnCancel;

    uint8_t SA = 0, DI = 0, SI = 0;

    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    const TN2KDeviceList& List;
    TShowMessage ShowMessage;
};
