#pragma once
// The monitor pane and its "View Options" column: the live stream, scrolling or as a fixed
// table with one line per sentence address, with or without TAG blocks, and the overflow
// lamps. Lines are collected as they are dispatched and the pane is rebuilt at most once
// per queue drain, so a burst costs one repaint.

#include <QObject>
#include <QStringList>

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

    // Adds one dispatched sentence to NmeaData (statistics reports are never shown).
    void ShowSentence(const TSentence& S);
    // Rebuilds the pane from NmeaData; the drain calls it once per tick that handled lines.
    void Refresh();
    void Clear();
    // Greyed background while the connected device's firmware is not supported.
    void SetGreyed(bool Greyed);
    // Select "All" again (after a disconnection).
    void ResetFilter();

    QStringList NmeaData;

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

private:
    void btnClearClick();
    void chbNoScrollClick();
    void cbViewFilterChange(int Item);
};
