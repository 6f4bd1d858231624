#pragma once
// The "Conversions" tab: the sentence conversions of the multiplexer and the sources of
// the main heading and of the rotating mast's heading and wind.

#include <QObject>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

class TTabConversions : public QObject {
    Q_OBJECT
public:
    explicit TTabConversions(QWidget* Page);

    QWidget* tabConversions;
    QGroupBox* gbConversions = nullptr;

    QCheckBox *chbCnvHDGConv, *chbCnvRevHdng, *chbCnvCOGtoHDT, *chbCnvHDTtoTHS;
    QCheckBox *chbCnvVWRtoMWV, *chbCnvReltoTheorWind, *chbCnvWindDir, *chbCnvRevWind;
    QCheckBox *chbCnvVTGConv, *chbCnvVHWConv, *chbCnvRevSpeed, *chbCnvHDGInVHW;
    QCheckBox *chbCnvTLLtoWPL, *chbCnvTLLtoPGN130074;
    QComboBox* cbTrueWind;

    // Data-source slots 0 to 2; Tag holds the slot number.
    QComboBox *cbPrimHdgSrc, *cbRotHdgSrc, *cbRotWindSrc;
    QLabel *lblN2kPrimHdgSrc, *lblN2kRotHdgSrc, *lblN2kRotWindSrc;
};
