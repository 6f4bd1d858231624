// A file the program was started with (hnxconfig3 FILE, as a desktop opens it). Nothing can
// be sent before a multiplexer is connected, so the file waits for the end of the readout
// and is then offered once: a configuration to load, as when it is dropped on the window,
// or a firmware file to update with, as the menu's update does.

#include "app/MainForm.h"

#include <QFileInfo>
#include <QTimer>
#include <utility>

bool TMainForm::OpenFile(const QString& File, QString& Error) {
    const QFileInfo Info(File);
    const QString Suffix = Info.suffix().toLower();
    if (Suffix != QLatin1String("ini") && Suffix != QLatin1String("hnx")) {
        Error = QStringLiteral("%1 is neither a configuration file (.ini) nor a firmware "
                               "file (.hnx)")
                    .arg(File);
        return false;
    }
    if (!Info.isFile()) {
        Error = tr("Unable to read %1").arg(File);
        return false;
    }
    OpenedFile = Info.absoluteFilePath();
    // Queued: the readout ends inside the dispatch of its last line, and the load or the
    // update waits for replies of its own.
    connect(Session.get(), &TSession::ConfigurationRead, this, &TMainForm::OfferOpenedFile,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    if (Session->Connected() && Session->RXState == stNormal && Session->MuxInterface >= 0)
        QTimer::singleShot(0, this, &TMainForm::OfferOpenedFile);
    return true;
}

void TMainForm::OfferOpenedFile() {
    if (OpenedFile.isEmpty() || !Session->Connected() || Session->RXState != stNormal) return;
    const QString File = std::exchange(OpenedFile, {});
    if (File.endsWith(QLatin1String(".hnx"), Qt::CaseInsensitive)) {
        if (AskYesNo(tr("Update the firmware of the multiplexer\rfrom %1?").arg(File)))
            Guarded([&] { Session->UpdateFirmware(false, File); });
    } else if (AskLoadFile(File)) {
        Guarded([&] { Session->LoadConfiguration(File, true); });
    }
}
