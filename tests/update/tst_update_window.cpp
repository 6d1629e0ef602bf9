#include "app/MainWindow.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "support/TestSupport.h"
#include "update/UpdateWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

#ifdef Q_OS_WIN
// This is the name the window launches from the program folder. The launch path is checked against
// it, and installStandInTool copies under it.
const QString kToolName = "Ethernet_Update.exe";
#else
const QString kToolName = "Ethernet_Update";
#endif

// An answer that brings back 1032 bytes, the size the real loopback echo test expects.
EchoResult answered()
{
    return {EchoResult::Status::Answered, 1032, false, {}};
}

// FakeEcho holds a NotAnswered entry back for the request's full time-out before reporting it.
EchoResult silent()
{
    return {EchoResult::Status::NotAnswered, 0, false, {}};
}

// noSocket marks a computer where no echo socket can be opened. The window then shows a message of
// its own with this reason on a second line, as failedTestMessages checks.
EchoResult failed(const QString &reason = "Network is unreachable", bool noSocket = false)
{
    return {EchoResult::Status::Failed, 0, noSocket, reason};
}

// An echo layer that answers from a script, one entry per request, the last one repeating. A silent entry
// reports after the request's time-out, as a real echo does; every report comes through the event loop.
// It keeps every address it was asked to reach, so a test can tell that nothing was sent.
class FakeEcho : public EchoClient
{
public:
    explicit FakeEcho(QList<EchoResult> script) : m_script(std::move(script)) {}

    // Each call records the address, starts a new request in the base class and takes the next
    // script entry. The last entry is kept and reused, so a script of {answered()} answers every
    // request.
    void send(quint32 address, int timeoutMs, Report report) override
    {
        sent << address;
        startRequest(std::move(report));
        const EchoResult answer = m_script.size() > 1 ? m_script.takeFirst() : m_script.first();
        // A delay of 0 still goes through the event loop, so no report ever arrives while send is
        // still running; a silent entry waits the whole timeoutMs.
        const int delay = answer.status == EchoResult::Status::NotAnswered ? timeoutMs : 0;
        QTimer::singleShot(delay, Qt::PreciseTimer, this, [this, answer, request = currentRequest()] {
            // The report is given only if currentRequest() still returns the request that was
            // captured when send was called.
            if (request == currentRequest())
                reportRequest(answer);
        });
    }

    void cancel() override { dropRequest(); }

    // Every address passed to send, repeats included, in order. Tests compare its length with the
    // number of attempts they expect.
    QList<quint32> sent;

private:
    QList<EchoResult> m_script;
};

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every paint event through to the widget; the filter only counts.
        return false;
    }
};

QStringList editTexts(const TFBoot &window)
{
    return {window.E_IP1->text(), window.E_IP2->text(), window.E_IP3->text(), window.E_IP4->text()};
}

void typeAddress(TFBoot &window, const QStringList &parts)
{
    // parts.value gives an empty text for a missing part, so a shorter list clears the remaining
    // edits.
    window.E_IP1->setText(parts.value(0));
    window.E_IP2->setText(parts.value(1));
    window.E_IP3->setText(parts.value(2));
    window.E_IP4->setText(parts.value(3));
}

// The files an update hands to the tool: the firmware, and images the stand-in tool takes (2048 zero bytes
// are a parameter block whose checksum, the sum of the other bytes, is 0).
void writeUpdateFiles(const TempProject &project)
{
    project.program().writeFile("MASTER/SimQ3210.sim", "firmware image");
    project.write("bin/bank1.bin", QByteArray(2048, '\0'));
    project.write("bin/bank2.bin", QByteArray(4096, '\x5A'));
}

// The stand-in update tool, copied into the program folder under the update tool's name.
bool installStandInTool(const TempProgramFolder &folder)
{
    // QFile::copy does not overwrite, so this returns false if a file of that name is already in
    // the folder.
    return QFile::copy(STANDIN_UPDATE_TOOL, folder.path() + "/" + kToolName);
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The update window of the tests: the tool started for real with the given wait limit, every launch kept.
struct UpdateWindowFixture
{
    // Each launch is recorded as the name, the parameter and "hidden" or "shown", then run for
    // real. waitLimit is in milliseconds; toolRunningPastTheLimit passes 1000, which the warning
    // shows as "1 s".
    explicit UpdateWindowFixture(QList<EchoResult> script = {answered()}, int waitLimit = 30000)
        : window([this, waitLimit](const QString &NomeSW, const QString &Parameter, bool tipo) {
              launches << QStringList{NomeSW, Parameter, tipo ? "hidden" : "shown"};
              return runProgramAndWait(NomeSW, Parameter, tipo, waitLimit, &window);
          })
    {
        // The window takes the fake through a unique_ptr. echo keeps a plain pointer only so tests
        // can read sent while the window owns it.
        auto fake = std::make_unique<FakeEcho>(std::move(script));
        echo = fake.get();
        window.setEchoClient(std::move(fake));
        // FormShow loads the remembered address, option and read back into the controls. The
        // fixture calls it once so every test starts from the opening state.
        window.FormShow();
    }

    TFBoot window;
    FakeEcho *echo = nullptr;
    QList<QStringList> launches;
};

// Tests hold no pointer to the progress window FProgramWait, so they find it among the shown
// top-level widgets by its object name.
QWidget *visibleTopLevel(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

class TestUpdateWindow : public QObject
{
    Q_OBJECT

private slots:
    void openingWithoutSettings();
    void rememberedValuesAtOpening_data();
    void rememberedValuesAtOpening();
    void dotRule_data();
    void dotRule();
    void pingTiming_data();
    void pingTiming();
    void failedTestMessages_data();
    void failedTestMessages();
    void silentDeviceWhileTheWindowPaints();
    void addressThatIsNoNumberIsNeverSent_data();
    void addressThatIsNoNumberIsNeverSent();
    void successRemembersWritesAndLaunches();
    void missingFileStopsBeforeLaunch_data();
    void missingFileStopsBeforeLaunch();
    void toolRunsWhileTheWindowPaints();
    void toolThatIsMissing();
    void toolThatExitsWithThree();
    void toolRunningPastTheLimit();
    void updateAgainstLoopback_data();
    void updateAgainstLoopback();
    void languageChangeReachesTheUpdateWindow();
    void screenshot();
};

void TestUpdateWindow::openingWithoutSettings()
{
    TempProgramFolder folder;
    UpdateWindowFixture f;
    TFBoot &w = f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(editTexts(w), (QStringList{"192", "168", "2", "205"}));
    QCOMPARE(w.CB_Update_Options->currentIndex(), 0);
    QCOMPARE(w.CB_Update_Options->currentText(), QString("Firmware + Configuration"));
    QVERIFY(w.CB_Update_Option_Read_Back->isChecked());
    QCOMPARE(QApplication::focusWidget(), w.E_IP1);

    // The four shown panels stack without gaps: 69 + 49 + 72 + 40 = 230, the window's height. The
    // search and serial panels stay hidden.
    QCOMPARE(w.size(), QSize(449, 230));
    QCOMPARE(w.findChild<QWidget *>("P_Title")->geometry(), QRect(0, 0, 449, 69));
    QCOMPARE(w.findChild<QWidget *>("P_IP_Address")->geometry(), QRect(0, 69, 449, 49));
    QCOMPARE(w.findChild<QWidget *>("P_Options")->geometry(), QRect(0, 118, 449, 72));
    QCOMPARE(w.findChild<QWidget *>("P_Button")->geometry(), QRect(0, 190, 449, 40));
    QVERIFY(!w.findChild<QWidget *>("P_Eth_Search")->isVisible());
    QVERIFY(!w.findChild<QWidget *>("P_Serial")->isVisible());

    QCOMPARE(w.windowTitle(), QString("Update Device by Ethernet (UDP)"));
    QCOMPARE(w.findChild<QLabel *>("L_SW_Code")->text(), QString("SWQ3210"));
    QCOMPARE(w.findChild<QLabel *>("L_SW_Desc")->text(), QString("Update Device Using the Ethernet Port"));
    QCOMPARE(w.findChild<QLabel *>("L_IP_Address")->text(), QString("Insert the IP Address of Device"));
    QCOMPARE(w.findChild<QLabel *>("L_Update_Option")->text(), QString("Select Update Options"));
    QCOMPARE(w.E_IP3->toolTip(), QString("Insert third byte of IP Address"));
    QCOMPARE(w.E_IP4->accessibleName(), QString("Insert fourth byte of IP Address"));
    QStringList items;
    for (int i = 0; i < w.CB_Update_Options->count(); ++i)
        items << w.CB_Update_Options->itemText(i);
    QCOMPARE(items, (QStringList{"Firmware + Configuration", "Firmware", "Configuration"}));
    QCOMPARE(w.CB_Update_Options->toolTip(), QString("Select the operation to do in update"));
    QCOMPARE(w.CB_Update_Option_Read_Back->text(), QString("Read Back"));
    QCOMPARE(w.Btn_Cancel->text(), QString("Cancel"));
    QCOMPARE(w.Btn_Cancel->toolTip(), QString("Exit without to do the Update"));
    QCOMPARE(w.Btn_Update->text(), QString("Execute Update Firmware"));
    QCOMPARE(w.Btn_Update->toolTip(), QString("Start the update of Device"));

    // Cancel closes the window with a Rejected result.
    w.Btn_Cancel->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

void TestUpdateWindow::rememberedValuesAtOpening_data()
{
    // A remembered address is split at its dots and each part is trimmed, so " 10 . 1.2.3" fills
    // 10, 1, 2 and 3. Anything other than four parts of 0 to 255 leaves the edits as they were,
    // here 7.7.7.7. The option and the read back flag are restored in every row.
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QStringList>("edits");
    const QStringList before{"7", "7", "7", "7"};
    QTest::newRow("accepted") << "10.0.0.1" << QStringList{"10", "0", "0", "1"};
    QTest::newRow("blanks around the parts") << " 10 . 1.2.3" << QStringList{"10", "1", "2", "3"};
    QTest::newRow("three parts") << "10.0.0" << before;
    QTest::newRow("part above 255") << "10.0.0.256" << before;
    QTest::newRow("a name") << "device.example.com" << before;
    QTest::newRow("empty") << "" << before;
}

void TestUpdateWindow::rememberedValuesAtOpening()
{
    QFETCH(QString, remembered);
    QFETCH(QStringList, edits);
    TempProgramFolder folder;
    UpdateWindowFixture f;
    // The edits are filled before FormShow so that a refused address can be seen to leave them
    // untouched.
    typeAddress(f.window, {"7", "7", "7", "7"});
    workspace().lastIpAddress = remembered;
    workspace().updateOption = 2;
    workspace().readBack = false;
    f.window.FormShow();
    QCOMPARE(editTexts(f.window), edits);
    QCOMPARE(f.window.CB_Update_Options->currentText(), QString("Configuration"));
    QVERIFY(!f.window.CB_Update_Option_Read_Back->isChecked());
}

void TestUpdateWindow::dotRule_data()
{
    // A dot typed into an edit moves focus to the next edit and is not kept as text. In E_IP4
    // focus stays where it is.
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("focusAfterDot");
    QTest::newRow("E_IP1") << 0 << 1;
    QTest::newRow("E_IP2") << 1 << 2;
    QTest::newRow("E_IP3") << 2 << 3;
    QTest::newRow("E_IP4") << 3 << 3;
}

void TestUpdateWindow::dotRule()
{
    QFETCH(int, edit);
    QFETCH(int, focusAfterDot);
    TempProgramFolder folder;
    UpdateWindowFixture f;
    TFBoot &w = f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *edits[] = {w.E_IP1, w.E_IP2, w.E_IP3, w.E_IP4};
    typeAddress(w, {"1", "2", "3", "4"});
    edits[edit]->setFocus();
    // The cursor goes to the end so the typed "5" is appended, as in "1" becoming "15" in E_IP1.
    edits[edit]->end(false);
    QTest::keyClicks(edits[edit], "5.");
    QCOMPARE(QApplication::focusWidget(), edits[focusAfterDot]);
    QStringList expected{"1", "2", "3", "4"};
    expected[edit] += "5";
    QCOMPARE(editTexts(w), expected);
}

void TestUpdateWindow::pingTiming_data()
{
    QTest::addColumn<QList<EchoResult>>("script");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<int>("pingRes");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("fastestMs");
    QTest::addColumn<int>("slowestMs");
    // Each attempt ends with one 10 ms step of the wait.
    QTest::newRow("answers at once") << QList<EchoResult>{answered()} << true << 1 << 2 << 18 << 200;
    QTest::newRow("one silent attempt between two answers")
        << QList<EchoResult>{answered(), silent(), answered()} << true << 1 << 3 << 425 << 700;
    QTest::newRow("error at once") << QList<EchoResult>{failed()} << false << 0 << 1 << 0 << 150;
    QTest::newRow("error after an answer") << QList<EchoResult>{answered(), failed()} << false << 1 << 2 << 8 << 150;
    QTest::newRow("error after a silent attempt")
        << QList<EchoResult>{silent(), failed()} << false << 2 << 2 << 405 << 700;
}

void TestUpdateWindow::pingTiming()
{
    QFETCH(QList<EchoResult>, script);
    QFETCH(bool, reached);
    QFETCH(int, pingRes);
    QFETCH(int, attempts);
    QFETCH(int, fastestMs);
    QFETCH(int, slowestMs);
    TempProgramFolder folder;
    UpdateWindowFixture f(script);
    typeAddress(f.window, {"127", "0", "0", "1"});
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(f.window.Send_Ping(), reached);
    const qint64 took = clock.elapsed();
    QCOMPARE(f.window.ping_res, pingRes);
    QCOMPARE(f.echo->sent, QList<quint32>(attempts, 0x7F000001));
    QVERIFY2(took >= fastestMs && took <= slowestMs, qPrintable(QString::number(took)));
}

void TestUpdateWindow::failedTestMessages_data()
{
    QTest::addColumn<QList<EchoResult>>("script");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("echo error") << QList<EchoResult>{failed()} << int(PromptKind::Error)
                                << "Error!!! Check the Ip Address";
    QTest::newRow("echo error after a silent attempt")
        << QList<EchoResult>{silent(), failed()} << int(PromptKind::Warning) << "Device Not Found!";
    QTest::newRow("no echo socket on this computer")
        << QList<EchoResult>{failed("ICMP datagram socket: Permission denied; raw ICMP socket: Operation not permitted",
                                    true)}
        << int(PromptKind::Error)
        << "The device cannot be tested: this computer does not let the configurator send ping (ICMP echo) "
           "requests.\nICMP datagram socket: Permission denied; raw ICMP socket: Operation not permitted";
}

void TestUpdateWindow::failedTestMessages()
{
    QFETCH(QList<EchoResult>, script);
    QFETCH(int, kind);
    QFETCH(QString, text);
    TempProject project;
    writeUpdateFiles(project);
    RecordingPrompt prompt;
    UpdateWindowFixture f(script);
    typeAddress(f.window, {"127", "0", "0", "2"});
    // Option 1 without read back is chosen so the test can show below that neither was remembered.
    f.window.CB_Update_Options->setCurrentIndex(1);
    f.window.CB_Update_Option_Read_Back->setChecked(false);
    f.window.Btn_Update->click();
    QCOMPARE(prompt.texts(), QStringList{text});
    QCOMPARE(int(prompt.messages.first().kind), kind);
    // Nothing is remembered, written or launched after a failed test.
    QCOMPARE(workspace().lastIpAddress, QString("192.168.2.205"));
    QCOMPARE(workspace().updateOption, 0);
    QVERIFY(workspace().readBack);
    QVERIFY(!QFileInfo::exists(project.program().path() + "/Ethernet_Update.xml"));
    QVERIFY(f.launches.isEmpty());
    QVERIFY(f.window.Btn_Update->isEnabled());
}

void TestUpdateWindow::silentDeviceWhileTheWindowPaints()
{
    TempProject project;
    writeUpdateFiles(project);
    RecordingPrompt prompt;
    UpdateWindowFixture f({silent()});
    TFBoot &w = f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    typeAddress(w, {"127", "0", "0", "3"});
    PaintCounter counter(&w);
    int checks = 0;
    int disabledChecks = 0;
    QTimer poke;
    poke.setInterval(100);
    bool stayedOpen = false;
    // This timer can fire only while the click keeps the event loop running, so checks and paints
    // both measure that. Every tick also checks that Update and the first edit stay disabled.
    connect(&poke, &QTimer::timeout, &w, [&] {
        // Neither Cancel nor the close box ends the window while the test runs; it ends by itself.
        if (checks == 0) {
            w.reject();
            stayedOpen = w.isVisible();
        }
        ++checks;
        if (!w.Btn_Update->isEnabled() && !w.E_IP1->isEnabled())
            ++disabledChecks;
        w.update();
    });
    poke.start();
    QElapsedTimer clock;
    clock.start();
    // The click returns only once the whole test of the device is over.
    w.Btn_Update->click();
    const qint64 took = clock.elapsed();
    poke.stop();

    QCOMPARE(prompt.texts(), QStringList{"Device Not Found!"});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Warning);
    // About 410 ms per attempt, and none starts after 5000 ms: 13 attempts.
    QCOMPARE(f.echo->sent.size(), 13);
    QVERIFY2(took > 5000 && took < 6500, qPrintable(QString::number(took)));
    // The window went on painting while it waited, with the address and the buttons locked.
    QVERIFY2(counter.paints >= 20, qPrintable(QString::number(counter.paints)));
    // At one tick per 100 ms over more than 5000 ms, about 50 ticks are expected. Every one of
    // them must have found the controls locked.
    QVERIFY2(checks >= 40 && disabledChecks == checks,
             qPrintable(QStringLiteral("%1 of %2").arg(disabledChecks).arg(checks)));
    QVERIFY(stayedOpen);
    // Once the test ends, the Update button is enabled again.
    QVERIFY(w.Btn_Update->isEnabled());
    QCOMPARE(workspace().lastIpAddress, QString("192.168.2.205"));
}

void TestUpdateWindow::addressThatIsNoNumberIsNeverSent_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::newRow("host name over the four edits") << QStringList{"device", "example", "co", "uk"};
    QTest::newRow("host name in the first edit") << QStringList{"localhost", "", "", ""};
    QTest::newRow("part above 255") << QStringList{"127", "0", "0", "256"};
    QTest::newRow("blank in a part") << QStringList{"127", "0", " 0", "1"};
    QTest::newRow("hexadecimal part") << QStringList{"0x7F", "0", "0", "1"};
    QTest::newRow("pasted dot") << QStringList{"127.0", "0", "1", "1"};
    QTest::newRow("empty part") << QStringList{"127", "", "0", "1"};
}

void TestUpdateWindow::addressThatIsNoNumberIsNeverSent()
{
    QFETCH(QStringList, edits);
    TempProject project;
    writeUpdateFiles(project);
    RecordingPrompt prompt;
    UpdateWindowFixture f;
    typeAddress(f.window, edits);
    f.window.Btn_UpdateClick();
    QCOMPARE(prompt.texts(), QStringList{"Error!!! Check the Ip Address"});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    // ping_res 0 means no attempt was made.
    QCOMPARE(f.window.ping_res, 0);
    // The echo layer takes only numbers and was never asked: no name was looked up, no packet sent.
    QVERIFY(f.echo->sent.isEmpty());
    QVERIFY(f.launches.isEmpty());
    QCOMPARE(workspace().lastIpAddress, QString("192.168.2.205"));
}

void TestUpdateWindow::successRemembersWritesAndLaunches()
{
    TempProject project;
    writeUpdateFiles(project);
    RecordingPrompt prompt;
    QList<QStringList> launches;
    // The launch function returns a default ProgramRun, and this test expects that to pass without
    // any message.
    TFBoot window([&launches](const QString &NomeSW, const QString &Parameter, bool tipo) {
        launches << QStringList{NomeSW, Parameter, tipo ? "hidden" : "shown"};
        return ProgramRun{};
    });
    auto fake = std::make_unique<FakeEcho>(QList<EchoResult>{answered()});
    FakeEcho *echo = fake.get();
    window.setEchoClient(std::move(fake));
    window.FormShow();
    typeAddress(window, {"127", "0", "0", "9"});
    window.CB_Update_Options->setCurrentIndex(2);
    window.CB_Update_Option_Read_Back->setChecked(false);
    window.Btn_UpdateClick();

    QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.lastText()));
    // Two answered attempts reach the device, which is where sending stops.
    QCOMPARE(echo->sent, QList<quint32>(2, 0x7F000009));
    QCOMPARE(workspace().lastIpAddress, QString("127.0.0.9"));
    QCOMPARE(workspace().updateOption, 2);
    QVERIFY(!workspace().readBack);
    const QByteArray xml = project.program().readFile("Ethernet_Update.xml");
    QVERIFY(xml.contains("<IP_Address_Dev>127.0.0.9</IP_Address_Dev>"));
    QCOMPARE(xml.count("<Operation>"), 2);
    QCOMPARE(xml.count("<Ope_Read_Back>0</Ope_Read_Back>"), 2);
    // The tool is launched once from the program folder, with no parameter and shown rather than
    // hidden.
    QCOMPARE(launches, (QList<QStringList>{{nativePath(project.program().path() + "/" + kToolName), "", "shown"}}));

    // The next opening shows what was remembered.
    typeAddress(window, {"1", "1", "1", "1"});
    window.CB_Update_Options->setCurrentIndex(0);
    // The next FormShow replaces the typed address and the option with the values remembered by
    // the successful update.
    window.FormShow();
    QCOMPARE(editTexts(window), (QStringList{"127", "0", "0", "9"}));
    QCOMPARE(window.CB_Update_Options->currentIndex(), 2);
    QVERIFY(!window.CB_Update_Option_Read_Back->isChecked());
}

void TestUpdateWindow::missingFileStopsBeforeLaunch_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("launched");
    QTest::newRow("firmware + configuration without firmware") << 0 << "MASTER/SimQ3210.sim" << false;
    QTest::newRow("firmware without firmware") << 1 << "MASTER/SimQ3210.sim" << false;
    QTest::newRow("configuration without firmware") << 2 << "MASTER/SimQ3210.sim" << true;
    QTest::newRow("configuration without bank2.bin") << 2 << "PROJECTS/Test/bin/bank2.bin" << false;
}

void TestUpdateWindow::missingFileStopsBeforeLaunch()
{
    QFETCH(int, option);
    QFETCH(QString, removed);
    QFETCH(bool, launched);
    TempProject project;
    writeUpdateFiles(project);
    const QString missing = project.program().path() + "/" + removed;
    QVERIFY(QFile::remove(missing));
    RecordingPrompt prompt;
    QStringList launches;
    TFBoot window([&launches](const QString &NomeSW, const QString &, bool) {
        launches << NomeSW;
        return ProgramRun{};
    });
    window.setEchoClient(std::make_unique<FakeEcho>(QList<EchoResult>{answered()}));
    window.FormShow();
    typeAddress(window, {"127", "0", "0", "1"});
    window.CB_Update_Options->setCurrentIndex(option);
    window.Btn_UpdateClick();
    QCOMPARE(launches.size(), launched ? 1 : 0);
    // The update file is written only on the way to a launch, so a missing file stops the update
    // before anything is written.
    QCOMPARE(QFileInfo::exists(project.program().path() + "/Ethernet_Update.xml"), launched);
    if (launched) {
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.lastText()));
        return;
    }
    QCOMPARE(prompt.texts(), QStringList{"A file of the update is missing:\n" + nativePath(missing)});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
}

void TestUpdateWindow::toolRunsWhileTheWindowPaints()
{
    TempProject project;
    writeUpdateFiles(project);
    QVERIFY(installStandInTool(project.program()));
    // The stand-in waits while this file exists.
    const QString hold = project.program().writeFile("Ethernet_Update.hold", "");
    RecordingPrompt prompt;
    UpdateWindowFixture f;
    TFBoot &w = f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    typeAddress(w, {"127", "0", "0", "1"});
    PaintCounter counter(&w);
    QString progressText;
    bool progressModal = false;
    int paintsWhileRunning = 0;
    QTimer::singleShot(1300, &w, [&] {
        // One second in, the progress window shows the elapsed time over a window that still paints.
        if (QWidget *progress = visibleTopLevel("FProgramWait")) {
            progressModal = progress->isModal();
            progressText = progress->findChild<QLabel *>("L_Elapsed")->text();
        }
        w.repaint();
        paintsWhileRunning = counter.paints;
        QFile::remove(hold);
    });
    w.Btn_UpdateClick();

    QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.lastText()));
    QCOMPARE(progressText, QString("The update tool is running. Elapsed time: 1 s"));
    QVERIFY(progressModal);
    QVERIFY(paintsWhileRunning > 0);
    QVERIFY(!visibleTopLevel("FProgramWait"));
    const QString bin = project.folder + "/bin/";
    QCOMPARE(QString::fromUtf8(project.program().readFile("Ethernet_Update.report")),
             "device 127.0.0.1, boot port 2008\n"
             "write " +
                 nativePath(project.program().path() + "/MASTER/SimQ3210.sim") +
                 " (14 bytes) at 0x8000, bank type 1, read back 1, write CSS 1, go to application after 0\n"
                 "write " +
                 nativePath(bin + "bank1.bin") +
                 " (2048 bytes) at 0x07000, bank type 2, read back 1, write CSS 0, go to application after 0\n"
                 "write " +
                 nativePath(bin + "bank2.bin") +
                 " (4096 bytes) at 0x98000, bank type 2, read back 1, write CSS 0, go to application after 1\n");
}

void TestUpdateWindow::toolThatIsMissing()
{
    TempProject project;
    writeUpdateFiles(project);
    RecordingPrompt prompt;
    UpdateWindowFixture f;
    typeAddress(f.window, {"127", "0", "0", "1"});
    f.window.Btn_UpdateClick();
    // The launch is still attempted and recorded. The message gives the tool path followed by ": "
    // and a reason, which must be longer than three characters.
    QCOMPARE(f.launches.size(), 1);
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    const QString prefix =
        "The update tool cannot be started:\n" + nativePath(project.program().path() + "/" + kToolName) + ": ";
    QVERIFY2(prompt.lastText().startsWith(prefix) && prompt.lastText().size() > prefix.size() + 3,
             qPrintable(prompt.lastText()));
    QVERIFY(!visibleTopLevel("FProgramWait"));
}

void TestUpdateWindow::toolThatExitsWithThree()
{
    TempProject project;
    writeUpdateFiles(project);
    // A parameter block one byte short: the tool refuses it with exit code 3.
    project.write("bin/bank1.bin", QByteArray(2047, '\0'));
    QVERIFY(installStandInTool(project.program()));
    RecordingPrompt prompt;
    UpdateWindowFixture f;
    typeAddress(f.window, {"127", "0", "0", "1"});
    f.window.Btn_UpdateClick();
    QCOMPARE(prompt.texts(), QStringList{"The update tool ended with the error code 3.\n" +
                                         nativePath(project.program().path() + "/" + kToolName)});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    // A tool that fails this way writes no report.
    QVERIFY(!QFileInfo::exists(project.program().path() + "/Ethernet_Update.report"));
}

void TestUpdateWindow::toolRunningPastTheLimit()
{
    TempProject project;
    writeUpdateFiles(project);
    QVERIFY(installStandInTool(project.program()));
    const QString hold = project.program().writeFile("Ethernet_Update.hold", "");
    RecordingPrompt prompt;
    UpdateWindowFixture f({answered()}, 1000);
    typeAddress(f.window, {"127", "0", "0", "1"});
    QElapsedTimer clock;
    clock.start();
    f.window.Btn_UpdateClick();
    const qint64 took = clock.elapsed();
    // The click returns once the 1000 ms limit has passed, not when the tool ends, and the window
    // accepts clicks again.
    QVERIFY2(took >= 1000 && took < 3000, qPrintable(QString::number(took)));
    QCOMPARE(prompt.texts(), QStringList{"The update tool is still running after 1 s. It goes on by itself; the "
                                         "configurator no longer waits for it."});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Warning);
    QVERIFY(f.window.Btn_Update->isEnabled());
    // The tool was left running, not killed: released, it finishes its work.
    QVERIFY(!QFileInfo::exists(project.program().path() + "/Ethernet_Update.report"));
    QFile::remove(hold);
    // Releasing the hold shows the tool is still alive: it writes its report on its own.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(project.program().path() + "/Ethernet_Update.report"), 10000);
}

void TestUpdateWindow::updateAgainstLoopback_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("operations");
    QTest::newRow("firmware + configuration") << 0 << QStringList{"0x8000", "0x07000", "0x98000"};
    QTest::newRow("firmware") << 1 << QStringList{"0x8000"};
    QTest::newRow("configuration") << 2 << QStringList{"0x07000", "0x98000"};
}

void TestUpdateWindow::updateAgainstLoopback()
{
    QFETCH(int, option);
    QFETCH(QStringList, operations);
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS/P/bin");
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastproj><projectname>P</projectname></lastproj>"
                                    "<lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd></Conf_Settings>");
    folder.writeFile("MASTER/SimQ3210.sim", "firmware image");
    QVERIFY(installStandInTool(folder));
    RecordingPrompt prompt;
    // This window is built with no FakeEcho, so the echo test uses the system's real echo against
    // 127.0.0.1.
    TFOrbitoreFirmWare window(folder.path());
    bool shown = false;
    // The runner replaces the modal run of each dialog. Any dialog other than the update window is
    // rejected, and the update window is driven by hand and then closed.
    window.setModalRunner([&](QDialog *dialog) {
        auto *boot = qobject_cast<TFBoot *>(dialog);
        if (!boot)
            return int(QDialog::Rejected);
        shown = true;
        boot->FormShow();
        // Only the loopback address is ever tried.
        if (editTexts(*boot) != QStringList{"127", "0", "0", "1"})
            return int(QDialog::Rejected);
        boot->CB_Update_Options->setCurrentIndex(option);
        boot->Btn_UpdateClick();
        return int(QDialog::Rejected);
    });
    // This button writes the bank images into the project's bin folder, then opens the update
    // window through the runner.
    window.findChild<QPushButton *>("Btn_CreateBin")->click();
    QVERIFY(shown);
    // A computer that allows no echo socket cannot run this test, so it is skipped rather than
    // failed.
    if (prompt.lastText().startsWith("The device cannot be tested"))
        QSKIP(qPrintable("No ICMP socket can be opened on this machine (unprivileged ping disabled and not root): " +
                         prompt.lastText()));
    QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.lastText()));

    // The tool ran on the images the main window had just written, and said what it would write.
    const QStringList report =
        QString::fromUtf8(folder.readFile("Ethernet_Update.report")).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(report.value(0), QString("device 127.0.0.1, boot port 2008"));
    QCOMPARE(report.size(), operations.size() + 1);
    for (qsizetype i = 0; i < operations.size(); ++i)
        QVERIFY2(report.at(i + 1).contains(" at " + operations.at(i) + ","), qPrintable(report.at(i + 1)));
    // When the banks are part of the update, bank1 is the second-to-last report line and holds the
    // 2048 bytes the main window wrote.
    if (option != 1)
        QVERIFY2(report.at(report.size() - 2)
                     .startsWith("write " + nativePath(folder.path() + "/PROJECTS/P/bin/bank1.bin") + " (2048 bytes)"),
                 qPrintable(report.join('\n')));
    QCOMPARE(workspace().lastIpAddress, QString("127.0.0.1"));
    QCOMPARE(workspace().updateOption, option);
}

void TestUpdateWindow::languageChangeReachesTheUpdateWindow()
{
    TempProgramFolder folder;
    // The language file gives only some texts. Strings without an entry, such as "Configuration",
    // keep their English text.
    folder.writeFile("LANGUAGE/Italiano.lng", "STR1202 = Aggiorna\nSTR1216 = Solo firmware\nSTR1209 = Dispositivi\n"
                                              "STR1210 = Cerca\nSTR1213 = Nome\nSTR1229 = Cerca i dispositivi\n"
                                              "STR1231 = Ricerca\n");
    TFOrbitoreFirmWare window(folder.path());
    workspace().language = "Italiano";
    loadLanguageInUse();
    // Change_Language on the main window has to reach the update window it owns.
    window.Change_Language();
    TFBoot *boot = window.bootWindow();
    QCOMPARE(boot->windowTitle(), QString("Aggiorna"));
    QCOMPARE(boot->CB_Update_Options->itemText(1), QString("Solo firmware"));
    QCOMPARE(boot->CB_Update_Options->itemText(2), QString("Configuration"));
    // The search panel is never shown, yet it takes its texts.
    QCOMPARE(boot->findChild<QLabel *>("L_Eth_Search")->text(), QString("Dispositivi"));
    QCOMPARE(boot->findChild<QPushButton *>("Btn_Eth_Search")->text(), QString("Cerca"));
    QCOMPARE(boot->findChild<QPushButton *>("Btn_Eth_Search")->toolTip(), QString("Cerca i dispositivi"));
    QCOMPARE(boot->findChild<QTreeWidget *>("LV_Eth_Search")->headerItem()->text(2), QString("Nome"));
    QCOMPARE(boot->findChild<QWidget *>("P_Eth_Search")->toolTip(), QString("Ricerca"));
}

void TestUpdateWindow::screenshot()
{
    TempProgramFolder folder;
    UpdateWindowFixture f;
    const QImage image = f.window.grab().toImage();
    // The size is compared in device-independent pixels, so a high-density screen gives the same
    // 449 by 230.
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(449, 230));
    QVERIFY(image.save(QDir(QCoreApplication::applicationDirPath()).filePath("updatewindow.png")));

    ProgramWaitWindow progress(&f.window);
    // 12900 ms is shown as 12 s: the label counts whole seconds and drops the rest.
    progress.showElapsed(12900);
    QCOMPARE(progress.L_Elapsed->text(), QString("The update tool is running. Elapsed time: 12 s"));
    QCOMPARE(progress.windowTitle(), QString("Device Update"));
    QVERIFY(progress.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("progresswindow.png")));
}

QTEST_MAIN(TestUpdateWindow)
#include "tst_update_window.moc"
