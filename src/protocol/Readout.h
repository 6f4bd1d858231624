#pragma once
// The configuration readout: each reply the multiplexer sends after "$PKWMCFQ" stored in the
// model. The plain groups are read by walking their row of ConfigGroups; the data sources,
// the Modbus replies and the three tables have readers of their own.
//
// Common rules: a reply has "R" in field 1, else it is ignored (the readers return false).
// Values are stored one by one from field 2; the first value that is not a number of its
// form stops the reader with EParameterError ("Parameter error in sentence:\r" and the
// received fields), the values before it stay stored. A reply shorter than its group stops
// at the first missing field: a missing number is a parameter error, a missing text ends
// the reply quietly (talker IDs and the unique ID never report an error).

#include "config/MuxConfig.h"
#include "nmea/Errors.h"
#include "nmea/Nmea.h"

// A reply value that is not a number of the expected form; the message is the user's.
class EParameterError : public EHNXError {
    using EHNXError::EHNXError;
};

// The received fields joined by commas; a field holding a space, a control character or a
// double quote is enclosed in double quotes, with inner double quotes doubled.
QByteArray QuotedFields(const TSentence& S);
// "Parameter error in sentence:\r" + QuotedFields(S).
QString ParameterErrorText(const TSentence& S);

// A reply of a group read field by field (CF, SP, ID, UI, DR, IN, PR, OP, CNV, NO, NF, NA,
// ND). False when it is not such a reply or not an "R" reply.
bool ReadGroupReply(const TSentence& S, TMuxConfig& C);
// $PKWMDS,R,<slot>,<source>,<NAME>: one data-source slot (a slot above 2 changes nothing).
bool ReadDataSourceReply(const TSentence& S, TMuxConfig& C);
// $PKWMRTE,R,<address>,<inputs hex>,<divisor>,<outputs hex>,<NAME hex>
bool ReadRouteReply(const TSentence& S, TMuxConfig& C);
// $PKWMMB,R,M,<mode>[,<slave address>] and $PKWMMB,R,X,<entry>,<status hex>
bool ReadModbusReply(const TSentence& S, TMuxConfig& C);
// $PKWMMOB,R,<MMSI>,<status>
bool ReadMobReply(const TSentence& S, TMuxConfig& C);

// The source mask of a captured sentence: 0x80 from NMEA 2000, the input's bit from an
// NMEA 0183 input, 0 without a source of this multiplexer.
uint16_t CaptureMask(const TSentence& S);
