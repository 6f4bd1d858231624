#pragma once
// The about box: the tool's version, the version of the firmware it carries and the
// maker's contact captions. A double click on the program icon asks for a settings reset:
// the box then closes with the result ResetSettingsResult.

#include <QDialog>

class QLabel;
class TUserDialogs;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResetSettingsResult = -1;
    static const char* const ResetMessage;

    TAboutBox(TUserDialogs& Dialogs, QWidget* Parent = nullptr);

    void SetAppVersion(const QString& Version);
    // An empty text hides the line (no firmware carried yet).
    void SetFirmwareVersion(const QString& Version);

    // The reset request, as a double click on the icon makes it.
    void RequestReset();

    QLabel* imgProgram = nullptr;
    QLabel* lblProduct = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblFwVersion = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblWeb = nullptr;
    QLabel* lblMail = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TUserDialogs& Dialogs;
};
