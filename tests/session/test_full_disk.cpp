// Every writer of the tool on a full disk: each reports the failure, and the old file it
// was to replace stays whole, with nothing left beside it.

#include "FakeUI.h"
#include "FullDisk.h"
#include "SessionTestUtil.h"
#include "config/ConfigFile.h"
#include "session/SupportBundle.h"
#include "tools/BinaryData.h"
#include "tools/LoadHistory.h"
#include "tools/SafeFile.h"
#include "tools/SettingsFile.h"

#include <QRect>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(FullDisk, EveryWriterFailsAndLeavesTheOldFileWhole) {
    TFullDisk disk;
    if (!disk.Ready()) GTEST_SKIP() << disk.Why;
    TComm comm{nullptr, false};
    TFakeUI ui;
    TSession session{comm, ui};
    // A traffic log, plain, diagnostic or a record: the lines fail when they are handed to the
    // system, the log stops and says so.
    const auto log = [&](TNmeaLog::TFormat Format) {
        ui.Messages.clear();
        if (!session.StartLog(disk.Old(), Format)) throw EInOutError(ui.Messages.value(0));
        for (int i = 0; i < 100; ++i)
            comm.Queue.Push("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
        session.NmeaReadTimerTimer();
        const bool stopped = !session.ActiveLog();
        if (!session.StopLog() || stopped) throw EInOutError(ui.Messages.value(0));
    };
    const QByteArray csv = TLoadHistory::Csv({});
    const struct {
        const char* Writer;
        std::function<void()> Write;
    } writers[] = {
        {"configuration", [&] { SaveConfigFile(disk.Old(), session.MuxConfig, {}); }},
        {"support bundle", [&] { SaveSupportBundle(disk.Old(), session); }},
        {"statistics CSV", [&] { WriteWholeFile(disk.Old(), csv + QByteArray(8192, ',')); }},
        {"memory dump",
         [&] {
             TBinaryData dump;
             dump.Write(QByteArray(4096, '\x5A'));
             dump.SaveToHexFile(disk.Old(), 0x1000);
         }},
        {"plain log", [&] { log(TNmeaLog::lfPlain); }},
        {"diagnostic log", [&] { log(TNmeaLog::lfDiagnostic); }},
        {"traffic record", [&] { log(TNmeaLog::lfRecord); }},
        {"window settings",
         [&] {
             SaveSettingsFile(disk.Old(), [](QSettings& S) {
                 S.setValue("Geometry", QRect(10, 20, 1280, 720));
                 S.setValue("IP", "192.168.1.222");
             });
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.Writer);
        try {
            w.Write();
            ADD_FAILURE() << "reported as written";
        } catch (const EInOutError& E) {
            EXPECT_TRUE(E.message().contains(disk.Old())) << E.message().toStdString();
        }
        EXPECT_EQ(disk.OldNow(), disk.OldText);
        EXPECT_EQ(disk.Entries(), QStringList({"filler", "old"}));
        EXPECT_FALSE(session.ActiveLog());
    }
}

} // namespace
