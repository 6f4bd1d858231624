/*
 * Turns a configuration model into KEY=VALUE listings and their JSON form, and applies KEY=VALUE
 * changes to it. ConfigListing builds the full listing from the file's field table and the table
 * sections. FilterListing and ListingJson narrow that listing to the keys named on the command
 * line, which CheckListingKeys is there to accept first, and PrintListing chains these steps for
 * get. ApplySetting writes one checked assignment into the model and reports the field's group.
 * DifferenceLine and DiffJson render a list of differences.
 */
#include "cli/CtlConfig.h"

#include "cli/CtlJson.h"
#include "cli/CtlLoop.h"
#include "config/ConfigFile.h"
#include "protocol/Commands.h"
#include "protocol/SettingRules.h"

namespace {

// True only for a name that equals a table section exactly, case included.
bool IsSection(const QByteArray& Key) {
    for (const char* s : CtlTableSections)
        if (Key == s) return true;
    return false;
}

// The section of a listing key, or "" for a "Configuration" key.
QByteArray SectionOf(const QByteArray& Key) {
    // "Routing/R01" gives "Routing". A bare section name, having no slash, gives "".
    for (const char* s : CtlTableSections)
        if (Key.startsWith(QByteArray(s) + '/')) return s;
    return {};
}

} // namespace

// Configuration keys come first in ConfigFileFields order, then each section in CtlTableSections
// order with entries keyed by EntryKey.
QList<TKeyValue> ConfigListing(const TMuxConfig& C) {
    QList<TKeyValue> out;
    for (const TConfigField* f : ConfigFileFields())
        out.append({f->IniKey, FormatField(*f, C)});
    // The index s is passed to both SectionValues and EntryKey, so it must be the section's
    // position in CtlTableSections.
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

// The result follows the order of Keys, not of the listing, and a key named twice appears twice.
// For example, Keys {"Routing"} keeps every "Routing/..." entry.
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
    // The Configuration object is emitted when no keys are given or when any key is not a section.
    // A section is emitted only when it is named. Keys {"Baud In1", "Routing"} give the
    // Configuration object and the Routing array, and no other section.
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
        // Groups that are wanted but empty are still emitted, as {} or [].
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
    // Every failure returns before C is written, so a rejected assignment leaves the model as it
    // was.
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
        // The bit form does not go through SettingProblem. The named bit is set for '+' and
        // cleared for '-'.
        SetFlag(C.*f->Number, b->Bit, op == QLatin1Char('+'));
    } else if (const QString why = SettingProblem(*f, value, HasN2K); !why.isEmpty()) {
        Error = why;
        return false;
    } else if (f->Text) {
        C.*f->Text = value;
    } else {
        ParseSettingNumber(*f, value, C.*f->Number);
    }
    // Group is assigned only on success.
    Group = GroupOf(*f).Id;
    return true;
}

// For example: "Baud In1: device 4800, file 38400".
QByteArray DifferenceLine(const TDifference& D) {
    return D.Key + ": device " + D.Device.value_or("(none)") + ", file " +
           D.File.value_or("(none)");
}

// A missing side becomes JSON null, and "equal" is true exactly when the list is empty.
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
    // Keys also goes to ListingJson, so that a section that was asked for still shows, as an empty
    // array, and groups not asked for are left out.
    const QList<TKeyValue> shown = FilterListing(ConfigListing(C), Keys);
    if (Json) {
        CtlPrint(ListingJson(shown, Keys));
        return;
    }
    for (const TKeyValue& kv : shown)
        CtlPrint(kv.Key + '=' + kv.Value);
}
