// Reading a configuration profile: a small INI-style file, checked with the same field
// formats as the change sentences, so a profile cannot hold what the device would refuse.
//
//   [Config]        PrioTimeout=2  Options=00000020  UID=HNX3A0000001 ...
//   [Routes]        1=GPRMC,01,0,30,0000000000000000
//   [Modbus]        Mode=1  SlaveAddr=17  1=1,100,H,I,,1,P,B,ENG[,00]
//   [Mob]           1=970123456[,A]
//   [DataSources]   0=1   1=N,00A0B0C0D0E0F001   2=
//   [WiFi]          SSID=Harbinet-1  Password=TideMark  Channel=6

#include "sim/SimConfig.h"

#include <QFile>
#include <utility>

namespace {

// Collects a profile into the configuration copy C, which LoadProfile passes by reference. Each
// handler returns false with the reason left in Why, and LoadProfile reports that reason with the
// line number. N2K is handed to every field check, so the profile is judged against the model that
// has, or lacks, the NMEA 2000 interface.
struct TProfileReader {
    TSimConfig& C;
    bool N2K;
    QByteArray Why;

    // Searches every field of every group from SimGroups() in order and takes the first field
    // whose key matches, so a key found in two groups resolves to the earlier group.
    const TSimField* ConfigField(const QByteArray& Key) const {
        for (const TSimGroup& g : SimGroups())
            for (const TSimField& f : g.Fields)
                if (Key == f.Key) return &f;
        return nullptr;
    }

    // Checks the value with CheckSimField, the same check a change sentence gets. Decimal and
    // source-address fields are stored again through toUInt, so leading zeros are dropped: "007"
    // would be kept as "7".
    bool Config(const QByteArray& Key, const QByteArray& Value) {
        const TSimField* f = ConfigField(Key);
        if (!f) return Fail("unknown key " + Key);
        Why = CheckSimField(*f, Value, N2K);
        if (!Why.isEmpty()) return false;
        C.Values.insert(
            Key, (f->Fmt == sfDec || f->Fmt == sfSA) ? QByteArray::number(Value.toUInt()) : Value);
        return true;
    }

    // An entry in change-sentence form, optionally followed by its status.
    bool Entry(const QList<TSimField>& Fields, const QByteArray& Value, QList<TSimEntry>& Table,
               int Max, bool HasStatus) {
        // The status is split off only when the table has one and there is exactly one part more
        // than there are fields. For "970123456,A" against the one MMSI field, "A" becomes the
        // status. Any other count goes whole to CheckSimFields, which judges it.
        QList<QByteArray> parts = Value.split(',');
        QByteArray status;
        if (HasStatus && parts.size() == Fields.size() + 1) status = parts.takeLast();
        Why = CheckSimFields(Fields, parts, N2K);
        if (!Why.isEmpty()) return false;
        // Capacity is tested after the fields, so a malformed entry in a full table reports its
        // field error rather than "table full".
        if (Table.size() >= Max) return Fail("table full");
        Table.append({parts, status});
        return true;
    }

    // "Mode" and "SlaveAddr" are single values, with Mode from 0 to 2 and SlaveAddr from 0 to 247.
    // Any other key is read as a table entry, and its number is not looked at.
    bool Modbus(const QByteArray& Key, const QByteArray& Value) {
        if (Key == "Mode") return Number(Value, 2, C.ModbusMode);
        if (Key == "SlaveAddr") return Number(Value, 247, C.ModbusSlvAddr);
        if (!Entry(SimModbusFields(), Value, C.Modbus, SimMaxModbus, true)) return false;
        TSimEntry& e = C.Modbus.last();
        // An entry given without a status gets the one PollStatus derives. Either way the result
        // must be two hex digits.
        if (e.Status.isEmpty()) e.Status = TSimConfig::PollStatus(e);
        if (e.Status.size() != 2 || !IsHex(e.Status)) return Fail("status must be 2 hex digits");
        return true;
    }

    bool Mob(const QByteArray& Value) {
        if (!Entry(SimMobFields(), Value, C.Mobs, SimMaxMobs, true)) return false;
        TSimEntry& e = C.Mobs.last();
        // An MMSI without a status gets "V", the status the $PKWMMOB handler gives its entries
        // too.
        if (e.Status.isEmpty()) e.Status = "V";
        if (e.Status.size() != 1) return Fail("status must be one character");
        return true;
    }

    bool DataSource(const QByteArray& Key, const QByteArray& Value) {
        bool ok = false;
        // The key is the slot number, 0 to 2. A non-number or a negative key fails toUInt and is
        // refused.
        const uint slot = Key.toUInt(&ok);
        if (!ok || slot > 2) return Fail("slot must be 0, 1 or 2");
        const QList<QByteArray> parts = Value.split(',');
        // split always yields at least one element, so parts[0] exists even for an empty value.
        // "2=" gives an empty source and a zero NAME.
        const QByteArray src = parts[0];
        if (!(src.isEmpty() || src == "N" || (src.size() == 1 && src[0] >= '1' && src[0] <= '4')))
            return Fail("source must be 1..4, N or empty");
        quint64 name = 0;
        // The NAME is optional. When it is present it must be exactly 16 hex digits. Any parts
        // after the NAME are ignored.
        if (parts.size() > 1) {
            name = parts[1].toULongLong(&ok, 16);
            if (!ok || parts[1].size() != 16) return Fail("NAME must be 16 hex digits");
        }
        // The slot is replaced whole, so a line without a NAME sets it to 0.
        C.DataSources[slot] = {src, name};
        return true;
    }

    // SSID and Password are taken without any check on length or characters. Only Channel is
    // range-checked, from 0 to 11.
    bool WiFi(const QByteArray& Key, const QByteArray& Value) {
        if (Key == "SSID")
            C.SSID = Value;
        else if (Key == "Password")
            C.Password = Value;
        else if (Key == "Channel")
            return Number(Value, 11, C.Channel);
        else
            return Fail("unknown key " + Key);
        return true;
    }

    // Accepts decimal values from 0 to Max inclusive. Out is left untouched when the value is
    // refused.
    bool Number(const QByteArray& Value, quint32 Max, quint32& Out) {
        bool ok = false;
        const uint v = Value.toUInt(&ok);
        if (!ok || v > Max) return Fail("not a number up to " + QByteArray::number(Max));
        Out = v;
        return true;
    }
    // Tests only that base-16 conversion succeeds. The caller checks the length.
    static bool IsHex(const QByteArray& V) {
        bool ok = false;
        V.toUInt(&ok, 16);
        return ok;
    }
    // Stores the reason and returns false, so a handler can simply return Fail(...). In
    // LoadProfile's chain of section names it is reached only when no name matched.
    bool Fail(const QByteArray& W) {
        Why = W;
        return false;
    }
};

} // namespace

// Works on a copy and assigns it back only after the last line. Any error, including a failed
// open, leaves *this unchanged. Error is optional and filled only on failure.
bool TSimConfig::LoadProfile(const QString& Path, bool N2K, QString* Error) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (Error) *Error = QStringLiteral("%1: %2").arg(Path, file.errorString());
        return false;
    }
    TSimConfig c = *this;
    TProfileReader r{c, N2K, {}};
    QByteArray section;
    // std::exchange hands back the old flag and sets it, so each table is cleared only when its
    // section first appears. A second [Routes] section appends to the first one.
    bool clearedRoutes = false, clearedModbus = false, clearedMobs = false;
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        // Only whole lines can be comments. A ';' after a value stays part of that value.
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        bool ok = true;
        if (line.startsWith('[') && line.endsWith(']')) {
            // The name inside the brackets is trimmed as well, so "[ Routes ]" opens Routes.
            section = line.mid(1, line.size() - 2).trimmed();
            // A table section in the profile replaces the built-in table.
            if (section == "Routes" && !std::exchange(clearedRoutes, true)) c.Routes.clear();
            if (section == "Modbus" && !std::exchange(clearedModbus, true)) c.Modbus.clear();
            if (section == "Mob" && !std::exchange(clearedMobs, true)) c.Mobs.clear();
            ok = section == "Config" || section == "Routes" || section == "Modbus" ||
                 section == "Mob" || section == "DataSources" || section == "WiFi" ||
                 r.Fail("unknown section");
        } else {
            // A line without '=' is refused. For Routes and Mob only the value is used, so their
            // keys serve as labels only.
            const qsizetype eq = line.indexOf('=');
            const QByteArray key = line.left(eq).trimmed();
            const QByteArray value = eq < 0 ? QByteArray() : line.mid(eq + 1).trimmed();
            if (eq < 0)
                ok = r.Fail("expected key=value");
            else if (section == "Config")
                ok = r.Config(key, value);
            else if (section == "Routes")
                ok = r.Entry(SimRouteFields(), value, c.Routes, SimMaxRoutes, false);
            else if (section == "Modbus")
                ok = r.Modbus(key, value);
            else if (section == "Mob")
                ok = r.Mob(value);
            else if (section == "DataSources")
                ok = r.DataSource(key, value);
            else if (section == "WiFi")
                ok = r.WiFi(key, value);
            else
                ok = r.Fail("value outside a section");
        }
        if (!ok) {
            if (Error)
                *Error = QStringLiteral("%1, line %2: %3")
                             .arg(Path)
                             .arg(lineNo)
                             .arg(QString::fromLatin1(r.Why));
            return false;
        }
    }
    *this = c;
    return true;
}
