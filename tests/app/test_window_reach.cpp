// The window as a person meets it: the scroll wheel over the settings changes nothing until
// a control has been clicked or tabbed into, and every control of every tab can be reached
// on a small screen.

#include "TabsFixture.h"
#include "widgets/WheelGuard.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QWheelEvent>

namespace {

class ReachTest : public TabsTest {
protected:
    // Every tab the window has, shown whatever the model and settings say.
    void ShowEveryTab() {
        for (int i = 0; i < Form->PageControl->count(); ++i)
            Form->PageControl->setTabVisible(i, true);
    }
    // The controls of the current tab and the rest of the window that a person sees.
    QList<QWidget*> VisibleControls() const {
        QList<QWidget*> Out;
        for (QWidget* W : Form->findChildren<QWidget*>())
            if (W->isVisible() && W->window() == Form.get()) Out << W;
        return Out;
    }
    static void Wheel(QWidget* W, int Steps) {
        const QPointF At(W->width() / 2.0, W->height() / 2.0);
        QWheelEvent E(At, W->mapToGlobal(At), QPoint(), QPoint(0, 120 * Steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(W, &E);
    }
    static int Value(QWidget* W) {
        if (auto* C = qobject_cast<QComboBox*>(W)) return C->currentIndex();
        if (auto* S = qobject_cast<QAbstractSlider*>(W)) return S->value();
        if (auto* S = qobject_cast<QAbstractSpinBox*>(W)) return S->text().toInt();
        return 0;
    }
};

TEST_F(ReachTest, TheWheelOverAnUnfocusedListChangesNothing) {
    Start(siEthernet, true, Profile({{"Mode", "1"}, {"Options", "00002304"}}));
    ShowEveryTab();
    Sim->ClearTranscript();
    QWidget* Away = Form->btnReadConfig;
    int Wheeled = 0;
    for (int Tab = 0; Tab < Form->PageControl->count(); ++Tab) {
        Form->PageControl->setCurrentIndex(Tab);
        for (QWidget* W : VisibleControls()) {
            if (!TWheelGuard::TakesValueFromWheel(W) || !W->isEnabled()) continue;
            SCOPED_TRACE(W->objectName().toStdString());
            // Neither does the wheel give it the focus, as a click would.
            EXPECT_NE(W->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
            Away->setFocus();
            const int Before = Value(W);
            Wheel(W, -2);
            Wheel(W, 1);
            EXPECT_EQ(Value(W), Before);
            ++Wheeled;
        }
    }
    EXPECT_GE(Wheeled, 30); // the tabs' lists were all there to be wheeled
    // Whatever the wheel did would have been sent by now: the replies to the version
    // requests come back in the same order.
    Form->Session->SendCommand("$PKWMVER");
    ASSERT_TRUE(WaitFor([&] { return Sent().contains("$PKWMVER"); }));
    EXPECT_EQ(Sent(), QList<QByteArray>{"$PKWMVER"});
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();

    // Clicked into, a list takes the wheel as it always did.
    auto* Prio = Find<QComboBox>("cbPrioTimeout");
    Form->PageControl->setCurrentWidget(Form->tabInputs);
    // Only the active window's controls take the focus. A slow connect shows its progress
    // window, and without a window manager nothing hands the activation back when it closes.
    Form->activateWindow();
    Prio->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Prio->hasFocus(); }));
    const int Before = Prio->currentIndex();
    Wheel(Prio, -1);
    EXPECT_EQ(Prio->currentIndex(), Before + 1);
    Form->close();
}

TEST_F(ReachTest, TheWheelOverAListScrollsThePanelAroundIt) {
    Start(siUSB, true);
    Form->resize(1000, 420);
    auto* Scroll = Find<QScrollArea>("ControlScroll");
    QScrollBar* Bar = Scroll->verticalScrollBar();
    ASSERT_TRUE(WaitFor([&] { return Bar->maximum() > 0; })) << "the panel does not scroll";
    Form->btnReadConfig->setFocus();
    auto* Prio = Find<QComboBox>("cbPrioIn1");
    const int Before = Prio->currentIndex();
    Wheel(Prio, -1);
    EXPECT_GT(Bar->value(), 0);
    EXPECT_EQ(Prio->currentIndex(), Before);
    Form->close();
}

// Where a control lies within reach: inside every parent up to the window, where a scroll
// area's content counts as inside in each direction the area can scroll. Empty when it does;
// else the control's name and geometry, and the parent that cuts it off.
QString OutOfReach(QWidget* Control) {
    QRect R = Control->rect();
    for (QWidget* W = Control; !W->isWindow(); W = W->parentWidget()) {
        QWidget* Parent = W->parentWidget();
        R.translate(W->pos());
        const QRect Room = Parent->rect();
        auto* Area = qobject_cast<QAbstractScrollArea*>(Parent->parentWidget());
        if (Area && Area->viewport() == Parent) {
            // Scrolled into view where a bar can do it and the control fits the view.
            if (Area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                R.height() <= Room.height())
                R.moveTop(Room.top());
            if (Area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                R.width() <= Room.width())
                R.moveLeft(Room.left());
        }
        if (!Room.contains(R))
            return QStringLiteral("%1 %2,%3 %4x%5 outside %6 (%7x%8)")
                .arg(Control->objectName().isEmpty() ? Control->metaObject()->className()
                                                     : Control->objectName())
                .arg(R.x())
                .arg(R.y())
                .arg(R.width())
                .arg(R.height())
                .arg(Parent->objectName().isEmpty() ? Parent->metaObject()->className()
                                                    : Parent->objectName())
                .arg(Parent->width())
                .arg(Parent->height());
    }
    return {};
}

bool IsControl(const QWidget* W) {
    // The tab bar's own scroll arrows are not the tabs' controls.
    if (qobject_cast<const QTabBar*>(W->parentWidget())) return false;
    if (qobject_cast<const QScrollBar*>(W)) return false;
    return qobject_cast<const QAbstractButton*>(W) || qobject_cast<const QComboBox*>(W) ||
           qobject_cast<const QLineEdit*>(W) || qobject_cast<const QAbstractSpinBox*>(W) ||
           qobject_cast<const QAbstractSlider*>(W);
}

TEST_F(ReachTest, EveryControlOfEveryTabIsReachableAt1280x720) {
    Start(siEthernet, true, Profile({{"Mode", "1"}, {"Options", "00002304"}}));
    ShowEveryTab();
    for (const bool Maximised : {false, true}) {
        if (Maximised) {
            Form->showMaximized();
            // The splitter at its limit: the monitor as large as it can be.
            Form->Splitter->setSizes({10000, 1});
        } else {
            Form->resize(1280, 720);
        }
        QStringList Lost;
        int Seen = 0;
        for (int Tab = 0; Tab < Form->PageControl->count(); ++Tab) {
            Form->PageControl->setCurrentIndex(Tab);
            QCoreApplication::processEvents();
            for (QWidget* W : VisibleControls()) {
                if (!IsControl(W) || W->parentWidget() == nullptr) continue;
                // A control inside the current page's line edit (a spin box's) goes with it.
                if (qobject_cast<QLineEdit*>(W) &&
                    qobject_cast<QAbstractSpinBox*>(W->parentWidget()))
                    continue;
                ++Seen;
                const QString Why = OutOfReach(W);
                if (!Why.isEmpty() && !Lost.contains(Why)) Lost << Why;
            }
        }
        EXPECT_GT(Seen, 100);
        EXPECT_TRUE(Lost.isEmpty()) << (Maximised ? "maximised" : "1280x720") << ":\n"
                                    << Lost.join('\n').toStdString();
    }
    Form->close();
}

} // namespace
