#pragma once
// The application object with the general error display: a fault that escapes an event
// handler is shown as a message and the program goes on, so no exception ever crosses
// Qt's event loop.

#include <QApplication>
#include <QTranslator>
#include <functional>

class THNXApplication : public QApplication {
    Q_OBJECT
public:
    THNXApplication(int& Argc, char** Argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

    // The window's texts and Qt's own (standard buttons, file dialogs) in the language of
    // Locale, where a translation exists; English otherwise. False when none was found.
    bool InstallTranslations(const QLocale& Locale);

    // How the error is shown; a message box unless replaced (tests record it instead).
    std::function<void(const QString&)> ShowError;
    // Faults shown so far.
    int ErrorCount = 0;

private:
    void Report(const QString& Text);
    bool Reporting = false;
    QTranslator QtTexts, OwnTexts;
};
