#pragma once
// The "NMEA 2000" tab: which NMEA 2000 messages become $MXPGN sentences, the NMEA 2000
// identity of the multiplexer and of each of its NMEA 0183 sources, and the device list.

#include "app/TabBinding.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

class TTabN2K : public TConfigTab {
    Q_OBJECT
public:
    static const QStringList DevFuncItems;

    explicit TTabN2K(QWidget* Page);

    QWidget* tabNMEA2000;
    QGroupBox* gbN2KOptions = nullptr;
    QGroupBox* gbN2kDeviceSettings = nullptr;
    QPushButton* btnShowN2KDevices = nullptr;

    QCheckBox *chbConvUnknownPGNs, *chbConvAllPGNs;
    // Rows: the multiplexer itself, inputs 1 to 4, the conversions.
    QComboBox *cbDevFuncHost, *cbDevFuncIn1, *cbDevFuncIn2, *cbDevFuncIn3, *cbDevFuncIn4,
        *cbDevFuncConv;
    QLineEdit *edtSAHost, *edtSAIn1, *edtSAIn2, *edtSAIn3, *edtSAIn4, *edtSAConv;
    QLineEdit *edtDIHost, *edtDIIn1, *edtDIIn2, *edtDIIn3, *edtDIIn4, *edtDIConv;

    // Device functions, source addresses ("n/a" for none), instances, the $MXPGN boxes.
    void RefreshN2KSettings();
    // Enter in a source-address or device-instance edit: all six read, then sent.
    void edtSAKeyPress(QLineEdit* Sender);
    void edtDIKeyPress(QLineEdit* Sender);

protected:
    void Bound() override;

private:
    QList<QLineEdit*> SAEdits() const {
        return {edtSAHost, edtSAIn1, edtSAIn2, edtSAIn3, edtSAIn4, edtSAConv};
    }
    QList<QLineEdit*> DIEdits() const {
        return {edtDIHost, edtDIIn1, edtDIIn2, edtDIIn3, edtDIIn4, edtDIConv};
    }
    // The six edits into their fields: Limit is the highest value taken (a higher one
    // keeps the stored value); "n/a" keeps it too. Raises for a text that is no number.
    void StoreNumbers(const QList<QLineEdit*>& Edits, quint32 Limit, TEditColour Colour);
};
