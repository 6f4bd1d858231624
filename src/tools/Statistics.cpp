#include "tools/Statistics.h"

#include "tools/StatBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <algorithm>

TStats::TStats(QWidget* Parent)
    : QWidget(Parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Stats");
    setWindowTitle("Statistics");

    auto NewBar = [this](const char* Name, uint32_t Maximum) {
        auto* Bar = new TStatBar(Maximum, this);
        Bar->setObjectName(Name);
        return Bar;
    };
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
    auto* G = new QGridLayout(this);
    G->setHorizontalSpacing(6);
    for (int Gap : {Gap1, Gap2, Gap3})
        G->setColumnMinimumWidth(Gap, 4);
    G->addWidget(Caption("NMEA 2000"), 0, RX, 1, 2);
    G->addWidget(Caption("Outputs"), 0, Out1, 1, 2);
    G->addWidget(new TStatScale(100, 10, Qt::AlignRight, this), 1, ScaleL);
    const std::pair<TStatBar*, int> Bars[] = {{pbDBUse, DB},   {pbCanRX, RX},   {pbCanTX, TX},
                                              {pbQOut1, Out1}, {pbQOut2, Out2}, {pbProcTime, Proc}};
    for (const auto& [Bar, Column] : Bars)
        G->addWidget(Bar, 1, Column, Qt::AlignHCenter);
    G->addWidget(new TStatScale(50, 5, Qt::AlignLeft, this), 1, ScaleR);
    G->addWidget(Caption("%"), 2, ScaleL);
    const std::pair<const char*, int> Captions[] = {
        {"DB", DB}, {"RX", RX}, {"TX", TX}, {"1", Out1}, {"2", Out2}};
    for (const auto& [Text, Column] : Captions)
        G->addWidget(Caption(Text), 2, Column);
    G->addWidget(Caption("Process\nTime (ms)"), 2, Proc, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    G->setRowStretch(1, 1);
    G->setSizeConstraint(QLayout::SetFixedSize);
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
    for (TStatBar* Bar : {pbProcTime, pbDBUse, pbCanRX, pbCanTX, pbQOut1, pbQOut2})
        Bar->SetValue(0);
}

void TStats::PlaceBeside(const QWidget* Main) {
    const QRect Frame = Main->frameGeometry();
    QPoint At(Frame.left() + Frame.width(), Frame.top());
    // Inside the available area of the screen that holds the main window: over the main
    // window's right edge when there is no room beside it.
    if (const QScreen* Screen = Main->screen()) {
        const QRect Avail = Screen->availableGeometry();
        if (!testAttribute(Qt::WA_Resized)) {
            // Its size as it will show: polished, laid out.
            ensurePolished();
            adjustSize();
        }
        QSize Size = frameGeometry().size();
        // Before its first showing the window has no frame yet; it will get one like Main's.
        if (!windowHandle()) Size += Main->frameGeometry().size() - Main->size();
        At.setX(
            std::max(Avail.left(), std::min(At.x(), Avail.left() + Avail.width() - Size.width())));
        At.setY(
            std::max(Avail.top(), std::min(At.y(), Avail.top() + Avail.height() - Size.height())));
    }
    move(At);
}

void TStats::showEvent(QShowEvent* Event) {
    ResetBars();
    QWidget::showEvent(Event);
}
