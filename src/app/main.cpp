// hnxconfig3: the Harbinet-3 configuration tool.

#include "app/MainCommandLine.h"
#include "app/MainDemo.h"
#include "app/MainForm.h"
#include "app/WindowApplication.h"
#include "widgets/FirstPaint.h"
#include "widgets/UserDialogs.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription("Configuration and monitoring tool for Harbinet-3 "
                                     "multiplexers.");
    Parser.addHelpOption();
    Parser.addVersionOption();
    const QCommandLineOption ConnectOption(
        "connect",
        "Connect at start to <port>: tcp://host[:port], udp://host[:port], "
        "udp-all://[host][:port], or a serial port name or device path.",
        "port");
    const QCommandLineOption DemoOption(
        "demo", "Start a simulated multiplexer inside the program and connect to it.");
    Parser.addOption(ConnectOption);
    Parser.addOption(DemoOption);
    Parser.addPositionalArgument(
        "file",
        "A configuration file (.ini) to load into the multiplexer, or a firmware file "
        "(.hnx) to update it with: offered once connected. Without --connect a "
        "configuration file is opened for editing.",
        "[file]");

    // Help and version are answered before the window system is asked for, so they work
    // without a display.
    for (int i = 1; i < argc; ++i) {
        const QByteArray A = argv[i];
        if (A == "-h" || A == "--help" || A == "-?") {
            // The help text's executable placeholder is replaced with the program's name before it
            // is printed.
            std::fputs(qPrintable(Parser.helpText().replace("<executable_name>", "hnxconfig3")),
                       stdout);
            return 0;
        }
        if (A == "-v" || A == "--version") {
            std::printf("hnxconfig3 %s\n", qPrintable(GetAppVersion()));
            return 0;
        }
    }

    THNXApplication App(argc, argv);
    App.setApplicationName("HNX-Config3");
    App.setApplicationDisplayName("HNX-Config3");
    App.setOrganizationName("Keelworks");
    App.setApplicationVersion(GetAppVersion());
    // Lets a desktop match the window to the installed menu entry and its icon.
    App.setDesktopFileName("com.keelworks.hnxconfig3");
    App.InstallTranslations(QLocale()); // the desktop's language
    Parser.process(App);                // the window system's own options are gone from argv by now

    const QStringList Files = Parser.positionalArguments();
    // More than one positional file exits with 2, before any window is made.
    if (Files.size() > 1) {
        std::fputs("hnxconfig3: one file at a time\n", stderr);
        return 2;
    }

    std::unique_ptr<TDemoSimulator> Demo;
    QString Entry = Parser.value(ConnectOption);
    // --demo overrides --connect: Entry becomes the simulator's own port.
    if (Parser.isSet(DemoOption)) {
        Demo = std::make_unique<TDemoSimulator>();
        QString Error;
        // A simulator that fails to start ends the program with 1, before any window is made.
        if (!Demo->Start(Error)) {
            std::fprintf(stderr, "hnxconfig3: %s\n", qPrintable(Error));
            return 1;
        }
        Entry = Demo->PortEntry();
    }

    TUserDialogs Dialogs;
    int Result = 0;
    {
        TMainFormOptions Options;
        Options.Demo = Demo != nullptr;
        Options.ListPortsAfterFirstPaint = true;
        Options.BuildLateTabsAfterFirstPaint = true;
        TMainForm Form(Dialogs, Options);
        Form.show();
        TFirstPaint::ExitAfterIfAsked(&Form); // bench/startup.sh
        QString FileError;
        // Editing happens only with no port and a name ending in .ini in any case: "cfg.INI"
        // without --connect opens offline, while with --connect the file goes through OpenFile and
        // is offered once connected.
        const bool Edit = !Files.isEmpty() && Entry.isEmpty() &&
                          Files.first().endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
        if (Edit) // without a device, a configuration is opened for editing
            QTimer::singleShot(0, &Form, [&Form, File = Files.first()] { Form.OpenOffline(File); });
        else if (!Files.isEmpty() && !Form.OpenFile(Files.first(), FileError))
            QTimer::singleShot(0, &Form,
                               [&Form, &Dialogs, FileError] { Dialogs.Message(&Form, FileError, TUserDialogs::mkError); });
        // The connection is also started from the event loop; if it fails, an error box is shown
        // and the window stays open.
        if (!Entry.isEmpty()) {
            QTimer::singleShot(0, &Form, [&Form, &Dialogs, Entry] {
                QString Error;
                if (!ConnectTo(Form, Entry, Error))
                    Dialogs.Message(&Form, Error, TUserDialogs::mkError);
            });
        }
        Result = App.exec();
    }
    // The window has closed its link; now the simulator may go.
    Demo.reset();
    return Result;
}
