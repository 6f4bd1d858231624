// net_shots: pictures of the search results, network settings and WiFi dialogs, for the
// documentation.
//
//   xvfb-run -s "-screen 0 1366x768x24" net_shots docs
//
// Starts two simulated network modules in the process, on loopback, and writes
// <dir>/xport-search.png and <dir>/xport-settings.png, and the WiFi access point dialog as
// <dir>/wifi-settings.png. Not a test.

#include "FakeDialogs.h"
#include "WaitFor.h"
#include "app/WindowApplication.h"
#include "network/Network.h"
#include "network/XportList.h"
#include "sim/SimXPort.h"
#include "tools/WiFiSettings.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>

int main(int argc, char** argv) {
    THNXApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() != 2) {
        std::fprintf(stderr, "usage: net_shots DIR\n");
        return 2;
    }
    const QDir Dir(Args[1]);
    TSimXPort Sim;
    if (!Sim.Start(QHostAddress(QStringLiteral("127.0.0.1")), 0, 2)) return 1;
    TNetDlgOptions Net;
    Net.XPort.Broadcast = QHostAddress(QStringLiteral("127.0.0.1"));
    Net.XPort.Port = Sim.Port();
    TFakeDialogs Dialogs;

    TXPortListDlg List(Dialogs, Net);
    List.show();
    if (!WaitFor([&] { return List.lbxIPList->count() == 2; }, 10000)) return 1;
    List.lbxIPList->setCurrentRow(0);
    WaitFor([] { return false; }, 200); // let it draw
    if (!List.grab().save(Dir.filePath(QStringLiteral("xport-search.png")))) return 1;
    List.reject();

    TNetworkDlg Settings(Dialogs, Net);
    Settings.Host = QStringLiteral("127.0.0.1");
    Settings.show();
    if (!WaitFor([&] { return Settings.btnOK->isEnabled(); }, 10000)) return 1;
    WaitFor([] { return false; }, 200);
    if (!Settings.grab().save(Dir.filePath(QStringLiteral("xport-settings.png")))) return 1;
    Settings.reject();

    TWiSettings WiFi(Dialogs);
    WiFi.ShowAnswer({"Harbinet-12345678", "TideMark", 6, true});
    WiFi.show();
    WaitFor([] { return false; }, 200);
    if (!WiFi.grab().save(Dir.filePath(QStringLiteral("wifi-settings.png")))) return 1;
    return 0;
}
