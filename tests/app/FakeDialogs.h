#pragma once
// Answers the window's message boxes and file dialogs without a person, and records them.

#include "widgets/UserDialogs.h"

#include <QStringList>
#include <deque>

class TFakeDialogs : public TUserDialogs {
public:
    void Message(QWidget*, const QString& Text, TMessageKind Kind = mkInformation) override {
        Messages << Text;
        Kinds << Kind;
    }
    void Warning(QWidget*, const QString& Title, const QString& Text) override {
        Messages << Title + ": " + Text;
        Kinds << mkWarning;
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
    QString OpenFileName(QWidget*, const TFileRequest& R) override { return Next(R); }
    QString SaveFileName(QWidget*, const TFileRequest& R) override { return Next(R); }

    QStringList Messages;
    QList<TMessageKind> Kinds; // the icon of each message, in the order of Messages
    QStringList Questions;
    bool AnswerYes = false;
    TStoreChoice StoreAnswer = scDiscard; // a test's closing loses what it left unstored
    TStoreChoice SaveAnswer = scDiscard; // unsaved file edits are let go
    int ItemAnswer = -1;                 // the item chosen from a list; -1 cancel
    std::deque<QString> FileNames;        // answers of the file dialogs, in order; empty: cancel
    QList<int> FilterIndexes;             // the filter each dialog was preset to
    QStringList Presets;                  // the file names a save dialog was preset to
    QList<TFileRequest> Requests;         // every file dialog as it was asked for

private:
    QString Next(const TFileRequest& R) {
        Requests << R;
        FilterIndexes << R.FilterIndex;
        if (!R.FileName.isEmpty()) Presets << R.FileName;
        if (FileNames.empty()) return {};
        QString Name = FileNames.front();
        FileNames.pop_front();
        return Name;
    }
};
