/*
 * Paints a fixed-width vertical bar that fills from the bottom in proportion to its value over its
 * maximum, with a dotted grid of ten steps, and a column of number labels to go beside it. Both
 * widgets inset their track by TStatBar::Margin at top and bottom, so labels sit level with grid
 * lines.
 */
#include "tools/StatBar.h"

#include <QPainter>

// Ten steps draw nine inner lines, one every tenth of the track.
static constexpr int GridSteps = 10;

TStatBar::TStatBar(uint32_t Maximum, QWidget* Parent) : QWidget(Parent), FMaximum(Maximum) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TStatBar::SetValue(uint32_t Value) {
    // An unchanged value causes no repaint.
    if (Value == FValue) return;
    FValue = Value;
    update();
}

double TStatBar::Fill() const {
    // A maximum of 0 draws an empty bar instead of dividing by zero.
    if (FMaximum == 0) return 0;
    // A value above the maximum fills the bar: 150 of 100 gives 1.0.
    return qMin(1.0, double(FValue) / FMaximum);
}

void TStatBar::paintEvent(QPaintEvent*) {
    QPainter P(this);
    const QRect Track = rect().adjusted(0, Margin, -1, -Margin);
    P.fillRect(Track, palette().color(QPalette::Base));

    // A track 188 pixels high at fill 0.5 gets a bar 94 pixels high.
    const int Height = qRound(Track.height() * Fill());
    if (Height > 0) {
        // QRect's bottom() is top plus height minus 1, hence the +1; the width gets back the pixel
        // the track gave up for its outline.
        const QRect Bar(Track.left(), Track.bottom() - Height + 1, Track.width() + 1, Height);
        QLinearGradient G(Bar.topLeft(), Bar.topRight());
        const QColor C = palette().color(QPalette::Highlight);
        G.setColorAt(0, C.lighter(130));
        G.setColorAt(1, C.darker(115));
        P.fillRect(Bar, G);
    }

    P.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    for (int i = 1; i < GridSteps; ++i) {
        const int Y = Track.bottom() - qRound(Track.height() * i / double(GridSteps));
        P.drawLine(Track.left(), Y, Track.right(), Y);
    }
    P.setPen(palette().color(QPalette::Dark));
    P.setBrush(Qt::NoBrush);
    P.drawRect(Track);
}

TStatScale::TStatScale(int Top, int Step, Qt::Alignment Side, QWidget* Parent)
    : QWidget(Parent), FTop(Top), FStep(Step), FSide(Side) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize TStatScale::sizeHint() const {
    return {fontMetrics().horizontalAdvance(QString::number(FTop)) + 8, 200};
}

void TStatScale::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.setPen(palette().color(QPalette::WindowText));
    const QRect Track = rect().adjusted(0, TStatBar::Margin, 0, -TStatBar::Margin);
    // A scale of 50 in steps of 5 gives 10 intervals, the same as the bar's grid.
    const int Lines = FTop / FStep;
    const int H = fontMetrics().height();
    for (int i = 0; i <= Lines; ++i) {
        const int Y = Track.bottom() - qRound(Track.height() * i / double(Lines));
        const QRect Box(0, Y - H / 2, width() - 3, H);
        // Right-aligned labels end 3 pixels short of the edge next to the bar; left-aligned ones
        // start 3 pixels in.
        const QRect Placed = FSide & Qt::AlignRight ? Box : Box.translated(3, 0);
        P.drawText(Placed, (FSide & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   QString::number(i * FStep));
    }
}
