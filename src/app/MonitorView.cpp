#include "app/MonitorView.h"

#include "app/MonitorFind.h"
#include "app/MonitorMarker.h"
#include "nmea/Nmea.h"
#include "widgets/LEDIndicator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Families that are fixed-pitch wherever they are installed; tried in this order when the
// system's fixed font is not (some desktops name a proportional font there).
const char* const FixedFamilies[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono",
                                     "Noto Mono",        "Courier New",     "Courier",
                                     "monospace"};
const QColor BadLineColor(255, 205, 205);
const QKeySequence PauseKey(Qt::CTRL | Qt::Key_P);

// The pane asks for a full line of the stream and the scrolling window of lines, but can be
// made smaller than that when the screen is.
class TMonitorPane : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    QSize sizeHint() const override {
        const QFontMetrics M(font());
        return {M.horizontalAdvance(QString(64, QLatin1Char('M'))) + 24,
                M.lineSpacing() * TMonitorView::VisibleLines + 8};
    }
};
} // namespace

bool TMonitorView::HasEqualAdvances(const QFont& Font) {
    const QFontMetricsF M(Font);
    const qreal I = M.horizontalAdvance(QLatin1Char('i'));
    return I > 0 && qFuzzyCompare(I, M.horizontalAdvance(QLatin1Char('W'))) &&
           qFuzzyCompare(I, M.horizontalAdvance(QLatin1Char(',')));
}

QFont TMonitorView::MonitorFont(const QFont& System) {
    if (HasEqualAdvances(System)) return System;
    for (const char* Family : FixedFamilies) {
        QFont F = System;
        F.setFamilies({QString::fromLatin1(Family)});
        F.setStyleHint(QFont::TypeWriter);
        F.setFixedPitch(true);
        if (HasEqualAdvances(F)) return F;
    }
    QFont F = System;
    F.setStyleHint(QFont::TypeWriter);
    F.setFixedPitch(true);
    return F;
}

QString TMonitorView::VisibleText(const QByteArray& Bytes) {
    // Nearly every line is printable ASCII: converted whole, not byte by byte.
    if (std::all_of(Bytes.begin(), Bytes.end(), [](char C) { return C >= 0x20 && C <= 0x7E; }))
        return QString::fromLatin1(Bytes);
    QString Text;
    Text.reserve(Bytes.size());
    for (const char C : Bytes) {
        const auto B = static_cast<uint8_t>(C);
        if (B >= 0x20 && B <= 0x7E)
            Text += QLatin1Char(C);
        else
            Text += QStringLiteral("<%1>").arg(B, 2, 16, QLatin1Char('0')).toUpper();
    }
    return Text;
}

QColor TMonitorView::GreyedBase() {
    return QColor(0xA0, 0xA0, 0xA0);
}

TMonitorView::TMonitorView(QWidget* Parent) : QObject(Parent) {
    NmeaView = new TMonitorPane(Parent);
    NmeaView->setObjectName("NmeaView");
    NmeaView->setReadOnly(true);
    NmeaView->setLineWrapMode(QPlainTextEdit::NoWrap);
    NmeaView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Plain ASCII in one fixed-pitch font needs no text shaping; skipping it makes the
    // layout and painting of a line several times cheaper.
    QFont Font = MonitorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Font.setStyleStrategy(QFont::PreferNoShaping);
    Font.setKerning(false);
    NmeaView->setFont(Font);
    NmeaView->setUndoRedoEnabled(false);
    // Lines are selected with the mouse or the keyboard and copied with Ctrl+C.
    NmeaView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    NmeaView->setContextMenuPolicy(Qt::CustomContextMenu);
    NmeaView->viewport()->installEventFilter(this);
    NewLines = new TNewLinesMarker(NmeaView);
    // Room for most of a line of the stream and a few lines; the window gives it the rest.
    const QFontMetrics M(NmeaView->font());
    NmeaView->setMinimumSize(M.horizontalAdvance(QString(40, 'M')), M.lineSpacing() * 6 + 8);

    gbViewOptions = new QGroupBox(tr("View Options"), Parent);
    gbViewOptions->setObjectName("gbViewOptions");
    btnClear = new QPushButton(tr("Clear"), gbViewOptions);
    btnClear->setObjectName("btnClear");
    btnPause = new QPushButton(tr("Pause"), gbViewOptions);
    btnPause->setObjectName("btnPause");
    btnPause->setCheckable(true);
    btnPause->setToolTip(tr("Hold the monitor still while lines keep being collected (Ctrl+P)"));
    // On, it must not pass for an ordinary button.
    btnPause->setStyleSheet(
        QStringLiteral("QPushButton:checked { background-color: #ffd54f; color: black; "
                       "font-weight: bold; border: 1px solid #b08a00; padding: 4px; }"));
    chbNoScroll = new QCheckBox(tr("No Scroll"), gbViewOptions);
    chbNoScroll->setObjectName("chbNoScroll");
    chbTAGShow = new QCheckBox(tr("TAG Blocks"), gbViewOptions);
    chbTAGShow->setObjectName("chbTAGShow");
    auto* lblSource = new QLabel(tr("Source:"), gbViewOptions);
    cbViewFilter = new QComboBox(gbViewOptions);
    cbViewFilter->setObjectName("cbViewFilter");
    cbViewFilter->addItems({tr("All"), tr("Input 1"), tr("Input 2"), tr("Input 3"), tr("Input 4"),
                            tr("Conversions"), tr("NMEA 2000"), tr("Multiplexer")});
    cbViewFilter->setCurrentIndex(0);
    lblSource->setBuddy(cbViewFilter);

    auto* lblOverflow = new QLabel(tr("Overflow"), gbViewOptions);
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
    Lamps->addWidget(new QLabel(tr("Output 1"), gbViewOptions), 0, 1);
    Lamps->addWidget(ldOverflow2, 1, 0);
    Lamps->addWidget(new QLabel(tr("Output 2"), gbViewOptions), 1, 1);
    Lamps->setColumnStretch(1, 1);

    auto* Column = new QVBoxLayout(gbViewOptions);
    Column->addWidget(btnClear);
    Column->addWidget(btnPause);
    Column->addWidget(chbNoScroll);
    Column->addWidget(chbTAGShow);
    Column->addSpacing(6);
    Column->addWidget(lblSource);
    Column->addWidget(cbViewFilter);
    Column->addSpacing(6);
    Column->addWidget(lblOverflow);
    Column->addLayout(Lamps);
    Column->addStretch();

    LateRefresh.setSingleShot(true);
    connect(&LateRefresh, &QTimer::timeout, this, &TMonitorView::Refresh);
    connect(btnClear, &QPushButton::clicked, this, &TMonitorView::btnClearClick);
    connect(chbNoScroll, &QCheckBox::toggled, this, &TMonitorView::chbNoScrollClick);
    connect(cbViewFilter, &QComboBox::activated, this, &TMonitorView::cbViewFilterChange);
    connect(btnPause, &QPushButton::toggled, this, &TMonitorView::PauseToggled);
    connect(NmeaView, &QWidget::customContextMenuRequested, this, &TMonitorView::ShowContextMenu);
    // Only the matches in view are marked: scrolled by the person, others come into view.
    connect(NmeaView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int Value) {
        if (Refreshing) return;
        if (Searching()) ApplyMarks();
        // Back at the newest lines by hand: the pane follows them again.
        if (!Paused() && Value >= NmeaView->verticalScrollBar()->maximum()) NewLines->Reset();
    });
    connect(NewLines, &QPushButton::clicked, this, [this] {
        if (Paused()) {
            btnPause->setChecked(false);
            return;
        }
        QScrollBar* Bar = NmeaView->verticalScrollBar();
        Bar->setValue(Bar->maximum());
    });
    auto* Find = new QShortcut(QKeySequence::Find, NmeaView, this, [this] { FindBar()->Open(); });
    Find->setContext(Qt::WindowShortcut);
    // At once, not after the button's animated click.
    auto* Pause = new QShortcut(PauseKey, NmeaView, btnPause, &QPushButton::toggle);
    Pause->setContext(Qt::WindowShortcut);
}

void TMonitorView::ShowSentence(const TSentence& S) {
    if (S.Command == PKWMSTAT) return;
    const QString Text =
        VisibleText(chbTAGShow->isChecked() ? S.TAGblock + S.Sentence : S.Sentence);
    const uint8_t Errors = S.Error & (seBadChecksum | seBadTagChecksum);
    if (chbNoScroll->isChecked() && !S.Address.isEmpty()) {
        // Fixed mode: the newest sentence of an address takes the place of the first line
        // that mentions the address anywhere.
        const QString Address = QString::fromLatin1(S.Address);
        for (int Row = 0; Row < NmeaData.size(); ++Row) {
            if (NmeaData[Row].contains(Address, Qt::CaseSensitive)) {
                NmeaData[Row] = Text;
                LineErrors[size_t(Row)] = Errors;
                RowChanged(Row);
                return;
            }
        }
    }
    AddLine(Text, Errors, false);
}

void TMonitorView::ShowDropped(quint64 Count) {
    const QString Text =
        Count == 1
            ? QStringLiteral("--- 1 line dropped (the display could not keep up) ---")
            : QStringLiteral("--- %1 lines dropped (the display could not keep up) ---").arg(Count);
    AddLine(Text, 0, true);
}

void TMonitorView::AddLine(const QString& Text, uint8_t Errors, bool Replaceable) {
    if (chbNoScroll->isChecked()) {
        // In fixed mode one line tells of the latest gap.
        if (Replaceable) {
            for (int Row = 0; Row < NmeaData.size(); ++Row) {
                if (NmeaData[Row].startsWith(QLatin1String("--- "))) {
                    NmeaData[Row] = Text;
                    LineErrors[size_t(Row)] = 0;
                    RowChanged(Row);
                    return;
                }
            }
        }
    } else if (NmeaData.size() >= ScrollLines) {
        // Every line left was collected during the pause: this one was never shown.
        if (Paused() && PausedAppended >= NmeaData.size()) {
            ++PausedLost;
            --PausedAppended; // counts the collected lines still held
        }
        NmeaData.removeFirst();
        LineErrors.erase(LineErrors.begin());
    }
    NmeaData.append(Text);
    LineErrors.push_back(Errors);
    // More new lines than are held means the pane is laid out afresh; a long pause must not
    // count on without bound.
    Appended = std::min(Appended + 1, int(NmeaData.size()) + 1);
    if (Paused()) ++PausedAppended;
}

void TMonitorView::RowChanged(int Row) {
    if (Rebuild) return;
    ChangedRows.push_back(Row);
    // A long pause in fixed mode replaces rows over and over: past one per row, laying the
    // pane out afresh is cheaper than the list.
    if (ChangedRows.size() > size_t(NmeaData.size())) {
        Rebuild = true;
        ChangedRows.clear();
    }
}

bool TMonitorView::Flooded() const {
    const QTextDocument* Doc = NmeaView->document();
    const int Shown = Doc->isEmpty() ? 0 : Doc->blockCount();
    return !Rebuild && int(NmeaData.size()) - Appended <= 0 && Shown == int(NmeaData.size());
}

void TMonitorView::RefreshOnTick() {
    // Nobody reads a pane that is replaced whole 50 times a second: during a flood it is laid
    // out and painted on every other tick, half the work. The lines wait in NmeaData; the
    // held-back refresh is made even if the flood ends here. (Three quarters: a tick that
    // comes a little early is not held back for it.)
    if (!Paused() && Flooded() && LastFloodRefresh.isValid() &&
        !LastFloodRefresh.hasExpired(FloodRefreshMs * 3 / 4)) {
        if (!LateRefresh.isActive())
            LateRefresh.start(
                int(std::max<qint64>(0, FloodRefreshMs - LastFloodRefresh.elapsed())));
        return;
    }
    Refresh();
}

void TMonitorView::Refresh() {
    // Paused: the lines wait in NmeaData; the counts above say what the pane lacks.
    if (Paused()) {
        NewLines->ShowPaused(PausedAppended + PausedLost);
        return;
    }
    // One edit of the document, so one repaint of the text. (Switching updates off and on
    // would repaint the scroll bars and the frame as well, on every tick.)
    QTextDocument* Doc = NmeaView->document();
    const bool Scrolling = !chbNoScroll->isChecked();
    const int Shown = Doc->isEmpty() ? 0 : Doc->blockCount();
    // The lines the pane shows that are still in NmeaData; the rest scrolled off the top.
    const int Kept = int(NmeaData.size()) - Appended;
    // Where the person looks: at the newest lines (followed) or further up (held there).
    QScrollBar* Bar = NmeaView->verticalScrollBar();
    const bool Following = Bar->value() >= Bar->maximum();
    const int Top = Bar->value();
    const int Removed = std::max(0, Shown - std::max(Kept, 0));
    const int Arrived = Appended;
    int FirstNew = 0; // the first line the find bar has not seen; 0: all of them
    LateRefresh.stop();
    if (Flooded()) {
        LastFloodRefresh.start();
        // A flood: the tick brought a whole pane of lines. The same number of lines are
        // written over the old ones in one edit, so the scroll range and the bar stay as
        // they are instead of being reset and painted again on every tick.
        QTextCursor C(Doc);
        C.beginEditBlock();
        C.setPosition(0);
        C.setPosition(Doc->characterCount() - 1, QTextCursor::KeepAnchor);
        C.insertText(NmeaData.join(QLatin1Char('\n')));
        C.endEditBlock();
    } else if (Rebuild || Shown == 0 || Kept <= 0 || Kept > Shown) {
        NmeaView->setPlainText(NmeaData.join(QLatin1Char('\n')));
    } else {
        QTextCursor C(Doc);
        C.beginEditBlock();
        for (const int Row : ChangedRows) {
            if (Row >= Kept) continue; // appended below
            const QTextBlock Block = Doc->findBlockByNumber(Row + (Shown - Kept));
            C.setPosition(Block.position());
            C.setPosition(Block.position() + Block.length() - 1, QTextCursor::KeepAnchor);
            C.insertText(NmeaData[Row]);
        }
        if (ChangedRows.empty()) FirstNew = Appended > 0 ? Kept : int(NmeaData.size());
        // Positions, not cursor movements: moving by blocks would lay the blocks out.
        if (Appended > 0) {
            C.setPosition(Doc->characterCount() - 1);
            C.insertText(QLatin1Char('\n') + NmeaData.sliced(Kept).join(QLatin1Char('\n')));
        }
        if (Shown > Kept) {
            C.setPosition(0);
            C.setPosition(Doc->findBlockByNumber(Shown - Kept).position(), QTextCursor::KeepAnchor);
            C.removeSelectedText();
        }
        C.endEditBlock();
    }
    Rebuild = false;
    Appended = 0;
    ChangedRows.clear();
    ShownErrors = LineErrors;
    const bool Marked = MarkBadLines();
    Refreshing = true;
    if (Scrolling && Following) {
        Bar->setValue(Bar->maximum());
    } else if (Scrolling) {
        // The same lines stay in view while those above them fall off the top.
        Bar->setValue(std::max(0, Top - Removed));
        NewLines->Add(Arrived);
    }
    Refreshing = false;
    // The matches in view, once the view has moved.
    if (Searching()) Finder->Rescan(FirstNew);
    if (Marked || Searching()) ApplyMarks();
}

bool TMonitorView::MarkBadLines() {
    QList<QTextEdit::ExtraSelection> Marks;
    for (size_t Row = 0; Row < LineErrors.size(); ++Row) {
        if (LineErrors[Row] == 0) continue;
        QTextEdit::ExtraSelection Mark;
        Mark.cursor = QTextCursor(NmeaView->document()->findBlockByNumber(int(Row)));
        Mark.format.setBackground(BadLineColor);
        Mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        Marks.append(Mark);
    }
    // Nothing to do on the usual tick: no line was bad before and none is now.
    if (Marks.isEmpty() && BadMarks.isEmpty()) return false;
    BadMarks = Marks;
    return true;
}

void TMonitorView::ApplyMarks() {
    // The matches after the bad lines, so that they show on top.
    NmeaView->setExtraSelections(Finder ? BadMarks + Finder->Marks() : BadMarks);
}

QString TMonitorView::RowProblem(int Row) const {
    if (Row < 0 || size_t(Row) >= LineErrors.size()) return {};
    return ProblemText(LineErrors[size_t(Row)]);
}

QString TMonitorView::ProblemText(uint8_t Errors) {
    QStringList Problems;
    if (Errors & seBadChecksum) Problems << tr("Checksum error");
    if (Errors & seBadTagChecksum) Problems << tr("TAG block checksum error");
    return Problems.join(QStringLiteral("; "));
}

bool TMonitorView::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == NmeaView->viewport() && Event->type() == QEvent::Resize && Searching())
        ApplyMarks(); // other lines in view
    if (Watched == NmeaView->viewport() && Event->type() == QEvent::ToolTip) {
        auto* Help = static_cast<QHelpEvent*>(Event);
        const int Row = NmeaView->cursorForPosition(Help->pos()).blockNumber();
        // The pane's rows, which are not NmeaData's while paused.
        const QString Problem = !Rebuild && Row >= 0 && size_t(Row) < ShownErrors.size()
                                    ? ProblemText(ShownErrors[size_t(Row)])
                                    : QString();
        if (Problem.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(Help->globalPos(), Problem, NmeaView->viewport());
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

TMonitorFind* TMonitorView::FindBar() {
    if (Finder) return Finder;
    // Beside the pane, in the widget that holds the monitor (this object's parent).
    Finder = new TMonitorFind(NmeaView, static_cast<QWidget*>(parent()));
    if (FindBarPlace) FindBarPlace->addWidget(Finder);
    connect(Finder, &TMonitorFind::MarksChanged, this, &TMonitorView::ApplyMarks);
    // A match stepped to must stay where the person looks: the scrolling pane holds still.
    connect(Finder, &TMonitorFind::Navigated, this, [this] {
        if (!chbNoScroll->isChecked()) btnPause->setChecked(true);
    });
    return Finder;
}

bool TMonitorView::Searching() const {
    return Finder && Finder->Searching();
}

void TMonitorView::Clear() {
    NmeaData.clear();
    LineErrors.clear();
    ChangedRows.clear();
    Appended = 0;
    Rebuild = true;
    BadMarks.clear();
    ShownErrors.clear();
    PausedAppended = 0;
    PausedLost = 0;
    NewLines->Reset();
    NmeaView->clear();
    if (Finder) Finder->Rescan();
    ApplyMarks();
}

void TMonitorView::SetGreyed(bool Greyed) {
    IsGreyed = Greyed;
    // A palette of its own, so that the grey does not follow the style's idea of white.
    if (!Greyed) {
        NmeaView->setPalette(QPalette());
        return;
    }
    QPalette P = NmeaView->palette();
    for (const auto Group : {QPalette::Active, QPalette::Inactive}) {
        P.setColor(Group, QPalette::Base, GreyedBase());
        P.setColor(Group, QPalette::Text, Qt::black);
    }
    NmeaView->setPalette(P);
}

void TMonitorView::ResetFilter() {
    cbViewFilter->setCurrentIndex(0);
}

bool TMonitorView::Paused() const {
    return btnPause->isChecked();
}

void TMonitorView::PauseToggled(bool Paused) {
    if (Paused) {
        PausedAppended = 0;
        PausedLost = 0;
        NewLines->ShowPaused(0);
        return;
    }
    if (PausedLost > 0) {
        // Said where the stream goes on, as a gap from the queue is: a note at the top would
        // be the next line to fall off. The note takes the place of one more unseen line.
        const qint64 Lost = PausedLost + (NmeaData.size() >= ScrollLines ? 1 : 0);
        AddLine(Lost == 1
                    ? QStringLiteral("--- 1 line not shown while the monitor was paused ---")
                    : QStringLiteral("--- %1 lines not shown while the monitor was paused ---")
                          .arg(Lost),
                0, false);
    }
    PausedAppended = 0;
    PausedLost = 0;
    NewLines->Reset();
    // What came meanwhile is added as after any long tick.
    Refresh();
}

QMenu* TMonitorView::NewContextMenu() {
    auto* Menu = new QMenu(NmeaView);
    QAction* Copy = Menu->addAction(tr("Copy"), NmeaView, &QPlainTextEdit::copy);
    Copy->setShortcut(QKeySequence::Copy);
    Copy->setEnabled(NmeaView->textCursor().hasSelection());
    QAction* All = Menu->addAction(tr("Select All"), NmeaView, &QPlainTextEdit::selectAll);
    All->setShortcut(QKeySequence::SelectAll);
    Menu->addSeparator();
    QAction* Find = Menu->addAction(tr("Find..."), this, [this] { FindBar()->Open(); });
    Find->setShortcut(QKeySequence::Find);
    QAction* Pause = Menu->addAction(tr("Pause"));
    Pause->setCheckable(true);
    Pause->setChecked(Paused());
    Pause->setShortcut(PauseKey);
    connect(Pause, &QAction::toggled, btnPause, &QPushButton::setChecked);
    return Menu;
}

void TMonitorView::ShowContextMenu(const QPoint& At) {
    QMenu* Menu = NewContextMenu();
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    Menu->popup(NmeaView->viewport()->mapToGlobal(At));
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
