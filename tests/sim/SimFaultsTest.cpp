// Each fault the simulator commits on purpose, observed from the client's side.

#include "SimTestUtil.h"

#include <QUdpSocket>

TEST_F(SimTest, NoVersionReplyLeavesTheQuestionUnanswered) {
    Options.Faults.NoVersionReply = true;
    StartAndConnect();
    Client.Send("$PKWMVER");
    const QList<QByteArray> before = Client.Fence("$PKWMCF,A", PKWMCF);
    for (const QByteArray& l : before)
        EXPECT_FALSE(l.startsWith("$PKWMVER")) << l.constData();
    Client.Send("$PKWMCFQ");
    EXPECT_FALSE(Client.UntilReady().isEmpty()); // everything else still works
}

TEST_F(SimTest, NoAcksLeavesChangesAndClearsUnanswered) {
    Options.Faults.NoAcks = true;
    StartAndConnect();
    for (const QByteArray& s : {QByteArray("$PKWMSP,C,0,1,2,3,5"), QByteArray("$PKWMRTE,C,DELETE"),
                                QByteArray("$PKWMMB,C,M,1")}) {
        Client.Send(s);
        for (const QByteArray& l : Client.Fence())
            EXPECT_FALSE(l.startsWith(s.left(8)) || l.startsWith("$PKWMRDY")) << l.constData();
    }
    EXPECT_EQ(Sim->Config().Number("BaudOut2"), 5u); // taken, only not answered
}

// A late acknowledgement arrives after the answer to a question sent after the change.
TEST_F(SimTest, LateAcksComeAfterLaterAnswers) {
    Options.Faults.AckDelayMs = 300;
    StartAndConnect();
    Client.Send("$PKWMSP,C,0,1,2,3,5");
    Client.Send("$PKWMVER");
    const auto first =
        Client.Next([](const TSentence& S) { return S.Command == PKWMSP || S.Command == PKWMVER; });
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->startsWith("$PKWMVER,"));
    EXPECT_TRUE(Client.Next(IsKind(PKWMSP)));
}

// Garbage, an over-long line and a CR without LF: the raw bytes show each, and the tool's own
// line assembly still takes the good lines around them.
TEST_F(SimTest, DamagedOutputIsVisibleInTheBytes) {
    Options.Faults.GarbageEvery = 3;
    Options.Faults.OverlongEvery = 4;
    Options.Faults.CrOnlyEvery = 5;
    Start();
    TRawClient raw;
    ASSERT_TRUE(raw.Connect(Sim->TcpPort()));
    for (int i = 0; i < 6; ++i)
        raw.Socket.write(TComm::FrameNmea("$PKWMCF,A"));
    ASSERT_TRUE(raw.WaitBytes([](const QByteArray& B) { return B.count("$PKWMCF,R") == 6; }));
    EXPECT_TRUE(raw.Bytes.contains("garbage"));
    bool crAlone = false;
    for (qsizetype i = 0; i + 1 < raw.Bytes.size(); ++i)
        crAlone |= raw.Bytes[i] == '\r' && raw.Bytes[i + 1] != '\n';
    EXPECT_TRUE(crAlone);
    bool overlong = false;
    for (const QByteArray& l : raw.Lines())
        overlong |= l.size() > 255;
    EXPECT_TRUE(overlong);

    TLineAssembler assembler; // the tool's own framing
    QList<QByteArray> lines;
    assembler.Feed(raw.Bytes.constData(), raw.Bytes.size(), lines);
    int good = 0;
    for (const QByteArray& l : lines) {
        EXPECT_LE(l.size(), 255);
        good += TSentence(l, {}).Command == PKWMCF && TSentence(l, {}).Error == 0;
    }
    // Only line 5, which ends in CR alone, is lost.
    EXPECT_EQ(good, 5);
}

// UDP datagrams each carry half a line; over TCP the tool's link puts the halves together.
TEST_F(SimTest, SplitLinesArriveInPieces) {
    Options.Faults.SplitLines = true;
    Start();
    ASSERT_TRUE(Sim->OpenUdp(0, QHostAddress::LocalHost, 0));
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost, 0));
    QList<QByteArray> datagrams;
    QObject::connect(&udp, &QUdpSocket::readyRead, [&] {
        while (udp.hasPendingDatagrams()) {
            QByteArray d(static_cast<qsizetype>(udp.pendingDatagramSize()), '\0');
            udp.readDatagram(d.data(), d.size());
            datagrams.append(d);
        }
    });
    udp.writeDatagram(TComm::FrameNmea("$PKWMVER"), QHostAddress::LocalHost, Sim->UdpPort());
    ASSERT_TRUE(WaitFor([&] { return datagrams.size() >= 2; }));
    EXPECT_FALSE(datagrams[0].endsWith("\r\n"));
    EXPECT_TRUE(datagrams[0].startsWith("$PKWMVER,"));
    EXPECT_TRUE(datagrams[1].endsWith("\r\n"));

    Client.OpenTcp(Sim->TcpPort());
    Client.Send("$PKWMCFQ");
    const QList<QByteArray> series = Client.UntilReady();
    ASSERT_GT(series.size(), 20);
    for (const QByteArray& l : series)
        EXPECT_EQ(TSentence(l, {}).Error, 0) << l.constData();
}

TEST_F(SimTest, DisconnectAfterDropsTheClient) {
    Options.Faults.DisconnectAfter = 3;
    Start();
    TRawClient raw;
    ASSERT_TRUE(raw.Connect(Sim->TcpPort()));
    raw.Socket.write(TComm::FrameNmea("$PKWMCFQ"));
    ASSERT_TRUE(WaitFor([&] { return raw.Socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(raw.Lines().size(), 3);
    EXPECT_TRUE(raw.Lines()[0].startsWith("$PKWMCF,R"));
}

TEST_F(SimTest, FloodSendsLiveDataFast) {
    Options.Faults.FloodRate = 20000;
    StartAndConnect();
    // A second of flood is 20,000 lines; ten at the normal rate would take ten seconds.
    int lines = 0;
    Client.Next([&](const TSentence& S) { return !S.HasFields() && ++lines == 2000; });
    EXPECT_EQ(lines, 2000);
    EXPECT_GE(Sim->Counters().Sent, 2000u);
}
