#pragma once
// The "NMEA 2000" tab: which NMEA 2000 messages become $MXPGN sentences, the NMEA 2000
// identity of the multiplexer and of each of its NMEA 0183 sources, and the device list.

#include <QObject>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

class TTabN2K : public QObject {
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
};
