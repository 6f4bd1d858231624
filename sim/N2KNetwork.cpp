/*
 * Simulates the devices on an NMEA 2000 bus and turns the tool's request sentences into timed
 * answer lines. Handle recognizes a request and sends it to the claim, product-information,
 * address or instance path, and each path appends TSimLine entries to Out. Address and instance
 * changes are queued as deferred Apply callbacks; when due, each callback finds its device again
 * by NAME and, for an address change, runs the claim contest then. All paths share FDevices:
 * LoadDefaults, LoadGenerated and LoadText replace it whole, while Join, Leave and the contest
 * edit it. A device file goes through two passes: LoadText collects sections, BuildDevice
 * validates each one, and the list is swapped in only when every section passes.
 */
#include "sim/N2KNetwork.h"

#include "sim/TrafficGenerator.h"

#include <QFile>
#include <QMap>
#include <algorithm>

namespace {

// A new address claim goes out after the claim's contention wait, as on the bus.
constexpr int ClaimDelayMs = 250;
// Highest address a device may claim. FreeAddress searches only 0..251, and CommandAddress and
// device files refuse anything above it.
constexpr int MaxClaimableSA = 251;
// This is the address a contest loser takes when no address is free. It lies outside 0..251, so
// FreeAddress never hands it out.
constexpr uint8_t CannotClaimSA = 254;

// Decimal digits only: a strict device takes no sign, blank or prefix.
bool ReadDec(const QByteArray& Text, quint32 Max, quint32& Value) {
    // At most 10 digits fit a qulonglong, so only the Max check can reject a number that passed
    // the digit test. Leading zeros pass: "007" reads as 7.
    if (Text.isEmpty() || Text.size() > 10 ||
        !std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    bool ok = false;
    const qulonglong v = Text.toULongLong(&ok);
    if (!ok || v > Max) return false;
    Value = static_cast<quint32>(v);
    return true;
}

// Exactly 16 hex digits in either case. Any 64-bit value fits, so a NAME with bit 63 set still
// parses.
bool ReadName(const QByteArray& Text, uint64_t& Name) {
    if (Text.size() != 16 || !std::all_of(Text.begin(), Text.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        }))
        return false;
    bool ok = false;
    Name = Text.toULongLong(&ok, 16);
    return ok;
}

// Gives upper-case hex padded to 16 digits, the form ReadName accepts back. The padding matters
// only for NAMEs below 2^60, which only a raw Name in a device file can give.
QByteArray NameText(uint64_t Name) {
    return QByteArray::number(static_cast<qulonglong>(Name), 16).toUpper().rightJustified(16, '0');
}

// The sentence still counts as recognized, so the result is true. The reason is stored only when
// the caller passed Reject.
bool Refuse(QString* Reject, const QString& Why) {
    if (Reject) *Reject = Why;
    return true;
}

} // namespace

TN2KNetwork::TN2KNetwork(const QByteArray& UID) : FUID(UID) {
    LoadDefaults(false);
}

// Packs the fields at these bits: unique at 0 (21 bits), manufacturer at 21 (11), device instance
// at 32, function at 40, class at 49 (7), system instance at 56 (4), industry group 4 at 60,
// self-configurable at 63. Bit 48 stays 0. Oversized inputs are masked rather than rejected, so
// Manufacturer 2048 packs as 0.
uint64_t TN2KNetwork::MakeName(uint32_t Unique, uint16_t Manufacturer, uint8_t DevInstance,
                               uint8_t Function, uint8_t Class, uint8_t SysInstance) {
    const uint64_t industryMarine = 4;
    return (Unique & 0x1FFFFFull) | (uint64_t(Manufacturer & 0x7FF) << 21) |
           (uint64_t(DevInstance) << 32) | (uint64_t(Function) << 40) |
           (uint64_t(Class & 0x7F) << 49) | (uint64_t(SysInstance & 0x0F) << 56) |
           (industryMarine << 60) | (1ull << 63);
}

void TN2KNetwork::LoadDefaults(bool WithStngConverter) {
    auto dev = [](uint8_t SA, uint64_t Name, QByteArray Code, QByteArray Model, QByteArray Serial,
                  QByteArray Sw, QByteArray ModelVersion, QByteArray LEN) {
        TSimN2KDevice d;
        d.SA = SA;
        d.Name = Name;
        d.ProductCode = Code;
        d.ModelID = Model;
        d.SerialNo = Serial;
        d.SwVersion = Sw;
        d.ModelVersion = ModelVersion;
        d.LEN = LEN;
        return d;
    };
    // The GPS and the depth sensor share class 60, and the wind sensor has class 85.
    // SourceAddresses picks its senders by these class and function values.
    FDevices = {
        dev(1, MakeName(104211, 137, 0, 145, 60, 0), "1431", "GPS200", "104211", "1.0.6", "Rev B",
            "1"),
        dev(12, MakeName(382910, 229, 0, 130, 120, 0), "2317", "Chart Plotter 9", "4Q0382910",
            "27.10", "HW 3", "4"),
        dev(35, MakeName(55120, 135, 0, 130, 60, 0), "3412", "DST810", "55120", "2.4.1",
            "Smart Sensor", "2"),
        dev(105, MakeName(7712, 381, 0, 130, 85, 0), "2002", "WS320 Wind Sensor", "0807712",
            "1.3.0", "WS320", "1"),
        dev(200, MakeName(90117, 275, 0, 140, 60, 0), "1660", "Precision-9 Compass", "9011700",
            "1.6.2", "HS-9", "2"),
    };
    if (WithStngConverter)
        FDevices.append(dev(60, MakeName(301422, StngManufacturer, 0, 136, 25, 0),
                            QByteArray::number(StngProductCode), "E22158", "0301422", "3.01",
                            "SeaTalk-STNG-Converter", "1"));
}

// With the defaults, role (60,145) picks 1, (60,130) picks 35 and (85,130) picks 105. The rest
// then follow in list order, giving 1, 35, 105, 12, 200. A role with no matching device is
// skipped, and the contains check keeps one device from filling two roles.
QList<uint8_t> TN2KNetwork::SourceAddresses() const {
    // Device class and function of the senders: navigation/own-ship position,
    // navigation/bottom depth, external environment/atmospheric.
    static const std::pair<uint8_t, uint8_t> roles[] = {{60, 145}, {60, 130}, {85, 130}};
    QList<uint8_t> out;
    for (const auto& [cls, function] : roles)
        for (const auto& d : FDevices)
            if (((d.Name >> 49) & 0x7F) == cls && ((d.Name >> 40) & 0xFF) == function &&
                !out.contains(d.SA)) {
                out.append(d.SA);
                break;
            }
    for (const auto& d : FDevices)
        if (!out.contains(d.SA)) out.append(d.SA);
    return out;
}

TSimN2KDevice* TN2KNetwork::DeviceAt(uint8_t SA) {
    for (auto& d : FDevices)
        if (d.SA == SA) return &d;
    return nullptr;
}

QByteArray TN2KNetwork::ClaimLine(const TSimN2KDevice& D) {
    return TTrafficGenerator::Checksummed("$PKWMNC,R," + NameText(D.Name) + ',' +
                                          QByteArray::number(D.SA));
}

QList<QByteArray> TN2KNetwork::ProductInfoLines(const TSimN2KDevice& D) const {
    const QByteArray tag = TTrafficGenerator::SourceTag(FUID, '=', QByteArray::number(D.SA));
    // Field 2 of part A, which the tool does not read, carries the PGN answered.
    return {
        tag + TTrafficGenerator::Checksummed("$PKWMNP,A,126996," + D.N2KVersion + ',' +
                                             D.ProductCode + ',' + D.CertLevel + ',' + D.LEN),
        tag + TTrafficGenerator::Checksummed("$PKWMNP,B," + D.ModelID + ',' + D.SerialNo),
        tag + TTrafficGenerator::Checksummed("$PKWMNP,C," + D.SwVersion + ',' + D.ModelVersion),
    };
}

// SA 255 makes every device answer, silent ones included, because silence covers only product
// information. An SA that no device holds gets no line.
void TN2KNetwork::AnswerClaims(int SA, QList<TSimLine>& Out) const {
    for (const auto& d : FDevices)
        if (SA == 255 || d.SA == SA) Out.append({0, ClaimLine(d)});
}

// Normal and partial devices' lines go to Out at once, in device order. Slow devices' lines are
// collected in late and appended after all of them.
void TN2KNetwork::AnswerProductInfo(int SA, QList<TSimLine>& Out) const {
    QList<TSimLine> late;
    for (const auto& d : FDevices) {
        if ((SA != 255 && d.SA != SA) || d.Behaviour == bhSilent) continue;
        const QList<QByteArray> parts = ProductInfoLines(d);
        for (int i = 0; i < 3; ++i) {
            // A partial device sends only the parts whose letters appear in Parts, so an empty
            // Parts sends nothing.
            if (d.Behaviour == bhPartial && !d.Parts.contains(char('A' + i))) continue;
            if (d.Behaviour == bhSlow)
                late.append({d.DelayMs, parts[i]});
            else
                Out.append({0, parts[i]});
        }
    }
    // Keep the delays non-decreasing so the lines can go out in list order.
    std::stable_sort(late.begin(), late.end(),
                     [](const TSimLine& a, const TSimLine& b) { return a.DelayMs < b.DelayMs; });
    Out.append(late);
}

// Scans 252 addresses from From on, wrapping past 251 to 0: From 252, after a claim of 251, starts
// at 0. Returns -1 when all of 0..251 are taken.
int TN2KNetwork::FreeAddress(int From) const {
    for (int i = 0; i <= MaxClaimableSA; ++i) {
        const int sa = (From + i) % (MaxClaimableSA + 1);
        if (std::none_of(FDevices.begin(), FDevices.end(),
                         [sa](const TSimN2KDevice& d) { return d.SA == sa; }))
            return sa;
    }
    return -1;
}

qsizetype TN2KNetwork::IndexOfDevice(uint64_t Name) const {
    // Masks out the device instance (bits 32..39) and the system instance (bits 56..59), so a
    // device is found again after CommandInstance changes them. The first match wins.
    constexpr uint64_t instances = (0xFFull << 32) | (0x0Full << 56);
    for (qsizetype i = 0; i < FDevices.size(); ++i)
        if ((FDevices[i].Name & ~instances) == (Name & ~instances)) return i;
    return -1;
}

// Index must be valid. A device claiming the address it already holds only re-announces it.
QList<QByteArray> TN2KNetwork::Claim(qsizetype Index, uint8_t SA) {
    TSimN2KDevice& self = FDevices[Index];
    if (self.SA == SA) return {ClaimLine(self)};
    TSimN2KDevice* holder = nullptr;
    for (qsizetype i = 0; i < FDevices.size(); ++i)
        if (i != Index && FDevices[i].SA == SA) holder = &FDevices[i];
    // The claimant takes the address before the contest, so the first line always announces the
    // claim as it was sent.
    self.SA = SA;
    QList<QByteArray> out{ClaimLine(self)};
    if (!holder) return out;
    // Address-claim contest: the lower NAME keeps the address; the other claims the next
    // free one, or announces that it cannot claim any.
    TSimN2KDevice& loser = self.Name < holder->Name ? *holder : self;
    if (&loser == &self) out.append(ClaimLine(*holder)); // the holder defends its address
    // The loser is set to CannotClaimSA first, so it stays there when FreeAddress finds no
    // address.
    loser.SA = CannotClaimSA;
    const int next = FreeAddress(static_cast<int>(SA) + 1);
    if (next >= 0) loser.SA = static_cast<uint8_t>(next);
    out.append(ClaimLine(loser));
    return out;
}

bool TN2KNetwork::CommandAddress(const TSentence& S, QList<TSimLine>& Out, QString* Reject) {
    uint64_t name = 0;
    quint32 sa = 0;
    // Expects four fields: the word, "C", the NAME and the address.
    if (S.FieldCount() != 4) return Refuse(Reject, "PKWMNC,C: expected NAME and address");
    if (!ReadName(S.Field(2), name)) return Refuse(Reject, "PKWMNC,C: NAME is not 16 hex digits");
    if (!ReadDec(S.Field(3), MaxClaimableSA, sa))
        return Refuse(Reject, "PKWMNC,C: address is not 0..251");
    // At request time the NAME must match exactly, instances included. Otherwise the request is
    // accepted with no answer.
    if (std::none_of(FDevices.begin(), FDevices.end(),
                     [name](const TSimN2KDevice& d) { return d.Name == name; }))
        return true;
    // The device is found again by its NAME without the instances, which may change before
    // the claim goes out; a device that left meanwhile claims nothing.
    Out.append({ClaimDelayMs, {}, [this, name, sa]() -> QList<QByteArray> {
                    const qsizetype i = IndexOfDevice(name);
                    if (i < 0) return {};
                    return Claim(i, static_cast<uint8_t>(sa));
                }});
    return true;
}

bool TN2KNetwork::CommandInstance(const TSentence& S, QList<TSimLine>& Out, QString* Reject) {
    quint32 sa = 0, di = 0, si = 0;
    if (S.FieldCount() != 4) return Refuse(Reject, "PKWMNI: expected address and instances");
    // Addresses up to 254 are accepted, so a device left at CannotClaimSA can still be reached.
    if (!ReadDec(S.Field(1), 254, sa)) return Refuse(Reject, "PKWMNI: address is not 0..254");
    if (!ReadDec(S.Field(2), 255, di))
        return Refuse(Reject, "PKWMNI: device instance is not 0..255");
    if (!ReadDec(S.Field(3), 15, si)) return Refuse(Reject, "PKWMNI: system instance is not 0..15");
    TSimN2KDevice* d = DeviceAt(static_cast<uint8_t>(sa));
    if (!d) return true;
    // The instance bits change at once, unlike an address, which changes only when its claim goes
    // out.
    d->Name = (d->Name & ~(0xFFull << 32) & ~(0x0Full << 56)) | (uint64_t(di) << 32) |
              (uint64_t(si) << 56);
    const uint64_t name = d->Name;
    // Announced where the device is when the claim goes out.
    Out.append({ClaimDelayMs, {}, [this, name]() -> QList<QByteArray> {
                    const qsizetype i = IndexOfDevice(name);
                    if (i < 0) return {};
                    return {ClaimLine(FDevices[i])};
                }});
    return true;
}

QList<QByteArray> TN2KNetwork::Join(const TSimN2KDevice& D) {
    TSimN2KDevice d = D;
    const uint8_t sa = d.SA;
    // Because the newcomer starts away from its wanted address, Claim contests whoever holds it
    // instead of just re-announcing.
    d.SA = CannotClaimSA; // not yet on its address: Claim settles who gets it
    FDevices.append(d);
    return Claim(FDevices.size() - 1, sa);
}

// Removes only the first device at SA and sends nothing.
bool TN2KNetwork::Leave(uint8_t SA) {
    for (qsizetype i = 0; i < FDevices.size(); ++i)
        if (FDevices[i].SA == SA) {
            FDevices.removeAt(i);
            return true;
        }
    return false;
}

void TN2KNetwork::LoadGenerated(int Count) {
    FDevices.clear();
    // Caps the count at 251 devices (addresses 1..251). Unique 20000+i keeps NAMEs distinct, and
    // the function cycles through 130..145. Behaviour keeps its default, so every generated device
    // is normal.
    for (int i = 0; i < Count && i < MaxClaimableSA; ++i) {
        TSimN2KDevice d;
        d.SA = static_cast<uint8_t>(i + 1);
        // Manufacturers and functions vary so the list looks like a real network.
        static const uint16_t makers[] = {137, 135, 229, 275, 381, 1851, 419, 504};
        const uint16_t mfr = makers[i % 8];
        d.Name = MakeName(static_cast<uint32_t>(20000 + i), mfr, 0,
                          static_cast<uint8_t>(130 + i % 16), 60, 0);
        d.ProductCode = QByteArray::number(1000 + i);
        d.ModelID = "Sensor " + QByteArray::number(i + 1);
        d.SerialNo = QByteArray::number(500000 + i);
        d.SwVersion = "1." + QByteArray::number(i % 10);
        d.ModelVersion = "Rev " + QByteArray(1, char('A' + i % 26));
        FDevices.append(d);
    }
}

bool TN2KNetwork::Handle(const TSentence& S, QList<TSimLine>& Out, QString* Reject) {
    // Anything else returns false with Out untouched, including "$PKWMNC,R" claim lines. A bad
    // checksum is refused only once the word is recognized.
    if (!S.HasFields()) return false;
    const QByteArray word = S.Field(0);
    const bool mine =
        word == "$PKWMNR" || word == "$PKWMNI" || (word == "$PKWMNC" && S.Field(1) == "C");
    if (!mine) return false;
    if (S.Error & seBadChecksum) return Refuse(Reject, "bad checksum");
    if (word == "$PKWMNC") return CommandAddress(S, Out, Reject);
    if (word == "$PKWMNI") return CommandInstance(S, Out, Reject);

    quint32 pgn = 0, sa = 0;
    if (S.FieldCount() != 3) return Refuse(Reject, "PKWMNR: expected PGN and address");
    // The PGN may go up to 0x3FFFF, 18 bits. Only 60928 and 126996 get answers.
    if (!ReadDec(S.Field(1), 0x3FFFF, pgn)) return Refuse(Reject, "PKWMNR: PGN is not a number");
    if (!ReadDec(S.Field(2), 255, sa)) return Refuse(Reject, "PKWMNR: address is not 0..255");
    if (pgn == 60928)
        AnswerClaims(static_cast<int>(sa), Out);
    else if (pgn == 126996)
        AnswerProductInfo(static_cast<int>(sa), Out);
    else
        return Refuse(Reject, QStringLiteral("PKWMNR: PGN %1 is not answered").arg(pgn));
    return true;
}

// Only LoadText's success path assigns FDevices, so a failed load keeps the current devices.
bool TN2KNetwork::LoadFile(const QString& Path, QString* Error) {
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (Error) *Error = QStringLiteral("%1: %2").arg(Path, f.errorString());
        return false;
    }
    QString why;
    if (LoadText(f.readAll(), &why)) return true;
    if (Error) *Error = QStringLiteral("%1: %2").arg(Path, why);
    return false;
}

namespace {

struct TSection {
    // Line is the line of the [Device] header. It is used for errors about keys that are absent.
    int Line = 0;
    QMap<QByteArray, QPair<QByteArray, int>> Keys; // lower-case key -> value, line
};

// Builds one device from its section; an empty result is the device, else the error.
QString BuildDevice(const TSection& Sec, int Index, TSimN2KDevice& D) {
    auto has = [&](const char* k) { return Sec.Keys.contains(k); };
    auto text = [&](const char* k) { return Sec.Keys.value(k).first; };
    auto at = [&](const char* k) {
        return QStringLiteral("line %1: ").arg(has(k) ? Sec.Keys.value(k).second : Sec.Line);
    };
    // An absent key gives Default, while a present but invalid value fails.
    auto num = [&](const char* k, quint32 Max, quint32 Default, quint32& V) {
        V = Default;
        return !has(k) || ReadDec(text(k), Max, V);
    };
    static const char* const known[] = {
        "sa",         "name",        "manufacturer",   "unique",
        "function",   "class",       "deviceinstance", "systeminstance",
        "n2kversion", "productcode", "certlevel",      "len",
        "modelid",    "serialno",    "swversion",      "modelversion",
        "behaviour",  "delayms",     "parts"};
    // Keys is a QMap, so the unknown-key check runs in sorted order: of two unknown keys, the
    // alphabetically first is reported.
    for (auto it = Sec.Keys.begin(); it != Sec.Keys.end(); ++it)
        if (std::none_of(std::begin(known), std::end(known),
                         [&](const char* k) { return it.key() == k; }))
            return QStringLiteral("line %1: unknown key \"%2\"")
                .arg(it.value().second)
                .arg(QString::fromLatin1(it.key()));

    quint32 sa = 0;
    if (!has("sa")) return at("sa") + "device without SA";
    if (!ReadDec(text("sa"), MaxClaimableSA, sa)) return at("sa") + "SA is not 0..251";
    D.SA = static_cast<uint8_t>(sa);

    quint32 mfr, unique, function, cls, di, si;
    // Defaults when a part is absent: Manufacturer 2046, Unique 1000 plus the section index,
    // Function 130, Class 25, both instances 0.
    if (!num("manufacturer", 2047, 2046, mfr)) return at("manufacturer") + "bad Manufacturer";
    if (!num("unique", 0x1FFFFF, 1000 + Index, unique)) return at("unique") + "bad Unique";
    if (!num("function", 255, 130, function)) return at("function") + "bad Function";
    if (!num("class", 127, 25, cls)) return at("class") + "bad Class";
    if (!num("deviceinstance", 255, 0, di)) return at("deviceinstance") + "bad DeviceInstance";
    if (!num("systeminstance", 15, 0, si)) return at("systeminstance") + "bad SystemInstance";
    D.Name = TN2KNetwork::MakeName(unique, static_cast<uint16_t>(mfr), static_cast<uint8_t>(di),
                                   static_cast<uint8_t>(function), static_cast<uint8_t>(cls),
                                   static_cast<uint8_t>(si));
    // Name replaces the composed NAME and may not be mixed with any of its parts.
    if (has("name")) {
        for (const char* part :
             {"manufacturer", "unique", "function", "class", "deviceinstance", "systeminstance"})
            if (has(part)) return at("name") + "Name and its parts both given";
        if (!ReadName(text("name"), D.Name)) return at("name") + "Name is not 16 hex digits";
    }

    struct {
        const char* Key;
        QByteArray TSimN2KDevice::*Field;
    } const texts[] = {
        {"n2kversion", &TSimN2KDevice::N2KVersion}, {"productcode", &TSimN2KDevice::ProductCode},
        {"certlevel", &TSimN2KDevice::CertLevel},   {"len", &TSimN2KDevice::LEN},
        {"modelid", &TSimN2KDevice::ModelID},       {"serialno", &TSimN2KDevice::SerialNo},
        {"swversion", &TSimN2KDevice::SwVersion},   {"modelversion", &TSimN2KDevice::ModelVersion}};
    for (const auto& t : texts) {
        if (!has(t.Key)) continue;
        const QByteArray v = text(t.Key);
        // The text travels as a field: no separators, and short enough for a 255-byte line.
        if (!IsNmeaText(v) || v.size() > 70) return at(t.Key) + "text not allowed in a sentence";
        D.*t.Field = v;
    }

    // An absent key reads as empty and so means normal. Matching ignores case.
    const QByteArray b = text("behaviour").toLower();
    if (b.isEmpty() || b == "normal")
        D.Behaviour = bhNormal;
    else if (b == "slow")
        D.Behaviour = bhSlow;
    else if (b == "silent")
        D.Behaviour = bhSilent;
    else if (b == "partial")
        D.Behaviour = bhPartial;
    else
        return at("behaviour") + "Behaviour is not normal, slow, silent or partial";
    quint32 delay;
    // Read for every behaviour but used only by slow devices. It defaults to 700 and may go up to
    // 60000.
    if (!num("delayms", 60000, 700, delay)) return at("delayms") + "bad DelayMs";
    D.DelayMs = static_cast<int>(delay);
    if (has("parts")) {
        // Letters are upper-cased first, so "ab" becomes "AB". An empty value passes and leaves a
        // partial device sending nothing.
        const QByteArray p = text("parts").toUpper();
        if (!std::all_of(p.begin(), p.end(), [](char c) { return c >= 'A' && c <= 'C'; }))
            return at("parts") + "Parts holds letters other than A, B, C";
        D.Parts = p;
    }
    return {};
}

} // namespace

bool TN2KNetwork::LoadText(const QByteArray& Text, QString* Error) {
    QList<TSection> sections;
    const QList<QByteArray> lines = Text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming drops a trailing CR, so files with CR LF endings read the same.
        const QByteArray line = lines[i].trimmed();
        const int no = i + 1;
        auto fail = [&](const QString& Why) {
            if (Error) *Error = QStringLiteral("line %1: %2").arg(no).arg(Why);
            return false;
        };
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) continue;
        if (line.startsWith('[')) {
            // The header must be bracketed and start with "device" after trimming and
            // lower-casing. "[ Device ]" and "[device2]" both pass.
            if (!line.endsWith(']') ||
                !line.mid(1, line.size() - 2).trimmed().toLower().startsWith("device"))
                return fail("expected a [Device] section");
            sections.append(TSection{no, {}});
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // A line without '=' or with an empty key fails. The value is everything after the first
        // '=', so it may itself contain '='.
        if (eq <= 0) return fail("expected Key=Value");
        if (sections.isEmpty()) return fail("key outside a [Device] section");
        const QByteArray key = line.left(eq).trimmed().toLower();
        if (sections.last().Keys.contains(key))
            return fail(QStringLiteral("key \"%1\" given twice").arg(QString::fromLatin1(key)));
        sections.last().Keys.insert(key, {line.mid(eq + 1).trimmed(), no});
    }
    QList<TSimN2KDevice> devices;
    // Each section builds at index i, which sets its default Unique, and the first error stops the
    // load.
    for (int i = 0; i < sections.size(); ++i) {
        TSimN2KDevice d;
        const QString why = BuildDevice(sections[i], i, d);
        if (!why.isEmpty()) {
            if (Error) *Error = why;
            return false;
        }
        // Addresses must be distinct across the file. NAMEs are not compared.
        for (const auto& other : devices)
            if (other.SA == d.SA) {
                if (Error)
                    *Error =
                        QStringLiteral("line %1: SA %2 used twice").arg(sections[i].Line).arg(d.SA);
                return false;
            }
        devices.append(d);
    }
    // A file with no sections succeeds and leaves the network empty.
    FDevices = devices;
    return true;
}
