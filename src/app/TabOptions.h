#pragma once
// The "Options" tab: general options, Modbus mode and unique ID, and the NMEA 0183
// sentences the multiplexer generates from SeaTalk (and NMEA 2000 on models with it).

#include "app/TabBinding.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

class TTabOptions : public TConfigTab {
    Q_OBJECT
public:
    explicit TTabOptions(QWidget* Page);

    // Captions and extra sentences of models with NMEA 2000.
    void SetN2KPresent(bool Present);
    // The tab from the model. Without NMEA 2000 the sentences come from SeaTalk only: the
    // group is usable only while input 1 is in a SeaTalk mode, and shows the stored bits.
    void RefreshGeneralOptions();
    // Enter in the unique-ID and the slave-address edits.
    void edtUniqueIDKeyPress();
    void edtMbSlaveAddrKeyPress();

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

protected:
    void Bound() override;

private:
    void BuildGeneral();
    void BuildNmeaGen();
};
