/*
 * Builds the statistics window: six TStatBar widgets in a grid with scales and captions, a save
 * button, and the plot placed between them the first time the window shows. The bar setters only
 * pass values on. showEvent makes the plot once, zeroes the bars, draws at once and starts a
 * one-second timer that hideEvent stops, so RefreshPlot takes snapshots only while the window is
 * visible. The plot and "Save as CSV" do nothing until SetHistory has been called. PlaceBeside
 * chooses the size the first time and keeps the window on Main's screen.
 */
#include "tools/Statistics.h"

#include "tools/LoadHistory.h"
#include "tools/LoadPlotModule.h"
#include "tools/SafeFile.h"
#include "tools/StatBar.h"
#include "widgets/UserDialogs.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

TStats::TStats(QWidget* Parent)
    : QWidget(Parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Stats");
    setWindowTitle(tr("Statistics"));

    auto NewBar = [this](const char* Name, uint32_t Maximum) {
        auto* Bar = new TStatBar(Maximum, this);
        Bar->setObjectName(Name);
        return Bar;
    };
    // These bars range 0 to 100, the same as the left scale's labels.
    pbDBUse = NewBar("pbDBUse", 100);
    pbCanRX = NewBar("pbCanRX", 100);
    pbCanTX = NewBar("pbCanTX", 100);
    pbQOut1 = NewBar("pbQOut1", 100);
    pbQOut2 = NewBar("pbQOut2", 100);
    pbProcTime = NewBar("pbProcTime", ProcTimeRange);

    auto Caption = [this](const QString& Text) {
        auto* L = new QLabel(Text, this);
        L->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return L;
    };

    // Columns: scale, DB, gap, RX, TX, gap, 1, 2, gap, process time, its scale.
    enum { ScaleL, DB, Gap1, RX, TX, Gap2, Out1, Out2, Gap3, Proc, ScaleR };
    auto* BarPanel = new QWidget(this);
    auto* G = new QGridLayout(BarPanel);
    G->setContentsMargins(0, 0, 0, 0);
    G->setHorizontalSpacing(6);
    for (int Gap : {Gap1, Gap2, Gap3})
        G->setColumnMinimumWidth(Gap, 4);
    // Each of these captions spans two columns: RX with TX, and outputs 1 with 2.
    G->addWidget(Caption(tr("NMEA 2000")), 0, RX, 1, 2);
    G->addWidget(Caption(tr("Outputs")), 0, Out1, 1, 2);
    G->addWidget(new TStatScale(100, 10, Qt::AlignRight, this), 1, ScaleL);
    const std::pair<TStatBar*, int> Bars[] = {{pbDBUse, DB},   {pbCanRX, RX},   {pbCanTX, TX},
                                              {pbQOut1, Out1}, {pbQOut2, Out2}, {pbProcTime, Proc}};
    for (const auto& [Bar, Column] : Bars)
        G->addWidget(Bar, 1, Column, Qt::AlignHCenter);
    G->addWidget(new TStatScale(50, 5, Qt::AlignLeft, this), 1, ScaleR);
    G->addWidget(Caption(tr("%")), 2, ScaleL);
    const std::pair<const char*, int> Captions[] = {
        {"DB", DB}, {"RX", RX}, {"TX", TX}, {"1", Out1}, {"2", Out2}};
    for (const auto& [Text, Column] : Captions)
        G->addWidget(Caption(Text), 2, Column);
    // Spans the process-time bar and its scale.
    G->addWidget(Caption(tr("Process\nTime (ms)")), 2, Proc, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    // Only the bar row takes extra height; the caption rows keep theirs.
    G->setRowStretch(1, 1);

    // The bars keep their size; the plot under them takes what the window has to spare.
    btSaveCsv = new QPushButton(tr("Save as CSV"), this);
    btSaveCsv->setObjectName("btSaveCsv");
    connect(btSaveCsv, &QPushButton::clicked, this, &TStats::SaveCsv);
    // The bar panel is item 0 and the button follows it; MakePlot inserts the plot between them.
    Column = new QVBoxLayout(this);
    Column->addWidget(BarPanel, 0, Qt::AlignHCenter | Qt::AlignTop);
    Column->addWidget(btSaveCsv, 0, Qt::AlignRight);

    PlotTimer.setInterval(1000);
    connect(&PlotTimer, &QTimer::timeout, this, &TStats::RefreshPlot);
}

void TStats::SetHistory(const TLoadHistory* NewHistory, TUserDialogs* NewDialogs) {
    History = NewHistory;
    Dialogs = NewDialogs;
}

void TStats::MakePlot() {
    // PlotTried is set before the attempt, so a module that failed to load is not tried again on
    // later shows.
    if (std::exchange(PlotTried, true)) return;
    QString Error;
    LoadPlot = CreateLoadPlot(this, Error);
    QWidget* Shown = LoadPlot ? LoadPlot->Widget() : nullptr;
    if (!Shown) {
        // The bars and "Save as CSV" work without it.
        auto* Missing = new QLabel(tr("The load plot is not available: %1").arg(Error), this);
        Missing->setWordWrap(true);
        Missing->setAlignment(Qt::AlignCenter);
        Shown = Missing;
    }
    // Index 1 puts it between the bars and the button, and stretch 1 gives it the spare height.
    Column->insertWidget(1, Shown, 1);
}

void TStats::RefreshPlot() {
    // Until SetHistory is called, or when the module is missing, timer ticks do nothing.
    if (!History || !LoadPlot) return;
    const qint64 Now = QDateTime::currentMSecsSinceEpoch();
    // The same Now goes to the snapshot and to Show, so the drawn ten minutes end where the data
    // ends.
    LoadPlot->Show(History->Snapshot(Now), Now);
}

void TStats::SaveCsv() {
    if (!History || !Dialogs) return;
    const QString Name =
        Dialogs->SaveFileName(this, {tr("Save Load History"),
                                     tr("CSV file (*.csv)|*.csv|Any file (*.*)|*.*"),
                                     1,
                                     "csv",
                                     {},
                                     {}});
    if (Name.isEmpty()) return;
    const QByteArray Text =
        TLoadHistory::Csv(History->Snapshot(QDateTime::currentMSecsSinceEpoch()));
    // All or nothing: an existing file stays whole when the write fails.
    try {
        WriteWholeFile(Name, Text);
    } catch (const EInOutError& E) {
        Dialogs->Message(this, E.message(), TUserDialogs::mkError);
    }
}

void TStats::SetProcTime(uint32_t Value) {
    pbProcTime->SetValue(Value);
}
void TStats::SetDBUse(uint32_t Value) {
    pbDBUse->SetValue(Value);
}
void TStats::SetCanRX(uint32_t Value) {
    pbCanRX->SetValue(Value);
}
void TStats::SetCanTX(uint32_t Value) {
    pbCanTX->SetValue(Value);
}
void TStats::SetQOut1(uint32_t Value) {
    pbQOut1->SetValue(Value);
}
void TStats::SetQOut2(uint32_t Value) {
    pbQOut2->SetValue(Value);
}

void TStats::ResetBars() {
    // Called on every show, so values from before the window was hidden are not shown.
    for (TStatBar* Bar : {pbProcTime, pbDBUse, pbCanRX, pbCanTX, pbQOut1, pbQOut2})
        Bar->SetValue(0);
}

void TStats::PlaceBeside(const QWidget* Main) {
    const QRect Frame = Main->frameGeometry();
    // Just past the frame's right edge: left plus width, one more than right().
    QPoint At(Frame.left() + Frame.width(), Frame.top());
    // Inside the available area of the screen that holds the main window: over the main
    // window's right edge when there is no room beside it.
    if (const QScreen* Screen = Main->screen()) {
        const QRect Avail = Screen->availableGeometry();
        // Before its first showing the window has no frame yet; it will get one like Main's.
        const QSize FrameExtra = windowHandle() ? frameGeometry().size() - size()
                                                : Main->frameGeometry().size() - Main->size();
        if (!std::exchange(Sized, true)) {
            // First as wide as the room beside Main (the plot gets the width, the bars keep
            // theirs) and as tall as Main; later the size the person gave it.
            ensurePolished();
            const QSize Least = minimumSizeHint();
            // Example: available area 0 to 1920, Main's frame ending at 1400, frame extra width 2:
            // Room is 518, which lies between the minimum and 560, so 518 is used.
            const int Room = Avail.left() + Avail.width() - At.x() - FrameExtra.width();
            // std::max keeps the upper bound at least the lower one, as clamp requires; a Room
            // below the minimum width gives the minimum.
            resize(std::clamp(Room, Least.width(), std::max(Least.width(), MaxFirstWidth)),
                   std::clamp(Main->height(), Least.height(),
                              std::max(Least.height(), Avail.height() - FrameExtra.height())));
        }
        const QSize Size = size() + FrameExtra;
        // With a total width of 562, At.x 1400 and the available area ending at 1920, x becomes
        // 1358, so the window overlaps Main's right edge.
        At.setX(
            std::max(Avail.left(), std::min(At.x(), Avail.left() + Avail.width() - Size.width())));
        At.setY(
            std::max(Avail.top(), std::min(At.y(), Avail.top() + Avail.height() - Size.height())));
    }
    move(At);
}

void TStats::showEvent(QShowEvent* Event) {
    MakePlot();
    ResetBars();
    RefreshPlot();
    // Runs only while the window shows; hideEvent stops it.
    PlotTimer.start();
    QWidget::showEvent(Event);
}

void TStats::hideEvent(QHideEvent* Event) {
    PlotTimer.stop();
    QWidget::hideEvent(Event);
}
