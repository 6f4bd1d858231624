#include "widgets/UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

QString TUserDialogs::BoxText(const QString& Text) {
    QString T = Text;
    T.replace("\r\n", "\n").replace('\r', '\n');
    return T;
}

QStringList TUserDialogs::QtFilters(const QString& Filter) {
    const QStringList Parts = Filter.split('|');
    QStringList Out;
    for (qsizetype i = 0; i + 1 < Parts.size(); i += 2)
        Out << Parts[i];
    return Out;
}

void TUserDialogs::Message(QWidget* Parent, const QString& Text) {
    QMessageBox::information(Parent, QApplication::applicationDisplayName(), BoxText(Text));
}

bool TUserDialogs::AskYesNo(QWidget* Parent, const QString& Title, const QString& Text) {
    return QMessageBox::warning(Parent, Title, BoxText(Text), QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

TUserDialogs::TStoreChoice TUserDialogs::AskStore(QWidget* Parent, const QString& Title,
                                                 const QString& Text) {
    QMessageBox Box(QMessageBox::Warning, Title, BoxText(Text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent);
    // Stored in the multiplexer, not saved to a file.
    Box.button(QMessageBox::Save)->setText(QApplication::translate("TUserDialogs", "Store"));
    Box.setDefaultButton(QMessageBox::Save);
    switch (Box.exec()) {
    case QMessageBox::Save: return scStore;
    case QMessageBox::Discard: return scDiscard;
    default: return scCancel;
    }
}

TUserDialogs::TStoreChoice TUserDialogs::AskSave(QWidget* Parent, const QString& Title,
                                                const QString& Text) {
    QMessageBox Box(QMessageBox::Warning, Title, BoxText(Text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent);
    Box.setDefaultButton(QMessageBox::Save);
    switch (Box.exec()) {
    case QMessageBox::Save: return scStore;
    case QMessageBox::Discard: return scDiscard;
    default: return scCancel;
    }
}

int TUserDialogs::ChooseItem(QWidget* Parent, const QString& Title, const QString& Label,
                             const QStringList& Items, int Current) {
    bool Ok = false;
    const QString Chosen = QInputDialog::getItem(Parent, Title, Label, Items, Current, false, &Ok);
    return Ok ? int(Items.indexOf(Chosen)) : -1;
}

void TUserDialogs::Warning(QWidget* Parent, const QString& Title, const QString& Text) {
    QMessageBox::warning(Parent, Title, BoxText(Text));
}

static QString RunFileDialog(QWidget* Parent, QFileDialog::AcceptMode Mode, const QString& Filter,
                             int FilterIndex, const QString& DefaultExt,
                             const QString& FileName = {}) {
    QFileDialog Dialog(Parent);
    Dialog.setAcceptMode(Mode);
    Dialog.setFileMode(Mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    const QStringList Filters = TUserDialogs::QtFilters(Filter);
    Dialog.setNameFilters(Filters);
    if (FilterIndex >= 1 && FilterIndex <= Filters.size())
        Dialog.selectNameFilter(Filters[FilterIndex - 1]);
    // The chosen filter's extension is added to a bare name, as the platform dialogs do.
    auto SuffixOf = [&](const QString& NameFilter) {
        const qsizetype Dot = NameFilter.indexOf("*.");
        const QString Ext = Dot < 0 ? QString() : NameFilter.mid(Dot + 2).section(')', 0, 0);
        return Ext.isEmpty() || Ext == "*" ? DefaultExt : Ext;
    };
    Dialog.setDefaultSuffix(SuffixOf(Dialog.selectedNameFilter()));
    QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog,
                     [&](const QString& F) { Dialog.setDefaultSuffix(SuffixOf(F)); });
    if (!FileName.isEmpty()) Dialog.selectFile(FileName);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
    return Dialog.selectedFiles().constFirst();
}

QString TUserDialogs::OpenFileName(QWidget* Parent, const QString& Filter, int FilterIndex,
                                   const QString& DefaultExt) {
    return RunFileDialog(Parent, QFileDialog::AcceptOpen, Filter, FilterIndex, DefaultExt);
}

QString TUserDialogs::SaveFileName(QWidget* Parent, const QString& Filter, int FilterIndex,
                                   const QString& DefaultExt) {
    return RunFileDialog(Parent, QFileDialog::AcceptSave, Filter, FilterIndex, DefaultExt);
}

QString TUserDialogs::SaveFileNameAs(QWidget* Parent, const QString& Filter, int FilterIndex,
                                     const QString& DefaultExt, const QString& FileName) {
    return RunFileDialog(Parent, QFileDialog::AcceptSave, Filter, FilterIndex, DefaultExt,
                         FileName);
}
