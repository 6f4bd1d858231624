/*
 * Tests the NMEA helpers: the checksum and its check, splitting a line into TAG block, sentence,
 * address and fields, source tags, PKWM command kinds, flag bits, text and talker-ID checks, and
 * 6-bit decoding. Two helpers compute correct checksums and TAG blocks, so cases never need
 * hand-computed digits. The last tests show that parsed parts own their bytes, end in a zero byte
 * and outlive both the line they came from and the sentence.
 */
#include "nmea/Nmea.h"

#include <gtest/gtest.h>

namespace {

// Appends "*hh" with the right checksum over everything after the first byte.
QByteArray WithSum(const QByteArray& s) {
    // The sum runs over the whole of s except its first byte; one hex digit is padded, so a sum of
    // 0x5 becomes "05".
    return s + '*' +
           QByteArray::number(NmeaChecksum(s, s.size()), 16).rightJustified(2, '0').toUpper();
}
// A TAG block "\body*hh\".
QByteArray Tag(const QByteArray& body) {
    // The checksum is computed with a leading backslash so that byte is skipped like '$'; mid(1)
    // drops it again, so "s:X" becomes "\s:X*hh\".
    return '\\' + WithSum('\\' + body).mid(1) + '\\';
}

} // namespace

// NmeaChecksum(data, end) XORs the bytes from index 1 up to end; an end of 1 or 0 covers no bytes
// and gives 0.
TEST(Checksum, CoversBytesBetweenStartAndStar) {
    uint8_t x = 0;
    for (char c : QByteArray("PKWMVER"))
        x ^= uint8_t(c);
    // 8 is the length of "$PKWMVER", so every byte after '$' is summed.
    EXPECT_EQ(NmeaChecksum("$PKWMVER", 8), x);
    EXPECT_EQ(NmeaChecksum(QByteArray("$A"), 1), 0);
    EXPECT_EQ(NmeaChecksum(QByteArray("$A"), 0), 0);
    // All eight bits of a byte count.
    EXPECT_EQ(NmeaChecksum(QByteArray("$\xE9", 2), 2), 0xE9);
}

// CheckNmeaChecksum takes the index just after '*'; one hex digit alone is accepted as the whole
// value, as the last check shows.
TEST(Checksum, CheckTable) {
    const QByteArray good = WithSum("$GPGGA,1"); // "$GPGGA,1*hh"
    // star indexes the first checksum digit, not the '*'.
    const qsizetype star = good.indexOf('*') + 1;
    struct Case {
        QByteArray text;
        bool ok;
    } cases[] = {
        {good, true},
        {good.toLower().replace("$gpgga", "$GPGGA"), true}, // lower-case digits
        {good + "XYZ", true},                               // bytes after the digits ignored
        {good.left(star), false},                           // nothing after '*'
        {good.left(star) + "G1", false},                    // not hex
        {good.left(star + 1) + 'G', false},                 // second digit not hex
        {good.left(star) + "00", false},                    // wrong value
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckNmeaChecksum(c.text, star), c.ok) << c.text.constData();
    // A single digit is the whole value.
    EXPECT_TRUE(CheckNmeaChecksum("$\x01*1", 3));
}

TEST(Sentence, TagBlockAndChecksumVerdicts) {
    const QByteArray sent = WithSum("$GPGGA,1,2");
    // A TAG block with a wrong or missing checksum sets its own error bit, independent of the
    // sentence's bit; without a closing backslash the whole line is the sentence. A sentence
    // without '*' is not checked, but '*' followed by nothing or by a non-hex digit is an error.
    struct Case {
        QByteArray line;
        QByteArray tag;
        QByteArray sentence;
        uint8_t error;
    } cases[] = {
        {Tag("s:X") + sent, Tag("s:X"), sent, 0},
        {"\\s:X*00\\" + sent, "\\s:X*00\\", sent, seBadTagChecksum},
        {"\\s:X\\" + sent, "\\s:X\\", sent, seTagNoChecksum},
        {"\\s:X\\$GPGGA,1*00", "\\s:X\\", "$GPGGA,1*00", seTagNoChecksum | seBadChecksum},
        {"\\s:X*00,$GPGGA,1", "", "\\s:X*00,$GPGGA,1", seBadChecksum}, // no closing backslash
        {"$GPGGA,1", "", "$GPGGA,1", 0},                               // no checksum: not checked
        {"$GPGGA,1*", "", "$GPGGA,1*", seBadChecksum},
        {"$GPGGA,1*G1", "", "$GPGGA,1*G1", seBadChecksum},
    };
    for (const auto& c : cases) {
        TSentence s(c.line, "");
        EXPECT_EQ(s.TAGblock, c.tag) << c.line.constData();
        EXPECT_EQ(s.Sentence, c.sentence) << c.line.constData();
        EXPECT_EQ(s.Error, c.error) << c.line.constData();
    }
    // With no closing backslash the address runs from after the first byte to the first comma.
    EXPECT_EQ(TSentence("\\s:X*00,$GPGGA,1", "").Address, "s:X*00");
}

// An s: value matching the uid with "-n" gives NMEA 0183 input n; "#hex" or "=decimal" gives an
// N2K source address, keeping the low 8 bits (287 & 0xFF = 31). Anything else, or another uid,
// gives SrcNone and SA 255. A later matching s: wins over an earlier non-matching one, and a key
// "ss:" is also read.
TEST(Sentence, SourceTags) {
    const QByteArray sent = WithSum("$GPRMC,1");
    struct Case {
        QByteArray uid;
        QByteArray tagBody;
        TSource source;
        uint8_t input;
        uint8_t sa;
    } cases[] = {
        {"AB12", "s:AB12-3", SrcN0183, 3, 255}, {"AB12", "g:1-2-3,s:AB12#1F,c:1", SrcN2K, 0, 31},
        {"AB12", "s:AB12=31", SrcN2K, 0, 31},   {"AB12", "s:AB12=287", SrcN2K, 0, 31}, // low 8 bits
        {"AB12", "s:CD34-3", SrcNone, 0, 255},  {"AB12", "s:AB12-x", SrcNone, 0, 255},
        {"AB12", "s:AB12#", SrcNone, 0, 255},   {"AB12", "s:AB12#ZZ", SrcNone, 0, 255},
        {"AB12", "s:AB12?5", SrcNone, 0, 255},  {"", "s:AB12-3", SrcNone, 0, 255},
        {"AB12", "s:CD34-3,s:AB12-4", SrcN0183, 4, 255}, {"AB12", "ss:AB12-5", SrcN0183, 5, 255},
        {"AB12", "s", SrcNone, 0, 255},
    };
    for (const auto& c : cases) {
        // Tag supplies a correct checksum, so Error stays 0 and the cases test only the source.
        TSentence s(Tag(c.tagBody) + sent, c.uid);
        EXPECT_EQ(s.Source, c.source) << c.tagBody.constData();
        EXPECT_EQ(s.Input, c.input) << c.tagBody.constData();
        EXPECT_EQ(s.SA, c.sa) << c.tagBody.constData();
        EXPECT_EQ(s.Error, 0) << c.tagBody.constData();
    }
    // A tag without a checksum still names its source: the value ends at the backslash.
    TSentence t("\\s:AB12=17\\" + sent, "AB12");
    // Without a checksum the value ends at the backslash, so "17" is read whole.
    EXPECT_EQ(t.Source, SrcN2K);
    EXPECT_EQ(t.SA, 17);
}

// Fields are split only for PKWM sentences; empty fields are kept, and a line without a checksum
// is still split. The address stops at the first comma, so a sentence without a comma has an empty
// address, though its command is still recognized. '!' makes only NP a distinct kind, and lower
// case is not matched.
TEST(Sentence, FieldsAndKinds) {
    struct Case {
        QByteArray line;
        TPKWMCmd kind;
        QByteArray address;
        std::optional<QList<QByteArray>> fields;
    } cases[] = {
        {WithSum("$PKWMRDY"), PKWMRDY, "", QList<QByteArray>{"$PKWMRDY"}},
        {WithSum("$PKWMRDY,1"), PKWMRDY, "PKWMRDY", QList<QByteArray>{"$PKWMRDY", "1"}},
        {WithSum("$PKWMCF,R,,5,"), PKWMCF, "PKWMCF",
         QList<QByteArray>{"$PKWMCF", "R", "", "5", ""}},
        {"$PKWMCF,R,1", PKWMCF, "PKWMCF", QList<QByteArray>{"$PKWMCF", "R", "1"}},
        {WithSum("!PKWMNP,A"), PKWMNPE, "PKWMNP", QList<QByteArray>{"!PKWMNP", "A"}},
        {WithSum("$PKWMNP,A"), PKWMNP, "PKWMNP", QList<QByteArray>{"$PKWMNP", "A"}},
        {WithSum("$PKWMXYZ,R,1"), PKWMNone, "PKWMXYZ", QList<QByteArray>{"$PKWMXYZ", "R", "1"}},
        {WithSum("$PKWMCFQ"), PKWMNone, "", QList<QByteArray>{"$PKWMCFQ"}},
        {WithSum("!PKWMCF,R,1"), PKWMNone, "PKWMCF", QList<QByteArray>{"!PKWMCF", "R", "1"}},
        {WithSum("$MXPGN,01F801,2801"), PKWMNone, "MXPGN", std::nullopt},
        {WithSum("$GPRMC,1,2"), PKWMNone, "GPRMC", std::nullopt},
        {WithSum("$pkwmCF,R,1"), PKWMNone, "pkwmCF", std::nullopt},
        {"$PKW", PKWMNone, "", std::nullopt},
    };
    for (const auto& c : cases) {
        TSentence s(c.line, "AB12");
        EXPECT_EQ(s.Command, c.kind) << c.line.constData();
        EXPECT_EQ(s.Address, c.address) << c.line.constData();
        // Turns the sentence's optional fields into a comparable value, or nullopt when the line
        // was not split.
        const auto fields =
            s.Fields ? std::optional<QList<QByteArray>>(*s.Fields) : std::nullopt;
        EXPECT_EQ(fields, c.fields) << c.line.constData();
    }
    // Every word in PKWMWords classifies as its own index, so the table and the classifier stay in
    // step.
    for (int k = PKWMRDY; k < PKWMCmdCount; ++k)
        EXPECT_EQ(ClassifyPKWM(PKWMWords[k]), k) << PKWMWords[k];
}

// Bit index 0 is the lowest bit and 31 the highest; clearing one leaves the others.
TEST(Helpers, Flags) {
    uint32_t w = 0;
    SetFlag(w, 0, true);
    SetFlag(w, 31, true);
    EXPECT_EQ(w, 0x80000001u);
    EXPECT_TRUE(TestFlag(w, 31));
    EXPECT_FALSE(TestFlag(w, 30));
    SetFlag(w, 0, false);
    EXPECT_EQ(w, 0x80000000u);
}

// The empty string counts as valid text; the reserved characters, control bytes, DEL and bytes
// above 0x7F do not.
TEST(Helpers, NmeaText) {
    EXPECT_TRUE(IsNmeaText(""));
    EXPECT_TRUE(IsNmeaText("My Boat 12 (AP)"));
    for (char c : QByteArray("!$*,\\^\x1F~\x7F"))
        EXPECT_FALSE(IsNmeaChar(c)) << int(c);
    EXPECT_FALSE(IsNmeaText("Boat*1"));
    EXPECT_FALSE(IsNmeaText(QByteArray("\xE9t\xE9")));
    EXPECT_TRUE(IsNmeaChar(' '));
    EXPECT_TRUE(IsNmeaChar('}'));
}

// A talker ID has exactly two characters whose first is a non-space; 'P' first makes it
// proprietary.
TEST(Helpers, TalkerID) {
    EXPECT_EQ(CheckTalkerID(""), tiEmpty);
    EXPECT_EQ(CheckTalkerID("GP"), tiValid);
    EXPECT_EQ(CheckTalkerID("G "), tiValid); // the second character is not examined
    EXPECT_EQ(CheckTalkerID("PX"), tiProprietary);
    EXPECT_EQ(CheckTalkerID("G"), tiIllegal);
    EXPECT_EQ(CheckTalkerID(" G"), tiIllegal);
    EXPECT_EQ(CheckTalkerID("GPS"), tiIllegal);
}

// Each character carries 6 bits; full bytes are counted, and a partial byte is stored after them.
// "www" is 18 bits: 2 full bytes plus 0xC0 holding the last 2 bits; 400 characters give 2400 bits,
// or 300 bytes.
TEST(Helpers, Decode6Bit) {
    struct Case {
        const char* src;
        int count;
        QByteArray stored; // counted bytes plus the leftover byte
    } cases[] = {
        {"0", 0, QByteArray(1, '\0')},
        {"w0", 1, QByteArray("\xFC\x00", 2)},
        {"wwww", 3, QByteArray("\xFF\xFF\xFF")},
        {"www", 2, QByteArray("\xFF\xFF\xC0")},
        {"", 0, QByteArray()},
    };
    for (const auto& c : cases) {
        uint8_t dest[8];
        // Filling with 0xAA exposes any byte written beyond the expected ones within the compared
        // length.
        std::memset(dest, 0xAA, sizeof dest);
        EXPECT_EQ(Decode6Bit(dest, c.src), c.count) << c.src;
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(dest), c.stored.size()), c.stored) << c.src;
    }
    // Longer texts than 255 bytes decode in full.
    EXPECT_EQ(Decode6Bit(QByteArray(400, 'w')).size(), 300);
}

// The parts of a sentence share the line's bytes: they must stay right whatever happens to
// the line, to the sentence and to each other.
TEST(Sentence, PartsStayValidAndIndependent) {
    // "tail" lies outside the view below, so the parsed line ends at the checksum.
    const QByteArray text = WithSum("$PKWMBIN,7,w0w0") + "tail";
    QByteArray kept;
    QByteArray field;
    {
        // A line that only views someone else's bytes: those bytes change after parsing.
        QByteArray buffer = text;
        // fromRawData copies nothing: the view aliases buffer, so the fill below overwrites the
        // line's bytes after parsing.
        const QByteArray view = QByteArray::fromRawData(buffer.constData(), text.size() - 4);
        // The line splits into "$PKWMBIN", "7" and "w0w0", hence three fields.
        const TSentence s(view, {});
        buffer.fill('X');
        ASSERT_EQ(s.FieldCount(), 3);
        EXPECT_EQ(s.Field(1), "7");
        kept = s.Sentence;
        field = s.Field(2);
        // A changed copy of a part changes nothing else.
        QByteArray changed = s.Field(1);
        // Appending and writing through index detach the copy from any shared data, so the
        // sentence's own field must stay "7".
        changed.append("99");
        changed[0] = 'Z';
        EXPECT_EQ(s.Field(1), "7");
        EXPECT_EQ(s.Field(2), "w0w0");
        EXPECT_EQ(changed, "Z99");
    }
    // Parts outlive their sentence.
    EXPECT_EQ(kept, text.left(text.size() - 4));
    EXPECT_EQ(field, "w0w0");
    EXPECT_EQ(Decode6Bit(field), Decode6Bit(QByteArray("w0w0")));
    // "w0w0" is 24 bits, exactly 3 bytes.
    EXPECT_EQ(Decode6Bit(field).size(), 3);
}

TEST(Sentence, EveryPartEndsInAZeroByte) {
    // Parts are handed to code that reads C strings (the INI writer); a part that ran on into
    // the next fields put ",," and "*5" into a saved file's talker IDs.
    const QByteArray tag = "\\s:HN0001*00\\";
    // Covers empty fields, a TAG block before a PKWM and a non-PKWM sentence, and a line without a
    // checksum.
    for (const QByteArray& line : {WithSum("$PKWMTI,R,GP,,IN,P"), tag + WithSum("$PKWMTI,R,GP,,IN,P"),
                                   tag + WithSum("$GPRMC,1,2"), QByteArray("$PKWMRDY")}) {
        SCOPED_TRACE(line.constData());
        const TSentence s(line, "HN0001");
        QList<QByteArray> parts{s.TAGblock, s.Sentence, s.Address};
        for (qsizetype i = 0; i < s.FieldCount(); ++i) parts.append(s.Field(i));
        for (const QByteArray& p : parts) {
            // Index size() is the terminator slot; qstrlen equal to size shows no zero inside the
            // part and one right at its end.
            EXPECT_EQ(p.constData()[p.size()], '\0');
            EXPECT_EQ(qstrlen(p.constData()), size_t(p.size()));
        }
    }
    const TSentence s(WithSum("$PKWMTI,R,GP,,IN,P"), {});
    EXPECT_STREQ(s.Field(2).constData(), "GP");
    // An empty field is an empty C string, not the rest of the line.
    EXPECT_STREQ(s.Field(3).constData(), "");
    EXPECT_STREQ(s.Field(5).constData(), "P");
    EXPECT_STREQ(s.Address.constData(), "PKWMTI");
}
