// tab_shots: pictures of every shown tab after a readout, for the documentation.
//
//   xvfb-run -s "-screen 0 1366x768x24" tab_shots docs/tabs usb n2k
//
// Starts hnxsim in the process with the given model (usb, ethernet, wifi; n2k or no-n2k) and
// a configuration that fills every group and table, connects the window, waits for the
// readout and writes <dir>/<model>[-n2k]-<tab>.png for each tab the model shows. Not a test.
//
//   xvfb-run -s "-screen 0 1366x768x24" tab_shots docs usb n2k capture
//
// instead captures the live traffic into the routing table for ten seconds (the table
// emptied first) and writes <dir>/routing-capture.png.

#include "../config/FullProfile.h"
#include "FakeDialogs.h"
#include "WaitFor.h"
#include "app/MainCommandLine.h"
#include "app/MainForm.h"
#include "app/WindowApplication.h"
#include "sim/Simulator.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    THNXApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() != 4 && !(Args.size() == 5 && Args[4] == "capture")) {
        std::fprintf(stderr, "usage: tab_shots DIR usb|ethernet|wifi n2k|no-n2k [capture]\n");
        return 2;
    }
    const QString Dir = Args[1], Model = Args[2];
    const bool N2K = Args[3] == "n2k";
    QTemporaryDir Temp;
    QFile Profile(Temp.filePath("profile.ini"));
    if (!Profile.open(QIODevice::WriteOnly)) return 1;
    Profile.write(FullProfile());
    Profile.close();

    TSimOptions Options;
    Options.LiveRate = 5;
    Options.Interface = Model == "wifi" ? siWiFi : Model == "ethernet" ? siEthernet : siUSB;
    Options.N2K = N2K;
    Options.ProfileFile = Profile.fileName();
    TSimulator Sim(Options);
    if (!Sim.ListenTcp(QHostAddress::LocalHost, 0)) return 1;

    TFakeDialogs Dialogs;
    TMainFormOptions FormOptions;
    FormOptions.ListSerialPorts = false;
    TMainForm Form(Dialogs, FormOptions);
    Form.show();
    QString Error;
    if (!ConnectTo(Form, QString("tcp://127.0.0.1:%1").arg(Sim.TcpPort()), Error) ||
        !WaitFor([&] { return Form.Session->RXState == stNormal && Form.btnSend->isEnabled(); },
                 20000)) {
        std::fprintf(stderr, "no readout: %s\n", qPrintable(Error));
        return 1;
    }
    WaitFor([] { return false; }, 1500); // some live lines in the monitor
    QDir().mkpath(Dir);
    const auto Save = [&](const QString& Path) {
        // A window picture has few colours: indexed, it stays small.
        Form.grab()
            .toImage()
            .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
            .save(Path);
    };
    if (Args.size() == 5) {
        Form.PageControl->setCurrentWidget(Form.tabRouting);
        Form.Session->MuxConfig.RouteClear();
        Sim.SetLiveRate(-1);
        auto* Capture = Form.findChild<QPushButton*>("btnRouteCapture");
        Capture->click();
        WaitFor([] { return false; }, 10000);
        Capture->click();
        WaitFor([] { return false; }, 300);
        Save(Dir + "/routing-capture.png");
        Form.close();
        return 0;
    }
    const QString Prefix = Model + (N2K ? "-n2k" : "");
    for (int i = 0; i < Form.PageControl->count(); ++i) {
        if (!Form.PageControl->isTabVisible(i)) continue;
        Form.PageControl->setCurrentIndex(i);
        WaitFor([] { return false; }, 200);
        const QString Name = Form.PageControl->widget(i)->objectName();
        Save(QString("%1/%2-%3.png").arg(Dir, Prefix, Name));
    }
    Form.close();
    return 0;
}
