// Table edits the multiplexer does not hold yet: marked on the tab and its Store button, and
// never dropped by a readout, a load, a disconnection or closing without asking first.

#include "TablesFixture.h"

#include <QAction>
#include <functional>

namespace {

class UnstoredTest : public TablesTest {
protected:
    QString RoutingCaption() const {
        return Form->PageControl->tabText(Form->PageControl->indexOf(Form->tabRouting));
    }
    bool ReadoutDone() const {
        return Form->Session->RXState == stNormal && Find<QWidget>("cbModeIn2")->isEnabled();
    }
};

TEST_F(UnstoredTest, AnUnstoredTableIsMarkedAndNothingLosesItWithoutAsking) {
    Start(siUSB, true);
    const qsizetype Rows = Config().RoutingTable.size();
    EXPECT_EQ(RoutingCaption(), "Routing");
    EXPECT_EQ(Tables().btnRouteStore->text(), "Store");
    // A row as a capture adds it.
    ASSERT_EQ(Config().RouteAdd("IIMWV", 0x01, 0, 0x01, 0, 255), 0);
    EXPECT_EQ(RoutingCaption(), "Routing (not stored)");
    EXPECT_EQ(Tables().btnRouteStore->text(), "Store*");

    // Each way of losing the row asks; Cancel leaves everything as it was.
    Dialogs.StoreAnswer = TUserDialogs::scCancel;
    const struct {
        const char* Way;
        std::function<void()> Do;
    } Ways[] = {
        {"Read Configuration", [&] { Form->btnReadConfig->click(); }},
        {"Load", [&] { Form->miLoad->trigger(); }},
        {"Disconnect", [&] { Form->btnConnect->click(); }},
        {"Exit", [&] { Form->miExit->trigger(); }},
        {"the frame's close button", [&] { Form->close(); }},
    };
    for (const auto& W : Ways) {
        SCOPED_TRACE(W.Way);
        Dialogs.Questions.clear();
        Sim->ClearTranscript();
        W.Do();
        EXPECT_EQ(Dialogs.Questions,
                  QStringList{"Unstored changes: Changes to these tables are not stored in the "
                              "multiplexer yet:\rRouting\r\rStore them first?"});
        EXPECT_TRUE(Form->isVisible());
        EXPECT_TRUE(Form->Session->Connected());
        EXPECT_TRUE(Dialogs.FilterIndexes.isEmpty()); // no file was asked for
        EXPECT_EQ(Config().RoutingTable.size(), Rows + 1);
        EXPECT_EQ(RoutingCaption(), "Routing (not stored)");
    }
    EXPECT_TRUE(Sent().isEmpty()) << Sent().join('|').toStdString();

    // Store: the table goes to the device, then the readout.
    Dialogs.StoreAnswer = TUserDialogs::scStore;
    Sim->ClearTranscript();
    Form->btnReadConfig->click();
    ASSERT_TRUE(WaitFor([&] { return ReadoutDone(); }, ReadoutTimeOutMs));
    EXPECT_EQ(Sent().value(0), "$PKWMRTE,C,DELETE");
    EXPECT_TRUE(Sent().contains("$PKWMCFQ"));
    EXPECT_EQ(Sim->Config().Routes.size(), Rows + 1);
    EXPECT_EQ(Config().RoutingTable.size(), Rows + 1);
    EXPECT_EQ(RoutingCaption(), "Routing");
    EXPECT_EQ(Tables().btnRouteStore->text(), "Store");

    // Discard: the readout replaces the edit, and the mark goes with it.
    Press("btnRouteAdd");
    EXPECT_EQ(RoutingCaption(), "Routing (not stored)");
    Dialogs.StoreAnswer = TUserDialogs::scDiscard;
    Form->btnReadConfig->click();
    ASSERT_TRUE(WaitFor([&] { return ReadoutDone(); }, ReadoutTimeOutMs));
    EXPECT_EQ(Config().RoutingTable.size(), Rows + 1);
    EXPECT_EQ(RoutingCaption(), "Routing");

    // Stored with its own button: nothing to ask when the window closes.
    Press("btnRouteAdd");
    Press("btnRouteStore");
    EXPECT_EQ(RoutingCaption(), "Routing");
    Dialogs.Questions.clear();
    Form->close();
    EXPECT_TRUE(Dialogs.Questions.isEmpty());
    EXPECT_FALSE(Form->isVisible());
}

} // namespace
