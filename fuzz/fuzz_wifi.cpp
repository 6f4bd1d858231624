// The WiFi model's answer and the password mask. The answer's fields are the sentence's
// fields; and no password survives the mask: the masked line, parsed as the session parses
// it, holds no password, and a password that stood once in the line is gone from it.
#include "FuzzCheck.h"
#include "nmea/Nmea.h"
#include "tools/WiFiAccessPoint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    static const char* const Heads[] = {"$PKWMWI,AP,", "$PKWMWI,W,", "\\s:X*00\\$PKWMWI,AP,", ""};
    const QByteArray line = Heads[Data[0] % 4] + FuzzBytes(Data + 1, Size - 1);
    const TSentence s(line, {});

    const std::optional<TWiFiAP> ap = ParseWiFiAnswer(s);
    FUZZ_CHECK(ap.has_value() == (s.Command == PKWMWI && s.Field(1) == "AP"));
    if (ap) {
        FUZZ_CHECK(ap->SSID == s.Field(2) && ap->Password == s.Field(3));
        if (!ap->ChannelValid) FUZZ_CHECK(ap->Channel == 0);
    }

    const QByteArray masked = MaskWiFiPassword(line);
    FUZZ_CHECK(MaskWiFiPassword(masked) == masked);
    if (!line.contains("PKWMWI,")) FUZZ_CHECK(masked == line);
    const TSentence m(masked, {});
    if (m.Command == PKWMWI && (m.Field(1) == "AP" || m.Field(1) == "W"))
        FUZZ_CHECK(QByteArray(WiFiPasswordMask).startsWith(m.Field(3)));
    const QByteArray password = s.Command == PKWMWI ? s.Field(3) : QByteArray();
    if (!password.isEmpty() && !password.contains('*') && line.count(password) == 1 &&
        (s.Field(1) == "AP" || s.Field(1) == "W"))
    {
        // The checksum made anew for the masked line may happen to spell a short password.
        const bool sum = masked.size() > 3 && masked[masked.size() - 3] == '*';
        FUZZ_CHECK(!(sum ? masked.chopped(3) : masked).contains(password));
    }
    return 0;
}
