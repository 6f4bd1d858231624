// n2k_shots: pictures of the NMEA 2000 device list and device information windows in demo
// mode, for the documentation.
//
//   xvfb-run -s "-screen 0 1366x768x24" n2k_shots docs
//
// Starts the demo simulator, connects the window, waits for the readout and the scan, opens
// "Device List" and then "Info" on its second device, and writes <dir>/n2k-device-list.png
// and <dir>/n2k-device-info.png from the screen. Not a test.

#include "FakeDialogs.h"
#include "WaitFor.h"
#include "app/MainCommandLine.h"
#include "app/MainDemo.h"
#include "app/MainForm.h"
#include "app/WindowApplication.h"
#include "n2k/N2KForm.h"
#include "n2k/N2KGrid.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <cstdio>

namespace {

void SaveScreen(const QString& Path) {
    QGuiApplication::primaryScreen()
        ->grabWindow(0)
        .toImage()
        .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
        .save(Path);
}

// Runs Action once Window is the active modal window and has been drawn.
void WhenModal(QWidget* Window, std::function<void()> Action) {
    auto* Poll = new QTimer;
    QObject::connect(Poll, &QTimer::timeout, [Poll, Window, Action] {
        if (QApplication::activeModalWidget() != Window) return;
        Poll->stop();
        Poll->deleteLater();
        WaitFor([] { return false; }, 500);
        Action();
    });
    Poll->start(20);
}

} // namespace

int main(int argc, char** argv) {
    THNXApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() != 2) {
        std::fprintf(stderr, "usage: n2k_shots DIR\n");
        return 2;
    }
    const QString Dir = Args[1];
    QDir().mkpath(Dir);
    TDemoSimulator Demo;
    QString Error;
    if (!Demo.Start(Error)) {
        std::fprintf(stderr, "no demo: %s\n", qPrintable(Error));
        return 1;
    }
    TFakeDialogs Dialogs;
    TMainFormOptions FormOptions;
    FormOptions.ListSerialPorts = false;
    int Result = 1;
    {
        TMainForm Form(Dialogs, FormOptions);
        Form.SetDemoMode(true);
        Form.show();
        if (!ConnectTo(Form, Demo.PortEntry(), Error) ||
            !WaitFor([&] { return Form.Session->RXState == stNormal && Form.btnSend->isEnabled(); },
                     20000) ||
            !WaitFor([&] { return Form.Session->N2KDeviceList.ScanState() == scIdle; }, 20000)) {
            std::fprintf(stderr, "no readout or scan: %s\n", qPrintable(Error));
            return 1;
        }
        Form.PageControl->setCurrentWidget(Form.tabNMEA2000);
        TN2KDeviceListForm* List = &Form.N2KDeviceListForm();
        TN2KDeviceInfoForm* Info = List->N2KDeviceInfoForm;
        WhenModal(List, [&] {
            SaveScreen(Dir + "/n2k-device-list.png");
            List->N2KGrid->SetCurrentDevice(1);
            WhenModal(Info, [&] {
                SaveScreen(Dir + "/n2k-device-info.png");
                Info->btnCancel->click();
                List->btnCancel->click();
                Result = 0;
            });
            List->btnInfo->click();
        });
        Form.findChild<QPushButton*>("btnShowN2KDevices")->click();
        Form.close();
    }
    return Result;
}
