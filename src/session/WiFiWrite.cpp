/*
 * TWiFiWrite sends one WiFi settings sentence through the session and ends on whichever comes
 * first: an answer, a lost link, a cancel or its single-shot time-out. End handles every outcome;
 * it stops the timer and clears the busy cursor before Finish. End does nothing once the write has
 * stopped, so an answer after the time-out is ignored.
 */
#include "session/WiFiWrite.h"

#include "session/Session.h"
#include "tools/WiFiAccessPoint.h"
#include <QCoreApplication>

TWiFiWrite::TWiFiWrite(TSession& Session, ISessionUI& Ui, int TimeOutMs)
    : Session(Session), Ui(Ui) {
    TimeOut.setSingleShot(true);
    TimeOut.setInterval(TimeOutMs);
    connect(&TimeOut, &QTimer::timeout, this, [this] {
        End(peFailed, QCoreApplication::translate("TSession", "Multiplexer does not respond"));
    });
}

void TWiFiWrite::Start(const QByteArray& SSID, const QByteArray& Password, int Channel) {
    const TOnStack onStack(*this);
    Ui.SetBusy(true);
    Session.SendCommand(WiFiWriteSentence(SSID, Password, Channel));
    // The send may have found the link dead, which ended the write.
    if (Running()) TimeOut.start();
}

void TWiFiWrite::Answered() {
    End(peDone);
}

void TWiFiWrite::LinkLost() {
    End(peLinkLost);
}

void TWiFiWrite::Cancel() {
    End(peCancelled);
}

void TWiFiWrite::End(TEnd End, const QString& Message) {
    if (!Running()) return;
    TimeOut.stop();
    Ui.SetBusy(false);
    Finish(End, Message);
}
