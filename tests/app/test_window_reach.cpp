// The window as a person meets it: the scroll wheel over the settings changes nothing until
// a control has been clicked or tabbed into, and every control of every tab can be reached
// on a small screen.

#include "TabsFixture.h"
#include "widgets/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QScrollArea>
#include <QScrollBar>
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

} // namespace
