#pragma once
// Creating the window's controls: each gets its member name as objectName, so that code,
// tests and style sheets find it by the same name.

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWidget>

template <class T, class... Args>
T* NewControl(QWidget* Parent, const char* Name, Args&&... Arguments) {
    auto* Control = new T(std::forward<Args>(Arguments)..., Parent);
    Control->setObjectName(QString::fromLatin1(Name));
    return Control;
}

// A list's items as the window shows them: the core's words in the user's language.
inline QStringList ShownItems(const QStringList& Items) {
    QStringList Out;
    for (const QString& Item : Items)
        Out << QCoreApplication::translate("TSettingItems", Item.toUtf8().constData());
    return Out;
}

// A panel's frame: it asks for the whole panel, and scrolls the panel vertically when the
// window is made lower than the panel needs (a small screen).
class TPanelScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    static constexpr int MinimumHeight = 180;
    QSize sizeHint() const override { return widget()->sizeHint() + Extra(); }
    QSize minimumSizeHint() const override {
        return {widget()->minimumSizeHint().width() + Extra().width(), MinimumHeight};
    }

private:
    QSize Extra() const {
        const int Frame = 2 * frameWidth();
        return {Frame + verticalScrollBar()->sizeHint().width(), Frame};
    }
};

// A check box for one bit of a flag word; the bit number travels in its "Tag" property.
inline QCheckBox* NewBit(QWidget* Parent, const char* Name, const QString& Caption, int Bit) {
    auto* Box = NewControl<QCheckBox>(Parent, Name, Caption);
    Box->setProperty("Tag", Bit);
    return Box;
}

// A sub-heading inside a group; a plain label, so the group's controls stay its direct
// children (the group enabler visits only those).
inline QLabel* SubHeading(QWidget* Parent, const QString& Text) {
    auto* L = new QLabel(Text, Parent);
    QFont F = L->font();
    F.setBold(true);
    L->setFont(F);
    return L;
}
