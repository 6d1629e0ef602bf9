// Files made to crash, stall or exhaust the program, fed to orbiter-cli as a script would: each is refused
// with one line that names the file and says why, within a second and 200 MB, and the largest files the
// program still accepts are read as quickly.

#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

constexpr qint64 kMostMilliseconds = 1000;
constexpr long kMostKilobytes = 200 * 1024;

struct Measured
{
    bool finished = false; // ended by itself, neither killed nor crashed
    int exitCode = -1;
    QString out;
    QString err;
    qint64 milliseconds = 0;
};

// Runs orbiter-cli; one that is still busy after 20 s is killed and counts as stalled.
Measured runMeasured(const QStringList &arguments)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(ORBITER_CLI_PATH), arguments);
    Measured run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.milliseconds = clock.elapsed();
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The peak memory of the largest child this test has waited for, in kilobytes.
long childPeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// Time and memory are measured only where the build is not slowed down by sanitizers.
void verifyWithinBounds(const Measured &run)
{
#ifdef ORBITER_SANITIZED
    Q_UNUSED(run);
#else
    qInfo("%lld ms, peak of the children so far %ld kB", run.milliseconds, childPeakKilobytes());
    QVERIFY2(run.milliseconds <= kMostMilliseconds, qPrintable(QStringLiteral("%1 ms").arg(run.milliseconds)));
    QVERIFY2(childPeakKilobytes() <= kMostKilobytes, qPrintable(QStringLiteral("%1 kB").arg(childPeakKilobytes())));
#endif
}

QByteArray repeated(const QByteArray &unit, int count)
{
    QByteArray bytes;
    bytes.reserve(unit.size() * count);
    for (int i = 0; i < count; ++i)
        bytes += unit;
    return bytes;
}

// A file's content: a head, a part repeated count times and a tail, written piece by piece. The test
// process must stay small: a child starts with the peak memory of its parent and is measured from there.
struct Content
{
    QByteArray head;
    QByteArray part;
    int count = 0;
    QByteArray tail;
};

Content nested(const QByteArray &root, int levels)
{
    return {"<" + root + ">" + repeated("<a>", levels), QByteArray(), 0, repeated("</a>", levels) + "</" + root + ">"};
}

const QByteArray kVariableRow = "<row Enable=\"Y\" Type=\"Int16\" Position=\"5\" Length=\"2\" Name=\"abcd\" "
                                "ReadWrite=\"Read/Write\" Mnemonic=\"m\"/>";
const QByteArray kReadRuleRow = "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"Y\" "
                                "On_Command=\"N\" On_Timer=\"Y\" Time=\"1000\" Position=\"10\" Bit=\"0\" "
                                "NumBits=\"16\" Description=\"temp\" IP_Address=\"192.168.1.125\" "
                                "Conversion=\"Float * 10\" Mnemonic=\"\"/>";
const QByteArray kVariablesHead = "<OPC_UA_Server><OPC_UA_Server_Variables>";
const QByteArray kVariablesTail = "</OPC_UA_Server_Variables></OPC_UA_Server>";
const QByteArray kReadRulesHead = "<SNMP_Trap><SNMP_Trap_Read>";
const QByteArray kReadRulesTail = "</SNMP_Trap_Read></SNMP_Trap>";
constexpr int kFiftyMegabytes = 50 * 1024 * 1024;

// One element with the given number of attributes, named a0, a1, ...
QByteArray rowWithAttributes(int count)
{
    QByteArray row = "<row";
    for (int i = 0; i < count; ++i)
        row += " a" + QByteArray::number(i) + "=\"\"";
    return row + "/>";
}

bool writeContent(const QString &path, const Content &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.head) != content.head.size())
        return false;
    for (int i = 0; i < content.count; ++i) {
        if (file.write(content.part) != content.part.size())
            return false;
    }
    return file.write(content.tail) == content.tail.size();
}

} // namespace

Q_DECLARE_METATYPE(Content)

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void buildRefuses_data();
    void buildRefuses();
    void dumpRefuses_data();
    void dumpRefuses();
    void largestAcceptedFilesAreReadQuickly();
};

void TestHostileFiles::buildRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Content>("content");
    QTest::addColumn<QString>("kind"); // "file", "fifo" or "folder" in the file's place
    QTest::addColumn<QString>("message");

    QTest::newRow("ParGen.xml nested 55,000 levels (400 KB)")
        << "ParGen.xml" << nested("Par_Gen", 55000) << "file"
        << "ParGen\\.xml: line 1: elements are nested deeper than 16 levels; the file was not read$";
    QTest::newRow("OPC_UA_Server.xml nested 100,000 levels (700 KB)")
        << "OPC_UA_Server.xml" << nested("OPC_UA_Server", 100000) << "file"
        << "OPC_UA_Server\\.xml: line 1: elements are nested deeper than 16 levels; the file was not read$";
    QTest::newRow("SNMP_Trap.xml nested 100,000 levels, one per line")
        << "SNMP_Trap.xml"
        << Content{"<SNMP_Trap>" + repeated("\n<a>", 100000), QByteArray(), 0,
                   repeated("</a>", 100000) + "</SNMP_Trap>"}
        << "file"
        << "SNMP_Trap\\.xml: line 17: elements are nested deeper than 16 levels; the file was not read$";
    QTest::newRow("OPC_UA_Server.xml of 50 MB")
        << "OPC_UA_Server.xml"
        << Content{kVariablesHead, kVariableRow, kFiftyMegabytes / int(kVariableRow.size()), kVariablesTail} << "file"
        << "OPC_UA_Server\\.xml: the file holds \\d+ bytes, more than the 2097152 bytes a project file may hold; it "
           "was not read$";
    QTest::newRow("SNMP_Trap.xml of 50 MB")
        << "SNMP_Trap.xml"
        << Content{kReadRulesHead, kReadRuleRow, kFiftyMegabytes / int(kReadRuleRow.size()), kReadRulesTail} << "file"
        << "SNMP_Trap\\.xml: the file holds \\d+ bytes, more than the 2097152 bytes a project file may hold; it was "
           "not read$";
    QTest::newRow("a row with 50,000 attributes")
        << "OPC_UA_Server.xml" << Content{kVariablesHead + rowWithAttributes(50000), QByteArray(), 0, kVariablesTail}
        << "file"
        << "OPC_UA_Server\\.xml: line 1: an element has more than 32 attributes; the file was not read$";
    QTest::newRow("SNMP_Trap.xml declaring attributes of its own")
        << "SNMP_Trap.xml"
        << Content{"<!DOCTYPE SNMP_Trap [<!ATTLIST row a CDATA \"x\" b CDATA \"y\">]>\n" + kReadRulesHead, kReadRuleRow,
                   1, kReadRulesTail}
        << "file"
        << "SNMP_Trap\\.xml: line 1: a document type with declarations of its own, which the program never writes; "
           "the file was not read$";
    QTest::newRow("ParGen.xml a pipe") << "ParGen.xml" << Content() << "fifo"
                                       << "ParGen\\.xml: not a regular file; it was not read$";
    QTest::newRow("SNMP_Trap.xml a folder") << "SNMP_Trap.xml" << Content() << "folder"
                                            << "SNMP_Trap\\.xml: a folder, not a file; it was not read$";
}

void TestHostileFiles::buildRefuses()
{
    QFETCH(QString, file);
    QFETCH(Content, content);
    QFETCH(QString, kind);
    QFETCH(QString, message);

    TempProject project;
    const QString path = project.path(file);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(writeContent(path, content));

    const Measured run = runMeasured({QStringLiteral("build"), project.folder});
    QVERIFY2(run.finished, "orbiter-cli crashed or stalled");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    const QString expected = QStringLiteral("^orbiter-cli: ") +
                             QRegularExpression::escape(QDir::toNativeSeparators(project.folder + QLatin1Char('/'))) +
                             message;
    QVERIFY2(QRegularExpression(expected).match(run.err.trimmed()).hasMatch(), qPrintable(run.err));
    QVERIFY(!QFile::exists(project.path(QStringLiteral("bin/bank1.bin"))));
    verifyWithinBounds(run);
}

void TestHostileFiles::dumpRefuses_data()
{
    QTest::addColumn<QString>("path"); // "@" stands for a fresh folder
    QTest::addColumn<qint64>("size");  // of a file made at the path; -1 for none
    QTest::addColumn<QString>("message");

    QTest::newRow("an endless device") << "/dev/zero" << qint64(-1)
                                       << "/dev/zero: not a regular file; it was not read$";
    QTest::newRow("a file of 1 GB") << "@/big.bin" << qint64(1024) * 1024 * 1024
                                    << "big\\.bin: the file holds 1073741824 bytes, more than the 131072 bytes a "
                                       "device image may hold; it was not read$";
    QTest::newRow("a folder") << "@" << qint64(-1) << ": a folder, not a file; it was not read$";
}

void TestHostileFiles::dumpRefuses()
{
    QFETCH(QString, path);
    QFETCH(qint64, size);
    QFETCH(QString, message);

    QTemporaryDir folder;
    path.replace(QLatin1Char('@'), folder.path());
    if (size >= 0)
        QVERIFY(makeSparseFile(path, size));
    const Measured run = runMeasured({QStringLiteral("dump"), path});
    QVERIFY2(run.finished, "orbiter-cli crashed or stalled");
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(QRegularExpression(message).match(run.err.trimmed()).hasMatch(), qPrintable(run.err));
    verifyWithinBounds(run);
}

void TestHostileFiles::largestAcceptedFilesAreReadQuickly()
{
    // Each file just below the bounds: as large as a project file may be, every row with as many attributes
    // and as deep as allowed. All three are read; the NTP text makes the data area too large, which is the
    // one thing refused.
    constexpr int kRoom = 2 * 1024 * 1024 - 1000;
    const QByteArray wideRow = rowWithAttributes(32);
    const QByteArray deepRow = repeated("<a>", 13) + kVariableRow + repeated("</a>", 13);
    TempProject project;
    QVERIFY(writeContent(project.path(QStringLiteral("OPC_UA_Server.xml")),
                         {kVariablesHead, wideRow, kRoom / int(wideRow.size()), kVariablesTail}));
    QVERIFY(writeContent(project.path(QStringLiteral("SNMP_Trap.xml")),
                         {kReadRulesHead, kReadRuleRow, kRoom / int(kReadRuleRow.size()), kReadRulesTail}));
    QVERIFY(writeContent(project.path(QStringLiteral("ParGen.xml")),
                         {"<Par_Gen>" + deepRow + "<NTP_Server_URL>", "n", kRoom, "</NTP_Server_URL></Par_Gen>"}));

    const Measured run = runMeasured({QStringLiteral("build"), project.folder});
    QVERIFY2(run.finished, "orbiter-cli crashed or stalled");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("ParGen.xml: the NTP server text of 2096152 characters")),
             qPrintable(run.err));
    verifyWithinBounds(run);
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
