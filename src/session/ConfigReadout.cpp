#include "session/ConfigReadout.h"

#include "nmea/Nmea.h"
#include "protocol/Readout.h"
#include "session/Session.h"

#include <QCoreApplication>

const QString TConfigReadout::NoResponseText =
    QStringLiteral(QT_TRANSLATE_NOOP("TSession", "Multiplexer does not respond"));
const QString TConfigReadout::IncompleteText = QStringLiteral(QT_TRANSLATE_NOOP(
    "TSession", "The configuration could not be read completely; press Read Configuration"));

namespace {
// The replies of the configuration series and their readers (protocol/Readout.h).
using TReader = bool (*)(const TSentence&, TMuxConfig&);
TReader ReaderFor(TPKWMCmd Kind) {
    switch (Kind) {
    case PKWMCF:  // $PKWMCF,R,3,2    priority time-out
    case PKWMDR:  // $PKWMDR,R,17,1,0F,2    default routes
    case PKWMID:  // $PKWMID,R,GP,,II,,YD    talker IDs
    case PKWMSP:  // $PKWMSP,R,0,1,2,3,5    speeds
    case PKWMOP:  // $PKWMOP,R,00000020    option word
    case PKWMPR:  // $PKWMPR,R,1,2,3,4,1    priorities
    case PKWMIN:  // $PKWMIN,R,0,0,0,0    input modes
    case PKWMUI:  // $PKWMUI,R,HNX3A0000001    unique ID
    case PKWMNF:  // $PKWMNF,R,1,0,0,0,0,0    device functions
    case PKWMNO:  // $PKWMNO,R,0000021B    NMEA 2000 options
    case PKWMCNV: // $PKWMCNV,R,00000000    conversion word
        return ReadGroupReply;
    case PKWMDS: return ReadDataSourceReply; // $PKWMDS,R,1,N,00A0B0C0D0E0F001
    case PKWMRTE: return ReadRouteReply;     // $PKWMRTE,R,GPRMC,01,0,30,0000000000000000
    case PKWMMB: return ReadModbusReply;     // $PKWMMB,R,M,1,17 / $PKWMMB,R,X,1,100,...
    case PKWMMOB: return ReadMobReply;       // $PKWMMOB,R,970123456,V
    default: return nullptr;
    }
}
} // namespace

TConfigReadout::TConfigReadout(TSession& Session, int TimeOutMs) : Session(Session) {
    TimeOut.setSingleShot(true);
    TimeOut.setInterval(TimeOutMs);
    connect(&TimeOut, &QTimer::timeout, this, [this] { End(peFailed, TimeOutMessage); });
}

void TConfigReadout::Start() {
    const TOnStack onStack(*this);
    Arm(NoResponseText);
    Session.SendCommand(QByteArrayLiteral("$PKWMVER"));
}

void TConfigReadout::ReadSeries() {
    const TOnStack onStack(*this);
    Arm(IncompleteText);
    Session.SendCommand(QByteArrayLiteral("$PKWMCFQ"));
}

void TConfigReadout::Line(const TSentence& S) {
    if (!Running()) return;
    if (S.Command == PKWMRDY) {
        End(peDone);
        return;
    }
    const TReader read = ReaderFor(S.Command);
    if (!read) return;
    // Each line of the series gives the readout another while: a device that stops sending
    // it ends the readout as incomplete instead of leaving it open for good.
    Heard();
    read(S, Session.MuxConfig);
}

void TConfigReadout::Heard() {
    if (Running()) TimeOut.start();
}

void TConfigReadout::VersionTaken() {
    TimeOut.stop();
}

void TConfigReadout::LinesLost() {
    End(peFailed, QCoreApplication::translate("TSession", qUtf8Printable(IncompleteText)));
}

void TConfigReadout::LinkLost() {
    End(peLinkLost);
}

void TConfigReadout::Cancel() {
    End(peCancelled);
}

void TConfigReadout::Arm(const QString& Message) {
    TimeOutMessage = QCoreApplication::translate("TSession", qUtf8Printable(Message));
    TimeOut.start();
}

void TConfigReadout::End(TEnd End, const QString& Message) {
    if (!Running()) return;
    TimeOut.stop();
    Finish(End, Message);
}
