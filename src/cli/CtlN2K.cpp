/*
 * Runs the NMEA 2000 verbs over an open session: a scan of the bus, printed as a table or as JSON,
 * and a change of one device's source address or instances. Both verbs first go through AwaitScan,
 * which refuses a multiplexer without an NMEA 2000 interface and starts a scan only when none is
 * under way. ParseN2KChange builds a TN2KChange from the arguments. CtlN2KSet then finds the
 * device in the scan's list, sends the change commands and waits until the device table shows the
 * new claim.
 */
#include "cli/CtlN2K.h"
#include "cli/CtlLoop.h"

#include "cli/CtlConfig.h"
#include "cli/CtlUI.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>

namespace {

// A scan ends by itself (each device is given up after four requests); this only guards
// against a link that stops answering mid-way without closing.
constexpr int ScanLimitMs = 10 * 60 * 1000;
// The device's new address claim follows its contention wait of 250 ms.
constexpr int ClaimWaitMs = 3000;

// A whole decimal number Min..Max; nullopt for anything else, never wrapped.
std::optional<int> ReadRange(const QString& Text, int Min, int Max) {
    bool ok = false;
    const qlonglong v = Text.toLongLong(&ok, 10);
    // Blanks around the number are refused. The value is read as a 64-bit number before the range
    // check, so a large input such as 4294967296 fails instead of wrapping into range.
    if (!ok || Text.trimmed() != Text || v < Min || v > Max) return std::nullopt;
    return static_cast<int>(v);
}

QByteArray JsonNumber(int Value, int Unknown) {
    // Unknown is the field's "not known" value (0xFFFF for the product code, 255 for the
    // certification level and LEN), and it is written as JSON null.
    return Value == Unknown ? QByteArray("null") : QByteArray::number(Value);
}

QByteArray ManufacturerText(const TN2KDeviceList& L, const TDeviceInfo& D) {
    const QString name = L.Manufacturer(D);
    // With no name known for the device, the manufacturer code from its NAME is shown instead.
    return name.isEmpty() ? "code " + QByteArray::number(NameManufacturer(D.Name))
                          : name.toLatin1();
}

// The scan the version reply started, or a new one when none runs; ExitDone once it ended.
int AwaitScan(TSession& Session) {
    TN2KDeviceList& list = Session.N2KDeviceList;
    if (!CapsHasN2K(Session.HNXCaps)) {
        PrintError(QStringLiteral("The multiplexer has no NMEA 2000 interface."));
        return ExitDevice;
    }
    // Only the idle and new states start a scan. A scan that is already running is waited for, not
    // restarted.
    if (list.ScanState() == scIdle || list.ScanState() == scNew) list.Scan();
    const bool ended = CtlRunUntil([&] { return !Session.Connected() || !list.Scanning(); },
                                   ScanLimitMs, CtlScanProgress(list));
    CtlHideProgress();
    // A time-out after ScanLimitMs, Ctrl-C and a dropped link all end here with ExitDevice.
    if (!ended || !Session.Connected()) {
        PrintError(QStringLiteral("The link closed during the scan."));
        return ExitDevice;
    }
    return ExitDone;
}

QByteArray Column(const QByteArray& Text, int Width) {
    // Text longer than Width is not cut, so it pushes the rest of that row to the right.
    return Text.leftJustified(Width, ' ', false);
}

} // namespace

bool ParseN2KChange(const TCtlArgs& A, TN2KChange& C, QString& Error) {
    if (A.Args.size() != 1) {
        Error = HelpText(QStringLiteral("n2k-set"));
        return false;
    }
    const QString target = A.Args[0];
    // A target of exactly 16 characters is first tried as a hex NAME. If that parse fails, ByName
    // stays as it was and the target is read as an address below.
    if (target.size() == 16) {
        bool ok = false;
        C.Name = target.toULongLong(&ok, 16);
        C.ByName = ok;
    }
    if (!C.ByName) {
        const std::optional<int> sa = ReadRange(target, 0, 254);
        if (!sa) {
            Error = QStringLiteral("\"%1\" is neither a source address (0..254) nor a NAME (16 "
                                   "hex digits).")
                        .arg(target);
            return false;
        }
        C.SA = *sa;
    }
    // Each option is paired with the field it fills and its highest value. A null option text
    // means the option was not given, and its field stays negative.
    struct {
        const QString& Text;
        int& Out;
        int Max;
        const char* What;
    } const fields[] = {{A.Address, C.Address, 251, "Source address"},
                        {A.Instance, C.Instance, 255, "Device instance"},
                        {A.SystemInstance, C.SystemInstance, 15, "System instance"}};
    for (const auto& f : fields) {
        if (f.Text.isNull()) continue;
        const std::optional<int> v = ReadRange(f.Text, 0, f.Max);
        if (!v) {
            Error = QStringLiteral("%1 \"%2\" is not 0..%3.")
                        .arg(QLatin1String(f.What), f.Text)
                        .arg(f.Max);
            return false;
        }
        f.Out = *v;
    }
    // The fields' negative starting values mark "not given", so at least one of the three options
    // must be present.
    if (C.Address < 0 && C.Instance < 0 && C.SystemInstance < 0) {
        Error = QStringLiteral("Nothing to change: give --address, --instance or "
                               "--system-instance.");
        return false;
    }
    return true;
}

int CtlScan(TSession& Session, const TCtlArgs& A) {
    if (const int r = AwaitScan(Session)) return r;
    const TN2KDeviceList& list = Session.N2KDeviceList;
    if (A.Json) {
        QByteArray out = "{\"devices\": [";
        bool first = true;
        // Members are joined by hand so they keep this order, and every text value goes through
        // JsonString.
        for (const PDeviceInfo d : list.Devices()) {
            out += first ? "" : ", ";
            first = false;
            out += "{\"sa\": " + QByteArray::number(d->SA) +
                   ", \"name\": " + JsonString(NameText(d->Name)) +
                   ", \"manufacturer\": " + JsonString(list.Manufacturer(*d).toLatin1()) +
                   ", \"model_id\": " + JsonString(d->ModelID) +
                   ", \"serial\": " + JsonString(d->SerialNo) +
                   ", \"software\": " + JsonString(d->SwVersion) +
                   ", \"model_version\": " + JsonString(d->ModelVersion) +
                   ", \"product_code\": " + JsonNumber(d->ProductCode, 0xFFFF) +
                   ", \"n2k_version\": " + JsonString(d->N2KVersion) +
                   ", \"cert_level\": " + JsonNumber(d->CertLvl, 255) +
                   ", \"len\": " + JsonNumber(d->LEN, 255) + '}';
        }
        CtlPrint(out + "]}");
        return ExitDone;
    }
    CtlPrint(Column("SA", 4) + Column("Manufacturer", 26) + Column("Model ID", 26) +
             Column("Serial No.", 18) + Column("Version", 14) + "NAME");
    for (const PDeviceInfo d : list.Devices())
        CtlPrint(Column(QByteArray::number(d->SA), 4) + Column(ManufacturerText(list, *d), 26) +
                 Column(d->ModelID, 26) + Column(d->SerialNo, 18) + Column(d->SwVersion, 14) +
                 NameText(d->Name));
    return ExitDone;
}

int CtlN2KSet(TSession& Session, const TCtlArgs&, const TN2KChange& C) {
    if (const int r = AwaitScan(Session)) return r;
    TN2KDeviceList& list = Session.N2KDeviceList;
    PDeviceInfo dev = nullptr;
    if (C.ByName) {
        dev = list.GetDeviceInfo(C.Name);
    } else {
        // There is no break, so if several devices share the address, the last one in the list is
        // taken.
        for (PDeviceInfo d : list.Devices())
            if (d->SA == C.SA) dev = d;
    }
    if (!dev) {
        PrintError(
            C.ByName
                ? QStringLiteral("No NMEA 2000 device with NAME %1 answered the scan.")
                      .arg(QString::fromLatin1(NameText(C.Name)))
                : QStringLiteral("No NMEA 2000 device at address %1 answered the scan.").arg(C.SA));
        return ExitDevice;
    }
    const TName name = dev->Name;
    const int oldSA = dev->SA;
    const int sa = C.Address >= 0 ? C.Address : oldSA;
    const int di = C.Instance >= 0 ? C.Instance : NameDevInstance(name);
    const int si = C.SystemInstance >= 0 ? C.SystemInstance : NameSysInstance(name);
    // With only --instance 3 given, for example, sa stays oldSA and si comes from the NAME. Only
    // the instance command below is then sent.
    const TName wanted = WithInstances(name, static_cast<uint8_t>(di), static_cast<uint8_t>(si));
    if (sa == oldSA && wanted == name) {
        CtlPrint("Nothing to change.");
        return ExitDone;
    }
    // As the device window sends them: straight to the link, the instances to the address
    // the device had.
    if (sa != oldSA)
        Session.Comm.SendNmea("$PKWMNC,C," + NameText(name) + ',' + QByteArray::number(sa));
    if (wanted != name)
        Session.Comm.SendNmea("$PKWMNI," + QByteArray::number(oldSA) + ',' +
                              QByteArray::number(di) + ',' + QByteArray::number(si));
    // The change counts as done once the table entry at the target address holds the wanted NAME.
    // For example, moving 35 to 40 with no instance change waits until entry 40 shows the
    // unchanged NAME, for at most ClaimWaitMs.
    const bool confirmed = CtlRunUntil(
        [&] {
            return !Session.Connected() ||
                   list.DeviceTable(static_cast<uint8_t>(sa)).Name == wanted;
        },
        ClaimWaitMs);
    if (!confirmed || !Session.Connected()) {
        PrintError(QStringLiteral("The device did not claim address %1 with device instance %2 "
                                  "and system instance %3.")
                       .arg(sa)
                       .arg(di)
                       .arg(si));
        return ExitDevice;
    }
    CtlPrint("SA " + QByteArray::number(sa) + " NAME " + NameText(wanted));
    return ExitDone;
}

std::function<void()> CtlScanProgress(const TN2KDeviceList& List) {
    // The addresses are asked in order: the one asked now tells how far the scan is, also on
    // a network whose devices never answer.
    return [&List] {
        // Before any address has been asked, NoSA is shown as 0 of 254.
        const uint32_t sa = List.RequestSA();
        CtlShowProgress(QStringLiteral("Scanning NMEA 2000"),
                        sa == TN2KDeviceList::NoSA ? 0 : int(sa), 254);
    };
}
