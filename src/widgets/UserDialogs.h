#pragma once
// The modal boxes and file dialogs the windows use, behind one small interface so that a
// test can answer them without a person (a modal box would otherwise block it).

#include <QString>
#include <QStringList>

class QWidget;

class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;

    // Texts may use CR as the line break, as the device's texts do.
    virtual void Message(QWidget* Parent, const QString& Text);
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
    // Filter: "Text (*.ext)|*.ext|..." pairs; FilterIndex chooses the preset one (from 1).
    // An empty result means the user cancelled.
    virtual QString OpenFileName(QWidget* Parent, const QString& Filter, int FilterIndex,
                                 const QString& DefaultExt);
    virtual QString SaveFileName(QWidget* Parent, const QString& Filter, int FilterIndex,
                                 const QString& DefaultExt);
    // The same, with the dialog's file name preset to FileName.
    virtual QString SaveFileNameAs(QWidget* Parent, const QString& Filter, int FilterIndex,
                                   const QString& DefaultExt, const QString& FileName);

    // "A|*.a|B|*.b" -> "A;;B", the form Qt's file dialogs take.
    static QStringList QtFilters(const QString& Filter);
    // CR line breaks become LF, which the message boxes show.
    static QString BoxText(const QString& Text);
};
