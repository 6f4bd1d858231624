#pragma once
// Creating the window's controls: each gets its member name as objectName, so that code,
// tests and style sheets find it by the same name.

#include <QString>
#include <QWidget>

template <class T, class... Args>
T* NewControl(QWidget* Parent, const char* Name, Args&&... Arguments) {
    auto* Control = new T(std::forward<Args>(Arguments)..., Parent);
    Control->setObjectName(QString::fromLatin1(Name));
    return Control;
}
