#include "cli/CtlArgs.h"

namespace {

const char* const Usage =
    "Usage: hnxctl [-c|--connect PORT] [--timeout MS] [--yes] COMMAND [--json] [ARGS]\n";

const char* const Options =
    "Options:\n"
    "  -c, --connect PORT  tcp://host[:port], udp://host[:port], udp-all://[host][:port],\n"
    "                      a serial port name (ttyUSB0) or a device path (/dev/ttyUSB0).\n"
    "                      Default: the port HNX-Config3 used last.\n"
    "  --timeout MS        how long to wait for the multiplexer's version reply, and again\n"
    "                      for its configuration series (default 4000). Each change waits\n"
    "                      1000 ms for its acknowledgement, as the window does.\n"
    "  --yes               answer Yes to every question (without it: No, or the terminal\n"
    "                      asks when stdin is one).\n"
    "  --json              one JSON object on stdout (info, get, diff, scan, xport, wifi,\n"
    "                      ports).\n"
    "  -h, --help          this text; COMMAND --help: the command's.\n"
    "  --version           the program's name and version.\n";

const char* const ExitStatus = "Exit status: 0 done, 1 the device or the link failed "
                               "(message on stderr), 2 bad usage or file, 3 diff: differs.\n"
                               "A FILE that a command writes may be - (standard output); a device\n"
                               "node, FIFO or folder is refused (exit 2).\n";

struct TVerbHelp {
    const char* Verb;
    const char* Text;
};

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
             "  saved file has, or holds unknown ones (a file cut short), is refused before\n"
             "  anything is sent (exit 2) unless --force is given.\n"},
    {"get", "get [KEY...]\n"
            "  Read the configuration and print KEY=VALUE lines with the INI file's key names\n"
            "  and value forms: section \"Configuration\" (\"Baud In1=0\"), then the tables as\n"
            "  SECTION/KEY (\"Routing/R01=GPRMC,01,00,30,0000000000000000\", \"ModBus/R1=...\",\n"
            "  \"Data Sources/R1=...\", \"AIS MOB/R1=...\"). A KEY is a \"Configuration\" key or\n"
            "  a table section name; without KEY everything is printed.\n"
            "  --json: {\"Configuration\": {KEY: VALUE, ...}, \"Routing\": [VALUE, ...],\n"
            "           \"ModBus\": [...], \"Data Sources\": [...], \"AIS MOB\": [...]}\n"},
    {"set", "set KEY=VALUE...\n"
            "  Read the configuration, change the named \"Configuration\" keys (INI names and\n"
            "  value forms, e.g. \"Baud Out2=4\" \"Options=00000021\" \"Talker ID1=GP\"), and\n"
            "  send each changed group once, waiting for its acknowledgement; then read the\n"
            "  configuration again and fail (exit 1) when the device kept another value.\n"},
    {"diff", "diff FILE\n"
             "  Read the configuration and list, key by key, where the device and FILE (as\n"
             "  load would send it) differ: \"KEY: device VALUE, file VALUE\". Exit 0 when\n"
             "  equal, 3 when not.\n"
             "  --json: {\"equal\": bool, \"differences\": [{\"key\", \"device\", \"file\"}]}\n"},
    {"scan", "scan\n"
             "  Scan the NMEA 2000 network behind the multiplexer and list the devices whose\n"
             "  product information arrived: address, manufacturer, model ID, serial number,\n"
             "  software version and NAME.\n"
             "  --json: {\"devices\": [{\"sa\", \"name\" (16 hex digits), \"manufacturer\",\n"
             "           \"model_id\", \"serial\", \"software\", \"model_version\",\n"
             "           \"product_code\", \"n2k_version\", \"cert_level\", \"len\"}]}\n"
             "           (numbers the device did not give are null)\n"},
    {"xport", "xport search [--to ADDRESS] | get IP | set IP KEY=VALUE... | assign MAC IP |\n"
              "      factory-reset IP   [--port N]\n"
              "  The Ethernet model's network module, straight over the network (no -c).\n"
              "  search: broadcast the query (to 255.255.255.255, or --to) and list\n"
              "    \"IP  (MAC)\" per module; --json: {\"modules\": [{\"ip\", \"mac\"}]}.\n"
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
    {"update", "update [FILE]\n"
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
                      "  Restore the factory settings (asks; --yes answers) and read the\n"
                      "  configuration again.\n"},
};

} // namespace

bool KnownVerb(const QString& Verb) {
    for (const TVerbHelp& v : Verbs)
        if (Verb == QLatin1String(v.Verb)) return true;
    return false;
}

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
    for (const TVerbHelp& v : Verbs)
        t += QStringLiteral("\n  ") + QString::fromLatin1(v.Text).replace("\n  ", "\n      ");
    return t + QStringLiteral("\n") + Options + QStringLiteral("\n") + ExitStatus;
}

bool ParseCtlArgs(const QStringList& Argv, TCtlArgs& A, QString& Error) {
    bool options = true;
    for (qsizetype i = 1; i < Argv.size(); ++i) {
        const QString& a = Argv[i];
        const auto value = [&](const QString& Name, QString& Out) {
            if (a.startsWith(Name + '=')) {
                Out = a.mid(Name.size() + 1);
                return true;
            }
            if (i + 1 >= Argv.size()) {
                Error = QStringLiteral("%1 needs a value.").arg(Name);
                return false;
            }
            Out = Argv[++i];
            return true;
        };
        if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && (a == QLatin1String("-c") || a.startsWith("--connect"))) {
            if (!value(a == QLatin1String("-c") ? a : QStringLiteral("--connect"), A.Connect))
                return false;
        } else if (options && a.startsWith(QLatin1String("--timeout"))) {
            QString t;
            if (!value(QStringLiteral("--timeout"), t)) return false;
            bool ok = false;
            A.TimeoutMs = t.toInt(&ok);
            if (!ok || A.TimeoutMs <= 0) {
                Error = QStringLiteral("\"%1\" is not a time-out in milliseconds.").arg(t);
                return false;
            }
        } else if (options && (a.startsWith(QLatin1String("--address")) ||
                               a.startsWith(QLatin1String("--instance")) ||
                               a.startsWith(QLatin1String("--system-instance")))) {
            const QString name = a.section('=', 0, 0);
            QString& slot = name == QLatin1String("--address")    ? A.Address
                            : name == QLatin1String("--instance") ? A.Instance
                                                                  : A.SystemInstance;
            if (name != QLatin1String("--address") && name != QLatin1String("--instance") &&
                name != QLatin1String("--system-instance")) {
                Error = QStringLiteral("Unknown option \"%1\".").arg(a);
                return false;
            }
            if (!value(name, slot)) return false;
        } else if (options &&
                   (a.startsWith(QLatin1String("--to")) || a.startsWith(QLatin1String("--port")) ||
                    a.startsWith(QLatin1String("--ssid")) ||
                    a.startsWith(QLatin1String("--password")) ||
                    a.startsWith(QLatin1String("--channel")))) {
            const QString name = a.section('=', 0, 0);
            struct TSlot {
                const char* Name;
                QString* Value;
                bool* Given;
            };
            bool unused = false;
            const TSlot slots[] = {{"--to", &A.To, &unused},
                                   {"--port", &A.XPortPort, &unused},
                                   {"--ssid", &A.SSID, &A.HasSSID},
                                   {"--password", &A.Password, &A.HasPassword},
                                   {"--password-file", &A.PasswordFile, &A.HasPassword},
                                   {"--channel", &A.Channel, &A.HasChannel}};
            const TSlot* slot = nullptr;
            for (const TSlot& s : slots)
                if (name == QLatin1String(s.Name)) slot = &s;
            if (!slot) {
                Error = QStringLiteral("Unknown option \"%1\".").arg(a);
                return false;
            }
            if (!value(name, *slot->Value)) return false;
            *slot->Given = true;
        } else if (options && (a.section('=', 0, 0) == QLatin1String("--wait") ||
                               a.section('=', 0, 0) == QLatin1String("--out"))) {
            const QString name = a.section('=', 0, 0);
            if (!value(name, name == QLatin1String("--wait") ? A.Wait : A.Out)) return false;
        } else if (options && a.section('=', 0, 0) == QLatin1String("--seconds")) {
            if (!value(QStringLiteral("--seconds"), A.Seconds)) return false;
        } else if (options && a.section('=', 0, 0) == QLatin1String("--listen")) {
            if (!value(QStringLiteral("--listen"), A.Listen)) return false;
        } else if (options && a == QLatin1String("--tags")) {
            A.Tags = true;
        } else if (options && a == QLatin1String("--with-pkwm")) {
            A.WithPKWM = true;
        } else if (options && a == QLatin1String("--json")) {
            A.Json = true;
        } else if (options && a == QLatin1String("--yes")) {
            A.Yes = true;
        } else if (options && a == QLatin1String("--force")) {
            A.Force = true;
        } else if (options && (a == QLatin1String("--help") || a == QLatin1String("-h"))) {
            A.Help = true;
        } else if (options && a == QLatin1String("--version")) {
            A.Version = true;
        } else if (options && a.startsWith('-') && a.size() > 1) {
            Error = QStringLiteral("Unknown option \"%1\".").arg(a);
            return false;
        } else if (A.Verb.isEmpty()) {
            A.Verb = a;
        } else {
            A.Args << a;
        }
    }
    return true;
}
