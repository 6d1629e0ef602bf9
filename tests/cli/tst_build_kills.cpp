// Builds killed at random moments, as a crash or a power cut would end them: the update tool must find
// in bin either the previous pair of images or the new one, never one of each and never a file cut
// short, and the next build must leave nothing behind.

#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <algorithm>

namespace {

// Number of builds to kill. Each kill writes the other configuration from the one before, since
// `previous` and `next` swap with the parity of the loop counter.
constexpr int kKills = 200;

// The two images read back from bin and compared as one unit. A mix of an old bank1.bin with a new
// bank2.bin, or the reverse, then equals neither of the two known pairs.
struct ImagePair
{
    QByteArray parameterBlock;
    QByteArray dataArea;
    bool operator==(const ImagePair &other) const
    {
        return parameterBlock == other.parameterBlock && dataArea == other.dataArea;
    }
};

// Two configurations whose images differ in both files, the data area near its largest so that writing
// it takes a while.
QByteArray parGen(const QByteArray &station)
{
    return "<Par_Gen><SNMP_Agent_Name_of_Station>" + station + "</SNMP_Agent_Name_of_Station></Par_Gen>";
}

QByteArray variables(char letter)
{
    QByteArray rows;
    // 250 rows, each with a 400-character name made of a single letter. The letter chosen per
    // configuration makes every name, and so the data area, differ between the two.
    for (int i = 0; i < 250; ++i)
        rows += "<row Enable=\"Y\" Type=\"Byte\" Name=\"" + QByteArray(400, letter) + "\"/>";
    return "<OPC_UA_Server><OPC_UA_Server_Variables>" + rows + "</OPC_UA_Server_Variables></OPC_UA_Server>";
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestBuildKills : public QObject
{
    Q_OBJECT

private slots:
    void killedBuildsNeverMixThePair();

private:
    // Configuration 0 writes "first" and 'a'; any other value writes "second" and 'b'.
    void useConfiguration(int which);
    ImagePair readPair() const;
    // True only if the tool ends within 60 s, by a normal exit with code 0. The elapsed time is
    // stored even when the build fails.
    bool build(qint64 *milliseconds = nullptr) const;

    // One project folder serves every build, so each build finds the bin left by the one before.
    TempProject m_project;
};

void TestBuildKills::useConfiguration(int which)
{
    m_project.write(QStringLiteral("ParGen.xml"), parGen(which == 0 ? "first" : "second"));
    m_project.write(QStringLiteral("OPC_UA_Server.xml"), variables(which == 0 ? 'a' : 'b'));
}

ImagePair TestBuildKills::readPair() const
{
    return {m_project.read(QStringLiteral("bin/bank1.bin")), m_project.read(QStringLiteral("bin/bank2.bin"))};
}

bool TestBuildKills::build(qint64 *milliseconds) const
{
    QElapsedTimer clock;
    // The clock starts before the process does, so the time includes the tool's start-up. This
    // matches the kills, whose delays also count from the start.
    clock.start();
    QProcess process;
    process.start(QStringLiteral(ORBITER_CLI_PATH), {QStringLiteral("build"), m_project.folder});
    const bool built =
        process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (milliseconds)
        *milliseconds = clock.elapsed();
    return built;
}

void TestBuildKills::killedBuildsNeverMixThePair()
{
    const QStringList projectEntries{"OPC_UA_Server.xml", "ParGen.xml", "bin"};
    const QStringList pairEntries{"bank1.bin", "bank2.bin"};
    // Indexed by configuration number: pairs[0] holds the images of configuration 0.
    ImagePair pairs[2];
    QList<qint64> durations;
    // Four complete builds, alternating the configurations, give four timings. Each slot of pairs
    // ends up with the images of the second build of its configuration, and bin is left holding
    // configuration 1.
    for (int round = 0; round < 4; ++round) {
        useConfiguration(round % 2);
        qint64 milliseconds = 0;
        QVERIFY(build(&milliseconds));
        durations << milliseconds;
        pairs[round % 2] = readPair();
    }
    // Both files must differ between the configurations. Otherwise a pair mixing old and new files
    // would equal a known pair and go unnoticed.
    QVERIFY(!(pairs[0].parameterBlock == pairs[1].parameterBlock) && !(pairs[0].dataArea == pairs[1].dataArea));
    QCOMPARE(pairs[0].dataArea.size(), 128843);
    // After sorting, at(2) is the third shortest of the four times. Multiplying milliseconds by
    // 1200 gives microseconds at 1.2 times that build; for example, 500 ms gives a latest kill at
    // 600000 us.
    std::sort(durations.begin(), durations.end());
    // The kills fall anywhere from the start of the process to a little after a build would have ended.
    const qint64 latestKillMicroseconds = durations.at(2) * 1200;

    // The seed comes from the global generator but drives a local one, so a failing run can be
    // replayed. The seed appears in every failure message and in the summary.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int oldPairs = 0;
    int newPairs = 0;
    int leftovers = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int previous = kill % 2;
        const int next = 1 - previous;
        useConfiguration(next);
        QProcess process;
        process.start(QStringLiteral(ORBITER_CLI_PATH), {QStringLiteral("build"), m_project.folder});
        // Waiting for the start makes the random delay count from a running process, not from the
        // call to start.
        QVERIFY(process.waitForStarted());
        QThread::usleep(random.bounded(latestKillMicroseconds));
        // The process ends at once, with no chance to finish or tidy its writes, as a crash or
        // power cut would end it.
        process.kill();
        // The process must be gone before bin is inspected, or its files could still be changing.
        QVERIFY(process.waitForFinished());

        const QString where = QStringLiteral("kill %1 of seed %2").arg(kill).arg(seed);
        // bin must hold exactly the two images. A partly written or temporary file inside it fails
        // here.
        QVERIFY2(entries(m_project.path(QStringLiteral("bin"))) == pairEntries, qPrintable(where));
        const ImagePair found = readPair();
        QVERIFY2(found == pairs[previous] || found == pairs[next],
                 qPrintable(where + QStringLiteral(": a mixed pair")));
        ++(found == pairs[previous] ? oldPairs : newPairs);
        if (entries(m_project.folder) != projectEntries)
            ++leftovers;

        // A full build after the kill must succeed and produce the new pair, whatever the kill
        // left behind.
        QVERIFY2(build(), qPrintable(where));
        QVERIFY2(readPair() == pairs[next], qPrintable(where));
        QVERIFY2(entries(m_project.folder) == projectEntries, qPrintable(where + QStringLiteral(": a leftover")));
        QVERIFY2(entries(m_project.path(QStringLiteral("bin"))) == pairEntries, qPrintable(where));
    }
    qInfo("%d kills (seed %u, up to %lld us after the start): %d left the previous pair, %d the new one; %d left a "
          "swap folder that the next build cleared",
          kKills, seed, latestKillMicroseconds, oldPairs, newPairs, leftovers);
}

QTEST_GUILESS_MAIN(TestBuildKills)
#include "tst_build_kills.moc"
