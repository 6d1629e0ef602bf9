// Time of one image build and one MIB write for the largest configuration the windows can save:
// 256 enabled read and 256 enabled write rules, 250 variables with long names and an NTP server text.
// The build is set beside one bare stream-reader pass over the same three files: reading them is the
// least any build must do, and the build should take at most twice that.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_image (QtTest prints the time per iteration).

#include "common/Workspace.h"
#include "image/ImageBuilder.h"
#include "snmp/MibWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <vector>

class BenchImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildImages();
    void bareXmlPass();
    void buildBesideBareXmlPass();
    void buildAndWriteImages();
    void writeMib();

private:
    void write(const QString &name, const QString &text);
    qint64 readEveryToken() const;

    QTemporaryDir m_dir;
    ProjectFiles m_files;
};

void BenchImage::write(const QString &name, const QString &text)
{
    QFile file(m_dir.path() + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

void BenchImage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("bin")));
    m_files = ProjectFiles::inFolder(m_dir.path());

    write(QStringLiteral("ParGen.xml"),
          QStringLiteral("<Par_Gen><NTP_Server_URL>ntp.example.org</NTP_Server_URL><NTP_Poll_Time>3600</NTP_Poll_Time>"
                         "<SNMP_Agent_VERSION3>1</SNMP_Agent_VERSION3><SNMP_Agent_VER3_SECURITY_LEVEL>Authority Privacy"
                         "</SNMP_Agent_VER3_SECURITY_LEVEL></Par_Gen><!--SW_VERSION = 1.000-->"));

    QString variables;
    for (int i = 0; i < 250; ++i) {
        // Long names: 400 characters each, as long as the data area allows for 250 of them.
        const QString name =
            QStringLiteral("variable%1_").arg(i, 3, 10, QLatin1Char('0')).leftJustified(400, QLatin1Char('x'));
        variables += QStringLiteral("<row Enable=\"Y\" Type=\"Int32\" Position=\"%1\" Length=\"4\" Name=\"%2\" "
                                    "ReadWrite=\"Read/Write\" Mnemonic=\"\"/>")
                         .arg(i * 4)
                         .arg(name);
    }
    write(QStringLiteral("OPC_UA_Server.xml"),
          QStringLiteral("<OPC_UA_Server><OPC_UA_Server_Variables>%1</OPC_UA_Server_Variables></OPC_UA_Server>"
                         "<!--SW_VERSION = 1.000-->")
              .arg(variables));

    QString readRows;
    QString writeRows;
    for (int i = 0; i < 256; ++i) {
        readRows +=
            QStringLiteral("<row Enable=\"Y\" Community_Name=\"public\" Type=\"%1\" On_Change=\"Y\" On_Command=\"N\" "
                           "On_Timer=\"Y\" Time=\"1000\" Position=\"%2\" Bit=\"0\" NumBits=\"16\" Description=\"r%3\" "
                           "IP_Address=\"192.168.1.125\" Conversion=\"Float * 10\" Mnemonic=\"\"/>")
                .arg(i % 2 ? QStringLiteral("Int") : QStringLiteral("String"))
                .arg(i * 4)
                .arg(i);
        writeRows +=
            QStringLiteral("<row Enable=\"Y\" Community_Name=\"private\" Type=\"Int\" Position=\"%1\" Bit=\"0\" "
                           "NumBits=\"16\" Description=\"w%2\" Conversion=\"None\" Mnemonic=\"\"/>")
                .arg(i * 4)
                .arg(i);
    }
    write(
        QStringLiteral("SNMP_Trap.xml"),
        QStringLiteral("<SNMP_Trap><SNMP_Trap_Read>%1</SNMP_Trap_Read><SNMP_Trap_Write>%2</SNMP_Trap_Write></SNMP_Trap>"
                       "<!--SW_VERSION = 1.000-->")
            .arg(readRows, writeRows));

    ImageBuilder builder;
    const FileResult result = builder.build(m_files);
    QVERIFY2(result.ok, qPrintable(result.error));
    qInfo("data area of the largest configuration: %lld bytes", qlonglong(builder.dataArea().size()));
}

void BenchImage::buildImages()
{
    ImageBuilder builder;
    QBENCHMARK
    {
        const FileResult result = builder.build(m_files);
        QVERIFY(result.ok);
    }
}

// Reads every token of the three project files and nothing else; gives the number of tokens.
qint64 BenchImage::readEveryToken() const
{
    qint64 tokens = 0;
    for (const QString &path : {m_files.parGenPath, m_files.opcUaServerPath, m_files.snmpTrapPath}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
        if (xml.hasError())
            return -1;
    }
    return tokens;
}

void BenchImage::bareXmlPass()
{
    QBENCHMARK
    {
        QVERIFY(readEveryToken() > 0);
    }
}

// Both in one run, interleaved so that the machine's load falls on both alike; the median of each.
void BenchImage::buildBesideBareXmlPass()
{
    constexpr int kRuns = 301;
    ImageBuilder builder;
    std::vector<qint64> buildTimes;
    std::vector<qint64> passTimes;
    QElapsedTimer timer;
    for (int run = 0; run < kRuns; ++run) {
        timer.start();
        QVERIFY(builder.build(m_files).ok);
        buildTimes.push_back(timer.nsecsElapsed());
        timer.start();
        QVERIFY(readEveryToken() > 0);
        passTimes.push_back(timer.nsecsElapsed());
    }
    const auto median = [](std::vector<qint64> &times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    const double build = median(buildTimes) / 1e6;
    const double pass = median(passTimes) / 1e6;
    qInfo("build %.3f ms, bare XML pass %.3f ms, ratio %.2f (goal: at most 2)", build, pass, build / pass);
    if (build > 2 * pass)
        qWarning("the build takes more than twice the bare pass over its files");
}

void BenchImage::buildAndWriteImages()
{
    ImageBuilder builder;
    QBENCHMARK
    {
        QVERIFY(builder.build(m_files).ok);
        QVERIFY(builder.write(m_files.binFolder).ok);
    }
}

void BenchImage::writeMib()
{
    const QString file = m_dir.path() + QStringLiteral("/agent.mib");
    QBENCHMARK
    {
        SnmpMibObjects objects;
        QVERIFY(Read_SNMP_Objects(m_files.snmpTrapPath, &objects).ok);
        QVERIFY(Write_MIB_File(file, objects).ok);
    }
}

QTEST_GUILESS_MAIN(BenchImage)
#include "bench_image.moc"
