#pragma once
// The statistics window: six bars for the load the multiplexer reports while statistics
// are switched on, and under them the plot of the last ten minutes with "Save as CSV". It
// lives for the whole run and is only shown and hidden; the user cannot close it (the Tools
// menu switches it). The plot is redrawn once a second, and only while the window shows; it
// is made (and its module loaded) when the window first shows.

#include <QTimer>
#include <QWidget>

class QPushButton;
class ILoadPlot;
class QVBoxLayout;
class TLoadHistory;
class TStatBar;
class TUserDialogs;

class TStats : public QWidget {
    Q_OBJECT
public:
    static constexpr uint32_t ProcTimeRange = 20736;
    static constexpr int MaxFirstWidth = 560; // the widest PlaceBeside makes it at first

    explicit TStats(QWidget* Parent = nullptr);

    // One setter per bar; a value above the bar's range fills it.
    void SetProcTime(uint32_t Value);
    void SetDBUse(uint32_t Value);
    void SetCanRX(uint32_t Value);
    void SetCanTX(uint32_t Value);
    void SetQOut1(uint32_t Value);
    void SetQOut2(uint32_t Value);
    void ResetBars();

    // The history the plot shows and the dialogs "Save as CSV" asks with.
    void SetHistory(const TLoadHistory* History, TUserDialogs* Dialogs);
    // The plot, made once (its module loaded) before the window first shows.
    void MakePlot();
    // Draws the history up to now (the timer's tick).
    void RefreshPlot();
    // "Save as CSV": the history of the plot into a file the person chooses.
    void SaveCsv();

    // Places the window just right of Main, level with its top, moved inside the available
    // area of Main's screen where that would leave it.
    void PlaceBeside(const QWidget* Main);

    TStatBar* pbDBUse = nullptr;
    TStatBar* pbCanRX = nullptr;
    TStatBar* pbCanTX = nullptr;
    TStatBar* pbQOut1 = nullptr;
    TStatBar* pbQOut2 = nullptr;
    TStatBar* pbProcTime = nullptr;
    ILoadPlot* LoadPlot = nullptr; // null until the window first shows
    QPushButton* btSaveCsv = nullptr;
    QTimer PlotTimer;

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    QVBoxLayout* Column = nullptr;
    const TLoadHistory* History = nullptr;
    TUserDialogs* Dialogs = nullptr;
    bool Sized = false;     // PlaceBeside chose the first size
    bool PlotTried = false; // the plot was made, or its module could not be loaded
};
