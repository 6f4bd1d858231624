/*
 * Holds the hnxctl help texts and turns its command line into TCtlArgs. HelpText puts together
 * either one command's help or the full listing from Usage, Options, ExitStatus and the Verbs
 * table, and KnownVerb checks a name against that table. ParseCtlArgs registers each OptionDefs
 * entry with QCommandLineParser. It takes the first positional argument as the verb and the rest
 * as its arguments, refuses an option that does not belong to a known verb, and copies each option
 * into a field. The two tables are tied together only by the verb names written in their strings,
 * so a new verb or option has to be entered in both.
 */
#include "cli/CtlArgs.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

// The first text of every help output, both for one command and for the full listing.
const char* const Usage =
    "Usage: hnxctl [-c|--connect PORT] [--timeout MS] [--yes] [--quiet] COMMAND [--json] [ARGS]\n"
    "       hnxctl help COMMAND\n";

// Printed after the command text in both help forms.
const char* const Options =
    "Options:\n"
    "  -c, --connect PORT  tcp://host[:port], udp://host[:port], udp-all://[host][:port],\n"
    "                      a serial port name (ttyUSB0) or a device path (/dev/ttyUSB0).\n"
    "                      Default: $HNXCTL_PORT, else the port hnxctl used last, else\n"
    "                      the one HNX-Config3 used last (named on stderr).\n"
    "  --timeout MS        how long to wait for the multiplexer's version reply, and again\n"
    "                      for its configuration series (default 4000). Each change waits\n"
    "                      1000 ms for its acknowledgement, as the window does.\n"
    "  --yes               answer Yes to every question (without it: No, or the terminal\n"
    "                      asks when stdin is one).\n"
    "  --json              one JSON object on stdout (info, get, diff, scan, xport, wifi,\n"
    "                      ports, keys); a failure is {\"error\": TEXT, \"exit\": N}.\n"
    "  --quiet             no progress and no notes on stderr: data and errors only.\n"
    "  -h, --help          this text; COMMAND --help: the command's.\n"
    "  --version           the program's name and version.\n";

// Closes every help text; the same codes hold for each command.
const char* const ExitStatus = "Exit status: 0 done, 1 the device or the link failed, a "
                               "readout was incomplete or standard output could not be "
                               "written (message on stderr), 2 bad usage, a refused value or "
                               "file, a declined question, 3 diff: differs, 130 interrupted "
                               "(Ctrl-C; stats and record keep what they have).\n"
                               "A FILE that a command writes may be - (standard output); a device\n"
                               "node, FIFO or folder is refused (exit 2).\n";

// One command's name and help: the first line of Text is its synopsis, and the lines after it are
// indented.
struct TVerbHelp {
    const char* Verb;
    const char* Text;
};

// This order is the order of the full help's command list. Lookups compare names exactly and
// case-sensitively.
const TVerbHelp Verbs[] = {
    {"info", "info\n"
             "  Device name, firmware version, serial number, capability word and model.\n"
             "  --json: {\"device\", \"firmware\", \"serial\", \"caps\" (4 hex digits),\n"
             "           \"model\" (\"usb\"|\"ethernet\"|\"wifi\"), \"n2k\" (bool)}\n"},
    {"save", "save FILE|-\n"
             "  Read the whole configuration and save it to FILE as the window's Save does\n"
             "  (INI; sections of FILE that the tool does not own are kept).\n"},
    {"load", "load [--force] FILE\n"
             "  Read the configuration, load FILE and send the whole configuration to the\n"
             "  multiplexer as the window's Load does. A FILE without a \"Configuration\"\n"
             "  section is sent only after a Yes (--yes). A FILE that lacks settings every\n"
             "  saved file has, or holds unknown ones (a file cut short), or a value no\n"
             "  device can read (a number out of its range, a \",\" or \"*\" in a text) is\n"
             "  refused before anything is sent (exit 2) unless --force is given.\n"},
    {"get", "get [KEY...]\n"
            "  Read the configuration and print KEY=VALUE lines with the INI file's key names\n"
            "  and value forms: section \"Configuration\" (\"Baud In1=0\"), then the tables as\n"
            "  SECTION/KEY (\"Routing/R01=GPRMC,01,00,30,0000000000000000\", \"ModBus/R1=...\",\n"
            "  \"Data Sources/R1=...\", \"AIS MOB/R1=...\"). A KEY is a \"Configuration\" key or\n"
            "  a table section name; without KEY everything is printed. --explain: each\n"
            "  value with its meaning. --file FILE: the file's values, no device.\n"
            "  --json: {\"Configuration\": {KEY: VALUE, ...}, \"Routing\": [VALUE, ...],\n"
            "           \"ModBus\": [...], \"Data Sources\": [...], \"AIS MOB\": [...]}\n"},
    {"set", "set KEY=VALUE...\n"
            "  Read the configuration, change the named \"Configuration\" keys (INI names and\n"
            "  value forms, e.g. \"Baud Out2=4\" \"Options=00000021\" \"Talker ID1=GP\"), and\n"
            "  send each changed group once, waiting for its acknowledgement; then read the\n"
            "  configuration again and fail (exit 1) when the device kept another value.\n"
            "  Every value is checked first (exit 2, nothing sent). KEY+=BIT and KEY-=BIT\n"
            "  set and clear one bit of a bit word by its name (hnxctl keys). --file FILE:\n"
            "  change those keys of FILE and keep the rest of it as it is.\n"},
    {"diff", "diff FILE | diff FILE1 FILE2\n"
             "  Read the configuration and list, key by key, where the device and FILE (as\n"
             "  load would send it) differ: \"KEY: device VALUE, file VALUE\". Exit 0 when\n"
             "  equal, 3 when not. Two files (or --file) compare the files.\n"
             "  --json: {\"equal\": bool, \"differences\": [{\"key\", \"device\", \"file\"}]}\n"},
    {"scan", "scan\n"
             "  Scan the NMEA 2000 network behind the multiplexer and list the devices whose\n"
             "  product information arrived: address, manufacturer, model ID, serial number,\n"
             "  software version and NAME.\n"
             "  --json: {\"devices\": [{\"sa\", \"name\" (16 hex digits), \"manufacturer\",\n"
             "           \"model_id\", \"serial\", \"software\", \"model_version\",\n"
             "           \"product_code\", \"n2k_version\", \"cert_level\", \"len\"}]}\n"
             "           (numbers the device did not give are null)\n"},
    {"xport", "xport search [--to ADDRESS] | get IP | set IP KEY=VALUE... | assign MAC IP | "
              "factory-reset IP [--port N]\n"
              "  The Ethernet model's network module, straight over the network (no -c).\n"
              "  search: broadcast the query (to 255.255.255.255, or --to) and list one\n"
              "    line per module, its IP address and (MAC); --json: {\"modules\": [{\"ip\",\n"
              "    \"mac\"}]}.\n"
              "  get: print ip=, mask=, gateway=, port=, protocol=tcp|udp (--json: those keys).\n"
              "  set: read the settings, change the given keys (same names), write once; only\n"
              "    their bytes change. A new ip= moves the module to that address.\n"
              "  assign: give the module with MAC (00-20-4A-12-34-56) the address IP.\n"
              "  factory-reset: restore the module's factory network settings.\n"
              "  --port N: the device server's port (default 30718).\n"},
    {"wifi", "wifi get | set --ssid S [--password P|-|--password-file FILE] --channel N | reset\n"
             "  The WiFi model's access point, over its USB link (-c).\n"
             "  get: print ssid=, password=, channel= (--json: those keys).\n"
             "  set: check and write SSID (1..32 characters), password (8..31) and channel\n"
             "    (1..11), and wait 5000 ms for the answer. The password is read from\n"
             "    standard input with --password -, from the first line of FILE with\n"
             "    --password-file, and asked for without echo on a terminal when not given\n"
             "    (--password P shows it to every user of the machine).\n"
             "  reset: restore the access point's factory settings (asks; --yes), then print\n"
             "    the settings as get does when the multiplexer answers within 5000 ms.\n"},
    {"n2k-set", "n2k-set SA|NAME [--address N] [--instance N] [--system-instance N]\n"
                "  Scan the network, then give the device at address SA (or with NAME, 16 hex\n"
                "  digits, whatever its instances) a new source address (0..251), device\n"
                "  instance (0..255) and system instance (0..15), as the device window does,\n"
                "  and wait for its new address claim.\n"},
    {"update",
     "update [FILE]\n"
     "  Update the multiplexer's firmware from FILE (.hnx), or from the firmware\n"
     "  HNX-Config3 carries when no FILE is given. FILE is checked whole before the\n"
     "  multiplexer is restarted into its bootloader; a multiplexer that already waits\n"
     "  in its bootloader (an update that did not finish) is updated as it is. Progress\n"
     "  on stderr. Exit 0 only when the restarted multiplexer reports the new version.\n"},
    {"dump", "dump --wait SECONDS --out FILE.hex|-\n"
             "  Wait up to SECONDS for a memory dump that the multiplexer sends and save it to\n"
             "  FILE.hex as Intel HEX. Exit 1 when none comes in time.\n"},
    {"record", "record --seconds N --out FILE|-\n"
               "  Connect and write everything received and sent for N seconds to FILE, each\n"
               "  line with its time in milliseconds (a TAG-block field c:, as File > Record\n"
               "  traffic writes it). hnxsim --replay FILE plays it back with its timing.\n"},
    {"stats", "stats --seconds N [--out FILE.csv|-]\n"
              "  Switch the multiplexer's statistics on for N seconds (and off again) and print\n"
              "  its load of those seconds as the statistics window's \"Save as CSV\" writes\n"
              "  it: one row per second (time, the six values, the overflows of outputs 1\n"
              "  and 2). Exit 1 when no report came.\n"},
    {"bundle", "bundle FILE.zip|- [--seconds N]\n"
               "  Read the configuration (and scan the NMEA 2000 network on models with one),\n"
               "  gather N more seconds of traffic (default 0), and save a support bundle as\n"
               "  Help > Save Support Bundle does: configuration.ini, identity.txt,\n"
               "  n2k-devices.txt, traffic.log, tool.txt. Passwords are left out.\n"},
    {"ports", "ports\n"
              "  List the serial ports as the window's port list shows them: \"PATH<TAB>NAME\"\n"
              "  per port. PATH is what -c takes; a USB adapter is named by its\n"
              "  /dev/serial/by-id link, which stays the same whatever ttyUSB node it gets.\n"
              "  --json: {\"ports\": [{\"path\", \"name\", \"device\" (the device node)}]}\n"},
    {"share", "share [--listen ADDRESS:PORT] [--tags] [--with-pkwm] [--seconds N]\n"
              "  Connect and serve every line received from the multiplexer to other programs\n"
              "  as NMEA 0183 over TCP (a chart plotter, gpsd), as the window's Tools > Share\n"
              "  Data does, until interrupted (or for N seconds). --listen: the address and\n"
              "  port to serve on (default 127.0.0.1:10110; port 0: any free one); a wider\n"
              "  address such as 0.0.0.0 serves other machines. TAG blocks are taken off\n"
              "  unless --tags; the tool's own $PKWM traffic is left out unless --with-pkwm.\n"
              "  A program that stops reading is dropped. Readers and drops on stderr.\n"},
    {"factory-reset", "factory-reset\n"
                      "  Restore the factory settings (asks; --yes answers; declined: exit 2)\n"
                      "  and read the configuration again.\n"},
    {"keys", "keys\n"
             "  Every key of get, set and the file: section, type, allowed values with their\n"
             "  meaning, default and models, from the tables the tool itself uses.\n"
             "  --markdown [--out FILE]: the settings reference (docs/settings.md).\n"
             "  --json: {\"keys\": [{\"key\", \"section\", \"type\", \"meaning\", \"default\",\n"
             "           \"models\", \"values\": [{\"value\", \"meaning\", \"models\"}]}]}\n"},
    {"new", "new --model usb|ethernet|wifi [--n2k] FILE\n"
            "  Write FILE with the defaults of that model, ready for set --file and load.\n"},
    {"help", "help [COMMAND]\n"
             "  The whole help, or one command's.\n"},
};

} // namespace

// A linear search with exact comparison, so "Info" or "inf" is unknown.
bool KnownVerb(const QString& Verb) {
    for (const TVerbHelp& v : Verbs)
        if (Verb == QLatin1String(v.Verb)) return true;
    return false;
}

// A known verb gives Usage, "hnxctl " and its text as written, then Options and ExitStatus. An
// unknown or empty verb falls through to the full help with no error, so "help foo" prints
// everything.
QString HelpText(const QString& Verb) {
    for (const TVerbHelp& v : Verbs)
        if (Verb == QLatin1String(v.Verb))
            return QString::fromLatin1(Usage) + QStringLiteral("\nhnxctl ") + v.Text +
                   QStringLiteral("\n") + Options + QStringLiteral("\n") + ExitStatus;
    QString t = QString::fromLatin1(Usage) +
                QStringLiteral("Reads and changes the configuration of a Harbinet-3 "
                               "multiplexer.\n\nCommands:");
    // Each command's text indented under its name and set apart by an empty line, which is
    // also what help2man needs to make a list of the commands in the manual page.
    // Every line of a command's text at one indentation: help2man starts a new paragraph, or
    // takes a line for a heading, where the indentation changes.
    for (const TVerbHelp& v : Verbs) {
        // SkipEmptyParts drops the empty piece after the final '\n'; the first remaining line is
        // the synopsis.
        const QStringList lines = QString::fromLatin1(v.Text).split('\n', Qt::SkipEmptyParts);
        // Example: "info\n  Device name, ..." gives "\n  info\n" then "      Device name, ...\n".
        // Every later line is trimmed and given six spaces, so the deeper indentation of the
        // --json continuation lines is flattened.
        t += QStringLiteral("\n  ") + lines.first() + '\n';
        for (qsizetype i = 1; i < lines.size(); ++i)
            t += QStringLiteral("      ") + lines[i].trimmed() + '\n';
    }
    // Options and ExitStatus close the full help just as they close one command's.
    return t + QStringLiteral("\n") + Options + QStringLiteral("\n") + ExitStatus;
}

namespace {

// Every option, with the verbs it belongs to ("*": every verb).
struct TOptionDef {
    // Comma-separated names; the one-letter ones ("c", "h") become short options.
    const char* Names;     // "c,connect"
    const char* ValueName; // nullptr: a switch
    const char* Verbs;     // space separated, or "*"
};

// Every option hnxctl accepts: parse rejects any name not registered from this table.
const TOptionDef OptionDefs[] = {
    {"c,connect", "PORT", "*"},
    {"timeout", "MS", "*"},
    {"yes", nullptr, "*"},
    {"json", nullptr, "*"},
    {"quiet", nullptr, "*"},
    {"h,help", nullptr, "*"},
    {"version", nullptr, "*"},
    {"file", "FILE", "get set diff"},
    {"markdown", nullptr, "keys"},
    {"force", nullptr, "load"},
    {"explain", nullptr, "get"},
    {"address", "N", "n2k-set"},
    {"instance", "N", "n2k-set"},
    {"system-instance", "N", "n2k-set"},
    {"to", "ADDRESS", "xport"},
    {"port", "N", "xport"},
    {"ssid", "SSID", "wifi"},
    {"password", "PASSWORD", "wifi"},
    {"password-file", "FILE", "wifi"},
    {"channel", "N", "wifi"},
    {"wait", "SECONDS", "dump"},
    {"out", "FILE", "dump record stats keys"},
    {"seconds", "N", "record stats bundle share"},
    {"listen", "ADDRESS:PORT", "share"},
    {"tags", nullptr, "share"},
    {"with-pkwm", nullptr, "share"},
    {"model", "MODEL", "new"},
    {"n2k", nullptr, "new"},
};

// "*" matches any verb; otherwise the list is split on single spaces, so "get set diff" matches
// "set" but not "save".
bool Belongs(const TOptionDef& O, const QString& Verb) {
    const QString verbs = QLatin1String(O.Verbs);
    return verbs == QLatin1String("*") || verbs.split(' ').contains(Verb);
}

// Finds the entry by any of its names, so "c" and "connect" both give the connect entry; nullptr
// for a name outside the table.
const TOptionDef* DefOf(const QString& Name) {
    for (const TOptionDef& o : OptionDefs)
        if (QString::fromLatin1(o.Names).split(',').contains(Name)) return &o;
    return nullptr;
}

// values() lists each occurrence in order, so "--timeout 100 --timeout 200" yields "200". An
// absent option yields an empty string, so callers that need presence use isSet (HasConnect,
// HasFile).
QString Value(const QCommandLineParser& P, const char* Name) {
    // The last one given counts, as with a shell's variables.
    const QStringList v = P.values(QLatin1String(Name));
    return v.isEmpty() ? QString() : v.last();
}

} // namespace

bool ParseCtlArgs(const QStringList& Argv, TCtlArgs& A, QString& Error) {
    QCommandLineParser p;
    // -c stays a short option with its value; --connectXYZ or --conn are not --connect.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const TOptionDef& o : OptionDefs) {
        // The names split from "c,connect" become aliases of one option; a ValueName makes it take
        // a value, otherwise it is a switch.
        QCommandLineOption opt(QString::fromLatin1(o.Names).split(','));
        if (o.ValueName) opt.setValueName(QLatin1String(o.ValueName));
        p.addOption(opt);
    }
    // parse fails on an unknown option or a missing value, and errorText carries the parser's
    // message.
    if (!p.parse(Argv)) {
        Error = p.errorText();
        return false;
    }
    const QStringList positional = p.positionalArguments();
    // value(0) gives an empty verb when nothing positional is given: "hnxctl --version" leaves
    // both Verb and Args empty.
    A.Verb = positional.value(0);
    A.Args = positional.mid(1);
    // optionNames gives names as typed, without dashes, so the message puts "-" before one-letter
    // names and "--" before the others: "hnxctl save --force" fails with "Option "--force" does
    // not belong to "save".". Only a known, non-empty verb is checked, so options with an unknown
    // verb or with no verb pass here.
    for (const QString& name : p.optionNames()) {
        const TOptionDef* def = DefOf(name);
        if (def && !A.Verb.isEmpty() && KnownVerb(A.Verb) && !Belongs(*def, A.Verb)) {
            Error = QStringLiteral("Option \"%1%2\" does not belong to \"%3\".")
                        .arg(name.size() == 1 ? "-" : "--", name, A.Verb);
            return false;
        }
    }
    A.Connect = Value(p, "connect");
    // Presence is kept apart from the value, so an option given with an empty value can be told
    // from one that was not given.
    A.HasConnect = p.isSet(QStringLiteral("connect"));
    // toInt refuses text that is not a number, and zero or less is refused too: "--timeout 0" and
    // "--timeout 4s" both fail. Without --timeout, TimeoutMs keeps the value A already holds.
    if (p.isSet(QStringLiteral("timeout"))) {
        const QString t = Value(p, "timeout");
        bool ok = false;
        A.TimeoutMs = t.toInt(&ok);
        if (!ok || A.TimeoutMs <= 0) {
            Error = QStringLiteral("\"%1\" is not a time-out in milliseconds.").arg(t);
            return false;
        }
    }
    A.Json = p.isSet(QStringLiteral("json"));
    A.Yes = p.isSet(QStringLiteral("yes"));
    A.Quiet = p.isSet(QStringLiteral("quiet"));
    A.Help = p.isSet(QStringLiteral("help"));
    A.Version = p.isSet(QStringLiteral("version"));
    A.Force = p.isSet(QStringLiteral("force"));
    A.Explain = p.isSet(QStringLiteral("explain"));
    A.N2K = p.isSet(QStringLiteral("n2k"));
    A.Markdown = p.isSet(QStringLiteral("markdown"));
    A.File = Value(p, "file");
    A.HasFile = p.isSet(QStringLiteral("file"));
    A.Model = Value(p, "model");
    A.Address = Value(p, "address");
    A.Instance = Value(p, "instance");
    A.SystemInstance = Value(p, "system-instance");
    A.To = Value(p, "to");
    // --port belongs to xport only, so it fills XPortPort.
    A.XPortPort = Value(p, "port");
    A.SSID = Value(p, "ssid");
    A.Password = Value(p, "password");
    A.Channel = Value(p, "channel");
    A.HasSSID = p.isSet(QStringLiteral("ssid"));
    A.PasswordFile = Value(p, "password-file");
    // HasPassword is true for either source, --password or --password-file; which value wins is
    // left to the command.
    A.HasPassword = p.isSet(QStringLiteral("password")) || p.isSet(QStringLiteral("password-file"));
    A.HasChannel = p.isSet(QStringLiteral("channel"));
    A.Wait = Value(p, "wait");
    A.Out = Value(p, "out");
    A.Seconds = Value(p, "seconds");
    A.Listen = Value(p, "listen");
    A.Tags = p.isSet(QStringLiteral("tags"));
    A.WithPKWM = p.isSet(QStringLiteral("with-pkwm"));
    // The timeout is the only value checked here; every other value is passed on as text.
    return true;
}
