#pragma once
// The "NMEA Inputs/Outputs" tab: input settings with the default routes, output settings
// and priority control. Which items and rows are offered depends on the connected model.

#include "app/TabBinding.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

class TTabInputs : public TConfigTab {
    Q_OBJECT
public:
    explicit TTabInputs(QWidget* Page);

    static const QStringList BaudItems;
    static const QStringList ModeItems; // the modes of inputs 2 to 4
    static const QStringList PrioN2KItems;
    static const QStringList PrioTimeoutItems;
    static const QStringList HostDataItems;

    // The lists and rows that depend on the model: the modes of input 1, the priority
    // levels and the NMEA 2000 rows. Replacing a list leaves it without a selection until
    // the refresh selects the stored value.
    void ApplyModel(const QStringList& ModeIn1Items, const QStringList& PrioItems, bool HasN2K);
    // The tab from the model: values, and what input 4 (AIS MOB), output 2 (Modbus) and the
    // input modes leave visible. Input 1 in a SeaTalk mode runs at the first speed: the
    // model's BaudIn1 becomes 0.
    void RefreshInputsOutputs();
    // Enter in a talker-ID edit: all five validated and stored, then sent.
    void edtTalkIDKeyPress();

    QWidget* tabInputs;
    QGroupBox* gbNMEAIn = nullptr;
    QGroupBox* gbNMEAOut = nullptr;
    QGroupBox* gbPriority = nullptr;

    QComboBox *cbBaudIn1, *cbBaudIn2, *cbBaudIn3, *cbBaudIn4;
    QComboBox *cbModeIn1, *cbModeIn2, *cbModeIn3, *cbModeIn4;
    QLineEdit *edtTalkID1, *edtTalkID2, *edtTalkID3, *edtTalkID4, *edtTalkIDConv;
    QCheckBox *chbRouteIn1Out1, *chbRouteIn2Out1, *chbRouteIn3Out1, *chbRouteIn4Out1;
    QCheckBox *chbRouteConvOut1, *chbRouteN2KOut1;
    QCheckBox *chbRouteIn1Out2, *chbRouteIn2Out2, *chbRouteIn3Out2, *chbRouteIn4Out2;
    QCheckBox *chbRouteConvOut2, *chbRouteN2KOut2;
    QLabel* lblAISMobEnabled;
    QLabel* lblN2KRoute;

    QComboBox *cbBaudOut1, *cbBaudOut2, *cbModeOut1, *cbModeOut2;
    QCheckBox *chbNmeaV15, *chbNoDiv;
    QLabel* lblModbus;
    // Captions that go with the controls they head: input 4's (inputs, priority) and the
    // route column of output 2.
    QLabel *lblIn4 = nullptr, *lblPrioIn4 = nullptr, *lblRouteOut2 = nullptr;

    QComboBox *cbPrioIn1, *cbPrioIn2, *cbPrioIn3, *cbPrioIn4, *cbPrioN2K, *cbPrioTimeout;
    QLabel* lblN2KInput;
    QCheckBox* chbPrioGPSStatus;

protected:
    void Bound() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QList<QLineEdit*> TalkerEdits() const;
    // Raises ETalkerID (the edit turned red) for a text that is not a talker ID.
    static void StoreTalkerID(QLineEdit* Edit, QByteArray& Field);
    void edtTalkIDExit(QLineEdit* Edit);
    void BuildInputs();
    void BuildOutputs();
    void BuildPriority();
};
