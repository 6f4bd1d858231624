#pragma once
// The load-history plot of the statistics window: the six values of the last ten minutes
// as percent of their bars' ranges on one axis, the overflow reports as marks on the two
// queue lines. Gaps in the history are gaps in the lines. The legend sits under the chart
// in two columns, so it stays readable in a narrow window. Built into the plot module
// (LoadPlotModule.h), not into the program.

#include "tools/LoadHistory.h"
#include "tools/LoadPlotModule.h"

#include <QWidget>
#include <array>
#include <vector>

class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class TLoadPlot : public QWidget, public ILoadPlot {
    Q_OBJECT
public:
    explicit TLoadPlot(QWidget* Parent = nullptr);

    QWidget* Widget() override { return this; }
    void Show(const std::vector<TLoadHistory::TSecond>& Snapshot, qint64 NowMs) override;
    int PointCount(int Field) const override;
    int StretchCount(int Field) const override;
    int MarkCount(int Output) const override;
    double MarkLevel(int Output, int Mark) const override;

    QChartView* View;

private:
    QLineSeries* Stretch(int Field, size_t Index);
    void BuildLegend();

    QChart* Chart;
    QDateTimeAxis* TimeAxis;
    QValueAxis* PercentAxis;
    // One series per stretch of a line; the first of each field carries the legend entry,
    // the others are kept for reuse and hidden when not needed.
    std::array<std::vector<QLineSeries*>, TLoadHistory::FieldCount> Series;
    std::array<size_t, TLoadHistory::FieldCount> Used{};
    std::array<QScatterSeries*, 2> Marks{};
};
