// Each project file has one reader, and every user of a file sees it through that reader. One table of
// files that the program did not write itself (a declaration or comment in front, elements holding
// elements, missing elements, blank texts) is read once per row and compared across what the windows
// show, what the image builder writes into the device images and what the MIB lists, so that window,
// device and MIB can never disagree again. Where they differ on purpose (the builder's defaults, a row
// without Enable, a blank Length), the row says so.

#include "ImageFixture.h"
#include "opcua/OpcUaRows.h"
#include "opcua/OpcUaServerFile.h"
#include "parameters/ParGen.h"
#include "snmp/MibWriter.h"
#include "snmp/SnmpTrapFile.h"

#include <QtTest>

namespace {

// The fields of the communication parameters window that the table follows.
const QStringList kParGenShown = {"SNMP_Agent_IP1", "SNMP_Agent_EN_GAT", "SNMP_Agent_Name_of_Station", "NTP_Poll_Time"};

// Reads ParGen.xml through readParGen and returns "name=text" for each followed field. The lines
// come in the order of kParGenShown, not the order of the fields, e.g. "SNMP_Agent_IP1=10" for the
// given row.
QStringList parGenWindow(const QString &path)
{
    Par_Gen record;
    const FileResult read = readParGen(path, &record);
    // A failed read yields a one-item list holding the error text. The comparison then fails and
    // shows why, instead of two empty lists passing.
    if (!read.ok)
        return {read.error};
    QStringList shown;
    for (const QString &name : kParGenShown) {
        // Each name is matched by scanning all kParGenFieldCount fields for those whose element
        // has that name, so a name with no field adds no line.
        for (int i = 0; i < kParGenFieldCount; ++i) {
            if (parGenFieldInfo(parGenFieldAt(i)).element == name)
                shown << name + QLatin1Char('=') + record.text(parGenFieldAt(i));
        }
    }
    return shown;
}

// The used rows of the OPC UA variables grid after FormShow's loading, as describeRow gives them.
QStringList opcUaWindow(const QString &path)
{
    QList<OpcUaVariable> variables;
    const FileResult read = readOpcUaServerFile(path, &variables);
    if (!read.ok)
        return {read.error};
    // The grid is built at its full fixed size and set up before loading, as the window does. Only
    // the first variables.size() rows are described below, so empty rows at its end never enter
    // the comparison.
    GridModel grid(kOpcUaRowCount, kOpcUaColumnCount);
    setupOpcUaGrid(grid);
    loadOpcUaGrid(grid, variables);
    QStringList rows;
    for (int r = 0; r < variables.size(); ++r)
        rows << describeRow(grid, r);
    return rows;
}

// The rules as the rules window fills its cells, "R " and "W " rows with their fields joined by "|".
QStringList snmpWindow(const QString &path)
{
    SnmpRules rules;
    const FileResult read = readSnmpTrapFile(path, &rules);
    if (!read.ok)
        return {read.error};
    QStringList rows;
    for (const SnmpReadRule &rule : rules.read) {
        // withWindowDefaults fills what the window fills for a rule. In the table, attributes
        // missing from the file come out as "N" or "None", while attributes present but empty stay
        // empty, as the blank-texts rows expect.
        const SnmpReadRule r = withWindowDefaults(rule);
        rows << QStringLiteral("R ") + QStringList{r.enable,     r.communityName, r.type,        r.onChange,
                                                   r.onCommand,  r.onTimer,       r.time,        r.position,
                                                   r.bit,        r.numBits,       r.description, r.ipAddress,
                                                   r.conversion, r.mnemonic}
                                           .join(QLatin1Char('|'));
    }
    for (const SnmpWriteRule &rule : rules.write) {
        const SnmpWriteRule w = withWindowDefaults(rule);
        // Write rows carry 9 fields, without the On_Change, On_Command, On_Timer, Time and IP
        // address fields of read rows.
        rows << QStringLiteral("W ") + QStringList{w.enable,  w.communityName, w.type,       w.position, w.bit,
                                                   w.numBits, w.description,   w.conversion, w.mnemonic}
                                           .join(QLatin1Char('|'));
    }
    return rows;
}

// Lists the objects Read_SNMP_Objects finds for the MIB, one line per description: table, quoted
// description and SNMP type, with read objects before write objects.
QStringList mibObjects(const QString &path)
{
    SnmpMibObjects objects;
    const FileResult read = Read_SNMP_Objects(path, &objects);
    if (!read.ok)
        return {read.error};
    QStringList listed;
    // A description is listed as INTEGER when its entry in the integers list is non-zero.
    // QList::value returns 0 past the end, so a description without a flag is listed as OCTET
    // STRING.
    const auto list = [&listed](const QString &table, const QStringList &descriptions, const QList<int> &integers) {
        for (int i = 0; i < descriptions.size(); ++i) {
            listed << QStringLiteral("%1 \"%2\" %3")
                          .arg(table, descriptions.at(i),
                               integers.value(i) ? QStringLiteral("INTEGER") : QStringLiteral("OCTET STRING"));
        }
    };
    list(QStringLiteral("read"), objects.readDescriptions, objects.readIntegers);
    list(QStringLiteral("write"), objects.writeDescriptions, objects.writeIntegers);
    return listed;
}

// "bank2:0x6000:E812..." is a probe: those bytes at that offset of that image.
QString probe(const char *image, int offset, const QByteArray &bytes)
{
    // The offset is printed as at least four zero-padded hex digits and the bytes by toHex in
    // lower case, e.g. probe("bank1", 0x028, "0A") gives "bank1:0028:0a". The test splits this
    // text at the colons, so an image name must hold no colon.
    return QStringLiteral("%1:0x%2:%3")
        .arg(QLatin1String(image))
        .arg(offset, 4, 16, QLatin1Char('0'))
        .arg(QString::fromLatin1(bytes.toHex()));
}

// Takes the expected bytes as hex text. QByteArray::fromHex skips characters that are not hex
// digits, so the spaces grouping the OPC UA probes vanish and each expected probe has the compact
// form of one built from written bytes.
QString probe(const char *image, int offset, const char *hex)
{
    return probe(image, offset, QByteArray::fromHex(hex));
}

const QByteArray kToTen = QByteArray::fromHex("0100000A"); // 10.0.0.1 as the rule entry holds it
// Passed as the address of rule entries built from rows without IP_Address, including every write
// row.
const QByteArray kNoAddress(4, '\0');

// The four followed elements with plain texts. The rows that differ only in what surrounds the
// root reuse it, so any difference in their results comes from that surrounding alone.
const QByteArray kParGenElements = "<SNMP_Agent_IP1>10</SNMP_Agent_IP1><SNMP_Agent_EN_GAT>1</SNMP_Agent_EN_GAT>"
                                   "<SNMP_Agent_Name_of_Station>st</SNMP_Agent_Name_of_Station>"
                                   "<NTP_Poll_Time>60</NTP_Poll_Time>";
// Has no On_Change, On_Command, On_Timer, Time, Bit or Mnemonic attribute, so the window row shows
// defaults or blanks there. The row holding an element chops its closing "/>" to reopen it as a
// start tag.
const QByteArray kReadRow = "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" Position=\"9\" NumBits=\"16\" "
                            "Description=\"temp\" IP_Address=\"10.0.0.1\" Conversion=\"Float\"/>";
const QByteArray kWriteRow = "<row Enable=\"Y\" Community_Name=\"private\" Type=\"String\" Position=\"20\" "
                             "NumBits=\"2\" Description=\"label\"/>";
// Ends with a comment after the root element, so every row built on kRules also has a node after
// the root.
const QByteArray kRules = "<SNMP_Trap><SNMP_Trap_Read>" + kReadRow + "</SNMP_Trap_Read><SNMP_Trap_Write>" + kWriteRow +
                          "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";
// One enabled Int16 variable, reused by the rows that vary what surrounds the variables element.
const QByteArray kVariable = "<row Enable=\"Y\" Type=\"Int16\" Position=\"5\" Length=\"2\" Name=\"abcd\" "
                             "ReadWrite=\"Read/Write\" Mnemonic=\"m\"/>";

} // namespace

// One data-driven test. Each row names a project file and its content and gives what the window,
// the device images and, for SNMP_Trap.xml, the MIB must show.
class TestProjectReaders : public QObject
{
    Q_OBJECT

private slots:
    void windowImageAndMibAgree_data();
    void windowImageAndMibAgree();
};

// The mib column is empty for every file but SNMP_Trap.xml, since the test compares it only for
// that file.
void TestProjectReaders::windowImageAndMibAgree_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("window");
    QTest::addColumn<QStringList>("image"); // probes into the written images
    QTest::addColumn<QStringList>("mib");   // objects the MIB lists (SNMP_Trap.xml only)

    // ParGen.xml. The builder's defaults equal the window's but for the poll time: the window shows it
    // empty, which is no number, and the device gets 1000.
    const QStringList parGenGiven = {"SNMP_Agent_IP1=10", "SNMP_Agent_EN_GAT=1", "SNMP_Agent_Name_of_Station=st",
                                     "NTP_Poll_Time=60"};
    // Probes at the followed fields' places in the images when all four elements are given.
    const QStringList parGenGivenImage = {probe("bank1", 0x028, "0A"), probe("bank1", 0x030, "C0A80001"),
                                          probe("bank1", 0x050, "73740000000000000000000000000000"),
                                          probe("bank2", 0x600C, "3C000000")};
    const QStringList parGenDefaults = {"SNMP_Agent_IP1=192", "SNMP_Agent_EN_GAT=0",
                                        "SNMP_Agent_Name_of_Station=devicename1", "NTP_Poll_Time="};
    // What the images hold with no usable record; each ParGen row without usable values must match
    // it probe for probe.
    const QStringList parGenDefaultImage = {probe("bank1", 0x028, "C0"), probe("bank1", 0x030, "FFFFFFFF"),
                                            probe("bank1", 0x050, "6465766963656E616D65310000000000"),
                                            probe("bank2", 0x600C, "E8030000")};
    // The declaration and its CR LF before the root are skipped, so the given values reach both
    // window and images.
    QTest::newRow("ParGen.xml: XML declaration is no node")
        << "ParGen.xml"
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Par_Gen>" + kParGenElements + "</Par_Gen>" << parGenGiven
        << parGenGivenImage << QStringList();
    QTest::newRow("ParGen.xml: comment first, so no record") << "ParGen.xml"
                                                             << "<!--x--><Par_Gen>" + kParGenElements + "</Par_Gen>"
                                                             << parGenDefaults << parGenDefaultImage << QStringList();
    // A text split by a child element is not taken as the element's text, so no joined value such
    // as "10" reaches window or images, and each field falls back to its default.
    QTest::newRow("ParGen.xml: elements holding an element")
        << "ParGen.xml"
        << QByteArray("<Par_Gen><SNMP_Agent_IP1>1<b>0</b></SNMP_Agent_IP1><SNMP_Agent_EN_GAT><on>1</on>"
                      "</SNMP_Agent_EN_GAT><SNMP_Agent_Name_of_Station>s<b>t</b></SNMP_Agent_Name_of_Station>"
                      "<NTP_Poll_Time><s>60</s></NTP_Poll_Time></Par_Gen>")
        << parGenDefaults << parGenDefaultImage << QStringList();
    // An empty root gives the same defaults as a record that is not read at all.
    QTest::newRow("ParGen.xml: elements missing")
        << "ParGen.xml" << QByteArray("<Par_Gen/>") << parGenDefaults << parGenDefaultImage << QStringList();
    // The window keeps the blank texts as given for the IP and the station name, while the enable
    // flag shows 0 and the poll time stays empty. In the images only the name probe differs from
    // parGenDefaultImage.
    QTest::newRow("ParGen.xml: blank texts")
        << "ParGen.xml"
        << QByteArray("<Par_Gen><SNMP_Agent_IP1> </SNMP_Agent_IP1><SNMP_Agent_EN_GAT> </SNMP_Agent_EN_GAT>"
                      "<SNMP_Agent_Name_of_Station>  </SNMP_Agent_Name_of_Station><NTP_Poll_Time/></Par_Gen>")
        << QStringList{"SNMP_Agent_IP1= ", "SNMP_Agent_EN_GAT=0", "SNMP_Agent_Name_of_Station=  ", "NTP_Poll_Time="}
        << QStringList{probe("bank1", 0x028, "C0"), probe("bank1", 0x030, "FFFFFFFF"),
                       probe("bank1", 0x050, "20200000000000000000000000000000"), probe("bank2", 0x600C, "E8030000")}
        << QStringList();

    // SNMP_Trap.xml. A row without Enable shows enabled in the window and is skipped by device and MIB
    // until the window has saved it again.
    const QStringList rulesWindow = {"R Y|public|Int|N|N|N||9||16|temp|10.0.0.1|Float|",
                                     "W Y|private|String|20||2|label|None|"};
    // Expected images when both tables are read: a probe in bank1 at 0x59C and the first read and
    // write rule entries in bank2 at 0x0000 and 0x3000.
    const QStringList rulesImage = {
        probe("bank1", 0x59C, "0100000001000000"),
        probe("bank2", 0x0000, ruleEntry(9, 0, 16, 1, 0x08, 0, "public", "temp", kToTen)),
        probe("bank2", 0x3000, ruleEntry(20, 0, 16, 0, 0, 0, "private", "label", kNoAddress))};
    // In these rows the Int read rule is listed as INTEGER and the String write rule as OCTET
    // STRING.
    const QStringList rulesMib = {"read \"temp\" INTEGER", "write \"label\" OCTET STRING"};
    QTest::newRow("SNMP_Trap.xml: XML declaration in front")
        << "SNMP_Trap.xml"
        << "<?xml version=\"1.0\"?>\n" + kRules << rulesWindow << rulesImage << rulesMib;
    // A comment before the root is skipped just as a declaration is, giving the same results as
    // kRules alone.
    QTest::newRow("SNMP_Trap.xml: comment in front of the root")
        << "SNMP_Trap.xml"
        << "<!--c-->\n" + kRules << rulesWindow << rulesImage << rulesMib;
    // Chopping "/>" from kReadRow turns it into a start tag holding an inner row. The inner row is
    // not read as a rule, and the comment and stray text in the read table are ignored, so every
    // result equals the plain file's.
    QTest::newRow("SNMP_Trap.xml: row holding an element, comment and text between rows")
        << "SNMP_Trap.xml"
        << "<SNMP_Trap><SNMP_Trap_Read><!--c-->" + kReadRow.chopped(2) +
               "><row Enable=\"Y\" Description=\"inner\"/></row>text</SNMP_Trap_Read><SNMP_Trap_Write>" + kWriteRow +
               "</SNMP_Trap_Write></SNMP_Trap>"
        << rulesWindow << rulesImage << rulesMib;
    // Without a read table the window shows only the write row, the first read entry in bank2
    // stays all zeros and the MIB lists only the write object.
    QTest::newRow("SNMP_Trap.xml: read table missing")
        << "SNMP_Trap.xml"
        << "<SNMP_Trap><SNMP_Trap_Write>" + kWriteRow + "</SNMP_Trap_Write></SNMP_Trap>"
        << QStringList{"W Y|private|String|20||2|label|None|"}
        << QStringList{probe("bank1", 0x59C, "0000000001000000"), probe("bank2", 0x0000, QByteArray(48, '\0')),
                       probe("bank2", 0x3000, ruleEntry(20, 0, 16, 0, 0, 0, "private", "label", kNoAddress))}
        << QStringList{"write \"label\" OCTET STRING"};
    // The first read row lacks Enable: the window shows it enabled, but images and MIB skip it.
    // The single read entry and the read object with an empty description therefore come from the
    // second row, which has Enable and nothing else. The write row's lower-case "y" is written and
    // listed.
    QTest::newRow("SNMP_Trap.xml: attributes missing")
        << "SNMP_Trap.xml"
        << QByteArray(
               "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"public\" Type=\"Int\" Description=\"noenable\"/>"
               "<row Enable=\"Y\"/></SNMP_Trap_Read><SNMP_Trap_Write><row Enable=\"y\" Description=\"w\"/>"
               "</SNMP_Trap_Write></SNMP_Trap>")
        << QStringList{"R Y|public|Int|N|N|N|||||noenable||None|", "R Y|||N|N|N|||||||None|", "W y||||||w|None|"}
        << QStringList{probe("bank1", 0x59C, "0100000001000000"),
                       probe("bank2", 0x0000, ruleEntry(0, 0, 0, 0, 0, 0, "", "", kNoAddress)),
                       probe("bank2", 0x0030, QByteArray(48, '\0')),
                       probe("bank2", 0x3000, ruleEntry(0, 0, 0, 0, 0, 0, "", "w", kNoAddress))}
        << QStringList{"read \"\" OCTET STRING", "write \"w\" OCTET STRING"};
    // Enable=" Y" keeps its leading blank in the window yet is skipped by images and MIB, so again
    // only the second row is written. With no write table, no write object is listed. Unlike
    // missing attributes, empty On_Change and Conversion stay empty in the window.
    QTest::newRow("SNMP_Trap.xml: blank texts")
        << "SNMP_Trap.xml"
        << QByteArray("<SNMP_Trap><SNMP_Trap_Read><row Enable=\" Y\" Description=\"blank\"/>"
                      "<row Enable=\"Y\" Community_Name=\"\" Type=\"\" On_Change=\"\" Time=\"\" Position=\"\" "
                      "NumBits=\"\" Description=\"\" IP_Address=\"\" Conversion=\"\"/></SNMP_Trap_Read></SNMP_Trap>")
        << QStringList{"R  Y|||N|N|N|||||blank||None|", "R Y||||N|N||||||||"}
        << QStringList{probe("bank1", 0x59C, "0100000000000000"),
                       probe("bank2", 0x0000, ruleEntry(0, 0, 8, 0, 0, 0, "", "", kNoAddress)),
                       probe("bank2", 0x0030, QByteArray(48, '\0'))}
        << QStringList{"read \"\" OCTET STRING"};

    // OPC_UA_Server.xml. The window shows a blank Length and a missing one alike; the device gets 1 for the
    // blank one, which is no number, and 0 for the missing one.
    const QStringList variableWindow = {"Y|Int16|5|2!|abcd|Read/Write|m"};
    // E = 0x9E020; the name at 0x9E021.
    const QStringList variableImage = {probe("bank2", 0x6000, "E8120100 10E00900 20E00900 0A000000"),
                                       probe("bank2", 0x6010, "03000000 0500 0200 01000000 21E00900"),
                                       probe("bank2", 0x6020, "00 6162636400")};
    // A declaration and a comment before the root are both skipped.
    QTest::newRow("OPC_UA_Server.xml: declaration and comment in front")
        << "OPC_UA_Server.xml"
        << "<?xml version=\"1.0\"?>\n<!--c-->\n<OPC_UA_Server><OPC_UA_Server_Variables>" + kVariable +
               "</OPC_UA_Server_Variables></OPC_UA_Server>"
        << variableWindow << variableImage << QStringList();
    // The root's name is not checked: a variables element under a root named Server gives the same
    // window and image as under OPC_UA_Server.
    QTest::newRow("OPC_UA_Server.xml: root of another name")
        << "OPC_UA_Server.xml"
        << "<Server><OPC_UA_Server_Variables>" + kVariable + "</OPC_UA_Server_Variables></Server>" << variableWindow
        << variableImage << QStringList();
    // A row directly under the root is not read as a variable, so the window has no rows and the
    // image probe differs from variableImage.
    QTest::newRow("OPC_UA_Server.xml: variables element missing")
        << "OPC_UA_Server.xml"
        << "<OPC_UA_Server>" + kVariable + "</OPC_UA_Server>" << QStringList()
        << QStringList{probe("bank2", 0x6000, "E8120000 10E00900 10E00900 0A000000 00")} << QStringList();
    // The comment between rows is skipped. Both rows show alike in the window, though the first
    // has empty attributes and the second lacks them, while their image probes differ.
    QTest::newRow("OPC_UA_Server.xml: blank texts")
        << "OPC_UA_Server.xml"
        << QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables><row Enable=\"Y\" Type=\"Byte\" Position=\"\" "
                      "Length=\"\" Name=\"\" ReadWrite=\"\"/><!--c--><row Enable=\"Y\" Type=\"Byte\"/>"
                      "</OPC_UA_Server_Variables></OPC_UA_Server>")
        << QStringList{"Y|Byte||!|||", "Y|Byte||!|||"}
        << QStringList{probe("bank2", 0x6000, "E8120200 10E00900 30E00900 0A000000"),
                       probe("bank2", 0x6010, "02000000 0000 0100 00000000 30E00900"),
                       probe("bank2", 0x6020, "02000000 0000 0000 00000000 30E00900 00")}
        << QStringList();
}

// Writes the row's file into a fresh project and checks the three views in turn. First the
// window's reading of the file as written, then the images after update, which must succeed, and,
// for SNMP_Trap.xml only, the MIB objects.
void TestProjectReaders::windowImageAndMibAgree()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, window);
    QFETCH(QStringList, image);
    QFETCH(QStringList, mib);

    Project project;
    project.write(file, content);
    const QString path = project.folder + QLatin1Char('/') + file;

    // Any file that is neither ParGen.xml nor OPC_UA_Server.xml is read as SNMP rules.
    if (file == QLatin1String("ParGen.xml"))
        QCOMPARE(parGenWindow(path), window);
    else if (file == QLatin1String("OPC_UA_Server.xml"))
        QCOMPARE(opcUaWindow(path), window);
    else
        QCOMPARE(snmpWindow(path), window);

    QVERIFY(project.update());
    for (const QString &expected : image) {
        // Each expected probe is split back into image name, hex offset and hex bytes. Only the
        // byte count of the expected hex is used, to cut the same length from the written image,
        // e.g. "bank1:0028:0a" compares one byte at offset 40 of bin/bank1.bin.
        const QStringList parts = expected.split(QLatin1Char(':'));
        const QByteArray image = parts.at(0).toLatin1();
        const int offset = parts.at(1).toInt(nullptr, 16);
        const QByteArray written = project.read(QStringLiteral("bin/%1.bin").arg(parts.at(0)));
        const int size = int(QByteArray::fromHex(parts.at(2).toLatin1()).size());
        // The written bytes go through probe again so both sides share one text form. If the image
        // ends before offset plus size, mid returns fewer bytes and the probe no longer matches.
        QCOMPARE(probe(image.constData(), offset, written.mid(offset, size)), expected);
    }

    if (file == QLatin1String("SNMP_Trap.xml"))
        QCOMPARE(mibObjects(path), mib);
}

QTEST_GUILESS_MAIN(TestProjectReaders)
#include "tst_project_readers.moc"
