#pragma once
// The monitor pane and its "View Options" column: the live stream, scrolling or as a fixed
// table with one line per sentence address, with or without TAG blocks, and the overflow
// lamps. Lines are collected as they are dispatched and the pane is brought up to date at
// most once per queue drain, so a burst costs one repaint. Only what changed is laid out
// again: the newest lines at the bottom, or the replaced rows in fixed mode.
//
// Lines can be selected and copied (Ctrl+C, or "Copy" in the pane's menu), found (Ctrl+F opens
// the find bar below the pane) and held still: "Pause" (Ctrl+P) freezes the pane while lines
// keep being collected, and releasing it brings the pane up to date, with a line telling how
// many fell off the top unseen. Scrolled up by the person, the pane stays where it is, like a
// terminal: lines keep arriving below and a marker offers the way back to the newest.

#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TLEDIndicator;
class TMonitorFind;
class TNewLinesMarker;
class TSentence;

class TMonitorView : public QObject {
    Q_OBJECT
public:
    static constexpr int ScrollLines = 101;
    static constexpr int VisibleLines = 16;

    // Creates the pane and the options column as children of Parent.
    explicit TMonitorView(QWidget* Parent);

    // Adds one dispatched sentence to NmeaData (statistics reports are never shown). Bytes
    // outside printable ASCII are shown as "<hh>"; a line whose checksum failed is marked.
    void ShowSentence(const TSentence& S);
    // A line where the receive queue dropped Count lines it could not hold.
    void ShowDropped(quint64 Count);
    // Brings the pane up to NmeaData.
    void Refresh();
    // The drain's tick that handled lines: Refresh, but during a flood on every other tick.
    void RefreshOnTick();
    void Clear();
    // Greyed background while the connected device's firmware is not supported.
    void SetGreyed(bool Greyed);
    bool Greyed() const { return IsGreyed; }
    // The background of the greyed pane: a mid grey that no palette uses for white or for
    // disabled controls, with black text.
    static QColor GreyedBase();
    // The checksum verdict shown for row Row ("" when the line is sound).
    QString RowProblem(int Row) const;
    // The words for a line's checksum bits.
    static QString ProblemText(uint8_t Errors);

    // A monospaced font: the system's fixed font when its glyphs really have one advance,
    // else the first family from a list of well-known fixed fonts that has.
    static QFont MonitorFont(const QFont& SystemFixed);
    static bool HasEqualAdvances(const QFont& Font);
    // Bytes below 0x20 and above 0x7E as "<hh>", the rest as they are.
    static QString VisibleText(const QByteArray& Bytes);
    // Select "All" again (after a disconnection).
    void ResetFilter();
    // The pane frozen (btnPause checked) while lines keep being collected.
    bool Paused() const;
    // The pane's menu: "Copy", "Select All", "Find...", "Pause". The caller shows it and
    // deletes it.
    QMenu* NewContextMenu();

    QStringList NmeaData;
    // The TSentence::Error checksum bits of each line of NmeaData (0 for a sound line).
    std::vector<uint8_t> LineErrors;

    QPlainTextEdit* NmeaView = nullptr;
    QGroupBox* gbViewOptions = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnPause = nullptr;
    // The find bar below the pane, hidden until Ctrl+F; made the first time it is asked for,
    // since most sessions never search. Its place: the layout that holds the pane.
    TMonitorFind* FindBar();
    void PlaceFindBar(QBoxLayout* Below) { FindBarPlace = Below; }
    // While the person reads further up the pane stays put and this counts what came below;
    // while paused it says so.
    TNewLinesMarker* NewLines = nullptr;
    QCheckBox* chbNoScroll = nullptr;
    QCheckBox* chbTAGShow = nullptr;
    QComboBox* cbViewFilter = nullptr;
    TLEDIndicator* ldOverflow1 = nullptr;
    TLEDIndicator* ldOverflow2 = nullptr;

Q_SIGNALS:
    // The user chose an item of cbViewFilter.
    void SourceChosen(int Item);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool Searching() const;
    void AddLine(const QString& Text, uint8_t Errors, bool Replaceable);
    void RowChanged(int Row);
    // The bad lines' marks for what the pane shows; false when there were none and are none.
    bool MarkBadLines();
    // The bad lines and the find bar's matches, to the pane.
    void ApplyMarks();
    void PauseToggled(bool Paused);
    void ShowContextMenu(const QPoint& At);
    void btnClearClick();
    void chbNoScrollClick();
    void cbViewFilterChange(int Item);

    // What the pane shows against NmeaData: lines appended at the end since the last
    // refresh, rows replaced in place, or a full rebuild.
    int Appended = 0;
    std::vector<int> ChangedRows;
    bool Rebuild = true;
    // Whether the next refresh replaces every line of the pane (a flood).
    bool Flooded() const;
    // A flood replaces the whole pane on every refresh; such refreshes come about every
    // FloodRefreshMs, and one held back is made by LateRefresh.
    static constexpr int FloodRefreshMs = 40;
    QElapsedTimer LastFloodRefresh;
    QTimer LateRefresh;
    QList<QTextEdit::ExtraSelection> BadMarks; // lines marked as bad in the pane
    // The checksum bits of the lines the pane shows (NmeaData moves on while paused).
    std::vector<uint8_t> ShownErrors;
    bool IsGreyed = false;
    bool Refreshing = false; // Refresh moves the view itself and marks afterwards
    // Since the pause: lines collected, and those that fell off the top unseen.
    int PausedAppended = 0; // of them still held in NmeaData
    qint64 PausedLost = 0;
    TMonitorFind* Finder = nullptr;
    QBoxLayout* FindBarPlace = nullptr;
};
