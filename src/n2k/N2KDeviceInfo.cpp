/*
 * Builds and runs the dialog that shows one listed device's product information and lets the user
 * edit its source address, device instance and system instance. The constructor lays out read-only
 * labels and three digit-limited edits, and ShowModal fills them through Fill. Every close goes
 * through the done override, which runs FormCloseQuery. That check reads all three edits and
 * refuses the first that is not a number or is out of range, with a message and focus on it. It
 * stores into SA, DI and SI only when all three pass, so the caller reads them after an accepted
 * dialog.
 */
#include "n2k/N2KDeviceInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <optional>

namespace {

QLabel* NewValue(QWidget* Parent, const char* Name) {
    auto* L = new QLabel(Parent);
    L->setObjectName(Name);
    // Selectable, so the user can copy a serial number or version, but not editable.
    L->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return L;
}

// Digits only, at most Digits of them, as the fields take no sign or space.
QLineEdit* NewNumber(QWidget* Parent, const char* Name, int Digits) {
    auto* E = new QLineEdit(Parent);
    E->setObjectName(Name);
    E->setMaxLength(Digits);
    E->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString("[0-9]{0,%1}").arg(Digits)), E));
    // Room for one more digit than allowed, plus 16 pixels of frame: with Digits 3, four widths of
    // '0' plus 16.
    E->setFixedWidth(E->fontMetrics().horizontalAdvance('0') * (Digits + 1) + 16);
    return E;
}

// The number of Edit, or a message when it is none or above Max.
std::optional<uint8_t> ReadNumber(const QLineEdit* Edit, unsigned Max, const QString& TooBig,
                                  QString& Message) {
    bool Ok = false;
    // Surrounding spaces are trimmed. Empty text fails toUInt and gives the "not a valid integer"
    // message. Every caller's Max is at most 255, so the cast below keeps the value.
    const unsigned V = Edit->text().trimmed().toUInt(&Ok);
    if (!Ok) {
        Message = QString("'%1' is not a valid integer value").arg(Edit->text());
        return std::nullopt;
    }
    if (V > Max) {
        Message = TooBig;
        return std::nullopt;
    }
    return uint8_t(V);
}

} // namespace

TN2KDeviceInfoForm::TN2KDeviceInfoForm(const TN2KDeviceList& List, TShowMessage ShowMessage,
                                       QWidget* Parent)
    : QDialog(Parent), List(List), ShowMessage(std::move(ShowMessage)) {
    setObjectName("N2KDeviceInfoForm");
    setWindowTitle(tr("Device Information"));
    lblManufacturer = NewValue(this, "lblManufacturer");
    lblManufacturer->setWordWrap(true);
    lblManufacturer->setMaximumWidth(241);
    lblModelID = NewValue(this, "lblModelID");
    lblModelVersion = NewValue(this, "lblModelVersion");
    lblSerialNo = NewValue(this, "lblSerialNo");
    lblSwVersion = NewValue(this, "lblSwVersion");
    lblProductCode = NewValue(this, "lblProductCode");
    lblN2KVersion = NewValue(this, "lblN2KVersion");
    lblCertLvl = NewValue(this, "lblCertLvl");
    lblLEN = NewValue(this, "lblLEN");
    edtSA = NewNumber(this, "edtSA", 3);
    // The address is the device's own choice: its edit looks read-mostly.
    edtSA->setStyleSheet("QLineEdit { background-color: palette(button); }");
    edtDI = NewNumber(this, "edtDI", 3);
    edtSI = NewNumber(this, "edtSI", 2);

    auto* Form = new QFormLayout;
    Form->setLabelAlignment(Qt::AlignLeft);
    Form->setVerticalSpacing(4);
    Form->addRow(tr("Manufacturer:"), lblManufacturer);
    Form->addRow(tr("Device:"), lblModelID);
    Form->addRow(tr("Model:"), lblModelVersion);
    Form->addRow(tr("Serial Number:"), lblSerialNo);
    Form->addRow(tr("Software Version:"), lblSwVersion);
    Form->addRow(tr("Product Code:"), lblProductCode);
    Form->addRow(tr("NMEA 2000 Version:"), lblN2KVersion);
    Form->addRow(tr("Certification Level:"), lblCertLvl);
    Form->addRow(tr("Load Equivalency:"), lblLEN);
    Form->addRow(tr("Source Address:"), edtSA);
    Form->addRow(tr("Device Instance:"), edtDI);
    Form->addRow(tr("System Instance"), edtSI);

    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName("btnCancel");
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(btnOK);
    Buttons->addWidget(btnCancel);

    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Form);
    Layout->addStretch();
    Layout->addLayout(Buttons);
    setFixedSize(361, 304);
}

QString TN2KDeviceInfoForm::ProductCodeText(uint16_t ProductCode) {
    return ProductCode == 0xFFFF ? QString("n/a") : QString::number(ProductCode);
}

QString TN2KDeviceInfoForm::CertLvlText(uint8_t CertLvl) {
    // 0 shows as level A and 1 as B; anything else, including the 255 of an unreadable field,
    // shows as n/a.
    return CertLvl == 0 ? QString("A") : CertLvl == 1 ? QString("B") : QString("n/a");
}

QString TN2KDeviceInfoForm::LENText(uint8_t LEN) {
    // LEN counts 50 mA units, so 4 shows as "200 mA".
    return LEN == 255 ? QString("n/a") : QString("%1 mA").arg(unsigned(LEN) * 50);
}

int TN2KDeviceInfoForm::ShowModal(int Device) {
    // A device number outside the list shows nothing and reports Rejected, so the caller sends no
    // settings.
    if (Device < 0 || Device >= List.Count()) return QDialog::Rejected;
    Fill(*List.Devices()[Device]);
    return exec();
}

void TN2KDeviceInfoForm::Fill(const TDeviceInfo& D) {
    lblManufacturer->setText(List.Manufacturer(D));
    lblModelID->setText(QString::fromLatin1(D.ModelID));
    lblModelVersion->setText(QString::fromLatin1(D.ModelVersion));
    lblSerialNo->setText(QString::fromLatin1(D.SerialNo));
    lblSwVersion->setText(QString::fromLatin1(D.SwVersion));
    lblProductCode->setText(ProductCodeText(D.ProductCode));
    lblN2KVersion->setText(QString::fromLatin1(D.N2KVersion));
    lblCertLvl->setText(CertLvlText(D.CertLvl));
    lblLEN->setText(LENText(D.LEN));
    edtSA->setText(QString::number(D.SA));
    edtDI->setText(QString::number(NameDevInstance(D.Name)));
    edtSI->setText(QString::number(NameSysInstance(D.Name)));
}

bool TN2KDeviceInfoForm::FormCloseQuery() {
    // Each number is refused with its range rather than cut to the field's width.
    struct TField {
        QLineEdit* Edit;
        unsigned Max;
        const char* TooBig;
        uint8_t* Value;
    };
    const TField Fields[] = {
        {edtSA, 251, "Illegal Source Address entered (0..251)", &SA},
        {edtDI, 255, "Illegal Device Instance entered (0..255)", &DI},
        {edtSI, 15, "Illegal System Instance entered (0..15)", &SI},
    };
    // Values land in Read first: if the system instance fails, SA and DI also keep their earlier
    // values.
    uint8_t Read[3] = {};
    for (size_t i = 0; i < std::size(Fields); ++i) {
        QString Message;
        const std::optional<uint8_t> V =
            ReadNumber(Fields[i].Edit, Fields[i].Max, Fields[i].TooBig, Message);
        if (!V) {
            if (ShowMessage) ShowMessage(Message);
            // Focus and selection go to the failing edit so the user can retype it at once.
            Fields[i].Edit->setFocus();
            Fields[i].Edit->selectAll();
            return false;
        }
        Read[i] = *V;
    }
    for (size_t i = 0; i < std::size(Fields); ++i)
        *Fields[i].Value = Read[i];
    return true;
}

void TN2KDeviceInfoForm::done(int Result) {
    // Every close, Cancel and Escape included, runs the check, so the dialog stays open until each
    // number fits.
    if (!FormCloseQuery()) return;
    QDialog::done(Result);
}

void TN2KDeviceInfoForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Runs after the base handler, so the dialog opens with focus on Cancel and not in an edit.
    btnCancel->setFocus();
}
