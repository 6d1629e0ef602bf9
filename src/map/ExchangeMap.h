#pragma once

// Where the enabled OPC UA variables and SNMP rules of a configuration lie in the converter's exchange
// memory, who shares which bytes and bits, and what lies outside the memory. The map window, the whole
// configuration check and `orbiter-cli map` all read it from here.

#include "opcua/OpcUaVariables.h"
#include "snmp/SnmpRules.h"

#include <QList>
#include <QString>
#include <QVector>

// The bytes of the exchange memory: 0 to kExchangeMemorySize - 1.
inline constexpr int kExchangeMemorySize = 2000;

enum class MapTable { Variables, ReadRules, WriteRules };

// One enabled variable or rule placed in the memory, as the device is given it: the numbers are read as the
// image builder reads them, so the map shows what the device will use.
struct MapUse
{
    MapTable table = MapTable::Variables;
    int row = 0;         // the grid row number, 1 for the first row of its table
    QString name;        // the variable's Name or the rule's Description
    qint64 firstBit = 0; // byte * 8 + bit of the first bit used
    qint64 bitCount = 0; // at least 1
    bool writes = false; // a Read/Write variable or a write rule: the device writes these bytes

    // Rounded down, so that a use before byte 0 names the negative byte it starts in.
    qint64 firstByte() const { return floorByte(firstBit); }
    qint64 lastByte() const { return floorByte(firstBit + bitCount - 1); }
    static qint64 floorByte(qint64 bit) { return bit >= 0 ? bit / 8 : -((7 - bit) / 8); }
    // Bits used of the given byte, bit 0 the lowest.
    quint8 bitsOfByte(qint64 byte) const;
};

// A use that does not lie wholly inside the memory, with why.
struct MapOutside
{
    MapUse use;
    // OutsideMemory: it starts before byte 0 or ends past the last byte.
    enum class Reason { PositionNotNumber, OutsideMemory } reason = Reason::OutsideMemory;
};

enum class CollisionKind {
    SharedVariableByte, // two enabled variables on one byte
    SharedWriteBit,     // two enabled write rules on one bit
    TwoWriters          // a write rule and a Read/Write variable on one byte
};

// Two uses that must not meet, and the bytes where they do (inclusive).
struct MapCollision
{
    CollisionKind kind = CollisionKind::SharedVariableByte;
    int first = 0;  // index in ExchangeMap::uses, the earlier of the two
    int second = 0; // index in ExchangeMap::uses
    int firstByte = 0;
    int lastByte = 0;
};

// A read rule that reads bytes of a variable: the normal way to publish a variable over SNMP as well.
struct MapLink
{
    int readRule = 0; // index in ExchangeMap::uses
    int variable = 0; // index in ExchangeMap::uses
    int firstByte = 0;
    int lastByte = 0;
};

struct ExchangeMap
{
    // Variables first, then read rules, then write rules, each in row order.
    QList<MapUse> uses;
    QList<MapOutside> outside;
    QList<MapCollision> collisions;
    QList<MapLink> links;
    // For each byte of the memory, the indexes in uses of those on it, in the order of uses.
    QVector<QList<int>> usesOfByte;

    // Whether the byte lies in one of the collisions.
    bool collidesAt(int byte) const;
    // The collisions whose bytes hold the given byte.
    QList<MapCollision> collisionsAt(int byte) const;
};

// The map of the enabled variables (Enable exactly "Y", as the device is given them) and the enabled rules
// of both tables, each list being the used part of its table from row 1. Position, Length, Start Bit and
// Num Bits/Bytes are read by the image builder's rules; a Length or size below 1 counts as 1, so every use
// shows on its first byte. A string rule uses whole bytes from its start bit on.
ExchangeMap buildExchangeMap(const QList<OpcUaVariable> &variables, const SnmpRules &rules);
