#include "tools/Statistics.h"

#include "tools/StatBar.h"

#include <QGridLayout>
#include <QLabel>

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

    // Columns: scale, DB, RX, TX, 1, 2, gap, process time, its scale.
    auto* G = new QGridLayout(this);
    G->setHorizontalSpacing(6);
    G->addWidget(Caption("NMEA 2000"), 0, 2, 1, 2);
    G->addWidget(Caption("Outputs"), 0, 4, 1, 2);
    G->addWidget(new TStatScale(100, 10, Qt::AlignRight, this), 1, 0);
    int Column = 1;
    for (TStatBar* Bar : {pbDBUse, pbCanRX, pbCanTX, pbQOut1, pbQOut2})
        G->addWidget(Bar, 1, Column++, Qt::AlignHCenter);
    G->setColumnMinimumWidth(6, 10);
    G->addWidget(pbProcTime, 1, 7, Qt::AlignHCenter);
    G->addWidget(new TStatScale(50, 5, Qt::AlignLeft, this), 1, 8);
    G->addWidget(Caption("%"), 2, 0);
    Column = 1;
    for (const char* Text : {"DB", "RX", "TX", "1", "2"})
        G->addWidget(Caption(Text), 2, Column++);
    G->addWidget(Caption("Process\nTime (ms)"), 2, 7, 1, 2, Qt::AlignLeft | Qt::AlignTop);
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
    move(Frame.left() + Frame.width(), Frame.top());
}

void TStats::showEvent(QShowEvent* Event) {
    ResetBars();
    QWidget::showEvent(Event);
}
