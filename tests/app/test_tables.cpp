// The routing, Modbus and AIS MOB editors against hnxsim: keyboard editing through the
// views, refused values, capture from live tagged traffic, and each store as the simulator
// received it.

#include "TablesFixture.h"

namespace {

// Options: TAG blocks on (bit 5), the AIS MOB tab (bit 9); Modbus master shows its tab.
QByteArray TablesProfile() {
    return TabsTest::Profile({{"Options", "00002324"}, {"Mode", "1"}});
}

constexpr int CaptureTimeOutMs = 20000;

} // namespace

TEST_F(TablesTest, RoutingEntryEditedWithTheKeyboard) {
    StartEmpty(siUSB, true);
    TRouteGrid* g = Tables().RouteGrid();
    ASSERT_TRUE(g);
    Press("btnRouteAdd");
    Press("btnRouteAdd");
    ASSERT_EQ(g->model()->rowCount(), 2);

    // Enter edits, Up commits; lower case is taken as upper.
    TypeInto(g, 0, TRouteGridModel::rcSentence, "gprmc", Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_TRUE(TakeMessages().isEmpty()) << Dialogs.Messages.join("|").toStdString();
    EXPECT_EQ(Config().RoutingTable[0].Address, "GPRMC");
    TypeInto(g, 0, TRouteGridModel::rcDiv, "12", Qt::Key_Down);
    EXPECT_EQ(Config().RoutingTable[0].Divisor, 12);
    TypeInto(g, 0, TRouteGridModel::rcDiv, "");
    EXPECT_EQ(Config().RoutingTable[0].Divisor, 0);
    // Escape leaves the value as it was.
    TypeInto(g, 0, TRouteGridModel::rcSentence, "IIHDG", Qt::Key_Escape);
    EXPECT_EQ(Config().RoutingTable[0].Address, "GPRMC");

    // Space ticks the current check box; arrows move between them.
    Goto(g, 0, TRouteGridModel::rcIn1);
    Key(Qt::Key_Space);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    Goto(g, 0, TRouteGridModel::rcOutPC);
    Key(Qt::Key_Space);
    EXPECT_EQ(Config().RoutingTable[0].Inputs, 0x05);
    EXPECT_EQ(Config().RoutingTable[0].Route, 0x20);

    // Typing starts editing at once.
    Goto(g, 1, TRouteGridModel::rcSentence);
    Keys("wimwv");
    Key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Config().RoutingTable[1].Address, "WIMWV");

    // The row number selects the entry: Delete is offered and the Delete key removes it.
    EXPECT_FALSE(Find<QPushButton>("btnRouteDel")->isEnabled());
    g->SelectEntry(0);
    EXPECT_TRUE(Find<QPushButton>("btnRouteDel")->isEnabled());
    Key(Qt::Key_Delete);
    ASSERT_EQ(Config().RoutingTable.size(), 1);
    EXPECT_EQ(Config().RoutingTable[0].Address, "WIMWV");
    Goto(g, 0, TRouteGridModel::rcDiv);
    QTest::keyClick(g, Qt::Key_Space, Qt::ShiftModifier);
    Press("btnRouteDel");
    EXPECT_TRUE(Config().RoutingTable.isEmpty());
    EXPECT_EQ(g->model()->rowCount(), 0);
    EXPECT_FALSE(Find<QPushButton>("btnRouteDel")->isEnabled());
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(TablesTest, RoutingDeviceColumnFollowsTheNmea2000Input) {
    StartEmpty(siUSB, true);
    TRouteGrid* g = Tables().RouteGrid();
    const TDeviceInfo* d = Form->Session->N2KDeviceList.Devices().value(0);
    ASSERT_TRUE(d);
    ASSERT_EQ(Config().RouteAdd("WIMWV", 0x80, 0, 0x30, d->Name, d->SA), 0);
    const QModelIndex device = g->model()->index(0, TRouteGridModel::rcDevice);
    EXPECT_FALSE(g->isColumnHidden(TRouteGridModel::rcDevice));
    EXPECT_EQ(device.data().toString(), QString::fromLatin1(d->ModelID));

    // Delete in the Device column removes the device but keeps the NMEA 2000 input.
    Goto(g, 0, TRouteGridModel::rcDevice);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Config().RoutingTable[0].Name, 0u);
    EXPECT_EQ(Config().RoutingTable[0].SA, 255);
    EXPECT_EQ(Config().RoutingTable[0].Inputs, 0x80);

    // Enter on the Device cell chooses in the device list window.
    const auto& devices = Form->Session->N2KDeviceList.Devices();
    int windRow = -1;
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i]->SA == 105) windRow = i;
    ASSERT_GE(windRow, 0);
    const TDeviceInfo* wind = devices[windRow];
    Config().RoutingTable[0].Inputs = 0;
    WhenModal([&](QWidget*) {
        TN2KGrid* list = Form->N2KDeviceListForm().N2KGrid;
        Q_EMIT list->doubleClicked(list->model()->index(windRow, 1));
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(Config().RoutingTable[0].Name, wind->Name);
    EXPECT_EQ(Config().RoutingTable[0].SA, 105);
    EXPECT_EQ(Config().RoutingTable[0].Inputs, 0x80);
    EXPECT_EQ(device.data().toString(), "WS320 Wind Sensor");

    // Clearing the NMEA 2000 input unties the entry from its device.
    Goto(g, 0, TRouteGridModel::rcN2K);
    Key(Qt::Key_Space);
    EXPECT_EQ(Config().RoutingTable[0].Name, 0u);
    EXPECT_EQ(Config().RoutingTable[0].SA, 255);
}

// The grids are made when a table tab is first shown: the first showing holds the table and
// the flags that the readout set while no grid was there.
TEST_F(TablesTest, ATableTabShownTheFirstTimeShowsItsTable) {
    StartEmpty(siUSB, false, TablesProfile());
    ASSERT_EQ(Config().RouteAdd("GPRMC", 0, 0, 0, 0, 255), 0);
    ASSERT_EQ(Config().RouteAdd("GPGGA", 0, 0, 0, 0, 255), 0);
    Form->PageControl->setCurrentWidget(Form->tabRouting);
    auto* g = Form->tabRouting->findChild<TRouteGrid*>();
    ASSERT_TRUE(g);
    EXPECT_TRUE(WaitFor([&] { return g->isVisible(); }));
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->Flags(), 0);
    EXPECT_TRUE(g->isColumnHidden(TRouteGridModel::rcN2K));
}

TEST_F(TablesTest, FlagsFollowTheModelAndItsSettings) {
    // USB model without NMEA 2000; AIS MOB on takes input 4, Modbus master takes output 2.
    StartEmpty(siUSB, false, TablesProfile());
    TRouteGrid* g = Tables().RouteGrid();
    EXPECT_TRUE(g->isColumnHidden(TRouteGridModel::rcN2K));
    EXPECT_TRUE(g->isColumnHidden(TRouteGridModel::rcDevice));
    EXPECT_EQ(g->Flags(), 0);
    ASSERT_EQ(Config().RouteAdd("GPRMC", 0, 0, 0, 0, 255), 0);
    // A check box the multiplexer does not offer is not shown and cannot be ticked.
    for (int c : {TRouteGridModel::rcIn4, TRouteGridModel::rcOut2, TRouteGridModel::rcOutST,
                  TRouteGridModel::rcOutW}) {
        const QModelIndex i = g->model()->index(0, c);
        EXPECT_FALSE(i.data(Qt::CheckStateRole).isValid()) << c;
        g->model()->setData(i, Qt::Checked, Qt::CheckStateRole);
    }
    EXPECT_EQ(Config().RoutingTable[0].Inputs, 0);
    EXPECT_EQ(Config().RoutingTable[0].Route, 0);

    StartEmpty(siWiFi, true);
    g = Tables().RouteGrid();
    EXPECT_EQ(g->Flags(), FlagBit(gfN2K) | FlagBit(gfOut2) | FlagBit(gfIn4) | FlagBit(gfWiFi));
    EXPECT_FALSE(g->isColumnHidden(TRouteGridModel::rcDevice));
    // Disconnected: only output 2 remains.
    Form->Session->Disconnect();
    EXPECT_EQ(g->Flags(), FlagBit(gfOut2));
}

// A typed value as one row: the grid, the cell, the text, and then either the message that
// refuses it or the value the entry holds afterwards.
struct TTypedValue {
    const char* Grid; // "Route", "Modbus", "Mob"
    int Column;
    const char* Text;
    const char* Message; // empty: accepted
    std::function<bool(const TMuxConfig&)> Stored;
};

TEST_F(TablesTest, TypedValuesAreStoredOrRefusedWithTheirRange) {
    StartEmpty(siUSB, true, TablesProfile());
    Press("btnRouteAdd");
    Press("btnModbusAdd");
    Press("btnMobAdd");
    using R = TRouteGridModel;
    using M = TModbusGridModel;
    const TTypedValue Rows[] = {
        {"Route", R::rcSentence, "gpgga", "",
         [](auto& C) { return C.RoutingTable[0].Address == "GPGGA"; }},
        {"Route", R::rcDiv, "99", "", [](auto& C) { return C.RoutingTable[0].Divisor == 99; }},
        {"Modbus", M::mcSlave, "300", "Slave \"300\" is not 0..255.",
         [](auto& C) { return C.ModbusTable[0].Slave == 0; }},
        {"Modbus", M::mcSlave, "247", "", [](auto& C) { return C.ModbusTable[0].Slave == 247; }},
        {"Modbus", M::mcReg, "70000", "Register \"70000\" is not 0..65535.",
         [](auto& C) { return C.ModbusTable[0].Reg == 0; }},
        {"Modbus", M::mcReg, "65535", "", [](auto& C) { return C.ModbusTable[0].Reg == 65535; }},
        {"Modbus", M::mcPrec, "3", "", [](auto& C) { return C.ModbusTable[0].Prec == 3; }},
        {"Modbus", M::mcXdrType, "p", "", [](auto& C) { return C.ModbusTable[0].XdrType == 'P'; }},
        {"Modbus", M::mcXdrUnit, "b", "", [](auto& C) { return C.ModbusTable[0].XdrUnit == 'b'; }},
        {"Modbus", M::mcXdrID, "ENG,1",
         "Transducer ID \"ENG,1\" holds a character that a sentence cannot carry.",
         [](auto& C) { return C.ModbusTable[0].XdrID.isEmpty(); }},
        {"Modbus", M::mcXdrID, "ENGINE ROOM TEMP", "",
         [](auto& C) { return C.ModbusTable[0].XdrID == "ENGINE ROOM TEM"; }},
        {"Mob", TMobGridModel::mcMMSI, "97012345", "MMSI \"97012345\" is not 9 digits.",
         [](auto& C) { return C.MOBTable[0].MMSI.isEmpty(); }},
        {"Mob", TMobGridModel::mcMMSI, "970123456", "",
         [](auto& C) { return C.MOBTable[0].MMSI == "970123456"; }},
    };
    for (const TTypedValue& row : Rows) {
        SCOPED_TRACE(std::string(row.Grid) + " " + row.Text);
        TBaseGrid* g = QString(row.Grid) == "Route" ? static_cast<TBaseGrid*>(Tables().RouteGrid())
                       : QString(row.Grid) == "Modbus"
                           ? static_cast<TBaseGrid*>(Tables().ModbusGrid())
                           : static_cast<TBaseGrid*>(Tables().MobGrid());
        TypeInto(g, 0, row.Column, row.Text);
        if (*row.Message) {
            // Refused: the text stays in its editor with the reason, for correction.
            auto* Editor =
                qobject_cast<QLineEdit*>(g->indexWidget(g->model()->index(0, row.Column)));
            ASSERT_TRUE(Editor) << "the refused text's editor closed";
            EXPECT_EQ(Editor->text().toUpper(), QString(row.Text).toUpper());
            EXPECT_EQ(Editor->toolTip(), row.Message);
            EXPECT_TRUE(Editor->hasFocus());
            EXPECT_TRUE(TakeMessages().isEmpty());
            Key(Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_FALSE(g->indexWidget(g->model()->index(0, row.Column)));
        } else {
            QCoreApplication::processEvents();
            EXPECT_TRUE(TakeMessages().isEmpty());
        }
        EXPECT_TRUE(row.Stored(Config()));
    }
}

TEST_F(TablesTest, ModbusListsAndWordOrder) {
    StartEmpty(siUSB, true, TablesProfile());
    Press("btnModbusAdd");
    TModbusGrid* g = Tables().ModbusGrid();
    const QModelIndex rev = g->model()->index(0, TModbusGridModel::mcRev);
    // A 16-bit type has no word order to reverse.
    EXPECT_FALSE(rev.data(Qt::CheckStateRole).isValid());
    // The data type list: Enter opens it, Down picks the next type, Enter closes it.
    Goto(g, 0, TModbusGridModel::mcDType);
    Key(Qt::Key_Return);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(Config().ModbusTable[0].DType, 'L');
    Goto(g, 0, TModbusGridModel::mcRev);
    Key(Qt::Key_Space);
    EXPECT_EQ(Config().ModbusTable[0].Rev, 1);
    // Back to a 16-bit type: the word order is kept for later and stored as it is.
    Goto(g, 0, TModbusGridModel::mcRType);
    Key(Qt::Key_Return);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(Config().ModbusTable[0].RType, 'I');
    Config().ModbusTable[0].DType = 'U';
    EXPECT_EQ(Config().ModbusTable[0].Rev, 1);
    EXPECT_EQ(g->model()->index(0, TModbusGridModel::mcStatus).data().toString(), "?");
}

TEST_F(TablesTest, CaptureFillsTheTableFromLiveTaggedTraffic) {
    StartEmpty(siUSB, true, TablesProfile());
    auto* capture = Find<QPushButton>("btnRouteCapture");
    Sim->SetLiveRate(200);
    Press("btnRouteCapture");
    EXPECT_EQ(Form->Session->RXState, stCapture);
    EXPECT_EQ(capture->text(), "Stop");
    EXPECT_TRUE(capture->isEnabled());
    for (const char* off : {"btnRouteAdd", "btnRouteStore", "btnRouteClear", "btnReadConfig",
                            "cbModeFilter", "btnModbusStore", "cbModeIn1"})
        EXPECT_FALSE(Find<QWidget>(off)->isEnabled()) << off;

    // Inputs 1 to 3 and the three NMEA 2000 senders of the simulator.
    auto Has = [this](const QByteArray& Address, uint16_t Inputs, uint8_t SA) {
        for (const TRoute& r : Config().RoutingTable)
            if (r.Address == Address && r.Inputs == Inputs && r.SA == SA) return true;
        return false;
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            return Has("GPRMC", 0x01, 255) && Has("WIMWV", 0x04, 255) && Has("HCHDG", 0x02, 255) &&
                   Has("GPGLL", 0x80, 1) && Has("SDDBT", 0x80, 35) && Has("WIMWD", 0x80, 105);
        },
        CaptureTimeOutMs))
        << [&] {
               std::string s;
               for (const TRoute& r : Config().RoutingTable)
                   s += r.Address.toStdString() + "/" + std::to_string(r.Inputs) + "/" +
                        std::to_string(r.SA) + " ";
               return s;
           }();
    Press("btnRouteCapture");
    Sim->SetLiveRate(0);
    EXPECT_EQ(Form->Session->RXState, stNormal);
    EXPECT_EQ(capture->text(), "Capture");
    EXPECT_TRUE(Find<QWidget>("btnRouteAdd")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("btnReadConfig")->isEnabled());

    // The grid follows the table; every entry goes to WiFi and host, and the NMEA 2000 ones
    // carry the NAME the device list recorded for their address.
    TRouteGrid* g = Tables().RouteGrid();
    EXPECT_EQ(g->model()->rowCount(), Config().RoutingTable.size());
    for (const TRoute& r : Config().RoutingTable) {
        SCOPED_TRACE(r.Address.toStdString());
        EXPECT_EQ(r.Route, 0x30);
        EXPECT_EQ(r.Name, r.SA == 255 ? 0 : Form->Session->N2KDeviceList.DeviceTable(r.SA).Name);
    }
    // Nothing went to the multiplexer.
    for (const QByteArray& line : Sent())
        EXPECT_FALSE(line.startsWith("$PKWMRTE")) << line.toStdString();
}

TEST_F(TablesTest, StoresAsTheSimulatorReceivesThem) {
    StartEmpty(siUSB, true, TablesProfile());
    ASSERT_EQ(Config().RouteAdd("GPRMC", 0x01, 0, 0x30, 0, 255), 0);
    ASSERT_EQ(Config().RouteAdd("WIMWV", 0x80, 2, 0x21, 0x00A0B0C0D0E0F001ull, 35), 0);
    ASSERT_EQ(Config().ModbusAdd(1, 100, 'H', 'I', 0, 1, 'P', 'B', "ENG", 0), 0);
    ASSERT_EQ(Config().ModbusAdd(0, 0, 'H', 'I', 0, 0, 0, 0, {}, 0), 0);
    ASSERT_EQ(Config().MobAdd("970123456", 'V'), 0);
    ASSERT_EQ(Config().MobAdd("", 'V'), 0);
    ASSERT_EQ(Config().MobAdd("970654321", 'V'), 0);
    Sim->ClearTranscript();

    Press("btnRouteStore");
    EXPECT_EQ(Sent(),
              (QList<QByteArray>{"$PKWMRTE,C,DELETE", "$PKWMRTE,C,GPRMC,01,0,30,0000000000000000",
                                 "$PKWMRTE,C,WIMWV,80,2,21,00A0B0C0D0E0F001"}));
    Sim->ClearTranscript();
    Press("btnModbusStore");
    EXPECT_EQ(Sent(), (QList<QByteArray>{"$PKWMMB,C,DELETE", "$PKWMMB,C,X,1,100,H,I,,1,P,B,ENG",
                                         "$PKWMMB,C,X,0,0,H,I,,0,,,"}));
    // The statuses wait for the multiplexer's next report.
    EXPECT_EQ(
        Tables().ModbusGrid()->model()->index(0, TModbusGridModel::mcStatus).data().toString(),
        "?");
    Sim->ClearTranscript();
    Press("btnMobStore");
    ASSERT_TRUE(WaitFor([&] { return Sent().size() >= 3; }));
    EXPECT_EQ(Sent(), (QList<QByteArray>{"$PKWMMOB,C,DELETE", "$PKWMMOB,C,970123456",
                                         "$PKWMMOB,C,970654321"}));
    // The entry without an MMSI was left out, and said so.
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages.isEmpty(); }));
    EXPECT_EQ(TakeMessages(),
              QStringList{"AIS MOB table entry 2 not stored: the MMSI needs 9 digits."});
    const TSimConfig stored = Sim->Config();
    EXPECT_EQ(stored.Routes.size(), 2);
    EXPECT_EQ(stored.Mobs.size(), 2);

    // Read back, the device's tables are the window's.
    const QList<TRoute> routes = Config().RoutingTable;
    Press("btnReadConfig");
    ASSERT_TRUE(WaitFor(
        [&] {
            return Form->Session->RXState == stNormal &&
                   Config().RoutingTable.size() == routes.size();
        },
        ReadoutTimeOutMs));
    for (qsizetype i = 0; i < routes.size(); ++i) {
        EXPECT_EQ(Config().RoutingTable[i].Address, routes[i].Address);
        EXPECT_EQ(Config().RoutingTable[i].Inputs, routes[i].Inputs);
        EXPECT_EQ(Config().RoutingTable[i].Divisor, routes[i].Divisor);
        EXPECT_EQ(Config().RoutingTable[i].Route, routes[i].Route);
        EXPECT_EQ(Config().RoutingTable[i].Name, routes[i].Name);
    }
    ASSERT_EQ(Config().ModbusTable.size(), 2);
    EXPECT_EQ(Config().ModbusTable[0].XdrID, "ENG");
    EXPECT_EQ(Tables().RouteGrid()->model()->rowCount(), 2);
    EXPECT_EQ(Tables().MobGrid()->model()->rowCount(), 2);
}

TEST_F(TablesTest, FullTablesSaySo) {
    StartEmpty(siUSB, true, TablesProfile());
    for (int i = 0; i < TMuxConfig::MaxMobs; ++i)
        Press("btnMobAdd");
    EXPECT_TRUE(TakeMessages().isEmpty());
    Press("btnMobAdd");
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages.isEmpty(); }));
    EXPECT_EQ(TakeMessages(), QStringList{"MOB table is full"});
    EXPECT_EQ(Tables().MobGrid()->model()->rowCount(), TMuxConfig::MaxMobs);
    Press("btnMobClear");
    EXPECT_EQ(Tables().MobGrid()->model()->rowCount(), 0);
}
