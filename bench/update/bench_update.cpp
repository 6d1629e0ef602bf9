// Time from a click on Update to the launch of the update tool, against 127.0.0.1 with the platform's echo:
// the two answered echo attempts of the reachability test, remembering the address and writing
// Ethernet_Update.xml. The goal is 50 ms. The tool itself is not started; its launch is where the clock stops.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_update

#include "common/Workspace.h"
#include "language/StringTable.h"
#include "update/UpdateWindow.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <vector>

class BenchUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clickToLaunch();

private:
    void write(const QString &relativePath, const QByteArray &bytes);

    QTemporaryDir m_dir;
};

void BenchUpdate::write(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(relativePath);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void BenchUpdate::initTestCase()
{
    QVERIFY(m_dir.isValid());
    stringTable().fillBuiltInTexts();
    Workspace &ws = workspace();
    ws.setProgramFolder(m_dir.path());
    ws.configurationName = QStringLiteral("Bench");
    ws.projectFolder = ws.configurationFolder(ws.configurationName);
    ws.lastIpAddress = QStringLiteral("127.0.0.1");
    write(QStringLiteral("MASTER/SimQ3210.sim"), QByteArray(262144, '\x11'));
    write(QStringLiteral("PROJECTS/Bench/bin/bank1.bin"), QByteArray(2048, '\0'));
    write(QStringLiteral("PROJECTS/Bench/bin/bank2.bin"), QByteArray(65536, '\0'));
}

void BenchUpdate::clickToLaunch()
{
    QElapsedTimer clock;
    qint64 launchedAfter = -1;
    TFBoot window([&](const QString &, const QString &, bool) {
        launchedAfter = clock.elapsed();
        return ProgramRun{};
    });
    window.FormShow();
    // Only the loopback address is ever tried.
    window.E_IP1->setText(QStringLiteral("127"));
    window.E_IP2->setText(QStringLiteral("0"));
    window.E_IP3->setText(QStringLiteral("0"));
    window.E_IP4->setText(QStringLiteral("1"));

    constexpr int kRuns = 25;
    std::vector<qint64> times;
    for (int run = 0; run < kRuns; ++run) {
        launchedAfter = -1;
        clock.start();
        window.Btn_UpdateClick();
        if (launchedAfter < 0 && window.ping_res == 0)
            QSKIP("No ICMP socket can be opened on this machine (unprivileged ping disabled and not root)");
        QVERIFY2(launchedAfter >= 0, "the update tool was not launched");
        times.push_back(launchedAfter);
    }
    std::sort(times.begin(), times.end());
    const qint64 median = times[times.size() / 2];
    qInfo("click to launch against 127.0.0.1 over %d runs: fastest %lld ms, median %lld ms, slowest %lld ms "
          "(goal: within 50 ms)",
          kRuns, times.front(), median, times.back());
    QVERIFY2(median <= 50, qPrintable(QStringLiteral("median %1 ms").arg(median)));
}

QTEST_MAIN(BenchUpdate)
#include "bench_update.moc"
