#pragma once
// The table tabs against hnxsim: a person's keys into a grid, the buttons, and what the
// simulator received.

#include "TabsFixture.h"
#include "app/TabTables.h"
#include "n2k/N2KForm.h"
#include "n2k/N2KGrid.h"
#include "tables/MobGrid.h"
#include "tables/ModbusGrid.h"
#include "tables/RouteGrid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

class TablesTest : public TabsTest {
protected:
    // Started with the simulator's tables read and then emptied in the window.
    void StartEmpty(TSimInterface Interface, bool N2K, const QByteArray& ProfileText = Profile()) {
        Start(Interface, N2K, ProfileText);
        if (!Form) return;
        Config().RouteClear();
        Config().ModbusClear();
        Config().MobClear();
    }
    TTabTables& Tables() const { return *Form->Tables; }
    TMuxConfig& Config() const { return Form->Session->MuxConfig; }

    void Press(const char* Button) {
        auto* b = Find<QPushButton>(Button);
        ASSERT_TRUE(b) << Button;
        ASSERT_TRUE(b->isEnabled()) << Button;
        b->click();
    }
    // Keys go where a person's keys go: the focused widget (the grid or its open editor).
    static void Key(Qt::Key K) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        QTest::keyClick(w, K);
    }
    // One key at a time: the first may open an editor, which takes the rest.
    static void Keys(const QString& Text) {
        for (QChar c : Text) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_TRUE(w);
            QTest::keyClicks(w, QString(c));
        }
    }
    // Puts the cursor on a cell of the grid, which takes the focus.
    void Goto(TBaseGrid* Grid, int Row, int Column) {
        Form->PageControl->setCurrentWidget(Grid->parentWidget());
        // After a modal window the main window may wait to be active again.
        Form->activateWindow();
        Grid->setFocus();
        Grid->setCurrentIndex(Grid->model()->index(Row, Column));
        ASSERT_TRUE(WaitFor([&] { return Grid->hasFocus(); })) << "the grid has no focus";
    }
    // Enter, the text, and the key that commits it.
    void TypeInto(TBaseGrid* Grid, int Row, int Column, const QString& Text,
                  Qt::Key Commit = Qt::Key_Return) {
        Goto(Grid, Row, Column);
        Key(Qt::Key_Return);
        ASSERT_TRUE(Grid->indexWidget(Grid->model()->index(Row, Column))) << "no editor";
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::SelectAll);
        if (Text.isEmpty()) Key(Qt::Key_Backspace);
        Keys(Text);
        Key(Commit);
        // The view commits on Enter a moment later.
        QCoreApplication::processEvents();
    }
    // Messages shown since the last call.
    QStringList TakeMessages() {
        QStringList m = Dialogs.Messages;
        Dialogs.Messages.clear();
        return m;
    }
};
