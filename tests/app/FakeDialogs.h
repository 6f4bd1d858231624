#pragma once
// Answers the window's message boxes and file dialogs without a person, and records them.

#include "widgets/UserDialogs.h"

#include <QStringList>
#include <deque>

class TFakeDialogs : public TUserDialogs {
public:
    void Message(QWidget*, const QString& Text) override { Messages << Text; }
    void Warning(QWidget*, const QString& Title, const QString& Text) override {
        Messages << Title + ": " + Text;
    }
    bool AskYesNo(QWidget*, const QString& Title, const QString& Text) override {
        Questions << Title + ": " + Text;
        return AnswerYes;
    }
    TStoreChoice AskStore(QWidget*, const QString& Title, const QString& Text) override {
        Questions << Title + ": " + Text;
        return StoreAnswer;
    }
    TStoreChoice AskSave(QWidget*, const QString& Title, const QString& Text) override {
        Questions << Title + ": " + Text;
        return SaveAnswer;
    }
    int ChooseItem(QWidget*, const QString& Title, const QString&, const QStringList& Items,
                   int Current) override {
        Questions << Title + ": " + Items.value(Current);
        return ItemAnswer;
    }
    QString OpenFileName(QWidget*, const QString&, int FilterIndex, const QString&) override {
        return Next(FilterIndex);
    }
    QString SaveFileName(QWidget*, const QString&, int FilterIndex, const QString&) override {
        return Next(FilterIndex);
    }

    QString SaveFileNameAs(QWidget*, const QString&, int FilterIndex, const QString&,
                           const QString& FileName) override {
        Presets << FileName;
        return Next(FilterIndex);
    }

    QStringList Messages;
    QStringList Questions;
    bool AnswerYes = false;
    TStoreChoice StoreAnswer = scDiscard; // a test's closing loses what it left unstored
    TStoreChoice SaveAnswer = scDiscard; // unsaved file edits are let go
    int ItemAnswer = -1;                 // the item chosen from a list; -1 cancel
    std::deque<QString> FileNames; // answers of the file dialogs, in order; empty: cancel
    QList<int> FilterIndexes;      // the filter each dialog was preset to
    QStringList Presets;           // the file names a save dialog was preset to

private:
    QString Next(int FilterIndex) {
        FilterIndexes << FilterIndex;
        if (FileNames.empty()) return {};
        QString Name = FileNames.front();
        FileNames.pop_front();
        return Name;
    }
};
