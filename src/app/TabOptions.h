#pragma once
// The "Options" tab: general options, Modbus mode and unique ID, and the NMEA 0183
// sentences the multiplexer generates from SeaTalk (and NMEA 2000 on models with it).

#include <QObject>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

class TTabOptions : public QObject {
    Q_OBJECT
public:
    explicit TTabOptions(QWidget* Page);

    // Captions and extra sentences of models with NMEA 2000.
    void SetN2KPresent(bool Present);

    QWidget* tabOptions;
    QGroupBox* gbGenOptions = nullptr;
    QGroupBox* gbNmeaGen = nullptr;

    QCheckBox *chbOptAISMobAlarm, *chbOptAIStoGNSS, *chbOptRawST, *chbOptStDepthM;
    QCheckBox *chbOptNoPinning, *chbOptTAGBlocks, *chbIntVariation;
    QComboBox* cbModbusMode;
    QLabel* lblMbSlaveAddr;
    QLineEdit* edtMbSlaveAddr;
    QLineEdit* edtUniqueID;

    QCheckBox *chbTxRMC, *chbTxGGA, *chbTxGLL, *chbTxVTG, *chbTxGSx, *chbGNSS10Hz;
    QCheckBox *chbTxRMB, *chbTxAPB, *chbTxXTE, *chbTxBWX, *chbTxZTG;
    QCheckBox *chbTxZDA, *chbTxMDA, *chbSpeed10Hz;
    QComboBox *cbDepth, *cbAttitude, *cbTrueHeading;

private:
    void BuildGeneral();
    void BuildNmeaGen();
};
