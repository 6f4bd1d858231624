// hnxsim's command line: each option lands in its field, and the help names every option.

#include "sim/SimCommandLine.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// ParseSimOptions takes the whole argument list, program name first, so the name is put in front
// of each test's arguments.
TSimParse Parse(const QStringList& Args, TSimOptions& O, QString& Text) {
    return ParseSimOptions(QStringList{QStringLiteral("hnxsim")} + Args, O, Text);
}
} // namespace

// Each case pairs an argument list with a predicate over the parsed options; the empty list checks
// the defaults, port 10110 on 127.0.0.1.
TEST(SimCommandLine, OptionsSetTheirFields) {
    struct TCase {
        QStringList Args;
        std::function<bool(const TSimOptions&)> Check;
    };
    const TCase cases[] = {
        {{},
         [](const TSimOptions& o) { return o.TcpPort == 10110 && o.TcpAddress == "127.0.0.1"; }},
        {{"--model", "wifi", "--no-n2k"},
         [](const TSimOptions& o) { return o.Interface == siWiFi && !o.N2K; }},
        {{"--firmware", "3.15.9", "--name", "X", "--serial", "S1", "--caps", "ZZZZ", "--uid", "U1"},
         [](const TSimOptions& o) {
             return o.Version == "3.15.9" && o.DeviceName == "X" && o.Serial == "S1" &&
                    o.Caps == "ZZZZ" && o.UID == "U1";
         }},
        {{"--profile", "p.ini", "--table-quiet", "50", "--rate", "0", "--replay", "r.log",
          "--speed", "2.5", "--seed", "7", "--stats-interval", "200"},
         [](const TSimOptions& o) {
             return o.ProfileFile == "p.ini" && o.TableQuietMs == 50 && o.LiveRate == 0 &&
                    o.ReplayFile == "r.log" && o.ReplaySpeed == 2.5 && o.Seed == 7 &&
                    o.StatsIntervalMs == 200;
         }},
        {{"--n2k-devices", "d.txt", "--stng", "--dump", "1000:40"},
         [](const TSimOptions& o) {
             // The "--dump" value is two hexadecimal numbers split at the colon, so "1000:40"
             // gives address 0x1000 and size 0x40. With no "--dump-after" given, DumpAfterMs is
             // expected to be 1000. The later case gives "--dump-after 0" before "--dump" and
             // still sees 0, so "--dump" does not reset it.
             return o.N2KDeviceFile == "d.txt" && o.StngConverter && o.DumpAddress == 0x1000 &&
                    o.DumpSize == 0x40 && o.DumpAfterMs == 1000;
         }},
        {{"--n2k-count", "60", "--n2k-churn", "500"},
         [](const TSimOptions& o) { return o.N2KDeviceCount == 60 && o.N2KChurnMs == 500; }},
        {{"--dump-after", "0", "--dump", "20:1"},
         [](const TSimOptions& o) { return o.DumpAfterMs == 0 && o.DumpSize == 1; }},
        {{"--address", "0.0.0.0", "--port", "0", "--udp", "10111", "--udp-peer", "10.0.0.2:10110",
          "--pty", "--pty-rate", "46080"},
         [](const TSimOptions& o) {
             // "--udp-peer" is split at the colon into host and port. Port 0 is accepted here,
             // while 70000 is refused in the next test.
             return o.TcpAddress == "0.0.0.0" && o.TcpPort == 0 && o.UdpPort == 10111 &&
                    o.UdpPeerHost == "10.0.0.2" && o.UdpPeerPort == 10110 && o.Pty &&
                    o.PtyByteRate == 46080;
         }},
        {{"--no-tcp", "--require-checksum", "--transcript", "t.txt", "--verbose"},
         [](const TSimOptions& o) {
             // "--no-tcp" is stored as TcpPort -1, not as a separate flag.
             return o.TcpPort == -1 && o.RequireChecksum && o.TranscriptFile == "t.txt" &&
                    o.Verbose;
         }},
        {{"--no-version-reply", "--no-acks", "--ack-delay", "1500", "--garbage-every", "3",
          "--overlong-every", "4", "--split-lines", "--cr-only-every", "5", "--disconnect-after",
          "6", "--flood", "10000"},
         [](const TSimOptions& o) {
             // The fault options land in the nested Faults struct, not in top-level fields.
             const TSimFaults& f = o.Faults;
             return f.NoVersionReply && f.NoAcks && f.AckDelayMs == 1500 && f.GarbageEvery == 3 &&
                    f.OverlongEvery == 4 && f.SplitLines && f.CrOnlyEvery == 5 &&
                    f.DisconnectAfter == 6 && f.FloodRate == 10000;
         }},
        {{"--xport", "--xport-chaos", "16"},
         [](const TSimOptions& o) { return o.XPort && o.XPortChaosSeed == 16; }},
    };
    for (const TCase& c : cases) {
        TSimOptions o;
        QString text;
        // The parser's own text is added to the failure message, so a wrongly refused case shows
        // why.
        ASSERT_EQ(Parse(c.Args, o, text), spRun) << qPrintable(c.Args.join(' ') + ": " + text);
        EXPECT_TRUE(c.Check(o)) << qPrintable(c.Args.join(' '));
    }
}

// Each list must give spError and a non-empty explanation: an unknown model, a port above 65535, a
// non-numeric rate, "--dump" without its colon, an unknown option, a zero or non-numeric speed,
// and a stray positional argument.
TEST(SimCommandLine, BadValuesAreReported) {
    for (const QStringList& args :
         {QStringList{"--model", "serial"}, QStringList{"--port", "70000"},
          QStringList{"--rate", "x"}, QStringList{"--dump", "1000"}, QStringList{"--bogus"},
          QStringList{"--speed", "0"}, QStringList{"--speed", "fast"}, QStringList{"extra"}}) {
        TSimOptions o;
        QString text;
        EXPECT_EQ(Parse(args, o, text), spError) << qPrintable(args.join(' '));
        EXPECT_FALSE(text.isEmpty());
    }
}

TEST(SimCommandLine, HelpNamesEveryOption) {
    TSimOptions o;
    QString help;
    ASSERT_EQ(Parse({"--help"}, o, help), spHelp);
    // "--xport" is not listed on its own; "--xport-chaos" contains it as a substring, so this one
    // check covers both.
    for (const char* name : {"--model",
                             "--no-n2k",
                             "--firmware",
                             "--name",
                             "--serial",
                             "--caps",
                             "--uid",
                             "--profile",
                             "--table-quiet",
                             "--rate",
                             "--replay",
                             "--speed",
                             "--seed",
                             "--stats-interval",
                             "--n2k-devices",
                             "--stng",
                             "--n2k-count",
                             "--n2k-churn",
                             "--dump",
                             "--dump-after",
                             "--address",
                             "--port",
                             "--no-tcp",
                             "--udp",
                             "--udp-peer",
                             "--pty",
                             "--pty-rate",
                             "--require-checksum",
                             "--transcript",
                             "--verbose",
                             "--xport-chaos",
                             "--no-version-reply",
                             "--no-acks",
                             "--ack-delay",
                             "--garbage-every",
                             "--overlong-every",
                             "--split-lines",
                             "--cr-only-every",
                             "--disconnect-after",
                             "--flood"})
        EXPECT_TRUE(help.contains(QLatin1String(name))) << name;
    // The manual page is made from this text: the program's installed name, not its path.
    EXPECT_TRUE(help.startsWith("Usage: hnxsim [options]\n")) << qPrintable(help.left(80));
    // "--version" also returns spHelp, with the program name followed by the HNX_VERSION it was
    // built with.
    ASSERT_EQ(Parse({"--version"}, o, help), spHelp);
    EXPECT_EQ(help, "hnxsim " HNX_VERSION "\n");
}
