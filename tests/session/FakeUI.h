#pragma once
// A front end that records what the session asked of it.

#include "session/SessionUI.h"

#include <QList>
#include <QStringList>
#include <functional>

struct TFakeUI : ISessionUI {
    QStringList Messages;
    QStringList Warnings; // "title|text"
    QStringList Questions;
    bool Answer = false;
    QString FileToChoose;
    QList<bool> Busy;
    QList<bool> Enables;
    int StateShows = 0;
    QList<QByteArray> Shown;     // TAG block + sentence of each shown line
    QList<QByteArray> Sentences; // the sentence alone
    int Refreshes = 0;
    QList<bool> Greyed;
    QList<TMuxModel> Models;
    int FirmwareUpdates = 0;
    int N2KRefreshes = 0;
    int PortListChanges = 0;
    // Lets a test act inside the dispatch of a line (raise, wait, drain again).
    std::function<void(const TSentence&)> OnSentence;
    std::function<void()> OnStateShow;

    // Lets a test act while a message box or the progress would be open (a nested loop).
    std::function<void(const QString&)> OnMessage;
    std::function<void()> OnProgress;

    void ShowMessage(const QString& Text) override {
        Messages << Text;
        if (OnMessage) OnMessage(Text);
    }
    void ShowWarning(const QString& Title, const QString& Text) override {
        Warnings << Title + QLatin1Char('|') + Text;
    }
    bool AskYesNo(const QString& Text) override {
        Questions << Text;
        return Answer;
    }
    QString ChooseFile(TFileDialog, int) override { return FileToChoose; }
    void SetBusy(bool B) override { Busy << B; }
    void EnableControls(bool Enable) override { Enables << Enable; }
    void ShowConnectionState() override {
        ++StateShows;
        if (OnStateShow) OnStateShow();
    }
    void ShowSentence(const TSentence& S) override {
        Shown << S.TAGblock + S.Sentence;
        Sentences << S.Sentence;
        if (OnSentence) OnSentence(S);
    }
    void RefreshMonitor() override { ++Refreshes; }
    void SetMonitorGreyed(bool G) override { Greyed << G; }
    void ApplyCapabilities(const TMuxModel& M) override { Models << M; }
    void StartFirmwareUpdate() override { ++FirmwareUpdates; }
    void RefreshN2KSettings() override { ++N2KRefreshes; }
    void PortListChanged(const QStringList&) override { ++PortListChanges; }
    void ShowProgress(const QString& Task, int Position, int Max) override {
        if (Tasks.isEmpty() || Tasks.last() != Task) Tasks << Task;
        Positions << Position;
        ProgressMax = Max;
        if (OnProgress) OnProgress();
    }
    void HideProgress() override { ++ProgressHides; }
    void EnableConnectionGroup(bool Enable) override { ConnectionGroup << Enable; }
    QStringList Tasks;
    QList<int> Positions;
    int ProgressMax = -1;
    int ProgressHides = 0;
    QList<bool> ConnectionGroup;
};
