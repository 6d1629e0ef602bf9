// The SNMP rules and SNMP_Trap.xml: the file byte for byte as the writer lays it out, what the reader makes
// of every file the program did not write itself, and the shared rules (enabled, integer type, conversion,
// the window's defaults) that the rules window, the MIB writer and the image builder apply.

#include "snmp/SnmpRules.h"
#include "snmp/SnmpTrapFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <unistd.h>

namespace {

using ReadField = QString SnmpReadRule::*;
using WriteField = QString SnmpWriteRule::*;

// The attributes of a read row in file order, with the field that holds each, written out by hand.
const QList<QPair<QString, ReadField>> kReadAttributes = {
    {"Enable", &SnmpReadRule::enable},
    {"Community_Name", &SnmpReadRule::communityName},
    {"Type", &SnmpReadRule::type},
    {"On_Change", &SnmpReadRule::onChange},
    {"On_Command", &SnmpReadRule::onCommand},
    {"On_Timer", &SnmpReadRule::onTimer},
    {"Time", &SnmpReadRule::time},
    {"Position", &SnmpReadRule::position},
    {"Bit", &SnmpReadRule::bit},
    {"NumBits", &SnmpReadRule::numBits},
    {"Description", &SnmpReadRule::description},
    {"IP_Address", &SnmpReadRule::ipAddress},
    {"Conversion", &SnmpReadRule::conversion},
    {"Mnemonic", &SnmpReadRule::mnemonic},
};

// The attributes of a write row in file order: the read list without On_Change, On_Command,
// On_Timer, Time and IP_Address. Its nine entries are walked the same way by writeRule and
// describe().
const QList<QPair<QString, WriteField>> kWriteAttributes = {
    {"Enable", &SnmpWriteRule::enable},
    {"Community_Name", &SnmpWriteRule::communityName},
    {"Type", &SnmpWriteRule::type},
    {"Position", &SnmpWriteRule::position},
    {"Bit", &SnmpWriteRule::bit},
    {"NumBits", &SnmpWriteRule::numBits},
    {"Description", &SnmpWriteRule::description},
    {"Conversion", &SnmpWriteRule::conversion},
    {"Mnemonic", &SnmpWriteRule::mnemonic},
};

// Builds a read rule from texts taken in kReadAttributes order. readRule({"N"}) sets Enable to "N"
// and leaves the thirteen other fields as a default rule has them, and the writer puts those out
// as empty attributes. At most fourteen texts may be given, because each position is looked up
// with at().
SnmpReadRule readRule(const QStringList &texts)
{
    SnmpReadRule rule;
    // Each text goes through the member pointer at the same position, so where a text lands
    // depends on the order of the list, not on the order of the rule's members.
    for (int i = 0; i < texts.size(); ++i)
        rule.*kReadAttributes.at(i).second = texts.at(i);
    return rule;
}

// The write counterpart of readRule. It fills at most nine fields in kWriteAttributes order, and
// fields without a text stay as a default rule has them.
SnmpWriteRule writeRule(const QStringList &texts)
{
    SnmpWriteRule rule;
    for (int i = 0; i < texts.size(); ++i)
        rule.*kWriteAttributes.at(i).second = texts.at(i);
    return rule;
}

// A rule as one line, "-" for an absent (null) field, so that absent and empty can be told apart.
template <typename Rule, typename Field>
QString describe(const Rule &rule, const QList<QPair<QString, Field>> &attributes)
{
    // Fields go out in the attribute list's order. A read rule with only Enable "Y" set gives
    // "Y|-|-|-|-|-|-|-|-|-|-|-|-|-", and one with all fourteen fields empty gives "|||||||||||||".
    QStringList fields;
    for (const auto &attribute : attributes) {
        // Binds the member pointer to this rule and reads the field through a reference.
        const QString &text = rule.*attribute.second;
        fields << (text.isNull() ? QStringLiteral("-") : text);
    }
    return fields.join(QLatin1Char('|'));
}

// Read rules come first, each prefixed "R ", then write rules prefixed "W ". One list comparison
// therefore checks both tables, their sizes and the order of their rows. An empty SnmpRules gives
// an empty list.
QStringList describe(const SnmpRules &rules)
{
    QStringList lines;
    for (const SnmpReadRule &rule : rules.read)
        lines << QStringLiteral("R ") + describe(rule, kReadAttributes);
    for (const SnmpWriteRule &rule : rules.write)
        lines << QStringLiteral("W ") + describe(rule, kWriteAttributes);
    return lines;
}

// Each reading test plants its bytes in the temporary program folder under the name that reader
// and writer use. It gets back the full path to hand to readSnmpTrapFile.
QString writeFile(const TempProgramFolder &folder, const QByteArray &bytes)
{
    return folder.writeFile(QStringLiteral("SNMP_Trap.xml"), bytes);
}

// The exact bytes the writer gives for two empty tables: no declaration, no line breaks, each
// table an empty element, and a comment after the root. It also stands for the earlier file that a
// failed save must leave in place.
const QByteArray kNoRules = "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.000-->";

} // namespace

// Each slot ending in _data fills named rows, and the slot of the same name reads them back with
// QFETCH, so each pair runs once per row.
class TestSnmpRules : public QObject
{
    Q_OBJECT

private slots:
    void writerLayout_data();
    void writerLayout();
    void roundTripKeepsEveryText();
    void absentAndEmptyAttributes_data();
    void absentAndEmptyAttributes();
    void reading_data();
    void reading();
    void rowsBeyond256AreIgnored();
    void deepContentIsSkipped();
    void missingFileGivesEmptyTables();
    void notWellFormedFileIsReported_data();
    void notWellFormedFileIsReported();
    void failedSaveKeepsWhatWasThere();
    void saveIntoReadOnlyFolderKeepsOldFile();
    void yesTest_data();
    void yesTest();
    void integerType_data();
    void integerType();
    void conversionCode_data();
    void conversionCode();
    void windowDefaults();
};

// Expected files are compared byte for byte. Every quote, every entity and the order of attributes
// in a row are therefore fixed here, and that order matches kReadAttributes and kWriteAttributes.
void TestSnmpRules::writerLayout_data()
{
    QTest::addColumn<QList<SnmpReadRule>>("read");
    QTest::addColumn<QList<SnmpWriteRule>>("write");
    QTest::addColumn<QByteArray>("expected");

    // Both table elements are written even when they have no rows.
    QTest::newRow("no rules: both tables still there") << QList<SnmpReadRule>() << QList<SnmpWriteRule>() << kNoRules;
    // readRule({"N"}) leaves thirteen fields null, yet each is still written as an attribute with
    // an empty value. A written read row thus carries all fourteen attributes, and a write row all
    // nine.
    QTest::newRow("every attribute in order, null written empty")
        << QList<SnmpReadRule>{readRule({"Y", "public", "Int", "Y", "N", "", "1000", "10", "3", "12", "temp",
                                         "192.168.1.125", "Float * 10", "note"}),
                               readRule({"N"})}
        << QList<SnmpWriteRule>{writeRule({"y", "private", "String", "1439", "0", "16", "setpoint", "Float / 100", ""})}
        << QByteArray("<SNMP_Trap><SNMP_Trap_Read>"
                      "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"Y\" On_Command=\"N\" "
                      "On_Timer=\"\" Time=\"1000\" Position=\"10\" Bit=\"3\" NumBits=\"12\" Description=\"temp\" "
                      "IP_Address=\"192.168.1.125\" Conversion=\"Float * 10\" Mnemonic=\"note\"/>"
                      "<row Enable=\"N\" Community_Name=\"\" Type=\"\" On_Change=\"\" On_Command=\"\" On_Timer=\"\" "
                      "Time=\"\" Position=\"\" Bit=\"\" NumBits=\"\" Description=\"\" IP_Address=\"\" Conversion=\"\" "
                      "Mnemonic=\"\"/>"
                      "</SNMP_Trap_Read><SNMP_Trap_Write>"
                      "<row Enable=\"y\" Community_Name=\"private\" Type=\"String\" Position=\"1439\" Bit=\"0\" "
                      "NumBits=\"16\" Description=\"setpoint\" Conversion=\"Float / 100\" Mnemonic=\"\"/>"
                      "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->");
    // The characters <, >, & and the double quote become entities, while the apostrophe, the
    // blanks around " Y " and the UTF-8 bytes stay as they are. Tab, line feed and carriage return
    // become character references, because an XML reader turns those characters into spaces when
    // they stand literally in an attribute value.
    QTest::newRow("texts untouched: blanks, markup, UTF-8, line breaks as references")
        << QList<SnmpReadRule>{}
        << QList<SnmpWriteRule>{writeRule({" Y ", "a<b&c", "\"Int\"", "", "", "", "x>y 'z'", "",
                                           QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                                             "e\t1\n2\r3")})}
        << QByteArray("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write>"
                      "<row Enable=\" Y \" Community_Name=\"a&lt;b&amp;c\" Type=\"&quot;Int&quot;\" Position=\"\" "
                      "Bit=\"\" NumBits=\"\" Description=\"x&gt;y 'z'\" Conversion=\"\" "
                      "Mnemonic=\"Gr\xC3\xB6\xC3\x9F"
                      "e&#9;1&#10;2&#13;3\"/>"
                      "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->");
    // Such characters arrive only invisibly, pasted into a cell; kept, they would leave a file no reader
    // accepts.
    QTest::newRow("characters XML cannot hold are left out")
        << QList<SnmpReadRule>{}
        << QList<SnmpWriteRule>{writeRule({"Y", QString("pu\x01"
                                                        "b\x1F") +
                                                    QChar(0xFFFF) + QChar(0xD800) + "lic"})}
        << QByteArray("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write>"
                      "<row Enable=\"Y\" Community_Name=\"public\" Type=\"\" Position=\"\" Bit=\"\" NumBits=\"\" "
                      "Description=\"\" Conversion=\"\" Mnemonic=\"\"/>"
                      "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->");
}

// Writes the row's rules into a fresh folder and compares the raw file, so any change in escaping,
// spacing or attribute order shows up here.
void TestSnmpRules::writerLayout()
{
    QFETCH(QList<SnmpReadRule>, read);
    QFETCH(QList<SnmpWriteRule>, write);
    QFETCH(QByteArray, expected);
    TempProgramFolder folder;
    const QString path = folder.path() + QStringLiteral("/SNMP_Trap.xml");
    // Brace initialisation fills SnmpRules in member order: read table first, then write table.
    const FileResult written = writeSnmpTrapFile(path, SnmpRules{read, write});
    // Prints the writer's error text when it reports a failure.
    QVERIFY2(written.ok, qPrintable(written.error));
    QCOMPARE(folder.readFile(QStringLiteral("SNMP_Trap.xml")), expected);
}

// These texts must come back exactly as given, through escaping on the way out and reference
// resolution on the way in: blanks around texts, markup, a ligature, a character outside the basic
// plane, tab and line breaks, an all-empty rule and a plain "None".
void TestSnmpRules::roundTripKeepsEveryText()
{
    TempProgramFolder folder;
    SnmpRules rules;
    rules.read << readRule({"Y", "public", "Int", "Y", "N", "", "1000", "10", "3", "12", "temp", "192.168.1.125 ",
                            " Float * 10 ", "a<b>&\"c\" 'd'"})
               << readRule({"", "", "", "", "", "", "", "", "", "", "", "", "", ""})
               << readRule({"n", "  ", "STRING", "y", "x", "N", "$10", "-1", "9", "0x40", "t", "1.2.3.4",
                            QString::fromUtf8("\xEF\xAC\x82oat"), QString::fromUtf8("\xF0\x9F\x98\x80 \t\r\n")});
    rules.write << writeRule({"Y", "private", "int", "1439", "0", "16", "setpoint", "Float / 100", "m"})
                << writeRule({"N", "", "", "", "", "", "", "None", ""});
    const QString path = folder.path() + QStringLiteral("/SNMP_Trap.xml");
    QVERIFY(writeSnmpTrapFile(path, rules).ok);

    SnmpRules back;
    const FileResult read = readSnmpTrapFile(path, &back);
    QVERIFY2(read.ok, qPrintable(read.error));
    // describe() tells a null text from an empty one and prints readable lines on a mismatch.
    // QString's == does not make that distinction, so the == checks that follow only add a
    // field-by-field comparison.
    QCOMPARE(describe(back), describe(rules));
    QVERIFY(back.read == rules.read);
    QVERIFY(back.write == rules.write);
    // Written empty, read back empty: every attribute is present in a written file.
    QVERIFY(!back.read.at(1).enable.isNull());
    QVERIFY(!back.read.at(1).mnemonic.isNull());
}

// Each row is put into both tables. The expected text is the read rule in describe() form, and the
// write rule's expectation is derived from it.
void TestSnmpRules::absentAndEmptyAttributes_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("expected"); // the read rule, "-" for an absent attribute

    // A row without attributes gives a rule with every field null, fourteen dashes. The reader
    // fills in no defaults.
    QTest::newRow("no attribute") << QByteArray("<row/>") << "-|-|-|-|-|-|-|-|-|-|-|-|-|-";
    QTest::newRow("every attribute empty")
        << QByteArray("<row Enable=\"\" Community_Name=\"\" Type=\"\" On_Change=\"\" On_Command=\"\" On_Timer=\"\" "
                      "Time=\"\" Position=\"\" Bit=\"\" NumBits=\"\" Description=\"\" IP_Address=\"\" Conversion=\"\" "
                      "Mnemonic=\"\"/>")
        << "|||||||||||||";
    // Each attribute lands in its own field, whatever the order in the row.
    QTest::newRow("every attribute, reversed order")
        << QByteArray("<row Mnemonic=\"14\" Conversion=\"13\" IP_Address=\"12\" Description=\"11\" NumBits=\"10\" "
                      "Bit=\"9\" Position=\"8\" Time=\"7\" On_Timer=\"6\" On_Command=\"5\" On_Change=\"4\" Type=\"3\" "
                      "Community_Name=\"2\" Enable=\"1\"/>")
        << "1|2|3|4|5|6|7|8|9|10|11|12|13|14";
    // Traced: Enable "Y", Type and Conversion present but empty, Time " 5 " with its blanks, the
    // unknown Other attribute dropped, every other field null. That yields "Y|-||-|-|-| 5
    // |-|-|-|-|-||-".
    QTest::newRow("some absent, some empty, blanks kept")
        << QByteArray("<row Enable=\"Y\" Type=\"\" Time=\" 5 \" Conversion=\"\" Other=\"x\"/>")
        << "Y|-||-|-|-| 5 |-|-|-|-|-||-";
    // Attributes match by their full written name. "enable" differs in case and "p:Type" carries a
    // prefix, so both stay absent and only Description is read.
    QTest::newRow("names compare with case and prefix")
        << QByteArray("<row xmlns:p=\"urn:x\" enable=\"Y\" p:Type=\"Int\" Description=\"d\"/>")
        << "-|-|-|-|-|-|-|-|-|-|d|-|-|-";
    // References are resolved before the text is stored: &amp; gives "&", &#65; gives "A" and &lt;
    // gives "<".
    QTest::newRow("references are text") << QByteArray("<row Description=\"a&amp;b&#65;&lt;\"/>")
                                         << "-|-|-|-|-|-|-|-|-|-|a&bA<|-|-|-";
}

void TestSnmpRules::absentAndEmptyAttributes()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, expected);
    TempProgramFolder folder;
    // The same row in the write table gives the write rule's share of the fields.
    const QString path = writeFile(folder, "<SNMP_Trap><SNMP_Trap_Read>" + row + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
                                               row + "</SNMP_Trap_Write></SNMP_Trap>");
    SnmpRules rules;
    QVERIFY(readSnmpTrapFile(path, &rules).ok);
    QCOMPARE(rules.read.size(), 1);
    // The read rule is checked on its own before the write rule.
    QCOMPARE(describe(rules.read.first(), kReadAttributes), expected);

    // The expected read rule split back into its fourteen texts, dashes included, so absent fields
    // stay absent in the write expectation.
    const QStringList read = expected.split(QLatin1Char('|'));
    // Read positions 0, 1, 2, 7, 8, 9, 10, 12 and 13 are Enable, Community_Name, Type, Position,
    // Bit, NumBits, Description, Conversion and Mnemonic. For the reversed row they give
    // "1|2|3|8|9|10|11|13|14".
    const QStringList write{read.at(0), read.at(1),  read.at(2),  read.at(7), read.at(8),
                            read.at(9), read.at(10), read.at(12), read.at(13)};
    QCOMPARE(rules.write.size(), 1);
    QCOMPARE(describe(rules.write.first(), kWriteAttributes), write.join(QLatin1Char('|')));
}

// How far the reader accepts files it did not write: what stands before the root, the root's name,
// the order and presence of the tables, and what lies between and inside rows.
void TestSnmpRules::reading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected"); // describe() of the rules read

    // The expected lines for one rule per table; r2 is used only where a table has two rows.
    const QString r1 = "R Y|-|-|-|-|-|-|-|-|-|r1|-|-|-";
    const QString r2 = "R Y|-|-|-|-|-|-|-|-|-|r2|-|-|-";
    const QString w1 = "W Y|-|-|-|-|-|w1|-|-";
    const QByteArray read = "<SNMP_Trap_Read><row Enable=\"Y\" Description=\"r1\"/></SNMP_Trap_Read>";
    const QByteArray write = "<SNMP_Trap_Write><row Enable=\"Y\" Description=\"w1\"/></SNMP_Trap_Write>";

    // A file in the writer's own layout, trailing comment included.
    QTest::newRow("file as written") << "<SNMP_Trap>" + read + write + "</SNMP_Trap><!--SW_VERSION = 1.000-->"
                                     << QStringList{r1, w1};
    QTest::newRow("XML declaration in front")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SNMP_Trap>" + read + write + "</SNMP_Trap>"
        << QStringList{r1, w1};
    QTest::newRow("comment, instruction and document type in front")
        << "<!--saved by hand--><?tool x?>\n<!DOCTYPE SNMP_Trap>\n<SNMP_Trap>" + read + write + "</SNMP_Trap>"
        << QStringList{r1, w1};
    // The root's name is not checked; only its children with the table names matter.
    QTest::newRow("root of another name") << "<Rules>" + read + write + "</Rules>" << QStringList{r1, w1};
    // Tables are found by name, not by position. The read rule still comes first because
    // describe() lists the read table first.
    QTest::newRow("tables in the other order") << "<SNMP_Trap>" + write + read + "</SNMP_Trap>" << QStringList{r1, w1};
    // A missing table leaves that table empty and is no error.
    QTest::newRow("read table missing") << "<SNMP_Trap>" + write + "</SNMP_Trap>" << QStringList{w1};
    QTest::newRow("write table missing") << "<SNMP_Trap>" + read + "</SNMP_Trap>" << QStringList{r1};
    QTest::newRow("both missing") << QByteArray("<SNMP_Trap><Other/></SNMP_Trap>") << QStringList{};
    // Only direct children of the root count as tables. The read table inside Group is skipped and
    // only the write rule is read.
    QTest::newRow("a table deeper down does not count")
        << "<SNMP_Trap><Group>" + read + "</Group>" + write + "</SNMP_Trap>" << QStringList{w1};
    // A later table with the same name is ignored, so the rule "second" never appears.
    QTest::newRow("the first table of a name counts")
        << "<SNMP_Trap>" + read +
               "<SNMP_Trap_Read><row Enable=\"Y\" Description=\"second\"/></SNMP_Trap_Read></SNMP_Trap>"
        << QStringList{r1};
    // Element names compare with case, so the lowercase table is not found and nothing is read.
    QTest::newRow("names are case-sensitive")
        << QByteArray("<SNMP_Trap><snmp_trap_read><row Enable=\"Y\"/></snmp_trap_read></SNMP_Trap>") << QStringList{};
    // Indentation and line breaks between elements are text, not rows. Text and comment after the
    // root are accepted too.
    QTest::newRow("indented file")
        << QByteArray("<SNMP_Trap>\n  <SNMP_Trap_Read>\n    <row Enable=\"Y\" Description=\"r1\"/>\n"
                      "  </SNMP_Trap_Read>\n</SNMP_Trap>\n<!--SW_VERSION = 1.000-->\n")
        << QStringList{r1};
    // Only elements are rows: a comment or stray text between rows would otherwise become a blank row that
    // ends the used part of the window's table, and the rules after it would be lost at the next save.
    QTest::newRow("comments and text between rows are no rows")
        << QByteArray("<SNMP_Trap><SNMP_Trap_Read><!--first--><row Enable=\"Y\" Description=\"r1\"/>text"
                      "<?pi x?><![CDATA[c]]><row Enable=\"Y\" Description=\"r2\"/></SNMP_Trap_Read></SNMP_Trap>")
        << QStringList{r1, r2};
    // Any element directly inside a table is one row, read from its attributes alone. The rule
    // element gives r1, and the row nested inside it and the text around are skipped.
    QTest::newRow("any element name is a row, its content ignored")
        << QByteArray("<SNMP_Trap><SNMP_Trap_Read><rule Enable=\"Y\" Description=\"r1\"><row Enable=\"Y\" "
                      "Description=\"inner\"/>text</rule><row Enable=\"Y\" Description=\"r2\"/></SNMP_Trap_Read>"
                      "</SNMP_Trap>")
        << QStringList{r1, r2};
}

void TestSnmpRules::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    TempProgramFolder folder;
    const QString path = writeFile(folder, file);
    SnmpRules rules;
    // The write table starts with one rule so the test can see the reader clear it.
    rules.write << SnmpWriteRule(); // leftovers of an earlier reading go
    const FileResult read = readSnmpTrapFile(path, &rules);
    QVERIFY2(read.ok, qPrintable(read.error));
    // A row passes only if both tables hold exactly the rules listed.
    QCOMPARE(describe(rules), expected);
}

// Each table gets 300 rows, each followed by a comment. Rows beyond the 256th must be dropped, and
// the comments must not count toward the limit.
void TestSnmpRules::rowsBeyond256AreIgnored()
{
    TempProgramFolder folder;
    QByteArray rows;
    for (int i = 1; i <= 300; ++i)
        rows += QStringLiteral("<row Description=\"r%1\"/><!--c-->\n").arg(i).toLatin1();
    const QString path = writeFile(folder, "<SNMP_Trap><SNMP_Trap_Read>" + rows + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
                                               rows + "</SNMP_Trap_Write></SNMP_Trap>");
    SnmpRules rules;
    QVERIFY(readSnmpTrapFile(path, &rules).ok);
    // Pins the shared row limit that the reader, the grids and these expectations depend on.
    QCOMPARE(kSnmpRuleRows, 256);
    QCOMPARE(rules.read.size(), 256);
    QCOMPARE(rules.read.first().description, QStringLiteral("r1"));
    // The first and last rows kept are r1 and r256, so the rows kept are the first 256 in file
    // order.
    QCOMPARE(rules.read.last().description, QStringLiteral("r256"));
    QCOMPARE(rules.write.size(), 256);
    QCOMPARE(rules.write.last().description, QStringLiteral("r256"));
}

// Content nested far deeper than any call stack could follow is skipped in one pass.
void TestSnmpRules::deepContentIsSkipped()
{
    TempProgramFolder folder;
    // As deep as a file may go below a row.
    constexpr int kDepth = 13;
    // Thirteen opening tags, then thirteen closing ones. A row sits at the third level, below
    // SNMP_Trap and SNMP_Trap_Read, so the deepest a inside it reaches the sixteenth level, the
    // limit the error for deeper files names. Inside Other it reaches only the fifteenth.
    const QByteArray deep = QByteArray("<a>").repeated(kDepth) + QByteArray("</a>").repeated(kDepth);
    const QString path =
        writeFile(folder, "<SNMP_Trap><Other>" + deep + "</Other><SNMP_Trap_Read><row Description=\"r1\">" + deep +
                              "</row><row Description=\"r2\"/></SNMP_Trap_Read></SNMP_Trap>");
    SnmpRules rules;
    const FileResult read = readSnmpTrapFile(path, &rules);
    QVERIFY2(read.ok, qPrintable(read.error));
    // The content inside r1 is skipped rather than read as rows, and the row after it is still
    // found.
    QCOMPARE(describe(rules), (QStringList{"R -|-|-|-|-|-|-|-|-|-|r1|-|-|-", "R -|-|-|-|-|-|-|-|-|-|r2|-|-|-"}));
}

// A missing file is no error. Both tables come back empty, and the rules put in beforehand are
// removed.
void TestSnmpRules::missingFileGivesEmptyTables()
{
    TempProgramFolder folder;
    SnmpRules rules;
    rules.read << SnmpReadRule();
    rules.write << SnmpWriteRule();
    QVERIFY(readSnmpTrapFile(folder.path() + QStringLiteral("/SNMP_Trap.xml"), &rules).ok);
    QVERIFY(rules.read.isEmpty());
    QVERIFY(rules.write.isEmpty());
}

void TestSnmpRules::notWellFormedFileIsReported_data()
{
    QTest::addColumn<QByteArray>("file");
    // For rows giving only "line N, column ", the column number is left open.
    QTest::addColumn<QString>("where"); // what follows "path: "

    // The fourth line is "<row Ena", eight characters, and the file ends there, so the parser
    // stops at column 8.
    QTest::newRow("cut short") << QByteArray("<SNMP_Trap>\n<SNMP_Trap_Read>\n<row Enable=\"Y\"/>\n<row Ena")
                               << "line 4, column 8: ";
    // The whole file is one line; the unquoted Y is its fortieth character.
    QTest::newRow("attribute without quotes")
        << QByteArray("<SNMP_Trap><SNMP_Trap_Read><row Enable=Y/>") << "line 1, column 40: ";
    QTest::newRow("mismatched end tag") << QByteArray("<SNMP_Trap>\n<SNMP_Trap_Read></SNMP_Trap_Write>\n</SNMP_Trap>")
                                        << "line 2, column ";
    // A comment may follow the root but another element may not, so the file fails on its second
    // line.
    QTest::newRow("second root after the comment")
        << QByteArray("<SNMP_Trap/><!--SW_VERSION = 1.000-->\n<SNMP_Trap/>") << "line 2, column ";
    // XML does not allow "--" inside a comment. A fault after both tables are complete still fails
    // the whole read.
    QTest::newRow("fault after the tables")
        << QByteArray("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--a--b-->") << "line 1, column ";
    QTest::newRow("empty file") << QByteArray() << "line 1, column 0: ";
    // XML forbids the same attribute twice on one element. The read fails instead of picking
    // either text.
    QTest::newRow("duplicate attribute") << QByteArray("<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Enable=\"N\"/>")
                                         << "line 1, column ";
    // Nesting deeper than sixteen levels gets the reader's own message, with a line but no column.
    QTest::newRow("nested 200,000 levels in a row")
        << "<SNMP_Trap><SNMP_Trap_Read><row>" + QByteArray("<a>").repeated(200000) +
               QByteArray("</a>").repeated(200000) + "</row></SNMP_Trap_Read></SNMP_Trap>"
        << "line 1: elements are nested deeper than 16 levels; ";
}

void TestSnmpRules::notWellFormedFileIsReported()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, where);
    TempProgramFolder folder;
    const QString path = writeFile(folder, file);
    SnmpRules rules;
    // This rule must be gone after the failed read, so the caller never sees stale or half-read
    // rules.
    rules.read << SnmpReadRule();
    const FileResult read = readSnmpTrapFile(path, &rules);
    QVERIFY(!read.ok);
    // The file, where the parser stopped, then the parser's own text; nothing of the file is kept.
    QVERIFY2(read.error.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ") + where),
             qPrintable(read.error));
    // Whatever follows the last ": " must be longer than three characters, so the error cannot
    // stop at the position alone.
    QVERIFY2(read.error.section(QStringLiteral(": "), -1).size() > 3, qPrintable(read.error));
    QVERIFY(rules.read.isEmpty());
    QVERIFY(rules.write.isEmpty());
}

void TestSnmpRules::failedSaveKeepsWhatWasThere()
{
    TempProgramFolder folder;
    SnmpRules rules;
    rules.read << readRule({"Y", "public"});

    // The path is a folder: it is not replaced, and what it holds stays.
    const QString kept = folder.writeFile(QStringLiteral("SNMP_Trap.xml/kept.txt"), "kept");
    // The path names the folder just created by writing kept.txt into it.
    const QString path = folder.path() + QStringLiteral("/SNMP_Trap.xml");
    FileResult written = writeSnmpTrapFile(path, rules);
    QVERIFY(!written.ok);
    QVERIFY2(written.error.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ")),
             qPrintable(written.error));
    // The folder is not removed or replaced, and the file inside it keeps its bytes.
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(folder.readFile(QStringLiteral("SNMP_Trap.xml/kept.txt")), QByteArray("kept"));
    QVERIFY(QFile::exists(kept));

    // The project folder is gone: no folder is created.
    const QString missing = folder.path() + QStringLiteral("/gone/SNMP_Trap.xml");
    // Saving below a folder that does not exist fails, and the error starts with the path the
    // caller gave.
    written = writeSnmpTrapFile(missing, rules);
    QVERIFY(!written.ok);
    QVERIFY2(written.error.startsWith(QDir::toNativeSeparators(missing)), qPrintable(written.error));
    // The missing folder is not created on the way.
    QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("/gone")));
}

void TestSnmpRules::saveIntoReadOnlyFolderKeepsOldFile()
{
    // Permission bits do not stop the superuser, so the failure this test needs cannot happen when
    // run as root.
    if (geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    TempProgramFolder folder;
    const QString path = writeFile(folder, kNoRules);
    // The folder loses its write permission while the old file itself stays writable. The failure
    // expected below shows the save needs a new entry in the folder and does not write into the
    // old file in place.
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    SnmpRules rules;
    rules.read << readRule({"Y", "public"});
    const FileResult written = writeSnmpTrapFile(path, rules);
    // Write permission comes back before any check. A failing check returns at once, and files in
    // a folder without write permission cannot be removed.
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(!written.ok);
    // The error names the file.
    QVERIFY2(written.error.contains(QStringLiteral("SNMP_Trap.xml")), qPrintable(written.error));
    // The old file keeps its bytes, kNoRules unchanged.
    QCOMPARE(folder.readFile(QStringLiteral("SNMP_Trap.xml")), kNoRules);
}

// Only a single "Y" or "y" counts as yes. Blanks are not trimmed, and longer words and other
// letter forms count as no.
void TestSnmpRules::yesTest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("on");

    QTest::newRow("Y") << "Y" << true;
    QTest::newRow("y") << "y" << true;
    QTest::newRow("N") << "N" << false;
    QTest::newRow("empty") << "" << false;
    // A null text counts as no, like an empty one.
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("blank before") << " Y" << false;
    QTest::newRow("YES") << "YES" << false;
    // The full-width letter is not folded to a plain y.
    QTest::newRow("full-width y") << QString::fromUtf8("\xEF\xBD\x99") << false;
}

void TestSnmpRules::yesTest()
{
    QFETCH(QString, text);
    QFETCH(bool, on);
    QCOMPARE(snmpYes(text), on);
}

// "Int" in any letter case counts as an integer type, and nothing else does. Blanks are not
// trimmed, and longer words and other types are no integer type.
void TestSnmpRules::integerType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("integer");

    QTest::newRow("Int") << "Int" << true;
    QTest::newRow("INT") << "INT" << true;
    QTest::newRow("int") << "int" << true;
    QTest::newRow("iNt") << "iNt" << true;
    QTest::newRow("String") << "String" << false;
    QTest::newRow("string") << "string" << false;
    QTest::newRow("Integer") << "Integer" << false;
    QTest::newRow("blank around") << " Int " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("absent") << QString() << false;
    // The case-insensitive comparison does not take the dotless i as a lowercase i.
    QTest::newRow("dotless i") << QString::fromUtf8("\xC4\xB1nt") << false;
}

void TestSnmpRules::integerType()
{
    QFETCH(QString, text);
    QFETCH(bool, integer);
    QCOMPARE(snmpIntegerType(text), integer);
}

// Each code is the text's position in snmpConversionTexts(). Matching ignores letter case after
// the blanks, tabs and line feeds around the text are removed. Any other text, null included,
// gives 0, the same as "None".
void TestSnmpRules::conversionCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    QTest::newRow("None") << "None" << 0;
    QTest::newRow("Float") << "Float" << 1;
    QTest::newRow("float * 10") << "float * 10" << 2;
    // " FLOAT * 100 " trims to "FLOAT * 100", which matches "Float * 100" at position 3.
    QTest::newRow("FLOAT * 100 with blanks") << " FLOAT * 100 " << 3;
    QTest::newRow("Float / 10 after a tab") << "\tFloat / 10" << 4;
    QTest::newRow("fLoAt / 100 before a line feed") << "fLoAt / 100\n" << 5;
    // Blanks inside are not adjusted, so the operator needs exactly one blank on each side.
    QTest::newRow("no blanks around the operator") << "Float*10" << 0;
    QTest::newRow("two blanks inside") << "Float  * 10" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("absent") << QString() << 0;
    // The ligature is not expanded to "fl", so the text is no "Float".
    QTest::newRow("ligature fl") << QString::fromUtf8("\xEF\xAC\x82oat") << 0;
}

void TestSnmpRules::conversionCode()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(snmpConversionCode(text), code);
    // The list order fixes the codes; moving or adding an entry changes the code of every later
    // one.
    QCOMPARE(snmpConversionTexts(),
             (QStringList{"None", "Float", "Float * 10", "Float * 100", "Float / 10", "Float / 100"}));
}

// Only null fields get defaults: Enable "Y", the three flags "N", Conversion "None", every other
// field an empty text.
void TestSnmpRules::windowDefaults()
{
    // Read rule traced: Enable "Y", Community_Name and Type empty, On_Change, On_Command and
    // On_Timer "N", six empty texts, Conversion "None", Mnemonic empty.
    QCOMPARE(describe(withWindowDefaults(SnmpReadRule()), kReadAttributes), QString("Y|||N|N|N|||||||None|"));
    QCOMPARE(describe(withWindowDefaults(SnmpWriteRule()), kWriteAttributes), QString("Y|||||||None|"));
    // Every field has its text afterwards, none is absent.
    const SnmpReadRule blank = withWindowDefaults(SnmpReadRule());
    // Each field is checked by name, so a failure names the attribute left null.
    for (const auto &attribute : kReadAttributes)
        QVERIFY2(!(blank.*attribute.second).isNull(), qPrintable(attribute.first));

    // Present texts stay as they are, empty ones included.
    const SnmpReadRule read = readRule({"", "c", "", "", "y", "", "", "", "", "", "", "", "", ""});
    QCOMPARE(describe(withWindowDefaults(read), kReadAttributes), QString("|c|||y|||||||||"));
    // Only eight texts are given, so Mnemonic is null and becomes empty. " Float " keeps its
    // blanks and is not replaced by "None".
    SnmpWriteRule write = writeRule({"n", "", "", "", "", "", "", " Float "});
    QCOMPARE(describe(withWindowDefaults(write), kWriteAttributes), QString("n||||||| Float |"));
}

// The tests need no GUI, so the application object is a core one.
QTEST_GUILESS_MAIN(TestSnmpRules)
#include "tst_snmp_rules.moc"
