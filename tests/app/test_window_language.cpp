// The window in the desktop's language: German is carried, and under it no English is left in
// the menus, tabs, group captions, labels and buttons; Qt's own buttons are German too.

#include "WindowFixture.h"
#include "app/TabTables.h"
#include "app/WindowApplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <map>

namespace {

// Every caption the window shows, by where it is.
std::map<QString, QString> Captions(const TMainForm& Form) {
    // Captions are keyed by where they sit, so the English and German runs can be compared place
    // by place; a later Add to the same key replaces the earlier text.
    std::map<QString, QString> Out;
    // Empty or whitespace-only texts are skipped, so a blank caption never counts as English left
    // over.
    auto Add = [&](const QString& Where, const QString& Text) {
        if (!Text.trimmed().isEmpty()) Out[Where] = Text;
    };
    // N counts only the unnamed widgets, in the order findChildren returns them. For example, the
    // third unnamed label becomes "2QLabel". The two runs line up only if both windows create
    // their unnamed widgets in the same order.
    int N = 0;
    for (const QWidget* W : Form.findChildren<QWidget*>()) {
        const QString Where = W->objectName().isEmpty()
                                  ? QString::number(N++) + W->metaObject()->className()
                                  : W->objectName();
        if (const auto* L = qobject_cast<const QLabel*>(W)) Add(Where, L->text());
        if (const auto* B = qobject_cast<const QAbstractButton*>(W)) Add(Where, B->text());
        if (const auto* G = qobject_cast<const QGroupBox*>(W)) Add(Where, G->title());
        // A list's items, except a list the user types into (its items are the user's).
        if (const auto* C = qobject_cast<const QComboBox*>(W); C && !C->isEditable())
            for (int i = 0; i < C->count(); ++i)
                Add(Where + "#" + QString::number(i), C->itemText(i));
        // A tab's key is the widget's name with the index appended directly, for example
        // "PageControl0". A '#' marks combo items and a '^' marks column headings, so the three
        // kinds do not collide.
        if (const auto* T = qobject_cast<const QTabWidget*>(W))
            for (int i = 0; i < T->count(); ++i)
                Add(Where + QString::number(i), T->tabText(i));
        // A table's column headings (a letter or two are abbreviations, kept as they are).
        if (const auto* V = qobject_cast<const QTableView*>(W); V && V->model())
            for (int i = 0; i < V->model()->columnCount(); ++i) {
                // This asks for the default display role, which is the text the user sees.
                const QString H = V->model()->headerData(i, Qt::Horizontal).toString();
                // For example, "SA" (two characters) is skipped, while "Reg" (three) is kept and
                // checked against Same.
                if (H.size() > 2) Add(Where + "^" + QString::number(i), H);
            }
    }
    // Only named actions are collected, each under its object name, so the same action is compared
    // across both runs.
    for (const QAction* A : Form.findChildren<QAction*>())
        if (!A->objectName().isEmpty()) Add(A->objectName(), A->text());
    // Menu-bar entries are keyed by their own text. A translated title gets a new key and finds no
    // English partner, so only a title left unchanged in the German run is compared and reported.
    for (const QAction* A : Form.menuBar()->actions())
        Add("menu" + A->text(), A->text());
    Add("title", Form.windowTitle());
    return Out;
}

// Words and names that German writes as English does.
const QStringList Same = {"Host:",
                          "Port:",
                          "Version:",
                          "Modbus",
                          "NMEA 2000",
                          "NMEA 2000:",
                          "Multiplexer",
                          "Harbinet-3&E",
                          "Harbinet-3&Wi",
                          "Wind",
                          "Master",
                          "Slave",
                          "Modbus:",
                          "GPS",
                          "Autopilot",
                          "Baudrate",
                          "SA",
                          "DI",
                          "STW",
                          "SOG",
                          "N",
                          "RMC",
                          "GGA",
                          "GLL",
                          "VTG",
                          "GSx",
                          "10 Hz",
                          "RMB",
                          "APB",
                          "XTE",
                          "BWx",
                          "ZTG",
                          "ZDA",
                          "MDA",
                          "HDT <-> THS",
                          "VWR <--> MWV",
                          "1",
                          "2",
                          "%",
                          "DB",
                          "RX",
                          "TX",
                          "OK",
                          "Info",
                          "Version: ",
                          "UDP",
                          "TCP",
                          "NMEA",
                          "NMEA (ERR)",
                          "NMEA (CR/LF)",
                          "SeaTalk",
                          "XDR",
                          "PFEC",
                          "DPT",
                          "DBT",
                          "HDT",
                          "THS",
                          "AIS",
                          "AIS (< V2)",
                          "DSC (< V2)",
                          "ECDIS ( < V2)",
                          "ECS (< V2)",
                          "EPIRB",
                          "EPIRB (< V2)",
                          "Radar",
                          "Status",
                          "MMSI",
                          "Slv",
                          "Reg",
                          "\u2715",
                          "\u25BC",
                          "\u25B2"};

// The window is built twice, first with the default English texts and then after German
// translations are installed. Any caption whose place holds the same text in both runs is
// reported.
TEST_F(WindowTest, UnderAGermanDesktopNoEnglishIsLeft) {
    // InstallTranslations belongs to THNXApplication, so the test stops if the running application
    // is not one.
    auto* App = qobject_cast<THNXApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(App);
    // Both runs must create the grids, or the grids' column headings would be missing from both
    // maps and never compared.
    const auto OpenWithGrids = [&] {
        Open();
        Form->Tables->RouteGrid(); // made when first asked for
        Form->Tables->ModbusGrid();
    };
    OpenWithGrids();
    const auto English = Captions(*Form);
    // The English window is closed and destroyed, so the second OpenWithGrids builds a new window
    // only after the German translations are in place.
    Form->close();
    Form.reset();
    ASSERT_TRUE(App->InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    OpenWithGrids();
    const auto German = Captions(*Form);
    QStringList Left;
    // A caption is listed when it contains at least one letter, its place exists in the German
    // run, its text is unchanged there, and it is not in Same. For example, "10110" has no letter
    // and is never listed.
    for (const auto& [Where, Text] : English) {
        const auto It = German.find(Where);
        const bool Words =
            std::any_of(Text.begin(), Text.end(), [](QChar C) { return C.isLetter(); });
        if (Words && It != German.end() && It->second == Text && !Same.contains(Text))
            Left << Where + ": " + Text;
    }
    // On failure, each leftover prints as "place: text" on its own line.
    EXPECT_TRUE(Left.isEmpty()) << Left.join('\n').toStdString();
    EXPECT_EQ(Form->btnReadConfig->text(), "Konfiguration lesen");
    // Qt's own standard buttons.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Discard"), "Verwerfen");
    // English is restored for the tests that run after this one in the same process. The next line
    // checks that Qt's texts went back too.
    App->InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Discard"), "Discard");
}

} // namespace
