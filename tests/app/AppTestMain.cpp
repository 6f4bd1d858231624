// Widget tests run offscreen with their own settings store, so a developer's settings are
// never touched and every test starts from a known state.

#include "app/WindowApplication.h"
#include "tools/LoadPlotModule.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The offscreen platform cannot size native windows and says so for every window shown.
static QtMessageHandler DefaultHandler = nullptr;
static void FilterMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    if (Text.contains("propagateSizeHints")) return;
    DefaultHandler(Type, Context, Text);
}

int main(int argc, char** argv) {
    // One screen of a common laptop, 1366x768, so that the window's fit is tried on it.
    QTemporaryDir Screens;
    QFile Config(Screens.filePath("screens.json"));
    if (Config.open(QIODevice::WriteOnly))
        Config.write(R"({"screens": [{"name": "Laptop", "x": 0, "y": 0, "width": 1366,
                         "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    Config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + Config.fileName().toLocal8Bit());
    DefaultHandler = qInstallMessageHandler(FilterMessages);
    QTemporaryDir Settings;
    qputenv("XDG_CONFIG_HOME", Settings.path().toLocal8Bit());
    THNXApplication App(argc, argv);
    SetLoadPlotFolder(HNX_PLOT_MODULE_FOLDER); // the statistics window's plot, from the build
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
