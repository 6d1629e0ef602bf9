#pragma once

// The exchange memory map in words: how the map window's tool tips and list and `orbiter-cli map` name the
// variables and rules, their bits, collisions, links and uses outside the memory. The names come from the
// string table, so the window speaks the user's language; the command line runs on the built-in English.

#include "map/ExchangeMap.h"

#include <QString>
#include <QStringList>

// "OPC UA variable 3 \"Speed\"", "SNMP read rule 5 \"temp\"", "SNMP write rule 1 \"label\"".
QString mapUseText(const MapUse &use);

// The bits a rule uses of one byte when they are not the whole byte: "bit 3", "bits 0 to 3"; empty when
// the byte is used whole.
QString mapBitsOfByteText(const MapUse &use, int byte);

// A byte or a range of bytes: "13", "102-103".
QString mapByteRangeText(qint64 firstByte, qint64 lastByte);

// "Two OPC UA variables share a byte: OPC UA variable 1 \"a\", OPC UA variable 2 \"b\"".
QString mapCollisionText(const ExchangeMap &map, const MapCollision &collision);

// "SNMP read rule 1 \"r\" reads OPC UA variable 2 \"f\"".
QString mapLinkText(const ExchangeMap &map, const MapLink &link);

// "OPC UA variable 4 \"end\": 1998-2001", "OPC UA variable 3 \"bad\": Position is not a number".
QString mapOutsideText(const MapOutside &outside);

// What a byte holds, one line each: the byte, every use on it (with the bits of a rule using part of it),
// then its collisions and links.
QStringList mapByteLines(const ExchangeMap &map, int byte);

// The whole map as `orbiter-cli map` prints it: the used bytes in address order (a rule using part of its
// bytes with its bits, counted from its first byte as the rule gives them), the collisions, the links and
// the uses outside the memory, each section under its heading, "none" for an empty one.
QString exchangeMapText(const ExchangeMap &map);
