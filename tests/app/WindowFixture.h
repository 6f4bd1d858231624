#pragma once
// A main window for one test: offscreen, with recorded dialogs, short session timers and a
// fresh settings store.

#include "FakeDialogs.h"
#include "FakePorts.h"
#include "app/MainForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& S, std::ostream* Out) {
    *Out << '"' << S.toStdString() << '"';
}
inline void PrintTo(const QByteArray& S, std::ostream* Out) {
    *Out << '"' << S.toStdString() << '"';
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings("Keelworks", "HNXConfig3").clear(); }

    // Long enough for a loaded machine or a sanitizer build; a test of the time-out itself
    // shortens it.
    int ReplyTimeOutMs = 3000;
    // The window as the program starts it: some tabs filled after its first paint.
    bool LateTabs = false;
    // False: Open leaves the window unshown (it never paints).
    bool ShowWindow = true;

    TMainFormOptions TestOptions() const {
        TMainFormOptions O;
        O.ListSerialPorts = false;
        O.PortSource = Ports; // never the machine's own ports
        O.Timings.TimeOutMs = ReplyTimeOutMs;
        O.Timings.ResponseMs = ReplyTimeOutMs;
        O.Timings.OverflowMs = 50;
        O.Timings.PortScanMs = 0; // the machine's ports come and go on their own
        O.BuildLateTabsAfterFirstPaint = LateTabs;
        return O;
    }
    TMainForm& Open() {
        Form = std::make_unique<TMainForm>(Dialogs, TestOptions());
        if (ShowWindow) Form->show();
        return *Form;
    }
    void Reopen() {
        if (Form) Form->close();
        Form.reset();
        Open();
    }
    template <class T> T* Find(const char* Name) const { return Form->findChild<T*>(Name); }

    TFakeDialogs Dialogs;
    std::shared_ptr<FakePortSource> Ports = std::make_shared<FakePortSource>();
    std::unique_ptr<TMainForm> Form;
};
