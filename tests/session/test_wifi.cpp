// The access point's answer, the checks of typed settings, and the password kept out of
// the log.

#include "FakeUI.h"
#include "SessionTestUtil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each row lists every message CheckWiFiSettings returns, in order: SSID, then password, then
// channel, with an empty list for accepted settings. The checks do not stop at the first failure:
// "a,b" is both too short and holds a comma, so it yields two messages. Boundaries: a 32-character
// SSID passes and 33 fails; 8- and 31-character passwords pass, while 7 ("seven77") and 32 fail. A
// brace passes in both fields, because it is not among the listed characters.
TEST(WiFiSettings, ChecksInOrder) {
    const QByteArray ssid32(32, 'S'), pass8(8, 'p'), pass31(31, 'p');
    const QString noSSID = QStringLiteral("No SSID entered or SSID too long (maximum 32 char.)");
    const QString badSSID = QStringLiteral("Invalid character in SSID (!$*\\^ or ,)");
    const QString shortPass = QStringLiteral("Password must be at least 8 characters");
    const QString longPass = QStringLiteral("Password too long (maximum 31 char.)");
    const QString badPass = QStringLiteral("Invalid character in password (!$*\\^ or ,)");
    const QString channel = QStringLiteral("Select a channel from 1 to 11");
    const struct {
        QByteArray SSID, Pass;
        int Channel;
        QStringList Expect;
    } rows[] = {
        {ssid32, pass8, 1, {}},
        {ssid32, pass31, 11, {}},
        {"Boat}", "pass}word", 6, {}},
        {ssid32 + 'S', pass8, 6, {noSSID}},
        {"", pass8, 6, {noSSID}},
        {"Boat", "seven77", 6, {shortPass}},
        {"Boat", pass31 + 'p', 6, {longPass}},
        {"Boat", "a,b", 6, {shortPass, badPass}},
        {"Bo~at", "pass~word", 6, {badSSID, badPass}},
        {"Boat", "password", 0, {channel}}, // nothing selected is not sent as channel 0
        {"Boat", "password", 12, {channel}},
    };
    for (const auto& r : rows) {
        // The rows have no names, so a failure is labelled with the row's SSID and password.
        SCOPED_TRACE(r.SSID.toStdString() + " / " + r.Pass.toStdString());
        EXPECT_EQ(CheckWiFiSettings(r.SSID, r.Pass, r.Channel), r.Expect);
    }
}

class SessionWiFi : public ::testing::Test {
protected:
    TComm Comm{nullptr, false};
    TFakeUI Ui;
    TSession Session{Comm, Ui};
    QList<TWiFiAP> Got;
    void SetUp() override {
        // Got collects every WiFiReported emission of this fixture's own session, in order.
        QObject::connect(&Session, &TSession::WiFiReported,
                         [this](const TWiFiAP& AP) { Got << AP; });
    }
};

TEST_F(SessionWiFi, AnswerReported) {
    Session.HandleLine("$PKWMWI,AP,Boat,secret123,6");
    // The second field is "XX" rather than "AP", so this line is not reported and Got stays at one
    // entry.
    Session.HandleLine("$PKWMWI,XX,Other,other1234,3"); // not an answer
    ASSERT_EQ(Got.size(), 1);
    EXPECT_EQ(Got[0].SSID, QByteArray("Boat"));
    EXPECT_EQ(Got[0].Password, QByteArray("secret123"));
    EXPECT_EQ(Got[0].Channel, 6);
    EXPECT_TRUE(Ui.Messages.isEmpty());

    // A channel that is not a number is still reported, with ChannelValid false and the fields
    // before it filled, plus one parameter-error message.
    Session.HandleLine("$PKWMWI,AP,Boat,secret123,six");
    ASSERT_EQ(Got.size(), 2);
    EXPECT_FALSE(Got[1].ChannelValid);
    EXPECT_EQ(Got[1].SSID, QByteArray("Boat")); // set before the error
    ASSERT_EQ(Ui.Messages.size(), 1);
    EXPECT_TRUE(Ui.Messages[0].startsWith(QStringLiteral("Parameter error in sentence:\r")));
}

TEST_F(SessionWiFi, PasswordNotLogged) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("log.txt"));
    // The same file is reused for plain and diagnostic logging; the expected contents hold only
    // this pass's two lines, so each StartLog must begin the file afresh.
    for (bool diagnostic : {false, true}) {
        ASSERT_TRUE(Session.StartLog(name, diagnostic));
        // The first command drops its leading character, yet both expected log lines have the same
        // form.
        Session.SendCommand(WiFiWriteSentence("Boat", "secret99", 1).mid(1));
        Session.SendCommand(WiFiWriteSentence("Boat", "secret12", 6));
        Session.StopLog();
        const QByteArray tag = diagnostic ? QByteArray("\\t:tx*42\\") : QByteArray();
        EXPECT_EQ(ReadFile(name),
                  tag + "$PKWMWI,W,Boat,********,1\r\n" + tag + "$PKWMWI,W,Boat,********,6\r\n");
    }
    // Other sentences pass unchanged, and the password becomes eight asterisks whatever its
    // length: "abc" still gives "********", so the log shows neither the password nor its length.
    EXPECT_EQ(MaskWiFiPassword("$PKWMVER"), QByteArray("$PKWMVER"));
    EXPECT_EQ(MaskWiFiPassword("$PKWMWI,W,Boat,abc"), QByteArray("$PKWMWI,W,Boat,********"));
}

// A write ends on the multiplexer's answer only, or on its own time-out with one message.
TEST(SessionWiFiWrite, EndsOnItsAnswerOrItsTimeOut) {
    TComm comm{nullptr, false};
    TFakeUI ui;
    // A 300 ms answer time keeps the time-out case at the end of the test short.
    TSession session{comm, ui, {.WiFiAnswerMs = 300}};
    QList<bool> ends;
    QObject::connect(&session, &TSession::WiFiWritten, [&](bool Ok) { ends << Ok; });

    ASSERT_TRUE(session.WriteWiFi("Boat", "secret123", 6));
    EXPECT_FALSE(session.WriteWiFi("Boat", "secret123", 6)); // one at a time
    // A ready line is not an answer, so the write stays running until the "$PKWMWI,AP" line
    // arrives.
    session.HandleLine("$PKWMRDY");
    EXPECT_TRUE(session.WiFiWriteRunning()) << "a ready is no answer to the write";
    session.HandleLine("$PKWMWI,AP,Boat,secret123,6");
    EXPECT_FALSE(session.WiFiWriteRunning());
    EXPECT_EQ(ends, QList<bool>{true});
    EXPECT_TRUE(ui.Messages.isEmpty());

    // No answer is fed this time, so the write ends on its own 300 ms time-out:
    // WiFiWritten(false), one message, and the busy indicator set back to false.
    ASSERT_TRUE(session.WriteWiFi("Boat", "secret123", 6));
    ASSERT_TRUE(WaitUntil([&] { return !session.WiFiWriteRunning(); }));
    EXPECT_EQ(ends, (QList<bool>{true, false}));
    EXPECT_EQ(ui.Messages, QStringList{"Multiplexer does not respond"});
    EXPECT_EQ(ui.Busy.last(), false);
}
