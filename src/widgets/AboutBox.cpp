/*
 * An about dialog showing the program icon, the product caption, the application and firmware
 * versions and contact captions, laid out at a fixed size. Callers set the versions after
 * construction. A double click on the icon, caught by an event filter on the icon label, shows
 * ResetMessage through the shared user dialogs and closes the box with ResetSettingsResult, which
 * the caller must tell apart from Accepted and Rejected.
 */
#include "widgets/AboutBox.h"

#include "widgets/UserDialogs.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

const char* const TAboutBox::ResetMessage =
    "All HNX-Config3 will settings be cleared\rand HNX-Config3 will terminate";

TAboutBox::TAboutBox(TUserDialogs& Dialogs, QWidget* Parent) : QDialog(Parent), Dialogs(Dialogs) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    // Clears only the context-help hint and keeps the other default window flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    imgProgram = new QLabel(this);
    imgProgram->setObjectName("imgProgram");
    imgProgram->setPixmap(
        QPixmap(":/HNXCONFIG3").scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgProgram->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The filter lets eventFilter see double clicks on the icon; a QLabel has no click signal of
    // its own.
    imgProgram->installEventFilter(this);

    auto NewLabel = [this](const char* Name, const QString& Text) {
        auto* L = new QLabel(Text, this);
        L->setObjectName(Name);
        return L;
    };
    lblProduct = NewLabel("lblProduct", "Harbinet-3 Configuration Tool");
    QFont Big = lblProduct->font();
    Big.setBold(true);
    Big.setPointSizeF(Big.pointSizeF() * 1.25);
    lblProduct->setFont(Big);
    lblVersion = NewLabel("lblVersion", "Version");
    // Empty and hidden until SetFirmwareVersion gets a text that is not empty.
    lblFwVersion = NewLabel("lblFwVersion", QString());
    lblFwVersion->hide();
    lblCompany = NewLabel("lblCompany", "Keelworks");
    lblWeb = NewLabel("lblWeb", "www.keelworks.example");
    lblMail = NewLabel("lblMail", "support@keelworks.example");
    for (QLabel* L : {lblWeb, lblMail})
        L->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* Texts = new QVBoxLayout;
    Texts->addWidget(lblProduct);
    Texts->addWidget(lblVersion);
    Texts->addWidget(lblFwVersion);
    Texts->addSpacing(10);
    Texts->addWidget(lblCompany);
    Texts->addWidget(lblWeb);
    Texts->addWidget(lblMail);
    Texts->addStretch();

    auto* Top = new QHBoxLayout;
    Top->addWidget(imgProgram);
    Top->addSpacing(12);
    Top->addLayout(Texts, 1);

    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    Buttons->setObjectName("btnOK");
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addWidget(Buttons);
    // With SetFixedSize the box takes its contents' size hint, so it resizes when the firmware
    // line is shown or hidden.
    Main->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::SetAppVersion(const QString& Version) {
    lblVersion->setText("Version " + Version);
}

void TAboutBox::SetFirmwareVersion(const QString& Version) {
    lblFwVersion->setText("Harbinet firmware " + Version);
    lblFwVersion->setVisible(!Version.isEmpty());
}

void TAboutBox::RequestReset() {
    Dialogs.Message(this, ResetMessage);
    // done(-1) gives a value that differs from QDialog::Accepted (1) and Rejected (0), so exec()
    // hands the reset request to the caller.
    done(ResetSettingsResult);
}

bool TAboutBox::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == imgProgram && Event->type() == QEvent::MouseButtonDblClick) {
        RequestReset();
        // Returning true consumes the double click, so the label does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
