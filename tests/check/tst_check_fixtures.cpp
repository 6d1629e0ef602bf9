// orbiter-cli check on every configuration of tests/check/fixtures: each folder holds its project files,
// expected.txt with the lines the check must print and expected-exit with its exit status. A new folder
// is checked without a line of code.

#include "support/CliRun.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// ORBITER_SOURCE_DIR is joined to the literal at compile time, so the fixtures are read from the
// source tree.
const QString kFixtures = QStringLiteral(ORBITER_SOURCE_DIR "/tests/check/fixtures");

// Returns the UTF-8 text of the file, or an empty string if it cannot be opened. A missing
// expected.txt therefore stands for empty output.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestCheckFixtures : public QObject
{
    Q_OBJECT

private slots:
    void everyFixtureGivesItsExpectation_data();
    void everyFixtureGivesItsExpectation();
    void wrongCommandLines_data();
    void wrongCommandLines();
};

void TestCheckFixtures::everyFixtureGivesItsExpectation_data()
{
    QTest::addColumn<QString>("folder");
    // Sorting by name gives the rows a stable order, and each row takes its folder's name as its
    // tag.
    const QStringList names = QDir(kFixtures).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // A fixture folder that went missing must not pass unseen.
    QVERIFY2(names.size() >= 4, qPrintable(names.join(QLatin1Char(' '))));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << kFixtures + QLatin1Char('/') + name;
}

void TestCheckFixtures::everyFixtureGivesItsExpectation()
{
    QFETCH(QString, folder);
    const QString expected = fileText(folder + QStringLiteral("/expected.txt"));
    bool exitNumber = false;
    // trimmed lets the file end in a newline. toInt leaves exitNumber false for empty or
    // non-numeric text, and the check below then fails.
    const int expectedExit = fileText(folder + QStringLiteral("/expected-exit")).trimmed().toInt(&exitNumber);
    QVERIFY2(exitNumber, "expected-exit holds no exit status");

    const Run run = runCli({QStringLiteral("check"), folder});
    // Nothing may go to stderr for any fixture, even one whose expected exit status is not zero.
    QCOMPARE(run.err, QString());
    // Comparing the output as lists of lines makes a mismatch show up line by line rather than as
    // one long string.
    QCOMPARE(run.out.split(QLatin1Char('\n')), expected.split(QLatin1Char('\n')));
    QCOMPARE(run.exitCode, expectedExit);
}

void TestCheckFixtures::wrongCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // A wrong number of arguments exits with 2. A missing folder, or one without project files,
    // exits with 1.
    QTest::newRow("no folder") << QStringList{"check"} << 2
                               << "orbiter-cli: wrong number of arguments for check; see orbiter-cli --help\n";
    QTest::newRow("two folders") << QStringList{"check", kFixtures + "/clean", kFixtures + "/clean"} << 2
                                 << "orbiter-cli: wrong number of arguments for check; see orbiter-cli --help\n";
    QTest::newRow("no such folder") << QStringList{"check", kFixtures + "/none"} << 1
                                    << "orbiter-cli: " + QDir::toNativeSeparators(kFixtures + "/none") +
                                           ": no such project folder\n";
    // The fixtures folder itself holds only subfolders, so none of the three project files is
    // found there.
    QTest::newRow("folder without project files")
        << QStringList{"check", kFixtures} << 1
        << "orbiter-cli: " + QDir::toNativeSeparators(kFixtures) +
               ": holds none of ParGen.xml, OPC_UA_Server.xml and SNMP_Trap.xml; there is no configuration to check\n";
}

void TestCheckFixtures::wrongCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Every message about the command line goes to stderr, and stdout stays empty.
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, message);
}

QTEST_GUILESS_MAIN(TestCheckFixtures)
#include "tst_check_fixtures.moc"
