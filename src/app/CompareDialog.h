#pragma once
// "Compare with Multiplexer": the keys and table entries where a file (or the configuration
// edited in the window) differs from the connected multiplexer, one row each, with a tick
// per row: ticked takes the file's value, unticked keeps the device's. "Send" sends what is
// ticked; "Send All" (when offered) sends the whole file as a load always did.

#include "config/ConfigDiff.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

class TCompareDialog : public QDialog {
    Q_OBJECT
public:
    // exec() results besides Rejected.
    enum : int { SendChosen = 1, SendAll = 2 };

    // What a value of a key means, as the window shows it ("" when it has nothing to add).
    using TMeaning = std::function<QString(const QByteArray& Key, const QByteArray& Value)>;
    TCompareDialog(const QList<TDifference>& Diffs, const QString& FileName, bool OfferSendAll,
                   const TMeaning& Meaning = {}, QWidget* Parent = nullptr);
    // The rows ticked when the dialog ended.
    QList<TDifference> Chosen() const;

    QLabel* lblSummary = nullptr;
    QTableWidget* grDiffs = nullptr;
    QPushButton *btnTakeAll = nullptr, *btnKeepAll = nullptr;
    QPushButton *btnSendChosen = nullptr, *btnSendAll = nullptr, *btnCancel = nullptr;

private:
    void TickAll(bool Take);
    void ShowCount();
    QList<TDifference> Diffs;
};
