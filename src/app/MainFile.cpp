// The configuration file from the window: the File menu's load, save and save as, and files
// dropped on the window. The work is the session's (LoadConfiguration, SaveConfiguration);
// the status bar's "Config file:" panel follows its CfgFileName.

#include "app/MainForm.h"
#include "app/TabTables.h"
#include "widgets/UserDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

void TMainForm::miLoadClick() {
    if (!ConfirmUnstored()) return;
    const QString Name = ChooseFile(fdOpen, 1);
    if (Name.isEmpty()) return;
    // What the file would change, sent as chosen; "Send All" sends the whole configuration
    // (the data sources keep what the file does not set).
    CompareFile(Name, true);
}

void TMainForm::ShowNotice(const QString& Text) {
    NoticePanel->setText(Text);
    NoticePanel->setToolTip(Text);
    NoticeTimer->start(NoticeMs);
}

bool TMainForm::ConfirmUnstored() {
    if (!Session->Connected()) return true;
    const QStringList Names = Tables->UnstoredTables();
    if (Names.isEmpty()) return true;
    const QString Text = tr("Changes to these tables are not stored in the multiplexer yet:\r%1\r\r"
                            "Store them first?")
                             .arg(Names.join(QLatin1String(", ")));
    switch (Dialogs.AskStore(this, tr("Unstored changes"), Text)) {
    case TUserDialogs::scStore: Tables->StoreUnstored(); return true;
    case TUserDialogs::scDiscard: return true;
    case TUserDialogs::scCancel: break;
    }
    return false;
}

namespace {
// Every way out of a save ends with the state display, which also shows the file's name.
template <class F> void ThenShowState(TSession& S, F&& Save) {
    try {
        Save();
    } catch (...) {
        S.ShowConnectionState();
        throw;
    }
    S.ShowConnectionState();
}
} // namespace

void TMainForm::miSaveClick() {
    ThenShowState(*Session, [this] {
        const QString Name =
            Session->CfgFileName.isEmpty() ? ChooseFile(fdSave, 1) : Session->CfgFileName;
        Session->SaveConfiguration(Name); // an empty name (cancelled) saves nothing
        if (!Name.isEmpty()) {
            DocumentSaved();
            ShowNotice(tr("Configuration saved to %1").arg(Name));
        }
    });
}

void TMainForm::miSaveAsClick() {
    ThenShowState(*Session, [this] {
        const QString Name = AskFileName(fdSave, 1, Session->CfgFileName);
        Session->SaveConfiguration(Name);
        if (!Name.isEmpty()) {
            DocumentSaved();
            ShowNotice(tr("Configuration saved to %1").arg(Name));
        }
    });
}

bool TMainForm::AskLoadFile(const QString& File) {
    return AskYesNo(tr("Load the configuration file\r%1\rinto the multiplexer?").arg(File));
}

void TMainForm::SendDroppedFiles(const QStringList& Files) {
    // A configuration (.ini) is loaded and sent (the data sources start empty); a text file
    // goes to the multiplexer line by line. Each only when the person says so: a log is a
    // text file too, and may hold commands that change the device.
    QStringList Refused;
    for (const QString& File : Files) {
        const QString Suffix = QFileInfo(File).suffix().toLower();
        if (Suffix == QLatin1String("ini")) {
            if (!ConfirmUnstored() || !AskLoadFile(File)) continue;
            Session->LoadConfiguration(File, true);
            Tables->MarkStored();
        } else if (Suffix == QLatin1String("txt")) {
            SendDroppedText(File);
        } else {
            Refused << QFileInfo(File).fileName();
        }
    }
    if (!Refused.isEmpty())
        ShowWarning(tr("Dropped files"),
                    tr("Only configuration files (.ini) and text files of sentences (.txt) "
                       "can be dropped here. Not used:\r%1")
                        .arg(Refused.join(QLatin1Char('\r'))));
}

void TMainForm::SendDroppedText(const QString& File) {
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EInOutError(tr("Unable to read %1").arg(File));
    // The lines the multiplexer would get (empty ones are skipped), and whether one of
    // them changes its configuration.
    int Lines = 0;
    bool Changes = false;
    static const QRegularExpression Change(QStringLiteral("\\$PKWM[A-Z0-9]+,C,"));
    while (!f.atEnd()) {
        const QString Line = QString::fromLatin1(f.readLine()).trimmed();
        if (Line.isEmpty()) continue;
        ++Lines;
        Changes = Changes || Change.match(Line).hasMatch();
    }
    const QString Name = QFileInfo(File).fileName();
    if (Lines == 0) {
        ShowMessage(tr("%1 holds no lines to send.").arg(Name));
        return;
    }
    const QString Question =
        Lines == 1 ? tr("Send 1 line from %1 to the multiplexer?").arg(Name)
                   : tr("Send %1 lines from %2 to the multiplexer?").arg(Lines).arg(Name);
    if (!AskYesNo(Question)) return;
    Session->SendTextFile(File);
    // The device changed behind the controls: they show it again.
    if (Changes) Session->ReadConfiguration();
}
