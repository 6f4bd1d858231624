#pragma once
// hnxctl's front end for the session: messages go to stderr, questions are answered by
// --yes (or on the terminal when stdin is one), and there are no controls to refresh.

#include "session/SessionUI.h"

#include <QStringList>

class TCtlUI : public ISessionUI {
public:
    explicit TCtlUI(bool Yes) : Yes(Yes) {}

    void ShowMessage(const QString& Text) override;
    void ShowWarning(const QString& Title, const QString& Text) override;
    bool AskYesNo(const QString& Text) override;
    // The save dialog answers with SaveName (hnxctl dump --out); SaveAsked tells that the
    // session asked (a dump came whole), so a save that then fails is not waited for.
    QString ChooseFile(TFileDialog D, int) override {
        SaveAsked = SaveAsked || D == fdSave;
        return D == fdSave ? SaveName : QString();
    }
    QString SaveName;
    bool SaveAsked = false;
    void SetBusy(bool) override {}
    void EnableControls(bool) override {}
    void ShowConnectionState() override {}
    void ShowSentence(const TSentence&) override {}
    void RefreshMonitor() override {}
    void SetMonitorGreyed(bool) override {}
    void ApplyCapabilities(const TMuxModel&) override {}
    void StartFirmwareUpdate() override;
    // A bar on a terminal, a line per step and per tenth otherwise.
    void ShowProgress(const QString& Task, int Position, int Max) override;
    void HideProgress() override;

    // hnxctl update runs: a waiting bootloader is programmed by the verb, not offered.
    bool UpdateVerb = false;
    // Everything shown so far, in order.
    QStringList Messages;

private:
    bool Yes;
};

// Progress on stderr: a bar on a terminal, a line per step and per tenth otherwise; nothing
// with --quiet. Hide ends the bar's line.
void CtlShowProgress(const QString& Task, int Position, int Max);
void CtlHideProgress();

// One message on stderr, "hnxctl: " first, its line breaks as the terminal's. Also kept for
// the --json failure object.
void PrintError(const QString& Text);
// A note on stderr (which port, what was done); nothing with --quiet.
void PrintNote(const QString& Text);
// --quiet: no notes and no progress.
void SetCtlQuiet(bool Quiet);
bool CtlQuiet();
// The errors printed so far, in order.
const QStringList& CtlErrors();
