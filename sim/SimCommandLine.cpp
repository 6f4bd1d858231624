/*
 * Turns hnxsim's arguments into TSimOptions. Each option is a TOption that pairs a
 * QCommandLineOption with an Apply function, which parses the value, checks its range and writes
 * fields of the options. Flag, Text, Int and Byte build the common kinds, and AllOptions lists
 * them all in the order the help shows them. ParseSimOptions registers every option, lets
 * QCommandLineParser parse, handles help, version and stray arguments, and only then applies the
 * options that were given, in table order, stopping at the first refused value with the option's
 * name and the reason. Fields whose options are not given keep whatever the caller put into
 * Options.
 */
#include "sim/SimCommandLine.h"

#include <QCommandLineParser>
#include <functional>

namespace {

// Apply receives the option's text value, which is empty for an option without a value, and fills
// Why only when it returns false.
struct TOption {
    QCommandLineOption Option;
    // Applies the option's value; false with the reason in Why.
    std::function<bool(TSimOptions&, const QString&, QString&)> Apply;
};

// Base 10 only, so "0x10" is refused here; Min and Max are both allowed. Out is written only on
// success. Example: ToInt("300", 0, 255, ...) fails with "'300' is not a number from 0 to 255".
bool ToInt(const QString& Text, int Min, int Max, int& Out, QString& Why) {
    bool ok = false;
    const int v = Text.toInt(&ok, 10);
    if (!ok || v < Min || v > Max) {
        // The reason carries the text as given, so the user sees exactly what was refused.
        Why = QStringLiteral("'%1' is not a number from %2 to %3").arg(Text).arg(Min).arg(Max);
        return false;
    }
    Out = v;
    return true;
}

// An option without a value: Apply ignores the value and never fails, so giving the flag twice has
// the same effect as giving it once.
TOption Flag(const QString& Name, const QString& Help, std::function<void(TSimOptions&)> Set) {
    return {QCommandLineOption(Name, Help), [Set](TSimOptions& O, const QString&, QString&) {
                Set(O);
                return true;
            }};
}

// The value is taken as given, with no check; an empty value passes too.
TOption Text(const QString& Name, const QString& Help, const QString& Value,
             std::function<void(TSimOptions&, const QString&)> Set) {
    return {QCommandLineOption(Name, Help, Value),
            [Set](TSimOptions& O, const QString& V, QString&) {
                Set(O, V);
                return true;
            }};
}

// Min and Max are copied into the lambda, so the lambda keeps them after Int returns. A refused
// value leaves the field unchanged and reports ToInt's reason.
TOption Int(const QString& Name, const QString& Help, const QString& Value, int Min, int Max,
            std::function<void(TSimOptions&, int)> Set) {
    return {QCommandLineOption(Name, Help, Value),
            [=](TSimOptions& O, const QString& V, QString& Why) {
                int n = 0;
                // Set runs only with a number inside Min..Max, so each setter may rely on its
                // range.
                if (!ToInt(V, Min, Max, n, Why)) return false;
                Set(O, n);
                return true;
            }};
}

// A byte given as 0x20, 32 or 040.
TOption Byte(const QString& Name, const QString& Help, std::function<void(TSimOptions&, uint8_t)> Set) {
    return {QCommandLineOption(Name, Help, QStringLiteral("byte")),
            [=](TSimOptions& O, const QString& V, QString& Why) {
                bool ok = false;
                // Base 0 lets toUInt read the base from the prefix: "0x20", "040" and "32" all
                // give 32.
                const uint v = V.toUInt(&ok, 0);
                // Values over 255 are refused before the narrowing cast, so uint8_t(v) never cuts
                // off high bits; "0x100" (256) is refused.
                if (!ok || v > 255) {
                    Why = QStringLiteral("'%1' is not a byte (0 to 0xFF)").arg(V);
                    return false;
                }
                Set(O, uint8_t(v));
                return true;
            }};
}

// "host:port", "port" or "host"
bool HostPort(const QString& Text, QString& Host, int& Port, QString& Why) {
    // The last colon separates the port, so everything before it is the host even when the host
    // holds colons: "a:b:5" gives host "a:b" and port 5.
    const qsizetype colon = Text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        bool isPort = false;
        // This only tests whether the whole text reads as an integer: "boat" becomes a host, while
        // "70000" is treated as a port and then refused by ToInt.
        Text.toInt(&isPort);
        if (!isPort) {
            // A host alone leaves Port as it was.
            Host = Text;
            return true;
        }
        return ToInt(Text, 0, 65535, Port, Why);
    }
    // With the colon first (":10110") the host is left as it was and only the port is set.
    if (colon > 0) Host = Text.left(colon);
    // An empty port part (as in "boat:") fails ToInt, because an empty string is not a number.
    return ToInt(Text.mid(colon + 1), 0, 65535, Port, Why);
}

bool DumpRange(TSimOptions& O, const QString& Text, QString& Why) {
    // Splitting on every colon means "1:2:3" yields three parts and is refused by the size test
    // below.
    const QStringList parts = Text.split(QLatin1Char(':'));
    bool okA = false, okS = false;
    // Both parts are hexadecimal. parts.value yields an empty string for a missing part, and that
    // fails toUInt, so a lone "8000" is refused.
    const uint address = parts.value(0).toUInt(&okA, 16);
    const uint size = parts.value(1).toUInt(&okS, 16);
    // The size limit is hexadecimal as well (1..0x10000, shown as "10000" in the message).
    // Example: "8000:100" gives address 0x8000 and size 0x100, which is 256 bytes.
    if (parts.size() != 2 || !okA || !okS || size == 0 || size > 0x10000) {
        Why = QStringLiteral("'%1' is not <address hex>:<size hex> (size 1..10000)").arg(Text);
        return false;
    }
    O.DumpAddress = address;
    O.DumpSize = size;
    // Only a negative DumpAfterMs is replaced with 1000, so a delay already set in Options stays.
    if (O.DumpAfterMs < 0) O.DumpAfterMs = 1000;
    return true;
}

// Built anew at each call. The order of this list is both the help order and the order in which
// ParseSimOptions applies the values.
QList<TOption> AllOptions() {
    using O = TSimOptions;
    // Options are grouped by purpose; each group comment names what the options below it set.
    return {
        // Identity
        {QCommandLineOption(QStringLiteral("model"),
                            QStringLiteral("Host interface: usb, ethernet or wifi (default usb)."),
                            QStringLiteral("kind")),
         [](O& o, const QString& v, QString& why) {
             // The model name is matched without regard to case, so "USB" and "WiFi" work.
             const QString k = v.toLower();
             if (k == QLatin1String("usb"))
                 o.Interface = siUSB;
             else if (k == QLatin1String("ethernet"))
                 o.Interface = siEthernet;
             else if (k == QLatin1String("wifi"))
                 o.Interface = siWiFi;
             else {
                 // On refusal Interface keeps its earlier value, and ParseSimOptions stops at this
                 // error.
                 why = QStringLiteral("unknown model '%1'").arg(v);
                 return false;
             }
             return true;
         }},
        Flag(QStringLiteral("no-n2k"), QStringLiteral("A model without NMEA 2000 interface."),
             [](O& o) { o.N2K = false; }),
        Text(QStringLiteral("firmware"), QStringLiteral("Firmware version text (default 3.18.2)."),
             QStringLiteral("text"), [](O& o, const QString& v) { o.Version = v.toLatin1(); }),
        Text(QStringLiteral("version-dot"),
             QStringLiteral("Write the version with a trailing dot, \"3.18.2.\" (yes), or "
                            "without (no, the default)."),
             QStringLiteral("yes|no"),
             [](O& o, const QString& v) { o.VersionDot = v == QLatin1String("yes") ? 1 : 0; }),
        Text(QStringLiteral("name"),
             QStringLiteral("Device name (default from the model, e.g. Harbinet-3E)."),
             QStringLiteral("text"), [](O& o, const QString& v) { o.DeviceName = v.toLatin1(); }),
        Text(QStringLiteral("serial"), QStringLiteral("Serial number (default 12345678)."),
             QStringLiteral("text"), [](O& o, const QString& v) { o.Serial = v.toLatin1(); }),
        Text(QStringLiteral("caps"),
             QStringLiteral("Capability field sent as given, e.g. 8013, A00 or ZZZZ (default "
                            "from the model: A000 + interface + 10 with NMEA 2000)."),
             QStringLiteral("text"), [](O& o, const QString& v) { o.Caps = v.toLatin1(); }),
        Text(QStringLiteral("uid"),
             QStringLiteral("Unique ID, the key of the TAG-block source tags (up to 12 letters "
                            "or digits; default from the profile, else HNX3A0000001)."),
             QStringLiteral("text"), [](O& o, const QString& v) { o.UID = v.toLatin1(); }),
        // Configuration
        Text(QStringLiteral("profile"),
             QStringLiteral("INI-style file with the initial configuration ([Config], "
                            "[Routes], [Modbus], [Mob], [DataSources], [WiFi])."),
             QStringLiteral("file"), [](O& o, const QString& v) { o.ProfileFile = v; }),
        Int(QStringLiteral("table-quiet"),
            QStringLiteral("Send $PKWMRDY this long after the last table entry, three times as "
                           "long after a clear without entries (default 100)."),
            QStringLiteral("ms"), 1, 300, [](O& o, int v) { o.TableQuietMs = v; }),
        // Live data
        Int(QStringLiteral("rate"),
            QStringLiteral("Live NMEA lines per second, 0 for none (default: real time, one "
                           "second of ship time per second, about 12 lines)."),
            QStringLiteral("lines"), 0, 1000000, [](O& o, int v) { o.LiveRate = v; }),
        Text(QStringLiteral("replay"),
             QStringLiteral("Play this record (File > Record traffic, hnxctl record) or log "
                            "back instead of the generated data, with the recorded pauses "
                            "between lines, from the first line each time a client connects "
                            "and over and over (the first line again after the last). Sent "
                            "lines are left out; lines without a time stamp follow at --rate "
                            "lines per second (10 without --rate); a pause over a minute is "
                            "cut to one. $PKWM requests are answered as usual."),
             QStringLiteral("file"), [](O& o, const QString& v) { o.ReplayFile = v; }),
        {QCommandLineOption(QStringLiteral("speed"),
                            QStringLiteral("With --replay: play X times as fast (pauses divided "
                                           "by X; default 1)."),
                            QStringLiteral("X")),
         [](O& o, const QString& v, QString& why) {
             bool ok = false;
             const double x = v.toDouble(&ok);
             if (!ok || !(x >= 0.01 && x <= 1000)) {
                 why = QStringLiteral("'%1' is not a speed from 0.01 to 1000").arg(v);
                 return false;
             }
             // Example: 2 halves every recorded pause and 0.5 doubles it.
             o.ReplaySpeed = x;
             return true;
         }},
        Int(QStringLiteral("seed"), QStringLiteral("Seed of the generated data (default 1)."),
            QStringLiteral("n"), 0, 0x7FFFFFFF,
            [](O& o, int v) { o.Seed = static_cast<quint32>(v); }),
        Int(QStringLiteral("bursts"),
            QStringLiteral("Bursts of live data, a few seconds at 2.5 to 5 times the rate, this "
                           "many seconds apart on average; 0 for none (default 60)."),
            QStringLiteral("s"), 0, 86400, [](O& o, int v) { o.BurstEverySec = v; }),
        Int(QStringLiteral("stats-interval"),
            QStringLiteral("Period of $PKWMSTAT reports once switched on (default 1000)."),
            QStringLiteral("ms"), 10, 600000, [](O& o, int v) { o.StatsIntervalMs = v; }),
        // NMEA 2000
        Text(QStringLiteral("n2k-devices"),
             QStringLiteral("File of the NMEA 2000 devices behind the multiplexer ([Device] "
                            "sections; default: built-in examples)."),
             QStringLiteral("file"), [](O& o, const QString& v) { o.N2KDeviceFile = v; }),
        Flag(QStringLiteral("stng"),
             QStringLiteral("Add a SeaTalk-STNG converter to the built-in NMEA 2000 devices."),
             [](O& o) { o.StngConverter = true; }),
        Int(QStringLiteral("n2k-count"),
            QStringLiteral("Generate this many NMEA 2000 devices at addresses 1, 2, ... "
                           "instead of the examples."),
            QStringLiteral("n"), 0, 251, [](O& o, int v) { o.N2KDeviceCount = v; }),
        Int(QStringLiteral("n2k-churn"),
            QStringLiteral("Every this many ms the last NMEA 2000 device leaves the network, "
                           "or joins it again."),
            QStringLiteral("ms"), 10, 3600000, [](O& o, int v) { o.N2KChurnMs = v; }),
        // Memory dump
        {QCommandLineOption(QStringLiteral("dump"),
                            QStringLiteral("Send a memory dump of this range to each new client "
                                           "(1000 ms after it connects unless --dump-after)."),
                            QStringLiteral("address:size")),
         DumpRange},
        Int(QStringLiteral("dump-after"),
            QStringLiteral("Delay of the memory dump after a client connects."),
            QStringLiteral("ms"), 0, 600000, [](O& o, int v) { o.DumpAfterMs = v; }),
        // Links
        Text(QStringLiteral("address"),
             QStringLiteral("Address of the TCP server (default 127.0.0.1)."), QStringLiteral("ip"),
             [](O& o, const QString& v) { o.TcpAddress = v; }),
        Int(QStringLiteral("port"),
            QStringLiteral("Port of the TCP server, 0 for any free one (default 10110)."),
            QStringLiteral("port"), 0, 65535, [](O& o, int v) { o.TcpPort = v; }),
        Flag(QStringLiteral("no-tcp"), QStringLiteral("No TCP server."),
             [](O& o) { o.TcpPort = -1; }),
        Int(QStringLiteral("udp"), QStringLiteral("Receive UDP datagrams on this port."),
            QStringLiteral("port"), 0, 65535, [](O& o, int v) { o.UdpPort = v; }),
        {QCommandLineOption(QStringLiteral("udp-peer"),
                            QStringLiteral("Send UDP to host:port (default: to the sender of the "
                                           "last datagram)."),
                            QStringLiteral("host:port")),
         [](O& o, const QString& v, QString& why) {
             // A value with only a host leaves UdpPeerPort as it was; a value with only a port
             // leaves UdpPeerHost as it was.
             return HostPort(v, o.UdpPeerHost, o.UdpPeerPort, why);
         }},
        Flag(QStringLiteral("pty"),
             QStringLiteral("Open a pseudo-terminal and print its path; the tool opens it as "
                            "a serial port."),
             [](O& o) { o.Pty = true; }),
        Int(QStringLiteral("pty-rate"),
            QStringLiteral("Bytes per second on the pseudo-terminal; 46080 behaves like 460800 "
                           "bit/s 8N1 (default: unlimited)."),
            QStringLiteral("bytes"), 0, 100000000, [](O& o, int v) { o.PtyByteRate = v; }),
        // Device server
        Flag(QStringLiteral("xport"),
             QStringLiteral("Serve the Ethernet model's device server (discovery, setup "
                            "records, IP assignment) on UDP and TCP."),
             [](O& o) { o.XPort = true; }),
        Int(QStringLiteral("xport-port"),
            QStringLiteral("Port of the device server, 0 for any free one (default 30718)."),
            QStringLiteral("port"), 0, 65535, [](O& o, int v) { o.XPortPort = v; }),
        Int(QStringLiteral("xport-count"),
            QStringLiteral("Number of modules, each with its own MAC (default 1)."),
            QStringLiteral("n"), 1, 50, [](O& o, int v) { o.XPortCount = v; }),
        Text(QStringLiteral("xport-address"),
             QStringLiteral("Address of the first module; the next ones follow it (default "
                            "127.0.0.1)."),
             QStringLiteral("ip"), [](O& o, const QString& v) { o.XPortAddress = v; }),
        Int(QStringLiteral("xport-chaos"),
            QStringLiteral("With --xport, misbehave in device-server exchanges: about one reply in "
                           "4 becomes an answer nobody asked for, a wrong code, a closed "
                           "connection, 10,000 copies or silence, chosen from the seed."),
            QStringLiteral("seed"), 0, 2147483647, [](O& o, int v) { o.XPortChaosSeed = v; }),
        {QCommandLineOption(
             QStringLiteral("xport-fault"),
             QStringLiteral("Fault of every module: silent, short, long, "
                            "wrong-code or repeat (answers the search for seconds)."),
             QStringLiteral("kind")),
         [](O& o, const QString& v, QString& why) {
             // The index in this list is the stored XPortFault code: none 0, silent 1, short 2,
             // long 3, wrong-code 4, repeat 5. Inserting a name shifts every code after it.
             const QStringList kinds = {QStringLiteral("none"),       QStringLiteral("silent"),
                                        QStringLiteral("short"),      QStringLiteral("long"),
                                        QStringLiteral("wrong-code"), QStringLiteral("repeat")};
             // The name is lower-cased first, so the match ignores case; indexOf returns -1 for a
             // name that is not in the list.
             const qsizetype k = kinds.indexOf(v.toLower());
             if (k < 0) {
                 why = QStringLiteral("unknown fault '%1'").arg(v);
                 return false;
             }
             // k is at most 5 here, so the uint8_t cast keeps its value.
             o.XPortFault = uint8_t(k);
             return true;
         }},
        // Strictness and records
        Flag(QStringLiteral("require-checksum"),
             QStringLiteral("Refuse sentences without *hh (by default typed ones are taken)."),
             [](O& o) { o.RequireChecksum = true; }),
        Text(QStringLiteral("transcript"),
             QStringLiteral("Write every received line with its time in ms to this file."),
             QStringLiteral("file"), [](O& o, const QString& v) { o.TranscriptFile = v; }),
        Flag(QStringLiteral("verbose"), QStringLiteral("Print every received line."),
             [](O& o) { o.Verbose = true; }),
        // Faults
        Flag(QStringLiteral("no-version-reply"), QStringLiteral("Fault: ignore $PKWMVER."),
             [](O& o) { o.Faults.NoVersionReply = true; }),
        Flag(QStringLiteral("no-acks"),
             QStringLiteral("Fault: answer no change sentence or table clear."),
             [](O& o) { o.Faults.NoAcks = true; }),
        Int(QStringLiteral("ack-delay"),
            QStringLiteral("Fault: answer changes and table clears this late."),
            QStringLiteral("ms"), 0, 600000, [](O& o, int v) { o.Faults.AckDelayMs = v; }),
        Int(QStringLiteral("garbage-every"),
            QStringLiteral("Fault: garbage bytes before every Nth line sent."), QStringLiteral("n"),
            1, 1000000, [](O& o, int v) { o.Faults.GarbageEvery = v; }),
        Int(QStringLiteral("overlong-every"),
            QStringLiteral("Fault: a line of over 255 characters before every Nth line sent."),
            QStringLiteral("n"), 1, 1000000, [](O& o, int v) { o.Faults.OverlongEvery = v; }),
        Flag(QStringLiteral("split-lines"),
             QStringLiteral("Fault: send every line in two TCP segments or UDP datagrams."),
             [](O& o) { o.Faults.SplitLines = true; }),
        Int(QStringLiteral("cr-only-every"),
            QStringLiteral("Fault: end every Nth line sent with CR without LF."),
            QStringLiteral("n"), 1, 1000000, [](O& o, int v) { o.Faults.CrOnlyEvery = v; }),
        Int(QStringLiteral("disconnect-after"),
            QStringLiteral("Fault: drop the TCP client after N lines sent to it."),
            QStringLiteral("n"), 1, 1000000000, [](O& o, int v) { o.Faults.DisconnectAfter = v; }),
        Int(QStringLiteral("flood"),
            QStringLiteral("Fault: live data at this many lines per second."),
            QStringLiteral("lines"), 1, 1000000, [](O& o, int v) { o.Faults.FloodRate = v; }),
        Byte(QStringLiteral("loader-hw"),
             QStringLiteral(
                 "Hardware ID the bootloader announces: 0x1x AVR class (512-byte pages, the "
                 "default 0x10), 0x2x ARM class (2048-byte pages)."),
             [](O& o, uint8_t v) { o.LoaderHardwareID = v; }),
        Flag(
            QStringLiteral("loader-start"),
            QStringLiteral("Start in the bootloader, as after a failed update; it announces itself "
                           "every few seconds until an upload completes."),
            [](O& o) { o.StartInLoader = true; }),
        Int(QStringLiteral("loader-announce-ms"),
            QStringLiteral(
                "The bootloader announces itself again after this long without a request."),
            QStringLiteral("ms"), 50, 600000, [](O& o, int v) { o.LoaderAnnounceMs = v; }),
        Flag(QStringLiteral("loader-no-announce"),
             QStringLiteral("Fault: the bootloader never sends $PKWMLDR."),
             [](O& o) { o.Faults.LoaderNoAnnounce = true; }),
        Int(QStringLiteral("chaos"),
            QStringLiteral("Misbehave in the middle of conversations: after about one line in 16 "
                           "from the tool, one of a $PKWMLDR, a $PKWMVER, a stray $PKWMRDY, a "
                           "parameter error, a dropped link, a burst of 10,000 lines or 10 s of "
                           "silence, chosen from the seed."),
            QStringLiteral("seed"), 0, 2147483647, [](O& o, int v) { o.ChaosSeed = v; }),
        Flag(QStringLiteral("loader-twice"),
             QStringLiteral("Fault: each $PKWMLDR goes out twice in one write."),
             [](O& o) { o.Faults.LoaderTwice = true; }),
        Int(QStringLiteral("readout-cut"),
            QStringLiteral("Fault: the configuration series stops after this many lines, without "
                           "$PKWMRDY."),
            QStringLiteral("lines"), 1, 100000, [](O& o, int v) { o.Faults.ReadoutCutAfter = v; }),
        Byte(QStringLiteral("loader-silent"),
             QStringLiteral("Fault: the bootloader does not answer requests with this command code "
                            "(1 erase, 3/4 page, 5 CRC, 6 encryption)."),
             [](O& o, uint8_t v) { o.Faults.Loader.SilentCommand = v; }),
        Byte(QStringLiteral("loader-error-command"),
             QStringLiteral("Fault: the bootloader answers requests with this command code with "
                            "--loader-error-answer."),
             [](O& o, uint8_t v) { o.Faults.Loader.ErrorCommand = v; }),
        Byte(
            QStringLiteral("loader-error-answer"),
            QStringLiteral("The refusal for --loader-error-command: 0xE0 frame size (the default), "
                           "0xE1 unknown command, 0xE2 unknown decryption method, 0 an answer of "
                           "the wrong size."),
            [](O& o, uint8_t v) { o.Faults.Loader.ErrorAnswer = v; }),
        Flag(QStringLiteral("loader-crc-mismatch"),
             QStringLiteral("Fault: the bootloader's CRC answer differs from what it programmed."),
             [](O& o) { o.Faults.Loader.CrcMismatch = true; }),
        Int(QStringLiteral("loader-drop-after"),
            QStringLiteral("Fault: the link drops once, after this many pages of an upload."),
            QStringLiteral("pages"), 1, 65535,
            [](O& o, int v) { o.Faults.Loader.DropAfterPages = v; }),
    };
}

} // namespace

TSimParse ParseSimOptions(const QStringList& Args, TSimOptions& Options, QString& Text) {
    // A local parser, so each call starts from a clean state.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "hnxsim: a simulated Harbinet-3 multiplexer.\n"
        "Serves TCP on 127.0.0.1:10110 by default; type $PKWMVER into 'nc 127.0.0.1 10110'\n"
        "to see the version reply. Simulator-only request: $PKWMDUMP,<address hex>,<size hex>\n"
        "sends a memory dump."));
    // addHelpOption registers -h and --help; this only records the option, and the help is
    // produced below.
    const QCommandLineOption help = parser.addHelpOption();
    // Not addVersionOption: Qt's would print and end the process from inside the parser.
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    // One list serves both for registering and for applying, so each registered option is matched
    // with its own Apply function.
    const QList<TOption> options = AllOptions();
    for (const TOption& o : options)
        parser.addOption(o.Option);
    // parse, not process: unknown options and missing values come back as errorText instead of
    // ending the process.
    if (!parser.parse(Args)) {
        Text = parser.errorText();
        return spError;
    }
    // Help is checked before any value is applied, so "--help --port x" prints the help rather
    // than the port error.
    if (parser.isSet(help)) {
        // Named as installed, whatever path started it: the manual page is made from this.
        Text = parser.helpText();
        // helpText begins "Usage: <path that started it> [options]". The replace swaps everything
        // from offset 7, just after "Usage: ", up to " [options]": "Usage: /tmp/build/hnxsim
        // [options]" becomes "Usage: hnxsim [options]". The test end > 7 requires a non-empty name
        // between the two.
        const qsizetype end = Text.indexOf(QLatin1String(" [options]"));
        if (Text.startsWith(QLatin1String("Usage: ")) && end > 7)
            Text.replace(7, end - 7, QStringLiteral("hnxsim"));
        return spHelp;
    }
    if (parser.isSet(version)) {
        // HNX_VERSION must be a string literal, because it is joined to "hnxsim " at compile time.
        Text = QStringLiteral("hnxsim " HNX_VERSION "\n");
        return spHelp;
    }
    // Only the first stray argument is named in the reason.
    if (!parser.positionalArguments().isEmpty()) {
        Text = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments()[0]);
        return spError;
    }
    // Applied in table order, so --dump-after wins over the delay --dump implies.
    for (const TOption& o : options) {
        // Options that were not given leave their fields alone, so the caller's defaults stay.
        if (!parser.isSet(o.Option)) continue;
        QString why;
        // When an option is given more than once, QCommandLineParser's value returns the last one,
        // so the last value wins.
        if (!o.Apply(Options, parser.value(o.Option), why)) {
            // names().constFirst() is the long name as declared, for example "--port: '70000' is
            // not a number from 0 to 65535". Options earlier in the table have already been
            // applied to Options when this error returns.
            Text = QStringLiteral("--%1: %2").arg(o.Option.names().constFirst(), why);
            return spError;
        }
    }
    return spRun;
}
