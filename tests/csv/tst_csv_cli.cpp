// orbiter-cli export and import, run as a script runs them: a table goes out as CSV and comes back
// identical, a refused line is named on the error stream and leaves the project file as it was, and a
// list edited outside the program is taken back and compiles.

#include "opcua/OpcUaServerFile.h"
#include "snmp/SnmpTrapFile.h"
#include "support/CliRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Variables fixture. The first row's Name holds a comma and escaped quotes, and its Mnemonic holds
// an escaped newline (&#10;), so the export has to quote both fields. The second row has a
// lowercase Enable and no Length, ReadWrite or Mnemonic; the expected CSV shows how each of these
// comes out.
const QByteArray kOpcUa = "<OPC_UA_Server><OPC_UA_Server_Variables>"
                          "<row Enable=\"Y\" Type=\"Int16\" Position=\"5\" Length=\"2\" Name=\"Druck, &quot;P1&quot;\" "
                          "ReadWrite=\"Read/Write\" Mnemonic=\"a&#10;b\"/>"
                          "<row Enable=\"y\" Type=\"String\" Position=\"7\" Name=\"\xC3\xA9t\xC3\xA9\"/>"
                          "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->";
// Rules fixture with rows in both tables. The first read rule's Mnemonic holds a semicolon, which
// the comma-separated export still quotes. The second read rule sets only Community_Name and
// Description, so every other field shows its default in the expected read-rules CSV.
const QByteArray kRules = "<SNMP_Trap><SNMP_Trap_Read>"
                          "<row Enable=\"Y\" Community_Name=\"public\" Type=\"int\" On_Change=\"Y\" On_Command=\"N\" "
                          "On_Timer=\"Y\" Time=\"1000\" Position=\"10\" Bit=\"0\" NumBits=\"16\" Description=\"temp\" "
                          "IP_Address=\"192.168.1.125\" Conversion=\"Float * 10\" Mnemonic=\"x;y\"/>"
                          "<row Community_Name=\"private\" Description=\"off\"/>"
                          "</SNMP_Trap_Read><SNMP_Trap_Write>"
                          "<row Enable=\"Y\" Community_Name=\"private\" Type=\"String\" Position=\"3\" Bit=\"0\" "
                          "NumBits=\"4\" Description=\"label\" Conversion=\"None\" Mnemonic=\"\"/>"
                          "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";

// A failed read returns an empty list, not whatever the reader left in variables, so a later
// comparison fails plainly.
QList<OpcUaVariable> variablesOf(const QString &path)
{
    QList<OpcUaVariable> variables;
    return readOpcUaServerFile(path, &variables).ok ? variables : QList<OpcUaVariable>();
}

// A failed read returns a default-constructed SnmpRules in the same way. Callers compare its read
// and write lists.
SnmpRules rulesOf(const QString &path)
{
    SnmpRules rules;
    return readSnmpTrapFile(path, &rules).ok ? rules : SnmpRules();
}

} // namespace

class TestCsvCli : public QObject
{
    Q_OBJECT

private slots:
    void exportShowsTheTableAsTheWindowDoes_data();
    void exportShowsTheTableAsTheWindowDoes();
    void importGivesBackTheExportedTables();
    void refusedLinesWriteNothing();
    void wrongCommandLines_data();
    void wrongCommandLines();
    void editedListOf250VariablesCompiles();
};

// Each row gives the TABLE argument passed to export and the exact bytes expected in the file,
// CRLF line ends included.
void TestCsvCli::exportShowsTheTableAsTheWindowDoes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("csv");

    // Absent attributes take the window's defaults; a variable's Enable is "Y" or "N" as the window saves it.
    QTest::newRow("variables") << "variables"
                               << QByteArray("Enable,Type,Position,Length,Name,ReadWrite,Mnemonic\r\n"
                                             "Y,Int16,5,2,\"Druck, \"\"P1\"\"\",Read/Write,\"a\nb\"\r\n"
                                             "Y,String,7,,\xC3\xA9t\xC3\xA9,,\r\n");
    // The semicolon in the first rule's Mnemonic is quoted. The second rule comes out with Enable
    // Y, the three On_ flags N, Conversion None, and every other field empty.
    QTest::newRow("read rules") << "read-rules"
                                << QByteArray("Enable,Community_Name,Type,On_Change,On_Command,On_Timer,Time,"
                                              "Position,Bit,NumBits,Description,IP_Address,Conversion,Mnemonic\r\n"
                                              "Y,public,int,Y,N,Y,1000,10,0,16,temp,192.168.1.125,Float * 10,"
                                              "\"x;y\"\r\n"
                                              "Y,private,,N,N,N,,,,,off,,None,\r\n");
    // The one write rule has an empty Mnemonic, so its line ends in a bare comma before CRLF.
    QTest::newRow("write rules") << "write-rules"
                                 << QByteArray("Enable,Community_Name,Type,Position,Bit,NumBits,Description,"
                                               "Conversion,Mnemonic\r\n"
                                               "Y,private,String,3,0,4,label,None,\r\n");
}

void TestCsvCli::exportShowsTheTableAsTheWindowDoes()
{
    QFETCH(QString, table);
    QFETCH(QByteArray, csv);
    // Both project files are written for every row, because the TABLE argument alone decides which
    // file and which section the export reads.
    TempProject project;
    project.write("OPC_UA_Server.xml", kOpcUa);
    project.write("SNMP_Trap.xml", kRules);
    const QString file = project.folder + "/out/table.csv";
    // The output folder is created first, so the run always writes into a folder that exists.
    QDir().mkpath(project.folder + "/out");
    // Comparing err before exitCode makes a failing run report its message, not only a bare code.
    const Run run = runCli({"export", project.folder, table, file});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // The bytes must match exactly: the inner quotes are doubled (""P1"") and the newline stays
    // raw inside its quoted field.
    QCOMPARE(readFileBytes(file), csv);
}

// Round trip from one project into a second one. Each table is exported from source and imported
// into target, and the test checks what each import replaces and what it leaves alone.
void TestCsvCli::importGivesBackTheExportedTables()
{
    TempProject source;
    source.write("OPC_UA_Server.xml", kOpcUa);
    source.write("SNMP_Trap.xml", kRules);
    TempProject target;
    // The target's read table must survive an import of the write table, and the other way round.
    const QByteArray otherRules = "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Community_Name=\"keep\" Type=\"Int\" "
                                  "On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" Position=\"1\" Bit=\"0\" "
                                  "NumBits=\"8\" Description=\"kept\" IP_Address=\"\" Conversion=\"None\" "
                                  "Mnemonic=\"\"/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";
    // The target starts with its own single read rule, so the write-rules import can be checked
    // for leaving the read table alone.
    target.write("SNMP_Trap.xml", otherRules);
    // The kept rules are parsed by the same reader the later comparisons use. The size check shows
    // that the fixture itself reads back.
    const SnmpRules kept = rulesOf(target.path("SNMP_Trap.xml"));
    QCOMPARE(kept.read.size(), 1);

    // Each table is exported and then imported straight away. A nonzero export code stops the test
    // before the import runs.
    for (const QString table : {"variables", "write-rules"}) {
        const QString file = source.folder + "/" + table + ".csv";
        QCOMPARE(runCli({"export", source.folder, table, file}).exitCode, 0);
        const Run run = runCli({"import", target.folder, table, file});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
    }
    // Read back, the XML entities become a literal quote and a real newline. The second fixture
    // row's lowercase "y" returns as "Y", as the export wrote it.
    const QList<OpcUaVariable> expectedVariables{
        {"Y", "Int16", "5", "2", "Druck, \"P1\"", "Read/Write", "a\nb"},
        {"Y", "String", "7", "", QString::fromUtf8("\xC3\xA9t\xC3\xA9"), "", ""},
    };
    QCOMPARE(variablesOf(target.path("OPC_UA_Server.xml")), expectedVariables);
    SnmpRules rules = rulesOf(target.path("SNMP_Trap.xml"));
    // Compared as parsed rules, not bytes: the read table is the target's own, and the write table
    // is the source's.
    QCOMPARE(rules.read, kept.read);
    QCOMPARE(rules.write, rulesOf(source.path("SNMP_Trap.xml")).write);

    // Importing the read rules replaces the target's single kept rule with the source's two. The
    // standard output names the row count and the native-separator path of the file it wrote.
    const QString readFile = source.folder + "/read.csv";
    QCOMPARE(runCli({"export", source.folder, "read-rules", readFile}).exitCode, 0);
    const Run run = runCli({"import", target.folder, "read-rules", readFile});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString("Wrote 2 rows into %1\n").arg(QDir::toNativeSeparators(target.path("SNMP_Trap.xml"))));
    rules = rulesOf(target.path("SNMP_Trap.xml"));
    // Fields are listed in SnmpReadRule's initializer order, which matches the CSV columns:
    // "Y,private,,N,N,N,,,,,off,,None,". The export's defaults come back as stored values.
    const SnmpReadRule second{"Y", "private", "", "N", "N", "N", "", "", "", "", "off", "", "None", ""};
    QCOMPARE(rules.read.size(), 2);
    QCOMPARE(rules.read.at(0), rulesOf(source.path("SNMP_Trap.xml")).read.at(0));
    QCOMPARE(rules.read.at(1), second);
    // The write table imported earlier is untouched by the read import.
    QCOMPARE(rules.write, rulesOf(source.path("SNMP_Trap.xml")).write);
}

// Three refusals and one unreadable project file. After each one the project files must keep their
// exact bytes.
void TestCsvCli::refusedLinesWriteNothing()
{
    TempProject project;
    const QString opcUa = project.write("OPC_UA_Server.xml", kOpcUa);
    const QString rules = project.write("SNMP_Trap.xml", kRules);
    // The separator is taken from the header, here a semicolon. The second data row's "int16"
    // differs only in case from the accepted "Int16", so type names are matched case-sensitively.
    // The third data row has one field more than the header.
    const QString csv = project.write("list.csv", "Enable;Type;Position;Name\r\n"
                                                  "Y;Int16;1;a\r\n"
                                                  "Y;int16;2;b\r\n"
                                                  "Y;Byte;3;c;d\r\n");
    // The whole import is refused with exit code 1, even though one row is good.
    Run run = runCli({"import", project.folder, "variables", csv});
    QCOMPARE(run.exitCode, 1);
    const QString shown = QDir::toNativeSeparators(csv);
    QCOMPARE(run.err, QString("%1:3: unknown type \"int16\" (a type is written as the Type list shows it)\n"
                              "%1:4: 5 fields, more than the 4 columns of the header\n"
                              "orbiter-cli: nothing was imported: 2 lines cannot be taken\n")
                          .arg(shown));
    QCOMPARE(run.out, QString());
    // A byte comparison, so even a rewrite with the same rows would fail here.
    QCOMPARE(readFileBytes(opcUa), kOpcUa);

    // A 16-character Description goes one over the 15 allowed for write rules. Only the first
    // message of the error stream is checked.
    const QString longName = project.write("rules.csv", "Community_Name,Description\r\npublic,a234567890123456\r\n");
    run = runCli({"import", project.folder, "write-rules", longName});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(QDir::toNativeSeparators(longName) + ":2: Description is longer than 15 characters\n"),
             qPrintable(run.err));
    QCOMPARE(readFileBytes(rules), kRules);

    // A sparse file of 2 * 1024 * 1024 + 1 = 2097153 bytes, one over the 2097152-byte limit in the
    // message, is refused by its size without being read.
    const QString big = project.folder + "/big.csv";
    QVERIFY(makeSparseFile(big, 2 * 1024 * 1024 + 1));
    run = runCli({"import", project.folder, "write-rules", big});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("orbiter-cli: %1: the file holds 2097153 bytes, more than the 2097152 bytes a CSV file "
                              "may hold; it was not read\n")
                          .arg(QDir::toNativeSeparators(big)));
    QCOMPARE(readFileBytes(rules), kRules);

    // A SNMP_Trap.xml that cannot be read is not replaced: its other table would be lost.
    const QByteArray broken = "<SNMP_Trap><SNMP_Trap_Read>";
    // A truncated XML file. The SNMP_Trap.xml path is the same one `rules` still holds.
    project.write("SNMP_Trap.xml", broken);
    // A valid one-column CSV, so the only failure left is the project file.
    const QString good = project.write("good.csv", "Community_Name\r\npublic\r\n");
    run = runCli({"import", project.folder, "write-rules", good});
    QCOMPARE(run.exitCode, 1);
    // The error names the project file, not the CSV file.
    QVERIFY2(run.err.contains("SNMP_Trap.xml"), qPrintable(run.err));
    // `rules` is the SNMP_Trap.xml path, so this reads the truncated file and expects it
    // unchanged.
    QCOMPARE(readFileBytes(rules), broken);
}

// Exit code 2 marks a bad command line (an unknown table, too few arguments). Code 1 marks a path
// that is missing or unusable. @project and @file are replaced per run by the test.
void TestCsvCli::wrongCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown table") << QStringList{"export", "@project", "rules", "@file"} << 2
                                   << "orbiter-cli: unknown table \"rules\"; TABLE is variables, read-rules or "
                                      "write-rules\n";
    QTest::newRow("missing file") << QStringList{"import", "@project", "variables"} << 2
                                  << "orbiter-cli: wrong number of arguments for import; see orbiter-cli --help\n";
    // place converts only the @project part. The "/none" suffix stays as written in both the
    // argument and the expected message, so the two still match.
    QTest::newRow("no project folder") << QStringList{"export", "@project/none", "variables", "@file"} << 1
                                       << "orbiter-cli: @project/none: no such project folder\n";
    // @file is missing.csv, which no row creates. The text after the path is the system's message
    // for a missing file.
    QTest::newRow("no CSV file") << QStringList{"import", "@project", "variables", "@file"} << 1
                                 << "orbiter-cli: @file: No such file or directory\n";
    // The project folder itself is given as the CSV file.
    QTest::newRow("CSV file is a folder") << QStringList{"import", "@project", "read-rules", "@project"} << 1
                                          << "orbiter-cli: @project: a folder, not a file; it was not read\n";
}

void TestCsvCli::wrongCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    TempProject project;
    project.write("OPC_UA_Server.xml", kOpcUa);
    // This path is never created by the test. It is both the export target and the missing import
    // source.
    const QString file = project.folder + "/missing.csv";
    // Used on the arguments and on the expected error alike, so both carry the same native paths.
    const auto place = [&](QString text) {
        return text.replace("@project", QDir::toNativeSeparators(project.folder))
            .replace("@file", QDir::toNativeSeparators(file));
    };
    for (QString &argument : arguments)
        argument = place(argument);
    const Run run = runCli(arguments);
    QCOMPARE(run.err, place(error));
    QCOMPARE(run.exitCode, exitCode);
    // No row may leave a file at the CSV path, the refused export rows included.
    QVERIFY(!QFile::exists(file));
    // The variables file keeps its fixture bytes after every refused command.
    QCOMPARE(project.read("OPC_UA_Server.xml"), kOpcUa);
}

// 250 variables exported, changed by a script-like edit of their Position column, imported back and built.
void TestCsvCli::editedListOf250VariablesCompiles()
{
    TempProject project;
    QList<OpcUaVariable> variables;
    // Positions step by 4 (0, 4, ..., 996) with Length 4. Each Name holds a semicolon and quotes,
    // odd rows are Read Only, and each Mnemonic is non-ASCII UTF-8, so the export must quote and
    // encode them.
    for (int i = 0; i < 250; ++i)
        variables.append({"Y", "Int32", QString::number(4 * i), "4", QString("Tag_%1; \"%2\"").arg(i).arg(i % 7),
                          i % 2 ? "Read Only" : "Read/Write", QString::fromUtf8("Z\xC3\xA4hler %1").arg(i)});
    // The file is written by the library writer, not taken from a fixture.
    QVERIFY(writeOpcUaServerFile(project.path("OPC_UA_Server.xml"), variables).ok);
    const QString csv = project.folder + "/tags.csv";
    QCOMPARE(runCli({"export", project.folder, "variables", csv}).exitCode, 0);

    // The edit a spreadsheet formula would make: every Position moves up by 1000.
    QString text = QString::fromUtf8(readFileBytes(csv));
    // MultilineOption makes ^ match at each line start, so every data row's Position is captured.
    // The header begins with Enable and does not match.
    static const QRegularExpression position(QStringLiteral("^Y,Int32,(\\d+),"), QRegularExpression::MultilineOption);
    QString edited;
    qsizetype last = 0;
    // Rebuilds the text: everything up to each captured Position is copied, the number plus 1000
    // is written in its place (8 becomes 1008), and copying resumes after the capture.
    for (QRegularExpressionMatchIterator it = position.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        edited += text.mid(last, match.capturedStart(1) - last) + QString::number(match.captured(1).toInt() + 1000);
        last = match.capturedEnd(1);
    }
    edited += text.mid(last);
    // If the pattern matched nothing, the file would be imported unchanged and the checks below
    // would prove nothing.
    QVERIFY(edited != text);
    writeFileBytes(csv, edited.toUtf8());

    const Run imported = runCli({"import", project.folder, "variables", csv});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.exitCode, 0);
    const QList<OpcUaVariable> back = variablesOf(project.path("OPC_UA_Server.xml"));
    QCOMPARE(back.size(), 250);
    // Every variable must come back equal apart from Position, which is now 1000 + 4 * i, for
    // example 1996 when i is 249.
    for (int i = 0; i < 250; ++i) {
        OpcUaVariable expected = variables.at(i);
        expected.position = QString::number(1000 + 4 * i);
        QCOMPARE(back.at(i), expected);
    }
    // The imported project must then build without errors and produce bin/bank2.bin.
    const Run built = runCli({"build", project.folder});
    QCOMPARE(built.err, QString());
    QCOMPARE(built.exitCode, 0);
    QVERIFY(QFile::exists(project.path("bin/bank2.bin")));
}

QTEST_GUILESS_MAIN(TestCsvCli)
#include "tst_csv_cli.moc"
