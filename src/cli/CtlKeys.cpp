#include "cli/CtlKeys.h"

#include "cli/CtlConfig.h"
#include "cli/CtlJson.h"
#include "protocol/SettingRules.h"

namespace {

struct TValueInfo {
    QByteArray Value;
    QByteArray Meaning;
    QByteArray Models; // "all" or "NMEA 2000"
};

struct TKeyInfo {
    QByteArray Key, Section, Type, Meaning, Default, Models;
    QList<TValueInfo> Values;
};

const char* const AllModels = "all";
const char* const N2KModels = "NMEA 2000";

QByteArray BitCaption(const TFlagBit& B) {
    QByteArray c(B.Caption);
    if (B.Item0) c += QByteArray(" ") + B.Item0 + " (clear) / " + B.Item1 + " (set)";
    if (c.isEmpty() && (B.Word == fwDefRouteOut1 || B.Word == fwDefRouteOut2)) {
        // The route boxes stand in a grid without captions: their names say it.
        c = SettingBitName(B).mid(5); // "In1Out1"
        c.insert(c.indexOf("Out"), " to ");
    }
    if (B.CaptionN2K) c += QByteArray(" (NMEA 2000 models: ") + B.CaptionN2K + ")";
    return c;
}

TKeyInfo InfoOf(const TConfigField& F) {
    const TSettingRule& r = SettingRule(F);
    TKeyInfo k;
    k.Key = F.IniKey;
    k.Section = "Configuration";
    k.Meaning = r.Caption;
    k.Default = F.Form == wfHex ? HexText(QByteArray(F.IniDefault).toUInt(), F.Width)
                                : QByteArray(F.IniDefault);
    k.Models = GroupOf(F).N2KOnly ? N2KModels : AllModels;
    switch (r.Kind) {
    case skList: {
        k.Type = "list";
        const QStringList all = SettingItems(F, true);
        const qsizetype common = SettingItems(F, false).size();
        for (qsizetype i = 0; i < all.size(); ++i)
            k.Values.append({QByteArray::number(i), all[i].toLatin1(),
                             i < common ? k.Models : QByteArray(N2KModels)});
        break;
    }
    case skRange:
        k.Type = "number";
        k.Values.append(
            {QByteArray::number(r.Min) + ".." + QByteArray::number(r.Max), {}, k.Models});
        break;
    case skTalkerID:
        k.Type = "text";
        k.Values.append({"", "none", k.Models});
        k.Values.append({"XX", "two letters or digits, not starting with P", k.Models});
        break;
    case skUniqueID:
        k.Type = "text";
        k.Values.append({"X...", "at most 12 letters or digits", k.Models});
        break;
    case skWord:
        k.Type = "bits (" + QByteArray::number(F.Width) + " hexadecimal digits)";
        for (const TFlagBit* b : FlagBitsOf(*FlagWordOf(F)))
            k.Values.append({"bit " + QByteArray::number(b->Bit) + ' ' + SettingBitName(*b),
                             BitCaption(*b), b->N2KOnly ? QByteArray(N2KModels) : k.Models});
        break;
    }
    return k;
}

// The table sections, as get lists them.
QList<TKeyInfo> TableInfos() {
    return {
        {"Routing",
         "Routing",
         "table",
         "routing entries R01..: ADDRESS,INPUTS,DIV,OUTPUTS,NAME",
         "",
         AllModels,
         {}},
        {"ModBus",
         "ModBus",
         "table",
         "Modbus entries R1..: SLAVE,REGISTER,TYPE,DATA,REVERSED,PRECISION,XDR TYPE,UNIT,ID",
         "",
         AllModels,
         {}},
        {"Data Sources",
         "Data Sources",
         "table",
         "data sources R1..R3 (main heading, rotating heading, rotating wind): SOURCE,NAME",
         "",
         AllModels,
         {}},
        {"AIS MOB", "AIS MOB", "table", "AIS MOB entries R1..: MMSI (9 digits)", "", AllModels, {}},
    };
}

QList<TKeyInfo> AllInfos() {
    QList<TKeyInfo> out;
    for (const TConfigField* f : ConfigFileFields())
        out << InfoOf(*f);
    return out + TableInfos();
}

} // namespace

QByteArray KeysText() {
    QByteArray out;
    for (const TKeyInfo& k : AllInfos()) {
        out += k.Key + "  [" + k.Section + "] " + k.Type;
        if (!k.Default.isEmpty()) out += ", default " + k.Default;
        if (k.Models != AllModels) out += ", " + k.Models + " models";
        out += ": " + k.Meaning + '\n';
        for (const TValueInfo& v : k.Values) {
            out += "    " + v.Value;
            if (!v.Meaning.isEmpty()) out += (k.Type == "list" ? "=" : "  ") + v.Meaning;
            if (v.Models != k.Models) out += " (" + v.Models + " models)";
            out += '\n';
        }
    }
    return out;
}

QByteArray KeysJson() {
    QList<TJsonObject> keys;
    for (const TKeyInfo& k : AllInfos()) {
        QList<TJsonObject> values;
        for (const TValueInfo& v : k.Values)
            values << TJsonObject()
                          .Add("value", QString::fromLatin1(v.Value))
                          .Add("meaning", QString::fromLatin1(v.Meaning))
                          .Add("models", QString::fromLatin1(v.Models));
        keys << TJsonObject()
                    .Add("key", QString::fromLatin1(k.Key))
                    .Add("section", QString::fromLatin1(k.Section))
                    .Add("type", QString::fromLatin1(k.Type))
                    .Add("meaning", QString::fromLatin1(k.Meaning))
                    .Add("default", QString::fromLatin1(k.Default))
                    .Add("models", QString::fromLatin1(k.Models))
                    .Add("values", values);
    }
    return TJsonObject().Add("keys", keys).Text();
}

QByteArray KeysMarkdown() {
    QByteArray out =
        "# Settings reference\n\n"
        "Generated from the tool's own tables by `hnxctl keys --markdown`; do not edit.\n"
        "Every key of the configuration file and of `hnxctl get` / `hnxctl set`.\n";
    for (const TKeyInfo& k : AllInfos()) {
        out += "\n## " + k.Key + "\n\n";
        out += "Section `" + k.Section + "`, " + k.Type;
        if (!k.Default.isEmpty()) out += ", default `" + k.Default + '`';
        QByteArray meaning = k.Meaning;
        meaning[0] = QChar::toUpper(meaning[0]);
        out += ", models: " + k.Models + ". " + meaning + ".\n";
        if (!k.Values.isEmpty()) out += '\n';
        for (const TValueInfo& v : k.Values) {
            out += "- `" + v.Value + '`';
            if (!v.Meaning.isEmpty()) out += ": " + v.Meaning;
            if (v.Models != k.Models) out += " (" + v.Models + " models)";
            out += '\n';
        }
    }
    return out;
}

QByteArray ExplainSetting(const TConfigField& F, const TMuxConfig& C, bool HasN2K) {
    const QByteArray value = FormatField(F, C);
    const QByteArray head = QByteArray(F.IniKey) + '=' + value + ": ";
    const TSettingRule& r = SettingRule(F);
    if (r.Kind == skList) {
        const QStringList items = SettingItems(F, HasN2K);
        const quint32 v = C.*F.Number;
        return head + (v < quint32(items.size()) ? items[int(v)].toLatin1()
                                                 : QByteArray("not a position of the list"));
    }
    if (r.Kind == skWord) {
        QList<QByteArray> set;
        const quint32 word = C.*F.Number;
        const std::vector<const TFlagBit*> known = FlagBitsOf(*FlagWordOf(F));
        for (int bit = 0; bit < 32; ++bit) {
            if (!TestFlag(word, bit)) continue;
            QByteArray text = "bit " + QByteArray::number(bit);
            for (const TFlagBit* b : known)
                if (b->Bit == bit) text += " \"" + BitCaption(*b) + '"';
            set << text;
        }
        return head + (set.isEmpty() ? QByteArray("no bit set") : set.join(", "));
    }
    if (F.Text && value.isEmpty()) return head + "none (" + r.Caption + ')';
    return head + r.Caption;
}
