// The configuration file as the session's operations: Load sends what it read, Save writes
// the model. The window's menu, dropped files and hnxctl all come here.

#include "app/Session.h"
#include "config/ConfigFile.h"
#include "protocol/VersionCheck.h"

TSession::TLoadResult TSession::LoadConfiguration(const QString& FileName,
                                                  bool ClearDataSources) {
    // Read before anything changes: a file that cannot be read must not turn into a
    // configuration of defaults sent over the device's own.
    const TConfigFile file = TConfigFile::Read(FileName);
    if (!file.HasConfiguration() &&
        !Ui.AskYesNo(QStringLiteral("%1 holds no Harbinet configuration. Send it anyway?")
                         .arg(FileName)))
        return lrDeclined;
    CfgFileName = FileName;
    {
        const bool saved = Updating;
        Updating = true;
        if (ClearDataSources) MuxConfig.DataSrcClear();
        file.LoadInto(MuxConfig);
        Updating = saved;
    }
    ShowConnectionState();
    return SendConfiguration() ? lrSent : lrSendFailed;
}

void TSession::SaveConfiguration(const QString& FileName) {
    if (FileName.isEmpty()) return;
    CfgFileName = FileName;
    const TConfigFileInfo info{
        ("Harbinet-3 Configuration Tool V" + GetAppVersion()).toLatin1(),
        MuxDeviceString.toLatin1(), MuxVersionString.toLatin1(), MuxSerialString.toLatin1()};
    SaveConfigFile(FileName, MuxConfig, info);
}
