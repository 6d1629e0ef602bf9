/*
 * Checks buildExchangeMap, which turns OPC UA variables and SNMP read and write rules, given as
 * text rows, into uses, collisions, links and uses that lie outside the memory. The describe
 * helper flattens a map into one short line per collision, link and outside use, and names each
 * use by table letter and row. Data rows can therefore state their result as a plain list of
 * strings. A second test looks at the per-byte lists of uses, the bits a use holds in a byte, and
 * the bytes of uses that start before byte 0.
 */
#include "MapFixture.h"
#include "map/ExchangeMap.h"

#include <QtTest>

namespace {

QString tableLetter(MapTable table)
{
    switch (table) {
    case MapTable::Variables:
        return QStringLiteral("V");
    case MapTable::ReadRules:
        return QStringLiteral("R");
    case MapTable::WriteRules:
        return QStringLiteral("W");
    }
    return {};
}

// Gives, for example, V1 for the first variable: rows count from 1, as the expected strings show.
QString useName(const MapUse &use)
{
    return tableLetter(use.table) + QString::number(use.row);
}

QString kindName(CollisionKind kind)
{
    switch (kind) {
    case CollisionKind::SharedVariableByte:
        return QStringLiteral("variables");
    case CollisionKind::SharedWriteBit:
        return QStringLiteral("write-bit");
    case CollisionKind::TwoWriters:
        return QStringLiteral("two-writers");
    }
    return {};
}

// "kind A B first-last" per collision, "link R V first-last" per link, "outside X reason" per outside use.
QStringList describe(const ExchangeMap &map)
{
    // Collisions come first, then links, then outside uses, each in the map's own order, and
    // expected lists must follow that order; collisions and links index into map.uses, while an
    // outside entry carries its use itself.
    QStringList lines;
    for (const MapCollision &c : map.collisions)
        lines << QStringLiteral("%1 %2 %3 %4-%5")
                     .arg(kindName(c.kind), useName(map.uses.at(c.first)), useName(map.uses.at(c.second)))
                     .arg(c.firstByte)
                     .arg(c.lastByte);
    for (const MapLink &l : map.links)
        lines << QStringLiteral("link %1 %2 %3-%4")
                     .arg(useName(map.uses.at(l.readRule)), useName(map.uses.at(l.variable)))
                     .arg(l.firstByte)
                     .arg(l.lastByte);
    for (const MapOutside &o : map.outside)
        lines << QStringLiteral("outside %1 %2")
                     .arg(useName(o.use), o.reason == MapOutside::Reason::PositionNotNumber
                                              ? QStringLiteral("not-a-number")
                                              : QStringLiteral("outside"));
    return lines;
}

} // namespace

class TestExchangeMap : public QObject
{
    Q_OBJECT

private slots:
    void collisionsAndLinks_data();
    void collisionsAndLinks();
    void bytesAndBitsOfUses();
};

// Each row gives variables, read rules and write rules as MapFixture row text, and the exact
// describe lines expected.
void TestExchangeMap::collisionsAndLinks_data()
{
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QString>("readRules");
    QTest::addColumn<QString>("writeRules");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("apart, nothing to say") << "Y|Int32|0|4|a|Read Only;Y|Int16|4|2|b|Read/Write"
                                           << "Y|Int|6|0|8|r"
                                           << "Y|Int|7|0|8|w" << QStringList{};
    QTest::newRow("two variables on one byte") << "Y|Int32|10|4|a|Read Only;Y|Int16|13|2|b|Read Only"
                                               << ""
                                               << "" << QStringList{"variables V1 V2 13-13"};
    // Only an upper-case Y enables a variable: the N and y rows drop out, and c on byte 12 is left
    // alone.
    QTest::newRow("a disabled or lower-case variable is not on the map")
        << "N|Int32|10|4|a|Read Only;y|Int32|10|4|b|Read Only;Y|Byte|12|1|c|Read Only"
        << ""
        << "" << QStringList{};
    QTest::newRow("write rules on neighbouring bits of one byte") << ""
                                                                  << ""
                                                                  << "Y|Int|20|0|4|w1;Y|Int|20|4|4|w2" << QStringList{};
    QTest::newRow("write rules sharing bit 3")
        << ""
        << ""
        << "Y|Int|20|0|4|w1;Y|Int|20|3|2|w2" << QStringList{"write-bit W1 W2 20-20"};
    // w1 counts bits 4 to 19 from byte 30, so it ends on bits 0 to 3 of byte 32, where w2 holds
    // bit 3; a write rule enabled with a lower-case y is on the map, unlike such a variable.
    QTest::newRow("a 16-bit write rule reaching into the next byte's bits")
        << ""
        << ""
        << "Y|Int|30|4|16|w1;y|Int|32|3|1|w2;N|Int|30|0|8|w3" << QStringList{"write-bit W1 W2 32-32"};
    // For a String rule NumBits counts bytes, so w1 holds all of bytes 40 to 42.
    QTest::newRow("a string write rule uses whole bytes")
        << ""
        << ""
        << "Y|String|40|0|3|w1;Y|Int|42|7|1|w2" << QStringList{"write-bit W1 W2 42-42"};
    QTest::newRow("write rule and Read/Write variable are two writers")
        << "Y|UInt16|50|2|rw|Read/Write;Y|UInt16|60|2|ro|Read Only"
        << ""
        << "Y|Int|51|0|1|w1;Y|Int|60|0|1|w2" << QStringList{"two-writers V1 W1 51-51"};
    // r1's bytes 102 to 103 lie inside f's bytes 100 to 103; r2 at 104 lies past f and gives
    // nothing.
    QTest::newRow("a read rule over a variable is a link, not a collision") << "Y|Float|100|4|f|Read/Write"
                                                                            << "Y|Int|102|0|16|r1;Y|Int|104|0|8|r2"
                                                                            << "" << QStringList{"link R1 V1 102-103"};
    QTest::newRow("read rules never collide with each other") << ""
                                                              << "Y|Int|5|0|8|r1;Y|Int|5|0|8|r2"
                                                              << "" << QStringList{};
    // end reaches byte 2001 and r1's sixteen bytes reach 2005; w1's two bits from bit 7 of byte
    // 1999 run into byte 2000 while w2 fits, and no collision is listed for the bit both hold.
    QTest::newRow("positions outside the memory are listed apart")
        << "Y|Int32|1998|4|end|Read Only;Y|Byte|1999|1|last|Read Only;Y|Byte|x|1|bad|Read Only;"
           "Y|Byte|-1|1|neg|Read Only"
        << "Y|String|1990|0|16|r1"
        << "Y|Int|1999|7|2|w1;Y|Int|1999|7|1|w2"
        << QStringList{"outside V1 outside", "outside V3 not-a-number", "outside V4 outside", "outside R1 outside",
                       "outside W1 outside"};
    // A Length of 0 also takes one byte, so z and y share byte 80.
    QTest::newRow("a Length that is not a number is one byte, as the device gets it")
        << "Y|String|70|abc|s|Read Only;Y|Byte|71|1|b|Read Only;Y|String|80|0|z|Read Only;Y|Byte|80|1|y|Read Only"
        << ""
        << "" << QStringList{"variables V3 V4 80-80"};
}

void TestExchangeMap::collisionsAndLinks()
{
    QFETCH(QString, variables);
    QFETCH(QString, readRules);
    QFETCH(QString, writeRules);
    QFETCH(QStringList, expected);

    SnmpRules rules;
    rules.read = rulesOf<SnmpReadRule>(readRules);
    rules.write = rulesOf<SnmpWriteRule>(writeRules);
    const ExchangeMap map = buildExchangeMap(variablesOf(variables), rules);
    QCOMPARE(describe(map), expected);
}

void TestExchangeMap::bytesAndBitsOfUses()
{
    SnmpRules rules;
    rules.write = rulesOf<SnmpWriteRule>(QStringLiteral("Y|Int|20|6|4|w1;Y|Int|21|1|1|w2"));
    // Variables come before rules in uses, so use 0 is v on bytes 20 to 21, use 1 is w1 and use 2
    // is w2.
    const ExchangeMap map = buildExchangeMap(variablesOf(QStringLiteral("Y|Int16|20|2|v|Read Only")), rules);

    QCOMPARE(map.uses.size(), 3);
    QCOMPARE(map.usesOfByte.size(), 2000);
    QCOMPARE(map.usesOfByte.at(19), QList<int>{});
    QCOMPARE(map.usesOfByte.at(20), (QList<int>{0, 1}));
    QCOMPARE(map.usesOfByte.at(21), (QList<int>{0, 1, 2}));
    QCOMPARE(map.usesOfByte.at(22), QList<int>{});
    // Bits 6 and 7 of byte 20, bits 0 and 1 of byte 21.
    QCOMPARE(map.uses.at(1).bitsOfByte(20), quint8(0xC0));
    QCOMPARE(map.uses.at(1).bitsOfByte(21), quint8(0x03));
    QCOMPARE(map.uses.at(0).bitsOfByte(21), quint8(0xFF));
    // Byte 21 collides where w1's bits 0 to 1 meet w2's bit 1; v is Read Only, so byte 20 has a
    // single writer and no collision.
    QVERIFY(map.collidesAt(21));
    QVERIFY(!map.collidesAt(20));
    QCOMPARE(map.collisionsAt(21).size(), 1);

    // Uses before byte 0 name the negative bytes they start and end in.
    SnmpRules before;
    before.write = rulesOf<SnmpWriteRule>(QStringLiteral("Y|Int|-1|7|2|w1"));
    // v covers bytes -2 to -1; w1's two bits from bit 7 of byte -1 end in byte 0, yet the whole
    // use is listed outside, after the variable.
    const ExchangeMap outside = buildExchangeMap(variablesOf(QStringLiteral("Y|Int16|-2|2|v|Read Only")), before);
    QCOMPARE(outside.outside.size(), 2);
    QCOMPARE(outside.outside.at(0).use.firstByte(), -2);
    QCOMPARE(outside.outside.at(0).use.lastByte(), -1);
    QCOMPARE(outside.outside.at(1).use.firstByte(), -1);
    QCOMPARE(outside.outside.at(1).use.lastByte(), 0);
}

QTEST_APPLESS_MAIN(TestExchangeMap)
#include "tst_exchange_map.moc"
