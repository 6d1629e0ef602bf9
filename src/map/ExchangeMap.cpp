/*
 * Builds the exchange memory map: each enabled variable and rule becomes a bit range, which is
 * either kept as a use or set aside as outside, with a reason. Kept uses are indexed per byte in
 * usesOfByte, and every pair of uses that shares a byte is checked once to record collisions or
 * read-rule links. Uses are appended as variables, then read rules, then write rules, so the
 * earlier use of a pair always comes from the same table as the later one or from an earlier one,
 * and the pair tests rely on that order.
 */
#include "map/ExchangeMap.h"

#include "text/IntegerText.h"

#include <algorithm>

namespace {

// The memory in bits, 2000 * 8 = 16000; a use must end at or before this bit.
constexpr qint64 kMemoryBits = qint64(kExchangeMemorySize) * 8;

// Whether a Position text holds a number at all (a missing one counts as 0, as the builder takes it).
bool positionIsNumber(const QString &text)
{
    qint32 value = 0;
    return text.isNull() || parseIntegerText(text, &value);
}

void place(ExchangeMap &map, const MapUse &use, bool positionNumber)
{
    if (!positionNumber) {
        map.outside.append({use, MapOutside::Reason::PositionNotNumber});
        return;
    }
    // A use that ends exactly at bit 16000 still fits; a variable at Position 1998 with Length 4
    // starts at bit 15984, needs 32 bits, ends at 16016 and goes to outside.
    if (use.firstBit < 0 || use.firstBit + use.bitCount > kMemoryBits) {
        map.outside.append({use, MapOutside::Reason::OutsideMemory});
        return;
    }
    map.uses.append(use);
}

template <typename Rule> MapUse ruleUse(const Rule &rule, MapTable table, int row)
{
    MapUse use;
    use.table = table;
    use.row = row;
    use.name = rule.description;
    use.writes = table == MapTable::WriteRules;
    const qint64 position = snmpRuleNumber(rule.position, 0);
    const qint64 bit = snmpRuleNumber(rule.bit, 0);
    // A size below 1 becomes 1, so every use covers at least its first bit.
    qint64 size = std::max<qint64>(1, snmpRuleNumber(rule.numBits, 1));
    // Strings are sized in bytes.
    if (!snmpIntegerType(rule.type))
        size *= 8;
    // Example: Position 3, Start Bit 2 and Num Bits 5 on an integer type give bits 26 to 30; the
    // same numbers on a string type give 40 bits from bit 26.
    use.firstBit = position * 8 + bit;
    use.bitCount = size;
    return use;
}

bool bitsOverlap(const MapUse &a, const MapUse &b)
{
    // Both ranges are half-open, from firstBit up to but not including firstBit + bitCount.
    return a.firstBit < b.firstBit + b.bitCount && b.firstBit < a.firstBit + a.bitCount;
}

bool bytesOverlap(const MapUse &a, const MapUse &b)
{
    return a.firstByte() <= b.lastByte() && b.firstByte() <= a.lastByte();
}

} // namespace

quint8 MapUse::bitsOfByte(qint64 byte) const
{
    quint8 bits = 0;
    // Tests each of the byte's eight bit addresses against the use; for byte 3 and a use of bits
    // 26 to 30 this sets bits 2 to 6.
    for (int bit = 0; bit < 8; ++bit) {
        const qint64 address = byte * 8 + bit;
        if (address >= firstBit && address < firstBit + bitCount)
            bits |= quint8(1u << bit);
    }
    return bits;
}

bool ExchangeMap::collidesAt(int byte) const
{
    return std::any_of(collisions.cbegin(), collisions.cend(),
                       [byte](const MapCollision &c) { return byte >= c.firstByte && byte <= c.lastByte; });
}

QList<MapCollision> ExchangeMap::collisionsAt(int byte) const
{
    QList<MapCollision> found;
    for (const MapCollision &c : collisions) {
        if (byte >= c.firstByte && byte <= c.lastByte)
            found.append(c);
    }
    return found;
}

ExchangeMap buildExchangeMap(const QList<OpcUaVariable> &variables, const SnmpRules &rules)
{
    ExchangeMap map;
    for (int i = 0; i < variables.size(); ++i) {
        const OpcUaVariable &v = variables.at(i);
        // Only the exact "Y" reaches the device.
        if (v.enable != QLatin1String("Y"))
            continue;
        MapUse use;
        use.table = MapTable::Variables;
        // Rows count from 1, so they match the grid's row numbers.
        use.row = i + 1;
        use.name = v.name;
        use.writes = v.readWrite == QLatin1String("Read/Write");
        const qint64 length = opcUaCompiledLength(v.length);
        // When Position is not a number, place sends the use to outside, whatever start is
        // computed here.
        use.firstBit = qint64(integerTextOr(v.position, 0)) * 8;
        use.bitCount = std::max<qint64>(1, length) * 8;
        place(map, use, positionIsNumber(v.position));
    }
    for (int i = 0; i < rules.read.size(); ++i) {
        if (snmpYes(rules.read.at(i).enable))
            place(map, ruleUse(rules.read.at(i), MapTable::ReadRules, i + 1),
                  positionIsNumber(rules.read.at(i).position));
    }
    for (int i = 0; i < rules.write.size(); ++i) {
        if (snmpYes(rules.write.at(i).enable))
            place(map, ruleUse(rules.write.at(i), MapTable::WriteRules, i + 1),
                  positionIsNumber(rules.write.at(i).position));
    }

    // Only kept uses are indexed, and place has made sure that each lies within bytes 0 to 1999,
    // so the int index stays in range.
    map.usesOfByte.resize(kExchangeMemorySize);
    for (int i = 0; i < map.uses.size(); ++i) {
        const MapUse &use = map.uses.at(i);
        for (qint64 byte = use.firstByte(); byte <= use.lastByte(); ++byte)
            map.usesOfByte[int(byte)].append(i);
    }

    // Pairs of other table combinations, such as read rule with read rule or read rule with write
    // rule, are not recorded.
    for (int i = 0; i < map.uses.size(); ++i) {
        const MapUse &a = map.uses.at(i);
        for (int j = i + 1; j < map.uses.size(); ++j) {
            const MapUse &b = map.uses.at(j);
            if (!bytesOverlap(a, b))
                continue;
            // The bytes the pair shares; a use of bytes 10 to 12 and one of bytes 12 to 15 share
            // byte 12 only.
            const int firstByte = int(std::max(a.firstByte(), b.firstByte()));
            const int lastByte = int(std::min(a.lastByte(), b.lastByte()));
            const auto both = [&](MapTable x, MapTable y) { return a.table == x && b.table == y; };
            if (both(MapTable::Variables, MapTable::Variables)) {
                map.collisions.append({CollisionKind::SharedVariableByte, i, j, firstByte, lastByte});
            } else if (both(MapTable::WriteRules, MapTable::WriteRules)) {
                // Write rules on one byte but on different bits do not collide.
                if (!bitsOverlap(a, b))
                    continue;
                const qint64 firstBit = std::max(a.firstBit, b.firstBit);
                const qint64 endBit = std::min(a.firstBit + a.bitCount, b.firstBit + b.bitCount);
                // Example: bits 10 to 13 and bits 12 to 19 overlap in bits 12 and 13, which is
                // recorded as byte 1 to byte 1.
                map.collisions.append({CollisionKind::SharedWriteBit, i, j, int(firstBit / 8), int((endBit - 1) / 8)});
            } else if (both(MapTable::Variables, MapTable::WriteRules) && a.writes) {
                map.collisions.append({CollisionKind::TwoWriters, i, j, firstByte, lastByte});
            } else if (both(MapTable::Variables, MapTable::ReadRules)) {
                // Stored as read rule j and variable i, because the variable comes first in uses.
                map.links.append({j, i, firstByte, lastByte});
            }
        }
    }
    return map;
}
