#pragma once
// hnxctl's command line: global options, the verb and its arguments, and the help texts.

#include <QString>
#include <QStringList>

// Exit statuses.
enum : int {
    ExitDone = 0,
    ExitDevice = 1,  // the multiplexer or the link failed
    ExitUsage = 2,   // bad usage, or a file that cannot be read or written
    ExitDiffers = 3, // diff: the device and the file differ
};

struct TCtlArgs {
    QString Connect;         // -c / --connect; empty: HNXCTL_PORT, then the last port used
    bool HasConnect = false; // -c was given
    int TimeoutMs = 4000;    // --timeout
    bool Json = false;       // --json
    bool Yes = false;        // --yes
    bool Quiet = false;      // --quiet: data and errors only
    bool Help = false;       // --help / -h
    bool Version = false;    // --version
    bool Force = false;      // load --force: a file cut short, or values no device reads
    bool Explain = false;    // get --explain
    bool Markdown = false;   // keys --markdown: the settings reference
    QString File;            // --file: get, set and diff work on this file, not a device
    bool HasFile = false;
    QString Model;    // new --model usb|ethernet|wifi
    bool N2K = false; // new --n2k
    QString Verb;     // info, save, load, get, set, diff, scan, n2k-set, ...
    // n2k-set: the new values as typed (checked by the verb); empty: unchanged.
    QString Address, Instance, SystemInstance;
    // xport: --to (the query's destination) and --port (the device server's port);
    // wifi set: --ssid, --password, --channel. As typed; the verb checks them.
    QString To, XPortPort, SSID, Password, Channel;
    QString PasswordFile; // wifi set: --password-file FILE
    bool HasSSID = false, HasPassword = false, HasChannel = false;
    QString Wait, Out; // dump: --wait SECONDS, --out FILE.hex
    QString Seconds;   // record, bundle, share: --seconds N
    // share: --listen ADDRESS:PORT as typed, --tags, --with-pkwm.
    QString Listen;
    bool Tags = false, WithPKWM = false;
    QStringList Args;  // the verb's arguments
};

// False with the reason in Error for an unknown option, an option of another verb or a
// missing option value. The options may stand before or after the verb; "--" ends them.
bool ParseCtlArgs(const QStringList& Argv, TCtlArgs& A, QString& Error);
// The verbs hnxctl knows.
bool KnownVerb(const QString& Verb);
// The whole help, or one verb's.
QString HelpText(const QString& Verb = {});
