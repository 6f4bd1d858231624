// Tools > Share Data: the relay switched from the menu, its readers and drops in the status
// bar, the choice remembered, and a port that is taken reported.

#include "WaitFor.h"
#include "WindowFixture.h"

#include <QAction>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

class ShareTest : public WindowTest {
protected:
    // Share on any free loopback port, so a test never meets a program on the usual one.
    void OpenSharing(quint16 Port = 0) {
        TMainFormOptions O = TestOptions();
        O.Share.Port = Port;
        Form = std::make_unique<TMainForm>(Dialogs, O);
        Form->show();
    }
    void ReopenSharing() {
        Form->close();
        Form.reset();
        OpenSharing();
    }
    QLabel* Panel() const { return Find<QLabel>("SharePanel"); }
};

TEST_F(ShareTest, MenuItemSharesCountsReadersAndIsRemembered) {
    OpenSharing();
    QAction* Item = Find<QAction>("miShareData");
    ASSERT_TRUE(Item);
    EXPECT_TRUE(Item->isCheckable());
    EXPECT_FALSE(Item->isChecked());
    EXPECT_FALSE(Panel()->isVisible());

    Item->trigger();
    ASSERT_TRUE(Form->Session->Relay.Active());
    const quint16 Port = Form->Session->Relay.Port();
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Panel()->text(), QString("Sharing on port %1: 0 reading").arg(Port));
    QTcpSocket Reader;
    Reader.connectToHost(QHostAddress::LocalHost, Port);
    EXPECT_TRUE(WaitFor([&] { return Panel()->text().endsWith(": 1 reading"); }))
        << Panel()->text().toStdString();
    Reader.disconnectFromHost();
    EXPECT_TRUE(WaitFor([&] { return Panel()->text().endsWith(": 0 reading"); }));

    // Shared again when the tool starts, until the item is switched off.
    ReopenSharing();
    EXPECT_TRUE(Find<QAction>("miShareData")->isChecked());
    EXPECT_TRUE(Form->Session->Relay.Active());
    Find<QAction>("miShareData")->trigger();
    EXPECT_FALSE(Form->Session->Relay.Active());
    EXPECT_FALSE(Panel()->isVisible());
    ReopenSharing();
    EXPECT_FALSE(Find<QAction>("miShareData")->isChecked());
    EXPECT_FALSE(Form->Session->Relay.Active());
}

TEST_F(ShareTest, DroppedReaderIsNamedAndATakenPortReported) {
    OpenSharing();
    Find<QAction>("miShareData")->trigger();
    Q_EMIT Form->Session->Relay.ClientDropped("127.0.0.1:40000");
    EXPECT_TRUE(Panel()->text().endsWith("; 127.0.0.1:40000 stopped reading and was dropped"))
        << Panel()->text().toStdString();

    QTcpServer Taken;
    ASSERT_TRUE(Taken.listen(QHostAddress::LocalHost, 0));
    Form.reset();
    QSettings("Keelworks", "HNXConfig3").setValue("ShareData", false);
    OpenSharing(Taken.serverPort());
    Find<QAction>("miShareData")->trigger();
    EXPECT_FALSE(Find<QAction>("miShareData")->isChecked());
    EXPECT_FALSE(Form->Session->Relay.Active());
    ASSERT_FALSE(Dialogs.Messages.isEmpty());
    EXPECT_TRUE(Dialogs.Messages.last().contains(QString::number(Taken.serverPort())))
        << Dialogs.Messages.last().toStdString();
}

} // namespace
