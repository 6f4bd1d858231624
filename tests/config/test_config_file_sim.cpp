// Loading and saving as the session does it, against hnxsim over loopback: what reaches the
// device, and what does not.

#include "ConfigPeer.h"
#include "config/ConfigFile.h"

namespace {

bool Spit(const QString& Name, const QByteArray& Text) {
    QFile f(Name);
    return f.open(QIODevice::WriteOnly) && f.write(Text) == Text.size();
}

} // namespace

// A full configuration saved from one device and loaded into a factory-fresh one leaves the
// second with the first one's configuration.
TEST_F(ConfigSim, SaveThenLoadIntoAnotherDeviceGivesTheSameConfiguration) {
    ASSERT_TRUE(ConnectAndRead());
    const QString first = Dir.filePath("first.ini");
    Session->SaveConfiguration(first);
    EXPECT_EQ(Session->CfgFileName, first);
    const TSimConfig saved = Peer->Sim.Config();
    Session->Disconnect();

    // The second device starts with the simulator's own factory profile.
    ASSERT_TRUE(ConnectAndRead("[Config]\n"));
    ASSERT_NE(Peer->Sim.Config().Values, saved.Values);
    EXPECT_EQ(Session->LoadConfiguration(first), TSession::lrSent);
    EXPECT_TRUE(Ui.Messages.isEmpty()) << qPrintable(Ui.Messages.join('/'));
    const TSimConfig loaded = Peer->Sim.Config();
    // Everything but the source addresses, which the file does not hold; input 1 is in a
    // SeaTalk mode, so its speed is saved and sent as 0.
    for (auto it = saved.Values.cbegin(); it != saved.Values.cend(); ++it)
        if (!it.key().startsWith("SA")) {
            const QByteArray want = it.key() == "BaudIn1" ? QByteArray("0") : it.value();
            EXPECT_EQ(loaded.Values.value(it.key()), want) << it.key().toStdString();
        }
    ASSERT_EQ(loaded.Routes.size(), saved.Routes.size());
    for (qsizetype i = 0; i < saved.Routes.size(); ++i)
        EXPECT_EQ(loaded.Routes[i].Fields, saved.Routes[i].Fields);
    ASSERT_EQ(loaded.Modbus.size(), saved.Modbus.size());
    for (qsizetype i = 0; i < saved.Modbus.size(); ++i)
        EXPECT_EQ(loaded.Modbus[i].Fields, saved.Modbus[i].Fields);
    EXPECT_EQ(loaded.Mobs.size(), saved.Mobs.size());

    // Read back and saved again: the same file, byte for byte.
    Session->ReadConfiguration();
    ASSERT_TRUE(WaitUntil([&] { return Session->RXState == stNormal; }, 20000));
    const QString second = Dir.filePath("second.ini");
    Session->SaveConfiguration(second);
    EXPECT_EQ(ReadFile(second).toStdString(), ReadFile(first).toStdString());
}

// Files that must not reach the device: one that cannot be read, and one without a
// configuration that the user does not want sent.
TEST_F(ConfigSim, LoadSendsNothingForAnUnreadableOrDeclinedFile) {
    ASSERT_TRUE(ConnectAndRead());
    const QString missing = Dir.filePath("missing.ini");
    const QString foreign = Dir.filePath("foreign.ini");
    ASSERT_TRUE(Spit(foreign, "[Routing]\nR01=GPRMC,01,00,30,0000000000000000\n"));
    const QByteArray uid = Session->MuxConfig.UID;
    Peer->Sim.ClearTranscript();

    try {
        Session->LoadConfiguration(missing);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.message(), "Unable to read " + missing);
    }
    EXPECT_TRUE(Session->CfgFileName.isEmpty());

    Ui.Answer = false;
    EXPECT_EQ(Session->LoadConfiguration(foreign), TSession::lrDeclined);
    EXPECT_EQ(Ui.Questions,
              QStringList{foreign + " holds no Harbinet configuration. Send it anyway?"});
    EXPECT_TRUE(Sent().isEmpty()) << Sent().join(' ').toStdString();
    EXPECT_EQ(Session->MuxConfig.UID, uid) << "the model is untouched";
    EXPECT_EQ(Session->MuxConfig.RoutingTable.size(), 50);

    // Yes: sent as loaded, with every default.
    Ui.Answer = true;
    EXPECT_EQ(Session->LoadConfiguration(foreign), TSession::lrSent);
    EXPECT_EQ(Session->CfgFileName, foreign);
    EXPECT_EQ(Sent().value(0), "$PKWMCF,C,3,0");
    EXPECT_EQ(Peer->Sim.Config().Routes.size(), 1);

    // A saved file cut short is named before anything is sent; No sends nothing.
    const QString whole = Dir.filePath("whole.ini"), cut = Dir.filePath("boat.ini");
    Session->SaveConfiguration(whole);
    ASSERT_TRUE(Spit(cut, ReadFile(whole).left(600)));
    Peer->Sim.ClearTranscript();
    Ui.Questions.clear();
    Ui.Answer = false;
    EXPECT_EQ(Session->LoadConfiguration(cut), TSession::lrDeclined);
    ASSERT_EQ(Ui.Questions.size(), 1);
    EXPECT_TRUE(Ui.Questions[0].startsWith("boat.ini lacks ")) << Ui.Questions[0].toStdString();
    EXPECT_TRUE(Ui.Questions[0].endsWith(" settings; send it anyway?"));
    EXPECT_TRUE(Sent().isEmpty()) << Sent().join(' ').toStdString();
}

// A dropped file empties the data sources first; a menu load keeps those the file does not
// name.
TEST_F(ConfigSim, ADroppedFileClearsTheDataSourcesFirst) {
    ASSERT_TRUE(ConnectAndRead());
    const QString name = Dir.filePath("a.ini");
    ASSERT_TRUE(Spit(name, "[Configuration]\nBaud Out2=3\n"));
    Ui.Answer = true; // a fragment of a file: sent after a Yes
    EXPECT_EQ(Session->LoadConfiguration(name), TSession::lrSent);
    EXPECT_EQ(Session->MuxConfig.DataSrcTable[1].Input, 'N');
    EXPECT_TRUE(Sent().contains("$PKWMDS,C,1,N,00A0B0C0D0E0F001"));
    Peer->Sim.ClearTranscript();
    EXPECT_EQ(Session->LoadConfiguration(name, true), TSession::lrSent);
    EXPECT_EQ(Session->MuxConfig.DataSrcTable[1].Input, 0);
    EXPECT_TRUE(Sent().contains("$PKWMDS,C,1"));
}

TEST_F(ConfigSim, LoadIntoASilentDeviceReportsTheFailedSend) {
    Timings.ResponseMs = 300;
    ASSERT_TRUE(ConnectAndRead());
    const QString name = Dir.filePath("a.ini");
    Session->SaveConfiguration(name);
    Peer->SetFaults([](TSimFaults& F) { F.NoAcks = true; });
    Ui.Messages.clear();
    EXPECT_EQ(Session->LoadConfiguration(name), TSession::lrSendFailed);
    EXPECT_EQ(Ui.Messages, QStringList{QStringLiteral("Multiplexer does not respond")});
}
