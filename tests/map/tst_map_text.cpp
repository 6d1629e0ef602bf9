// The exchange memory map in words, as `orbiter-cli map` prints it and the map window's tool tips say it.

#include "MapFixture.h"
#include "language/StringTable.h"
#include "map/MapText.h"

#include <QtTest>

namespace {

// Rebuilt on each call from the one-of-each rows in MapFixture.
ExchangeMap fixtureMap()
{
    return buildExchangeMap(variablesOf(kOneOfEachVariables), snmpRulesOf(kOneOfEachReadRules, kOneOfEachWriteRules));
}

} // namespace

class TestMapText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void wholeMap_data();
    void wholeMap();
    void linesOfAByte_data();
    void linesOfAByte();
    void followsTheLanguage();
};

// Runs before each test function and restores the built-in texts, so a language applied by one
// test does not carry into the next.
void TestMapText::init()
{
    stringTable().fillBuiltInTexts();
}

// Each row gives the three configurations and the full text expected from exchangeMapText.
void TestMapText::wholeMap_data()
{
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QString>("readRules");
    QTest::addColumn<QString>("writeRules");
    QTest::addColumn<QString>("expected");

    // Only N rows: every section prints none, and the heading gives the memory's range whatever is
    // used.
    QTest::newRow("nothing enabled") << "N|Int32|0|4|a|Read Only"
                                     << "N|Int|0|0|8|r"
                                     << ""
                                     << "Exchange memory: bytes 0 to 1999\n"
                                        "Used bytes:\n"
                                        "  none\n"
                                        "Collisions:\n"
                                        "  none\n"
                                        "Links:\n"
                                        "  none\n"
                                        "Outside the memory:\n"
                                        "  none\n";
    // Used bytes are sorted by first byte, and on byte 2 the variable Level comes before the rule
    // w1. Numbers are rows of their own table, so Température stays variable 6 although rows 3 to
    // 5 are absent or outside. w2's 4 bits count on from bit 6 of its first byte and end at 9, and
    // the disabled row off appears nowhere.
    QTest::newRow("one of each") << kOneOfEachVariables << kOneOfEachReadRules << kOneOfEachWriteRules
                                 << QString::fromUtf8(
                                        "Exchange memory: bytes 0 to 1999\n"
                                        "Used bytes:\n"
                                        "  0-3  OPC UA variable 1 \"Speed\"\n"
                                        "  2-3  OPC UA variable 2 \"Level\"\n"
                                        "  2  SNMP write rule 1 \"w1\", bits 4 to 7\n"
                                        "  10-12  SNMP read rule 2 \"label\"\n"
                                        "  20-21  SNMP write rule 2 \"w2\", bits 6 to 9\n"
                                        "  21  SNMP write rule 3 \"w3\", bit 1\n"
                                        "  100-103  OPC UA variable 6 \"Température\"\n"
                                        "  102-103  SNMP read rule 1 \"flow\"\n"
                                        "Collisions:\n"
                                        "  2-3  Two OPC UA variables share a byte: OPC UA variable 1 \"Speed\", "
                                        "OPC UA variable 2 \"Level\"\n"
                                        "  2  Two writers on a byte: an SNMP write rule and a Read/Write OPC UA "
                                        "variable: OPC UA variable 2 \"Level\", SNMP write rule 1 \"w1\"\n"
                                        "  21  Two SNMP write rules share a bit: SNMP write rule 2 \"w2\", SNMP "
                                        "write rule 3 \"w3\"\n"
                                        "Links:\n"
                                        "  102-103  SNMP read rule 1 \"flow\" reads OPC UA variable 6 "
                                        "\"Température\"\n"
                                        "Outside the memory:\n"
                                        "  OPC UA variable 4 \"bad\": Position is not a number\n"
                                        "  OPC UA variable 5 \"end\": 1998-2001\n");
    // A use of one byte prints a single number, as -1 here; r runs from bit 7 of byte 1999 into
    // byte 2000, while the one-byte string w fits on 1999.
    QTest::newRow("a negative position and a rule past the end") << "Y|Byte|-1|1|neg|Read Only"
                                                                 << "Y|Int|1999|7|2|r"
                                                                 << "Y|String|1999|0|1|w"
                                                                 << "Exchange memory: bytes 0 to 1999\n"
                                                                    "Used bytes:\n"
                                                                    "  1999  SNMP write rule 1 \"w\"\n"
                                                                    "Collisions:\n"
                                                                    "  none\n"
                                                                    "Links:\n"
                                                                    "  none\n"
                                                                    "Outside the memory:\n"
                                                                    "  OPC UA variable 1 \"neg\": -1\n"
                                                                    "  SNMP read rule 1 \"r\": 1999-2000\n";
}

void TestMapText::wholeMap()
{
    QFETCH(QString, variables);
    QFETCH(QString, readRules);
    QFETCH(QString, writeRules);
    QFETCH(QString, expected);
    const ExchangeMap map = buildExchangeMap(variablesOf(variables), snmpRulesOf(readRules, writeRules));
    // The whole text is compared, trailing newline included.
    QCOMPARE(exchangeMapText(map), expected);
}

// Each row gives a byte and the lines expected for it: a heading, the uses on the byte, then its
// collisions and links.
void TestMapText::linesOfAByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QStringList>("expected");

    // A byte that nothing uses gives the heading alone.
    QTest::newRow("unused") << 7 << QStringList{"Byte 7"};
    // Byte 2 holds Speed, Level and the upper bits of w1, so both collisions on it are listed, in
    // the order the whole map gives them.
    QTest::newRow("two variables and a write rule's upper bits")
        << 2
        << QStringList{"Byte 2",
                       "OPC UA variable 1 \"Speed\"",
                       "OPC UA variable 2 \"Level\"",
                       "SNMP write rule 1 \"w1\", bits 4 to 7",
                       "Collision: Two OPC UA variables share a byte: OPC UA variable 1 \"Speed\", OPC UA variable 2 "
                       "\"Level\"",
                       "Collision: Two writers on a byte: an SNMP write rule and a Read/Write OPC UA variable: OPC "
                       "UA variable 2 \"Level\", SNMP write rule 1 \"w1\""};
    // On a single byte the bits are counted within that byte: w2's bits 6 to 9 overall are bits 0
    // to 1 of byte 21.
    QTest::newRow("the second byte of a rule starting at bit 6")
        << 21
        << QStringList{"Byte 21", "SNMP write rule 2 \"w2\", bits 0 to 1", "SNMP write rule 3 \"w3\", bit 1",
                       "Collision: Two SNMP write rules share a bit: SNMP write rule 2 \"w2\", SNMP write rule 3 "
                       "\"w3\""};
    // Byte 103 lies in both the variable and flow, so the link is listed as well.
    QTest::newRow("a read rule reading a variable")
        << 103
        << QStringList{"Byte 103", QString::fromUtf8("OPC UA variable 6 \"Température\""), "SNMP read rule 1 \"flow\"",
                       QString::fromUtf8("Link: SNMP read rule 1 \"flow\" reads OPC UA variable 6 \"Température\"")};
    // Byte 12 is the last of label's three bytes; a String use names no bits.
    QTest::newRow("a string rule covers its bytes whole") << 12 << QStringList{"Byte 12", "SNMP read rule 2 \"label\""};
    // end starts at 1998 but runs past the memory, so it is not shown on byte 1999.
    QTest::newRow("the last byte") << 1999 << QStringList{"Byte 1999"};
}

void TestMapText::linesOfAByte()
{
    QFETCH(int, byte);
    QFETCH(QStringList, expected);
    QCOMPARE(mapByteLines(fixtureMap(), byte), expected);
}

void TestMapText::followsTheLanguage()
{
    // Replaces texts by key with KEY = text lines; each %d takes the numbers in order, as in bit
    // da 4 a 7.
    stringTable().applyLanguageText(
        QString::fromUtf8("STR4149 = Byte %d\nSTR4150 = Variabile OPC UA %d\n"
                          "STR4152 = Regola di scrittura SNMP %d\nSTR4154 = bit da %d a %d\n"
                          "STR4146 = Collisione\n"
                          "STR4157 = Due scrittori su un byte\n"
                          "STR4155 = Due variabili OPC UA condividono un byte\n"));
    // Names from the configuration, such as Speed and w1, stay as written; only the texts around
    // them change.
    QCOMPARE(mapByteLines(fixtureMap(), 2),
             (QStringList{"Byte 2", "Variabile OPC UA 1 \"Speed\"", "Variabile OPC UA 2 \"Level\"",
                          "Regola di scrittura SNMP 1 \"w1\", bit da 4 a 7",
                          "Collisione: Due variabili OPC UA condividono un byte: Variabile OPC UA 1 \"Speed\", "
                          "Variabile OPC UA 2 \"Level\"",
                          "Collisione: Due scrittori su un byte: Variabile OPC UA 2 \"Level\", Regola di scrittura "
                          "SNMP 1 \"w1\""}));
}

// No QApplication is made, since these functions build only text.
QTEST_APPLESS_MAIN(TestMapText)
#include "tst_map_text.moc"
