// The NMEA 2000 device list and device information windows against hnxsim's network:
// what they show, what they refuse, and the commands that move a device.

#include "TabsFixture.h"
#include "n2k/N2KForm.h"
#include "n2k/N2KGrid.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// The grid's rows as "SA model manufacturer DI SI".
QStringList Rows(TN2KGrid* Grid) {
    QStringList Out;
    TN2KGridModel* M = Grid->GridModel();
    for (int r = 0; r < M->rowCount(); ++r) {
        auto Cell = [&](int c) { return M->data(M->index(r, c), Qt::DisplayRole).toString(); };
        // Columns 5, 1, 0, 6 and 7 are read in that order to build the text the comment above
        // describes.
        Out << QString("%1 %2 %3 %4 %5").arg(Cell(5), Cell(1), Cell(0), Cell(6), Cell(7));
    }
    // Sorted, so the expected lists do not depend on the order in which the scan found the
    // devices.
    Out.sort();
    return Out;
}

} // namespace

class N2KWindowsTest : public TabsTest {
protected:
    // Starts a USB session and takes both windows from it. The ASSERT only leaves this helper, so
    // callers must stop on a failure themselves.
    void StartN2K() {
        Start(siUSB, true);
        // Stops here when Start failed, so the form pointers below are never read from a session
        // that did not start.
        ASSERT_FALSE(HasFailure());
        ListForm = &Form->N2KDeviceListForm();
        ASSERT_TRUE(ListForm);
        // The information window belongs to the list window, so both pointers refer to the same
        // pair of windows for the whole test.
        InfoForm = ListForm->N2KDeviceInfoForm;
    }
    bool ScanDone() const { return Form->Session->N2KDeviceList.ScanState() == scIdle; }
    // Returns the first index in the session's device list whose source address is SA, or -1. The
    // tests also use this index as the grid row, so they rely on the grid keeping the list's
    // order.
    int DeviceAt(int SA) const {
        const auto& Devices = Form->Session->N2KDeviceList.Devices();
        for (int i = 0; i < Devices.size(); ++i)
            if (Devices[i]->SA == SA) return i;
        return -1;
    }

    // The upper bound for one full scan, including the product info requests, on a loaded machine.
    static constexpr int ScanTimeOutMs = 20000;
    TN2KDeviceListForm* ListForm = nullptr;
    TN2KDeviceInfoForm* InfoForm = nullptr;
};

TEST_F(N2KWindowsTest, TheDeviceListButtonShowsTheNetworkWithManufacturers) {
    StartN2K();
    // The button opens the window modally for viewing.
    bool Opened = false;
    // Runs once the list window is open modally. It checks the window and closes it with Cancel,
    // so the click below can return.
    WhenModal([&](QWidget* W) {
        Opened = W == ListForm;
        EXPECT_TRUE(ListForm->btnOK->isHidden());
        EXPECT_EQ(ListForm->btnCancel->text(), "Close");
        EXPECT_TRUE(ListForm->btnInfo->isEnabled());
        EXPECT_EQ(ListForm->lblMessage->text(), "Device count: 5");
        EXPECT_EQ(ListForm->N2KGrid->CurrentDevice(), 0);
        ListForm->btnCancel->click();
    });
    Find<QPushButton>("btnShowN2KDevices")->click();
    EXPECT_TRUE(Opened);
    EXPECT_EQ(Rows(ListForm->N2KGrid),
              (QStringList{"1 GPS200 Maretron 0 0", "105 WS320 Wind Sensor B & G 0 0",
                           "12 Chart Plotter 9 Garmin 0 0", "200 Precision-9 Compass Navico 0 0",
                           "35 DST810 Airmar 0 0"}));

    // Opened with an empty list it scans, and says so as the scan goes on.
    Form->Session->N2KDeviceList.Clear();
    // Keeps each message only when it differs from the last one kept. This gives the sequence the
    // label went through during the scan, without repeats from every device change.
    QStringList Texts;
    QObject::connect(&Form->Session->N2KDeviceList, &TN2KDeviceList::DeviceChange, ListForm, [&] {
        if (Texts.isEmpty() || Texts.last() != ListForm->lblMessage->text())
            Texts << ListForm->lblMessage->text();
    });
    // With no options and shown without a modal loop, the scan of the empty list runs while the
    // test waits below.
    ListForm->Prepare(0, 0);
    ListForm->show();
    EXPECT_EQ(ListForm->lblMessage->text(), "Scanning NMEA 2000 network...");
    EXPECT_FALSE(ListForm->btnInfo->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return ScanDone(); }, ScanTimeOutMs));
    EXPECT_EQ(Texts.first(), "Scanning NMEA 2000 network...");
    EXPECT_TRUE(Texts.contains("Retrieving Product info (1)..."));
    EXPECT_EQ(Texts.last(), "Device count: 5");
    EXPECT_TRUE(ListForm->btnInfo->isEnabled());
    ListForm->reject();
    Form->close();
}

TEST_F(N2KWindowsTest, ChoosingKeepsTheDeviceWhateverItsInstances) {
    StartN2K();
    const int Gps = DeviceAt(1);
    ASSERT_GE(Gps, 0);
    const TName Listed = Form->Session->N2KDeviceList.Devices()[Gps]->Name;
    // The NAME passed has its device and system instances replaced with 7 and 3. The GPS with
    // source address 1 must still be the one selected.
    ListForm->Prepare(TN2KDeviceListForm::OptSelect, WithInstances(Listed, 7, 3));
    EXPECT_FALSE(ListForm->btnOK->isHidden());
    EXPECT_EQ(ListForm->btnCancel->text(), "Cancel");
    ASSERT_TRUE(ListForm->GetSelectedDevice());
    EXPECT_EQ(ListForm->GetSelectedDevice()->SA, 1);

    // A data-source label chooses through the window and sends the choice.
    Select("cbRotWindSrc", 5);
    const int Wind = DeviceAt(105);
    const TName WindName = Form->Session->N2KDeviceList.Devices()[Wind]->Name;
    // Cleared, so Sent() holds only the command that this choice produces.
    Sim->ClearTranscript();
    WhenModal([&](QWidget*) {
        TN2KGrid* Grid = ListForm->N2KGrid;
        // A double click on the wind sensor's row chooses it and closes the modal list.
        Q_EMIT Grid->doubleClicked(Grid->model()->index(Wind, 1));
    });
    auto* Label = Find<QLabel>("lblN2kRotWindSrc");
    QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A left button release on the label opens the device list for choosing.
    QCoreApplication::sendEvent(Label, &Release);
    EXPECT_TRUE(WaitFor([&] { return !Sent().isEmpty(); }));
    EXPECT_EQ(Sent(), QList<QByteArray>{"$PKWMDS,C,2,N," + NameText(WindName)});
    EXPECT_EQ(Label->text(), "WS320 Wind Sensor");
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join('|').toStdString();
    Form->close();
}

TEST_F(N2KWindowsTest, TheInformationWindowShowsUnknownFieldsAsNotAvailable) {
    StartN2K();
    TDeviceInfo D;
    D.SA = 9;
    // The manufacturer is named from this NAME alone; the instances 4 and 2 are set into it.
    D.Name = WithInstances(0x8000000000000000ull | (137ull << 21), 4, 2);
    D.ModelID = "Odd Device";
    // 0xFFFF, certification level 2 and LEN 255 must each show as n/a.
    D.ProductCode = 0xFFFF;
    D.CertLvl = 2;
    D.LEN = 255;
    InfoForm->Fill(D);
    EXPECT_EQ(InfoForm->lblManufacturer->text(), "Maretron");
    EXPECT_EQ(InfoForm->lblProductCode->text(), "n/a");
    EXPECT_EQ(InfoForm->lblCertLvl->text(), "n/a");
    EXPECT_EQ(InfoForm->lblLEN->text(), "n/a");
    EXPECT_EQ(InfoForm->edtSA->text(), "9");
    EXPECT_EQ(InfoForm->edtDI->text(), "4");
    EXPECT_EQ(InfoForm->edtSI->text(), "2");
    // LEN 3 shows as 150 mA, which is 50 mA per unit. In the grid below, the same factor makes LEN
    // 255 show as 12750 instead of n/a.
    D.ProductCode = 1431, D.CertLvl = 1, D.LEN = 3;
    InfoForm->Fill(D);
    EXPECT_EQ(InfoForm->lblProductCode->text(), "1431");
    EXPECT_EQ(InfoForm->lblCertLvl->text(), "B");
    EXPECT_EQ(InfoForm->lblLEN->text(), "150 mA");
    // The model is built directly on the device list, to ask for one cell's text without a grid.
    TN2KGridModel Model(Form->Session->N2KDeviceList);
    D.LEN = 255;
    EXPECT_EQ(Model.CellText(D, 4), "12750");
    Form->close();
}

// Each row: the three fields as typed, and the message, or the accepted values.
TEST_F(N2KWindowsTest, NumbersThatDoNotFitAreRefusedWithTheirRange) {
    StartN2K();
    struct TRow {
        const char *SA, *DI, *SI;
        const char* Message; // null: accepted
        int AcceptedSA = 0, AcceptedDI = 0, AcceptedSI = 0;
    };
    const TRow Table[] = {
        {"251", "255", "15", nullptr, 251, 255, 15},
        {"0", "0", "0", nullptr, 0, 0, 0},
        {"252", "0", "0", "Illegal Source Address entered (0..251)"},
        {"300", "0", "0", "Illegal Source Address entered (0..251)"},
        {"10", "300", "0", "Illegal Device Instance entered (0..255)"},
        {"10", "256", "0", "Illegal Device Instance entered (0..255)"},
        {"10", "0", "16", "Illegal System Instance entered (0..15)"},
        {"", "0", "0", "'' is not a valid integer value"},
        {"10", "", "0", "'' is not a valid integer value"},
    };
    for (const TRow& Row : Table) {
        SCOPED_TRACE(std::string(Row.SA) + "/" + Row.DI + "/" + Row.SI);
        Dialogs.Messages.clear();
        // 99 serves as a marker. A refused form must leave SA, DI and SI as they were, while an
        // accepted one overwrites them.
        InfoForm->SA = InfoForm->DI = InfoForm->SI = 99;
        InfoForm->edtSA->setText(Row.SA);
        InfoForm->edtDI->setText(Row.DI);
        InfoForm->edtSI->setText(Row.SI);
        // FormCloseQuery returns whether the window may close. It takes the numbers only when all
        // three fit: SA 0..251, DI 0..255, SI 0..15. Empty text is refused as not an integer.
        const bool Accepted = InfoForm->FormCloseQuery();
        if (Row.Message) {
            EXPECT_FALSE(Accepted);
            EXPECT_EQ(Dialogs.Messages, QStringList{Row.Message});
            EXPECT_EQ(InfoForm->SA, 99); // nothing taken from a refused form
        } else {
            EXPECT_TRUE(Accepted);
            EXPECT_TRUE(Dialogs.Messages.isEmpty());
            EXPECT_EQ(InfoForm->SA, Row.AcceptedSA);
            EXPECT_EQ(InfoForm->DI, Row.AcceptedDI);
            EXPECT_EQ(InfoForm->SI, Row.AcceptedSI);
        }
    }
    // Cancel also stays while a number does not fit.
    InfoForm->edtSA->setText("10");
    InfoForm->edtDI->setText("0");
    // Shown, so that the Cancel clicks below go through the same check: SI 16 keeps the window
    // open, and SI 0 lets it close.
    InfoForm->show();
    InfoForm->edtSI->setText("16");
    InfoForm->btnCancel->click();
    EXPECT_TRUE(InfoForm->isVisible());
    InfoForm->edtSI->setText("0");
    InfoForm->btnCancel->click();
    EXPECT_FALSE(InfoForm->isVisible());
    Form->close();
}

TEST_F(N2KWindowsTest, OnlyChangedValuesAreSent) {
    TDeviceInfo D;
    D.SA = 35;
    D.Name = 0xC0281A1A00ABCDEFull;
    const QByteArray NC = "$PKWMNC,C," + NameText(D.Name) + ",40";
    struct TRow {
        int SA, DI, SI;
        QList<QByteArray> Sent;
    };
    // Unchanged values send nothing. A new SI or DI sends PKWMNI to the current address 35, with
    // the other instance taken from the NAME, for example 26 for DI in the second row. A new
    // address sends PKWMNC with 40. When both change, PKWMNC comes first, and PKWMNI is still
    // addressed to 35.
    const TRow Table[] = {
        {35, NameDevInstance(D.Name), NameSysInstance(D.Name), {}},
        {35, NameDevInstance(D.Name), 5, {"$PKWMNI,35,26,5"}},
        {35, 2, NameSysInstance(D.Name), {"$PKWMNI,35,2,0"}},
        {40, NameDevInstance(D.Name), NameSysInstance(D.Name), {NC}},
        {40, 2, 0, {NC, "$PKWMNI,35,2,0"}},
    };
    // SettingsCommands is static and needs no session, so these rows run without a simulator.
    for (const TRow& Row : Table)
        EXPECT_EQ(TN2KDeviceListForm::SettingsCommands(D, uint8_t(Row.SA), uint8_t(Row.DI),
                                                       uint8_t(Row.SI)),
                  Row.Sent)
            << Row.SA << "/" << Row.DI << "/" << Row.SI;
}

TEST_F(N2KWindowsTest, AMovedDeviceShowsAtItsNewAddressAfterARefresh) {
    StartN2K();
    ListForm->Prepare(0, 0);
    ListForm->show();
    const int Depth = DeviceAt(35);
    ASSERT_GE(Depth, 0);
    const TName Name = Form->Session->N2KDeviceList.Devices()[Depth]->Name;
    // The info button opens the information window on the current device, here the depth sounder
    // at address 35.
    ListForm->N2KGrid->SetCurrentDevice(Depth);
    Sim->ClearTranscript();
    WhenModal([&](QWidget* W) {
        EXPECT_EQ(W, InfoForm);
        EXPECT_EQ(InfoForm->lblModelID->text(), "DST810");
        InfoForm->edtSA->setText("40");
        InfoForm->edtDI->setText("2");
        InfoForm->btnOK->click();
    });
    ListForm->btnInfo->click();
    // Two commands are expected: the address change and then the device instance change.
    EXPECT_TRUE(WaitFor([&] { return Sent().size() >= 2; }));
    EXPECT_EQ(Sent(), (QList<QByteArray>{"$PKWMNC,C," + NameText(Name) + ",40", "$PKWMNI,35,2,0"}));
    // The moved device claims its new address: the idle list says there is news.
    EXPECT_TRUE(WaitFor(
        [&] {
            return ListForm->lblMessage->text() ==
                   "New NMEA 2000 device(s) detected, please refresh";
        },
        ScanTimeOutMs));
    // During the rescan, both Scan and Info stay disabled until the scan state is idle again.
    ListForm->btnScan->click();
    EXPECT_FALSE(ListForm->btnScan->isEnabled());
    EXPECT_FALSE(ListForm->btnInfo->isEnabled());
    ASSERT_TRUE(
        WaitFor([&] { return ScanDone() && ListForm->btnScan->isEnabled(); }, ScanTimeOutMs));
    EXPECT_TRUE(Rows(ListForm->N2KGrid).contains("40 DST810 Airmar 2 0"))
        << Rows(ListForm->N2KGrid).join('|').toStdString();
    // After the rescan, the old address 35 is no longer in the device list.
    EXPECT_EQ(DeviceAt(35), -1);
    ListForm->reject();
    Form->close();
}
