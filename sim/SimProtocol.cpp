/*
 * Turns each line the tool sends into a TSimReaction. CheckLine first validates the raw line and
 * its parsed sentence. Handle then tries, in this order, the "$PKWMCF,A" keep-alive, the
 * configuration groups found by FindSimGroup, the Words table of other commands, the NMEA 2000
 * network sentences passed to TN2KNetwork, and memory dump requests. The handlers change the
 * shared TSimConfig, read the options, and fill in the reaction's answer lines and flags. The free
 * functions build the version reply from the identity in the options.
 */
#include "sim/SimProtocol.h"

#include "sim/SimOptions.h"

#include <QSet>

namespace {

// Compared against the whole received line, including any TAG block and the checksum.
constexpr qsizetype MaxSentenceLength = 255;

// For example, Count(2, 3) gives "expected 2 fields, got 3".
QByteArray Count(qsizetype Expected, qsizetype Got) {
    return "expected " + QByteArray::number(Expected) + " fields, got " + QByteArray::number(Got);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

QByteArray Ready() {
    return "$PKWMRDY";
}

} // namespace

// A raw Caps text wins. Otherwise the word is 0xA000, ORed with the interface and with 0x10 when
// NMEA 2000 is present. Ethernet with NMEA 2000 gives 0xA012, shown as "A012", and USB without it
// gives "A001".
QByteArray SimCapsText(const TSimOptions& O) {
    if (!O.Caps.isEmpty()) return O.Caps;
    const uint caps = 0xA000u | O.Interface | (O.N2K ? 0x10u : 0u);
    return QByteArray::number(caps, 16).toUpper().rightJustified(4, '0');
}

// USB, and any interface value not listed, gets "Harbinet-3".
QByteArray SimDeviceName(const TSimOptions& O) {
    if (!O.DeviceName.isEmpty()) return O.DeviceName;
    switch (O.Interface) {
    case siEthernet: return "Harbinet-3E";
    case siWiFi: return "Harbinet-3Wi";
    default: return "Harbinet-3";
    }
}

// With VersionDot above 0 a dot is added unless the version already ends in one. With the other
// defaults and VersionDot 1, this gives "$PKWMVER,3.18.2.,Harbinet-3,12345678,A011".
QByteArray SimVersionReply(const TSimOptions& O) {
    const bool dot = O.VersionDot > 0;
    const QByteArray version = dot && !O.Version.endsWith('.') ? O.Version + '.' : O.Version;
    return "$PKWMVER," + version + ',' + SimDeviceName(O) + ',' + O.Serial + ',' + SimCapsText(O);
}

// Command words other than the configuration groups, which are found by their kind.
const TSimProtocol::TWord TSimProtocol::Words[] = {
    {"$PKWMVER", &TSimProtocol::Version},   {"$PKWMCFQ", &TSimProtocol::Readout},
    {"$PKWMDS", &TSimProtocol::DataSource}, {"$PKWMMB", &TSimProtocol::Modbus},
    {"$PKWMRTE", &TSimProtocol::Route},     {"$PKWMMOB", &TSimProtocol::Mob},
    {"$PKWMSTAT", &TSimProtocol::Stats},    {"$PKWMWI", &TSimProtocol::WiFi},
    {"$PKWMRESET", &TSimProtocol::Reset},
};

// Keeps references only, so the options, configuration and network must outlive the protocol.
// Options are read again on each call, so changes to them take effect at the next line.
TSimProtocol::TSimProtocol(const TSimOptions& Options, TSimConfig& Config, TN2KNetwork& Network)
    : Opt(Options), Conf(Config), Net(Network) {}

// Returns the first failure, checked in order: length, characters, TAG checksum, leading '$' or
// '!', checksum format and checksum value. The character check covers the whole line, so the line
// must arrive without its CR or LF. After '*' there must be exactly two hex digits, which also end
// the sentence: "*1" and "*1A0" are both refused.
QByteArray TSimProtocol::CheckLine(const QByteArray& Line, const TSentence& S,
                                   bool RequireChecksum) {
    if (Line.size() > MaxSentenceLength) return "longer than 255 characters";
    for (char c : Line)
        if (static_cast<uchar>(c) < 0x20 || static_cast<uchar>(c) > 0x7E)
            return "control or 8-bit character";
    if (S.Error & seBadTagChecksum) return "bad TAG block checksum";
    if (S.Sentence.isEmpty() || (S.Sentence[0] != '$' && S.Sentence[0] != '!'))
        return "does not start with '$' or '!'";
    const qsizetype star = S.Sentence.indexOf('*');
    if (star < 0) return RequireChecksum ? QByteArray("no checksum") : QByteArray();
    if (S.Sentence.size() != star + 3 || !IsHexDigit(S.Sentence[star + 1]) ||
        !IsHexDigit(S.Sentence[star + 2]))
        return "checksum is not two hexadecimal digits at the end";
    if (S.Error & seBadChecksum) return "bad checksum";
    return {};
}

TSimReaction TSimProtocol::Handle(const QByteArray& Line, bool RequireChecksum) {
    TSimReaction r;
    const TSentence s(Line, Conf.Text("UID"));
    r.Reject = CheckLine(Line, s, RequireChecksum);
    // Other sentences are host data for the outputs: taken, not answered.
    if (!r.Reject.isEmpty() || !s.HasFields()) return r;
    const QList<QByteArray>& f = *s.Fields;
    const QByteArray& word = f[0];

    // The keep-alive is answered with the reply of the PKWMCF group. KeepAlive is set only when
    // the field count is right.
    if (word == "$PKWMCF" && f.value(1) == "A") {
        // The tool's periodic question; it reads the answer only during a readout.
        if (f.size() != 2)
            r.Reject = Count(2, f.size());
        else
            r.Lines.append({0, Conf.Reply(*FindSimGroup(PKWMCF))});
        r.KeepAlive = r.Reject.isEmpty();
        return r;
    }
    // Groups are looked up before the Words table, so a group's word always reaches Group.
    if (const TSimGroup* g = FindSimGroup(s.Command)) {
        Group(*g, f, r);
        return r;
    }
    for (const TWord& w : Words)
        if (word == w.Word) {
            (this->*w.Fn)(f, r);
            return r;
        }
    // When the network does not take the sentence, it falls through to the dump check and then to
    // "unknown command". An accepted "$PKWMNC" or "$PKWMNI" marks the live data as changed, and
    // "$PKWMNR" does not.
    if (word == "$PKWMNR" || word == "$PKWMNC" || word == "$PKWMNI") {
        if (!Opt.N2K) {
            r.Reject = "no NMEA 2000 interface";
            return r;
        }
        QString why;
        if (Net.Handle(s, r.Lines, &why)) {
            r.Reject = why.toLatin1();
            r.LiveChanged = r.Reject.isEmpty() && word != "$PKWMNR";
            return r;
        }
    }
    TDumpRequest dump;
    QString why;
    // ParseDumpRequest claims the line as a dump request. Bad parameters leave a reason, and no
    // dump is attached.
    if (ParseDumpRequest(s, dump, &why)) {
        r.Reject = why.toLatin1();
        if (r.Reject.isEmpty()) r.Dump = dump;
        return r;
    }
    r.Reject = "unknown command " + word;
    return r;
}

// These two early refusals produce no answer line, unlike a refusal from SetGroup. SetGroup
// receives the fields after the "C".
void TSimProtocol::Group(const TSimGroup& G, const QList<QByteArray>& F, TSimReaction& R) {
    if (F.value(1) != "C") {
        R.Reject = "expected C in field 1";
        return;
    }
    if (G.N2KOnly && !Opt.N2K) {
        R.Reject = "no NMEA 2000 interface";
        return;
    }
    R.Reject = Conf.SetGroup(G, F.mid(2), Opt.N2K);
    if (R.Reject.isEmpty()) {
        // The addresses are settled before Conf.Reply, so the answer shows the addresses actually
        // taken.
        if (G.Kind == PKWMNA) SettleAddresses();
        R.LiveChanged =
            G.Kind == PKWMUI || G.Kind == PKWMOP || G.Kind == PKWMNA || G.Kind == PKWMNO;
    }
    // A refused change is answered too, with the values the device kept.
    R.Ack = true;
    R.Lines.append({0, Conf.Reply(G)});
}

// The multiplexer claims its addresses on the bus: one that a device holds already, or that
// another of its own functions has, moves to the next free address. The reply tells the
// tool which addresses were taken.
void TSimProtocol::SettleAddresses() {
    // Starts from the addresses the network devices hold. The own address fields are processed in
    // group order, and each one taken is added to the set. 255 is skipped. A taken address moves
    // up, modulo 252, so 251 moves to 0. With devices at 10 and 11 and two fields both set to 10,
    // the fields become 12 and 13. If all 252 addresses are taken, the 252 steps come back to the
    // starting value.
    QSet<int> used;
    for (uint8_t sa : Net.SourceAddresses())
        used.insert(sa);
    for (const TSimField& f : FindSimGroup(PKWMNA)->Fields) {
        int sa = static_cast<int>(Conf.Number(f.Key));
        if (sa == 255) continue;
        for (int tries = 0; used.contains(sa) && tries < 252; ++tries)
            sa = (sa + 1) % 252;
        used.insert(sa);
        Conf.Values.insert(f.Key, QByteArray::number(sa));
    }
}

void TSimProtocol::Version(const QList<QByteArray>& F, TSimReaction& R) {
    if (F.size() != 1) {
        R.Reject = Count(1, F.size());
        return;
    }
    R.Version = true;
    R.Lines.append({0, SimVersionReply(Opt)});
}

// With ReadoutCutAfter above 0 only that many lines are sent, and "$PKWMRDY" only when the cut
// covers them all. With 40 lines and a cut of 10, ten lines go out with no "$PKWMRDY". With a cut
// of 40 or more, all 40 go out followed by "$PKWMRDY".
void TSimProtocol::Readout(const QList<QByteArray>& F, TSimReaction& R) {
    if (F.size() != 1) {
        R.Reject = Count(1, F.size());
        return;
    }
    const QList<QByteArray> lines = Conf.Readout(Opt.N2K);
    const int cut = Opt.Faults.ReadoutCutAfter;
    for (const QByteArray& l : cut > 0 ? lines.mid(0, cut) : lines)
        R.Lines.append({0, l});
    if (cut <= 0 || cut >= lines.size()) R.Lines.append({0, Ready()});
}

// "$PKWMDS,C,<slot>[,<source>[,<NAME>]]"
void TSimProtocol::DataSource(const QList<QByteArray>& F, TSimReaction& R) {
    // A four-field change takes a source from "1234". A five-field change takes one from "1234N"
    // followed by a 16-digit hex NAME. The count message always says 5, whatever the count that
    // was refused.
    static const TSimField slot{"Slot", sfDec, 0, 2};
    static const TSimField input{"Source", sfChoice, 1, 1, 0, "1234"};
    static const TSimField named{"Source", sfChoice, 0, 1, 0, "1234N"};
    static const TSimField name{"Name", sfHex, 16, 16};
    if (F.value(1) != "C")
        R.Reject = "expected C in field 1";
    else if (F.size() < 3 || F.size() > 5)
        R.Reject = Count(5, F.size());
    else if (F.size() == 3)
        R.Reject = CheckSimFields({slot}, F.mid(2), Opt.N2K);
    else if (F.size() == 4)
        R.Reject = CheckSimFields({slot, input}, F.mid(2), Opt.N2K);
    else
        R.Reject = CheckSimFields({slot, named, name}, F.mid(2), Opt.N2K);
    if (!R.Reject.isEmpty()) {
        // A change is always answered: the slot as it stays, or ready when there is no such
        // slot.
        if (F.value(1) != "C") return;
        // Only the single digits 0 to 2 count as a slot here. Any other slot text is answered with
        // "$PKWMRDY".
        R.Ack = true;
        const QByteArray slotText = F.value(2);
        const bool known = slotText.size() == 1 && slotText[0] >= '0' && slotText[0] <= '2';
        R.Lines.append({0, known ? Conf.DataSourceReply(slotText.toInt()) : Ready()});
        return;
    }
    // A three-field change sets the source to empty because F.value(3) returns nothing. The NAME
    // changes only with five fields, so "$PKWMDS,C,1" clears slot 1's source and keeps its NAME.
    const int s = F[2].toInt();
    TSimDataSource& d = Conf.DataSources[s];
    d.Input = F.value(3);
    if (F.size() == 5) d.Name = F[4].toULongLong(nullptr, 16);
    R.Ack = true;
    R.Lines.append({0, Conf.DataSourceReply(s)});
}

// "$PKWMMB,C,M,<mode>", "$PKWMMB,C,S,<address>", "$PKWMMB,C,DELETE", "$PKWMMB,C,X,<entry>"
void TSimProtocol::Modbus(const QList<QByteArray>& F, TSimReaction& R) {
    // A refusal for a missing "C" gets no answer. Mode is checked from 0 to 2 and the slave
    // address from 1 to 247. Either of those is answered with the mode reply even when refused.
    const QByteArray kind = F.value(2);
    if (F.value(1) != "C")
        R.Reject = "expected C in field 1";
    else if (kind == "M" || kind == "S") {
        const TSimField value{kind == "M" ? "Mode" : "SlaveAddr", sfDec, kind == "M" ? 0u : 1u,
                              kind == "M" ? 2u : 247u};
        R.Reject = CheckSimFields({value}, F.mid(3), Opt.N2K);
        if (R.Reject.isEmpty())
            (kind == "M" ? Conf.ModbusMode : Conf.ModbusSlvAddr) = F[3].toUInt();
        R.Ack = true;
        R.Lines.append({0, Conf.ModbusModeReply()});
    } else if (kind == "DELETE") {
        if (F.size() != 3) R.Reject = Count(3, F.size());
        if (!R.Reject.isEmpty()) return;
        Conf.Modbus.clear();
        R.Ack = R.TableWrite = R.TableClear = true;
        R.Lines.append({0, Ready()});
    } else if (kind == "X") {
        // An entry is not answered here. TableWrite tells the simulator to send "$PKWMRDY" once
        // the writes go quiet.
        R.Reject = CheckSimFields(SimModbusFields(), F.mid(3), Opt.N2K);
        if (R.Reject.isEmpty() && Conf.Modbus.size() >= SimMaxModbus)
            R.Reject = "Modbus table full";
        if (!R.Reject.isEmpty()) return;
        TSimEntry e{F.mid(3), {}};
        e.Status = TSimConfig::PollStatus(e);
        Conf.Modbus.append(e);
        R.TableWrite = true;
    } else {
        R.Reject = "unknown Modbus command " + kind;
    }
}

// "$PKWMRTE,C,DELETE", "$PKWMRTE,C,<address>,<inputs>,<divisor>,<outputs>,<NAME>"
void TSimProtocol::Route(const QList<QByteArray>& F, TSimReaction& R) {
    // DELETE needs exactly three fields. "$PKWMRTE,C,DELETE,x" is checked as a route entry instead
    // and fails there.
    if (F.value(1) != "C")
        R.Reject = "expected C in field 1";
    else if (F.value(2) == "DELETE" && F.size() == 3) {
        Conf.Routes.clear();
        R.Ack = R.TableWrite = R.TableClear = true;
        R.Lines.append({0, Ready()});
        return;
    } else {
        R.Reject = CheckSimFields(SimRouteFields(), F.mid(2), Opt.N2K);
        if (R.Reject.isEmpty() && Conf.Routes.size() >= SimMaxRoutes)
            R.Reject = "routing table full";
    }
    if (!R.Reject.isEmpty()) return;
    // Routes are stored with an empty status and, like Modbus entries, get no immediate answer.
    Conf.Routes.append({F.mid(2), {}});
    R.TableWrite = true;
}

// "$PKWMMOB,C,DELETE", "$PKWMMOB,C,<MMSI>". The tool waits for nothing here.
void TSimProtocol::Mob(const QList<QByteArray>& F, TSimReaction& R) {
    // A clear here sets no flags and produces no answer line.
    if (F.value(1) != "C")
        R.Reject = "expected C in field 1";
    else if (F.value(2) == "DELETE" && F.size() == 3)
        Conf.Mobs.clear();
    else {
        R.Reject = CheckSimFields(SimMobFields(), F.mid(2), Opt.N2K);
        if (R.Reject.isEmpty() && Conf.Mobs.size() >= SimMaxMobs) R.Reject = "AIS MOB table full";
        if (R.Reject.isEmpty()) Conf.Mobs.append({F.mid(2), "V"});
    }
}

// "$PKWMSTAT,C,1" and "$PKWMSTAT,C,0"
void TSimProtocol::Stats(const QList<QByteArray>& F, TSimReaction& R) {
    // Only the two exact forms are accepted. Anything else leaves Stats at -1 and is refused.
    if (F.size() != 3 || F[1] != "C" || (F[2] != "0" && F[2] != "1")) {
        R.Reject = "expected $PKWMSTAT,C,0 or 1";
        return;
    }
    R.Stats = F[2] == "1" ? 1 : 0;
}

// "$PKWMWI,Q", "$PKWMWI,W,<SSID>,<password>,<channel>", "$PKWMWI,A" (WiFi model only)
void TSimProtocol::WiFi(const QList<QByteArray>& F, TSimReaction& R) {
    // Any WiFi command on a model without WiFi is refused with no answer. "A" restores the
    // access-point defaults and sends nothing back. "W" is answered even when refused, with the
    // settings that were kept, e.g. "$PKWMWI,AP,Harbinet-12345678,TideMark,6" after an "A" with
    // the default serial.
    static const QList<TSimField> write = {
        {"SSID", sfText, 1, 32}, {"Password", sfText, 8, 31}, {"Channel", sfDec, 1, 11}};
    const auto answer = [&] {
        R.Lines.append({0, "$PKWMWI,AP," + Conf.SSID + ',' + Conf.Password + ',' +
                               QByteArray::number(Conf.Channel)});
    };
    const QByteArray kind = F.value(1);
    if (Opt.Interface != siWiFi)
        R.Reject = "no WiFi interface";
    else if ((kind == "Q" || kind == "A") && F.size() != 2)
        R.Reject = Count(2, F.size());
    else if (kind == "Q")
        answer();
    else if (kind == "A") {
        Conf.SSID = "Harbinet-" + Opt.Serial;
        Conf.Password = "TideMark";
        Conf.Channel = 6;
    } else if (kind == "W") {
        R.Reject = CheckSimFields(write, F.mid(2), Opt.N2K);
        if (R.Reject.isEmpty()) {
            Conf.SSID = F[2];
            Conf.Password = F[3];
            Conf.Channel = F[4].toUInt();
        }
        R.Ack = true;
        answer();
    } else {
        R.Reject = "unknown WiFi command " + kind;
    }
}

// "$PKWMRESET,1" restores the factory settings; a plain "$PKWMRESET" restarts into the
// bootloader.
void TSimProtocol::Reset(const QList<QByteArray>& F, TSimReaction& R) {
    // The bare form restarts into the bootloader. ",1" restores the factory settings and marks the
    // live data as changed, because the option word and addresses return to their defaults.
    if (F.size() == 1)
        R.EnterLoader = true;
    else if (F.size() != 2 || F[1] != "1")
        R.Reject = "expected $PKWMRESET or $PKWMRESET,1";
    else {
        FactoryReset();
        R.LiveChanged = true;
    }
}

void TSimProtocol::FactoryReset() {
    // The UID is read before the defaults replace it and then written back. The SSID follows the
    // serial number in the same way as "$PKWMWI,A".
    const QByteArray uid = Conf.Text("UID");
    Conf = TSimConfig::Defaults();
    Conf.Values.insert("UID", uid);
    Conf.SSID = "Harbinet-" + Opt.Serial;
}
