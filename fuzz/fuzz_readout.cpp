// The readout's group and data-source replies, and route capture's source mask: a reply
// changes only its own group, and what it left in the model reads back the same when sent
// as a reply again; a data-source reply for a slot that does not exist changes nothing; a
// captured sentence names at most one source.
#include "FuzzCheck.h"
#include "nmea/Nmea.h"
#include "protocol/ConfigGroups.h"
#include "protocol/Readout.h"

#include <bit>

namespace {

void CheckGroupReply(const TSentence& S) {
    TMuxConfig c;
    const TMuxConfig fresh;
    bool read = false;
    try {
        read = ReadGroupReply(S, c);
    } catch (const EParameterError& E) {
        FUZZ_CHECK(E.message().startsWith(QStringLiteral("Parameter error in sentence:\r")));
        return;
    }
    const TConfigGroup* g = ReplyGroup(S.Command);
    for (const TConfigField* f : ConfigFileFields())
        if (!read || &GroupOf(*f) != g) FUZZ_CHECK(FormatField(*f, c) == FormatField(*f, fresh));
    if (!read) return;
    QByteArray reply = QByteArray(g->Word) + ",R";
    for (const TConfigField& f : g->Fields)
        reply += ',' + FormatField(f, c);
    TMuxConfig again;
    try {
        FUZZ_CHECK(ReadGroupReply(TSentence(reply, {}), again));
    } catch (const EParameterError&) {
        FUZZ_CHECK(!"the model's own values were refused");
    }
    for (const TConfigField& f : g->Fields)
        FUZZ_CHECK(FormatField(f, again) == FormatField(f, c));
}

void CheckDataSourceReply(const TSentence& S) {
    TMuxConfig c;
    const TMuxConfig fresh;
    bool read = false;
    try {
        read = ReadDataSourceReply(S, c);
    } catch (const EParameterError&) {
    }
    // One slot at most, and only by a reply of its kind.
    int changed = 0;
    for (size_t i = 0; i < size_t(TMuxConfig::DataSrcSlots); ++i) {
        const TDataSrc &d = c.DataSrcTable[i], &f = fresh.DataSrcTable[i];
        changed += d.Input != f.Input || d.Name != f.Name;
    }
    FUZZ_CHECK(changed <= (read ? 1 : 0));
}

void CheckCaptureMask(const TSentence& S) {
    const uint16_t mask = CaptureMask(S);
    FUZZ_CHECK(std::popcount(unsigned(mask)) <= 1);
    FUZZ_CHECK((mask == 0x80) == (S.Source == SrcN2K) || (S.Source == SrcN0183 && S.Input == 8));
    if (S.Source == SrcNone) FUZZ_CHECK(mask == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    static const char* const Heads[] = {
        "$PKWMCF,R,", "$PKWMSP,R,", "$PKWMID,R,", "$PKWMUI,R,",        "$PKWMOP,R,",
        "$PKWMIN,R,", "$PKWMDS,R,", "$PKWM",      "\\s:HNX3A0000001-", "\\"};
    const size_t head = Data[0] % (sizeof Heads / sizeof Heads[0]);
    const QByteArray line = Heads[head] + FuzzBytes(Data + 1, Size - 1);
    const TSentence s(line, QByteArrayLiteral("HNX3A0000001"));
    CheckGroupReply(s);
    CheckDataSourceReply(s);
    CheckCaptureMask(s);
    return 0;
}
