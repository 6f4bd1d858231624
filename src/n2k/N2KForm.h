#pragma once
// TN2KDeviceListForm "NMEA 2000 Device List": the devices the session's device list found,
// a refresh of the scan, and the device information window for one of them. Opened for
// viewing (the "Device List" button) or for choosing a device (Options bit 0: the data-source
// labels, the routing table's Device column). The window follows the device list's change
// notification whether or not it is open, and the scan keeps running while it is.

#include "n2k/N2KDeviceInfo.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TN2KGrid;
class TSession;

class TN2KDeviceListForm : public QDialog {
    Q_OBJECT
public:
    static constexpr uint32_t OptSelect = 1;

    TN2KDeviceListForm(TSession& Session, TShowMessage ShowMessage, QWidget* Parent = nullptr);

    // Sets the mode and the preselected device (Prepare), then runs the window modally.
    int ShowModal(uint32_t AOptions, TName Name);
    // All that ShowModal does before it runs the window: a scan when no device is known,
    // the buttons of the mode, the current row.
    void Prepare(uint32_t AOptions, TName Name);
    // The device of the current row; null when there is none.
    PDeviceInfo GetSelectedDevice() const;
    // The device list changed.
    void Update();
    void btnScanClick();
    void btnInfoClick();
    // The device information window for device Device; what the user changed goes to the
    // multiplexer. The list itself shows it after the next scan.
    void DeviceSettings(int Device);
    // The commands that give D the accepted address and instances, in sending order.
    static QList<QByteArray> SettingsCommands(const TDeviceInfo& D, uint8_t SA, uint8_t DI,
                                              uint8_t SI);

    QLabel* lblMessage;
    QPushButton *btnScan, *btnInfo, *btnOK, *btnCancel;
    uint32_t Options = 0;
    TN2KGrid* N2KGrid;
    TName SelectedName = 0;
    TN2KDeviceInfoForm* N2KDeviceInfoForm;

private:
    void GridClick(int Device);
    void GridDoubleClick(int Device);
    template <class F> void Guarded(F&& Fn);

    TSession& Session;
    TShowMessage ShowMessage;
};

// A window that makes its own device list form when it is first needed, with its own way
// of showing messages.
class IN2KDeviceListOwner {
public:
    virtual ~IN2KDeviceListOwner() = default;
    virtual TN2KDeviceListForm& N2KDeviceListForm() = 0;
};

// The window's device list form, made on first use. Viewing mode.
void ShowN2KDevices(QWidget* Parent, TSession& Session);
// Selection mode with Chosen preselected; true, with Chosen set, when the user confirmed a
// device with OK.
bool ChooseN2KDevice(QWidget* Parent, TSession& Session, TName& Chosen);
// The device list form of Parent's top-level window (its owner's when it is one), made when
// it has none.
TN2KDeviceListForm& N2KDeviceListFormOf(QWidget* Parent, TSession& Session);
