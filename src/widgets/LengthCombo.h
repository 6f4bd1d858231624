#pragma once
// A drop-down list as wide as a number of characters, whatever its items: long lists are
// not measured item by item, and a short list leaves room for the longest value it may
// show. The size is the one QComboBox gives with AdjustToMinimumContentsLengthWithIcon;
// setting that policy on a plain box builds its pop-up list at once, which a window with
// many such boxes pays at start for lists most people never open.

#include <QComboBox>

class TLengthCombo : public QComboBox {
public:
    TLengthCombo(int Characters, QWidget* Parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
