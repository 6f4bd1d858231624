// The configuration file from the window: the File menu's load, save and save as, and files
// dropped on the window. The work is the session's (LoadConfiguration, SaveConfiguration);
// the status bar's "Config file:" panel follows its CfgFileName.

#include "app/MainForm.h"
#include "widgets/UserDialogs.h"

#include <QFileInfo>

void TMainForm::miLoadClick() {
    const QString Name = ChooseFile(fdOpen, 1);
    if (Name.isEmpty()) return;
    // Reads, shows and sends the whole configuration; the data sources keep what the file
    // does not set.
    Session->LoadConfiguration(Name);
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
    });
}

void TMainForm::miSaveAsClick() {
    ThenShowState(*Session, [this] {
        const QString Name = Dialogs.SaveFileNameAs(this, SaveDialog.Filter, 1,
                                                    SaveDialog.DefaultExt, Session->CfgFileName);
        Session->SaveConfiguration(Name);
    });
}

void TMainForm::SendDroppedFiles(const QStringList& Files) {
    // By the exact extension: ".ini" loads and sends a configuration (the data sources
    // start empty), ".txt" goes to the multiplexer line by line; anything else is ignored.
    for (const QString& File : Files) {
        const QString Suffix = QFileInfo(File).suffix();
        if (Suffix == QLatin1String("ini"))
            Session->LoadConfiguration(File, true);
        else if (Suffix == QLatin1String("txt"))
            Session->SendTextFile(File);
    }
}
