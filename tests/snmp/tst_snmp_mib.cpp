// The SNMP MIB: the text line by line as the agent's managers get it, the save and overwrite questions,
// and a real SNMP manager's parser loading the result.

#include "common/Workspace.h"
#include "snmp/MibWriter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// clang-format off
// The fixed lines in front of the read objects (the maker's lines 12 and 14 to 17 are the program's
// constants, the rest is the MIB's fixed text).
QStringList headLines()
{
    // Forty-three lines, the same count descriptionsCannotEndAStringOrALine relies on. The contact
    // text opens its quote on the address line and closes it on the email line, so only these head
    // lines may hold an odd number of quotes. The leading space before bufferinval is part of the
    // expected bytes. The read objects follow right after that line.
    return {
        "GATEWAY DEFINITIONS ::= BEGIN",
        "IMPORTS",
        "       MODULE-IDENTITY,OBJECT-TYPE",
        "         FROM SNMPv2-SMI",
        "         DisplayString, TimeStamp",
        "         FROM SNMPv2-TC",
        "         enterprises",
        "         FROM RFC1155-SMI;",
        "",
        "identity MODULE-IDENTITY",
        "    LAST-UPDATED \"201701310000Z\"",
        "    ORGANIZATION \"" + Maker::kOrganization + "\"",
        "    CONTACT-INFO",
        "\t \"" + Maker::kAddressLine1,
        "    " + Maker::kAddressLine2,
        "    " + Maker::kCountry,
        "    email:    " + Maker::kEmail + "\"",
        "    DESCRIPTION",
        "\t\"MIB objects for agent module \"",
        "    REVISION     \"201701310000Z\"",
        "    DESCRIPTION",
        "\t\"Corrected notification \"",
        "    REVISION     \"200202060000Z\"",
        "    DESCRIPTION",
        "\t\"First draft\"",
        "    ::= { norvane 2 }",
        "norvane          OBJECT IDENTIFIER ::= { enterprises " + QString::number(Maker::kEnterpriseNumber) + " }",
        "gateway OBJECT IDENTIFIER::= { norvane 1 }",
        "application OBJECT IDENTIFIER::= { gateway 1 }",
        "data OBJECT IDENTIFIER::= { application 1 }",
        "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}",
        "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}",
        "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}",
        "bufferin OBJECT IDENTIFIER::= { data 4 }",
        "bufferinblk1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.1\" ::= { bufferin 1 }",
        "bufferinblk2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.2\" ::= { bufferin 2 }",
        "bufferinblk3 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.3\" ::= { bufferin 3 }",
        "bufferinblk4 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.4\" ::= { bufferin 4 }",
        "bufferinblk5 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.5\" ::= { bufferin 5 }",
        "bufferinblk6 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.6\" ::= { bufferin 6 }",
        "bufferinblk7 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.7\" ::= { bufferin 7 }",
        "bufferinblk8 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.8\" ::= { bufferin 8 }",
        " bufferinval OBJECT IDENTIFIER::= { bufferin 9 }",
    };
}

// Ten lines that sit between the read objects and the write objects: the bufferout branch under
// data 5, its eight blocks, and bufferoutval, under which the write objects are numbered.
QStringList middleLines()
{
    return {
        "bufferout OBJECT IDENTIFIER::= { data 5 }",
        "bufferoutblk1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.1\" ::= { bufferout 1 }",
        "bufferoutblk2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.2\" ::= { bufferout 2 }",
        "bufferoutblk3 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.3\" ::= { bufferout 3 }",
        "bufferoutblk4 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.4\" ::= { bufferout 4 }",
        "bufferoutblk5 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.5\" ::= { bufferout 5 }",
        "bufferoutblk6 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.6\" ::= { bufferout 6 }",
        "bufferoutblk7 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.7\" ::= { bufferout 7 }",
        "bufferoutblk8 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.8\" ::= { bufferout 8 }",
        " bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }",
    };
}

// The two lines in front of the notifications: traps under application 2 and trapsval under traps
// 1, the parent of every trapvalN line.
QStringList trapHeaderLines()
{
    return {"traps OBJECT IDENTIFIER::= { application 2 }", " trapsval OBJECT IDENTIFIER::= { traps 1 }"};
}

// Encodes each line as Latin-1 and ends every line with CR LF, the last one included. For example,
// {"a", "b"} gives "a\r\nb\r\n", and an empty list gives an empty array.
QByteArray crlfText(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toLatin1() + "\r\n";
    return text;
}

// Read rows 1 (Int), 2 (disabled), 3 (Int), 4 (String without a Description), 5 (no Enable), then a comment;
// write rows 1 (String without a Description), 2 (disabled), 3 (int in lower case), 4 (Type missing).
const char kRules[] =
    "<SNMP_Trap><SNMP_Trap_Read>"
    "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" Description=\"temp\" Mnemonic=\"not in the MIB\"/>"
    "<row Enable=\"N\" Community_Name=\"public\" Type=\"Int\" Description=\"off\"/>"
    "<row Enable=\"y\" Community_Name=\"public\" Type=\"Int\" Description=\"pressure\" On_Change=\"N\"/>"
    "<row Enable=\"Y\" Community_Name=\"public\" Type=\"String\" Description=\"\"/>"
    "<row Community_Name=\"public\" Type=\"Int\" Description=\"noenable\"/><!--c-->"
    "</SNMP_Trap_Read><SNMP_Trap_Write>"
    "<row Enable=\"Y\" Community_Name=\"private\" Type=\"String\" Description=\"\"/>"
    "<row Enable=\"N\" Community_Name=\"private\" Type=\"Int\" Description=\"offw\"/>"
    "<row Enable=\"Y\" Community_Name=\"private\" Type=\"int\" Description=\"setpoint\"/>"
    "<row Enable=\"Y\" Community_Name=\"private\" Description=\"label\"/>"
    "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";

// The expected MIB for kRules, traced row by row. Read row 1 becomes temp (INTEGER, 1). Row 2 is
// disabled and row 5 has no Enable, so both are dropped. Row 3's lower-case "y" still counts, and
// it gets index 2 rather than 3. Row 4 has an empty Description, so it is named bufferinval3 with
// OCTET STRING. On the write side, row 3's "int" gives INTEGER and row 4, with no Type, gives
// OCTET STRING. Only read objects get a trapvalN, with the same syntax and description.
QStringList rulesMibLines()
{
    return headLines()
           + QStringList{
               "temp OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp\" ::= { bufferinval 1 }",
               "pressure OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"pressure\" ::= { bufferinval 2 }",
               "bufferinval3 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= { bufferinval 3 }"}
           + middleLines()
           + QStringList{
               "bufferoutval1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"\" ::= { bufferoutval 1 }",
               "setpoint OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"setpoint\" ::= { bufferoutval 2 }",
               "label OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"label\" ::= { bufferoutval 3 }"}
           + trapHeaderLines()
           + QStringList{
               "trapval1 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp\" ::= { trapsval 1 }",
               "trapval2 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"pressure\" ::= { trapsval 2 }",
               "trapval3 NOTIFICATION-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= { trapsval 3 }",
               "END"};
}

// clang-format on

// The configuration "Test" of a fresh program folder, open in the workspace.
struct Project : TempProject
{
    // The tests below read the rules back from workspace().snmpTrapPath after calling this and
    // expect exactly these bytes, so each call replaces the previous rules.
    void writeRules(const QByteArray &bytes) const { write(QStringLiteral("SNMP_Trap.xml"), bytes); }
};

} // namespace

// QtTest runs each private slot as one test. Every test builds its own Project, so no rules or MIB
// files carry over from one test to the next.
class TestSnmpMib : public QObject
{
    Q_OBJECT

private slots:
    void withoutRulesFileOnlyTheFixedParts();
    void rulesBecomeObjectsAndNotifications();
    void missingTablesCountAsEmpty();
    void onlyTheRulesTheDeviceHolds();
    void nonAsciiDescriptionsStayAscii();
    void descriptionsCannotEndAStringOrALine();
    void createAsksForTheFileInTheProjectFolder();
    void cancelWritesNothing();
    // QtTest pairs this with overwriteQuestion by name and runs that test once per row added here.
    void overwriteQuestion_data();
    void overwriteQuestion();
    void unreadableRulesAreReported();
    void declarationBeforeTheRulesIsNoNode();
    void unwritableFileIsReported();
    void snmpManagerParsesTheMib();
    void qtFilterTranslation_data();
    void qtFilterTranslation();
};

// No SNMP_Trap.xml is written here, yet the MIB is still produced: a missing rules file counts as
// no rules, not as an error.
void TestSnmpMib::withoutRulesFileOnlyTheFixedParts()
{
    Project project;
    const QString file = project.folder + QStringLiteral("/agent.mib");
    // The dialog hands back this path as the user's choice. An empty path stands for Cancel, as
    // cancelWritesNothing shows.
    FakeSaveDialog dialog(file);
    RecordingPrompt prompt;
    QCOMPARE(Create_SNMP_MIB(dialog), MibOutcome::Written);
    // No question, because the file does not exist yet, and no error.
    QVERIFY(prompt.messages.isEmpty());
    // The trap header lines stay even with no objects under them, and END closes the module right
    // after them.
    const QByteArray expected = crlfText(headLines() + middleLines() + trapHeaderLines() + QStringList{"END"});
    QCOMPARE(readFileBytes(file), expected);
}

void TestSnmpMib::rulesBecomeObjectsAndNotifications()
{
    Project project;
    project.writeRules(kRules);
    const QString file = project.folder + QStringLiteral("/agent.mib");
    FakeSaveDialog dialog(file);
    RecordingPrompt prompt;
    QCOMPARE(Create_SNMP_MIB(dialog), MibOutcome::Written);
    QVERIFY(prompt.messages.isEmpty());

    const QByteArray written = readFileBytes(file);
    // Splitting on LF leaves each CR at the end of its piece, plus one empty piece after the final
    // line end. For example, "a\r\nb\r\n" gives "a\r", "b\r" and "".
    const QList<QByteArray> lines = written.split('\n');
    const QStringList expected = rulesMibLines();
    QCOMPARE(lines.size(), expected.size() + 1); // the last line ends with CR LF too
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(QString::fromLatin1(lines.at(i)), expected.at(i) + QLatin1Char('\r'));
    QVERIFY(lines.last().isEmpty());
    QCOMPARE(written, crlfText(expected));
}

// Rules with no read table at all, and a write row with no Community_Name, still read
// successfully.
void TestSnmpMib::missingTablesCountAsEmpty()
{
    Project project;
    project.writeRules(
        "<SNMP_Trap><SNMP_Trap_Write><row Enable=\"Y\" Type=\"Int\" Description=\"w\"/></SNMP_Trap_Write></SNMP_Trap>");
    SnmpMibObjects objects;
    QVERIFY(Read_SNMP_Objects(workspace().snmpTrapPath, &objects).ok);
    QVERIFY(objects.readDescriptions.isEmpty());
    QCOMPARE(objects.writeDescriptions, QStringList{"w"});
    // An Int row shows up as 1 in the integer list. nonAsciiDescriptionsStayAscii sets the same
    // value to get SYNTAX INTEGER.
    QCOMPARE(objects.writeIntegers, QList<int>{1});
}

// Checks that an XML declaration in front of the root, and an empty write table, do not stop the
// read rows being found.
void TestSnmpMib::declarationBeforeTheRulesIsNoNode()
{
    Project project;
    project.writeRules("<?xml version=\"1.0\"?><SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Type=\"Int\" "
                       "Description=\"r\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    SnmpMibObjects objects;
    QVERIFY(Read_SNMP_Objects(workspace().snmpTrapPath, &objects).ok);
    QCOMPARE(objects.readDescriptions, QStringList{"r"});

    // The root is the document element: a comment in front does not hide the rules, which the rules
    // window shows and the device gets alike.
    project.writeRules("<!--c--><SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Type=\"Int\" Description=\"r\"/>"
                       "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    // Clears the result so the second check cannot pass on what the first read left behind.
    objects = SnmpMibObjects();
    QVERIFY(Read_SNMP_Objects(workspace().snmpTrapPath, &objects).ok);
    QCOMPARE(objects.readDescriptions, QStringList{"r"});
}

void TestSnmpMib::onlyTheRulesTheDeviceHolds()
{
    Project project;
    // 256 enabled rules fill the device's table and the rules window.
    QByteArray rows;
    // Builds rows r1 to r256, all enabled, which is exactly as many as the table holds.
    for (int i = 1; i <= 256; ++i)
        rows += QStringLiteral("<row Enable=\"Y\" Type=\"Int\" Description=\"r%1\"/>").arg(i).toLatin1();
    project.writeRules("<SNMP_Trap><SNMP_Trap_Read>" + rows + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    SnmpMibObjects objects;
    QVERIFY(Read_SNMP_Objects(workspace().snmpTrapPath, &objects).ok);
    QCOMPARE(objects.readDescriptions.size(), 256);
    QCOMPARE(objects.readDescriptions.last(), QStringLiteral("r256"));
    QByteArray text = mibFileText(objects);
    // The 256th object keeps its own number 256 and a line of its own, with CR LF on both sides.
    QVERIFY(text.contains("\r\nr256 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION "
                          "\"r256\" ::= { bufferinval 256 }\r\n"));
    QVERIFY(text.contains("\r\ntrapval256 NOTIFICATION-TYPE"));

    // A disabled row in front pushes the last rule to row 257, beyond the table: it is left out, as the
    // rules window leaves it out.
    project.writeRules("<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Type=\"Int\" Description=\"off\"/>" + rows +
                       "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    // objects is not cleared before this read, so the count of 255 also shows that reading
    // replaces the lists instead of appending to them.
    QVERIFY(Read_SNMP_Objects(workspace().snmpTrapPath, &objects).ok);
    QCOMPARE(objects.readDescriptions.size(), 255);
    QCOMPARE(objects.readDescriptions.last(), QStringLiteral("r255"));
    text = mibFileText(objects);
    QVERIFY(text.contains("\r\ntrapval255 NOTIFICATION-TYPE"));
    // Checks that r256 appears nowhere, neither as a name, a description nor a notification.
    QVERIFY(!text.contains("r256"));
}

// Needs no project, because mibFileText builds the text from the objects alone.
void TestSnmpMib::nonAsciiDescriptionsStayAscii()
{
    SnmpMibObjects objects;
    objects.readDescriptions << QString::fromUtf8("t\xC3\xA9mp\r\nx");
    objects.readIntegers << 1;
    const QByteArray text = mibFileText(objects);
    QVERIFY(text.contains("t?mp??x OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION "
                          "\"t?mp??x\" ::= { bufferinval 1 }\r\n"));
    // Every byte is checked, the fixed head with the Maker constants included, not just the object
    // lines.
    for (const char c : text)
        QVERIFY(quint8(c) < 0x80);
}

void TestSnmpMib::descriptionsCannotEndAStringOrALine()
{
    // A hand-edited file whose Descriptions try to close the quoted text, start lines of their own, add an
    // object and end the module early.
    Project project;
    // XML character references keep a quote, CR, LF and tab inside the attribute value, which
    // plain line breaks in an attribute would not. The next check confirms the reader hands them
    // on unchanged.
    project.writeRules("<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Type=\"Int\" "
                       "Description=\"t&quot;&#13;&#10;END&#9;x\"/></SNMP_Trap_Read><SNMP_Trap_Write>"
                       "<row Enable=\"Y\" Description=\"&quot; ::= { data 9 }&#10;evil OBJECT-TYPE &quot;\"/>"
                       "</SNMP_Trap_Write></SNMP_Trap>");
    SnmpMibObjects objects;
    QVERIFY(Read_SNMP_Objects(workspace().snmpTrapPath, &objects).ok);
    QCOMPARE(objects.readDescriptions, QStringList{"t\"\r\nEND\tx"});
    const QByteArray text = mibFileText(objects);

    const QList<QByteArray> lines = text.split('\n');
    // 43 head lines, a read object, 10 middle lines, a write object, 2 notification lines, a notification,
    // END, and nothing after the last line end.
    QCOMPARE(lines.size(), 60);
    // Indices traced: 0 to 42 are the head, 43 the read object, 44 to 53 the middle lines, 54 the
    // write object, 55 and 56 the trap header, 57 the notification, 58 END, and 59 the empty
    // piece. The quote, CR, LF and tab each became '?'.
    QCOMPARE(lines.at(43), QByteArray("t???END?x OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                                      "DESCRIPTION \"t???END?x\" ::= { bufferinval 1 }\r"));
    // A write row with no Type gets OCTET STRING, and its name is the sanitized Description taken
    // as it stands, spaces and braces included.
    QCOMPARE(lines.at(54), QByteArray("? ::= { data 9 }?evil OBJECT-TYPE ? OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS "
                                      "read-write STATUS current DESCRIPTION \"? ::= { data 9 }?evil OBJECT-TYPE ?\" "
                                      "::= { bufferoutval 1 }\r"));
    QCOMPARE(lines.at(57), QByteArray("trapval1 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                                      "DESCRIPTION \"t???END?x\" ::= { trapsval 1 }\r"));
    QCOMPARE(lines.at(58), QByteArray("END\r"));
    QVERIFY(lines.last().isEmpty());
    // Each line ends once; from the objects on (the contact text spans four lines of the head), every
    // quoted text ends on its own line.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QCOMPARE(lines.at(i).count('\r'), 1);
        // An even count of '"' means every quoted text that opens on the line also closes on it.
        // The line text is printed if this fails.
        QVERIFY2(i < 43 || lines.at(i).count('"') % 2 == 0, lines.at(i).constData());
    }
}

void TestSnmpMib::createAsksForTheFileInTheProjectFolder()
{
    Project project;
    FakeSaveDialog dialog(project.folder + QStringLiteral("/agent.mib"));
    RecordingPrompt prompt;
    Create_SNMP_MIB(dialog);
    QCOMPARE(dialog.calls, 1);
    // The dialog opens in the project folder. The filter is given as "description|pattern", the
    // form qtFilterTranslation turns into Qt name filters.
    QCOMPARE(dialog.askedFolder, project.folder);
    QCOMPARE(dialog.askedFilter, QStringLiteral("Management Information Base (*.mib)|*.mib"));
    QCOMPARE(dialog.askedExtension, QStringLiteral("*.mib"));
}

void TestSnmpMib::cancelWritesNothing()
{
    Project project;
    project.writeRules(kRules);
    // An empty path means the user cancelled. Rules exist here, so nothing but the cancel can
    // explain why no file appears.
    FakeSaveDialog dialog{QString()};
    RecordingPrompt prompt;
    QCOMPARE(Create_SNMP_MIB(dialog), MibOutcome::Cancelled);
    QVERIFY(prompt.messages.isEmpty());
    // Looks for any .mib file at all, not only agent.mib.
    QCOMPARE(QDir(project.folder).entryList({"*.mib"}, QDir::Files), QStringList());
}

void TestSnmpMib::overwriteQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("No keeps the file") << false;
    QTest::newRow("Yes replaces it") << true;
}

void TestSnmpMib::overwriteQuestion()
{
    QFETCH(bool, answer);
    Project project;
    project.writeRules(kRules);
    const QString file = project.folder + QStringLiteral("/agent.mib");
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old MIB");
    }
    FakeSaveDialog dialog(file);
    RecordingPrompt prompt;
    // Queues the answer the prompt gives to its one question.
    prompt.answer({answer});
    QCOMPARE(Create_SNMP_MIB(dialog), answer ? MibOutcome::Written : MibOutcome::NotOverwritten);
    // Exactly one question is asked in both rows; the Yes row adds no message after writing.
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().kind, PromptKind::Question);
    QCOMPARE(prompt.messages.first().text, QStringLiteral("File already exists. Do you want to overwrite?"));
    // Yes replaces the old text with the full MIB for kRules; No leaves the old bytes as they
    // were.
    QCOMPARE(readFileBytes(file), answer ? crlfText(rulesMibLines()) : QByteArray("old MIB"));
}

void TestSnmpMib::unreadableRulesAreReported()
{
    Project project;
    project.writeRules("<SNMP_Trap>\n<SNMP_Trap_Read><row Enable=\"Y\"></SNMP_Trap_Read>");
    const QString file = project.folder + QStringLiteral("/agent.mib");
    FakeSaveDialog dialog(file);
    RecordingPrompt prompt;
    QCOMPARE(Create_SNMP_MIB(dialog), MibOutcome::Failed);
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    // The message starts with the rules path in the platform's own separators, then the line and
    // column of the error.
    const QString path = QDir::toNativeSeparators(workspace().snmpTrapPath);
    QVERIFY2(prompt.lastText().startsWith(path + QStringLiteral(": line 2, column ")), qPrintable(prompt.lastText()));
    // The rules are read and rejected before anything is written, so no partial MIB is left
    // behind.
    QVERIFY(!QFile::exists(file));
}

// No rules file is written here, so the failure can only come from opening the output file.
void TestSnmpMib::unwritableFileIsReported()
{
    Project project;
    // The parent folder does not exist, so the file cannot be created. The error message must name
    // the file.
    const QString file = project.folder + QStringLiteral("/missing folder/agent.mib");
    FakeSaveDialog dialog(file);
    RecordingPrompt prompt;
    QCOMPARE(Create_SNMP_MIB(dialog), MibOutcome::Failed);
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    QVERIFY2(prompt.lastText().contains(QStringLiteral("agent.mib")), qPrintable(prompt.lastText()));
}

void TestSnmpMib::snmpManagerParsesTheMib()
{
    const QString snmptranslate = QStandardPaths::findExecutable(QStringLiteral("snmptranslate"));
    // Fails instead of skipping, so a machine without the tool cannot report a pass.
    if (snmptranslate.isEmpty())
        QFAIL("snmptranslate is missing: install Debian's snmp package (scripts/deps does)");
    // Debian's snmp package does not ship the base modules the MIB imports; the tests carry minimal ones.
    const QString baseModules = QStringLiteral(ORBITER_SOURCE_DIR "/tests/snmp/mib-base");
    // Checked first, so a missing folder of base modules fails here and not as a puzzling parser
    // error further down.
    QVERIFY(QFileInfo::exists(baseModules + QStringLiteral("/SNMPv2-SMI.txt")));

    Project project;
    project.writeRules(kRules);
    QTemporaryDir mibDir;
    const QString file = mibDir.path() + QStringLiteral("/GATEWAY.mib");
    FakeSaveDialog dialog(file);
    RecordingPrompt prompt;
    QCOMPARE(Create_SNMP_MIB(dialog), MibOutcome::Written);

    // net-snmp keeps its index files below these folders; keep them inside the test's own folder.
    QTemporaryDir home;
    // HOME and SNMP_PERSISTENT_DIR point into a temporary folder. MIBS and MIBDIRS are removed, so
    // the user's own settings cannot add modules or search folders.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("SNMP_PERSISTENT_DIR"), home.path());
    env.remove(QStringLiteral("MIBS"));
    env.remove(QStringLiteral("MIBDIRS"));
    QProcess process;
    process.setProcessEnvironment(env);
    // -M lists the search folders separated by ':', the base modules first and then the new MIB's
    // folder. -m loads the GATEWAY module, and -Tp prints the tree.
    process.start(snmptranslate, {QStringLiteral("-M"), baseModules + QLatin1Char(':') + mibDir.path(),
                                  QStringLiteral("-m"), QStringLiteral("GATEWAY"), QStringLiteral("-Tp")});
    // Waits up to 60 seconds for the tool to finish.
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(err));
    // net-snmp can report these problems on stderr and still exit with 0, so each one is looked
    // for on its own.
    for (const char *problem : {"Cannot adopt", "Undefined identifier", "Unlinked OID", "Cannot find module", "Bad"})
        QVERIFY2(!err.contains(QLatin1String(problem)), qPrintable(err));

    // -Tp prints each node as name(subidentifier). The list covers the fixed nodes, the first and
    // last blocks, every object from kRules and the notifications.
    const QStringList objects = {"norvane(" + QString::number(Maker::kEnterpriseNumber) + ")",
                                 "hellostring(1)",
                                 "countin(2)",
                                 "countout(3)",
                                 "bufferinblk1(1)",
                                 "bufferinblk8(8)",
                                 "bufferinval(9)",
                                 "temp(1)",
                                 "pressure(2)",
                                 "bufferinval3(3)",
                                 "bufferoutblk1(1)",
                                 "bufferoutblk8(8)",
                                 "bufferoutval(9)",
                                 "bufferoutval1(1)",
                                 "setpoint(2)",
                                 "label(3)",
                                 "traps(2)",
                                 "trapsval(1)",
                                 "trapval1(1)",
                                 "trapval2(2)",
                                 "trapval3(3)",
                                 "identity(2)"};
    for (const QString &object : objects)
        QVERIFY2(out.contains(object), qPrintable(QStringLiteral("%1 missing from:\n%2\n%3").arg(object, out, err)));
    // Access flags and syntax as -Tp prints them: temp is read-only INTEGER and bufferoutval1 is
    // read-write String.
    QVERIFY(out.contains(QLatin1String("-R-- INTEGER   temp(1)")));
    QVERIFY(out.contains(QLatin1String("-RW- String    bufferoutval1(1)")));
}

// Each "description|patterns" pair becomes one Qt name filter, with the ';' between patterns
// turned into spaces. A description that already shows its patterns, like the MIB's, is kept as it
// stands instead of getting them twice.
void TestSnmpMib::qtFilterTranslation_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::newRow("the MIB's file type") << "Management Information Base (*.mib)|*.mib"
                                         << QStringList{"Management Information Base (*.mib)"};
    QTest::newRow("patterns not shown, two types")
        << "Text files|*.txt;*.log|All|*.*" << QStringList{"Text files (*.txt *.log)", "All (*.*)"};
}

void TestSnmpMib::qtFilterTranslation()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(qtNameFilters(filter), nameFilters);
    // The default suffix drops a leading "*." and leaves a bare "mib" unchanged.
    QCOMPARE(qtDefaultSuffix(QStringLiteral("*.mib")), QStringLiteral("mib"));
    QCOMPARE(qtDefaultSuffix(QStringLiteral("mib")), QStringLiteral("mib"));
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSnmpMib)
#include "tst_snmp_mib.moc"
