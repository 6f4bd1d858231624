/*
 * Implements the dialogs with Qt's own boxes. Messages and questions go through QMessageBox, the
 * item choice through QInputDialog, and both file requests through one QFileDialog set up from a
 * TFileRequest. Every message and question text passes through BoxText first, so texts that use CR
 * breaks show their lines. The static helpers hold no state. A subclass may override the virtual
 * methods.
 */
#include "widgets/UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

QString TUserDialogs::BoxText(const QString& Text) {
    QString T = Text;
    // CR LF is replaced before a lone CR, so it becomes one break: "a\r\nb" gives "a\nb", not
    // "a\n\nb".
    T.replace("\r\n", "\n").replace('\r', '\n');
    return T;
}

void TUserDialogs::FitTitle(QWidget* Dialog) {
    // Title fonts are often bold and a little larger than the window's; the frame's icon and
    // buttons take about 120 px.
    QFont Font = Dialog->font();
    Font.setBold(true);
    // Ten per cent is added for the larger title font, so a bold title 200 px wide asks for 340.
    // An existing larger minimum is kept.
    const int Title = QFontMetrics(Font).horizontalAdvance(Dialog->windowTitle()) * 11 / 10;
    Dialog->setMinimumWidth(std::max(Dialog->minimumWidth(), Title + 120));
}

QStringList TUserDialogs::QtFilters(const QString& Filter) {
    // Only the first part of each pair, the shown text, is kept, since Qt reads the pattern from
    // its brackets. A trailing odd part is dropped: "A|*.a|B" gives just "A".
    const QStringList Parts = Filter.split('|');
    QStringList Out;
    for (qsizetype i = 0; i + 1 < Parts.size(); i += 2)
        Out << Parts[i];
    return Out;
}

void TUserDialogs::Message(QWidget* Parent, const QString& Text, TMessageKind Kind) {
    const QString Title = QApplication::applicationDisplayName();
    // mkInformation and any other value fall through to the information box.
    switch (Kind) {
    case mkError: QMessageBox::critical(Parent, Title, BoxText(Text)); break;
    case mkWarning: QMessageBox::warning(Parent, Title, BoxText(Text)); break;
    default: QMessageBox::information(Parent, Title, BoxText(Text)); break;
    }
}

bool TUserDialogs::AskYesNo(QWidget* Parent, const QString& Title, const QString& Text) {
    // No is the default button, so Enter answers false. Any result but Yes, including a closed
    // box, also gives false.
    return QMessageBox::warning(Parent, Title, BoxText(Text), QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

TUserDialogs::TStoreChoice TUserDialogs::AskStore(QWidget* Parent, const QString& Title,
                                                  const QString& Text) {
    QMessageBox Box(QMessageBox::Warning, Title, BoxText(Text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent);
    // Stored in the multiplexer, not saved to a file.
    Box.button(QMessageBox::Save)->setText(QApplication::translate("TUserDialogs", "Store"));
    // The relabelled button keeps its Save role, so exec still returns QMessageBox::Save for it
    // and the switch maps that to scStore. Cancel or closing the box gives scCancel.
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
    // The same as AskStore but with the standard Save label. Both share TStoreChoice, so scStore
    // here means save.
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
    // The index is looked up by text, so with duplicate items the first match is returned. The
    // list is not editable, so the chosen text is always one of Items.
    return Ok ? int(Items.indexOf(Chosen)) : -1;
}

void TUserDialogs::Warning(QWidget* Parent, const QString& Title, const QString& Text) {
    QMessageBox::warning(Parent, Title, BoxText(Text));
}

static QString RunFileDialog(QWidget* Parent, QFileDialog::AcceptMode Mode,
                             const TUserDialogs::TFileRequest& R) {
    QFileDialog Dialog(Parent, R.Title);
    Dialog.setAcceptMode(Mode);
    // Open needs a file that exists, while Save accepts any name, including new ones.
    Dialog.setFileMode(Mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    if (!R.Folder.isEmpty()) Dialog.setDirectory(R.Folder);
    const QStringList Filters = TUserDialogs::QtFilters(R.Filter);
    Dialog.setNameFilters(Filters);
    // FilterIndex counts from 1. Outside 1 to the filter count, the dialog keeps its first filter.
    if (R.FilterIndex >= 1 && R.FilterIndex <= Filters.size())
        Dialog.selectNameFilter(Filters[R.FilterIndex - 1]);
    // The chosen filter's extension is added to a bare name, as the platform dialogs do.
    auto SuffixOf = [&](const QString& NameFilter) {
        const qsizetype Dot = NameFilter.indexOf("*.");
        // The extension is the text after the first "*." up to the closing bracket: "Log (*.log)"
        // gives "log", while "All (*.*)" gives "*". That, a filter without "*.", or an empty
        // extension falls back to DefaultExt.
        const QString Ext = Dot < 0 ? QString() : NameFilter.mid(Dot + 2).section(')', 0, 0);
        return Ext.isEmpty() || Ext == "*" ? R.DefaultExt : Ext;
    };
    Dialog.setDefaultSuffix(SuffixOf(Dialog.selectedNameFilter()));
    // The suffix follows whichever filter the user picks. Dialog and SuffixOf are captured by
    // reference, and both live until the dialog and its connection are destroyed at the end of
    // this function.
    QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog,
                     [&](const QString& F) { Dialog.setDefaultSuffix(SuffixOf(F)); });
    if (!R.FileName.isEmpty()) Dialog.selectFile(R.FileName);
    // Cancelling, or accepting with nothing chosen, gives an empty string, which callers read as
    // cancelled.
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
    return Dialog.selectedFiles().constFirst();
}

QString TUserDialogs::OpenFileName(QWidget* Parent, const TFileRequest& Request) {
    return RunFileDialog(Parent, QFileDialog::AcceptOpen, Request);
}

QString TUserDialogs::SaveFileName(QWidget* Parent, const TFileRequest& Request) {
    return RunFileDialog(Parent, QFileDialog::AcceptSave, Request);
}
