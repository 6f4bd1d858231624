// Manual sending with its history, and files dropped onto the window.

#include "app/MainForm.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>

void TMainForm::btnSendClick() {
    const QString Text = cbSentence->currentText();
    if (Text.isEmpty()) return;
    // Newest first, each text once (compared without regard to case), at most 20.
    if (cbSentence->findText(Text, Qt::MatchFixedString) < 0) {
        cbSentence->insertItem(0, Text);
        cbSentence->setEditText(Text);
    }
    while (cbSentence->count() > SendHistoryMax)
        cbSentence->removeItem(cbSentence->count() - 1);
    // Selected, so that typing replaces it and Enter sends it again.
    cbSentence->lineEdit()->selectAll();
    Session->SendCommand(Text.toLatin1());
}

void TMainForm::cbSentenceKeyPress() {
    btnSendClick();
}

void TMainForm::btnClrHistoryClick() {
    const QString Text = cbSentence->currentText();
    cbSentence->clear();
    cbSentence->setEditText(Text);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* Event) {
    if (acceptDrops() && Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* Event) {
    QStringList Files;
    for (const QUrl& Url : Event->mimeData()->urls())
        if (Url.isLocalFile()) Files << Url.toLocalFile();
    Event->acceptProposedAction();
    Guarded([&] { SendDroppedFiles(Files); });
}


