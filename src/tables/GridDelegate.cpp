/*
 * Builds each cell's in-place editor from the TCellEditor that the cell's TBaseGridModel gives for
 * its column: a frameless line edit limited by pattern, length and optional upper-casing, or a
 * combo box whose item index is the stored value. setEditorData fills the editor from the EditRole
 * value. setModelData writes back only a value that differs from the stored one, so an unchanged
 * commit never reaches the model's setData or its refusal path. updateEditorGeometry places the
 * editor over the cell, widening a combo box when the column is narrow.
 */
#include "tables/GridDelegate.h"

#include "tables/BaseGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
// A model that is not a TBaseGridModel yields a default TCellEditor of kind None, so createEditor
// makes no editor for it.
TCellEditor EditorOf(const QModelIndex& Index) {
    const auto* M = qobject_cast<const TBaseGridModel*>(Index.model());
    return M ? M->Editor(Index.column()) : TCellEditor{};
}
} // namespace

QWidget* TGridDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                                     const QModelIndex& Index) const {
    const TCellEditor E = EditorOf(Index);
    switch (E.Kind) {
    case TCellEditor::Text: {
        auto* Edit = new QLineEdit(Parent);
        Edit->setFrame(false);
        Edit->setFont(Option.font);
        if (E.MaxLength > 0) Edit->setMaxLength(E.MaxLength);
        // The validator checks the whole text against Allowed. With Upper the pattern is
        // case-insensitive, so a typed lower-case letter passes before the textEdited handler
        // raises it: under "[A-Z]?", typing "b" is accepted and becomes "B".
        if (!E.Allowed.isEmpty())
            Edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(E.Allowed, E.Upper ? QRegularExpression::CaseInsensitiveOption
                                                      : QRegularExpression::NoPatternOption),
                Edit));
        // textEdited fires only for the user's edits, not for setText, so the handler's own
        // setText does not call it again. The cursor is put back because setText moves it to the
        // end.
        if (E.Upper)
            connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString& T) {
                const int Pos = Edit->cursorPosition();
                Edit->setText(T.toUpper());
                Edit->setCursorPosition(Pos);
            });
        return Edit;
    }
    case TCellEditor::List: {
        auto* Box = new QComboBox(Parent);
        Box->addItems(E.Items);
        if (E.ListWidth > 0) Box->view()->setMinimumWidth(E.ListWidth);
        // A choice made in the open list counts at once; Enter or leaving closes the editor.
        connect(Box, &QComboBox::activated, this,
                [this, Box] { const_cast<TGridDelegate*>(this)->commitData(Box); });
        return Box;
    }
    case TCellEditor::None: break;
    }
    // Kind None gives no editor; such cells change through check boxes or the grid's Activate.
    return nullptr;
}

void TGridDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
    // A combo box gets the EditRole integer as its index; -1 leaves it with no current item.
    if (auto* Edit = qobject_cast<QLineEdit*>(Editor))
        Edit->setText(Index.data(Qt::EditRole).toString());
    else if (auto* Box = qobject_cast<QComboBox*>(Editor))
        Box->setCurrentIndex(Index.data(Qt::EditRole).toInt());
}

void TGridDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                 const QModelIndex& Index) const {
    if (auto* Edit = qobject_cast<QLineEdit*>(Editor)) {
        // Enter on an untouched cell therefore stores nothing and cannot be refused.
        if (Index.data(Qt::EditRole).toString() != Edit->text())
            Model->setData(Index, Edit->text(), Qt::EditRole);
    } else if (auto* Box = qobject_cast<QComboBox*>(Editor)) {
        // An index of -1 (no item chosen) is never written.
        if (Box->currentIndex() >= 0 && Box->currentIndex() != Index.data(Qt::EditRole).toInt())
            Model->setData(Index, Box->currentIndex(), Qt::EditRole);
    }
}

void TGridDelegate::updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                                         const QModelIndex& Index) const {
    QRect R = Option.rect;
    // A narrow column's list is opened wide enough to read its letter and arrow.
    if (qobject_cast<QComboBox*>(Editor)) R.setWidth(qMax(R.width(), Editor->sizeHint().width()));
    Editor->setGeometry(R);
    (void)Index;
}
