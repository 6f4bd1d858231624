/*
 * Draws a TLoadHistory snapshot as a Qt chart, with a hand-built legend below it. Each field owns
 * a growing list of line series, one per stretch that TLoadHistory::Lines returns; Stretch creates
 * them on demand and later calls reuse them. Two scatter series carry the overflow marks. Show
 * sets the time axis to the window ending at NowMs and replaces all points, and Used remembers how
 * many series of each field the last call filled. The count accessors read back what is drawn.
 */
#include "tools/LoadPlot.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <functional>

namespace {

// One colour per field, in report order; the overflow marks in red on the queue lines.
const std::array<QColor, TLoadHistory::FieldCount> Colours{
    QColor(0x55, 0x55, 0x55), QColor(0x8e, 0x44, 0xad), QColor(0x1f, 0x77, 0xb4),
    QColor(0x17, 0xbe, 0xcf), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c)};
const QColor OverflowColour(0xd6, 0x27, 0x28);

// QDateTimeAxis works in milliseconds since the epoch, so each second is scaled by 1000 for x; y
// is the percent as given.
QList<QPointF> Points(const std::vector<TLoadHistory::TPoint>& From) {
    QList<QPointF> Out;
    Out.reserve(qsizetype(From.size()));
    for (const TLoadHistory::TPoint& P : From)
        Out.append({double(P.Second) * 1000.0, P.Percent});
    return Out;
}

} // namespace

// The history's field names (also the CSV file's column heads, which stay English) as the
// plot shows them.
[[maybe_unused]] static const char* const ShownNames[] = {
    QT_TRANSLATE_NOOP("TLoadPlot", "Process time"), QT_TRANSLATE_NOOP("TLoadPlot", "NMEA 2000 RX"),
    QT_TRANSLATE_NOOP("TLoadPlot", "NMEA 2000 TX"), QT_TRANSLATE_NOOP("TLoadPlot", "Output 1"),
    QT_TRANSLATE_NOOP("TLoadPlot", "Output 2")};

TLoadPlot::TLoadPlot(QWidget* Parent) : QWidget(Parent), Chart(new QChart) {
    setObjectName("LoadPlot");
    Chart->setMargins(QMargins(2, 2, 2, 2));
    Chart->layout()->setContentsMargins(0, 0, 0, 0);
    Chart->setBackgroundRoundness(0);
    // Every stretch is its own series carrying its field's name, so the chart's legend would
    // repeat entries; BuildLegend draws one entry per field instead.
    Chart->legend()->hide();
    QFont Small = font();
    Small.setPointSizeF(Small.pointSizeF() * 0.85);

    TimeAxis = new QDateTimeAxis(Chart);
    TimeAxis->setFormat("HH:mm");
    TimeAxis->setTickCount(6); // every two minutes
    TimeAxis->setLabelsFont(Small);
    PercentAxis = new QValueAxis(Chart);
    PercentAxis->setRange(0, 100);
    PercentAxis->setTickCount(6);
    PercentAxis->setLabelFormat("%d%%");
    PercentAxis->setLabelsFont(Small);
    Chart->addAxis(TimeAxis, Qt::AlignBottom);
    Chart->addAxis(PercentAxis, Qt::AlignLeft);

    // Series 0 of every field exists from here on, so Show can clear it when a field has no
    // stretch at all.
    for (int f = 0; f < TLoadHistory::FieldCount; ++f)
        Stretch(f, 0);
    for (int o = 0; o < 2; ++o) {
        auto* S = new QScatterSeries(Chart);
        S->setName(QStringLiteral("Overflow %1").arg(o + 1));
        S->setObjectName(QStringLiteral("Overflow%1").arg(o + 1));
        S->setMarkerShape(o == 0 ? QScatterSeries::MarkerShapeCircle
                                 : QScatterSeries::MarkerShapeRectangle);
        S->setMarkerSize(8);
        S->setColor(OverflowColour);
        // A mark's border takes the colour of its own queue's line, and its fill the shared red.
        S->setBorderColor(Colours[size_t(TLoadHistory::QOut1 + o)]);
        Chart->addSeries(S);
        S->attachAxis(TimeAxis);
        S->attachAxis(PercentAxis);
        Marks[size_t(o)] = S;
    }
    View = new QChartView(Chart, this);
    View->setRenderHint(QPainter::Antialiasing);
    View->setMinimumSize(200, 160);
    BuildLegend();
    // Showing an empty snapshot sets the time axis to the current window and leaves every series
    // empty.
    Show({}, QDateTime::currentMSecsSinceEpoch());
}

void TLoadPlot::BuildLegend() {
    // A short stretch of each line, and the overflow marks as drawn.
    const auto Entry = [this](const QString& Text, const std::function<void(QPainter&)>& Draw) {
        // The pixmap is sized in device pixels and tagged with the ratio, so the 18 by 12 swatch
        // stays sharp on high-density screens.
        QPixmap Icon(QSize(18, 12) * devicePixelRatioF());
        Icon.setDevicePixelRatio(devicePixelRatioF());
        Icon.fill(Qt::transparent);
        QPainter P(&Icon);
        P.setRenderHint(QPainter::Antialiasing);
        Draw(P);
        auto* Box = new QWidget(this);
        auto* H = new QHBoxLayout(Box);
        H->setContentsMargins(0, 0, 0, 0);
        H->setSpacing(4);
        auto* Swatch = new QLabel(Box);
        Swatch->setPixmap(Icon);
        H->addWidget(Swatch);
        H->addWidget(new QLabel(Text, Box), 1);
        return Box;
    };
    auto* V = new QVBoxLayout(this);
    V->setContentsMargins(0, 0, 0, 0);
    V->addWidget(View, 1);
    auto* G = new QGridLayout;
    G->setContentsMargins(4, 0, 4, 0);
    G->setHorizontalSpacing(10);
    G->setVerticalSpacing(0);
    V->addLayout(G);
    constexpr int Columns = 2;
    int n = 0;
    // Entries fill a two-column grid row by row: field f goes to row f/2, column f%2. The two
    // overflow entries follow at n 6 and 7, both in row 3.
    for (int f = 0; f < TLoadHistory::FieldCount; ++f, ++n)
        G->addWidget(Entry(QCoreApplication::translate("TLoadPlot", TLoadHistory::Names[size_t(f)]),
                           [f](QPainter& P) {
                               P.setPen(QPen(Colours[size_t(f)], 2));
                               P.drawLine(1, 6, 17, 6);
                           }),
                     n / Columns, n % Columns);
    for (int o = 0; o < 2; ++o, ++n)
        G->addWidget(Entry(tr("Overflow %1").arg(o + 1),
                           [o](QPainter& P) {
                               P.setPen(Colours[size_t(TLoadHistory::QOut1 + o)]);
                               P.setBrush(OverflowColour);
                               const QRectF R(5, 2, 8, 8);
                               if (o == 0)
                                   P.drawEllipse(R);
                               else
                                   P.drawRect(R);
                           }),
                     n / Columns, n % Columns);
}

QLineSeries* TLoadPlot::Stretch(int Field, size_t Index) {
    std::vector<QLineSeries*>& Of = Series[size_t(Field)];
    // Series are only ever added: a field that once needed three stretches keeps three series, the
    // spare ones emptied by Show.
    while (Of.size() <= Index) {
        auto* S = new QLineSeries(Chart);
        S->setName(QCoreApplication::translate("TLoadPlot", TLoadHistory::Names[size_t(Field)]));
        QPen Pen(Colours[size_t(Field)]);
        Pen.setWidthF(1.5);
        S->setPen(Pen);
        Chart->addSeries(S);
        S->attachAxis(TimeAxis);
        S->attachAxis(PercentAxis);
        Of.push_back(S);
    }
    return Of[Index];
}

void TLoadPlot::Show(const std::vector<TLoadHistory::TSecond>& Snapshot, qint64 NowMs) {
    TimeAxis->setRange(QDateTime::fromMSecsSinceEpoch(NowMs - TLoadHistory::Seconds * 1000LL),
                       QDateTime::fromMSecsSinceEpoch(NowMs));
    for (int f = 0; f < TLoadHistory::FieldCount; ++f) {
        const auto Lines = TLoadHistory::Lines(Snapshot, f);
        // Stretch i of the field goes into series i, which is created when this snapshot has more
        // stretches than any before.
        for (size_t i = 0; i < Lines.size(); ++i)
            Stretch(f, i)->replace(Points(Lines[i]));
        // The first series stays for the legend; the rest of the spare ones go empty.
        for (size_t i = Lines.size(); i < Used[size_t(f)]; ++i)
            Series[size_t(f)][i]->clear();
        // When Used is 0 the loop above clears nothing, so an empty field still gets series 0
        // emptied here.
        if (Lines.empty()) Series[size_t(f)][0]->clear();
        // This bounds the clearing loop on the next call to the series that may hold points.
        Used[size_t(f)] = Lines.size();
    }
    for (int o = 0; o < 2; ++o)
        Marks[size_t(o)]->replace(Points(TLoadHistory::OverflowMarks(Snapshot, o)));
}

int TLoadPlot::PointCount(int Field) const {
    int n = 0;
    for (QLineSeries* S : Series[size_t(Field)])
        n += int(S->count());
    return n;
}

// Only series with points count, which matches the number of stretches the last Show drew.
int TLoadPlot::StretchCount(int Field) const {
    int n = 0;
    for (QLineSeries* S : Series[size_t(Field)])
        n += S->count() > 0;
    return n;
}

int TLoadPlot::MarkCount(int Output) const {
    return int(Marks[size_t(Output)]->count());
}

double TLoadPlot::MarkLevel(int Output, int Mark) const {
    // The y of a mark is the queue level OverflowMarks placed it at, in percent.
    return Marks[size_t(Output)]->at(Mark).y();
}
