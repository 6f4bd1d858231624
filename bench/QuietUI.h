#pragma once
// The person of a benchmark's session: messages go to stderr, questions are answered No, and
// nothing is drawn. A benchmark overrides what it measures.

#include "session/SessionUI.h"

#include <cstdio>

struct TQuietUI : ISessionUI {
    void ShowMessage(const QString& T) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(T));
    }
    void ShowWarning(const QString&, const QString& T) override { ShowMessage(T); }
    bool AskYesNo(const QString&) override { return false; }
    QString ChooseFile(TFileDialog, int) override { return {}; }
    void SetBusy(bool) override {}
    void EnableControls(bool) override {}
    void ShowConnectionState() override {}
    void ShowSentence(const TSentence&) override {}
    void RefreshMonitor() override {}
    void SetMonitorGreyed(bool) override {}
    void ApplyCapabilities(const TMuxModel&) override {}
    void StartFirmwareUpdate() override {}
};
