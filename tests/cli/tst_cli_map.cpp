// `orbiter-cli map`, run as a script runs it: the map of the configuration's two project files as text, and
// every failure one line on the error stream with its exit status.

#include "support/CliRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtTest>

namespace {

// Two variables on byte 5, a read rule reading the first, a write rule on bits 2 to 3 of byte 5 under the
// Read/Write variable, and a string write rule past the end.
const char kVariables[] =
    "<OPC_UA_Server><OPC_UA_Server_Variables>"
    "<row Enable=\"Y\" Type=\"Int16\" Position=\"4\" Length=\"2\" Name=\"Drehzahl_\xC3\xBC\" ReadWrite=\"Read/Write\" "
    "Mnemonic=\"\"/>"
    "<row Enable=\"N\" Type=\"Byte\" Position=\"1\" Length=\"1\" Name=\"off\" ReadWrite=\"Read Only\" Mnemonic=\"\"/>"
    "<row Enable=\"Y\" Type=\"Float\" Position=\"5\" Length=\"4\" Name=\"level\" ReadWrite=\"Read Only\" "
    "Mnemonic=\"\"/>"
    "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->";
// The read rule covers byte 4, bits 0 to 7. The string write rule starts at 1995 and is expected
// in the map as 1995-2002, past the last byte, 1999.
const char kRules[] = "<SNMP_Trap><SNMP_Trap_Read>"
                      "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"N\" On_Command=\"N\" "
                      "On_Timer=\"N\" Time=\"\" Position=\"4\" Bit=\"0\" NumBits=\"8\" Description=\"speed\" "
                      "IP_Address=\"\" Conversion=\"None\" Mnemonic=\"\"/>"
                      "</SNMP_Trap_Read><SNMP_Trap_Write>"
                      "<row Enable=\"Y\" Community_Name=\"private\" Type=\"Int\" Position=\"5\" Bit=\"2\" "
                      "NumBits=\"2\" Description=\"mode\" Conversion=\"None\" Mnemonic=\"\"/>"
                      "<row Enable=\"Y\" Community_Name=\"private\" Type=\"String\" Position=\"1995\" Bit=\"0\" "
                      "NumBits=\"8\" Description=\"label\" Conversion=\"None\" Mnemonic=\"\"/>"
                      "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";

} // namespace

class TestCliMap : public QObject
{
    Q_OBJECT

private slots:
    void mapOfTheProject();
    void mapOfAnEmptyProject();
    void helpNamesTheCommand();
    void failures_data();
    void failures();
};

// The whole output is compared exactly. The disabled variable "off" is left out, yet the numbering
// keeps its row, so "level" stays variable 3. Variable 1 covers bytes 4-5 and variable 3 covers
// bytes 5-8, which gives the shared byte 5. The Read/Write variable 1 together with write rule
// "mode" gives the two writers on byte 5. Read rule "speed" on byte 4 gives the link. The
// non-ASCII name must come back intact as UTF-8.
void TestCliMap::mapOfTheProject()
{
    TempProject project;
    project.write("OPC_UA_Server.xml", kVariables);
    project.write("SNMP_Trap.xml", kRules);
    const Run run = runCli({"map", project.folder});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QString::fromUtf8("Exchange memory: bytes 0 to 1999\n"
                               "Used bytes:\n"
                               "  4-5  OPC UA variable 1 \"Drehzahl_\xC3\xBC\"\n"
                               "  4  SNMP read rule 1 \"speed\"\n"
                               "  5-8  OPC UA variable 3 \"level\"\n"
                               "  5  SNMP write rule 1 \"mode\", bits 2 to 3\n"
                               "Collisions:\n"
                               "  5  Two OPC UA variables share a byte: OPC UA variable 1 "
                               "\"Drehzahl_\xC3\xBC\", OPC UA variable 3 \"level\"\n"
                               "  5  Two writers on a byte: an SNMP write rule and a Read/Write OPC UA "
                               "variable: OPC UA variable 1 \"Drehzahl_\xC3\xBC\", SNMP write rule 1 "
                               "\"mode\"\n"
                               "Links:\n"
                               "  4  SNMP read rule 1 \"speed\" reads OPC UA variable 1 \"Drehzahl_\xC3\xBC\"\n"
                               "Outside the memory:\n"
                               "  SNMP write rule 2 \"label\": 1995-2002\n"));
}

// A new configuration has no variable or rule file yet: its map is empty.
void TestCliMap::mapOfAnEmptyProject()
{
    // The folder holds no project file at all, and the command still succeeds, printing "none" in
    // each section.
    TempProject project;
    const Run run = runCli({"map", project.folder});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString("Exchange memory: bytes 0 to 1999\n"
                              "Used bytes:\n  none\n"
                              "Collisions:\n  none\n"
                              "Links:\n  none\n"
                              "Outside the memory:\n  none\n"));
}

void TestCliMap::helpNamesTheCommand()
{
    const Run run = runCli({"--help"});
    QCOMPARE(run.exitCode, 0);
    // The help line is matched with its exact padding.
    QVERIFY2(run.out.contains("\n  map PROJECT_FOLDER        print the exchange memory map"), qPrintable(run.out));
}

void TestCliMap::failures_data()
{
    // The "two folders" row fails on the argument count alone, before any folder is looked at.
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the PROJECTS folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("no folder") << QStringList{"map"} << 2 << "wrong number of arguments for map";
    QTest::newRow("two folders") << QStringList{"map", "@/Test", "@/Test"} << 2 << "wrong number of arguments for map";
    QTest::newRow("no such folder") << QStringList{"map", "@/nothing"} << 1 << "nothing: no such project folder";
    QTest::newRow("unreadable variables")
        << QStringList{"map", "@/badvariables"} << 1 << "badvariables/OPC_UA_Server\\.xml: line 1, column \\d+: ";
    QTest::newRow("unreadable rules") << QStringList{"map", "@/badrules"} << 1
                                      << "badrules/SNMP_Trap\\.xml: line 2, column \\d+: ";
}

void TestCliMap::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    TempProject project;
    project.write("OPC_UA_Server.xml", kVariables);
    project.write("SNMP_Trap.xml", kRules);
    // The writes after each open fill the folders that the rows name: "badvariables" with
    // unparsable variables, and "badrules" with valid variables but broken rules.
    project.open("badvariables");
    project.write("OPC_UA_Server.xml", "<OPC_UA_Server><row");
    project.open("badrules");
    project.write("OPC_UA_Server.xml", kVariables);
    project.write("SNMP_Trap.xml", "<SNMP_Trap>\n<SNMP_Trap_Read><row");
    // The parent of the project folder, so "@/badrules" and the others name folders beside it.
    const QString projects = QFileInfo(project.folder).absolutePath();
    for (QString &argument : arguments)
        argument.replace("@", projects);

    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith("orbiter-cli: ") && run.err.count('\n') == 1, qPrintable(run.err));
    // Separators are made forward slashes, so the "/" in the patterns also matches paths printed
    // with backslashes.
    QVERIFY2(QRegularExpression(message).match(QDir::fromNativeSeparators(run.err)).hasMatch(), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCliMap)
#include "tst_cli_map.moc"
