// The session's handlers of the multiplexer's reports, through the dispatcher as received
// lines: $PKWMSTAT (the load), $PKWMOV (overflow lamps), $PKWMMEM and $PKWMBIN (a memory
// dump) and $PKWMLDR (the bootloader's hardware ID). The load reported is the leading
// decimal fields, the lamps are the low bits of a hexadecimal field, the hardware ID is the
// field's last two hexadecimal digits, and a dump is offered for saving only whole.
#include "FakeUI.h"
#include "FuzzCheck.h"
#include "firmware/FwUpdate.h"
#include "nmea/Nmea.h"
#include "session/Session.h"


namespace {

struct TDumpUI : TFakeUI {
    const TSession* Session = nullptr;
    qint64 Received = 0; // the bytes of the dump so far, as the blocks carry them
    int Offers = 0;
    QString ChooseFile(TFileDialog, int) override {
        ++Offers;
        // The dump has ended before the dialog opens (its bytes are taken whole first), so no
        // dump is left running behind it.
        FUZZ_CHECK(Session && Received > 0);
        return {}; // nothing is written
    }
};

bool Decimal(const QByteArray& F, quint32& V) {
    bool ok = false;
    const int v = F.toInt(&ok, 10);
    V = quint32(v);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzApplication();
    static const char* const Heads[] = {"$PKWMSTAT,R,", "$PKWMOV,", "$PKWMMEM,R,", "$PKWMBIN,",
                                        "$PKWMLDR,"};
    TComm comm{nullptr, false};
    TDumpUI ui;
    TSession session{comm, ui};
    ui.Session = &session;
    std::optional<TMuxStatistics> stats;
    std::optional<std::pair<bool, bool>> lamps;
    QObject::connect(&session, &TSession::StatisticsReported,
                     [&](const TMuxStatistics& S) { stats = S; });
    QObject::connect(&session, &TSession::OverflowReported, [&](bool A, bool B) {
        lamps = std::pair{A, B};
    });

    // One line per '\n', each opened by the head its first byte picks.
    const QList<QByteArray> parts = FuzzBytes(Data, Size).split('\n');
    for (const QByteArray& part : parts.mid(0, 64)) {
        if (part.isEmpty()) continue;
        const QByteArray line = Heads[uchar(part[0]) % 5] + part.mid(1);
        const TSentence s(line, {});
        stats.reset();
        lamps.reset();
        const bool collecting = session.RXState == stGetBinary;
        if (s.Command == PKWMBIN && collecting) {
            bool ok = false;
            s.Field(1).toUInt(&ok, 10);
            if (ok) ui.Received += Decode6Bit(s.Field(2)).left(255).size();
        }
        session.HandleLine(line);
        if (s.Command == PKWMMEM && session.BinarySize != 0) ui.Received = 0; // a new dump
        switch (s.Command) {
        case PKWMSTAT:
            if (s.Field(1) != "R") break;
            if (stats) {
                for (int i = 0; i < stats->Count; ++i) {
                    quint32 v = 0;
                    FUZZ_CHECK(Decimal(s.Field(i + 2), v) && v == stats->Values[size_t(i)]);
                }
                quint32 next = 0;
                FUZZ_CHECK(stats->Count == TMuxStatistics::FieldCount ||
                           !Decimal(s.Field(stats->Count + 2), next));
            } else {
                quint32 first = 0;
                FUZZ_CHECK(!Decimal(s.Field(2), first));
            }
            break;
        case PKWMOV: {
            bool ok = false;
            const uint v = s.Field(1).toUInt(&ok, 16);
            FUZZ_CHECK(lamps.has_value() == (ok && !s.Field(1).isEmpty()));
            if (lamps) FUZZ_CHECK(lamps->first == bool(v & 1) && lamps->second == bool(v & 2));
            break;
        }
        case PKWMLDR: {
            const QByteArray f = s.FieldCount() > 1 ? s.Field(1) : QByteArray();
            bool hex = !f.isEmpty() && f.size() <= 16;
            for (char c : f)
                hex = hex && std::isxdigit(uchar(c));
            FUZZ_CHECK(session.MuxHardwareID == (hex ? f.right(2).toUInt(nullptr, 16) : 0u));
            FUZZ_CHECK(LoaderHardwareID(f) == session.MuxHardwareID);
            break;
        }
        default: break;
        }
    }
    return 0;
}
