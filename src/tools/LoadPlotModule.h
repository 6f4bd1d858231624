#pragma once
// The statistics window's plot lives in a module of its own (hnxconfig3-plot), loaded the
// first time the window shows: the chart library it needs, with OpenGL under it, then stays
// out of every start of the tool. The module is looked for beside the program (the build
// tree), then in the installed library folder.

#include "tools/LoadHistory.h"

#include <QString>
#include <QtPlugin>
#include <vector>

class QWidget;

// The plot as the window sees it.
class ILoadPlot {
public:
    virtual ~ILoadPlot() = default;
    virtual QWidget* Widget() = 0;
    // Draws the ten minutes up to NowMs from a snapshot of the history.
    virtual void Show(const std::vector<TLoadHistory::TSecond>& Snapshot, qint64 NowMs) = 0;
    // What is drawn, for the tests: the points of each field's line (all its stretches
    // together) and the overflow marks of output 1 (0) and 2 (1).
    virtual int PointCount(int Field) const = 0;
    virtual int StretchCount(int Field) const = 0;
    virtual int MarkCount(int Output) const = 0;
    // The height of an output's mark, in percent.
    virtual double MarkLevel(int Output, int Mark) const = 0;
};

// What the module hands out.
class ILoadPlotFactory {
public:
    virtual ~ILoadPlotFactory() = default;
    virtual ILoadPlot* Create(QWidget* Parent) = 0;
};

#define HNX_LOAD_PLOT_IID "com.keelworks.hnxconfig3.LoadPlot/2"
Q_DECLARE_INTERFACE(ILoadPlotFactory, HNX_LOAD_PLOT_IID)

// A new plot under Parent from the module (loaded on the first call), or null with the
// reason in Error.
ILoadPlot* CreateLoadPlot(QWidget* Parent, QString& Error);
// Where the module is looked for before the usual places (tests and tools built apart from
// the program).
void SetLoadPlotFolder(const QString& Folder);
