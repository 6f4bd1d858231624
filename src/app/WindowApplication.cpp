/*
 * Catches whatever an event handler throws in notify and passes it to Report, which counts it and
 * shows it through ShowError (a critical message box by default), so the program goes on.
 * Reporting stops a second box from opening while one is up. InstallTranslations replaces both
 * translators for a new locale.
 */
#include "app/WindowApplication.h"

#include <QLibraryInfo>
#include <QLocale>

#include "session/Session.h"
#include "widgets/UserDialogs.h"

#include <QMessageBox>

THNXApplication::THNXApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
    ShowError = [](const QString& Text) {
        QMessageBox::critical(activeWindow(), applicationDisplayName(),
                              TUserDialogs::BoxText(Text));
    };
}

bool THNXApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const ESessionAborted&) {
        // A wait ended because the link closed or the window is closing: nothing to say.
    } catch (const EHNXError& E) {
        Report(E.message());
    } catch (const std::exception& E) {
        Report(QString::fromLocal8Bit(E.what()));
    } catch (...) {
        Report(tr("Unexpected error"));
    }
    // Reached only after a catch: the event counts as not handled.
    return false;
}

void THNXApplication::Report(const QString& Text) {
    ++ErrorCount;
    // One box at a time: events keep running while it is open.
    if (Reporting) return;
    Reporting = true;
    ShowError(Text);
    Reporting = false;
}

bool THNXApplication::InstallTranslations(const QLocale& Locale) {
    removeTranslator(&QtTexts);
    removeTranslator(&OwnTexts);
    if (QtTexts.load(Locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&QtTexts);
    const bool Own = OwnTexts.load(Locale, "hnxconfig3", "_", ":/i18n");
    if (Own) installTranslator(&OwnTexts);
    return Own;
}
