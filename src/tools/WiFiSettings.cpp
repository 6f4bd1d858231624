/*
 * A dialog for the access point's SSID, password and channel: the constructor builds two line
 * edits, a channel list of 1 to WiFiChannelCount and OK and Cancel buttons, ShowAnswer fills them
 * from a parsed device answer, and OK closes the dialog only when CheckWiFiSettings has no message
 * for what was typed; otherwise each message is shown as a warning and the dialog stays open.
 */
#include "tools/WiFiSettings.h"

#include "widgets/UserDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TWiSettings::TWiSettings(TUserDialogs& D, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint), Dialogs(D) {
    setObjectName(QStringLiteral("WiSettings"));
    setWindowTitle(tr("WiFi Access Point Parameters"));
    edtSSID = new QLineEdit(QStringLiteral("..."), this);
    edtSSID->setObjectName(QStringLiteral("edtSSID"));
    edtPassPhrase = new QLineEdit(QStringLiteral("..."), this);
    edtPassPhrase->setObjectName(QStringLiteral("edtPassPhrase"));
    cbChannel = new QComboBox(this);
    cbChannel->setObjectName(QStringLiteral("cbChannel"));
    for (int i = 1; i <= WiFiChannelCount; ++i)
        cbChannel->addItem(QString::number(i));
    // No channel is selected at the start, so Channel() gives 0 until the user or SetChannel picks
    // one, and CheckWiFiSettings then asks for a choice.
    cbChannel->setCurrentIndex(-1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("SSID:"), edtSSID);
    form->addRow(QStringLiteral("Passwd:"), edtPassPhrase);
    form->addRow(QStringLiteral("Channel:"), cbChannel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    connect(OKBtn, &QPushButton::clicked, this, &TWiSettings::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    TUserDialogs::FitTitle(this);
}

QString TWiSettings::SSID() const {
    return edtSSID->text();
}
QString TWiSettings::PassPhrase() const {
    return edtPassPhrase->text();
}
int TWiSettings::Channel() const {
    // Index -1 (nothing selected) gives 0, index 0 gives channel 1 and index 10 gives channel 11.
    return cbChannel->currentIndex() + 1;
}
void TWiSettings::SetChannel(int Channel) {
    // A value out of range, such as the 0 that ParseWiFiAnswer gives for a channel field that is
    // not a number, clears the selection rather than picking a wrong channel.
    cbChannel->setCurrentIndex(Channel >= 1 && Channel <= WiFiChannelCount ? Channel - 1 : -1);
}

void TWiSettings::ShowAnswer(const TWiFiAP& AP) {
    // The device's bytes are read as Latin-1, the same encoding OKBtnClick converts back with, so
    // an answer left unchanged goes back byte for byte.
    edtSSID->setText(QString::fromLatin1(AP.SSID));
    edtPassPhrase->setText(QString::fromLatin1(AP.Password));
    SetChannel(AP.Channel);
}

void TWiSettings::OKBtnClick() {
    // Every failing check is shown, one box after the other. Text outside Latin-1 cannot
    // travel: it becomes "?" and fails the character check.
    const QStringList messages =
        CheckWiFiSettings(SSID().toLatin1(), PassPhrase().toLatin1(), Channel());
    for (const QString& m : messages)
        Dialogs.Message(this, m, TUserDialogs::mkWarning);
    // Only accept() closes the dialog with QDialog::Accepted; with any message it stays open and
    // keeps the text as typed.
    if (messages.isEmpty()) accept();
}
