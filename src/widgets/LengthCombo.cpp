#include "widgets/LengthCombo.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

TLengthCombo::TLengthCombo(int Characters, QWidget* Parent) : QComboBox(Parent) {
    // The policy stays as it is: this box answers for its own size.
    setMinimumContentsLength(Characters);
}

QSize TLengthCombo::sizeHint() const {
    // The text and room for an icon beside it, as the policy sizes it; the policy asks for
    // no less than that either.
    const QFontMetrics& M = fontMetrics();
    const int Width =
        minimumContentsLength() * M.horizontalAdvance(QLatin1Char('X')) + iconSize().width() + 4;
    const int Height =
        std::max(std::max(qCeil(QFontMetricsF(M).height()), 14) + 2, iconSize().height() + 2);
    QStyleOptionComboBox Option;
    initStyleOption(&Option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &Option, QSize(Width, Height), this);
}

QSize TLengthCombo::minimumSizeHint() const {
    return sizeHint();
}
