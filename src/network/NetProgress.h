#pragma once
// What the network dialogs share: their options (the device server's address and port, and
// the waits while a module restarts) and the progress window they step through.

#include "network/XportLib.h"
#include "network/XportSettings.h"

#include <QList>
#include <QString>

class QProgressDialog;
class QWidget;

struct TNetDlgOptions {
    TXPortOptions XPort;
    int ResetSteps = 20, ResetStepMs = 500;   // after a factory reset
    int AssignSteps = 50, AssignStepMs = 200; // after an IP assignment
    TVerifyTimings Verify;                    // after a write
};

// A progress window with Caption, no task text and a bar from 0 to Max, without a cancel
// button: the module's restart cannot be cut short.
QProgressDialog* NewNetProgress(QWidget* Parent, const QString& Caption, int Max);
// Steps the bar through 0..Max, waiting StepMs after each step with events running.
void StepNetProgress(QProgressDialog* P, int Max, int StepMs);

// Greys the given controls for the life of the object. The dialog under a progress window
// keeps showing what it sent, unchanged and out of reach, instead of standing empty.
class TGreyedWhile {
public:
    explicit TGreyedWhile(const QList<QWidget*>& Controls);
    ~TGreyedWhile();
    TGreyedWhile(const TGreyedWhile&) = delete;
    TGreyedWhile& operator=(const TGreyedWhile&) = delete;

private:
    QList<QWidget*> Greyed; // the controls that were enabled
};

// The hour-glass cursor for the life of the object.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
