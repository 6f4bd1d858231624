/*
 * Draws the lamp and keeps it current. Each setter stores its value and asks for a repaint, and
 * paintEvent reads the shape, bevel and CurrentColor at paint time. The lamp is a square centred
 * in the widget, as large as its shorter side allows. The bevel ring of the palette's light and
 * dark colours is drawn first, and the face is inset inside it. Only SetActive skips an unchanged
 * value, and only it emits ActiveChanged.
 */
#include "widgets/LEDIndicator.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

TLEDIndicator::TLEDIndicator(QWidget* Parent) : QWidget(Parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TLEDIndicator::SetActive(bool Value) {
    // The early return keeps ActiveChanged from firing when nothing changes, so a slot that sets
    // the same value back stops here.
    if (Value == FActive) return;
    FActive = Value;
    update();
    Q_EMIT ActiveChanged(Value);
}

void TLEDIndicator::SetShape(TLEDShape Value) {
    FShape = Value;
    update();
}

void TLEDIndicator::SetBevel(TLEDBevel Value) {
    FBevel = Value;
    update();
}

void TLEDIndicator::SetOnColor(const QColor& Value) {
    FOnColor = Value;
    update();
}

QColor TLEDIndicator::OffColor() const {
    // An invalid colour, the default, follows the palette, so the unlit lamp changes with the
    // theme.
    return FOffColor.isValid() ? FOffColor : palette().color(QPalette::Button);
}

void TLEDIndicator::SetOffColor(const QColor& Value) {
    FOffColor = Value;
    update();
}

void TLEDIndicator::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.setRenderHint(QPainter::Antialiasing);
    // One pixel less than the shorter side, so the face's pen stays inside the widget: on a 14x20
    // widget Side is 13 and Outer starts at (0.5, 3.5).
    const int Side = qMin(width(), height()) - 1;
    const QRectF Outer((width() - Side) / 2.0, (height() - Side) / 2.0, Side, Side);
    auto ShapePath = [this](const QRectF& R) {
        QPainterPath Path;
        if (FShape == lsRound)
            Path.addEllipse(R);
        else
            Path.addRect(R);
        return Path;
    };

    // The bevel: a light and a dark edge swapped between raised and lowered.
    QRectF Face = Outer;
    if (FBevel != lbNone) {
        const QColor Light = palette().color(QPalette::Light);
        const QColor Dark = palette().color(QPalette::Dark);
        QLinearGradient Edge(Outer.topLeft(), Outer.bottomRight());
        Edge.setColorAt(0, FBevel == lbRaised ? Light : Dark);
        Edge.setColorAt(1, FBevel == lbRaised ? Dark : Light);
        P.setPen(Qt::NoPen);
        P.setBrush(Edge);
        P.drawPath(ShapePath(Outer));
        // The rim is an eighth of the side but never under 1.5 px: for Side 13 it is 1.625, which
        // leaves a face 9.75 wide.
        const qreal Inset = qMax<qreal>(1.5, Side / 8.0);
        Face = Outer.adjusted(Inset, Inset, -Inset, -Inset);
    }

    // The face, with a highlight towards the top left when lit.
    const QColor Base = CurrentColor();
    if (FActive) {
        // The bright centre sits a fifth of the face up and left of its middle, and it fades to
        // Base over three quarters of the face's width.
        QRadialGradient Glow(Face.center() - QPointF(Face.width() / 5, Face.height() / 5),
                             Face.width() * 0.75);
        Glow.setColorAt(0, Base.lighter(170));
        Glow.setColorAt(1, Base);
        P.setBrush(Glow);
    } else {
        P.setBrush(Base);
    }
    P.setPen(QPen(Base.darker(160), 1));
    P.drawPath(ShapePath(Face));
}
