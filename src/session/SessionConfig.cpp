// The configuration: the readout's reply handlers and the commands that send the model.

#include "protocol/Commands.h"
#include "protocol/Readout.h"
#include "session/Session.h"

#include <QCoreApplication>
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

// In every state (NA, ND): the NMEA 2000 settings are shown again whatever the reply held.
void TSession::N2KReply(const TSentence& S) {
    if (RXState == stGetConfig) StartSeriesTimeOut(); // part of the series
    const auto refresh = [this] {
        Q_EMIT MuxConfig.OnSettingsChange();
        Ui.RefreshN2KSettings();
    };
    try {
        ReadGroupReply(S, MuxConfig);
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
    for (const TConfigGroup& G : ConfigGroups())
        ConfirmGroup(G.Id);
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
    try {
        SendAndWait(FormatCommand(Id, MuxConfig), ConfigGroup(Id).Ack);
    } catch (const ETimeOut&) {
        // A value the multiplexer never took is not shown as its setting.
        RestoreGroup(Id);
        ShowConnectionState();
        throw;
    }
    ConfirmGroup(Id);
}

namespace {
bool Kept(const TConfigField& F) {
    return F.Form != wfConst && F.Form != wfDataSource;
}
} // namespace

void TSession::ConfirmGroup(TConfigGroupId Id) {
    QList<QByteArray>& Values = Confirmed[Id];
    Values.clear();
    for (const TConfigField& F : ConfigGroup(Id).Fields)
        if (Kept(F)) Values << FormatField(F, MuxConfig);
}

void TSession::RestoreGroup(TConfigGroupId Id) {
    const QList<QByteArray>& Values = Confirmed[Id];
    if (Values.isEmpty()) return;
    qsizetype i = 0;
    for (const TConfigField& F : ConfigGroup(Id).Fields)
        if (Kept(F)) ParseField(F, Values.value(i++), MuxConfig);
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
        for (const TConfigGroup& G : ConfigGroups())
            ConfirmGroup(G.Id);
    } catch (const ETimeOut& E) {
        Ui.ShowFailure(E.message());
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
        lines << QCoreApplication::translate(
                     "TSession", "Routing table %1 not stored: the sentence needs 5 characters.")
                     .arg(Rows(Routes));
    if (!Mobs.isEmpty())
        lines << QCoreApplication::translate(
                     "TSession", "AIS MOB table %1 not stored: the MMSI needs 9 digits.")
                     .arg(Rows(Mobs));
    if (!lines.isEmpty()) Ui.ShowFailure(lines.join(QLatin1Char('\r')));
}
