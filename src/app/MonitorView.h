#pragma once
// The monitor pane and its "View Options" column: the live stream, scrolling or as a fixed
// table with one line per sentence address, with or without TAG blocks, and the overflow
// lamps. Lines are collected as they are dispatched and the pane is brought up to date at
// most once per queue drain, so a burst costs one repaint. Only what changed is laid out
// again: the newest lines at the bottom, or the replaced rows in fixed mode.

#include <QFont>
#include <QObject>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TLEDIndicator;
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
    // Brings the pane up to NmeaData; the drain calls it once per tick that handled lines.
    void Refresh();
    void Clear();
    // Greyed background while the connected device's firmware is not supported.
    void SetGreyed(bool Greyed);
    bool Greyed() const { return IsGreyed; }
    // The background of the greyed pane: a mid grey that no palette uses for white or for
    // disabled controls, with black text.
    static QColor GreyedBase();
    // The checksum verdict shown for row Row ("" when the line is sound).
    QString RowProblem(int Row) const;

    // A monospaced font: the system's fixed font when its glyphs really have one advance,
    // else the first family from a list of well-known fixed fonts that has.
    static QFont MonitorFont(const QFont& SystemFixed);
    static bool HasEqualAdvances(const QFont& Font);
    // Bytes below 0x20 and above 0x7E as "<hh>", the rest as they are.
    static QString VisibleText(const QByteArray& Bytes);
    // Select "All" again (after a disconnection).
    void ResetFilter();

    QStringList NmeaData;
    // The TSentence::Error checksum bits of each line of NmeaData (0 for a sound line).
    std::vector<uint8_t> LineErrors;

    QPlainTextEdit* NmeaView = nullptr;
    QGroupBox* gbViewOptions = nullptr;
    QPushButton* btnClear = nullptr;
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
    void AddLine(const QString& Text, uint8_t Errors, bool Replaceable);
    void MarkBadLines();
    void btnClearClick();
    void chbNoScrollClick();
    void cbViewFilterChange(int Item);

    // What the pane shows against NmeaData: lines appended at the end since the last
    // refresh, rows replaced in place, or a full rebuild.
    int Appended = 0;
    std::vector<int> ChangedRows;
    bool Rebuild = true;
    int MarkedLines = 0; // lines marked as bad in the pane
    bool IsGreyed = false;
};
