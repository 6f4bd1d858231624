#pragma once
// Keeps the scroll wheel from changing a value by accident: a drop-down list, spin box or
// slider takes the wheel only once the user has clicked or tabbed into it. Until then the
// wheel goes on to what holds it (the scrolling settings panel), as over a label.

#include <QObject>

class TWheelGuard : public QObject {
public:
    // Watches every widget of the application while it lives.
    explicit TWheelGuard(QObject* Parent);
    ~TWheelGuard() override;

    // Whether a wheel over Widget would change its value.
    static bool TakesValueFromWheel(const QObject* Widget);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
