/*
 * Tests the update check in two layers: Conv_Version, which turns a version text into a whole
 * number or -1, and VersionChecker, which asks a server over HTTP and hands a callback whether a
 * newer version exists. Each network case starts its own VersionServer, queues the replies it will
 * give, and points a VersionChecker at server.url() before calling check. The answer arrives later
 * from the event loop, so the cases wait with the QTRY macros. VersionServer records each request
 * head in requests, which the cases count and inspect, while pendingChecks tells how many checks
 * are still unanswered.
 */
#include "dialogs/ProgramVersion.h"
#include "dialogs/VersionChecker.h"
#include "support/VersionServer.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>
#include <optional>

// QtTest runs these private slots in the declared order, with initTestCase first. Each case builds
// its own server and checker, so no state carries from one case to the next.
class TestVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void convVersion_data();
    void convVersion();
    void serverReplies_data();
    void serverReplies();
    void requestAsksForTheProductAndKeepsNoCookies();
    void silentServerCountsAsNoNewerVersion();
    void destroyedCheckerNeverAnswers();
    void pagesOfTheMaker();
};

void TestVersionCheck::initTestCase()
{
    // Runs once, before any case, because QtTest calls initTestCase ahead of the other slots.
    connectWithoutProxy();
}

void TestVersionCheck::convVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // With no blank, the whole text is read: the character before the point and the three after it
    // give 1, 0, 0, 0 = 1000.
    QTest::newRow("program version") << "1.000" << 1000;
    QTest::newRow("reply") << "VER. 1.204" << 1204;
    QTest::newRow("small letters") << "ver. 0.000" << 0;
    QTest::newRow("several blanks after VER.") << "VER.   2.500" << 2500;
    // Only three characters after the point are read, so the fourth decimal 9 is dropped: 1.001
    // becomes 1001.
    QTest::newRow("four decimals: first three count") << "VER. 1.0019" << 1001;
    // Fewer than five characters after the blank cannot fill the fixed positions, so the result is
    // -1.
    QTest::newRow("three characters") << "VER. 1.0" << -1;
    QTest::newRow("four characters") << "VER. 1.00" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("nothing after the blank") << "VER. " << -1;
    // Without a blank the whole text "VER.1.000" is read, and characters 1, 3, 4 and 5 are V, R, .
    // and 1, which are not all digits, so the result is -1.
    QTest::newRow("no blank: the whole text") << "VER.1.000" << -1;
    QTest::newRow("letters") << "VER. a.bcd" << -1;
    // The second character is never checked to be a point. For "12345", characters 1, 3, 4 and 5
    // give 1, 3, 4, 5, which is 1345.
    QTest::newRow("no point: characters 1, 3, 4, 5") << "VER. 12345" << 1345;
}

void TestVersionCheck::convVersion()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    // Compares the number with the row's expected value, where -1 means the text was not accepted.
    QCOMPARE(Conv_Version(text), number);
}

void TestVersionCheck::serverReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("newer");
    // A reply only counts as newer when its number is above this program's 1000; 1001 is the
    // smallest such number.
    QTest::newRow("1.001 is newer") << QByteArray("VER. 1.001") << 200 << true;
    QTest::newRow("1.000 is this version") << QByteArray("VER. 1.000") << 200 << false;
    QTest::newRow("0.000 in small letters: no version known") << QByteArray("ver. 0.000") << 200 << false;
    QTest::newRow("0.000") << QByteArray("VER. 0.000\r\n") << 200 << false;
    // Blanks and the line end around the text, and the small letters, do not stop it from being
    // read: 2.010 gives 2010, which is above 1000.
    QTest::newRow("blanks and line end around") << QByteArray("  ver. 2.010\r\n") << 200 << true;
    QTest::newRow("three-character version: too short") << QByteArray("VER. 9.0") << 200 << false;
    QTest::newRow("empty") << QByteArray() << 200 << false;
    QTest::newRow("not a version") << QByteArray("<html>maintenance</html>") << 200 << false;
    // Any status other than 200 gives false, whatever the body says.
    QTest::newRow("error status") << QByteArray("VER. 9.000") << 500 << false;
    QTest::newRow("not found") << QByteArray("VER. 9.000") << 404 << false;
    QTest::newRow("redirect not followed") << QByteArray("VER. 9.000") << 302 << false;
    // Far beyond any version text: not read.
    QTest::newRow("oversized reply") << QByteArray("VER. 9.000") + QByteArray(100000, ' ') << 200 << false;
}

// The first queued reply is the case's own. The second, "VER. 9.000", would say newer, so a client
// that asked again would change the answer and break the request count at the end.
void TestVersionCheck::serverReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, newer);
    VersionServer server;
    QVERIFY(server.isListening());
    // For 302 a Location header is added, so a client that followed redirects would have somewhere
    // to go and would pick up the second reply.
    server.reply(body, status, status == 302 ? QByteArray("Location: /elsewhere\r\n") : QByteArray());
    server.reply("VER. 9.000");
    VersionChecker checker;
    checker.setServerUrl(server.url());
    // Empty until the callback runs, which tells "no answer yet" apart from an answer of false.
    std::optional<bool> answer;
    checker.check([&answer](bool result) { answer = result; });
    // The request runs while the window goes on.
    QVERIFY(!answer.has_value());
    // Spins the event loop until the callback has set the value or the QTRY time-out runs out.
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, newer);
    // Exactly one request proves that there was no retry and that the redirect was not followed.
    QCOMPARE(server.requests.size(), 1);
    // Once answered, the checker holds nothing in flight.
    QCOMPARE(checker.pendingChecks(), 0);
}

void TestVersionCheck::requestAsksForTheProductAndKeepsNoCookies()
{
    VersionServer server;
    // The first reply sets a cookie. The second request must not send it back.
    server.reply("VER. 1.000", 200, "Set-Cookie: session=abc; Path=/\r\n");
    server.reply("VER. 1.000");
    VersionChecker checker;
    checker.setServerUrl(server.url());
    int answers = 0;
    checker.check([&answers](bool) { ++answers; });
    QTRY_COMPARE(answers, 1);
    // The second check starts only after the first one was answered, so the two requests do not
    // overlap.
    checker.check([&answers](bool) { ++answers; });
    QTRY_COMPARE(answers, 2);
    QCOMPARE(server.requests.size(), 2);
    for (const QByteArray &head : std::as_const(server.requests)) {
        // Checks the request line with its path and query. The "HTTP/1." prefix accepts both 1.0
        // and 1.1.
        QVERIFY2(head.startsWith("GET /home/download/GetversionSW.asp?nomesw=SWQ3210 HTTP/1."), head.constData());
        // Lower-casing the head and looking for the name at the start of a line catches a cookie
        // header in any letter case.
        QVERIFY2(!head.toLower().contains("\r\ncookie:"), head.constData());
    }
}

void TestVersionCheck::silentServerCountsAsNoNewerVersion()
{
    VersionServer server;
    server.neverAnswer();
    VersionChecker checker;
    checker.setServerUrl(server.url());
    // A 300 ms time-out keeps the case short. The answer is due after it, not when the reply
    // comes.
    checker.setTimeout(300);
    std::optional<bool> answer;
    QElapsedTimer clock;
    clock.start();
    checker.check([&answer](bool result) { answer = result; });
    // Waits up to 5 s, far above the 300 ms time-out, so a slow machine does not fail the case.
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 5000);
    QCOMPARE(*answer, false);
    // At least 250 ms shows that the false answer came from the time-out, not from an immediate
    // failure. The 50 ms below 300 leave room for timer slack.
    QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(server.requests.size(), 1);

    // The default time-out is ten seconds.
    QCOMPARE(VersionChecker::kDefaultTimeout, 10000);
}

// The checker goes out of scope while its request is still unanswered. Its callback must then
// never run, since the captured counter would still be read afterwards.
void TestVersionCheck::destroyedCheckerNeverAnswers()
{
    VersionServer server;
    server.neverAnswer();
    int answers = 0;
    {
        VersionChecker checker;
        checker.setServerUrl(server.url());
        checker.setTimeout(100);
        checker.check([&answers](bool) { ++answers; });
        // Waits until the server has the request, so the check is really in flight when the
        // checker is destroyed.
        QTRY_COMPARE(server.requests.size(), 1);
        QCOMPARE(checker.pendingChecks(), 1);
    }
    // Three times the 100 ms time-out: a timer that outlived the checker would have called back by
    // now.
    QTest::qWait(300);
    QCOMPARE(answers, 0);
}

void TestVersionCheck::pagesOfTheMaker()
{
    // Both page addresses are fixed texts and take no input.
    QCOMPARE(homePageUrl(), QString("http://orbiter.example/HOME/default.asp?frompg=SWQ3210"));
    QCOMPARE(downloadPageUrl(), QString("http://orbiter.example/Home/download/download.asp#HDQ3210"));
    VersionChecker checker;
    // A new checker starts with this server address until setServerUrl changes it.
    QCOMPARE(checker.serverUrl(), QUrl("http://orbiter.example"));
}

// Creates a QCoreApplication with no GUI, whose event loop the QTRY waits need. The moc include at
// the end is required because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestVersionCheck)
#include "tst_version_check.moc"
