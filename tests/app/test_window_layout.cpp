// The window's controls, menus, panels and dialogs are where other code and tests look for
// them: by objectName, with their captions and initial states.

#include "WindowFixture.h"
#include "app/MonitorView.h"

#include "tools/Statistics.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>

namespace {

// The first matching cast wins. A line edit yields its current text, and any other kind of widget
// yields an empty string, so a caption expected for it fails.
QString CaptionOf(QWidget* W) {
    if (auto* B = qobject_cast<QAbstractButton*>(W)) return B->text();
    if (auto* G = qobject_cast<QGroupBox*>(W)) return G->title();
    if (auto* L = qobject_cast<QLabel*>(W)) return L->text();
    if (auto* E = qobject_cast<QLineEdit*>(W)) return E->text();
    return {};
}

TEST_F(WindowTest, ControlsCarryTheirNamesAndCaptions) {
    Open();
    const struct {
        const char* Name;
        const char* Caption;
    } Controls[] = {
        {"btnClear", "Clear"},
        {"chbNoScroll", "No Scroll"},
        {"chbTAGShow", "TAG Blocks"},
        {"gbHost", "Harbinet Connection"},
        {"lbHost", "Host:"},
        {"lbPort", "Port:"},
        {"edtMuxPort", "10110"},
        {"btnConnect", "Connect"},
        {"gbSendNmea", "Send NMEA"},
        {"btnSend", "Send"},
        {"btnClrHistory", "Clear"},
        {"btnReadConfig", "Read Configuration"},
        {"gbNMEAIn", "Input Settings"},
        {"gbNMEAOut", "Output Settings"},
        {"gbPriority", "Priority Control"},
        {"gbGenOptions", "General Options"},
        {"gbNmeaGen", "NMEA 0183 from SeaTalk"},
        {"chbTxZDA", "ZDA"},
        {"gbConversions", "NMEA 0183 Conversions"},
        {"gbN2KOptions", "Generate $MXPGN"},
        {"gbN2kDeviceSettings", "Device Settings"},
        {"btnShowN2KDevices", "Device List"},
        {"lblN2KInput", "NMEA 2000:"},
        {"lblAISMobEnabled", "AIS MOB Alarm mute input"},
        {"lblModbus", "Modbus"},
        {"chbCnvRevHdng", "Reverse Heading  (HDM/HDG/HDT/THS)"},
        {"btnRouteCapture", "Capture"},
        {"btnRouteDel", "Delete"},
        {"btnModbusStore", "Store"},
        {"btnMobAdd", "Add"},
        {"chbOptModbusError", "Enable Diagnostics"},
    };
    // The test stops at the first missing name because CaptionOf would be handed a null pointer.
    for (const auto& C : Controls) {
        auto* W = Find<QWidget>(C.Name);
        ASSERT_NE(W, nullptr) << C.Name;
        EXPECT_EQ(CaptionOf(W), C.Caption) << C.Name;
    }
    // These widgets are only required to exist under these names; their captions are not checked.
    for (const char* Name :
         {"NmeaView",      "cbViewFilter",   "ldOverflow1",    "ldOverflow2",  "cbPort",
          "edtMuxIP",      "cbSentence",     "ControlPanel",   "PageControl",  "StatusBar",
          "MainMenu",      "cbModeIn1",      "cbPrioIn4",      "cbPrioN2K",    "chbRouteN2KOut1",
          "edtTalkIDConv", "edtMbSlaveAddr", "lblMbSlaveAddr", "cbPrimHdgSrc", "lblN2kRotWindSrc"})
        EXPECT_NE(Find<QWidget>(Name), nullptr) << Name;

    // The expected title follows whatever GetAppVersion returns, so the test does not change when
    // the version does.
    EXPECT_EQ(Form->windowTitle(), "Harbinet-3 Configuration Tool V" + GetAppVersion());
    auto* Filter = Find<QComboBox>("cbViewFilter");
    QStringList Items;
    // The full item list is compared in order, so an added, dropped or reordered filter fails the
    // test.
    for (int i = 0; i < Filter->count(); ++i)
        Items << Filter->itemText(i);
    EXPECT_EQ(Items, QStringList({"All", "Input 1", "Input 2", "Input 3", "Input 4", "Conversions",
                                  "NMEA 2000", "Multiplexer"}));
    // The first entry, "All", is selected at start.
    EXPECT_EQ(Filter->currentIndex(), 0);
}

TEST_F(WindowTest, TabsInOrderWithTheModelDependentOnesHidden) {
    Open();
    auto* Pages = Find<QTabWidget>("PageControl");
    const QStringList Names = {"tabInputs", "tabOptions", "tabConversions", "tabRouting",
                               "tabModbus", "tabAISMob",  "tabNMEA2000"};
    const QStringList Captions = {
        "NMEA Inputs/Outputs", "Options",  "Conversions", "Routing", "Modbus",
        "AIS MOB Alarm",       "NMEA 2000"};
    // count() includes hidden tabs, so all seven names must be present even though three of them
    // are not shown.
    ASSERT_EQ(Pages->count(), Names.size());
    for (int i = 0; i < Names.size(); ++i) {
        EXPECT_EQ(Pages->widget(i)->objectName(), Names[i]);
        EXPECT_EQ(Pages->tabText(i), Captions[i]);
        // The last three tabs are expected hidden and the first four visible.
        const bool Hidden =
            Names[i] == "tabModbus" || Names[i] == "tabAISMob" || Names[i] == "tabNMEA2000";
        EXPECT_EQ(Pages->isTabVisible(i), !Hidden) << Names[i].toStdString();
    }
    EXPECT_EQ(Pages->currentIndex(), 0);
}

TEST_F(WindowTest, MenuItemsCaptionsAndInitialStates) {
    Open();
    const struct {
        const char* Name;
        const char* Caption;
        bool Enabled;
        // Entries with only three values leave Shortcut as "", which is what an empty key sequence
        // converts to.
        const char* Shortcut = "";
    } Items[] = {
        {"miStartLog", "Log &NMEA...", true},
        {"miDiagLog", "Log &Diagnostic Info...", true},
        {"miRecordLog", "&Record traffic\u2026", true},
        {"miStopLog", "S&top Log", false},
        {"miNew", "&New Configuration\u2026", true, "Ctrl+N"},
        {"miOpen", "&Open Configuration\u2026", true, "Ctrl+O"},
        {"miLoad", "&Load Configuration...", false},
        {"miSave", "&Save Configuration", false, "Ctrl+S"},
        {"miSaveAs", "Save Configuration &As...", false, "Ctrl+Shift+S"},
        {"miReadConfig", "&Read Configuration", false, "F5"},
        {"miCompare", "&Compare with Multiplexer\u2026", false},
        {"miSendToMux", "Send to &Multiplexer\u2026", false},
        {"miUpdateFirmware", "&Update Harbinet Firmware...", false},
        {"miExit", "E&xit", true},
        {"miStats", "&Show Statistics", false},
        {"miNetworkSetup", "&Network Setup...", true},
        {"miSearch3E", "&Search...", true},
        {"miAssignIP", "&Assign IP...", true},
        {"miWiFiSetup", "&Setup WiFi Parameters...", true},
        {"miWiFiInit", "&Initialize WiFi Interface...", true},
        {"miResetFactorySettings", "&Restore Factory Settings...", false},
        {"miAutomaticUpdate", "Automatic &Update", false},
        {"miAbout", "&About...", true},
        {"miSaveBundle", "Save Support &Bundle\u2026", true},
    };
    for (const auto& I : Items) {
        auto* A = Find<QAction>(I.Name);
        ASSERT_NE(A, nullptr) << I.Name;
        EXPECT_EQ(A->text(), I.Caption) << I.Name;
        EXPECT_EQ(A->isEnabled(), I.Enabled) << I.Name;
        // toString uses the portable form, so a combination reads like "Ctrl+Shift+S".
        EXPECT_EQ(A->shortcut().toString(), I.Shortcut) << I.Name;
    }
    const struct {
        const char* Name;
        const char* Caption;
    } Menus[] = {{"miFileMenu", "&File"},
                 {"miTools", "&Tools"},
                 {"miHarbinet3E", "Harbinet-3&E"},
                 {"miHarbinet3Wi", "Harbinet-3&Wi"},
                 {"miHelp", "&Help"}};
    for (const auto& M : Menus) {
        auto* Menu = Find<QMenu>(M.Name);
        ASSERT_NE(Menu, nullptr) << M.Name;
        EXPECT_EQ(Menu->title(), M.Caption);
    }
    // The WiFi submenu exists but its entry in the menu bar starts hidden.
    EXPECT_FALSE(Find<QMenu>("miHarbinet3Wi")->menuAction()->isVisible());
    EXPECT_TRUE(Find<QAction>("miStats")->isCheckable());

    // Separators: after the log items, after the file items, before miUpdateFirmware
    // (miSep2), before miExit.
    QStringList File;
    // Separators are recorded as "-", so their positions are checked along with the order of the
    // items.
    for (QAction* A : Find<QMenu>("miFileMenu")->actions())
        File << (A->isSeparator() ? "-" : A->objectName());
    EXPECT_EQ(File,
              QStringList({"miStartLog", "miDiagLog", "miRecordLog", "miStopLog", "-", "miNew",
                           "miOpen", "miLoad", "miSave", "miSaveAs", "-", "miReadConfig",
                           "miCompare", "miSendToMux", "-", "miUpdateFirmware", "-", "miExit"}));
    EXPECT_TRUE(Find<QAction>("miSep2")->isSeparator());
    QStringList Tools;
    // The Tools menu has a single separator, just before miAutomaticUpdate.
    for (QAction* A : Find<QMenu>("miTools")->actions())
        Tools << (A->isSeparator() ? "-" : A->objectName());
    EXPECT_EQ(Tools,
              QStringList({"miStats", "miShareData", "miHarbinet3EAction", "miHarbinet3WiAction",
                           "miResetFactorySettings", "-", "miAutomaticUpdate"}));
    // About sits in the Help menu, beside the support bundle.
    QStringList Help;
    for (QAction* A : Find<QMenu>("miHelp")->actions())
        Help << (A->isSeparator() ? "-" : A->objectName());
    EXPECT_EQ(Help, QStringList({"miSaveBundle", "-", "miAbout"}));
}

TEST_F(WindowTest, StatusBarPanelsAndDialogFilters) {
    Open();
    const QStringList Texts = {"Device: ", "Version: ", "Serial: ", "Config file:", "Log: ---"};
    const int Widths[] = {220, 110, 110, 300, 50};
    // The widths are lower bounds, so a panel may be wider but not narrower than listed.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Form->PanelText(i), Texts[i]) << i;
        EXPECT_GE(Form->StatusPanels[i]->width(), Widths[i]) << i;
    }
    // The filters are written as description|pattern pairs joined by '|'.
    EXPECT_EQ(Form->OpenDialog.Filter,
              "Harbinet Configuration (*.ini)|*.ini|Harbinet Firmware Image (*.hnx)|*.hnx|"
              "WiFi Firmware Image (*.bin)|*.bin|Any file (*.*)|*.*");
    EXPECT_EQ(Form->SaveDialog.Filter,
              "Harbinet Configuration file (*.ini)|*.ini|Log file (*.txt)|*.txt|"
              "Intel HEX file (*.hex)|*.hex|Any file (*.*)|*.*");
    EXPECT_EQ(Form->OpenDialog.DefaultExt, "ini");
    EXPECT_EQ(Form->SaveDialog.DefaultExt, "ini");
    // After conversion, each pair becomes one Qt filter, so entry 1 is the second description.
    // value() returns an empty string when out of range, so a short list shows up as a mismatch
    // rather than a crash.
    EXPECT_EQ(TUserDialogs::QtFilters(Form->SaveDialog.Filter).value(1), "Log file (*.txt)");
}

TEST_F(WindowTest, MonitorUsesAFixedPitchFontWithoutWrapping) {
    Open();
    auto* View = Find<QPlainTextEdit>("NmeaView");
    // What the user needs: columns line up. (Some monospaced fonts do not call themselves
    // fixed-pitch, and some desktops name a proportional font as the fixed one.)
    const QFontMetricsF M(View->font());
    // In a proportional font, 'i' is narrow and 'W' and 'M' are wide, so exact equality with these
    // characters shows that the columns line up.
    const qreal Advance = M.horizontalAdvance(QLatin1Char('i'));
    EXPECT_GT(Advance, 0);
    for (const char C : {'W', ',', 'M', '.', '0', '$'})
        EXPECT_DOUBLE_EQ(M.horizontalAdvance(QLatin1Char(C)), Advance)
            << C << " in " << QFontInfo(View->font()).family().toStdString();
    // Without wrapping, a long sentence stays on one line and keeps its columns.
    EXPECT_EQ(View->lineWrapMode(), QPlainTextEdit::NoWrap);
    // A desktop that names a proportional font as its fixed one still gets columns.
    QFont Proportional = View->font();
    // Only sans families and a sans hint are given, so the font resolves to a proportional one.
    Proportional.setFamilies({"DejaVu Sans", "Noto Sans", "Liberation Sans"});
    Proportional.setStyleHint(QFont::SansSerif);
    // This checks that the font really is proportional on this system; otherwise the next check
    // would prove nothing.
    ASSERT_FALSE(TMonitorView::HasEqualAdvances(Proportional));
    // MonitorFont must turn that proportional font into one whose advances are equal.
    EXPECT_TRUE(TMonitorView::HasEqualAdvances(TMonitorView::MonitorFont(Proportional)));
    EXPECT_TRUE(View->isReadOnly());
    EXPECT_EQ(View->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(WindowTest, ConfigurationGroupsStartDisabled) {
    Open();
    // Only direct children are checked, so controls nested deeper inside a group are not covered
    // here.
    for (const char* Name : {"gbSendNmea", "gbNMEAIn", "gbNMEAOut", "gbPriority", "gbGenOptions",
                             "gbNmeaGen", "gbConversions", "gbN2KOptions", "gbN2kDeviceSettings"})
        for (QWidget* Child :
             Find<QWidget>(Name)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(Child->isEnabled()) << Name << "/" << Child->objectName().toStdString();
    EXPECT_FALSE(Find<QWidget>("btnReadConfig")->isEnabled());
    EXPECT_FALSE(Find<QWidget>("cbViewFilter")->isEnabled());
    // btnReadConfig and cbViewFilter are also expected disabled at start, as checked just above.
    EXPECT_FALSE(Find<QWidget>("btnConnect")->isEnabled()); // no port chosen yet
}

TEST_F(WindowTest, WindowFitsASmallScreenAndTheMonitorTakesTheRoom) {
    Open();
    // A 1280x720 screen with a title bar and a desktop panel.
    const QSize Min = Form->minimumSizeHint();
    EXPECT_LE(Min.width(), 1280);
    // 720 minus 660 leaves 60 pixels for the title bar and the desktop panel.
    EXPECT_LE(Min.height(), 660);
    // Equal minimum and maximum sizes would mean a fixed size, so they must differ for the window
    // to be resizable.
    EXPECT_NE(Form->minimumSize(), Form->maximumSize()); // resizable
    ASSERT_NE(Find<QSplitter>("Splitter"), nullptr);

    // As it opens, and then larger: the monitor takes the extra room.
    auto* View = Find<QPlainTextEdit>("NmeaView");
    auto* Panel = Find<QWidget>("ControlPanel");
    // Pending layout events are processed so the sizes read next are the settled ones.
    QCoreApplication::processEvents();
    const QSize Small = View->size();
    const int PanelHeight = Panel->height();
    // Of the extra 300x200, the view must take at least 250 in width and 150 in height, while the
    // control panel keeps its height.
    Form->resize(Form->size() + QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_GE(View->width(), Small.width() + 250);
    EXPECT_GE(View->height(), Small.height() + 150);
    EXPECT_EQ(Panel->height(), PanelHeight);

    // The splitter gives the controls more room at the monitor's cost.
    auto* Split = Find<QSplitter>("Splitter");
    // Index 0 is the pane holding the monitor and index 1 the pane holding the controls, as the
    // two expectations below show.
    const QList<int> Sizes = Split->sizes();
    Split->setSizes({Sizes[0] - 100, Sizes[1] + 100});
    QCoreApplication::processEvents();
    // The view was at least Small + 150 high and then lost about 100, so it drops below that mark.
    EXPECT_LT(View->height(), Small.height() + 150);
    EXPECT_GT(Panel->height(), PanelHeight);
}

TEST_F(WindowTest, StatisticsDockBesideTheMonitorAndAreRemembered) {
    Open();
    QDockWidget* Dock = Form->StatsDock;
    ASSERT_TRUE(Dock);
    EXPECT_TRUE(Dock->isAncestorOf(Form->Stats));
    EXPECT_FALSE(Dock->isVisible()); // the statistics start switched off
    // This is a 1366x768 screen minus an allowance for the frame, 1350x720.
    Form->resize(1366 - 16, 768 - 48);
    QCoreApplication::processEvents();
    const QSize Before = Form->size();
    const int HostBefore = Form->MonitorHost->height();
    Dock->show();
    QCoreApplication::processEvents();
    // The window keeps its size on the screen; the controls below give the panel room.
    EXPECT_EQ(Form->size(), Before);
    EXPECT_GT(Form->MonitorHost->height(), HostBefore);
    // Beside the monitor, inside the window: the controls below keep their width.
    const QRect InWindow(Dock->mapTo(Form.get(), QPoint()), Dock->size());
    EXPECT_TRUE(Form->rect().contains(InWindow));
    // The dock's bottom must sit no more than 40 pixels below the view's bottom, which places it
    // beside the monitor rather than below it.
    EXPECT_LE(InWindow.bottom(), Form->Monitor->NmeaView->mapTo(Form.get(), QPoint()).y() +
                                     Form->Monitor->NmeaView->height() + 40);
    // The control panel may lose at most 60 pixels of its minimum width while the dock is shown.
    EXPECT_GE(Find<QWidget>("ControlPanel")->width(), Form->minimumSizeHint().width() - 60);

    // Below the monitor instead: so the next start finds it.
    Form->MonitorHost->addDockWidget(Qt::BottomDockWidgetArea, Dock);
    Reopen();
    // The dock was shown before reopening but starts hidden again; only its dock area is carried
    // over.
    EXPECT_FALSE(Form->StatsDock->isVisible());
    Form->StatsDock->show();
    EXPECT_EQ(Form->MonitorHost->dockWidgetArea(Form->StatsDock), Qt::BottomDockWidgetArea);
}

} // namespace

namespace {

// FirstPlacement returns the client rectangle, and the frame around it must fit in the available
// area. For example, in the first case 768 available minus 20 + 5 of frame leaves 743, below the
// 900 asked for. In the last case the area starts at x=1920, so the screen's offset must be used.
TEST(FirstStart, TheFrameNotOnlyTheClientAreaLiesOnTheScreen) {
    const struct {
        QRect Avail;
        QSize Wanted;
        QMargins Frame;
    } Cases[] = {
        // A laptop: the window's layout asks for more height than the screen has.
        {{0, 0, 1366, 768}, {1113, 900}, {1, 20, 1, 5}},
        {{0, 0, 1366, 768}, {1113, 700}, {8, 32, 8, 8}},
        // A desktop panel at the top, and a second screen on the right.
        {{0, 27, 1280, 693}, {1113, 740}, {4, 30, 4, 4}},
        {{1920, 0, 1366, 768}, {800, 600}, {0, 0, 0, 0}},
    };
    for (const auto& C : Cases) {
        // The {640, 480} size is passed as the same third argument in every case.
        const QRect Client = TMainForm::FirstPlacement(C.Avail, C.Wanted, {640, 480}, C.Frame);
        const QRect Frame = Client.marginsAdded(C.Frame);
        EXPECT_TRUE(C.Avail.contains(Frame))
            << Frame.x() << "," << Frame.y() << " " << Frame.width() << "x" << Frame.height();
        // The height asked for is an upper limit, and the client may be shorter so that the frame
        // fits.
        EXPECT_LE(Client.height(), C.Wanted.height());
        // Centred in the room.
        EXPECT_LE(std::abs((Frame.left() - C.Avail.left()) - (C.Avail.right() - Frame.right())), 1);
    }
}

} // namespace
