// The configuration: the readout's reply handlers and the commands that send the model.

#include "protocol/Commands.h"
#include "protocol/Readout.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QStringList>

// --- readout -------------------------------------------------------------------------------

TConfigReadout& TSession::SeriesReadout() {
    if (!Readout) {
        Readout = new TConfigReadout(*this, Timings.TimeOutMs);
        Readout->setParent(this);
        connect(Readout, &TProcedure::Ended, this,
                [this](TProcedure::TEnd End, const QString& Message) {
                    Guarded([&] { ReadoutEnded(End, Message); });
                });
    }
    return *Readout;
}

void TSession::SeriesLine(const TSentence& S) {
    SeriesReadout().Line(S);
}

// The readout's one end. Done: PKWMRDY closed the series, the model holds the multiplexer's
// configuration.
void TSession::ReadoutEnded(TProcedure::TEnd End, const QString& Message) {
    if (Readout) std::exchange(Readout, nullptr)->Release();
    if (RXState == stGetVersion || RXState == stGetConfig) RXState = stNormal;
    if (End == TProcedure::peFailed) {
        ShowConnectionState();
        Ui.ShowFailure(Message);
    }
    if (End != TProcedure::peDone) return;
    Updating = false;
    for (const TConfigGroup& G : ConfigGroups())
        ConfirmGroup(G.Id);
    Q_EMIT MuxConfig.OnSettingsChange();
    if (MuxInterface >= 0) EnableControls(true);
    Q_EMIT ConfigurationRead();
}

// In every state (NA, ND): the NMEA 2000 settings are shown again whatever the reply held.
void TSession::N2KReply(const TSentence& S) {
    if (RXState == stGetConfig) SeriesReadout().Heard(); // part of the series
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

TSession::TSendEnd TSession::RunSend(TConfigSend::TKind Kind) {
    // One at a time: a second would interleave its commands and answers with the first's.
    if (Send) throw EHNXError(tr("The multiplexer is still busy with a send"));
    TSendEnd end;
    TConfigSend* const send = new TConfigSend(*this, Ui, Kind);
    send->setParent(this);
    Send = send;
    connect(send, &TProcedure::Ended, this,
            [this, send, &end](TProcedure::TEnd End, const QString& Message) {
                end = {End, Message, send->Report()};
                if (Send == send) Send = nullptr;
                send->Release();
            });
    // Ends inside, whatever happens there; released as it returns.
    send->Run();
    return end;
}

void TSession::StoreTable(TConfigSend::TKind Kind) {
    const TSendEnd end = RunSend(Kind);
    if (end.End == TProcedure::peFailed) throw ETimeOut(end.Message);
    if (end.End != TProcedure::peDone) throw ESessionAborted(QString());
    ReportSkipped(end.Report);
}

void TSession::StoreRoutingTable() {
    StoreTable(TConfigSend::skRouting);
}

void TSession::StoreModbusTable() {
    StoreTable(TConfigSend::skModbus);
}

void TSession::StoreMobTable() {
    StoreTable(TConfigSend::skMob);
}

bool TSession::SendConfiguration() {
    EnableControls(false);
    const TSendEnd end = RunSend(TConfigSend::skAll);
    // A closed link or the window closing: the controls stay as the closing left them.
    if (end.End == TProcedure::peLinkLost || end.End == TProcedure::peCancelled)
        throw ESessionAborted(QString());
    if (end.End == TProcedure::peDone) {
        for (const TConfigGroup& G : ConfigGroups())
            ConfirmGroup(G.Id);
    } else {
        Ui.ShowFailure(end.Message);
        Ui.SetBusy(false);
    }
    ReportSkipped(end.Report);
    EnableControls(true);
    return end.End == TProcedure::peDone;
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
void TSession::ReportSkipped(const TSendReport& Report) {
    const QList<int>& Routes = Report.RoutesSkipped;
    const QList<int>& Mobs = Report.MobsSkipped;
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
