// monitor_shots: a picture of the monitor's find bar in demo mode, for the documentation.
//
//   xvfb-run -s "-screen 0 1366x768x24" monitor_shots docs [TEXT]
//
// Starts the demo simulator, connects a 1366x768 window, lets live lines arrive, finds TEXT
// ("GGA" when not given), steps to a match (which pauses the pane) and writes
// <dir>/monitor-find.png. Not a test.

#include "FakeDialogs.h"
#include "WaitFor.h"
#include "app/MainCommandLine.h"
#include "app/MainDemo.h"
#include "app/MainForm.h"
#include "app/MonitorFind.h"
#include "app/MonitorView.h"
#include "app/WindowApplication.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

int main(int argc, char** argv) {
    THNXApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() < 2 || Args.size() > 3) {
        std::fprintf(stderr, "usage: monitor_shots DIR [TEXT]\n");
        return 2;
    }
    const QString Dir = Args[1];
    const QString Text = Args.value(2, QStringLiteral("GGA"));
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
    TMainForm Form(Dialogs, FormOptions);
    Form.SetDemoMode(true);
    Form.setGeometry(0, 0, 1366, 768);
    Form.show();
    if (!ConnectTo(Form, Demo.PortEntry(), Error) ||
        !WaitFor([&] { return Form.Session->RXState == stNormal && Form.btnSend->isEnabled(); },
                 20000)) {
        std::fprintf(stderr, "no readout: %s\n", qPrintable(Error));
        return 1;
    }
    TMonitorView* Monitor = Form.Monitor;
    WaitFor([&] { return Monitor->NmeaData.size() >= TMonitorView::ScrollLines; }, 15000);
    Monitor->FindBar()->Open();
    Monitor->FindBar()->edtFind->setText(Text);
    Monitor->FindBar()->Previous();
    WaitFor([] { return false; }, 500);
    Form.grab()
        .toImage()
        .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
        .save(Dir + "/monitor-find.png");
    Form.close();
    return 0;
}
