// The configuration: the readout's reply handlers and the commands that send the model.

#include "session/Session.h"
#include "protocol/Commands.h"
#include "protocol/Readout.h"

#include <QStringList>
#include <QThread>

// The session's services as the command sequences see them.
class TSession::TCommandLink : public ICommandLink {
public:
    explicit TCommandLink(TSession& S) : Session(S) {}
    void SendCommand(const QByteArray& S) override { Session.SendCommand(S); }
    void AwaitResponse(TPKWMCmd Kind) override {
        Session.AwaitResponse(Kind, Session.Timings.ResponseMs);
    }
    void Pause(int Ms) override { QThread::msleep(static_cast<unsigned long>(Ms)); }
    void SetBusy(bool Busy) override { Session.Ui.SetBusy(Busy); }
    bool HasN2K() const override { return CapsHasN2K(Session.HNXCaps); }

private:
    TSession& Session;
};

// --- readout -------------------------------------------------------------------------------

void TSession::ClearConfigTables() {
    MuxConfig.ClearTables();
}

void TSession::ReadReply(const TSentence& S) {
    ReadGroupReply(S, MuxConfig);
}

// $PKWMCF,R,3,2    field 2 not read, priority time-out
void TSession::ProcessCF(const TSentence& S) {
    ReadReply(S);
}
// $PKWMSP,R,0,1,2,3,5    speeds of inputs 1..3, input 4 / output 1, output 2
void TSession::ProcessSP(const TSentence& S) {
    ReadReply(S);
}
// $PKWMID,R,GP,,II,,YD    talker IDs of inputs 1..4 and the conversions
void TSession::ProcessID(const TSentence& S) {
    ReadReply(S);
}
// $PKWMUI,R,HNX3A0000001    unique ID: from now on the key of the source tags
void TSession::ProcessUI(const TSentence& S) {
    ReadReply(S);
}
// $PKWMDR,R,17,1,0F,2    default routes and Host Data of outputs 1 and 2
void TSession::ProcessDR(const TSentence& S) {
    ReadReply(S);
}
// $PKWMIN,R,0,0,0,0    input modes
void TSession::ProcessIN(const TSentence& S) {
    ReadReply(S);
}
// $PKWMPR,R,1,2,3,4,1    priorities of inputs 1..4 and NMEA 2000
void TSession::ProcessPR(const TSentence& S) {
    ReadReply(S);
}
// $PKWMOP,R,00000020    option word
void TSession::ProcessOP(const TSentence& S) {
    ReadReply(S);
}
// $PKWMCNV,R,00000000    conversion word
void TSession::ProcessCNV(const TSentence& S) {
    ReadReply(S);
}
// $PKWMNO,R,0000021B    NMEA 2000 option word
void TSession::ProcessNO(const TSentence& S) {
    ReadReply(S);
}
// $PKWMNF,R,1,0,0,0,0,0    device functions: host, inputs 1..4, conversions
void TSession::ProcessNF(const TSentence& S) {
    ReadReply(S);
}
// $PKWMDS,R,1,N,00A0B0C0D0E0F001    one data-source slot
void TSession::ProcessDS(const TSentence& S) {
    ReadDataSourceReply(S, MuxConfig);
}
// $PKWMRTE,R,GPRMC,01,0,30,0000000000000000    one routing entry
void TSession::ProcessRTE(const TSentence& S) {
    ReadRouteReply(S, MuxConfig);
}
// $PKWMMB,R,M,1,17  mode and slave address;  $PKWMMB,R,X,1,100,H,I,,1,P,B,ENG,00  one entry
void TSession::ProcessMB(const TSentence& S) {
    ReadModbusReply(S, MuxConfig);
}
// $PKWMMOB,R,970123456,V    one AIS MOB entry
void TSession::ProcessMOB(const TSentence& S) {
    ReadMobReply(S, MuxConfig);
}

// In every state: $PKWMNA,R,-,12,-,-,-,13 (255 for "-") and $PKWMND,R,0,0,0,0,0,0. The
// NMEA 2000 settings are shown again whatever the reply held.
void TSession::ProcessNA(const TSentence& S) {
    N2KReply(S);
}
void TSession::ProcessND(const TSentence& S) {
    N2KReply(S);
}
void TSession::N2KReply(const TSentence& S) {
    if (RXState == stGetConfig) StartSeriesTimeOut(); // part of the series
    const auto refresh = [this] {
        Q_EMIT MuxConfig.OnSettingsChange();
        Ui.RefreshN2KSettings();
    };
    try {
        ReadReply(S);
    } catch (...) {
        refresh();
        throw;
    }
    refresh();
}

// PKWMRDY in stGetConfig: the series is complete.
void TSession::EndOfSeries(const TSentence&) {
    TimeOutTimer.stop();
    RXState = stNormal;
    Updating = false;
    Q_EMIT MuxConfig.OnSettingsChange();
    if (MuxInterface >= 0) EnableControls(true);
    Q_EMIT ConfigurationRead();
}

// Route capture: every ordinary sentence adds its source to the entry of its address.
void TSession::CaptureSentence(const TSentence& S) {
    MuxConfig.RouteCapture(S.Address, CaptureMask(S), S.SA);
}

void TSession::ToggleCapture() {
    if (RXState == stNormal) {
        RXState = stCapture;
        EnableControls(false);
    } else if (RXState == stCapture) {
        RXState = stNormal;
        EnableControls(true);
    }
}

// --- commands ------------------------------------------------------------------------------

void TSession::SendGroup(TConfigGroupId Id) {
    SendAndWait(FormatCommand(Id, MuxConfig), ConfigGroup(Id).Ack);
}

void TSession::StoreRoutingTable() {
    TCommandLink link(*this);
    ReportSkipped(::StoreRoutingTable(link, MuxConfig), {});
}

void TSession::StoreModbusTable() {
    TCommandLink link(*this);
    ::StoreModbusTable(link, MuxConfig);
}

void TSession::StoreMobTable() {
    TCommandLink link(*this);
    ReportSkipped({}, ::StoreMobTable(link, MuxConfig));
}

bool TSession::SendConfiguration() {
    EnableControls(false);
    TCommandLink link(*this);
    TSendReport report;
    bool done = true;
    try {
        ::SendConfiguration(link, MuxConfig, report);
    } catch (const ETimeOut& E) {
        Ui.ShowMessage(E.message());
        Ui.SetBusy(false);
        done = false;
    }
    ReportSkipped(report.RoutesSkipped, report.MobsSkipped);
    EnableControls(true);
    return done;
}

namespace {
QString Rows(const QList<int>& Rows) {
    QStringList s;
    for (int r : Rows)
        s << QString::number(r);
    return (Rows.size() == 1 ? QStringLiteral("entry ") : QStringLiteral("entries ")) +
           s.join(QStringLiteral(", "));
}
} // namespace

// The multiplexer cannot hold these entries (the readout would never bring them back), so
// they were not sent; saying so keeps the user from thinking they were stored.
void TSession::ReportSkipped(const QList<int>& Routes, const QList<int>& Mobs) {
    QStringList lines;
    if (!Routes.isEmpty())
        lines << QStringLiteral("Routing table %1 not stored: the sentence needs 5 characters.")
                     .arg(Rows(Routes));
    if (!Mobs.isEmpty())
        lines << QStringLiteral("AIS MOB table %1 not stored: the MMSI needs 9 digits.")
                     .arg(Rows(Mobs));
    if (!lines.isEmpty()) Ui.ShowMessage(lines.join(QLatin1Char('\r')));
}
