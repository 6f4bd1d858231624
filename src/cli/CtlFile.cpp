/*
 * Runs the hnxctl verbs that need no device: help, keys, new, and get, set and diff on
 * configuration files. CtlRunOffline dispatches on the verb and returns -1 for everything else,
 * leaving those verbs to the device path. ReadModel builds models from files, starting either from
 * the defaults or from another model. set edits the file's text through SetFileValue so that only
 * the named keys change, and every write goes through WriteWhole. Errors are printed here and
 * turned into exit statuses.
 */
#include "cli/CtlFile.h"

#include "cli/CtlConfig.h"
#include "cli/CtlKeys.h"
#include "cli/CtlLoop.h"
#include "cli/CtlUI.h"
#include "config/ConfigFile.h"
#include "nmea/Errors.h"
#include "protocol/Identity.h"
#include "tools/SafeFile.h"

#include <QFile>
#include <cstdio>

namespace {

// The model a load of File would leave on a device that holds Base.
bool ReadModel(const QString& Name, TMuxConfig& C, const TMuxConfig* Base = nullptr) {
    // Read runs first, so a file that cannot be read fails before C is touched.
    try {
        const TConfigFile file = TConfigFile::Read(Name);
        // With Base, keys the file does not name keep Base's values.
        if (Base)
            CopyConfig(*Base, C);
        else
            TConfigFile::FromText("[Configuration]\n").LoadInto(C); // the file's defaults
        file.LoadInto(C);
        return true;
    } catch (const EHNXError& E) {
        PrintError(E.message());
        return false;
    }
}

bool IsSectionLine(const QByteArray& Line) {
    return Line.trimmed().startsWith('[');
}

QByteArray SectionName(const QByteArray& Line) {
    const QByteArray t = Line.trimmed();
    return t.mid(1, t.indexOf(']') - 1).trimmed();
}

// Writes Text to Name whole or not at all, through the writer every file goes through.
bool WriteWhole(const QString& Name, const QByteArray& Text) {
    try {
        WriteWholeFile(Name, Text);
        return true;
    } catch (const EHNXError& E) {
        PrintError(E.message());
        return false;
    }
}

} // namespace

QByteArray SetFileValue(const QByteArray& Text, const QByteArray& Key, const QByteArray& Value) {
    // CRLF is chosen when the text already uses it or is empty; otherwise LF.
    const QByteArray eol = Text.contains("\r\n") || Text.isEmpty() ? "\r\n" : "\n";
    // Splitting on '\n' leaves any '\r' at line ends, so join('\n') rebuilds the original bytes.
    QList<QByteArray> lines = Text.split('\n');
    qsizetype sectionEnd = -1; // the line after the section's last key
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (IsSectionLine(line)) {
            // Section names match case-insensitively. A later [Configuration] header makes the
            // tracking start again from there.
            inSection = SectionName(line).compare(IniConfiguration, Qt::CaseInsensitive) == 0;
            if (inSection) sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        const qsizetype eq = line.indexOf('=');
        // Only non-blank lines move sectionEnd, so a new key goes straight after the section's
        // last key and before any blank lines that follow it.
        if (!line.trimmed().isEmpty()) sectionEnd = i + 1;
        // Keys compare case-insensitively, and only the first matching line is changed.
        if (eq < 0 || line.left(eq).trimmed().compare(Key, Qt::CaseInsensitive) != 0) continue;
        // Only the value changes: the key as written and the line's end stay.
        const bool cr = line.endsWith('\r');
        const QByteArray old = line.mid(eq + 1);
        qsizetype blanks = 0;
        // Blanks after '=' are kept: "Baud In1 = 4800" stays "Baud In1 = " followed by the new
        // value. Anything else after '=' is replaced.
        while (blanks < old.size() && (old[blanks] == ' ' || old[blanks] == '\t'))
            ++blanks;
        lines[i] = line.left(eq + 1) + old.left(blanks) + Value + (cr ? "\r" : "");
        return lines.join('\n');
    }
    // The '\r' is added by hand because lines are joined with '\n' only.
    const QByteArray keyLine = Key + '=' + Value + (eol == "\r\n" ? "\r" : "");
    if (sectionEnd < 0) {
        // No section yet: one at the end.
        QByteArray out = Text;
        // A last line without an end of line gets one, so that the new header starts on its own
        // line.
        if (!out.isEmpty() && !out.endsWith('\n')) out += eol;
        return out + "[" + IniConfiguration + "]" + eol + Key + '=' + Value + eol;
    }
    // With the header at 0, keys at 1 and 2, and a blank line at 3, sectionEnd is 3. The key goes
    // in at 3, ahead of the blank line.
    lines.insert(sectionEnd, keyLine);
    return lines.join('\n');
}

int CtlFileGet(const TCtlArgs& A) {
    QString error;
    // Keys are checked before the file is read, so a bad key is a usage error on its own.
    if (!CheckListingKeys(A.Args, error)) return PrintError(error), ExitUsage;
    TMuxConfig c;
    if (!ReadModel(A.File, c)) return ExitUsage;
    // Only Configuration keys are explained; section names among the arguments print nothing.
    // Without keys, every Configuration field is explained.
    if (A.Explain) {
        for (const QString& k : A.Args.isEmpty() ? QStringList() : A.Args)
            if (const TConfigField* f = FindIniField(k.toLatin1()))
                CtlPrint(ExplainSetting(*f, c, true));
        if (A.Args.isEmpty())
            for (const TConfigField* f : ConfigFileFields())
                CtlPrint(ExplainSetting(*f, c, true));
        return ExitDone;
    }
    PrintListing(c, A.Args, A.Json);
    return ExitDone;
}

int CtlFileSet(const TCtlArgs& A) {
    if (A.Args.isEmpty()) return PrintError(HelpText("set")), ExitUsage;
    QByteArray text;
    try {
        // The raw text is kept so that lines can be changed in place. The model is read separately
        // to check the values and format them.
        text = ReadRegularFile(A.File, qint64(1) << 24);
    } catch (const EHNXError& E) {
        return PrintError(E.message()), ExitUsage;
    }
    TMuxConfig c;
    if (!ReadModel(A.File, c)) return ExitUsage;
    // Every assignment is checked before the file changes; then only those keys change.
    QList<QByteArray> keys;
    // All assignments are applied to the model in order, and any failure returns before the file
    // is written. For a key set twice, the later value is the one written.
    for (const QString& a : A.Args) {
        TConfigGroupId g;
        QString why;
        if (!ApplySetting(a, c, g, why)) return PrintError(why), ExitUsage;
        // The key is recovered as the text before '='. For "X+=B" the trailing '+' is chopped,
        // giving "X".
        QByteArray key = a.left(a.indexOf('=')).toLatin1();
        if (key.endsWith('+') || key.endsWith('-')) key.chop(1);
        keys << key.trimmed();
    }
    for (const QByteArray& k : keys) {
        const TConfigField* f = FindIniField(k);
        // The value written is the model's formatted value. A key not yet in the file is added
        // under the table's spelling, IniKey.
        text = SetFileValue(text, f->IniKey, FormatField(*f, c));
    }
    return WriteWhole(A.File, text) ? ExitDone : ExitUsage;
}

int CtlFileDiff(const TCtlArgs& A, const QString& First, const QString& Second) {
    TMuxConfig a, b;
    // Second is read on top of First, so keys that Second omits count as equal. The differences
    // are exactly what loading Second over First would change.
    if (!ReadModel(First, a) || !ReadModel(Second, b, &a)) return ExitUsage;
    const QList<TDifference> diffs = DiffConfigs(a, b);
    if (A.Json) {
        QList<TJsonObject> items;
        const auto value = [](const std::optional<QByteArray>& V) {
            return V ? QJsonValue(QString::fromLatin1(*V)) : QJsonValue();
        };
        for (const TDifference& d : diffs)
            items << TJsonObject()
                         .Add("key", QString::fromLatin1(d.Key))
                         .Add("first", value(d.Device))
                         .Add("second", value(d.File));
        CtlPrint(TJsonObject().Add("equal", diffs.isEmpty()).Add("differences", items).Text());
    } else {
        for (const TDifference& d : diffs)
            CtlPrint(d.Key + ": " + QFile::encodeName(First) + ' ' + d.Device.value_or("(none)") +
                     ", " + QFile::encodeName(Second) + ' ' + d.File.value_or("(none)"));
    }
    return diffs.isEmpty() ? ExitDone : ExitDiffers;
}

int CtlNew(const TCtlArgs& A) {
    const struct {
        const char* Model;
        const char* Device;
    } models[] = {{"usb", "Harbinet-3"}, {"ethernet", "Harbinet-3E"}, {"wifi", "Harbinet-3Wi"}};
    const char* device = nullptr;
    for (const auto& m : models)
        if (A.Model == QLatin1String(m.Model)) device = m.Device;
    // An unknown or missing --model, or anything other than exactly one file argument, is a usage
    // error.
    if (!device || A.Args.size() != 1) return PrintError(HelpText("new")), ExitUsage;
    TMuxConfig c;
    TConfigFile::FromText("[Configuration]\n").LoadInto(c);
    TConfigFile file;
    // The device name, with " with NMEA 2000" added for --n2k, is passed to Store together with
    // the default model.
    file.Store(c, {"hnxctl new", QByteArray(device) + (A.N2K ? " with NMEA 2000" : ""), "", ""});
    return WriteWhole(A.Args[0], file.Text()) ? ExitDone : ExitUsage;
}

// The verbs that need no device; -1 for the others.
int CtlRunOffline(const TCtlArgs& A) {
    const QString& v = A.Verb;
    if (v == QLatin1String("help")) {
        // help takes at most one argument, and it must be a known verb.
        if (A.Args.size() > 1 || (!A.Args.isEmpty() && !KnownVerb(A.Args[0]))) {
            PrintError(QStringLiteral("Unknown command \"%1\". Try 'hnxctl --help'.")
                           .arg(A.Args.join(' ')));
            return ExitUsage;
        }
        std::fputs(qPrintable(HelpText(A.Args.value(0))), stdout);
        return ExitDone;
    }
    if (v == QLatin1String("keys")) {
        if (!A.Args.isEmpty()) return PrintError(HelpText("keys")), ExitUsage;
        // --out takes effect only together with --markdown; otherwise the output goes to stdout.
        if (A.Markdown && !A.Out.isEmpty()) {
            return WriteWhole(A.Out, KeysMarkdown()) ? ExitDone : ExitUsage;
        }
        // --markdown takes precedence over --json.
        std::fputs(A.Markdown ? KeysMarkdown().constData()
                   : A.Json   ? (KeysJson() + '\n').constData()
                              : KeysText().constData(),
                   stdout);
        return ExitDone;
    }
    if (v == QLatin1String("new")) return CtlNew(A);
    // get and set work offline only with --file; without it they fall through to -1.
    if (A.HasFile && v == QLatin1String("get")) return CtlFileGet(A);
    if (A.HasFile && v == QLatin1String("set")) return CtlFileSet(A);
    // With two arguments the two files are compared and --file is ignored. With --file and one
    // argument, the --file file comes first. With --file and no arguments, or more than two, the
    // verb is a usage error. Without --file, any count other than two is left to the device path.
    if (v == QLatin1String("diff") && (A.HasFile || A.Args.size() == 2)) {
        if (A.Args.size() == 2) return CtlFileDiff(A, A.Args[0], A.Args[1]);
        if (A.Args.size() == 1) return CtlFileDiff(A, A.File, A.Args[0]);
        return PrintError(HelpText("diff")), ExitUsage;
    }
    return -1;
}
