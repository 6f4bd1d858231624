#pragma once
// The "Conversions" tab: the sentence conversions of the multiplexer and the sources of
// the main heading and of the rotating mast's heading and wind.

#include "app/TabBinding.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

class TTabConversions : public TConfigTab {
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

    // The conversion boxes, the true-wind source and the NMEA 2000 waypoint box (each
    // usable only while its companion is checked), then RefreshDataSources.
    void RefreshConversions();
    // The three source lists; a slot on an NMEA 2000 device shows its label.
    void RefreshDataSources();
    // The model ID of the device with a NAME, as the NMEA 2000 device list knows it; ""
    // when unknown (the label then reads "???"). Unset until a device list is attached.
    std::function<QString(TName)> DeviceModelID;
    // A source chosen in the list of Slot; a label clicked.
    void cbRotMastWindChange(int Slot);
    void lbRotMastWindClick(int Slot);

protected:
    void Bound() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QList<QComboBox*> SourceLists() const { return {cbPrimHdgSrc, cbRotHdgSrc, cbRotWindSrc}; }
    QList<QLabel*> SourceLabels() const {
        return {lblN2kPrimHdgSrc, lblN2kRotHdgSrc, lblN2kRotWindSrc};
    }
};
