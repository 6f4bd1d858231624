// TSentence over any line: the parts put together give the line back, the checksum verdict
// agrees with a freshly computed checksum, the fields rebuild the sentence, and the parts
// stay valid after the line is gone, each ending in a zero byte (they reach code that reads
// C strings).
#include "FuzzCheck.h"
#include "nmea/Nmea.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    const QByteArray uid = (Data[0] & 1) ? QByteArray("AB12") : QByteArray();
    const QByteArray line = FuzzBytes(Data + 1, Size - 1);

    std::optional<TSentence> held;
    {
        QByteArray source = line; // the only owner of the bytes once it is changed below
        source.detach();
        held.emplace(source, uid);
        source.fill('#');
    }
    const TSentence& s = *held;

    FUZZ_CHECK(s.TAGblock + s.Sentence == line);
    const auto terminated = [](const QByteArray& p) { return p.constData()[p.size()] == '\0'; };
    FUZZ_CHECK(terminated(s.TAGblock) && terminated(s.Sentence) && terminated(s.Address));
    for (qsizetype i = 0; i < s.FieldCount(); ++i) FUZZ_CHECK(terminated(s.Field(i)));
    if (!s.TAGblock.isEmpty()) {
        FUZZ_CHECK(s.TAGblock.startsWith('\\') && s.TAGblock.endsWith('\\'));
        FUZZ_CHECK(s.TAGblock.count('\\') == 2);
    }
    if (uid.isEmpty() || s.TAGblock.isEmpty()) FUZZ_CHECK(s.Source == SrcNone);
    if (s.Source == SrcN0183) FUZZ_CHECK(s.Input <= 9);

    const qsizetype star = s.Sentence.indexOf('*');
    const QByteArray body = star >= 0 ? s.Sentence.left(star) : s.Sentence;
    if (star < 0) FUZZ_CHECK(!(s.Error & seBadChecksum));

    if (s.HasFields()) {
        QByteArray joined;
        for (qsizetype i = 0; i < s.FieldCount(); ++i)
            joined += (i ? "," : "") + s.Field(i);
        FUZZ_CHECK(joined == body);
        FUZZ_CHECK(s.Sentence.mid(1, 4) == "PKWM");
        FUZZ_CHECK(s.Field(s.FieldCount()).isEmpty());
        if (s.Command != PKWMNone) FUZZ_CHECK(s.Field(0) == PKWMWords[s.Command]);
    } else {
        FUZZ_CHECK(s.Command == PKWMNone);
    }

    // The same body with its checksum computed passes, and so does its TAG block; one
    // changed byte of the body (that is not a '*') fails.
    // (A body that itself opens with a TAG block would be read as one.)
    const bool bodyTag = body.startsWith('\\') && body.indexOf('\\', 1) >= 0;
    if (body.size() >= 1 && !bodyTag) {
        const TSentence good(WithChecksum(body), uid);
        FUZZ_CHECK(!(good.Error & seBadChecksum));
        const qsizetype comma = body.indexOf(',');
        if (comma > 1) FUZZ_CHECK(good.Address == body.mid(1, comma - 1));
        const qsizetype at = body.size() > 1 ? 1 + Data[0] % (body.size() - 1) : 0;
        QByteArray bad = WithChecksum(body);
        bad[at] = char(bad[at] ^ 0x01);
        const bool tagOpens = at == 0 || (bad[0] == '\\' && bad.indexOf('\\', 1) >= 0);
        if (at > 0 && bad[at] != '*' && body[at] != '*' && !tagOpens)
            FUZZ_CHECK(TSentence(bad, uid).Error & seBadChecksum);
    }
    return 0;
}
