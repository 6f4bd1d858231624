/*
 * Runs one hnxctl command. RunCtl handles version, help, unknown verbs and the verbs that need no
 * multiplexer session, then builds a TCtl whose Run dispatches on the verb. Most verbs check their
 * arguments first, then Connect: OpenLink opens the link, and AwaitReadout waits for the version
 * reply and, when Full is set, the whole configuration. The Read flag, set by the session's
 * ConfigurationRead signal, marks a finished readout and must be cleared before a second readout
 * is awaited. Any exception ends as a message and ExitDevice.
 */
#include "cli/CtlVerbs.h"
#include "cli/CtlLoop.h"

#include "cli/CtlConfig.h"
#include "cli/CtlFile.h"
#include "cli/CtlFirmware.h"
#include "cli/CtlKeys.h"
#include "cli/CtlN2K.h"
#include "cli/CtlOut.h"
#include "cli/CtlPorts.h"
#include "cli/CtlRecord.h"
#include "cli/CtlShare.h"
#include "cli/CtlUI.h"
#include "cli/CtlWiFi.h"
#include "cli/CtlXPort.h"
#include "config/ConfigFile.h"
#include "protocol/SettingRules.h"
#include "session/PortEntry.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>

namespace {

class TCtl {
public:
    explicit TCtl(const TCtlArgs& A)
        : A(A), Ui(A.Yes),
          Session(Comm, Ui, TSessionTimings{.TimeOutMs = A.TimeoutMs, .PortScanMs = 0}) {
        // Read stays false until the session reports a complete configuration; AwaitReadout and
        // Set both rely on it.
        QObject::connect(&Session, &TSession::ConfigurationRead, [this] { Read = true; });
    }
    // Ends the session while the members it uses are still alive.
    ~TCtl() { Session.Shutdown(); }

    int Run();

private:
    int Info();
    int Save();
    int Load();
    int Get();
    int Set();
    int Diff();
    int Scan();
    int N2KSet();
    int WiFi();

    // Opens the link and waits for the version reply (Full: and the whole configuration).
    // ExitDone, or the status to end with (the message shown).
    int Connect(bool Full);
    // The file's problems on stderr (true when there are any).
    bool RefuseFile(const TConfigFile& File, bool HasN2K) const;
    // Opens the link only.
    int OpenLink();
    // The wait of Connect, also after a ReadConfiguration of its own.
    int AwaitReadout(bool Full);

    // Comm and Ui are declared before Session, so they exist when Session is constructed with
    // them; moving them below it would hand it unconstructed objects.
    const TCtlArgs& A;
    TComm Comm{nullptr, true};
    TCtlUI Ui;
    TSession Session;
    bool Read = false;
};

int TCtl::Connect(bool Full) {
    if (const int r = OpenLink()) return r;
    return AwaitReadout(Full);
}

int TCtl::OpenLink() {
    QString error, text, note;
    const std::optional<TPortEntry> e =
        ChooseCtlPort(A, Comm.Ports, Comm.FriendlyPorts, text, note, error);
    if (!e) {
        PrintError(error);
        return ExitUsage;
    }
    if (!note.isEmpty()) PrintNote(note);
    // A serial path not yet in Comm.Ports (indexOf gives -1, below FirstSerialPort) is appended
    // with the path as its friendly name, so Session.Connect gets a list index like any other
    // port.
    int entry = e->Entry;
    if (entry < 0) {
        entry = int(Comm.Ports.indexOf(e->SerialPath));
        if (entry < FirstSerialPort) {
            Comm.Ports.append(e->SerialPath);
            Comm.FriendlyPorts.append(e->SerialPath);
            entry = int(Comm.Ports.size() - 1);
        }
    }
    if (!Session.Connect(entry, e->Resource())) return ExitDevice;
    // Stored only after the link has opened, so a port that failed is not offered next time.
    RememberCtlPort(text);
    return ExitDone;
}

int TCtl::AwaitReadout(bool Full) {
    // The session's own time-out covers the version reply; the guard is for a link that
    // dies without a word.
    CtlRunUntil([&] { return Session.RXState != stGetVersion || !Session.Connected(); },
                A.TimeoutMs + 2000);
    // A device waiting in its bootloader ends here every verb that awaits a readout, with a
    // pointer to the update verb.
    if (Session.Connected() && Session.MuxInLoader) {
        PrintError(QStringLiteral("The multiplexer is waiting in its bootloader for firmware "
                                  "('hnxctl update' programs it)."));
        return ExitDevice;
    }
    if (!Session.Connected() || Session.MuxVersionString.isEmpty()) {
        // The generic message is printed only when the session has shown none, so its own reason
        // is not repeated.
        if (Ui.Messages.isEmpty()) PrintError(QStringLiteral("Multiplexer does not respond"));
        return ExitDevice;
    }
    // Without Full the version reply is enough. With Full, the wait below runs only while the
    // session is still reading the configuration, and it is bounded by the user's time-out plus
    // the session's.
    if (!Full) return ExitDone;
    // The session ends a series that stops coming by itself; the guard is for a link that
    // dies without a word.
    if (Session.RXState == stGetConfig &&
        !CtlRunUntil([&] { return Read || Session.RXState != stGetConfig || !Session.Connected(); },
                     A.TimeoutMs + Session.Timings.TimeOutMs)) {
        PrintError(QStringLiteral("Multiplexer does not respond"));
        return ExitDevice;
    }
    // Read is still false here when the series ended without a whole configuration or the link
    // closed.
    if (!Read) {
        if (Ui.Messages.isEmpty())
            PrintError(QStringLiteral("The configuration could not be read."));
        return ExitDevice;
    }
    // A reply the reader refused left its values unread: the readout is incomplete.
    for (const QString& m : Ui.Messages)
        if (m.startsWith(QLatin1String("Parameter error"))) {
            // Any message shown so far that starts with "Parameter error" fails the readout, even
            // though the other values were read.
            PrintError(QStringLiteral("The readout is incomplete: a reply could not be read."));
            return ExitDevice;
        }
    return ExitDone;
}

// Prints each problem prefixed with the file's name, then one closing line; HasN2K is passed on so
// that NMEA 2000 settings are judged for that model.
bool TCtl::RefuseFile(const TConfigFile& File, bool HasN2K) const {
    const QStringList problems = File.Problems(HasN2K);
    for (const QString& p : problems)
        PrintError(QStringLiteral("%1: %2").arg(A.Args[0], p));
    if (!problems.isEmpty())
        PrintError(QStringLiteral("Nothing was sent; --force sends the file as it is."));
    return !problems.isEmpty();
}

int TCtl::Info() {
    if (!A.Args.isEmpty()) return PrintError(HelpText("info")), ExitUsage;
    if (const int r = Connect(false)) return r;
    const uint16_t caps = Session.HNXCaps;
    const int kind = CapsInterface(caps);
    const QByteArray model = kind == MuxIfEthernet ? "ethernet"
                             : kind == MuxIfWiFi   ? "wifi"
                                                   : "usb";
    // Four upper-case hex digits: caps 0x2a prints as 002A.
    const QByteArray capsText = QByteArray::number(caps, 16).toUpper().rightJustified(4, '0');
    const bool n2k = CapsHasN2K(caps);
    if (A.Json) {
        // The strings go through JsonString as Latin-1, and n2k is a bare JSON boolean.
        CtlPrint("{\"device\": " + JsonString(Session.MuxDeviceString.toLatin1()) +
                 ", \"firmware\": " + JsonString(Session.MuxVersionString.toLatin1()) +
                 ", \"serial\": " + JsonString(Session.MuxSerialString.toLatin1()) +
                 ", \"caps\": " + JsonString(capsText) + ", \"model\": " + JsonString(model) +
                 ", \"n2k\": " + (n2k ? "true" : "false") + '}');
    } else {
        CtlPrint("Device: " + Session.MuxDeviceString.toLatin1());
        CtlPrint("Firmware: " + Session.MuxVersionString.toLatin1());
        CtlPrint("Serial: " + Session.MuxSerialString.toLatin1());
        CtlPrint("Capabilities: " + capsText);
        CtlPrint("Model: " + model + (n2k ? " with NMEA 2000" : ""));
    }
    return ExitDone;
}

int TCtl::Save() {
    if (A.Args.size() != 1) return PrintError(HelpText("save")), ExitUsage;
    const TCtlOut out(A.Args[0]);
    if (const int r = out.Check()) return r;
    if (const int r = Connect(true)) return r;
    try {
        Session.SaveConfiguration(out.Path());
    } catch (const EHNXError& E) {
        PrintError(E.message());
        return ExitUsage;
    }
    // For "-" Finish copies the file out, so its status becomes the verb's.
    return out.Finish();
}

int TCtl::Load() {
    if (A.Args.size() != 1) return PrintError(HelpText("load")), ExitUsage;
    // A file that cannot be read, one cut short, or one with values no device can read
    // ends here, before the device is touched; the model's own lists are checked once it
    // answered.
    std::optional<TConfigFile> file;
    try {
        file = TConfigFile::Read(A.Args[0]);
        const QString incomplete = file->Incomplete(A.Args[0]);
        if (!incomplete.isEmpty() && !A.Force) {
            PrintError(incomplete + QStringLiteral("; --force sends it anyway."));
            return ExitUsage;
        }
    } catch (const EHNXError& E) {
        PrintError(E.message());
        return ExitUsage;
    }
    // The first check assumes NMEA 2000, so settings that only such models take are not refused
    // before the model is known; the second, after Connect, uses the real capabilities.
    if (!A.Force && RefuseFile(*file, true)) return ExitUsage;
    if (const int r = Connect(true)) return r;
    if (!A.Force && RefuseFile(*file, CapsHasN2K(Session.HNXCaps))) return ExitUsage;
    try {
        PrintNote(QStringLiteral("Sending %1 to the multiplexer").arg(A.Args[0]));
        switch (Session.LoadConfiguration(A.Args[0], false, A.Force)) {
        case TSession::lrSent: PrintNote(QStringLiteral("Sent")); return ExitDone;
        case TSession::lrDeclined: return ExitUsage;
        case TSession::lrSendFailed: return ExitDevice;
        }
    } catch (const EInOutError& E) {
        PrintError(E.message());
        return ExitUsage;
    } catch (const EHNXError& E) {
        // An empty message means the link went, and it gets a text of its own.
        if (!E.message().isEmpty())
            PrintError(E.message());
        else
            PrintError(QStringLiteral("The link closed."));
        return ExitDevice;
    }
    return ExitDone;
}

int TCtl::Get() {
    QString error;
    if (!CheckListingKeys(A.Args, error)) return PrintError(error), ExitUsage;
    if (const int r = Connect(true)) return r;
    if (A.Explain) {
        const bool n2k = CapsHasN2K(Session.HNXCaps);
        for (const TConfigField* f : ConfigFileFields())
            if (A.Args.isEmpty() || A.Args.contains(QLatin1String(f->IniKey)))
                CtlPrint(ExplainSetting(*f, Session.MuxConfig, n2k));
        return ExitDone;
    }
    PrintListing(Session.MuxConfig, A.Args, A.Json);
    return ExitDone;
}

int TCtl::Set() {
    if (A.Args.isEmpty()) return PrintError(HelpText("set")), ExitUsage;
    // Every assignment is checked before anything is sent.
    {
        // A blank probe checks the syntax of every assignment; nothing in it is kept.
        TMuxConfig probe;
        for (const QString& a : A.Args) {
            TConfigGroupId g;
            QString error;
            if (!ApplySetting(a, probe, g, error)) return PrintError(error), ExitUsage;
        }
    }
    if (const int r = Connect(true)) return r;
    // Now with this model's lists, still before anything is sent.
    bool changed[cgCount] = {};
    {
        // The second pass works on a copy of the device's values, with its NMEA 2000 capability,
        // and marks each touched group. It copies back only when every assignment passed, so a
        // later failure leaves MuxConfig unchanged.
        TMuxConfig probe;
        CopyConfig(Session.MuxConfig, probe);
        for (const QString& a : A.Args) {
            TConfigGroupId g;
            QString error;
            if (!ApplySetting(a, probe, g, error, CapsHasN2K(Session.HNXCaps)))
                return PrintError(error), ExitUsage;
            changed[g] = true;
        }
        CopyConfig(probe, Session.MuxConfig);
    }
    try {
        // Groups are sent in ConfigGroups order, each once, however many assignments touched it.
        for (const TConfigGroup& g : ConfigGroups())
            if (changed[g.Id]) Session.SendGroup(g.Id);
    } catch (const EHNXError& E) {
        PrintError(E.message().isEmpty() ? QStringLiteral("The link closed.") : E.message());
        return ExitDevice;
    }
    // A device answers a value it refuses with the value it keeps; only a second readout
    // tells a script that its change did not take.
    const QList<TKeyValue> wanted = ConfigListing(Session.MuxConfig);
    // Cleared so the wait below sees the new readout and not the first one.
    Read = false;
    Session.ReadConfiguration();
    if (const int r = AwaitReadout(true)) return r;
    const QList<TKeyValue> now = ConfigListing(Session.MuxConfig);
    int status = ExitDone;
    for (const QString& a : A.Args) {
        // The key is the text before "=", with a trailing + or - removed and then trimmed: "KEY
        // +=4" gives "KEY".
        QByteArray key = a.left(a.indexOf('=')).toLatin1();
        if (key.endsWith('+') || key.endsWith('-')) key.chop(1); // KEY+=BIT, KEY-=BIT
        key = key.trimmed();
        // The listings are compared position by position; value(i) gives an empty pair if the
        // second listing is shorter.
        for (qsizetype i = 0; i < wanted.size(); ++i)
            if (wanted[i].Key == key && now.value(i).Value != wanted[i].Value) {
                PrintError(QStringLiteral("The multiplexer refused %1=%2 and keeps %3.")
                               .arg(QString::fromLatin1(key), QString::fromLatin1(wanted[i].Value),
                                    QString::fromLatin1(now.value(i).Value)));
                // Every refused key is reported before returning, not just the first.
                status = ExitDevice;
            }
    }
    return status;
}

int TCtl::Diff() {
    if (A.Args.size() != 1) return PrintError(HelpText("diff")), ExitUsage;
    std::optional<TConfigFile> file;
    try {
        file = TConfigFile::Read(A.Args[0]);
    } catch (const EHNXError& E) {
        PrintError(E.message());
        return ExitUsage;
    }
    if (const int r = Connect(true)) return r;
    // The file as a load would leave the model: what it does not name stays as it is.
    TMuxConfig fromFile;
    LoadOver(*file, Session.MuxConfig, fromFile);
    const QList<TDifference> diffs = DiffConfigs(Session.MuxConfig, fromFile);
    if (A.Json) {
        CtlPrint(DiffJson(diffs));
    } else {
        for (const TDifference& d : diffs)
            CtlPrint(DifferenceLine(d));
    }
    // ExitDiffers when any difference was found, after all of them are printed.
    return diffs.isEmpty() ? ExitDone : ExitDiffers;
}

int TCtl::Scan() {
    if (!A.Args.isEmpty()) return PrintError(HelpText("scan")), ExitUsage;
    if (const int r = Connect(false)) return r;
    return CtlScan(Session, A);
}

int TCtl::N2KSet() {
    TN2KChange c;
    QString error;
    if (!ParseN2KChange(A, c, error)) return PrintError(error), ExitUsage;
    if (const int r = Connect(false)) return r;
    return CtlN2KSet(Session, A, c);
}

int TCtl::WiFi() {
    QString error;
    // A copy, since ReadWiFiPassword takes the arguments to change.
    TCtlArgs args = A;
    if (!ReadWiFiPassword(args, error) || !CheckWiFiArgs(args, error))
        return PrintError(error), ExitUsage;
    if (const int r = Connect(false)) return r;
    return CtlWiFi(Session, args);
}

int TCtl::Run() {
    const QString& v = A.Verb;
    if (v == QLatin1String("info")) return Info();
    if (v == QLatin1String("save")) return Save();
    if (v == QLatin1String("load")) return Load();
    if (v == QLatin1String("get")) return Get();
    if (v == QLatin1String("set")) return Set();
    if (v == QLatin1String("diff")) return Diff();
    if (v == QLatin1String("scan")) return Scan();
    if (v == QLatin1String("n2k-set")) return N2KSet();
    if (v == QLatin1String("wifi")) return WiFi();
    // These verbs get OpenLink only; no version reply is awaited before they run.
    if (v == QLatin1String("update"))
        return CtlUpdate(Session, Ui, A, [this] { return OpenLink(); });
    if (v == QLatin1String("dump")) return CtlDump(Session, Ui, A, [this] { return OpenLink(); });
    if (v == QLatin1String("record")) return CtlRecord(Session, A, [this] { return OpenLink(); });
    if (v == QLatin1String("share")) return CtlShare(Session, A, [this] { return OpenLink(); });
    if (v == QLatin1String("stats")) return CtlStats(Session, A, [this] { return OpenLink(); });
    if (v == QLatin1String("bundle"))
        return CtlBundle(Session, A, [this](bool F) { return Connect(F); });
    if (v == QLatin1String("factory-reset"))
        return CtlFactoryReset(
            Session, A, [this](bool F) { return Connect(F); },
            [this](bool F) {
                // Cleared so that only a readout after this call satisfies the wait.
                Read = false;
                return AwaitReadout(F);
            });
    // A verb with no case here is a usage error.
    return ExitUsage;
}

} // namespace

int RunCtl(const TCtlArgs& A) {
    if (A.Version) {
        std::printf("hnxctl %s\n", HNX_VERSION);
        return ExitDone;
    }
    if (A.Help) {
        // Help for a known verb prints that verb's text, otherwise the general text, on stdout
        // with ExitDone; a missing verb prints the general text on stderr with ExitUsage.
        std::fputs(qPrintable(HelpText(KnownVerb(A.Verb) ? A.Verb : QString())), stdout);
        return ExitDone;
    }
    if (A.Verb.isEmpty()) {
        std::fputs(qPrintable(HelpText()), stderr);
        return ExitUsage;
    }
    if (!KnownVerb(A.Verb)) {
        PrintError(QStringLiteral("Unknown command \"%1\". Try 'hnxctl --help'.").arg(A.Verb));
        return ExitUsage;
    }
    // Nothing thrown may leave: a fault is a message and a status.
    try {
        // A negative status means the verb is not one that CtlRunOffline runs.
        if (const int r = CtlRunOffline(A); r >= 0) return r;
        // The device server is reached without a multiplexer session.
        if (A.Verb == QLatin1String("xport")) return CtlXPort(A);
        if (A.Verb == QLatin1String("ports")) return CtlPorts(A);
        TCtl ctl(A);
        const int status = ctl.Run();
        // Flushed while ctl still exists, before its destructor shuts the session down.
        std::fflush(stdout);
        return status;
    } catch (const EHNXError& E) {
        PrintError(E.message());
    } catch (const std::exception& E) {
        PrintError(QString::fromLocal8Bit(E.what()));
    }
    // Reached only after an exception: both kinds end as ExitDevice.
    return ExitDevice;
}
