#pragma once
// What the session needs from the person in front of the tool. The main window implements it
// with message boxes and widgets, hnxctl with a terminal, the tests with a recording fake.
// Every call comes on the thread that owns the session.

#include "nmea/Nmea.h"
#include "protocol/Identity.h"

#include <QString>
#include <QStringList>
#include <functional>

enum TFileDialog : uint8_t {
    fdOpen = 0, // the window's OpenDialog
    fdSave = 1, // the window's SaveDialog
};

class ISessionUI {
public:
    virtual ~ISessionUI() = default;

    // --- asked of every front end ---

    // A modal message box with an OK button: a notice.
    virtual void ShowMessage(const QString& Text) = 0;
    // The same for what failed; the window shows it with the error icon.
    virtual void ShowFailure(const QString& Text) { ShowMessage(Text); }
    // A modal warning box with an OK button and its own title.
    virtual void ShowWarning(const QString& Title, const QString& Text) = 0;
    // A warning box titled "HNXConfig3" with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& Text) = 0;
    // A file dialog preset to the given filter (1-based, as the dialog's filter list); the
    // chosen name, or "" when cancelled.
    virtual QString ChooseFile(TFileDialog Dialog, int FilterIndex) = 0;
    // The busy cursor on or off.
    virtual void SetBusy(bool Busy) = 0;

    // Enable or disable (and empty) the configuration groups: the group enabler part of
    // EnableControls. The session sets Updating around it and shows the connection state
    // afterwards, so the front end does neither.
    virtual void EnableControls(bool Enable) = 0;
    // Bring the connection group, menus, status bar and (in stNormal) every configuration
    // control up to date from the session's fields. When the link is closed the session has
    // already emptied the identity texts and reset ViewFilter.
    virtual void ShowConnectionState() = 0;

    // One received sentence that passed the source filter (statistics reports never come).
    virtual void ShowSentence(const TSentence& S) = 0;
    // Once per drain tick in which at least one line was handled.
    virtual void RefreshMonitor() = 0;
    // The receive queue dropped Count lines it could not hold, just before the line shown
    // next.
    virtual void ShowDropped(quint64 Count) { (void)Count; }
    // Monitor background: greyed while the connected firmware is too old.
    virtual void SetMonitorGreyed(bool Greyed) = 0;
    // A valid capability word arrived: adapt the lists, visibilities, tab and grid flags.
    virtual void ApplyCapabilities(const TMuxModel& Model) = 0;
    // The user accepted the automatic update of incompatible firmware.
    virtual void StartFirmwareUpdate() = 0;

    // --- used by later features; the defaults do nothing ---

    virtual void ShowProgress(const QString& Caption, int Position, int Max) {
        (void)Caption, (void)Position, (void)Max;
    }
    virtual void HideProgress() {}
    // A TCP connection to Target ("host:port") is being made: return once Finished() is
    // true, and call Cancel when the person gives up. The default just returns (the caller
    // then waits).
    virtual void WaitConnecting(const QString& Target, const std::function<bool()>& Finished,
                                const std::function<void()>& Cancel) {
        (void)Target, (void)Finished, (void)Cancel;
    }
    // A memory dump's progress in bytes; the window offers a Cancel (TSession::CancelDump).
    virtual void ShowDumpProgress(int Position, int Max) {
        ShowProgress(QStringLiteral("Receiving memory dump..."), Position, Max);
    }
    // The NMEA 2000 source addresses or device instances changed (in any state).
    virtual void RefreshN2KSettings() {}
    // The model's input modes changed outside a readout (the converter rule): show them.
    virtual void RefreshInputsOutputs() {}
    // The connection group and the "Read Configuration" button, e.g. after a failed update.
    virtual void EnableConnectionGroup(bool Enable) { (void)Enable; }
    // TComm's port lists were scanned again (after a lost link, or as devices come and go
    // after it): show them, keeping the chosen port when it is still listed. OldPorts is
    // TComm::Ports as it was before.
    virtual void PortListChanged(const QStringList& OldPorts) { (void)OldPorts; }
};
