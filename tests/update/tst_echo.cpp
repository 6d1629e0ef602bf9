// The platform's echo against the loopback address only; nothing here leaves the machine.

#include "update/EchoClient.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

constexpr quint32 kLoopback = 0x7F000001; // 127.0.0.1

// What one request reported, and whether the report came from inside send.
struct EchoRun
{
    bool reportedInsideSend = false;
    int reports = 0;
    EchoResult result;
};

} // namespace

class TestEcho : public QObject
{
    Q_OBJECT

private slots:
    void loopbackAnswers();
    void cancelledRequestNeverReports();
};

void TestEcho::loopbackAnswers()
{
    std::unique_ptr<EchoClient> echo = makeSystemEchoClient();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EchoRun run;
        bool sending = true;
        QElapsedTimer clock;
        clock.start();
        echo->send(kLoopback, 400, [&](const EchoResult &result) {
            run.reportedInsideSend = sending;
            ++run.reports;
            run.result = result;
        });
        sending = false;
        QTRY_COMPARE_WITH_TIMEOUT(run.reports, 1, 2000);
        if (run.result.noSocket)
            QSKIP(qPrintable("This machine lets no program open an ICMP socket (unprivileged ping disabled and "
                             "no right to raw sockets): " +
                             run.result.error));
        QVERIFY(!run.reportedInsideSend);
        QVERIFY2(run.result.status == EchoResult::Status::Answered, qPrintable(run.result.error));
        // The echo reply carries the 8-byte header and the whole 1024-byte payload back.
        QCOMPARE(run.result.bytesReceived, 1032);
        QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
        // No second report comes for the same request.
        QTest::qWait(50);
        QCOMPARE(run.reports, 1);
    }
}

void TestEcho::cancelledRequestNeverReports()
{
    std::unique_ptr<EchoClient> echo = makeSystemEchoClient();
    int reports = 0;
    echo->send(kLoopback, 100, [&](const EchoResult &) { ++reports; });
    echo->cancel();
    QTest::qWait(250);
    QCOMPARE(reports, 0);
}

QTEST_MAIN(TestEcho)
#include "tst_echo.moc"
