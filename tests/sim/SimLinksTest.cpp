// The links: UDP, the pseudo-terminal, one TCP client at a time, typed input, the transcript
// and the simulator on a thread of its own.

#include "SimTestUtil.h"

#include "nmea/TrafficRecord.h"
#include "tools/ThreadCall.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {
// A version exchange and a full readout over whatever link the client has open.
void ExpectConversation(TSimClient& Client) {
    Client.Send("$PKWMVER");
    const auto ver = Client.Next(IsKind(PKWMVER));
    ASSERT_TRUE(ver);
    EXPECT_EQ(FieldsOf(*ver).value(4), "A011");
    Client.Send("$PKWMCFQ");
    const QList<QByteArray> series = Client.UntilReady();
    EXPECT_GT(series.size(), 20);
}
} // namespace

TEST_F(SimTest, UdpAnswersTheSenderOfTheLastDatagram) {
    Start();
    ASSERT_TRUE(Sim->OpenUdp(0, QHostAddress::LocalHost, 0)) << qPrintable(Sim->LastError());
    Client.OpenUdp(Sim->UdpPort());
    ExpectConversation(Client);
    EXPECT_EQ(Sim->Transcript().first().Link, "udp");
}

TEST_F(SimTest, UdpSendsToAGivenPeer) {
    Start();
    TSimClient listener; // listens only; the simulator sends to it unasked
    listener.OpenUdp(9); // discard port: the client never sends here
    ASSERT_TRUE(Sim->OpenUdp(0, QHostAddress::LocalHost, listener.Comm.BoundUDPPort()));
    Sim->SendLine("$PKWMOV,3");
    const auto ov = listener.Next(IsKind(PKWMOV));
    ASSERT_TRUE(ov);
    EXPECT_EQ(FieldsOf(*ov).value(1), "3");
}

TEST_F(SimTest, PseudoTerminalServesTheSerialPath) {
    for (int rate : {0, 46080}) { // unlimited, and 460,800 bit/s 8N1
        SCOPED_TRACE(rate);
        Start();
        const QString path = Sim->OpenPty(rate);
        ASSERT_FALSE(path.isEmpty()) << qPrintable(Sim->LastError());
        EXPECT_EQ(Sim->PtyPath(), path);
        TSimClient serial;
        serial.OpenSerial(path);
        ExpectConversation(serial);
        EXPECT_EQ(Sim->Transcript().first().Link, "pty");
    }
}

TEST_F(SimTest, NewTcpClientReplacesTheOld) {
    StartAndConnect();
    Client.Send("$PKWMVER");
    ASSERT_TRUE(Client.Next(IsKind(PKWMVER)));
    TRawClient second;
    ASSERT_TRUE(second.Connect(Sim->TcpPort()));
    // The first connection is closed by the simulator.
    EXPECT_TRUE(WaitFor([&] { return Sim->Counters().Clients == 2; }));
    TRawClient third;
    ASSERT_TRUE(third.Connect(Sim->TcpPort()));
    EXPECT_TRUE(
        WaitFor([&] { return second.Socket.state() == QAbstractSocket::UnconnectedState; }));
    third.Socket.write("$PKWMVER\r\n");
    EXPECT_TRUE(third.WaitBytes([](const QByteArray& B) { return B.contains("$PKWMVER,"); }));
}

// What a person types into a plain TCP client: no checksum, LF alone.
TEST_F(SimTest, TypedSentenceIsAnswered) {
    Options.LiveRate = 10;
    Start();
    TRawClient nc;
    ASSERT_TRUE(nc.Connect(Sim->TcpPort()));
    EXPECT_TRUE(nc.WaitBytes([](const QByteArray& B) { return B.contains("$GPRMC,"); }));
    nc.Socket.write("$PKWMVER\n");
    EXPECT_TRUE(nc.WaitBytes([](const QByteArray& B) { return B.contains("$PKWMVER,3.18.2,"); }));
}

TEST_F(SimTest, ReplaySendsTheLinesOfALog) {
    QTemporaryDir dir;
    Options.ReplayFile = dir.filePath(QStringLiteral("trip.log"));
    QFile f(Options.ReplayFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("$GPRMC,1*00\r\nnot a sentence\r\n$GPGGA,2*00\r\n");
    f.close();
    Options.LiveRate = 200;
    StartAndConnect();
    const TLinePred live = [](const TSentence& S) { return !S.HasFields(); };
    QList<QByteArray> got;
    for (int i = 0; i < 4; ++i)
        got.append(Client.Next(live).value_or("none"));
    EXPECT_EQ(got, (QList<QByteArray>{"$GPRMC,1*00", "$GPGGA,2*00", "$GPRMC,1*00", "$GPGGA,2*00"}));
}

// Order and the proportion of the pauses only: absolute timing is the benchmark's business.
TEST_F(SimTest, ReplayKeepsTheRecordedOrderAndSpacing) {
    QTemporaryDir dir;
    Options.ReplayFile = dir.filePath(QStringLiteral("trip.txt"));
    Options.ReplaySpeed = 2;
    QFile f(Options.ReplayFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(StampReceived("$GPRMC,1*00", 1700000000000) + "\r\n" +
            StampSent("$PKWMVER", 1700000000000) + "\r\n" +
            StampReceived("$GPGGA,2*00", 1700000000000) + "\r\n" +
            StampReceived("$GPVTG,3*00", 1700000000200) + "\r\n" +
            StampReceived("$HCHDG,4*00", 1700000001200) + "\r\n");
    f.close();
    StartAndConnect();
    const TLinePred live = [](const TSentence& S) { return !S.HasFields(); };
    QElapsedTimer clock;
    clock.start();
    QList<QByteArray> got;
    QList<qint64> at;
    for (int i = 0; i < 5; ++i) {
        got.append(Client.Next(live).value_or("none"));
        at.append(clock.elapsed());
    }
    EXPECT_EQ(got, (QList<QByteArray>{"$GPRMC,1*00", "$GPGGA,2*00", "$GPVTG,3*00", "$HCHDG,4*00",
                                      "$GPRMC,1*00"}));
    // Recorded pauses 0, 200 and 1000 ms, played at double speed.
    EXPECT_LT(at[1] - at[0], at[2] - at[1]);
    EXPECT_LT(at[2] - at[1], at[3] - at[2]);
}

TEST_F(SimTest, RequireChecksumRefusesTypedSentences) {
    Options.RequireChecksum = true;
    StartAndConnect();
    TRawClient nc; // replaces the client's connection
    ASSERT_TRUE(nc.Connect(Sim->TcpPort()));
    nc.Socket.write("$PKWMVER\r\n" + TComm::FrameNmea("$PKWMCF,A"));
    ASSERT_TRUE(nc.WaitBytes([](const QByteArray& B) { return B.contains("$PKWMCF,R"); }));
    EXPECT_FALSE(nc.Bytes.contains("$PKWMVER,"));
    EXPECT_EQ(Sim->Transcript().first().Reject, "no checksum");
}

// Exactly what the tool sent, in order, with rising times, without the empty line the tool
// adds after each TCP write; on file as well.
TEST_F(SimTest, TranscriptHoldsExactlyWhatTheToolSent) {
    QTemporaryDir dir;
    Options.TranscriptFile = dir.filePath(QStringLiteral("transcript.txt"));
    StartAndConnect();
    const QList<QByteArray> sent = {"$PKWMCF,A", "$PKWMVER", "$PKWMSP,C,0,1,2,3,9",
                                    "$PKWMSTAT,C,0"};
    for (const QByteArray& s : sent)
        Client.Send(s);
    Client.Fence("$PKWMCFQ", PKWMRDY);
    const QList<TSimTranscriptEntry> t = Sim->Transcript();
    ASSERT_EQ(t.size(), sent.size() + 1);
    for (qsizetype i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(t[i].Line, TComm::FrameNmea(sent[i]).chopped(2));
        EXPECT_EQ(t[i].Link, "tcp");
        if (i > 0) {
            EXPECT_GE(t[i].Ms, t[i - 1].Ms);
        }
    }
    EXPECT_EQ(t[2].Reject, "BaudOut2: 9 out of range 0..5");
    QFile f(Options.TranscriptFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), t.size() + 1);
    EXPECT_EQ(lines[2], QByteArray::number(t[2].Ms) + "\ttcp\t" + t[2].Line + "\t! " + t[2].Reject);
    Sim->ClearTranscript();
    EXPECT_TRUE(Sim->Transcript().isEmpty());
}

// As the tool's demo mode runs it: created without a parent, moved to a thread, driven through
// queued calls, read from the test's thread.
TEST(SimThread, RunsOnAThreadOfItsOwn) {
    TSimOptions o;
    o.LiveRate = 0;
    QThread thread;
    auto* sim = new TSimulator(o);
    sim->moveToThread(&thread);
    thread.start();
    quint16 port = 0;
    CallOnThreadOf(sim, [&] {
        if (sim->ListenTcp(QHostAddress::LocalHost, 0)) port = sim->TcpPort();
    });
    ASSERT_NE(port, 0);
    TSimClient client;
    client.OpenTcp(port);
    client.Send("$PKWMVER");
    ASSERT_TRUE(client.Next(IsKind(PKWMVER)));
    EXPECT_EQ(sim->Transcript().size(), 1);
    EXPECT_EQ(sim->Counters().Received, 1u);
    client.Close();
    CallOnThreadOf(sim, [sim] {
        sim->Stop();
        delete sim;
    });
    thread.quit();
    thread.wait();
}
