// The whole configuration check: every failure of each window's check, not only the first; the windows'
// own first failure unchanged; unsaved grids before files; the images the builder refuses or nearly so.

#include "check/ConfigurationCheck.h"
#include "common/GridModel.h"
#include "common/Workspace.h"
#include "opcua/OpcUaVariables.h"
#include "parameters/ParGenRules.h"
#include "snmp/SnmpRulesGrid.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

// The message ends the same way for any read row, so the expected lines join it after "Error row
// 1".
const QString kCommunityRead = QStringLiteral("!! [SNMP Read] Community Name is not correct (allowed characters are "
                                              "\"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\")");

// A failure as "R 3 11 text" (W for the write table): table, grid row, column, message.
QString describeFailure(const SnmpCheckResult &result)
{
    // For example, read row 3, column 11 with its message gives "R 3 11 Error!! ...".
    return QStringLiteral("%1 %2 %3 %4")
        .arg(result.table == SnmpTable::Read ? "R" : "W")
        .arg(result.row)
        .arg(result.column)
        .arg(result.message);
}

// Each line() has the form the expected strings show, for example "OPC_UA_Server.xml:1:Position:
// error: message". A problem of the whole file has no row and no column.
QStringList problemLines(const QList<ConfigurationProblem> &problems)
{
    QStringList lines;
    for (const ConfigurationProblem &problem : problems)
        lines << problem.line();
    return lines;
}

// OPC_UA_Server.xml with 250 enabled Byte variables, one per byte, each name of the given length.
QByteArray variablesWithNames(int nameLength)
{
    QByteArray xml = "<OPC_UA_Server><OPC_UA_Server_Variables>";
    for (int i = 0; i < 250; ++i) {
        // The number 1000 + i is padded with x up to nameLength, so a length of 6 gives 1000xx.
        // The names stay distinct, and the positions 0 to 249 never overlap.
        const QByteArray name = QByteArray::number(1000 + i).leftJustified(nameLength, 'x');
        xml += "<row Enable=\"Y\" Type=\"Byte\" Position=\"" + QByteArray::number(i) + "\" Length=\"1\" Name=\"" +
               name + "\" ReadWrite=\"Read Only\" Mnemonic=\"\"/>";
    }
    return xml + "</OPC_UA_Server_Variables></OPC_UA_Server>";
}

} // namespace

class TestConfigurationCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void snmpFailuresListEveryCell_data();
    void snmpFailuresListEveryCell();
    void parGenFailuresListEveryField();
    void variableFailuresListEveryRow();
    void unsavedGridsComeBeforeFiles();
    void dataAreaSize_data();
    void dataAreaSize();

private:
    // init runs before each test function, so each function gets a fresh program folder, and the
    // previous one is destroyed when it is replaced.
    std::unique_ptr<TempProgramFolder> m_program;
};

void TestConfigurationCheck::init()
{
    m_program = std::make_unique<TempProgramFolder>();
}

void TestConfigurationCheck::snmpFailuresListEveryCell_data()
{
    QTest::addColumn<QStringList>("readRows");
    QTest::addColumn<QStringList>("writeRows");
    QTest::addColumn<QStringList>("expected");

    // A valid read rule whose description is filled in with arg. Its cells are given
    // comma-separated in column order.
    const QString goodRead = QStringLiteral("Y,public,Int,N,N,N,,0,0,8,%1,10.0.0.1,None,");
    // Every failing cell of the rule is reported, in column order: community 2, type 3, time 7 (0
    // while On_Timer is Y), position 8, bit 9, count 10, description 11 (9x starts with a digit),
    // address 12 (1.2.3) and conversion 13.
    QTest::newRow("every cell of one rule")
        << QStringList{"Y,pub lic,,N,N,Y,0,,,,9x,1.2.3,,"} << QStringList{}
        << QStringList{"R 1 2 Error row 1" + kCommunityRead,
                       "R 1 3 Error row 1!! [SNMP Read] Type must be selected",
                       "R 1 7 Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms",
                       "R 1 8 Error row 1!! [SNMP Read] Position must be selected",
                       "R 1 9 Error row 1!! [SNMP Read] Start Bit must be selected",
                       "R 1 10 Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes",
                       "R 1 11 Error row 1!! [SNMP Read] Description is not correct (allowed characters are "
                       "\"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be "
                       "lowercase",
                       "R 1 12 Error row 1!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)",
                       "R 1 13 Error row 1!! [SNMP Read] Conversion must be selected"};
    // Pair by pair: the pair of rows 1 and 4 comes first, so row 4 is what OK has always shown.
    QTest::newRow("equal descriptions") << QStringList{goodRead.arg("a"), goodRead.arg("b"), goodRead.arg("b"),
                                                       goodRead.arg("a")}
                                        << QStringList{}
                                        << QStringList{"R 4 11 Error!! The Descriptions must be all differents",
                                                       "R 3 11 Error!! The Descriptions must be all differents"};
    // The N rows are skipped even though their cells are bad. The read table comes first. In the
    // write table the failing cells come before the duplicate check, which finds the write
    // description ra equal to that of read rule 1.
    QTest::newRow("read before write, disabled rules skipped")
        << QStringList{"Y,pub lic,Int,N,N,N,,0,0,8,ra,10.0.0.1,None,", "N,pub lic,,N,N,N,,,,,,,,"}
        << QStringList{"Y,private,String,4,2,20,ra,,", "N,pri vate,,,,,,,"}
        << QStringList{"R 1 2 Error row 1" + kCommunityRead,
                       "W 1 5 Error row 1!! [SNMP Write] Start Bit must be 0 if Type is String",
                       "W 1 6 Error row 1!! [SNMP Write] Num Bits/Bytes must be between 1 and 16 bytes",
                       "W 1 8 Error row 1!! [SNMP Write] Conversion must be selected",
                       "W 1 7 Error!! The Descriptions must be all differents"};
    // A valid rule in each table yields no failure, and Controllo_dati reports ok.
    QTest::newRow("all pass") << QStringList{goodRead.arg("a")} << QStringList{"Y,private,Int,0,0,64,b,None,"}
                              << QStringList{};
}

void TestConfigurationCheck::snmpFailuresListEveryCell()
{
    QFETCH(QStringList, readRows);
    QFETCH(QStringList, writeRows);
    QFETCH(QStringList, expected);
    GridModel read(kSnmpRuleRows, kSnmpReadColumnCount);
    GridModel write(kSnmpRuleRows, kSnmpWriteColumnCount);
    setupSnmpReadGrid(read);
    setupSnmpWriteGrid(write);
    fillGrid(read, readRows);
    fillGrid(write, writeRows);

    // snmpCheckFailures collects every failure, while Controllo_dati below stops at the first one.
    // The two must agree on that first failure.
    const QList<SnmpCheckResult> failures = snmpCheckFailures(read, write);
    QStringList described;
    for (const SnmpCheckResult &failure : failures)
        described << describeFailure(failure);
    QCOMPARE(described, expected);
    // OK refuses with the first of them, as it always has.
    const SnmpCheckResult first = Controllo_dati(read, write);
    // ok() is true exactly when the full list is empty.
    QCOMPARE(first.ok(), expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(describeFailure(first), expected.constFirst());
}

void TestConfigurationCheck::parGenFailuresListEveryField()
{
    Par_Gen record;
    // Setting NTP_Poll_Time to 60 is enough to make the record pass. Every failure below comes
    // from the fields set next.
    record.setText(ParGenField::NTP_Poll_Time, "60");
    QVERIFY(parGenCheckFailures(record).isEmpty());
    record.setText(ParGenField::OPC_UA_Server_IP2, "x");
    record.setText(ParGenField::OPC_UA_Server_Port, "10000");
    // A gateway is checked only while it is enabled.
    record.setText(ParGenField::SNMP_Agent_GAT1, "300");
    record.setFlag(ParGenField::SNMP_Agent_EN_GAT, false);
    // 256 is rejected for SM4. GAT1 holds 300 but is not reported, because its gateway is
    // disabled.
    record.setText(ParGenField::SNMP_Agent_SM4, "256");

    const QList<ParGenCheckFailure> failures = parGenCheckFailures(record);
    QList<QPair<int, ParGenField>> found;
    for (const ParGenCheckFailure &failure : failures)
        found.append({failure.entry, failure.field});
    // The failures come in the check's own order, IP2, then the port, then SM4, not in the order
    // the fields were set.
    const QList<QPair<int, ParGenField>> expected = {{923, ParGenField::OPC_UA_Server_IP2},
                                                     {1136, ParGenField::OPC_UA_Server_Port},
                                                     {1129, ParGenField::SNMP_Agent_SM4}};
    QCOMPARE(found, expected);
    const std::optional<ParGenCheckFailure> first = Controllo_Dati(record);
    QVERIFY(first);
    // Controllo_Dati returns the first entry of that same list.
    QCOMPARE(first->entry, 923);
}

void TestConfigurationCheck::variableFailuresListEveryRow()
{
    GridModel grid(kOpcUaRowCount, kOpcUaColumnCount);
    setupOpcUaGrid(grid);
    // Rows below the first typeless one count; an unticked row does not.
    fillGrid(grid, {"Y,Byte,0,1,a,Read Only,", "Y,Byte,2000,1,b,Read Only,", "Y,,,,,,", "Y,Byte,-5,1,c,Read Only,",
                    "N,Byte,x,1,d,Read Only,"});
    const QList<OpcUaCheckResult> failures = opcUaCheckFailures(grid);
    // Position 2000 in row 2 and -5 in row 4 fail. The typeless row 3 neither fails nor stops the
    // check, and the unticked row 5 with position x is skipped.
    QCOMPARE(failures.size(), 2);
    QCOMPARE(failures.at(0).row, 2);
    QCOMPARE(failures.at(0).message, QString("Error row 2!! Position Must be Between 0 and 2000"));
    QCOMPARE(failures.at(1).row, 4);
    QCOMPARE(failures.at(1).message, QString("Error row 4!! Position Must be Between 0 and 2000"));
    // The one-result check stops at row 2, the first of the two.
    QCOMPARE(Controllo_dati(grid).row, 2);
}

void TestConfigurationCheck::unsavedGridsComeBeforeFiles()
{
    TempProject project;
    const QByteArray savedVariables =
        "<OPC_UA_Server><OPC_UA_Server_Variables>"
        "<row Enable=\"Y\" Type=\"Int16\" Position=\"5000\" Length=\"2\" Name=\"a\" ReadWrite=\"Read/Write\" "
        "Mnemonic=\"\"/></OPC_UA_Server_Variables></OPC_UA_Server>";
    // The saved position 5000 is out of range, which is what the first check reports.
    project.write("OPC_UA_Server.xml", savedVariables);
    project.write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write>"
                                   "<row Enable=\"Y\" Community_Name=\"private\" Type=\"Int\" Position=\"5\" Bit=\"0\" "
                                   "NumBits=\"8\" Description=\"w\" Conversion=\"None\" Mnemonic=\"\"/>"
                                   "</SNMP_Trap_Write></SNMP_Trap>");
    const ProjectFiles files = ProjectFiles::ofWorkspace();
    // With no unsaved grids, the check reads the saved file.
    QCOMPARE(problemLines(checkConfiguration(files)),
             QStringList{"OPC_UA_Server.xml:1:Position: error: Error row 1!! Position Must be Between 0 and 2000"});

    // The window's grid: row 1 moved onto the write rule's byte, a row 2 of the same name.
    GridModel grid(kOpcUaRowCount, kOpcUaColumnCount);
    setupOpcUaGrid(grid);
    // The grid replaces the saved variables, so the 5000 error goes away. The Int16 at position 4
    // with length 2 covers bytes 4 and 5 and so meets the write rule at byte 5, and row 2 repeats
    // the name a.
    fillGrid(grid, {"Y,Int16,4,2,a,Read/Write,", "Y,Byte,9,1,a,Read Only,"});
    UnsavedGrids unsaved;
    unsaved.variables = &grid;
    const QList<ConfigurationProblem> problems = checkConfiguration(files, unsaved);
    QCOMPARE(problemLines(problems),
             (QStringList{"OPC_UA_Server.xml:2:Name: warning: The name is the name of the enabled variable of row 1 as "
                          "well",
                          "SNMP_Trap.xml:1:SNMP_Trap_Write/Position: warning: The write rule writes byte 5, which the "
                          "Read/Write variable of row 1 of OPC_UA_Server.xml writes as well"}));
    // What a window needs to select the cell.
    QCOMPARE(problems.at(0).part, ConfigurationPart::Variables);
    QCOMPARE(problems.at(0).column, int(kOpcUaNameColumn));
    QCOMPARE(problems.at(1).part, ConfigurationPart::WriteRules);
    QCOMPARE(problems.at(1).column, int(kSnmpWritePositionColumn));
    // Both problems are warnings, so hasErrors is false.
    QVERIFY(!hasErrors(problems));
    // Checking saves nothing.
    QCOMPARE(project.read("OPC_UA_Server.xml"), savedVariables);
}

void TestConfigurationCheck::dataAreaSize_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<QByteArray>("ntpServer");
    QTest::addColumn<QStringList>("expected");
    // The data area: two rule tables of 12288 bytes, the 16-byte header, 16 bytes per variable and the empty
    // text, 28593 bytes for 250 variables; then each name and the NTP text with its zero.
    QTest::newRow("89.9%: 28593 + 250 * 357 = 117843") << 356 << QByteArray() << QStringList{};
    // 357 + 1 = 358 gives 118093 bytes, 90.1% of 131072, past the 90% warning threshold.
    QTest::newRow("90.1%: 28593 + 250 * 358 = 118093")
        << 357 << QByteArray()
        << QStringList{"OPC_UA_Server.xml: warning: The data area of the device takes 118093 of the 131072 bytes it "
                       "holds, 90% or more: a few more variables or longer names will not fit"};
    // 131093 bytes is more than 131072, so the warning turns into an error.
    QTest::newRow("too large: 28593 + 250 * 410 = 131093")
        << 409 << QByteArray()
        << QStringList{"OPC_UA_Server.xml: error: the variables make the data area of the device take 131093 bytes, "
                       "more than the 131072 bytes it holds; shorten the variable names"};
    // 130843 bytes of names and header plus 300 characters and the zero byte make 131144 bytes.
    // The error points at the NTP field, and the 90% warning is not listed alongside it.
    QTest::newRow("NTP text too large: 28593 + 250 * 409 + 301 = 131144")
        << 408 << QByteArray(300, 'n')
        << QStringList{"ParGen.xml:1:NTP_Server_URL: error: the NTP server text of 300 characters makes the data area "
                       "of the device take 131144 bytes, more than the 131072 bytes it holds; shorten it or the "
                       "variable names of OPC_UA_Server.xml"};
}

void TestConfigurationCheck::dataAreaSize()
{
    QFETCH(int, nameLength);
    QFETCH(QByteArray, ntpServer);
    QFETCH(QStringList, expected);
    TempProject project;
    project.write("OPC_UA_Server.xml", variablesWithNames(nameLength));
    // NTP_Poll_Time 60 keeps ParGen.xml otherwise valid, so only size problems remain.
    project.write("ParGen.xml", "<Par_Gen><NTP_Server_URL>" + ntpServer +
                                    "</NTP_Server_URL><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>");
    const QList<ConfigurationProblem> problems = checkConfiguration(ProjectFiles::ofWorkspace());
    QCOMPARE(problemLines(problems), expected);
    // value(0) gives an empty string when there are no problems, so hasErrors has to be false in
    // that case.
    QCOMPARE(hasErrors(problems), expected.value(0).contains(": error: "));
}

QTEST_GUILESS_MAIN(TestConfigurationCheck)
#include "tst_configuration_check.moc"
