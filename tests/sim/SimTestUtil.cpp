/*
 * Helpers that drive the simulator from tests without sleeping. WaitFor runs a local event loop
 * that checks a condition every 2 ms until it holds or a deadline fires. TSimClient moves lines
 * from its TComm queue through Pending into Seen, so Next, UntilReady and Fence share one ordered
 * record, and a line taken by one call is never offered to the next. The fixture builds a fresh
 * TSimulator from Options, listens on a free loopback port and connects the client. ExpectRefused
 * joins a fence with a lookup in the transcript.
 */
#include "SimTestUtil.h"

#include <QEventLoop>
#include <QTimer>

bool WaitFor(const std::function<bool()>& Cond, int TimeoutMs) {
    // Cond is checked once before any loop is built, so a condition that already holds returns at
    // once.
    bool met = Cond();
    if (met) return true;
    QEventLoop loop;
    QTimer poll;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!met && Cond()) {
            met = true;
            loop.quit();
        }
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(2);
    deadline.start(TimeoutMs);
    // The loop ends either through the poll, which sets met, or through the deadline, which leaves
    // it false.
    loop.exec();
    return met;
}

TLinePred IsKind(TPKWMCmd Kind) {
    return [Kind](const TSentence& S) { return S.Command == Kind; };
}

TLinePred IsWord(const QByteArray& Word) {
    return [Word](const TSentence& S) { return S.HasFields() && S.Field(0) == Word; };
}

QList<QByteArray> FieldsOf(const QByteArray& Line) {
    const TSentence s(Line, {});
    EXPECT_EQ(s.Error, 0) << Line.constData();
    // A line with no fields gives an empty list. A checksum error still fails the test through the
    // EXPECT_EQ above.
    return s.Fields ? QList<QByteArray>(*s.Fields) : QList<QByteArray>{};
}

TSimClient::TSimClient() {
    Comm.UDPLocalPort = 0;
}

void TSimClient::OpenTcp(quint16 Port) {
    ASSERT_EQ(Comm.OpenPort(cmTCP, QStringLiteral("127.0.0.1:%1").arg(Port), 0), cmTCP);
}

void TSimClient::OpenUdp(quint16 SimPort) {
    ASSERT_EQ(Comm.OpenPort(cmUDP, QStringLiteral("127.0.0.1:%1").arg(SimPort), 0), cmUDP);
}

void TSimClient::OpenSerial(const QString& Path) {
    ASSERT_EQ(Comm.OpenPort(cmSerial, Path, SessionBaudIndex), cmSerial)
        << qPrintable(Comm.OpenError);
}

// Lines are moved from the queue into Seen one at a time until one matches. Whatever follows the
// match stays in Pending for the next call, so no line is lost or skipped. Once a line is found,
// later polls return at once.
std::optional<QByteArray> TSimClient::Next(const TLinePred& Pred, int TimeoutMs) {
    std::optional<QByteArray> found;
    const auto scan = [&] {
        if (found) return true;
        Comm.Queue.TakeAll(Pending);
        while (!Pending.empty()) {
            QByteArray line = std::move(Pending.front());
            Pending.pop_front();
            Seen.append(line);
            if (Pred(TSentence(line, UID))) {
                found = line;
                return true;
            }
        }
        return false;
    };
    WaitFor(scan, TimeoutMs);
    return found;
}

QList<QByteArray> TSimClient::UntilReady() {
    // from marks where Seen stood before the wait. The lines added since, up to and including the
    // ready line, are filtered to those with fields.
    const qsizetype from = Seen.size();
    if (!Next(IsKind(PKWMRDY))) return {};
    QList<QByteArray> out;
    for (qsizetype i = from; i < Seen.size(); ++i)
        if (TSentence(Seen[i], UID).HasFields()) out.append(Seen[i]);
    return out;
}

QList<QByteArray> TSimClient::Fence(const QByteArray& Query, TPKWMCmd Reply) {
    const qsizetype from = Seen.size();
    Send(Query);
    const std::optional<QByteArray> answer = Next(IsKind(Reply));
    EXPECT_TRUE(answer.has_value()) << "no answer to " << Query.constData();
    QList<QByteArray> out;
    // The i + 1 bound leaves out the last line taken, which is the fence answer itself, because
    // Next stops on it.
    for (qsizetype i = from; i + 1 < Seen.size(); ++i)
        if (TSentence(Seen[i], UID).HasFields()) out.append(Seen[i]);
    return out;
}

bool TRawClient::Connect(quint16 Port) {
    // Each read is kept both as a separate chunk and appended to Bytes, so tests can check how
    // data was split as well as what it holds.
    QObject::connect(&Socket, &QTcpSocket::readyRead, &Socket, [this] {
        const QByteArray chunk = Socket.readAll();
        Chunks.append(chunk);
        Bytes += chunk;
    });
    Socket.connectToHost(QHostAddress::LocalHost, Port);
    return WaitFor([this] { return Socket.state() == QAbstractSocket::ConnectedState; });
}

bool TRawClient::WaitBytes(const std::function<bool(const QByteArray&)>& Cond, int TimeoutMs) {
    return WaitFor([&] { return Cond(Bytes); }, TimeoutMs);
}

QList<QByteArray> TRawClient::Lines() const {
    QList<QByteArray> out = Bytes.split('\n');
    out.removeLast(); // the unfinished rest
    for (QByteArray& l : out)
        if (l.endsWith('\r')) l.chop(1);
    return out;
}

void SimTest::Start() {
    Sim = std::make_unique<TSimulator>(Options);
    ASSERT_TRUE(Sim->SetupError().isEmpty()) << qPrintable(Sim->SetupError());
    ASSERT_TRUE(Sim->ListenTcp(QHostAddress::LocalHost, 0)) << qPrintable(Sim->LastError());
}

void SimTest::StartAndConnect() {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Client.OpenTcp(Sim->TcpPort()));
}

void SimTest::ExpectRefused(const QByteArray& Sentence, const QByteArray& Answer) {
    Client.Send(Sentence);
    const QByteArray word = Sentence.left(Sentence.indexOf(','));
    QList<QByteArray> answers;
    for (const QByteArray& l : Client.Fence())
        if (l.startsWith(word + ',') || l.startsWith("$PKWMRDY")) answers << l.left(l.indexOf('*'));
    if (Answer.isEmpty())
        EXPECT_TRUE(answers.isEmpty())
            << Sentence.constData() << " was answered by " << answers.join(' ').constData();
    else
        EXPECT_EQ(answers, QList<QByteArray>{Answer}) << Sentence.constData();
    // The sentence is framed the way TComm sends it, and its last two bytes are dropped. Only then
    // is it compared with the transcript lines.
    const QByteArray framed = TComm::FrameNmea(Sentence).chopped(2);
    bool found = false;
    for (const TSimTranscriptEntry& e : Sim->Transcript())
        if (e.Line == framed) {
            found = true;
            EXPECT_FALSE(e.Reject.isEmpty()) << Sentence.constData() << " was accepted";
        }
    EXPECT_TRUE(found) << Sentence.constData() << " is not in the transcript";
}
