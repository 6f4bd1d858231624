#include "app/MonitorView.h"

#include "nmea/Nmea.h"
#include "widgets/LEDIndicator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TMonitorView::TMonitorView(QWidget* Parent) : QObject(Parent) {
    NmeaView = new QPlainTextEdit(Parent);
    NmeaView->setObjectName("NmeaView");
    NmeaView->setReadOnly(true);
    NmeaView->setLineWrapMode(QPlainTextEdit::NoWrap);
    NmeaView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NmeaView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    NmeaView->setUndoRedoEnabled(false);
    // Room for a full line of the stream and the scrolling window of lines.
    const QFontMetrics M(NmeaView->font());
    NmeaView->setMinimumSize(M.horizontalAdvance(QString(64, 'M')),
                             M.lineSpacing() * VisibleLines + 8);

    gbViewOptions = new QGroupBox("View Options", Parent);
    gbViewOptions->setObjectName("gbViewOptions");
    btnClear = new QPushButton("Clear", gbViewOptions);
    btnClear->setObjectName("btnClear");
    chbNoScroll = new QCheckBox("No Scroll", gbViewOptions);
    chbNoScroll->setObjectName("chbNoScroll");
    chbTAGShow = new QCheckBox("TAG Blocks", gbViewOptions);
    chbTAGShow->setObjectName("chbTAGShow");
    auto* lblSource = new QLabel("Source:", gbViewOptions);
    cbViewFilter = new QComboBox(gbViewOptions);
    cbViewFilter->setObjectName("cbViewFilter");
    cbViewFilter->addItems({"All", "Input 1", "Input 2", "Input 3", "Input 4", "Conversions",
                            "NMEA 2000", "Multiplexer"});
    cbViewFilter->setCurrentIndex(0);
    lblSource->setBuddy(cbViewFilter);

    auto* lblOverflow = new QLabel("Overflow", gbViewOptions);
    auto NewLamp = [this](const char* Name) {
        auto* Lamp = new TLEDIndicator(gbViewOptions);
        Lamp->setObjectName(Name);
        Lamp->SetShape(lsSquare);
        Lamp->SetOnColor(Qt::red);
        return Lamp;
    };
    ldOverflow1 = NewLamp("ldOverflow1");
    ldOverflow2 = NewLamp("ldOverflow2");
    auto* Lamps = new QGridLayout;
    Lamps->addWidget(ldOverflow1, 0, 0);
    Lamps->addWidget(new QLabel("Output 1", gbViewOptions), 0, 1);
    Lamps->addWidget(ldOverflow2, 1, 0);
    Lamps->addWidget(new QLabel("Output 2", gbViewOptions), 1, 1);
    Lamps->setColumnStretch(1, 1);

    auto* Column = new QVBoxLayout(gbViewOptions);
    Column->addWidget(btnClear);
    Column->addWidget(chbNoScroll);
    Column->addWidget(chbTAGShow);
    Column->addSpacing(6);
    Column->addWidget(lblSource);
    Column->addWidget(cbViewFilter);
    Column->addSpacing(6);
    Column->addWidget(lblOverflow);
    Column->addLayout(Lamps);
    Column->addStretch();

    connect(btnClear, &QPushButton::clicked, this, &TMonitorView::btnClearClick);
    connect(chbNoScroll, &QCheckBox::toggled, this, &TMonitorView::chbNoScrollClick);
    connect(cbViewFilter, &QComboBox::activated, this, &TMonitorView::cbViewFilterChange);
}

void TMonitorView::ShowSentence(const TSentence& S) {
    if (S.Command == PKWMSTAT) return;
    const QString Text =
        QString::fromLatin1(chbTAGShow->isChecked() ? S.TAGblock + S.Sentence : S.Sentence);
    if (chbNoScroll->isChecked()) {
        // Fixed mode: the newest sentence of an address takes the place of the first line
        // that mentions the address anywhere.
        if (!S.Address.isEmpty()) {
            const QString Address = QString::fromLatin1(S.Address);
            for (QString& Line : NmeaData) {
                if (Line.contains(Address, Qt::CaseSensitive)) {
                    Line = Text;
                    return;
                }
            }
        }
        NmeaData.append(Text);
    } else {
        if (NmeaData.size() >= ScrollLines) NmeaData.removeFirst();
        NmeaData.append(Text);
    }
}

void TMonitorView::Refresh() {
    NmeaView->setUpdatesEnabled(false);
    NmeaView->setPlainText(NmeaData.join('\n'));
    if (!chbNoScroll->isChecked()) {
        QScrollBar* Bar = NmeaView->verticalScrollBar();
        Bar->setValue(Bar->maximum());
    }
    NmeaView->setUpdatesEnabled(true);
}

void TMonitorView::Clear() {
    NmeaData.clear();
    NmeaView->clear();
}

void TMonitorView::SetGreyed(bool Greyed) {
    QPalette P = NmeaView->palette();
    P.setColor(QPalette::Base, NmeaView->parentWidget()->palette().color(Greyed ? QPalette::Button
                                                                                : QPalette::Base));
    NmeaView->setPalette(P);
}

void TMonitorView::ResetFilter() {
    cbViewFilter->setCurrentIndex(0);
}

void TMonitorView::btnClearClick() {
    Clear();
}

void TMonitorView::chbNoScrollClick() {
    Clear();
}

void TMonitorView::cbViewFilterChange(int Item) {
    Q_EMIT SourceChosen(Item);
}
