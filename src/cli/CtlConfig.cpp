#include "cli/CtlConfig.h"

#include "cli/CtlJson.h"
#include "cli/CtlLoop.h"
#include "config/ConfigFile.h"
#include "protocol/Commands.h"
#include "protocol/SettingRules.h"

namespace {

QList<QByteArray> SectionValues(const TMuxConfig& C, int Section) {
    switch (Section) {
    case 0: return RoutingValues(C);
    case 1: return ModbusValues(C);
    case 2: return DataSourceValues(C);
    default: return MobValues(C);
    }
}

QByteArray EntryKey(int Section, int Index) {
    return QByteArray(CtlTableSections[Section]) + '/' +
           (Section == 0 ? RoutingKey(Index) : TableKey(Index));
}

bool IsSection(const QByteArray& Key) {
    for (const char* s : CtlTableSections)
        if (Key == s) return true;
    return false;
}

// The section of a listing key, or "" for a "Configuration" key.
QByteArray SectionOf(const QByteArray& Key) {
    for (const char* s : CtlTableSections)
        if (Key.startsWith(QByteArray(s) + '/')) return s;
    return {};
}

} // namespace

QList<TKeyValue> ConfigListing(const TMuxConfig& C) {
    QList<TKeyValue> out;
    for (const TConfigField* f : ConfigFileFields())
        out.append({f->IniKey, FormatField(*f, C)});
    for (int s = 0; s < int(std::size(CtlTableSections)); ++s) {
        const QList<QByteArray> values = SectionValues(C, s);
        for (qsizetype i = 0; i < values.size(); ++i)
            out.append({EntryKey(s, int(i)), values[i]});
    }
    return out;
}

bool CheckListingKeys(const QStringList& Keys, QString& Error) {
    for (const QString& k : Keys) {
        const QByteArray key = k.toLatin1();
        if (!FindIniField(key) && !IsSection(key)) {
            Error = QStringLiteral("Unknown key \"%1\".").arg(k);
            return false;
        }
    }
    return true;
}

QList<TKeyValue> FilterListing(const QList<TKeyValue>& L, const QStringList& Keys) {
    if (Keys.isEmpty()) return L;
    QList<TKeyValue> out;
    for (const QString& k : Keys) {
        const QByteArray key = k.toLatin1();
        for (const TKeyValue& kv : L)
            if (kv.Key == key || SectionOf(kv.Key) == key) out.append(kv);
    }
    return out;
}

QByteArray ListingJson(const QList<TKeyValue>& L, const QStringList& Keys) {
    const auto wanted = [&](const QByteArray& Section) {
        if (Keys.isEmpty()) return true;
        if (Section.isEmpty()) {
            for (const QString& k : Keys)
                if (!IsSection(k.toLatin1())) return true;
            return false;
        }
        return Keys.contains(QString::fromLatin1(Section));
    };
    QByteArray out = "{";
    QList<QByteArray> parts;
    if (wanted({})) {
        QList<QByteArray> items;
        for (const TKeyValue& kv : L)
            if (SectionOf(kv.Key).isEmpty())
                items << JsonString(kv.Key) + ": " + JsonString(kv.Value);
        parts << "\"Configuration\": {" + items.join(", ") + '}';
    }
    for (const char* s : CtlTableSections) {
        if (!wanted(s)) continue;
        QList<QByteArray> items;
        for (const TKeyValue& kv : L)
            if (SectionOf(kv.Key) == s) items << JsonString(kv.Value);
        parts << JsonString(s) + ": [" + items.join(", ") + ']';
    }
    return out + parts.join(", ") + '}';
}

bool ApplySetting(const QString& Assignment, TMuxConfig& C, TConfigGroupId& Group, QString& Error,
                  bool HasN2K) {
    const qsizetype eq = Assignment.indexOf('=');
    if (eq < 0) {
        Error = QStringLiteral("\"%1\" is not KEY=VALUE.").arg(Assignment);
        return false;
    }
    // KEY+=BIT and KEY-=BIT: one bit of a bit word by its name.
    const QChar op = eq > 0 ? Assignment[eq - 1] : QChar();
    const bool bitOp = op == QLatin1Char('+') || op == QLatin1Char('-');
    const QByteArray key = Assignment.left(bitOp ? eq - 1 : eq).trimmed().toLatin1();
    const QByteArray value = Assignment.mid(eq + 1).trimmed().toLatin1();
    const TConfigField* f = FindIniField(key);
    if (!f) {
        Error = QStringLiteral("Unknown key \"%1\".").arg(QString::fromLatin1(key));
        return false;
    }
    if (bitOp) {
        const std::optional<TFlagWord> word = FlagWordOf(*f);
        if (!word) {
            Error = QStringLiteral("\"%1\" is not a bit word: %1%2= needs one.")
                        .arg(QString::fromLatin1(key), op);
            return false;
        }
        const TFlagBit* b = FindSettingBit(*word, value);
        if (!b) {
            Error = QStringLiteral("%1 has no bit \"%2\" (hnxctl keys lists them).")
                        .arg(QString::fromLatin1(key), QString::fromLatin1(value));
            return false;
        }
        SetFlag(C.*f->Number, b->Bit, op == QLatin1Char('+'));
    } else if (const QString why = SettingProblem(*f, value, HasN2K); !why.isEmpty()) {
        Error = why;
        return false;
    } else if (f->Text) {
        C.*f->Text = value;
    } else {
        ParseSettingNumber(*f, value, C.*f->Number);
    }
    Group = GroupOf(*f).Id;
    return true;
}

void CopyConfig(const TMuxConfig& From, TMuxConfig& To) {
    for (const TConfigGroup& g : ConfigGroups())
        for (const TConfigField& f : g.Fields) {
            if (f.Number) To.*f.Number = From.*f.Number;
            if (f.Text) To.*f.Text = From.*f.Text;
        }
    To.RoutingTable = From.RoutingTable;
    To.ModbusTable = From.ModbusTable;
    To.MOBTable = From.MOBTable;
    To.DataSrcTable = From.DataSrcTable;
}

QList<TDifference> DiffConfigs(const TMuxConfig& Device, const TMuxConfig& File) {
    QList<TDifference> out;
    for (const TConfigField* f : ConfigFileFields()) {
        const QByteArray d = FormatField(*f, Device), fv = FormatField(*f, File);
        if (d != fv) out.append({f->IniKey, d, fv});
    }
    for (int s = 0; s < int(std::size(CtlTableSections)); ++s) {
        const QList<QByteArray> d = SectionValues(Device, s), fv = SectionValues(File, s);
        for (qsizetype i = 0; i < qMax(d.size(), fv.size()); ++i) {
            std::optional<QByteArray> dv, ff;
            if (i < d.size()) dv = d[i];
            if (i < fv.size()) ff = fv[i];
            if (dv == ff) continue;
            if (s == 2 && dv && ff &&
                FormatDataSource(int(i), Device.DataSrcTable[std::size_t(i)]) ==
                    FormatDataSource(int(i), File.DataSrcTable[std::size_t(i)]))
                continue;
            out.append({EntryKey(s, int(i)), dv, ff});
        }
    }
    return out;
}

QByteArray DifferenceLine(const TDifference& D) {
    return D.Key + ": device " + D.Device.value_or("(none)") + ", file " +
           D.File.value_or("(none)");
}

QByteArray DiffJson(const QList<TDifference>& Diffs) {
    const auto value = [](const std::optional<QByteArray>& V) {
        return V ? JsonString(*V) : QByteArray("null");
    };
    QList<QByteArray> items;
    for (const TDifference& d : Diffs)
        items << "{\"key\": " + JsonString(d.Key) + ", \"device\": " + value(d.Device) +
                     ", \"file\": " + value(d.File) + '}';
    return QByteArray("{\"equal\": ") + (Diffs.isEmpty() ? "true" : "false") +
           ", \"differences\": [" + items.join(", ") + "]}";
}

void PrintListing(const TMuxConfig& C, const QStringList& Keys, bool Json) {
    const QList<TKeyValue> shown = FilterListing(ConfigListing(C), Keys);
    if (Json) {
        CtlPrint(ListingJson(shown, Keys));
        return;
    }
    for (const TKeyValue& kv : shown)
        CtlPrint(kv.Key + '=' + kv.Value);
}
