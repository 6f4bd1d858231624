// Widget tests run offscreen with their own settings store, so a developer's settings are
// never touched and every test starts from a known state.

#include "app/WindowApplication.h"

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    DefaultHandler = qInstallMessageHandler(FilterMessages);
    QTemporaryDir Settings;
    qputenv("XDG_CONFIG_HOME", Settings.path().toLocal8Bit());
    THNXApplication App(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
