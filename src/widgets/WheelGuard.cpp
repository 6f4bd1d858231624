#include "widgets/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

TWheelGuard::TWheelGuard(QObject* Parent) : QObject(Parent) {
    qApp->installEventFilter(this);
}

TWheelGuard::~TWheelGuard() {
    qApp->removeEventFilter(this);
}

bool TWheelGuard::TakesValueFromWheel(const QObject* Widget) {
    // A scroll bar is there to be wheeled; it changes no setting.
    if (qobject_cast<const QScrollBar*>(Widget)) return false;
    return qobject_cast<const QComboBox*>(Widget) ||
           qobject_cast<const QAbstractSpinBox*>(Widget) ||
           qobject_cast<const QAbstractSlider*>(Widget);
}

bool TWheelGuard::eventFilter(QObject* Watched, QEvent* Event) {
    // The wheel would give such a control the focus before the control sees it; only a
    // click or the Tab key do.
    if (Event->type() == QEvent::Polish && TakesValueFromWheel(Watched)) {
        auto* Control = static_cast<QWidget*>(Watched);
        if ((Control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            Control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (Event->type() != QEvent::Wheel || !TakesValueFromWheel(Watched)) return false;
    auto* Control = static_cast<QWidget*>(Watched);
    if (Control->hasFocus()) return false;
    // Passed on as if the control were not there: up the parents until one takes it (the
    // panel around it scrolls). Done here, as Qt passes on only the wheel of the device.
    auto* Wheel = static_cast<QWheelEvent*>(Event);
    for (QWidget* Holder = Control->parentWidget(); Holder; Holder = Holder->parentWidget()) {
        QWheelEvent Passed(Holder->mapFromGlobal(Wheel->globalPosition()), Wheel->globalPosition(),
                           Wheel->pixelDelta(), Wheel->angleDelta(), Wheel->buttons(),
                           Wheel->modifiers(), Wheel->phase(), Wheel->inverted(), Wheel->source());
        Passed.setAccepted(true);
        QApplication::sendEvent(Holder, &Passed);
        if (Passed.isAccepted() || Holder->isWindow()) break;
    }
    return true;
}
