#pragma once
// The modal boxes and file dialogs the windows use, behind one small interface so that a
// test can answer them without a person (a modal box would otherwise block it).

#include <QString>
#include <QStringList>

class QWidget;

class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;

    // What a message box tells: a notice, or a failure (with the warning or error icon).
    enum TMessageKind { mkInformation, mkWarning, mkError };
    // Texts may use CR as the line break, as the device's texts do.
    virtual void Message(QWidget* Parent, const QString& Text, TMessageKind Kind = mkInformation);
    // A warning box titled Title with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* Parent, const QString& Title, const QString& Text);
    // Store / Discard / Cancel before unstored changes would be lost.
    enum TStoreChoice { scStore, scDiscard, scCancel };
    virtual TStoreChoice AskStore(QWidget* Parent, const QString& Title, const QString& Text);
    // Save / Discard / Cancel before unsaved changes to a file would be lost.
    virtual TStoreChoice AskSave(QWidget* Parent, const QString& Title, const QString& Text);
    // One of Items, Current preset; -1 when the user cancelled.
    virtual int ChooseItem(QWidget* Parent, const QString& Title, const QString& Label,
                           const QStringList& Items, int Current);
    // A warning box titled Title with an OK button.
    virtual void Warning(QWidget* Parent, const QString& Title, const QString& Text);
    // What a file dialog is for. Filter: "Text (*.ext)|*.ext|..." pairs; FilterIndex
    // chooses the preset one (from 1). Folder: where it opens; FileName: the name preset.
    struct TFileRequest {
        QString Title; // "Save Configuration", "Save Log", ...
        QString Filter;
        int FilterIndex = 1;
        QString DefaultExt;
        QString Folder;
        QString FileName;
    };
    // An empty result means the user cancelled.
    virtual QString OpenFileName(QWidget* Parent, const TFileRequest& Request);
    virtual QString SaveFileName(QWidget* Parent, const TFileRequest& Request);

    // "A|*.a|B|*.b" -> "A;;B", the form Qt's file dialogs take.
    static QStringList QtFilters(const QString& Filter);
    // A dialog at least as wide as its title needs beside the frame's buttons, so that the
    // window manager does not cut the title short.
    static void FitTitle(QWidget* Dialog);
    // CR line breaks become LF, which the message boxes show.
    static QString BoxText(const QString& Text);
};
