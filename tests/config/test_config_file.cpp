// The configuration file: what a file loads into the model, what a save writes, and that
// other readers (Python's configparser) read what we write.

#include "config/ConfigFile.h"
#include "nmea/Errors.h"
#include "protocol/ConfigGroups.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <QFileInfo>

namespace {

using KV = std::pair<QByteArray, QByteArray>;

// A model with values that no file default gives, so "kept" and "defaulted" differ.
void Prefill(TMuxConfig& C) {
    // Each value here differs from what the loader puts in place of a missing or bad key, so every
    // check can tell whether a field was kept or overwritten.
    C.DefRouteOut1 = 0x44;
    C.DefRouteOut2 = 0x55;
    C.Options = 0x11;
    C.Conversions = 0x22;
    C.N2kOptions = 0x33;
    C.BaudOut2 = 9;
    // Source addresses are not in the file, so this value must survive every load untouched.
    C.SAHost = 42;
    // Names 1, 2 and 3 mark each slot, so a check can see which file key landed where and which
    // slot was left alone.
    C.DataSrcTable = {TDataSrc{'1', 1}, TDataSrc{'N', 2}, TDataSrc{'2', 3}};
    // One old route, so a Routing section can be seen to replace the table rather than append to
    // it.
    C.RouteAdd("OLDRT", 1, 0, 1, 0, 255);
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray Slurp(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool Spit(const QString& Name, const QByteArray& Text) {
    QFile f(Name);
    return f.open(QIODevice::WriteOnly) && f.write(Text) == Text.size();
}

// Two routes, ten Modbus entries, one AIS MOB entry, every setting away from its default.
void FillModel(TMuxConfig& C) {
    // Text fields get Width copies of one letter and numbers get FileOrder + 1, so no number is
    // zero. The save test relies on this: the field with FileOrder 29 becomes 30, saved as
    // Options=0000001E.
    for (const TConfigField* f : ConfigFileFields()) {
        if (f->Text)
            C.*f->Text = QByteArray(f->Width, 'A' + char(f->FileOrder % 26));
        else
            C.*f->Number = f->FileOrder + 1u;
    }
    // The second route has a NAME and divisor 5, which the file writes as 05.
    C.RouteAdd("GPRMC", 0x01, 0, 0x30, 0, 255);
    C.RouteAdd("IIMWV", 0x84, 5, 0x11, 0xA000100000000001ull, 255);
    for (int i = 1; i <= 10; ++i)
        C.ModbusAdd(uint8_t(i), uint16_t(100 * i), 'H', i % 2 ? 'I' : 'F', uint8_t(i % 2),
                    uint8_t(i % 10), i % 3 ? 'P' : 0, i % 3 ? 'B' : 0, "ENG", 240);
    C.MobAdd("970123456", 'A');
    // The third source is default-constructed; the save writes it as an empty input with a zero
    // NAME.
    C.DataSrcTable = {TDataSrc{'1', 0}, TDataSrc{'N', 0x00A0B0C0D0E0F001ull}, TDataSrc{}};
}

} // namespace

// The loader's rules, one file per row; each starts from the same prefilled model.
TEST(ConfigFile, LoadEdgeCases) {
    const struct {
        const char* Name;
        QByteArray Text;
        std::function<void(const TMuxConfig&)> Check;
    } cases[] = {
        {"a routing value in mixed forms", "[Routing]\nX=GPRMC,1,5,30,A000100000000001\n",
         [](const TMuxConfig& c) {
             // The key X is not a route number, yet the value loads. Inputs and route are read as
             // hexadecimal (1 gives 0x01, 30 gives 0x30); SA is not in the value and comes out as
             // 255.
             ASSERT_EQ(c.RoutingTable.size(), 1) << "the old table was replaced";
             const TRoute& r = c.RoutingTable[0];
             EXPECT_EQ(r.Address, "GPRMC");
             EXPECT_EQ(r.Inputs, 0x01);
             EXPECT_EQ(r.Divisor, 5);
             EXPECT_EQ(r.Route, 0x30);
             EXPECT_EQ(r.Name, 0xA000100000000001ull);
             EXPECT_EQ(r.SA, 255);
         }},
        {"bad routing values are skipped, the others load",
         "[Routing]\nR01=GPRMC,01,00,30,0000000000000000\nR02=GPGGA,01,00,30\n"
         "R03=GPGLL,XY,00,30,0000000000000000\nR04=GPVTG,02,00,30,0000000000000000\n",
         [](const TMuxConfig& c) {
             // R02 lacks the NAME field and R03 has non-hexadecimal inputs, so both are dropped;
             // the two good rows keep their order.
             ASSERT_EQ(c.RoutingTable.size(), 2);
             EXPECT_EQ(c.RoutingTable[0].Address, "GPRMC");
             EXPECT_EQ(c.RoutingTable[1].Address, "GPVTG");
         }},
        {"60 routes load beyond the add capacity",
         [] {
             QByteArray t = "[Routing]\n";
             for (int i = 1; i <= 60; ++i)
                 t += "R" + QByteArray::number(i) + "=GPRMC,01,00,30,0000000000000000\n";
             return t;
         }(),
         [](const TMuxConfig& c) { EXPECT_EQ(c.RoutingTable.size(), 60); }},
        {"a bad word keeps the rest of its group, plain integers still load",
         "[Configuration]\nMode In1=4\nOptions=ZZ\nConversions=00000001\nRoute Inputs to Out1=7\n"
         "Route Inputs to Out2=QQ\n",
         [](const TMuxConfig& c) {
             // Options=ZZ is bad, so Options, Conversions and N2kOptions all keep their prefilled
             // values, even though Conversions=00000001 is valid on its own.
             EXPECT_EQ(c.Options, 0x11u);
             EXPECT_EQ(c.Conversions, 0x22u) << "after a bad Options the group stays";
             EXPECT_EQ(c.N2kOptions, 0x33u);
             // A plain 7 loads as 0x7, while QQ for output 2 leaves 0x55 in place.
             EXPECT_EQ(c.DefRouteOut1, 0x7u);
             EXPECT_EQ(c.DefRouteOut2, 0x55u);
             EXPECT_EQ(c.ModeIn1, 4u);
         }},
        {"missing words read as 0; missing and bad integers take their defaults",
         "[Configuration]\nPriority In2=abc\nTalker ID1=GPS\nUnique ID=ABCDEFGHIJKLMNOP\n"
         "Baud In1=$1F\nBaud In2=0x10\nMode In2=-1\n",
         [](const TMuxConfig& c) {
             // Missing words become 0 instead of keeping 0x11 and 0x44. A missing BaudOut2 takes
             // 3, a bad priority 1 and a missing device function 1.
             EXPECT_EQ(c.Options, 0u);
             EXPECT_EQ(c.DefRouteOut1, 0u);
             EXPECT_EQ(c.BaudOut2, 3u);
             EXPECT_EQ(c.PrioIn2, 1u);
             EXPECT_EQ(c.DevFuncIn1, 1u);
             // Text is cut to its field width: GPS keeps two characters and the UID twelve.
             EXPECT_EQ(c.TalkID1, "GP");
             EXPECT_EQ(c.UID, "ABCDEFGHIJKL");
             // Both $1F and 0x10 are read as hexadecimal, and -1 wraps to 0xFFFFFFFF.
             EXPECT_EQ(c.BaudIn1, 0x1Fu);
             EXPECT_EQ(c.BaudIn2, 0x10u);
             EXPECT_EQ(c.ModeIn2, 0xFFFFFFFFu);
             EXPECT_EQ(c.SAHost, 42u) << "source addresses are not in the file";
         }},
        {"data sources by position, not by name",
         "[Data Sources]\nR3=N,00000000000000AB\nR1=12,0000000000000000\n",
         [](const TMuxConfig& c) {
             // R3 is the first key in the file, so it fills slot 0 and R1 fills slot 1: order
             // decides, not the number in the key.
             EXPECT_EQ(c.DataSrcTable[0].Input, 'N');
             EXPECT_EQ(c.DataSrcTable[0].Name, 0xABu);
             EXPECT_EQ(c.DataSrcTable[1].Input, '0') << "two characters give \"0\"";
             EXPECT_EQ(c.DataSrcTable[1].Name, 0u);
             EXPECT_EQ(c.DataSrcTable[2].Input, '2') << "no third key: kept";
             EXPECT_EQ(c.DataSrcTable[2].Name, 3u);
         }},
        {"an empty data source, a bad NAME, a value without fields",
         "[Data Sources]\nR1=,0000000000000000\nR2=3,XYZ\nR3=\n",
         [](const TMuxConfig& c) {
             // An empty input gives 0. A bad NAME leaves the input 3 and sets the NAME to 0.
             EXPECT_EQ(c.DataSrcTable[0].Input, '0');
             EXPECT_EQ(c.DataSrcTable[1].Input, '3');
             EXPECT_EQ(c.DataSrcTable[1].Name, 0u);
             // R3 with no fields keeps input 2, but its NAME goes from the prefilled 3 to 0.
             EXPECT_EQ(c.DataSrcTable[2].Input, '2') << "no field at all keeps the source";
             EXPECT_EQ(c.DataSrcTable[2].Name, 0u);
         }},
        {"AIS MOB values are cut, Modbus fields empty, numbers too large left out",
         "[AIS MOB]\nR1=1234567890\n[ModBus]\nR1=1,100,H,I,0,1,,,ENG\nR2=300,70000,I,F,1,2,P,B,\n"
         "R3=1,100,H,I,x,1,P,B,ENG\nR4=1,100,H,I,0,1,P,B\nR5=255,65535,I,F,1,2,P,B,\n",
         [](const TMuxConfig& c) {
             // Ten digits are cut to the first nine, and a missing status takes V.
             ASSERT_EQ(c.MOBTable.size(), 1);
             EXPECT_EQ(c.MOBTable[0].MMSI, "123456789");
             EXPECT_EQ(c.MOBTable[0].Status, 'V');
             // Of five rows only R1 and R5 load: R2 is out of range, R3 has x for a number and R4
             // lacks the last field.
             ASSERT_EQ(c.ModbusTable.size(), 2) << "a bad decimal and a missing field skip";
             // Empty type and unit fields load as 0, and the status not in the file takes 240.
             EXPECT_EQ(c.ModbusTable[0].XdrType, 0);
             EXPECT_EQ(c.ModbusTable[0].XdrUnit, 0);
             EXPECT_EQ(c.ModbusTable[0].XdrID, "ENG");
             EXPECT_EQ(c.ModbusTable[0].Status, 240);
             // R2's slave 300 would become another slave (44): refused, not narrowed.
             EXPECT_EQ(c.ModbusTable[1].Slave, 255);
             // 255 and 65535 are the largest values their fields accept, so R5 loads whole.
             EXPECT_EQ(c.ModbusTable[1].Reg, 65535);
             EXPECT_EQ(c.ModbusTable[1].DType, 'F');
         }},
        {"CR LF, spaces around '=' and any case of the names",
         "[configuration]\r\nbaud out2 = 5\r\n[ROUTING]\r\nR01 = "
         "GPRMC,01,00,30,0000000000000000\r\n",
         [](const TMuxConfig& c) {
             // Section and key names match in any case, with spaces around the equals sign and CR
             // LF line ends.
             EXPECT_EQ(c.BaudOut2, 5u);
             EXPECT_EQ(c.RoutingTable.size(), 1);
         }},
    };
    // SCOPED_TRACE names the row in any failure. A fresh prefilled model for each row keeps the
    // kept-or-defaulted checks independent of earlier rows.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        TMuxConfig c;
        Prefill(c);
        TConfigFile::FromText(row.Text).LoadInto(c);
        row.Check(c);
    }
}

TEST(ConfigFile, NumbersTooLargeForTheirFieldsAreNamedAndLeftOut) {
    TMuxConfig c;
    QStringList refused;
    // Inputs are hexadecimal, so 10000 is 0x10000 = 65536, one past 65535. R03 loads even with
    // divisor 255 and route FFFF.
    TConfigFile::FromText("[Routing]\nR01=GPRMC,01,300,30,0000000000000000\n"
                          "R02=GPGGA,10000,0,30,0000000000000000\n"
                          "R03=GPVTG,01,255,FFFF,0000000000000000\n"
                          "[ModBus]\nR1=300,100,H,I,0,1,,,ENG\nR2=1,70000,H,I,0,1,,,ENG\n")
        .LoadInto(c, &refused);
    ASSERT_EQ(c.RoutingTable.size(), 1);
    EXPECT_EQ(c.RoutingTable[0].Address, "GPVTG");
    EXPECT_TRUE(c.ModbusTable.isEmpty());
    // One message for each refused value, in file order, naming section, key, field, text and
    // range.
    EXPECT_EQ(refused, (QStringList{"Routing R01: Div \"300\" is not 0..255.",
                                    "Routing R02: Inputs \"10000\" is not 0..65535.",
                                    "ModBus R1: Slave \"300\" is not 0..255.",
                                    "ModBus R2: Register \"70000\" is not 0..65535."}));
}

TEST(ConfigFile, LoadNotifiesOnlyTheTablesItNames) {
    TMuxConfig c;
    QSignalSpy routes(&c, &TMuxConfig::OnRoutingChange), modbus(&c, &TMuxConfig::OnModbusChange),
        settings(&c, &TMuxConfig::OnSettingsChange);
    TConfigFile::FromText("[Routing]\nR01=GPRMC,01,00,30,0000000000000000\n").LoadInto(c);
    // A lone Routing section sends one routing change and one settings change; the Modbus table,
    // which was empty and stays empty, is not notified.
    EXPECT_EQ(routes.count(), 1);
    EXPECT_EQ(modbus.count(), 0);
    EXPECT_EQ(settings.count(), 1);
}

// A file without tables empties the model's tables: each grid hears of it.
TEST(ConfigFile, LoadNotifiesEveryTableItEmptied) {
    TMuxConfig c;
    Prefill(c);
    c.ModbusAdd(1, 100, 'H', 'I', 0, 1, 'P', 'B', "ENG", 0);
    c.MobAdd("970123456", 'V');
    QSignalSpy routes(&c, &TMuxConfig::OnRoutingChange), modbus(&c, &TMuxConfig::OnModbusChange),
        mobs(&c, &TMuxConfig::OnMobChange);
    // Only configuration is in the file, and all three tables were full before the load.
    TConfigFile::FromText("[Configuration]\nBaudOut2=1\n").LoadInto(c);
    EXPECT_TRUE(c.RoutingTable.isEmpty() && c.ModbusTable.isEmpty() && c.MOBTable.isEmpty());
    EXPECT_EQ(routes.count(), 1);
    EXPECT_EQ(modbus.count(), 1);
    EXPECT_EQ(mobs.count(), 1);
}

TEST(ConfigFile, SaveWritesTheSectionsKeysAndForms) {
    QTemporaryDir dir;
    const QString name = dir.filePath("a.ini");
    TMuxConfig c;
    FillModel(c);
    // The four information values: tool, device, firmware version and serial number.
    SaveConfigFile(name, c, {"Harbinet-3 Configuration Tool V3.0.0", "Harbinet-3E", "3.18.2", "1"});
    const QByteArray text = Slurp(name);
    // Once every CR LF pair is removed no LF may remain, so no line ends in a bare LF.
    EXPECT_FALSE(QByteArray(text).replace("\r\n", "").contains('\n')) << "every line ends in CR LF";
    const TConfigFile f = TConfigFile::Read(name);
    const auto routing = f.Section(IniRouting);
    ASSERT_EQ(routing.size(), 2);
    // Routing keys have two digits, R01, while Modbus keys below do not, R1 to R10.
    EXPECT_EQ(routing[0], KV("R01", "GPRMC,01,00,30,0000000000000000"));
    EXPECT_EQ(routing[1].second, "IIMWV,84,05,11,A000100000000001");
    const auto modbus = f.Section(IniModbus);
    ASSERT_EQ(modbus.size(), 10);
    // The last argument given to ModbusAdd, 240, is not written.
    EXPECT_EQ(modbus[0], KV("R1", "1,100,H,I,1,1,P,B,ENG"));
    EXPECT_EQ(modbus[2].second, "3,300,H,I,1,3,,,ENG") << "no character: an empty field";
    EXPECT_EQ(modbus[9].first, "R10");
    const auto sources = f.Section(IniDataSources);
    ASSERT_EQ(sources.size(), 3);
    EXPECT_EQ(sources[1].second, "N,00A0B0C0D0E0F001");
    EXPECT_EQ(sources[2].second, ",0000000000000000");
    EXPECT_EQ(f.Section(IniMob).value(0).second, "970123456");
    const auto info = f.Section(IniInformation);
    ASSERT_EQ(info.size(), 4);
    EXPECT_EQ(info[0].first, "HNX-Config");
    EXPECT_EQ(info[2], KV("Firmware Version", "3.18.2"));
    // The configuration keys in the file's order, in their forms.
    const auto conf = f.Section(IniConfiguration);
    // Config Version comes first, then one key for each field in ConfigFileFields order.
    ASSERT_EQ(conf.size(), qsizetype(ConfigFileFields().size() + 1));
    EXPECT_EQ(conf[0], KV("Config Version", "1"));
    for (std::size_t i = 0; i < ConfigFileFields().size(); ++i)
        EXPECT_EQ(conf[qsizetype(i + 1)].first, ConfigFileFields()[i]->IniKey);
    // The values follow FillModel: route inputs 15 give two hexadecimal digits, 0F, and Options 30
    // gives eight, 0000001E.
    EXPECT_TRUE(text.contains("Route Inputs to Out1=0F")) << "two hexadecimal digits";
    EXPECT_TRUE(text.contains("Options=0000001E")) << "eight hexadecimal digits";
    EXPECT_TRUE(text.contains("Mobus Slave Address=29"));

    // Empty tables: no sections for them, but always three data sources.
    TMuxConfig empty;
    // An empty model with empty information; the data sources still get three keys.
    SaveConfigFile(name, empty, {});
    const TConfigFile e = TConfigFile::Read(name);
    EXPECT_TRUE(e.Section(IniRouting).isEmpty());
    EXPECT_TRUE(e.Section(IniModbus).isEmpty());
    EXPECT_TRUE(e.Section(IniMob).isEmpty());
    EXPECT_FALSE(Slurp(name).contains("[Routing]"));
    EXPECT_EQ(e.Section(IniDataSources).size(), 3);
}

TEST(ConfigFile, SavingTwiceKeepsForeignSectionsAheadAndOneCopyOfEach) {
    QTemporaryDir dir;
    const QString name = dir.filePath("a.ini");
    ASSERT_TRUE(
        Spit(name, "; kept comment\n[Mine]\nkey one=1\n[Routing]\nR01=OLD\n[Other]\nx=y\n"));
    TMuxConfig c;
    FillModel(c);
    SaveConfigFile(name, c, {});
    SaveConfigFile(name, c, {});
    QByteArray text = Slurp(name);
    text.replace("\r\n", "\n");
    QList<QByteArray> sections;
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith('[')) sections << line;
    // The unknown sections stay first in their order, the tool's own follow once each after two
    // saves, and the old route is gone.
    EXPECT_EQ(sections,
              QList<QByteArray>({"[Mine]", "[Other]", "[Information]", "[Configuration]",
                                 "[Routing]", "[ModBus]", "[Data Sources]", "[AIS MOB]"}));
    EXPECT_TRUE(text.startsWith("; kept comment\n"));
    EXPECT_TRUE(text.contains("[Mine]\nkey one=1\n"));
    EXPECT_FALSE(text.contains("OLD"));
}

TEST(ConfigFile, RefusedWritesAndUnreadableFiles) {
    QTemporaryDir dir;
    TMuxConfig c;
    FillModel(c);
    // A name that is a folder: the save is refused and says so, the folder stays.
    try {
        // A folder's path cannot be saved to; the exception names it.
        SaveConfigFile(dir.path(), c, {});
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.message(), dir.path() + " is not a regular file");
    }
    // A file in a folder that does not exist: nothing is created.
    const QString nowhere = dir.filePath("missing/a.ini");
    EXPECT_THROW(SaveConfigFile(nowhere, c, {}), EInOutError);
    EXPECT_FALSE(QFile::exists(nowhere));
    // A file far larger than any configuration is neither read into memory nor replaced.
    const QString huge = dir.filePath("huge.ini");
    {
        QFile f(huge);
        // A sparse file of 64 << 20 = 67108864 bytes, far larger than any configuration.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(qint64(64) << 20));
    }
    EXPECT_THROW(SaveConfigFile(huge, c, {}), EInOutError);
    // The size is unchanged, so the file was not replaced.
    EXPECT_EQ(QFileInfo(huge).size(), qint64(64) << 20);
    QFile::remove(huge);
    // An empty name writes nothing and raises nothing.
    EXPECT_NO_THROW(SaveConfigFile({}, c, {}));
    // A missing file does not read as an empty one.
    try {
        // Read throws for a missing file instead of giving an empty configuration.
        TConfigFile::Read(nowhere);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.message(), "Unable to read " + nowhere);
    }
    // An existing file is replaced whole, and no temporary file is left beside it.
    const QString name = dir.filePath("keep.ini");
    ASSERT_TRUE(Spit(name, "[Configuration]\nBaud In1=1\n"));
    SaveConfigFile(name, c, {});
    // FillModel's Baud In1 of 3 replaced the file's 1, and the save left no other file in the
    // folder.
    EXPECT_TRUE(Slurp(name).contains("Baud In1=3"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.ini"});
}

// What a file cut short, or one with keys the tool does not know, is called before a load.
TEST(ConfigFile, IncompleteFilesAreNamed) {
    TMuxConfig c;
    FillModel(c);
    TConfigFile saved;
    // Store builds the file text in memory, with CR LF line ends, without writing it to disk.
    saved.Store(c, {});
    const QByteArray text = saved.Text();
    // The number of configuration settings a complete file holds, used in the expected messages.
    const int all = int(ConfigurationValues(c).size());
    // 17 is the length of "[Configuration]\r\n", so section points at the first key.
    const qsizetype section = text.indexOf("[Configuration]\r\n") + 17;
    // first points just past the first key's line, so text.left(first) keeps exactly one setting.
    const qsizetype first = text.indexOf("\r\n", section) + 2; // one whole key
    // Two unknown keys go at the top of the section; the message lists them in file order.
    const QByteArray extra = text.left(section) + "Baud O=1\r\nColour=red\r\n" + text.mid(section);
    const struct {
        QByteArray Text;
        QString Named;
    } cases[] = {
        {text, {}},
        {text.left(first), QString("boat.ini lacks %1 of the %2 settings").arg(all - 1).arg(all)},
        {"[Configuration]\r\nbaud in1=1\r\n",
         QString("boat.ini lacks %1 of the %2 settings").arg(all - 1).arg(all)},
        {extra, "boat.ini holds 2 settings the tool does not know: Baud O, Colour"},
        {text.left(first) + "Mode=1\r\n",
         QString("boat.ini lacks %1 of the %2 settings; it holds 1 setting the tool does not "
                 "know: Mode")
             .arg(all - 1)
             .arg(all)},
        {"[Routing]\r\n", {}}, // no configuration at all: a question of its own
    };
    // Only the file name, boat.ini, appears in the message; a lowercase key still counts as known,
    // and a file with no configuration gives no message.
    for (const auto& t : cases) {
        SCOPED_TRACE(t.Text.toStdString());
        EXPECT_EQ(TConfigFile::FromText(t.Text).Incomplete("/home/me/boat.ini"), t.Named);
    }
}

TEST(ConfigFile, SaveThenLoadGivesTheSameModel) {
    QTemporaryDir dir;
    const QString name = dir.filePath("a.ini");
    TMuxConfig a, b;
    FillModel(a);
    // Saving and loading again gives every value back, table rows and the data source NAME
    // included.
    SaveConfigFile(name, a, {});
    LoadConfigFile(name, b);
    EXPECT_EQ(ConfigurationValues(b), ConfigurationValues(a));
    EXPECT_EQ(RoutingValues(b), RoutingValues(a));
    EXPECT_EQ(ModbusValues(b), ModbusValues(a));
    EXPECT_EQ(MobValues(b), MobValues(a));
    EXPECT_EQ(b.DataSrcTable[1].Name, a.DataSrcTable[1].Name);
    EXPECT_EQ(b.DataSrcTable[0].Input, '1');
}

// A reader that is not ours takes the file: section and key names with their spaces, in
// our order, values as written.
TEST(ConfigFile, PythonConfigparserReadsASavedFile) {
    QTemporaryDir dir;
    const QString name = dir.filePath("a.ini");
    TMuxConfig c;
    FillModel(c);
    SaveConfigFile(name, c, {"Harbinet-3 Configuration Tool V3.0.0", "Harbinet-3E", "3.18.2", "1"});
    // optionxform = str keeps the keys' case, and interpolation=None keeps a percent sign in a
    // value from being read as a reference.
    const char* script = R"(
import configparser, sys
p = configparser.ConfigParser(interpolation=None)
p.optionxform = str
p.read(sys.argv[1], encoding='latin-1')
for s in p.sections():
    for k, v in p[s].items():
        print(s + '|' + k + '|' + v)
)";
    QProcess py;
    py.start("python3", {"-c", script, name});
    // A wait of 60 seconds gives python3 time to start on a slow machine.
    ASSERT_TRUE(py.waitForFinished(60000)) << "python3 is in the test packages";
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QList<QByteArray> lines = py.readAllStandardOutput().trimmed().split('\n');
    QList<QByteArray> expected = {"Information|HNX-Config|Harbinet-3 Configuration Tool V3.0.0",
                                  "Information|Device|Harbinet-3E",
                                  "Information|Firmware Version|3.18.2",
                                  "Information|Serial Number|1"};
    // Built from the same value lists the save uses, so the expected lines follow the file's own
    // order.
    for (const auto& [k, v] : ConfigurationValues(c))
        expected << "Configuration|" + k + '|' + v;
    // Routing keys use RoutingKey, with two digits, and the other tables use TableKey, as the save
    // test shows.
    const auto table = [&](const char* S, const QList<QByteArray>& Values, bool Routing) {
        for (qsizetype i = 0; i < Values.size(); ++i)
            expected << QByteArray(S) + '|' + (Routing ? RoutingKey(int(i)) : TableKey(int(i))) +
                            '|' + Values[i];
    };
    table(IniRouting, RoutingValues(c), true);
    table(IniModbus, ModbusValues(c), false);
    table(IniDataSources, DataSourceValues(c), false);
    table(IniMob, MobValues(c), false);
    EXPECT_EQ(lines, expected);
}
