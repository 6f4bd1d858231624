#include "config/ConfigFile.h"
#include "tools/SafeFile.h"

#include "nmea/Errors.h"
#include "protocol/ConfigGroups.h"
#include "protocol/SettingRules.h"
#include "tables/TableFields.h"

#include <QFile>
// Bytes as they stand: the files are Latin-1 (or whatever the user typed); nothing to convert.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION // the templates are instantiated here, for this one file
#include <QCoreApplication>
#include <QFileInfo>
#include <SimpleIni.h>
#include <algorithm>
#include <string>

namespace {

// Far above any configuration file; what is larger is not one, and is not read into memory.
constexpr qint64 MaxFileBytes = 16 << 20;

// Case-insensitive section and key names, one value per key, no multi-line values: the INI
// dialect of the files this tool has always written.
using TIni = CSimpleIniA;

QByteArray Latin(const char* S) {
    return S ? QByteArray(S) : QByteArray();
}

// An integer of the "Configuration" section: decimal with an optional sign, or hexadecimal
// after "$" or "0x". False when it is neither (the key then takes its default).
bool ParseIniInteger(QByteArray Text, quint32& Value) {
    Text = Text.trimmed();
    bool negative = false;
    if (Text.startsWith('-') || Text.startsWith('+')) {
        negative = Text[0] == '-';
        Text.remove(0, 1);
    }
    quint64 v = 0;
    if (Text.startsWith('$') || Text.startsWith("0x") || Text.startsWith("0X")) {
        if (!ParseHex(Text.mid(Text[0] == '$' ? 1 : 2), v, 8)) return false;
    } else {
        quint32 d = 0;
        if (!ParseDecimal(Text, d) || d > 0x80000000u) return false;
        v = d;
    }
    Value = static_cast<quint32>(negative ? 0 - v : v);
    return true;
}

QList<QByteArray> Fields(const QByteArray& Value) {
    return Value.split(',');
}

bool Dec(const QByteArray& Text, quint32& V) {
    return ParseDecimal(Text, V);
}

char FirstChar(const QByteArray& Text) {
    return Text.isEmpty() ? 0 : Text[0];
}

QByteArray Char(char C) {
    return C ? QByteArray(1, C) : QByteArray();
}

} // namespace

struct TConfigFile::TImpl {
    TIni Ini{false, false, false};
    TImpl() { Ini.SetSpaces(false); }
};

TConfigFile::TConfigFile() : D(std::make_unique<TImpl>()) {}
TConfigFile::~TConfigFile() = default;
TConfigFile::TConfigFile(TConfigFile&&) noexcept = default;
TConfigFile& TConfigFile::operator=(TConfigFile&&) noexcept = default;

TConfigFile TConfigFile::FromText(const QByteArray& Text) {
    TConfigFile f;
    if (!Text.isEmpty()) f.D->Ini.LoadData(Text.constData(), static_cast<size_t>(Text.size()));
    return f;
}

TConfigFile TConfigFile::Read(const QString& FileName) {
    return FromText(ReadRegularFile(FileName, MaxFileBytes));
}

bool TConfigFile::HasConfiguration() const {
    return D->Ini.GetSection(IniConfiguration) != nullptr;
}

QString TConfigFile::Incomplete(const QString& FileName) const {
    if (!HasConfiguration()) return {};
    QList<QByteArray> known;
    for (const auto& [key, value] : ConfigurationValues(TMuxConfig()))
        known << key.toLower();
    QList<QByteArray> present, unknown;
    for (const auto& [key, value] : Section(IniConfiguration)) {
        const QByteArray k = key.toLower();
        if (known.contains(k))
            present << k;
        else
            unknown << key;
    }
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    const QString name = QFileInfo(FileName).fileName();
    QStringList why;
    if (present.size() < known.size())
        why << QCoreApplication::translate("TConfigFile", "%1 lacks %2 of the %3 settings")
                   .arg(name)
                   .arg(known.size() - present.size())
                   .arg(known.size());
    if (!unknown.isEmpty()) {
        QStringList keys;
        for (const QByteArray& k : unknown)
            keys << QString::fromLatin1(k);
        why << QCoreApplication::translate("TConfigFile", "%1 holds %2 the tool does not know: %3")
                   .arg(why.isEmpty() ? name : QCoreApplication::translate("TConfigFile", "it"),
                        unknown.size() == 1
                            ? QCoreApplication::translate("TConfigFile", "1 setting")
                            : QCoreApplication::translate("TConfigFile", "%1 settings")
                                  .arg(unknown.size()),
                        keys.join(QStringLiteral(", ")));
    }
    return why.join(QStringLiteral("; "));
}

QList<std::pair<QByteArray, QByteArray>> TConfigFile::Section(const char* Name) const {
    QList<std::pair<QByteArray, QByteArray>> out;
    TIni::TNamesDepend keys;
    if (!D->Ini.GetAllKeys(Name, keys)) return out;
    keys.sort(TIni::Entry::LoadOrder());
    for (const TIni::Entry& k : keys)
        out.append({Latin(k.pItem), Latin(D->Ini.GetValue(Name, k.pItem, ""))});
    return out;
}

namespace {
// The value when it fits 0..Max; else the refusal, with the entry's key, into Refused.
bool Fits(quint64 Value, quint64 Max, const char* Section, const QByteArray& Key,
          const char* Caption, const QByteArray& Text, QStringList* Refused) {
    if (Value <= Max) return true;
    if (Refused)
        *Refused << QStringLiteral("%1 %2: %3 \"%4\" is not 0..%5.")
                        .arg(QLatin1String(Section), QString::fromLatin1(Key),
                             QLatin1String(Caption), QString::fromLatin1(Text))
                        .arg(Max);
    return false;
}
} // namespace

void TConfigFile::LoadInto(TMuxConfig& C, QStringList* Refused) const {
    // A table that held entries is emptied even when the file does not name it: its grid
    // must hear of that, or it keeps rows over an empty list.
    const bool hadRoutes = !C.RoutingTable.isEmpty(), hadModbus = !C.ModbusTable.isEmpty(),
               hadMobs = !C.MOBTable.isEmpty();
    C.RoutingTable.clear();
    C.ModbusTable.clear();
    C.MOBTable.clear();

    // "Configuration": key by key; a hexadecimal word that does not convert ends its group.
    TFileGroup skipped = fgNone;
    for (const TConfigField* f : ConfigFileFields()) {
        if (f->FileGroup != fgNone && f->FileGroup == skipped) continue;
        const char* raw = D->Ini.GetValue(IniConfiguration, f->IniKey, nullptr);
        const QByteArray text = raw ? QByteArray(raw) : QByteArray(f->IniDefault);
        if (f->Text) {
            C.*f->Text = text.left(f->Width);
        } else if (f->Form == wfHex) {
            quint64 v = 0;
            if (!ParseHex(text, v, 8)) {
                skipped = f->FileGroup;
                continue;
            }
            C.*f->Number = static_cast<quint32>(v);
        } else {
            quint32 v = 0;
            if (!raw || !ParseIniInteger(text, v)) ParseIniInteger(f->IniDefault, v);
            C.*f->Number = v;
        }
    }

    // The tables: the keys' order decides the entries' order, their names are not read.
    const auto routes = Section(IniRouting);
    for (const auto& [key, value] : routes) {
        const QList<QByteArray> v = Fields(value);
        quint64 inputs = 0, route = 0, name = 0;
        quint32 divisor = 0;
        if (v.size() < 5 || !ParseHex(v[1], inputs, 8) || !Dec(v[2], divisor) ||
            !ParseHex(v[3], route, 8) || !ParseHex(v[4], name, 16))
            continue;
        if (!Fits(inputs, 0xFFFF, IniRouting, key, "Inputs", v[1], Refused) ||
            !Fits(divisor, 255, IniRouting, key, "Div", v[2], Refused) ||
            !Fits(route, 0xFFFF, IniRouting, key, "Outputs", v[3], Refused))
            continue;
        C.RoutingTable.append({v[0].left(TMuxConfig::AddressLen), static_cast<uint16_t>(inputs),
                               static_cast<uint8_t>(divisor), static_cast<uint16_t>(route), name,
                               255});
    }
    const auto modbus = Section(IniModbus);
    for (const auto& [key, value] : modbus) {
        const QList<QByteArray> v = Fields(value);
        quint32 slave = 0, reg = 0, rev = 0, prec = 0;
        if (v.size() < 9 || !Dec(v[0], slave) || !Dec(v[1], reg) || !Dec(v[4], rev) ||
            !Dec(v[5], prec))
            continue;
        if (!Fits(slave, 255, IniModbus, key, "Slave", v[0], Refused) ||
            !Fits(reg, 65535, IniModbus, key, "Register", v[1], Refused) ||
            !Fits(rev, 255, IniModbus, key, "R", v[4], Refused) ||
            !Fits(prec, 255, IniModbus, key, "Precision", v[5], Refused))
            continue;
        C.ModbusTable.append({static_cast<uint8_t>(slave), static_cast<uint16_t>(reg),
                              FirstChar(v[2]), FirstChar(v[3]), static_cast<uint8_t>(rev),
                              static_cast<uint8_t>(prec), FirstChar(v[6]), FirstChar(v[7]),
                              v[8].left(TMuxConfig::XdrIDLen), 240});
    }
    const auto sources = Section(IniDataSources);
    for (qsizetype slot = 0; slot < sources.size() && slot < TMuxConfig::DataSrcSlots; ++slot) {
        TDataSrc& d = C.DataSrcTable[static_cast<std::size_t>(slot)];
        const QByteArray& value = sources[slot].second;
        d.Name = 0;
        if (value.isEmpty()) continue; // no field at all: the source stays
        const QList<QByteArray> v = Fields(value);
        d.Input = v[0].size() == 1 ? v[0][0] : '0';
        quint64 name = 0;
        if (v.size() > 1 && ParseHex(v[1], name, 16)) d.Name = name;
    }
    const auto mobs = Section(IniMob);
    for (const auto& [key, value] : mobs)
        C.MOBTable.append({value.left(TMuxConfig::MMSILen), 'V'});

    // The views hear of the tables that changed, and of the settings once.
    if (hadRoutes || !routes.isEmpty()) Q_EMIT C.OnRoutingChange();
    if (hadModbus || !modbus.isEmpty()) Q_EMIT C.OnModbusChange();
    if (hadMobs || !mobs.isEmpty()) Q_EMIT C.OnMobChange();
    Q_EMIT C.OnSettingsChange();
}

QStringList TConfigFile::Problems(bool HasN2K) const {
    QStringList out;
    for (const TConfigField* f : ConfigFileFields()) {
        const char* raw = D->Ini.GetValue(IniConfiguration, f->IniKey, nullptr);
        if (!raw) continue;
        const QByteArray text(raw);
        QString why;
        if (f->Text) {
            why = SettingProblem(*f, text, HasN2K);
        } else {
            // A number that does not convert takes its default, as older files expect.
            quint64 h = 0;
            quint32 v = 0;
            if (f->Form == wfHex ? ParseHex(text, h, 8) : ParseIniInteger(text, v))
                why = SettingProblem(*f, f->Form == wfHex ? quint32(h) : v, HasN2K, true);
        }
        if (!why.isEmpty())
            out << QStringLiteral("%1 %2").arg(QLatin1String(IniConfiguration), why);
    }
    const auto text = [&](const char* Section, const QByteArray& Key, const QByteArray& Value) {
        if (!IsTableText(QString::fromLatin1(Value)))
            out << QStringLiteral("%1 %2: \"%3\" holds a character no sentence can carry.")
                       .arg(QLatin1String(Section), QString::fromLatin1(Key),
                            QString::fromLatin1(Value));
    };
    // A "," inside a field shows as a field too many.
    const auto fields = [&](const char* Section, const QByteArray& Key, const QByteArray& Value,
                            int Count) {
        if (Fields(Value).size() > Count)
            out << QStringLiteral("%1 %2: \"%3\" has more than %4 fields.")
                       .arg(QLatin1String(Section), QString::fromLatin1(Key),
                            QString::fromLatin1(Value))
                       .arg(Count);
    };
    for (const auto& [key, value] : Section(IniRouting)) {
        fields(IniRouting, key, value, 5);
        text(IniRouting, key, Fields(value).value(0));
    }
    for (const auto& [key, value] : Section(IniModbus)) {
        fields(IniModbus, key, value, 9);
        text(IniModbus, key, Fields(value).value(8));
    }
    for (const auto& [key, value] : Section(IniMob))
        text(IniMob, key, value);
    // Numbers too large for their table fields.
    TMuxConfig scratch;
    LoadInto(scratch, &out);
    return out;
}

void TConfigFile::Store(const TMuxConfig& C, const TConfigFileInfo& Info) {
    TIni& ini = D->Ini;
    for (const char* s :
         {IniInformation, IniConfiguration, IniRouting, IniModbus, IniDataSources, IniMob})
        ini.Delete(s, nullptr, true);
    // Deleted and written again, so they follow every foreign section, in this order.
    ini.SetValue(IniInformation, "HNX-Config", Info.AppName.constData());
    ini.SetValue(IniInformation, "Device", Info.Device.constData());
    ini.SetValue(IniInformation, "Firmware Version", Info.FwVer.constData());
    ini.SetValue(IniInformation, "Serial Number", Info.Serial.constData());
    for (const auto& [key, value] : ConfigurationValues(C))
        ini.SetValue(IniConfiguration, key.constData(), value.constData());
    const auto table = [&](const char* Section, const QList<QByteArray>& Values, bool Routing) {
        for (qsizetype i = 0; i < Values.size(); ++i)
            ini.SetValue(Section, (Routing ? RoutingKey(int(i)) : TableKey(int(i))).constData(),
                         Values[i].constData());
    };
    table(IniRouting, RoutingValues(C), true);
    table(IniModbus, ModbusValues(C), false);
    table(IniDataSources, DataSourceValues(C), false);
    table(IniMob, MobValues(C), false);
}

QByteArray TConfigFile::Text() const {
    std::string out;
    D->Ini.Save(out, false);
    // SimpleIni ends lines in LF here; the files carry CR LF. Values never hold a line end
    // (lines are cut at CR and LF on reading), so every LF is a line end.
    QByteArray text = QByteArray::fromStdString(out);
    text.replace("\r", "");
    text.replace("\n", "\r\n");
    // One empty line between sections rather than SimpleIni's two.
    text.replace("\r\n\r\n\r\n[", "\r\n\r\n[");
    return text;
}

void TConfigFile::Write(const QString& FileName) const {
    WriteWholeFile(FileName, Text());
}

void LoadConfigFile(const QString& FileName, TMuxConfig& C) {
    TConfigFile::Read(FileName).LoadInto(C);
}

void SaveConfigFile(const QString& FileName, const TMuxConfig& C, const TConfigFileInfo& Info) {
    if (FileName.isEmpty()) return;
    // The foreign sections of an existing file are kept; one that cannot be read would lose
    // them, so it is not overwritten. Only a regular file is read (a node could be endless).
    CheckRegularTarget(FileName);
    TConfigFile file;
    if (QFile::exists(FileName)) {
        try {
            file = TConfigFile::Read(FileName);
        } catch (const EInOutError&) {
            throw EInOutError(
                QCoreApplication::translate("TConfigFile", "Unable to write to %1").arg(FileName));
        }
    }
    file.Store(C, Info);
    file.Write(FileName);
}

// --- value forms ---------------------------------------------------------------------------

QByteArray RouteValue(const TRoute& R) {
    return R.Address + ',' + HexText(R.Inputs, 2) + ',' +
           QByteArray::number(R.Divisor).rightJustified(2, '0') + ',' + HexText(R.Route, 2) + ',' +
           HexText(R.Name, 16);
}

QByteArray ModbusValue(const TModbus& M) {
    return QByteArray::number(M.Slave) + ',' + QByteArray::number(M.Reg) + ',' + Char(M.RType) +
           ',' + Char(M.DType) + ',' + QByteArray::number(M.Rev) + ',' +
           QByteArray::number(M.Prec) + ',' + Char(M.XdrType) + ',' + Char(M.XdrUnit) + ',' +
           M.XdrID;
}

QByteArray DataSourceValue(const TDataSrc& D) {
    return Char(D.Input) + ',' + HexText(D.Name, 16);
}

QByteArray RoutingKey(int Index) {
    return 'R' + QByteArray::number(Index + 1).rightJustified(2, '0');
}

QByteArray TableKey(int Index) {
    return 'R' + QByteArray::number(Index + 1);
}

QList<std::pair<QByteArray, QByteArray>> ConfigurationValues(const TMuxConfig& C) {
    QList<std::pair<QByteArray, QByteArray>> out;
    out.append({QByteArray(ConfigFileVersionKey), QByteArray("1")});
    for (const TConfigField* f : ConfigFileFields())
        out.append({QByteArray(f->IniKey), FormatField(*f, C)});
    return out;
}

QList<QByteArray> RoutingValues(const TMuxConfig& C) {
    QList<QByteArray> out;
    for (const TRoute& r : C.RoutingTable)
        out << RouteValue(r);
    return out;
}

QList<QByteArray> ModbusValues(const TMuxConfig& C) {
    QList<QByteArray> out;
    for (const TModbus& m : C.ModbusTable)
        out << ModbusValue(m);
    return out;
}

QList<QByteArray> DataSourceValues(const TMuxConfig& C) {
    QList<QByteArray> out;
    for (const TDataSrc& d : C.DataSrcTable)
        out << DataSourceValue(d);
    return out;
}

QList<QByteArray> MobValues(const TMuxConfig& C) {
    QList<QByteArray> out;
    for (const TMob& m : C.MOBTable)
        out << m.MMSI;
    return out;
}
