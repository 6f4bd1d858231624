// The configuration file as the session's operations: Load sends what it read, Save writes
// the model. The window's menu, dropped files and hnxctl all come here.

#include "config/ConfigFile.h"
#include "protocol/Commands.h"
#include "protocol/SettingRules.h"
#include "protocol/VersionCheck.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <set>

TSession::TLoadResult TSession::LoadConfiguration(const QString& FileName, bool ClearDataSources,
                                                  bool SendIncomplete) {
    // Read before anything changes: a file that cannot be read must not turn into a
    // configuration of defaults sent over the device's own.
    const TConfigFile file = TConfigFile::Read(FileName);
    if (!file.HasConfiguration() &&
        !Ui.AskYesNo(QCoreApplication::translate(
                         "TSession", "%1 holds no Harbinet configuration. Send it anyway?")
                         .arg(FileName)))
        return lrDeclined;
    // A file cut short would clear the tables and send defaults for every key it lost.
    const QString incomplete = file.Incomplete(FileName);
    if (!incomplete.isEmpty() && !SendIncomplete &&
        !Ui.AskYesNo(
            QCoreApplication::translate("TSession", "%1; send it anyway?").arg(incomplete)))
        return lrDeclined;
    CfgFileName = FileName;
    QStringList refused;
    {
        const bool saved = Updating;
        Updating = true;
        if (ClearDataSources) MuxConfig.DataSrcClear();
        file.LoadInto(MuxConfig, &refused);
        Updating = saved;
    }
    // Numbers too large for their fields are not sent as other values; the user hears which.
    if (!refused.isEmpty())
        Ui.ShowFailure(
            QCoreApplication::translate("TSession", "Entries of %1 left out:\r").arg(FileName) +
            refused.join(QLatin1Char('\r')));
    ShowConnectionState();
    return SendLoaded();
}

TSession::TLoadResult TSession::SendLoaded() {
    if (!SendConfiguration()) return lrSendFailed;
    // The full send leaves out the Modbus slave address and mode, which the file holds:
    // without them the device would keep its own while the window shows the file's. The
    // address goes first (a device turned slave has it already) and only when valid.
    try {
        if (ValidSlaveAddress(MuxConfig.ModbusSlvAddr)) SendGroup(cgMBSlave);
        SendGroup(cgMBMode);
    } catch (const ETimeOut& E) {
        Ui.ShowFailure(E.message());
        return lrSendFailed;
    }
    return lrSent;
}

void TSession::SaveConfiguration(const QString& FileName) {
    if (FileName.isEmpty()) return;
    CfgFileName = FileName;
    ApplySeaTalkSpeed(MuxConfig);
    const TConfigFileInfo info{("Harbinet-3 Configuration Tool V" + GetAppVersion()).toLatin1(),
                               MuxDeviceString.toLatin1(), MuxVersionString.toLatin1(),
                               MuxSerialString.toLatin1()};
    SaveConfigFile(FileName, MuxConfig, info);
}

void TSession::SendDifferences(const QList<TDifference>& Chosen, const TMuxConfig& File) {
    std::set<int> groups, sections, sources;
    for (const TDifference& d : Chosen) {
        const TDifferenceTarget t = TargetOf(d);
        if (t.Group)
            groups.insert(*t.Group);
        else if (t.Section == tsDataSources)
            sources.insert(t.Index);
        else if (t.Section >= 0)
            sections.insert(t.Section);
    }
    {
        const bool saved = Updating;
        Updating = true;
        TakeDifferences(Chosen, File, MuxConfig);
        Updating = saved;
    }
    // In the full send's order, except that a slave address goes before the mode that
    // makes the device a slave (as a load sends them).
    if (groups.count(cgMBSlave) && ValidSlaveAddress(MuxConfig.ModbusSlvAddr)) SendGroup(cgMBSlave);
    for (const TConfigGroup& g : ConfigGroups())
        if (groups.count(g.Id) && g.Id != cgMBSlave && (!g.N2KOnly || CapsHasN2K(HNXCaps)))
            SendGroup(g.Id);
    for (int slot : sources)
        if (slot >= 0 && slot < TMuxConfig::DataSrcSlots)
            SendAndWait(FormatDataSource(slot, MuxConfig.DataSrcTable[std::size_t(slot)]), PKWMDS);
    if (sections.count(tsRouting)) StoreRoutingTable();
    if (sections.count(tsModbus)) StoreModbusTable();
    if (sections.count(tsMob)) StoreMobTable();
}
