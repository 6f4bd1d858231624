/*
 * Turns the multiplexer's "R" replies into entries of a TMuxConfig, and builds the parameter-error
 * text for a reply it cannot take. ReadGroupReply walks the field row that ReplyGroup gives for
 * the command, while the data-source, route, Modbus and PKWMMOB readers check their own fields.
 * Each reader returns false for a sentence that is not its own, and raises EParameterError when a
 * value does not parse or does not fit its entry. CaptureMask stands apart: it maps a captured
 * sentence's source to one mask bit.
 */
#include "protocol/Readout.h"

#include "protocol/ConfigGroups.h"
#include <QCoreApplication>

namespace {

[[noreturn]] void ParameterError(const TSentence& S) {
    throw EParameterError(ParameterErrorText(S));
}

bool IsReply(const TSentence& S) {
    // A sentence holding only the command field is never a reply, and field 1 must be exactly "R".
    return S.FieldCount() > 1 && S.Field(1) == "R";
}

char FirstChar(const QByteArray& Field) {
    // An empty field yields char 0, so callers store 0 instead of indexing past the end.
    return Field.isEmpty() ? char(0) : Field[0];
}

quint32 Decimal(const TSentence& S, qsizetype I) {
    quint32 v = 0;
    if (!ParseDecimal(S.Field(I), v)) ParameterError(S);
    return v;
}

quint64 Hex(const TSentence& S, qsizetype I, int MaxDigits = 8) {
    quint64 v = 0;
    if (!ParseHex(S.Field(I), v, MaxDigits)) ParameterError(S);
    return v;
}

// A number that must fit its entry's field: a larger one is refused with the range rather
// than narrowed into another value.
quint32 Fitting(const TSentence& S, qsizetype I, const char* Caption, quint64 Value, quint64 Max) {
    // Example: a route divisor "300" against Max 255 raises the parameter text followed by "\rDiv
    // "300" is not 0..255.".
    if (Value > Max)
        throw EParameterError(ParameterErrorText(S) +
                              QStringLiteral("\r%1 \"%2\" is not 0..%3.")
                                  .arg(QLatin1String(Caption), QString::fromLatin1(S.Field(I)))
                                  .arg(Max));
    return static_cast<quint32>(Value);
}

} // namespace

QByteArray QuotedFields(const TSentence& S) {
    QByteArray out;
    for (qsizetype i = 0; i < S.FieldCount(); ++i) {
        const QByteArray& f = S.Fields->at(i);
        bool quote = false;
        for (char c : f)
            if (static_cast<uchar>(c) <= ' ' || c == '"') quote = true;
        if (i > 0) out += ',';
        if (quote) {
            QByteArray inner = f;
            inner.replace('"', "\"\"");
            out += '"' + inner + '"';
        } else {
            out += f;
        }
    }
    return out;
}

QString ParameterErrorText(const TSentence& S) {
    return QCoreApplication::translate("TConfigFile", "Parameter error in sentence:\r") +
           QString::fromLatin1(QuotedFields(S));
}

bool ReadGroupReply(const TSentence& S, TMuxConfig& C) {
    const TConfigGroup* g = ReplyGroup(S.Command);
    if (!g || !IsReply(S)) return false;
    // Fields 0 and 1 hold the command and "R", so the group's first value is field 2.
    qsizetype i = 2;
    for (const TConfigField& f : g->Fields) {
        // The index moves on even for a skipped constant field, so every later field keeps its
        // position in the row.
        const qsizetype at = i++;
        if (f.Form == wfConst) continue; // PKWMCF's field 2 is not examined
        if (at >= S.FieldCount()) {
            // A missing text field ends the reply without error; the values stored before it stay.
            if (f.Form == wfText) break;
            ParameterError(S);
        }
        if (!ParseField(f, S.Fields->at(at), C)) ParameterError(S);
    }
    return true;
}

bool ReadDataSourceReply(const TSentence& S, TMuxConfig& C) {
    if (S.Command != PKWMDS || !IsReply(S)) return false;
    // Any 32-bit slot number is parsed, but only 0..255 reaches DataSrcAdd; a larger one is
    // dropped, not narrowed.
    const quint32 slot = Decimal(S, 2);
    const char input = FirstChar(S.Field(3));
    TName name = 0;
    // A NAME is taken only for source 'N' with exactly 16 hex digits; otherwise 0 is stored.
    if (input == 'N' && S.Field(4).size() == 16) name = Hex(S, 4, 16);
    if (slot <= 255) C.DataSrcAdd(static_cast<uint8_t>(slot), input, name);
    return true;
}

bool ReadRouteReply(const TSentence& S, TMuxConfig& C) {
    if (S.Command != PKWMRTE || !IsReply(S)) return false;
    // The readout cannot hold an address of another length; the entry is not the tool's.
    const QByteArray address = S.Field(2);
    // This returns before any field is parsed, so an entry with another address length never
    // raises a parameter error.
    if (address.size() != TMuxConfig::AddressLen) return false;
    const quint32 inputs = Fitting(S, 3, "Inputs", Hex(S, 3), 0xFFFF);
    // An empty divisor field stores 0.
    const quint32 divisor = S.Field(4).isEmpty() ? 0 : Fitting(S, 4, "Div", Decimal(S, 4), 255);
    const quint32 route = Fitting(S, 5, "Outputs", Hex(S, 5), 0xFFFF);
    const TName name = S.Field(6).size() == 16 ? Hex(S, 6, 16) : 0;
    C.RouteAdd(address, static_cast<uint16_t>(inputs), static_cast<uint16_t>(divisor),
               static_cast<uint16_t>(route), name, 255);
    return true;
}

bool ReadModbusReply(const TSentence& S, TMuxConfig& C) {
    if (S.Command != PKWMMB || !IsReply(S)) return false;
    switch (FirstChar(S.Field(2))) {
    case 'M':
        C.ModbusMode = Decimal(S, 3);
        // The slave address is optional: a reply of fewer than five fields stores 0.
        C.ModbusSlvAddr = S.FieldCount() >= 5 ? Decimal(S, 4) : 0;
        return true;
    case 'X': {
        TModbus e;
        e.Slave = static_cast<uint8_t>(Fitting(S, 3, "Slave", Decimal(S, 3), 255));
        e.Reg = static_cast<uint16_t>(Fitting(S, 4, "Register", Decimal(S, 4), 65535));
        e.RType = FirstChar(S.Field(5));
        e.DType = FirstChar(S.Field(6));
        e.Rev = S.Field(7) == "R" ? 1 : 0;
        e.Prec = static_cast<uint8_t>(Fitting(S, 8, "Precision", Decimal(S, 8), 255));
        e.XdrType = FirstChar(S.Field(9));
        e.XdrUnit = FirstChar(S.Field(10));
        e.XdrID = S.Field(11);
        e.Status = static_cast<uint8_t>(Fitting(S, 12, "Status", Hex(S, 12), 255));
        C.ModbusAdd(e);
        return true;
    }
    // An unknown subkind is ignored, not a parameter error.
    default: return false;
    }
}

bool ReadMobReply(const TSentence& S, TMuxConfig& C) {
    if (S.Command != PKWMMOB || !IsReply(S)) return false;
    const QByteArray mmsi = S.Field(2);
    if (mmsi.size() != TMuxConfig::MMSILen) return false;
    C.MobAdd(mmsi, FirstChar(S.Field(3)));
    return true;
}

uint16_t CaptureMask(const TSentence& S) {
    // Example: input 3 gives 1 << 2 = 0x0004; input 0 or an input above 16, which would not fit 16
    // bits, gives 0.
    if (S.Source == SrcN2K) return 0x80;
    if (S.Input == 0 || S.Input > 16) return 0;
    return static_cast<uint16_t>(1u << (S.Input - 1));
}
