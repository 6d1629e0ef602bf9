// orbiter-cli, run as a script runs it: the files it writes are those of the program's own steps, the
// dump shows what the device gets, and every failure is one line with a non-zero exit status.

#include "common/Workspace.h"
#include "image/ImageBuilder.h"
#include "snmp/MibWriter.h"
#include "support/CliRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

const char kParGen[] =
    "<Par_Gen><OPC_UA_Server_IP1>10</OPC_UA_Server_IP1><OPC_UA_Server_EN_DNS>1</OPC_UA_Server_EN_DNS>"
    "<OPC_UA_Server_Port>4841</OPC_UA_Server_Port><NTP_Server_URL>pool</NTP_Server_URL>"
    "<NTP_Poll_Time>3600</NTP_Poll_Time><SNMP_Agent_GAT1>192</SNMP_Agent_GAT1><SNMP_Agent_EN_GAT>1</SNMP_Agent_EN_GAT>"
    "<SNMP_Agent_Name_of_Station>station</SNMP_Agent_Name_of_Station><SNMP_Agent_Contact>  </SNMP_Agent_Contact>"
    "<SNMP_Agent_VERSION1>1</SNMP_Agent_VERSION1><SNMP_Agent_VERSION3>1</SNMP_Agent_VERSION3>"
    "<SNMP_Agent_VER3_USER>operator</SNMP_Agent_VER3_USER>"
    "<SNMP_Agent_VER3_SECURITY_LEVEL>Authority Privacy</SNMP_Agent_VER3_SECURITY_LEVEL>"
    "<SNMP_Agent_VER3_AUTHORITY>authpass</SNMP_Agent_VER3_AUTHORITY>"
    "<SNMP_Agent_VER3_AUTHORITY_MODE>SHA</SNMP_Agent_VER3_AUTHORITY_MODE>"
    "<SNMP_Agent_VER3_PRIVACY>privpass</SNMP_Agent_VER3_PRIVACY>"
    "<SNMP_Agent_VER3_PRIVACY_MODE>AES</SNMP_Agent_VER3_PRIVACY_MODE></Par_Gen><!--SW_VERSION = 1.000-->";
// Three rows, the second disabled. The data area dump therefore counts 2 variables, and the Float
// row becomes variable 2.
const char kOpcUa[] =
    "<OPC_UA_Server><OPC_UA_Server_Variables>"
    "<row Enable=\"Y\" Type=\"Int16\" Position=\"5\" Length=\"2\" Name=\"abcd\" ReadWrite=\"Read/Write\" "
    "Mnemonic=\"\"/>"
    "<row Enable=\"N\" Type=\"Byte\" Position=\"1\" Length=\"1\" Name=\"\" ReadWrite=\"Read Only\" Mnemonic=\"\"/>"
    "<row Enable=\"Y\" Type=\"Float\" Position=\"7\" Length=\"4\" Name=\"\" ReadWrite=\"Read Only\" Mnemonic=\"\"/>"
    "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->";
// One enabled and one disabled read rule, plus one write rule. Both dumped tables report 1 entry
// in use.
const char kRules[] = "<SNMP_Trap><SNMP_Trap_Read>"
                      "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"Y\" On_Command=\"N\" "
                      "On_Timer=\"Y\" Time=\"1000\" "
                      "Position=\"10\" Bit=\"0\" NumBits=\"16\" Description=\"temp\" IP_Address=\"192.168.1.125\" "
                      "Conversion=\"Float * 10\" Mnemonic=\"\"/>"
                      "<row Enable=\"N\" Community_Name=\"public\" Type=\"Int\" Description=\"off\"/>"
                      "</SNMP_Trap_Read><SNMP_Trap_Write>"
                      "<row Enable=\"Y\" Community_Name=\"private\" Type=\"String\" Position=\"3\" Bit=\"0\" "
                      "NumBits=\"4\" Description=\"label\" "
                      "Conversion=\"None\" Mnemonic=\"\"/>"
                      "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";

// The configuration "Test" with all three project files, open in the workspace.
struct Project : TempProject
{
    // Every test builds its own project, so no test sees files written by another.
    Project()
    {
        write(QStringLiteral("ParGen.xml"), kParGen);
        write(QStringLiteral("OPC_UA_Server.xml"), kOpcUa);
        write(QStringLiteral("SNMP_Trap.xml"), kRules);
    }
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void buildWritesWhatUpdateDeviceWrites();
    void mibWritesWhatTheMibStepWrites();
    void dumpParameterBlock();
    void dumpDataArea();
    void dumpReportsWrongChecksum();
    void help();
    void failures_data();
    void failures();
};

void TestCli::buildWritesWhatUpdateDeviceWrites()
{
    Project project;
    // The program's own steps run first, and their images are the reference the command-line build
    // must reproduce byte for byte.
    QVERIFY(Build_Images().ok);
    QVERIFY(Write_Images().ok);
    const QByteArray bank1 = readFileBytes(project.path("bin/bank1.bin"));
    const QByteArray bank2 = readFileBytes(project.path("bin/bank2.bin"));
    QCOMPARE(bank1.size(), 2048);
    QCOMPARE(bank2.size(), 24635);
    // A missing bin folder is created.
    QVERIFY(QDir(project.path("bin")).removeRecursively());

    // The folder's bin was just removed, so this build must create it again before writing both
    // images.
    const Run run = runCli({QStringLiteral("build"), project.folder});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    // The output names each file with its size; on failure the whole output is printed.
    QVERIFY2(run.out.contains(QStringLiteral("bank1.bin (2048 bytes)")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("bank2.bin (24635 bytes)")), qPrintable(run.out));
    QCOMPARE(readFileBytes(project.path("bin/bank1.bin")), bank1);
    QCOMPARE(readFileBytes(project.path("bin/bank2.bin")), bank2);
}

void TestCli::mibWritesWhatTheMibStepWrites()
{
    Project project;
    const QString stepFile = project.folder + QStringLiteral("/step.mib");
    // The fake dialog answers with stepFile, so the program's MIB step writes there for comparison
    // with the file the command writes.
    FakeSaveDialog dialog(stepFile);
    RecordingPrompt prompt;
    QCOMPARE(Create_SNMP_MIB(dialog), MibOutcome::Written);

    const QString cliFile = project.folder + QStringLiteral("/cli.mib");
    const Run run = runCli({QStringLiteral("mib"), project.folder, cliFile});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QByteArray mib = readFileBytes(cliFile);
    // The enabled read rule "temp" must appear as a read-only integer object.
    QVERIFY(mib.contains("temp OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only"));
    QCOMPARE(mib, readFileBytes(stepFile));
}

void TestCli::dumpParameterBlock()
{
    Project project;
    QCOMPARE(runCli({QStringLiteral("build"), project.folder}).exitCode, 0);
    const Run run = runCli({QStringLiteral("dump"), project.path("bin/bank1.bin")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    // Each entry is a regular expression, hence the escaped dots and brackets. " +" allows any
    // padding before a value, and the order of the lines is not checked.
    const QStringList expected = {
        "Parameter block \\(bank1\\.bin\\), 2048 bytes, loaded at 0x07000\n",
        "Default gateway: +192\\.168\\.0\\.1\n",
        "Name of station: +\"station\"",
        "Contact: +\"  \"",
        "Agent flags: +0x2B5 VERSION1 VERSION3 AUTHENTICATION PRIVACY SHA AES\n",
        "SNMPv3 user: +\"operator\"",
        "SNMPv3 authentication pass phrase: +\"authpass\"",
        "SNMPv3 privacy pass phrase: +\"privpass\"",
        "IP address: +10\\.168\\.0\\.10\n",
        "Default gateway: +255\\.255\\.255\\.255 \\(no gateway\\)",
        "DNS server: +8\\.8\\.8\\.8\n",
        "SNMP read rules: +1, table at 0x98000",
        "SNMP write rules: +1, table at 0x9B000",
        "OPC UA area address: +0x9E000",
        "Reserved bytes: +as the format sets them",
        "Checksum 0x[0-9A-F]{8}: verified",
    };
    for (const QString &pattern : expected)
        QVERIFY2(QRegularExpression(pattern).match(run.out).hasMatch(), qPrintable(pattern + "\n" + run.out));
}

void TestCli::dumpDataArea()
{
    Project project;
    QCOMPARE(runCli({QStringLiteral("build"), project.folder}).exitCode, 0);
    const Run run = runCli({QStringLiteral("dump"), project.path("bin/bank2.bin")});
    QCOMPARE(run.exitCode, 0);
    // Unlike the parameter block patterns, these are plain strings. Each must equal a whole output
    // line, so spacing matters exactly.
    const QStringList expected = {
        "Data area (bank2.bin), 24635 bytes, loaded at 0x98000",
        "SNMP read table at 0x98000: 1 entries in use",
        "  Rule 1 at 0x98000: description \"temp\", community \"public\", integer, position 10, start bit 0, size 16 "
        "bits, conversion Float * 10, traps on change + on timer, period 1000 ms, destination 192.168.1.125",
        "SNMP write table at 0x9B000: 1 entries in use",
        "  Rule 1 at 0x9B000: description \"label\", community \"private\", string, position 3, start bit 0, size 32 "
        "bits, conversion None",
        "  Port: 4841",
        "  Variables: 2, table at 0x9E010",
        "  NTP server: \"pool\" at 0x9E031",
        "  NTP poll time: 3600 s",
        "  Variable 1 at 0x9E010: name \"abcd\" at 0x9E036, type Int16 (3), position 5, length 2, read/write",
        "  Variable 2 at 0x9E020: name \"\" at 0x9E030, type Float (9), position 7, length 4, read only",
    };
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    for (const QString &line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line + "\n" + run.out));
}

void TestCli::dumpReportsWrongChecksum()
{
    Project project;
    QCOMPARE(runCli({QStringLiteral("build"), project.folder}).exitCode, 0);
    QByteArray block = readFileBytes(project.path("bin/bank1.bin"));
    // One byte is raised by one, wrapping within char. The stored checksum no longer matches, but
    // the fields must still be printed.
    block[0x050] = char(block.at(0x050) + 1);
    project.write("bin/bank1.bin", block);

    const Run run = runCli({QStringLiteral("dump"), project.path("bin/bank1.bin")});
    // A wrong checksum gives exit status 1 after the full dump. Exactly one line goes to the error
    // stream.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.contains(QStringLiteral("Name of station:")));
    QVERIFY(run.out.contains(QStringLiteral(": WRONG, the bytes add up to 0x")));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(run.err.contains(QStringLiteral("bank1.bin: the checksum is wrong")), qPrintable(run.err));
}

void TestCli::help()
{
    const Run run = runCli({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("Usage: orbiter-cli COMMAND")));
    for (const char *command : {"  build PROJECT_FOLDER", "  mib PROJECT_FOLDER FILE", "  dump FILE"})
        QVERIFY2(run.out.contains(QLatin1String(command)), command);
}

void TestCli::failures_data()
{
    // The message column is a regular expression searched for in the error stream. Usage errors
    // expect status 2, and failures of the work itself expect 1.
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the project folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("no command") << QStringList() << 2 << "no command given";
    QTest::newRow("unknown command") << QStringList{"make"} << 2 << "unknown command \"make\"";
    QTest::newRow("build without folder") << QStringList{"build"} << 2 << "wrong number of arguments for build";
    QTest::newRow("mib without file") << QStringList{"mib", "@"} << 2 << "wrong number of arguments for mib";
    QTest::newRow("no such folder") << QStringList{"build", "@/nothing"} << 1 << "nothing: no such project folder";
    QTest::newRow("malformed project file")
        << QStringList{"build", "@/broken"} << 1 << "ParGen.xml: line 1, column \\d+: ";
    // The "$" requires nothing after the message except its closing newline.
    QTest::newRow("bin a plain file")
        << QStringList{"build", "@/plainbin"} << 1
        << "plainbin/bin: a file, not a folder; bank1\\.bin and bank2\\.bin were not written$";
    QTest::newRow("MIB in a missing folder") << QStringList{"mib", "@", "@/none/x.mib"} << 1 << "x\\.mib";
    QTest::newRow("dump of a missing file") << QStringList{"dump", "@/none.bin"} << 1 << "none\\.bin: ";
    QTest::newRow("dump of a file of another size")
        << QStringList{"dump", "@/ParGen.xml"} << 1 << "is neither a parameter block \\(2048 bytes\\) nor a data area";
}

void TestCli::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    Project project;
    // Fixtures for every row are made each time: "broken" has an unparsable ParGen.xml and an
    // empty bin, and "plainbin" has bin as an ordinary file.
    QDir().mkpath(project.folder + QStringLiteral("/broken/bin"));
    project.write("broken/ParGen.xml", "<Par_Gen><x></Par_Gen>");
    project.write("plainbin/bin", "plain");
    for (QString &argument : arguments)
        argument.replace(QLatin1Char('@'), project.folder);

    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // A failure prints nothing on standard output. Its error is one line, prefixed with the tool's
    // name.
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith(QStringLiteral("orbiter-cli: ")), qPrintable(run.err));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(QRegularExpression(message).match(run.err).hasMatch(), qPrintable(run.err));
    // The broken project must get no image, even though its bin folder exists.
    QVERIFY(!QFile::exists(project.folder + QStringLiteral("/broken/bin/bank1.bin")));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
