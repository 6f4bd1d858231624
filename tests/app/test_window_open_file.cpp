// hnxconfig3 FILE: a configuration or firmware file the program was started with waits for
// the connection and its readout, and is then offered once. The simulator runs on a thread of
// its own, since a firmware upload blocks the window's thread as it does in the tool.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MainCommandLine.h"
#include "config/ConfigFile.h"
#include "firmware/Firmware.h"
#include "firmware/FwToy.h"
#include "sim/SimThread.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {

// Generous: a loaded machine, a readout, an upload, a restart and a second readout.
constexpr int UpdateTimeOutMs = 60000;

class OpenFileTest : public WindowTest {
protected:
    ~OpenFileTest() override {
        if (Form) Form->close(); // the link closes before the simulator goes
        Form.reset();
        Sim.reset();
    }

    // The window opened with File, then connected to a quiet USB model (no NMEA 2000 scan
    // to mix with what the file sends).
    void Launch(const QString& File) {
        Options.LiveRate = 0;
        Options.N2K = false;
        Sim = std::make_unique<TSimThread>(Options);
        quint16 Port = 0;
        Sim->Run([&](TSimulator& S) {
            S.ListenTcp(QHostAddress::LocalHost, 0);
            Port = S.TcpPort();
        });
        Open();
        QString Error;
        ASSERT_TRUE(Form->OpenFile(File, Error)) << Error.toStdString();
        ASSERT_TRUE(ConnectTo(*Form, QString("tcp://127.0.0.1:%1").arg(Port), Error))
            << Error.toStdString();
    }
    // What the simulator received, in order, without checksums.
    QList<QByteArray> Received() const {
        QList<QByteArray> Out;
        Sim->Run([&](TSimulator& S) {
            for (const TSimTranscriptEntry& E : S.Transcript())
                Out << E.Line.left(E.Line.indexOf('*'));
        });
        return Out;
    }
    QString FirmwareFile(uint8_t Major, uint8_t Minor, uint8_t Patch) const {
        const uint8_t Version[3] = {Major, Minor, Patch};
        const QString Name = Dir.filePath("update.hnx");
        QFile F(Name);
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(MakeSimFirmware(2, Version, {{0x10, 0x70, 512, 4}, {0x20, 0x70, 2048, 2}}));
        return Name;
    }

    TSimOptions Options;
    std::unique_ptr<TSimThread> Sim;
    QTemporaryDir Dir;
};

TEST_F(OpenFileTest, ConfigurationIsOfferedAfterTheReadoutAndSent) {
    TMuxConfig Config;
    Config.PrioTimeout = 4; // "10 sec."
    const QString Ini = Dir.filePath("boat.ini");
    SaveConfigFile(Ini, Config, {});
    Dialogs.AnswerYes = true;
    Launch(Ini);
    ASSERT_TRUE(WaitFor([&] { return Form->PanelText(3) == "Config file: " + Ini; },
                        UpdateTimeOutMs))
        << Dialogs.Messages.join("|").toStdString();
    EXPECT_EQ(Dialogs.Questions,
              QStringList{"HNXConfig3: Load the configuration file\r" + Ini +
                          "\rinto the multiplexer?"});
    ASSERT_TRUE(WaitFor([&] { return Form->Session->RXState == stNormal && !Form->Session->Updating; }));
    EXPECT_EQ(Form->findChild<QComboBox*>("cbPrioTimeout")->currentIndex(), 4);
    // Sent after the readout, which would otherwise have put the device's values back.
    const QList<QByteArray> Lines = Received();
    const qsizetype Query = Lines.indexOf("$PKWMCFQ");
    ASSERT_GE(Query, 0);
    bool SentAfter = false;
    for (qsizetype i = Query + 1; i < Lines.size(); ++i)
        SentAfter = SentAfter || Lines[i].startsWith("$PKWMCF,C,");
    EXPECT_TRUE(SentAfter) << Lines.join('|').toStdString();
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
}

TEST_F(OpenFileTest, FirmwareFileDeclinedIsNotOfferedAgain) {
    const QString Hnx = FirmwareFile(3, 20, 1);
    const QString Question = "HNXConfig3: Update the firmware of the multiplexer\rfrom " + Hnx + "?";
    // Declined: nothing is sent, and a second readout does not ask again.
    Launch(Hnx);
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Questions.isEmpty(); }, UpdateTimeOutMs));
    EXPECT_EQ(Dialogs.Questions, QStringList{Question});
    Form->btnReadConfigClick();
    ASSERT_TRUE(WaitFor([&] { return Received().count("$PKWMCFQ") == 2 &&
                                     Form->Session->RXState == stNormal; }, UpdateTimeOutMs));
    EXPECT_FALSE(Received().contains("$PKWMRESET"));
    EXPECT_EQ(Dialogs.Questions.size(), 1);
}

TEST_F(OpenFileTest, FirmwareFileAcceptedUpdatesTheMultiplexer) {
    Dialogs.AnswerYes = true;
    Launch(FirmwareFile(3, 20, 1));
    ASSERT_TRUE(WaitFor([&] { return Dialogs.Messages.contains("The firmware update was successful"); },
                        UpdateTimeOutMs))
        << Dialogs.Messages.join("|").toStdString();
    EXPECT_EQ(Dialogs.Questions.size(), 1);
    ASSERT_TRUE(WaitFor([&] { return Form->PanelText(1) == "Version: 3.20.1"; }, UpdateTimeOutMs));
}

// Firmware too old for the tool: the session's own offer of an update takes the opened file
// instead of the carried firmware.
TEST_F(OpenFileTest, IncompatibleFirmwareIsUpdatedFromTheOpenedFile) {
    Options.Version = "3.15.9";
    Dialogs.AnswerYes = true;
    Launch(FirmwareFile(3, 20, 1));
    ASSERT_TRUE(WaitFor([&] { return Dialogs.Messages.contains("The firmware update was successful"); },
                        UpdateTimeOutMs))
        << Dialogs.Messages.join("|").toStdString();
    ASSERT_FALSE(Dialogs.Questions.isEmpty());
    EXPECT_TRUE(Dialogs.Questions.first().contains("incompatible firmware"));
    ASSERT_TRUE(WaitFor([&] { return Form->PanelText(1) == "Version: 3.20.1"; }, UpdateTimeOutMs));
    // The opened file was used up by the session's offer: not offered again.
    EXPECT_EQ(Dialogs.Questions.size(), 1) << Dialogs.Questions.join("|").toStdString();
}

TEST_F(OpenFileTest, OtherFilesAreRefused) {
    QFile Notes(Dir.filePath("notes.txt"));
    ASSERT_TRUE(Notes.open(QIODevice::WriteOnly));
    Notes.close();
    const struct {
        QString File;
        QString Error;
    } Cases[] = {
        {Notes.fileName(),
         Notes.fileName() + " is neither a configuration file (.ini) nor a firmware file (.hnx)"},
        {Dir.filePath("missing.ini"), "Unable to read " + Dir.filePath("missing.ini")},
        {Dir.path() + "/folder.hnx", "Unable to read " + Dir.path() + "/folder.hnx"},
    };
    ASSERT_TRUE(QDir().mkpath(Dir.path() + "/folder.hnx"));
    Open();
    for (const auto& C : Cases) {
        QString Error;
        EXPECT_FALSE(Form->OpenFile(C.File, Error)) << C.File.toStdString();
        EXPECT_EQ(Error, C.Error);
    }
}

} // namespace
