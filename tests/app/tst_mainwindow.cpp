/*
 * Checks the main window as a user meets it, from a first start in an empty folder to the writing
 * of device images. Each test builds a TFOrbitoreFirmWare on a fresh temporary program folder. It
 * replaces each modal run with a lambda given to setModalRunner, which works the dialog directly
 * and returns what its modal run would. A RecordingPrompt collects the messages the program shows,
 * in order, and answers its questions. The open configuration and the language live in the shared
 * workspace(), which some tests set or reset themselves. The settings are written on close, so
 * tests that read them close the window or let it be destroyed first.
 */
#include "app/MainWindow.h"
#include "common/Workspace.h"
#include "dialogs/AboutBox.h"
#include "dialogs/NewConfigurationDialog.h"
#include "dialogs/OpenConfigurationDialog.h"
#include "dialogs/OptionsWindow.h"
#include "dialogs/VersionChecker.h"
#include "language/StringTable.h"
#include "opcua/OpcUaWindow.h"
#include "parameters/ParametersWindow.h"
#include "snmp/SnmpRulesWindow.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"
#include "support/VersionServer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {

QString labelText(QWidget *window, const char *name)
{
    // A missing label gives a marker text naming it, so a comparison fails with that name instead
    // of crashing on a null pointer.
    auto *label = window->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

QPushButton *button(QWidget *window, const QString &name)
{
    return window->findChild<QPushButton *>(name);
}

// Runs the New dialog as a user who types the name and presses OK.
TFOrbitoreFirmWare::ModalRunner typeNewName(const QString &name)
{
    // The window calls this in place of the New dialog's own modal run and uses the returned value
    // as its result.
    return [name](QDialog *dialog) {
        auto *newProject = qobject_cast<TFNew_Project *>(dialog);
        if (!newProject)
            return int(QDialog::Rejected);
        // The result is set to Rejected first, so when OK refuses the name the dialog reports
        // Rejected and not a result left from an earlier run.
        newProject->setResult(QDialog::Rejected);
        newProject->FormShow();
        newProject->E_New_Proj->setText(name);
        newProject->Btn_OKClick();
        return newProject->result();
    };
}

// Runs the Open dialog as a user who keeps the preselected item (or picks one) and presses OK.
TFOrbitoreFirmWare::ModalRunner openWith(int row = -1)
{
    // A row of -1 keeps the item FormShow preselected. Returning Accepted stands for OK, and the
    // dialog's selection decides which configuration opens, as the Beta case below shows.
    return [row](QDialog *dialog) {
        auto *open = qobject_cast<TFOpenConf *>(dialog);
        if (!open)
            return int(QDialog::Rejected);
        open->FormShow();
        if (row >= 0)
            open->ListBox1->setCurrentRow(row);
        return int(QDialog::Accepted);
    };
}

// A program folder with the configuration P open at start.
void openConfigurationP(const TempProgramFolder &folder)
{
    // The configuration folder with its bin subfolder exists, and the settings name it, so the
    // window opens P when it starts.
    QDir().mkpath(folder.path() + "/PROJECTS/P/bin");
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
}

bool showActive(QWidget *window)
{
    // Keyboard tests need the window to be active; this is false when activation does not happen
    // within QTest's wait.
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget a marker is returned, so a focus comparison fails readably.
    return focus ? focus->objectName() : QStringLiteral("<no focus>");
}

// Settings with internet use and the periodic version check on.
void enableChecks(const TempProgramFolder &folder)
{
    // With both flags on, the window starts its version-check timer at construction, as the timer
    // test shows.
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                                    "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
}

// Runs the options window as a user who changes what `work` does and closes it with its own buttons.
TFOrbitoreFirmWare::ModalRunner workOptions(std::function<void(TFSoftOptions *)> work)
{
    return [work](QDialog *dialog) {
        auto *options = qobject_cast<TFSoftOptions *>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        // As in the New runner, the result starts as Rejected so that a dialog which does not
        // close itself counts as cancelled.
        options->setResult(QDialog::Rejected);
        options->FormShow();
        // The work decides how the dialog ends, by OK or by reject, and the returned result
        // reflects that.
        work(options);
        return options->result();
    };
}

// The language slot that shows the language, from 1; 0 when no slot of the page does.
int slotOf(const TFSoftOptions *options, const QString &language)
{
    for (int k = 0; k < TFSoftOptions::kSlotsPerPage; ++k) {
        if (options->L_L[k]->isVisibleTo(options->TS_Language) && options->L_L[k]->text() == language)
            return k + 1;
    }
    return 0;
}

// Puts the shipped language files and flags into the program folder's LANGUAGE.
void installShippedLanguages(const TempProgramFolder &folder)
{
    // The same copy as in the languages test: every shipped language file and picture goes into
    // LANGUAGE.
    const QDir shipped(ORBITER_SOURCE_DIR "/data/LANGUAGE");
    QDir().mkpath(folder.path() + "/LANGUAGE");
    for (const QString &name : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), folder.path() + "/LANGUAGE/" + name));
}

// The five steps that need an open configuration; New, Open and the three icon buttons work
// without one.
const char *const kEditingSteps[] = {"Btn_Prm_Gen", "Btn_OPC_UA_Server_Access", "Btn_SNMP_Trap", "Btn_SNMP_MIB",
                                     "Btn_CreateBin"};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstStartInEmptyFolder();
    void editingStepsRefusedWithoutConfiguration_data();
    void editingStepsRefusedWithoutConfiguration();
    void layoutOfTheSteps();
    void newConfigurationIsReopenedAtNextStart();
    void deletedConfigurationIsNotReopened();
    void rememberedNameOutsideProjectsIsNotReopened_data();
    void rememberedNameOutsideProjectsIsNotReopened();
    void openWithEmptyProjectsFolder();
    void openPreselectsTheActiveConfiguration();
    void timerFollowsTheFlags_data();
    void timerFollowsTheFlags();
    void periodicCheckShowsAndHidesTheLink();
    void timerRunsTheChecksByItself();
    void defaultSettingsMakeNoRequest();
    void optionsOkWritesTheSettingsAndSwitchesTheTimer();
    void pickedLanguageThenCancel();
    void iconButtonsShowTheirWindows();
    void languageChangeReachesEveryWindow();
    void unwritableSettingsAreReportedAndTheWindowStillCloses();
    void missingLanguageIsRecordedAsEnglish();
    void editingWindowOpensOnlyOnAReadableFile_data();
    void editingWindowOpensOnlyOnAReadableFile();
    void updateDeviceWritesBothImages();
    void updateDeviceStopsOnAFailure_data();
    void updateDeviceStopsOnAFailure();
    void mibStepWritesTheChosenFile();
    void opensCentredWithTheFirstStepFocused();
    void keysPressTheButtons_data();
    void keysPressTheButtons();
    void configurationNameReadsWellWithinItsFrame();
    void accessibleNamesAreUnique();
    void keyboardAloneFromNewToSavedParameters();
    void screenshot();
};

// Runs once, before any test of the class.
void TestMainWindow::initTestCase()
{
    connectWithoutProxy();
}

void TestMainWindow::firstStartInEmptyFolder()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    {
        TFOrbitoreFirmWare window(folder.path());
        // The program's three folders are created at construction.
        for (const char *sub : {"MASTER", "PROJECTS", "LANGUAGE"})
            QVERIFY2(QFileInfo(folder.path() + "/" + sub).isDir(), sub);
        QCOMPARE(labelText(&window, "L_Name_Conf"), QString("None Configuration Opened "));
        QCOMPARE(labelText(&window, "L_Name_Conf_L2"), QString("Use Step1 to open or create new configuration"));
        // With default settings the version-check timer is off, and no settings file is written
        // before close.
        QVERIFY(!window.updateTimer()->isActive());
        QVERIFY(!QFileInfo::exists(folder.path() + "/Orbiter.xml"));
        window.close();
    }
    QVERIFY(prompt.messages.isEmpty());
    // The whole default settings file, byte for byte: an empty project name, the default address,
    // English, and every flag at 0.
    QCOMPARE(folder.readFile("Orbiter.xml"),
             QByteArray("<Conf_Settings><lastproj><projectname></projectname></lastproj>"
                        "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
                        "<lastlang><language>English</language></lastlang>"
                        "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>"
                        "<enable_jump_field_tables>0</enable_jump_field_tables>"
                        "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));
}

void TestMainWindow::editingStepsRefusedWithoutConfiguration_data()
{
    QTest::addColumn<QString>("buttonName");
    // One row per editing step, named after its button.
    for (const char *name : kEditingSteps)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainWindow::editingStepsRefusedWithoutConfiguration()
{
    QFETCH(QString, buttonName);
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    int modals = 0;
    // Counts the dialogs opened; a refused step must open none.
    window.setModalRunner([&modals](QDialog *) {
        ++modals;
        return int(QDialog::Rejected);
    });
    QPushButton *step = button(&window, buttonName);
    QVERIFY(step);
    step->click();
    QCOMPARE(prompt.texts(), QStringList{"Error! Project not Valid"});
    // The refusal is shown as an error, not as a warning.
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    QCOMPARE(modals, 0);
}

void TestMainWindow::layoutOfTheSteps()
{
    TempProgramFolder folder;
    TFOrbitoreFirmWare window(folder.path());
    // The window has a fixed size of 694 by 484.
    QCOMPARE(window.size(), QSize(694, 484));
    struct Place
    {
        const char *name;
        QRect rect;
    };
    // The buttons sit on a 44-pixel pitch: y 112, 156, 200 and so on down to 332.
    const Place buttons[] = {
        {"Btn_New", {80, 112, 170, 36}},       {"Btn_Open", {258, 112, 170, 36}},
        {"Btn_Prm_Gen", {80, 156, 170, 36}},   {"Btn_OPC_UA_Server_Access", {80, 200, 170, 36}},
        {"Btn_SNMP_Trap", {80, 244, 170, 36}}, {"Btn_SNMP_MIB", {80, 288, 170, 36}},
        {"Btn_CreateBin", {80, 332, 170, 36}}, {"Btn_Info", {516, 8, 50, 50}},
        {"Btn_Opz", {574, 8, 50, 50}},         {"Btn_Close", {632, 8, 50, 50}},
    };
    for (const Place &p : buttons)
        QCOMPARE(button(&window, p.name)->geometry(), p.rect);
    // Step k's label is at y 84 + 44k, 16 pixels below the top of its button: step 1 at 128 beside
    // Btn_New at 112, step 6 at 348 beside Btn_CreateBin at 332.
    for (int k = 1; k <= 6; ++k) {
        auto *step = window.findChild<QLabel *>(QStringLiteral("L_Step_%1").arg(k));
        QCOMPARE(step->pos(), QPoint(16, 84 + 44 * k));
        QCOMPARE(step->text(), QStringLiteral("Step %1").arg(k));
    }
    QCOMPARE(window.findChild<QLabel *>("L_Norvane")->pos(), QPoint(565, 348));
    QCOMPARE(window.findChild<QWidget *>("Shape1")->geometry(), QRect(10, 383, 674, 1));
    QCOMPARE(window.findChild<QWidget *>("Shape2")->geometry(), QRect(80, 70, 348, 36));
    QVERIFY(window.windowTitle().endsWith(" - Configurator SWQ3210 - OPC UA Server / SNMP Agent "));
    QCOMPARE(button(&window, "Btn_New")->text(), QString("&New Configuration"));
    QCOMPARE(button(&window, "Btn_CreateBin")->toolTip(),
             QString("Update the actual Firmware and/or Configuration in the device"));
    QCOMPARE(button(&window, "Btn_Close")->toolTip(), QString("Close Configurator"));
    // These two carry their hints but show none on hover.
    QCOMPARE(button(&window, "Btn_SNMP_Trap")->toolTip(), QString());
    QCOMPARE(button(&window, "Btn_SNMP_MIB")->accessibleDescription(),
             QString("Create the SNMP MIB for Actual Configuration"));
    // The new-version link stays hidden until a check finds a newer version.
    QVERIFY(!window.findChild<QLabel *>("LL_Update")->isVisibleTo(&window));
}

void TestMainWindow::newConfigurationIsReopenedAtNextStart()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    {
        TFOrbitoreFirmWare window(folder.path());
        // The name is kept as typed, leading blank included, in the folder, the workspace and the
        // label.
        window.setModalRunner(typeNewName(" Plant A"));
        button(&window, "Btn_New")->click();
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(QFileInfo(folder.path() + "/PROJECTS/ Plant A/bin").isDir());
        QCOMPARE(workspace().configurationName, QString(" Plant A"));
        QCOMPARE(workspace().projectFolder, folder.path() + "/PROJECTS/ Plant A");
        QCOMPARE(workspace().parGenPath, folder.path() + "/PROJECTS/ Plant A/ParGen.xml");
        QCOMPARE(labelText(&window, "L_Name_Conf"), QString("Opened Configuration of the Converter : "));
        QCOMPARE(labelText(&window, "L_Name_Conf_L2"), QString(" Plant A"));
        window.close();
    }
    QVERIFY(folder.readFile("Orbiter.xml").contains("<projectname> Plant A</projectname>"));

    // The shared workspace is cleared so that the second window must read everything back from the
    // settings file.
    workspace() = Workspace();
    TFOrbitoreFirmWare again(folder.path());
    QCOMPARE(workspace().configurationName, QString(" Plant A"));
    QCOMPARE(workspace().projectFolder, folder.path() + "/PROJECTS/ Plant A");
    QCOMPARE(workspace().opcUaServerPath, folder.path() + "/PROJECTS/ Plant A/OPC_UA_Server.xml");
    QCOMPARE(workspace().snmpTrapPath, folder.path() + "/PROJECTS/ Plant A/SNMP_Trap.xml");
    QCOMPARE(labelText(&again, "L_Name_Conf_L2"), QString(" Plant A"));
}

void TestMainWindow::deletedConfigurationIsNotReopened()
{
    TempProgramFolder folder;
    // The settings remember a configuration whose folder does not exist.
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj>"
                                    "</Conf_Settings>");
    // A small language file with only two entries, enough to show the change reaching both name
    // labels.
    folder.writeFile("LANGUAGE/Deutsch.lng", "STR9 = Keine Konfiguration \xC2\xB6\nSTR10 = Schritt 1\n");
    RecordingPrompt prompt;
    {
        TFOrbitoreFirmWare window(folder.path());
        QVERIFY(workspace().configurationName.isEmpty());
        QVERIFY(workspace().projectFolder.isEmpty());
        QCOMPARE(labelText(&window, "L_Name_Conf"), QString("None Configuration Opened "));
        // The language is set in the workspace, then the table loaded, then Change_Language pushes
        // the texts into the windows; a change before the load would push the old texts.
        workspace().language = "Deutsch";
        loadLanguageInUse();
        window.Change_Language();
        QCOMPARE(labelText(&window, "L_Name_Conf"), QString("Keine Konfiguration "));
        QCOMPARE(labelText(&window, "L_Name_Conf_L2"), QString("Schritt 1"));
        // The remembered configuration was not reopened, so an editing step is still refused.
        button(&window, "Btn_Prm_Gen")->click();
        QCOMPARE(prompt.texts(), QStringList{"Error! Project not Valid"});
        window.close();
    }
    // The missing configuration is forgotten: an empty name is written on close.
    QVERIFY(folder.readFile("Orbiter.xml").contains("<projectname></projectname>"));
}

void TestMainWindow::rememberedNameOutsideProjectsIsNotReopened_data()
{
    QTest::addColumn<QString>("name");
    // Names that point out of PROJECTS: "." is PROJECTS itself, ".." the program folder,
    // "../MASTER" a sibling folder.
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("path") << "../MASTER";
}

void TestMainWindow::rememberedNameOutsideProjectsIsNotReopened()
{
    QFETCH(QString, name);
    TempProgramFolder folder;
    // PROJECTS exists, so "." and ".." name real folders and the refusal cannot come from a
    // missing folder.
    QDir().mkpath(folder.path() + "/PROJECTS");
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastproj><projectname>" + name.toUtf8() +
                                        "</projectname></lastproj></Conf_Settings>");
    TFOrbitoreFirmWare window(folder.path());
    QVERIFY(workspace().configurationName.isEmpty());
    QVERIFY(workspace().projectFolder.isEmpty());
}

void TestMainWindow::openWithEmptyProjectsFolder()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    window.setModalRunner(openWith());
    button(&window, "Btn_Open")->click();
    // With no configurations the list is empty; accepting it opens nothing and leaves the window
    // as it was.
    QCOMPARE(window.openConfDialog()->ListBox1->count(), 0);
    QVERIFY(workspace().configurationName.isEmpty());
    QVERIFY(workspace().projectFolder.isEmpty());
    QCOMPARE(labelText(&window, "L_Name_Conf"), QString("None Configuration Opened "));
    // Nothing opened, so an editing step is still refused.
    button(&window, "Btn_SNMP_MIB")->click();
    QCOMPARE(prompt.texts(), QStringList{"Error! Project not Valid"});
}

void TestMainWindow::openPreselectsTheActiveConfiguration()
{
    TempProgramFolder folder;
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        QDir().mkpath(folder.path() + "/PROJECTS/" + name);
    // A plain file in PROJECTS is not a configuration and must not be listed.
    folder.writeFile("PROJECTS/not-a-configuration.txt", "file");
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    TFOpenConf *open = window.openConfDialog();

    // No configuration open: the first item of the list.
    open->FormShow();
    // SL holds the names of the listed configurations.
    QCOMPARE(open->SL.size(), 3);
    QVERIFY(!open->SL.contains("not-a-configuration.txt"));
    QCOMPARE(open->ListBox1->currentRow(), 0);
    QCOMPARE(open->Name_Conf, open->SL.first());

    // The active configuration is found whatever its letter case.
    workspace().projectFolder = workspace().projectsPath + "/gAMMA";
    open->FormShow();
    QCOMPARE(open->Name_Conf, QString("Gamma"));
    QCOMPARE(open->ListBox1->currentItem()->text(), QString("Gamma"));

    // A click on another item chooses it, and OK opens it.
    const int beta = open->SL.indexOf("Beta");
    window.setModalRunner(openWith(beta));
    button(&window, "Btn_Open")->click();
    QCOMPARE(workspace().configurationName, QString("Beta"));
    QCOMPARE(workspace().projectFolder, folder.path() + "/PROJECTS/Beta");
    QCOMPARE(workspace().parGenPath, folder.path() + "/PROJECTS/Beta/ParGen.xml");
    QCOMPARE(labelText(&window, "L_Name_Conf_L2"), QString("Beta"));

    // Cancel keeps the configuration.
    window.setModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    button(&window, "Btn_Open")->click();
    QCOMPARE(workspace().configurationName, QString("Beta"));
    QVERIFY(prompt.messages.isEmpty());
}

void TestMainWindow::timerFollowsTheFlags_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<bool>("active");
    // The timer runs only when both flags are on; either one off keeps it stopped.
    QTest::newRow("both on") << QByteArray("<enable_internet>1</enable_internet><enable_update>1</enable_update>")
                             << true;
    QTest::newRow("update off") << QByteArray("<enable_internet>1</enable_internet><enable_update>0</enable_update>")
                                << false;
    QTest::newRow("internet off") << QByteArray("<enable_internet>0</enable_internet><enable_update>1</enable_update>")
                                  << false;
}

void TestMainWindow::timerFollowsTheFlags()
{
    QFETCH(QByteArray, flags);
    QFETCH(bool, active);
    TempProgramFolder folder;
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastinternet>" + flags + "</lastinternet></Conf_Settings>");
    TFOrbitoreFirmWare window(folder.path());
    QCOMPARE(window.updateTimer()->isActive(), active);
    // Before the first check the interval is 60000 ms, one minute.
    QCOMPARE(window.updateTimer()->interval(), 60000);
    // Stopped so that no check starts while the window is destroyed.
    window.updateTimer()->stop();
}

void TestMainWindow::periodicCheckShowsAndHidesTheLink()
{
    TempProgramFolder folder;
    enableChecks(folder);
    VersionServer server;
    // The server answers in this order: the first reply makes the link appear, the second makes it
    // go again.
    server.reply("VER. 1.001");
    server.reply("VER. 1.000");
    TFOrbitoreFirmWare window(folder.path());
    window.versionChecker()->setServerUrl(server.url());
    QStringList opened;
    window.setUrlOpener([&opened](const QString &url) { opened << url; });
    QLabel *link = window.updateLink();

    // The timer's handler is called directly instead of waiting a minute.
    window.Timer_UpdateTimer();
    // The timer waits for the answer, and the window goes on meanwhile.
    QVERIFY(!window.updateTimer()->isActive());
    // QTRY_VERIFY keeps the event loop running, up to five seconds, until the answer has arrived
    // and the link is shown.
    QTRY_VERIFY(link->isVisibleTo(&window));
    QCOMPARE(server.requests.size(), 1);
    QVERIFY2(link->text().contains(">New Version Available. Click Here for more Details</a>"),
             qPrintable(link->text()));
    QVERIFY(link->text().contains("/Home/download/download.asp#HDQ3210\""));
    QVERIFY(window.updateTimer()->isActive());
    // After a check the interval is 7200000 ms, two hours.
    QCOMPARE(window.updateTimer()->interval(), 7200000);
    // Emitting the signal stands for a click on the link, which the window passes to its URL
    // opener.
    emit link->linkActivated("http://orbiter.example/Home/download/download.asp#HDQ3210");
    QCOMPARE(opened, QStringList{"http://orbiter.example/Home/download/download.asp#HDQ3210"});

    // Two hours later no newer version: the link goes away and the timer keeps its two hours.
    window.Timer_UpdateTimer();
    QTRY_VERIFY(!link->isVisibleTo(&window));
    QCOMPARE(server.requests.size(), 2);
    QTRY_VERIFY(window.updateTimer()->isActive());
    QCOMPARE(window.updateTimer()->interval(), 7200000);
    window.updateTimer()->stop();
}

void TestMainWindow::timerRunsTheChecksByItself()
{
    TempProgramFolder folder;
    enableChecks(folder);
    VersionServer server;
    server.reply("VER. 1.001");
    server.reply("VER. 1.000");
    TFOrbitoreFirmWare window(folder.path());
    window.versionChecker()->setServerUrl(server.url());
    // The first check comes after 20 ms and later ones every 300 ms, so both replies arrive
    // without manual calls.
    window.setCheckIntervals(20, 300);
    QLabel *link = window.updateLink();
    QTRY_VERIFY(link->isVisibleTo(&window));
    QCOMPARE(window.updateTimer()->interval(), 300);
    QTRY_VERIFY(!link->isVisibleTo(&window));
    QCOMPARE(server.requests.size(), 2);
    window.updateTimer()->stop();
}

void TestMainWindow::defaultSettingsMakeNoRequest()
{
    TempProgramFolder folder;
    VersionServer server;
    server.reply("VER. 1.001");
    TFOrbitoreFirmWare window(folder.path());
    window.versionChecker()->setServerUrl(server.url());
    // Checks every 10 ms would be due many times within the 300 ms wait below if the timer ran.
    window.setCheckIntervals(10, 10);
    QStringList shown;
    // The about box is turned down; the options window is shown and closed with OK, keeping its
    // default settings.
    window.setModalRunner([&shown](QDialog *dialog) {
        shown << dialog->objectName();
        auto *options = qobject_cast<TFSoftOptions *>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        options->FormShow();
        options->Btn_OKClick();
        return options->result();
    });
    button(&window, "Btn_Info")->click();
    button(&window, "Btn_Opz")->click();
    QCOMPARE(shown, (QStringList{"FAbout", "FSoftOptions"}));
    QTest::qWait(300);
    QVERIFY(!window.updateTimer()->isActive());
    // No connection reached the server at all, and no check waits for an answer.
    QCOMPARE(server.connections, 0);
    QCOMPARE(window.versionChecker()->pendingChecks(), 0);
}

void TestMainWindow::optionsOkWritesTheSettingsAndSwitchesTheTimer()
{
    TempProgramFolder folder;
    VersionServer server;
    server.reply("VER. 1.000");
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    window.versionChecker()->setServerUrl(server.url());
    const QByteArray noFlags = "<enable_internet>0</enable_internet><enable_update>0</enable_update>";

    // Cancel: nothing stored, nothing written.
    window.setModalRunner(workOptions([](TFSoftOptions *options) {
        options->CB_En_Con->setChecked(true);
        options->CB_Update->setChecked(true);
        options->reject();
    }));
    button(&window, "Btn_Opz")->click();
    QVERIFY(!QFileInfo::exists(folder.path() + "/Orbiter.xml"));
    QVERIFY(!window.updateTimer()->isActive());

    window.setModalRunner(workOptions([](TFSoftOptions *options) {
        options->CB_En_Con->setChecked(true);
        options->CB_Update->setChecked(true);
        // The jump table option is stored as 1 alongside the two flags.
        options->CB_Soft_Set_Jump_Table->setChecked(true);
        options->Btn_OKClick();
    }));
    button(&window, "Btn_Opz")->click();
    QVERIFY(folder.readFile("Orbiter.xml")
                .contains("<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
                          "<enable_jump_field_tables>1</enable_jump_field_tables>"
                          "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet>"));
    // With both flags now on, the timer runs at its first interval of one minute.
    QVERIFY(window.updateTimer()->isActive());
    QCOMPARE(window.updateTimer()->interval(), 60000);

    // After a check the timer keeps its two hours, also when the options switch it off and on again.
    window.Timer_UpdateTimer();
    QTRY_COMPARE(window.updateTimer()->interval(), 7200000);
    window.setModalRunner(workOptions([](TFSoftOptions *options) {
        // Only internet use is switched off; the update box is left as it is.
        options->CB_En_Con->setChecked(false);
        options->Btn_OKClick();
    }));
    button(&window, "Btn_Opz")->click();
    QVERIFY(!window.updateTimer()->isActive());
    // The disabled box kept its tick, and the file keeps it too.
    QVERIFY(folder.readFile("Orbiter.xml")
                .contains("<enable_internet>0</enable_internet><enable_update>1</enable_update>"));
    window.setModalRunner(workOptions([](TFSoftOptions *options) {
        options->CB_En_Con->setChecked(true);
        options->Btn_OKClick();
    }));
    button(&window, "Btn_Opz")->click();
    // Switched on again, the timer keeps its two-hour interval instead of going back to one
    // minute.
    QVERIFY(window.updateTimer()->isActive());
    QCOMPARE(window.updateTimer()->interval(), 7200000);
    window.updateTimer()->stop();
    // The file no longer holds both flags at 0.
    QVERIFY(!folder.readFile("Orbiter.xml").contains(noFlags));
    QVERIFY(prompt.messages.isEmpty());
}

void TestMainWindow::pickedLanguageThenCancel()
{
    TempProgramFolder folder;
    installShippedLanguages(folder);
    RecordingPrompt prompt;
    {
        TFOrbitoreFirmWare window(folder.path());
        window.setModalRunner(workOptions([&prompt](TFSoftOptions *options) {
            // The answer is queued before the click, since the language slot asks for confirmation
            // first.
            prompt.answer({true});
            options->LangClick(slotOf(options, "Italiano"));
            // The language is picked and confirmed, and then the dialog is cancelled.
            options->reject();
        }));
        button(&window, "Btn_Opz")->click();
        QCOMPARE(prompt.texts(), QStringList{"Do you want to change the Language from English to Italiano?"});
        // Every window stays in the picked language for the run...
        QCOMPARE(button(&window, "Btn_New")->text(), QString("&Nuova configurazione"));
        QCOMPARE(window.newProjectDialog()->windowTitle(), QString("Crea nuova configurazione"));
        QCOMPARE(window.optionsWindow()->windowTitle(), QString("Opzioni del software"));
        // ...while the settings keep the old one.
        QCOMPARE(workspace().language, QString("English"));
        // The settings are not written while the window is open.
        QVERIFY(!QFileInfo::exists(folder.path() + "/Orbiter.xml"));
        window.close();
    }
    // On close the old language is written, so the pick lasted only for this run.
    QVERIFY(folder.readFile("Orbiter.xml").contains("<language>English</language>"));
    TFOrbitoreFirmWare again(folder.path());
    QCOMPARE(button(&again, "Btn_New")->text(), QString("&New Configuration"));
}

void TestMainWindow::iconButtonsShowTheirWindows()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    QStringList opened;
    window.setUrlOpener([&opened](const QString &url) { opened << url; });
    QStringList shown;
    // Every dialog is recorded and accepted without being worked.
    window.setModalRunner([&shown](QDialog *dialog) {
        shown << dialog->objectName();
        return int(QDialog::Accepted);
    });
    button(&window, "Btn_Info")->click();
    QCOMPARE(shown, QStringList{"FAbout"});
    // The about box opens its link through the main window's opener.
    emit window.aboutBox()->Label4->linkActivated(QString());
    QCOMPARE(opened, QStringList{"http://orbiter.example/HOME/default.asp?frompg=SWQ3210"});
    // Without a configuration both icon buttons work; neither is refused.
    button(&window, "Btn_Opz")->click();
    QCOMPARE(shown, (QStringList{"FAbout", "FSoftOptions"}));
    QVERIFY(prompt.messages.isEmpty());
}

void TestMainWindow::languageChangeReachesEveryWindow()
{
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS/Line 4");
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastproj><projectname>Line 4</projectname></lastproj>"
                                    "</Conf_Settings>");
    // A partial Italian file; entries it does not set keep their English text, as the new-project
    // OK below shows.
    folder.writeFile("LANGUAGE/Italiano.lng", "STR11 = Configurazione aperta : \xC2\xB6\nSTR15 = Nuova\n"
                                              "STR100 = Crea\nSTR200 = Apri\nSTR203 = Bene\n"
                                              "STR400 = Comunicazione\nSTR1400 = Variabili\n"
                                              "STR3900 = Regole SNMP\nSTR3908 = Lettura\n");
    TFOrbitoreFirmWare window(folder.path());
    workspace().language = "Italiano";
    loadLanguageInUse();
    window.Change_Language();
    QCOMPARE(labelText(&window, "L_Name_Conf"), QString("Configurazione aperta : "));
    QCOMPARE(labelText(&window, "L_Name_Conf_L2"), QString("Line 4"));
    // The table text "Nuova" shows as "&Nuova", and "Bene" below as "&Bene", so the mnemonic
    // marker is added by the window and not taken from the file.
    QCOMPARE(button(&window, "Btn_New")->text(), QString("&Nuova"));
    QCOMPARE(window.newProjectDialog()->windowTitle(), QString("Crea"));
    QCOMPARE(window.openConfDialog()->windowTitle(), QString("Apri"));
    QCOMPARE(window.openConfDialog()->Btn_OK->text(), QString("&Bene"));
    QCOMPARE(window.newProjectDialog()->Btn_OK->text(), QString("&OK"));
    QCOMPARE(window.parGenWindow()->windowTitle(), QString("Comunicazione"));
    QCOMPARE(window.opcUaWindow()->windowTitle(), QString("Variabili"));
    QCOMPARE(window.snmpWindow()->windowTitle(), QString("Regole SNMP"));
    QCOMPARE(window.snmpWindow()->pageControl()->tabText(0), QString("Lettura"));
    // The caption and the title labels keep their texts.
    QVERIFY(window.windowTitle().contains("Configurator SWQ3210"));
    QCOMPARE(labelText(&window, "L_SW_Desc"), QString("OPC UA Server / SNMP Agent - Converter"));
}

void TestMainWindow::unwritableSettingsAreReportedAndTheWindowStillCloses()
{
    TempProgramFolder folder;
    // A folder in place of the settings file: it can be neither read nor replaced by a file.
    QDir().mkpath(folder.path() + "/Orbiter.xml");
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    // Shown so that close acts on a visible window.
    window.show();
    // The folder cannot be read at the start either: the program says so and starts with the defaults.
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().kind, PromptKind::Warning);
    QCOMPARE(prompt.lastText(), QDir::toNativeSeparators(folder.path() + "/Orbiter.xml") +
                                    ": a folder, not a file; it was not read; the program starts with its default "
                                    "settings");
    // Closing still succeeds even though the settings cannot be written; that failure is the
    // second message, an error naming the file.
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QCOMPARE(prompt.messages.size(), 2);
    QCOMPARE(prompt.messages.last().kind, PromptKind::Error);
    QVERIFY2(prompt.lastText().contains("Orbiter.xml"), qPrintable(prompt.lastText()));
}

void TestMainWindow::missingLanguageIsRecordedAsEnglish()
{
    TempProgramFolder folder;
    // A language with no file in LANGUAGE.
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastlang><language>Klingon</language></lastlang>"
                                    "</Conf_Settings>");
    {
        TFOrbitoreFirmWare window(folder.path());
        // The window falls back to English at start.
        QCOMPARE(workspace().language, QString("English"));
        window.close();
    }
    // The fallback is what gets written on close.
    QVERIFY(folder.readFile("Orbiter.xml").contains("<language>English</language>"));
}

void TestMainWindow::editingWindowOpensOnlyOnAReadableFile_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("windowName");
    // For each of the three editing windows: no file and a readable file open the window; a
    // damaged file opens nothing and gives one message.
    QTest::newRow("OPC UA, no file") << "Btn_OPC_UA_Server_Access"
                                     << "OPC_UA_Server.xml" << QByteArray() << true << "FOPC_UA_Server_Access";
    QTest::newRow("OPC UA, readable") << "Btn_OPC_UA_Server_Access"
                                      << "OPC_UA_Server.xml"
                                      << QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables/></OPC_UA_Server>") << true
                                      << "FOPC_UA_Server_Access";
    QTest::newRow("OPC UA, damaged") << "Btn_OPC_UA_Server_Access"
                                     << "OPC_UA_Server.xml" << QByteArray("<OPC_UA_Server><row") << false << QString();
    QTest::newRow("SNMP rules, no file") << "Btn_SNMP_Trap"
                                         << "SNMP_Trap.xml" << QByteArray() << true << "FSNMP_Trap_Access";
    QTest::newRow("SNMP rules, readable")
        << "Btn_SNMP_Trap"
        << "SNMP_Trap.xml" << QByteArray("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap>") << true
        << "FSNMP_Trap_Access";
    QTest::newRow("SNMP rules, damaged") << "Btn_SNMP_Trap"
                                         << "SNMP_Trap.xml" << QByteArray("<SNMP_Trap><row") << false << QString();
    QTest::newRow("parameters, no file") << "Btn_Prm_Gen"
                                         << "ParGen.xml" << QByteArray() << true << "FParGen";
    QTest::newRow("parameters, readable")
        << "Btn_Prm_Gen"
        << "ParGen.xml" << QByteArray("<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>") << true << "FParGen";
    QTest::newRow("parameters, damaged") << "Btn_Prm_Gen"
                                         << "ParGen.xml" << QByteArray("<Par_Gen><NTP_Poll") << false << QString();
}

void TestMainWindow::editingWindowOpensOnlyOnAReadableFile()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, shown);
    QFETCH(QString, windowName);
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS/P/bin");
    // An empty content means that no file is written.
    if (!content.isEmpty())
        folder.writeFile("PROJECTS/P/" + fileName, content);
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    QList<QDialog *> modals;
    // Each dialog is recorded and turned down at once, so the click returns straight away.
    window.setModalRunner([&modals](QDialog *dialog) {
        modals << dialog;
        return int(QDialog::Rejected);
    });
    button(&window, buttonName)->click();
    QCOMPARE(modals.size(), shown ? 1 : 0);
    if (shown) {
        QVERIFY(prompt.messages.isEmpty());
        QCOMPARE(modals.first()->objectName(), windowName);
    } else {
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY2(prompt.lastText().contains(fileName) && prompt.lastText().contains("line 1"),
                 qPrintable(prompt.lastText()));
    }
    // Opening or refusing leaves the file as it was.
    QCOMPARE(folder.readFile("PROJECTS/P/" + fileName), content);
}

void TestMainWindow::updateDeviceWritesBothImages()
{
    TempProgramFolder folder;
    openConfigurationP(folder);
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    QList<QDialog *> modals;
    window.setModalRunner([&modals](QDialog *dialog) {
        modals << dialog;
        return int(QDialog::Rejected);
    });
    // The images are written first, and the update window opens only after both are written.
    button(&window, "Btn_CreateBin")->click();
    QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.lastText()));
    // Once the images are written, the device update window opens.
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals.first()->objectName(), QString("FBoot"));
    const QByteArray bank1 = folder.readFile("PROJECTS/P/bin/bank1.bin");
    // The first image is 2048 bytes long.
    QCOMPARE(bank1.size(), 2048);
    // Without ParGen.xml the SNMP agent keeps its factory address 192.168.2.205.
    QCOMPARE(bank1.mid(0x28, 4), QByteArray("\xC0\xA8\x02\xCD", 4));
    // The second image is written too.
    QVERIFY(!folder.readFile("PROJECTS/P/bin/bank2.bin").isEmpty());
}

void TestMainWindow::updateDeviceStopsOnAFailure_data()
{
    QTest::addColumn<QString>("brokenFile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("named");
    // Each damaged project file stops the update, and the message names the file that failed.
    QTest::newRow("damaged ParGen.xml") << "ParGen.xml" << QByteArray("<Par_Gen><SNMP_Agent_IP1>") << "ParGen.xml";
    QTest::newRow("damaged OPC_UA_Server.xml")
        << "OPC_UA_Server.xml" << QByteArray("<OPC_UA_Server") << "OPC_UA_Server.xml";
    QTest::newRow("damaged SNMP_Trap.xml")
        << "SNMP_Trap.xml" << QByteArray("<SNMP_Trap><SNMP_Trap_Read>") << "SNMP_Trap.xml";
    // A folder where an image goes: it cannot be replaced by the file.
    QTest::newRow("image cannot be written") << "bin/bank2.bin/x" << QByteArray("x") << "bank2.bin";
}

void TestMainWindow::updateDeviceStopsOnAFailure()
{
    QFETCH(QString, brokenFile);
    QFETCH(QByteArray, content);
    QFETCH(QString, named);
    TempProgramFolder folder;
    openConfigurationP(folder);
    folder.writeFile("PROJECTS/P/" + brokenFile, content);
    // An earlier image is put in place first, so the test can see whether it survives.
    folder.writeFile("PROJECTS/P/bin/bank1.bin", "previous image");
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    // Update_Device is called directly; it reports the failure by returning false.
    QVERIFY(!window.Update_Device());
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    QVERIFY2(prompt.lastText().contains(named), qPrintable(prompt.lastText()));
    // Neither image is replaced: the device must never get a new parameter block with an old data area.
    QCOMPARE(folder.readFile("PROJECTS/P/bin/bank1.bin"), QByteArray("previous image"));
}

void TestMainWindow::mibStepWritesTheChosenFile()
{
    TempProgramFolder folder;
    openConfigurationP(folder);
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    const QString mib = folder.path() + "/agent.mib";
    // The save dialog is replaced by one that returns the given path; an empty path stands for a
    // cancelled dialog.
    window.setMibFileDialog(std::make_unique<FakeSaveDialog>(mib));
    button(&window, "Btn_SNMP_MIB")->click();
    QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.lastText()));
    const QByteArray text = folder.readFile("agent.mib");
    QVERIFY(text.contains("MODULE-IDENTITY"));
    // The file ends with END followed by CR LF.
    QVERIFY(text.endsWith("END\r\n"));

    window.setMibFileDialog(std::make_unique<FakeSaveDialog>(QString()));
    // The earlier file is removed, so any file found afterwards must come from the cancelled run.
    QFile::remove(mib);
    button(&window, "Btn_SNMP_MIB")->click();
    QVERIFY(!QFileInfo::exists(mib));
}

void TestMainWindow::opensCentredWithTheFirstStepFocused()
{
    TempProgramFolder folder;
    TFOrbitoreFirmWare window(folder.path());
    QVERIFY(showActive(&window));
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    // The window's frame must be centred on the available screen area within two pixels, which
    // allows for rounding.
    QVERIFY2((frame.center() - available.center()).manhattanLength() <= 2,
             qPrintable(QString("window at %1,%2").arg(frame.x()).arg(frame.y())));

    // The keyboard starts at step 1 and walks the steps in order, then the icon buttons, round again.
    QStringList visited;
    // Ten Tabs pass through all ten buttons, and the eleventh focus is Btn_New again, which shows
    // that the order wraps round.
    for (int k = 0; k < 10; ++k) {
        visited << focusName();
        pressOnFocus(Qt::Key_Tab);
    }
    visited << focusName();
    QCOMPARE(visited, (QStringList{"Btn_New", "Btn_Open", "Btn_Prm_Gen", "Btn_OPC_UA_Server_Access", "Btn_SNMP_Trap",
                                   "Btn_SNMP_MIB", "Btn_CreateBin", "Btn_Info", "Btn_Opz", "Btn_Close", "Btn_New"}));
}

void TestMainWindow::keysPressTheButtons_data()
{
    QTest::addColumn<QString>("buttonName"); // the button that has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown"); // the window shown modally, or empty
    QTest::addColumn<QString>("message");

    // Keys and modifiers are stored as int in the test data and turned back into Qt types when
    // used.
    const int none = Qt::NoModifier;
    const int alt = Qt::AltModifier;
    const QString notValid = "Error! Project not Valid";
    // Enter, keypad Enter and Space press the focused button; Alt with a mnemonic letter presses
    // its button wherever the focus is, and a refused step gives its message instead of a window.
    QTest::newRow("Enter on New") << "Btn_New" << int(Qt::Key_Return) << none << "FNew_Project"
                                  << "";
    QTest::newRow("keypad Enter on Open") << "Btn_Open" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "FOpenConf"
                                          << "";
    QTest::newRow("Enter on a step without configuration")
        << "Btn_SNMP_MIB" << int(Qt::Key_Return) << none << "" << notValid;
    QTest::newRow("Space still presses") << "Btn_Open" << int(Qt::Key_Space) << none << "FOpenConf"
                                         << "";
    QTest::newRow("Alt+O: Open") << "Btn_New" << int(Qt::Key_O) << alt << "FOpenConf"
                                 << "";
    QTest::newRow("Alt+S: Set Communication") << "Btn_New" << int(Qt::Key_S) << alt << "" << notValid;
    QTest::newRow("Alt+N: New") << "Btn_CreateBin" << int(Qt::Key_N) << alt << "FNew_Project"
                                << "";
}

void TestMainWindow::keysPressTheButtons()
{
    QFETCH(QString, buttonName);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    QStringList modals;
    // Each dialog is recorded by name and turned down at once.
    window.setModalRunner([&modals](QDialog *dialog) {
        modals << dialog->objectName();
        return int(QDialog::Rejected);
    });
    QVERIFY(showActive(&window));
    button(&window, buttonName)->setFocus();
    QCOMPARE(focusName(), buttonName);
    // The key goes to the widget that has the focus, as a real key press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A mnemonic presses its button a moment later, as a click shows the button going down and up.
    const QStringList expectedModals = shown.isEmpty() ? QStringList() : QStringList{shown};
    const QStringList expectedMessages = message.isEmpty() ? QStringList() : QStringList{message};
    // QTRY waits for the press that a mnemonic makes a moment later.
    QTRY_COMPARE(modals, expectedModals);
    QTRY_COMPARE(prompt.texts(), expectedMessages);
    // A further 150 ms without change shows that the key pressed the button only once.
    QTest::qWait(150);
    QCOMPARE(modals, expectedModals);
    QCOMPARE(prompt.texts(), expectedMessages);
}

void TestMainWindow::configurationNameReadsWellWithinItsFrame()
{
    TempProgramFolder folder;
    // A name far too long for the frame around it.
    const QString longName = "Packaging line 7, north building, hall B, second floor, cabinet 12 of the converters";
    QDir().mkpath(folder.path() + "/PROJECTS/" + longName);
    // A short name, opened at the end of the test.
    QDir().mkpath(folder.path() + "/PROJECTS/Hall B");
    folder.writeFile("Orbiter.xml", "<Conf_Settings><lastproj><projectname>" + longName.toUtf8() +
                                        "</projectname></lastproj></Conf_Settings>");
    TFOrbitoreFirmWare window(folder.path());
    QVERIFY(showActive(&window));
    auto *name = window.findChild<QLabel *>("L_Name_Conf_L2");
    const QRect frame = window.findChild<QWidget *>("Shape2")->geometry();

    // Cut short with an ellipsis inside the frame; the whole name in the tool tip and for a screen reader.
    QVERIFY(name->text() != longName);
    // The ellipsis may be the single character or three dots.
    QVERIFY2(name->text().endsWith(QChar(0x2026)) || name->text().endsWith("..."), qPrintable(name->text()));
    // The start of the name is kept, so it is cut at the end.
    QVERIFY(longName.startsWith(name->text().left(10)));
    QCOMPARE(name->toolTip(), longName);
    QCOMPARE(accessibleNameOf(name), longName);
    QVERIFY2(frame.contains(name->geometry()),
             qPrintable(
                 QString("label right edge %1, frame right edge %2").arg(name->geometry().right()).arg(frame.right())));
    // The shown text fits within the label's contents.
    QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width());

    // Both lines read with a contrast of at least 4.5:1 against what is drawn behind them.
    const QImage image = window.grab().toImage();
    QCOMPARE(image.size(), window.size());
    for (const char *labelName : {"L_Name_Conf", "L_Name_Conf_L2"}) {
        auto *label = window.findChild<QLabel *>(labelName);
        // The background is taken as the most common colour in the label's area of the grab, that
        // is, what is drawn behind the text.
        const QColor background = mostCommonColour(image, label->geometry());
        const QColor text = label->palette().color(label->foregroundRole());
        const double ratio = contrastRatio(text, background);
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: %2 on %3 is %4:1")
                                              .arg(QLatin1String(labelName), text.name(), background.name())
                                              .arg(ratio, 0, 'f', 2)));
    }

    // A short name shows whole, without a tool tip.
    window.setModalRunner(openWith(1));
    button(&window, "Btn_Open")->click();
    QCOMPARE(workspace().configurationName, QString("Packaging line 7, north building, hall B, second floor, "
                                                    "cabinet 12 of the converters"));
    window.setModalRunner(openWith(0));
    button(&window, "Btn_Open")->click();
    QCOMPARE(workspace().configurationName, QString("Hall B"));
    QCOMPARE(name->text(), QString("Hall B"));
    // A name shown whole has no tool tip.
    QCOMPARE(name->toolTip(), QString());
}

void TestMainWindow::accessibleNamesAreUnique()
{
    TempProgramFolder folder;
    TFOrbitoreFirmWare window(folder.path());
    QStringList names;
    // Every button of the window, the icon buttons included, needs a name of its own.
    for (QAbstractButton *input : window.findChildren<QAbstractButton *>()) {
        const QString name = accessibleNameOf(input);
        QVERIFY2(!name.isEmpty() && !names.contains(name), qPrintable(input->objectName() + ": " + name));
        names << name;
    }
    // Ten buttons: the five editing steps, New and Open, and the three icon buttons.
    QCOMPARE(names.size(), 10);
    QVERIFY(names.contains("New Configuration"));
    QVERIFY(names.contains("Close Configurator"));
}

// The acceptance of the keyboard: a new configuration, its parameters typed in and saved, with keys alone.
// Each dialog opens as exec() opens it and is worked with keys until it closes itself.
void TestMainWindow::keyboardAloneFromNewToSavedParameters()
{
    TempProgramFolder folder;
    RecordingPrompt prompt;
    TFOrbitoreFirmWare window(folder.path());
    QStringList shown;

    // The New dialog opens with the focus in its name edit; the name is typed, Tab goes to OK, and
    // Return presses it.
    const auto workNewDialog = [] {
        QCOMPARE(focusName(), QString("E_New_Proj"));
        typeIntoFocus("Hall B");
        pressOnFocus(Qt::Key_Tab);
        QCOMPARE(focusName(), QString("Btn_OK"));
        pressOnFocus(Qt::Key_Return);
    };
    const auto workParameters = [&prompt] {
        // The first edit has the focus, and the dot key walks the address.
        QCOMPARE(focusName(), QString("E_OPC_UA_Server_IP1"));
        // The dot key moves the focus to the next address edit, so after the whole address it
        // rests in the fourth.
        typeIntoFocus("10.0.0.7");
        QCOMPARE(focusName(), QString("E_OPC_UA_Server_IP4"));
        QVERIFY(tabTo("E_SNMP_Agent_IP1"));
        typeIntoFocus("10.0.0.8");
        // tabTo presses Tab until the named control has the focus and is false when it never gets
        // there.
        QVERIFY(tabTo("CB_SNMP_Agent_Version2"));
        // Space ticks the version 2 box.
        pressOnFocus(Qt::Key_Space);
        QVERIFY(tabTo("Btn_OK"));
        pressOnFocus(Qt::Key_Return);
        // A new configuration has no poll time: refused, and the focus waits in that field.
        QCOMPARE(prompt.texts(), QStringList{"Error NTP!! Poll Time must be between 0 and 10000000 seconds"});
        QCOMPARE(focusName(), QString("E_NTP_Poll_Time"));
        typeIntoFocus("60");
        QVERIFY(tabTo("Btn_OK"));
        pressOnFocus(Qt::Key_Return);
    };
    // Each dialog is shown application-modal and waited on until it is active, so key presses
    // reach it as they would under exec. A dialog still visible after its work did not close
    // itself and counts as cancelled.
    window.setModalRunner([&](QDialog *dialog) {
        shown << dialog->objectName();
        dialog->setResult(QDialog::Rejected);
        dialog->setWindowModality(Qt::ApplicationModal);
        if (!showActive(dialog))
            return int(QDialog::Rejected);
        if (dialog->objectName() == "FNew_Project")
            workNewDialog();
        else if (dialog->objectName() == "FParGen")
            workParameters();
        const bool closedItself = !dialog->isVisible();
        dialog->hide();
        return closedItself ? dialog->result() : int(QDialog::Rejected);
    });

    QVERIFY(showActive(&window));
    QCOMPARE(focusName(), QString("Btn_New"));
    // Return on the focused New button opens the New dialog through the runner.
    pressOnFocus(Qt::Key_Return);
    QCOMPARE(workspace().configurationName, QString("Hall B"));

    // Back in the main window, two Tabs on to Set Communication.
    QVERIFY(showActive(&window));
    QCOMPARE(focusName(), QString("Btn_New"));
    // From New, two Tabs pass Open and reach Set Communication.
    pressOnFocus(Qt::Key_Tab);
    pressOnFocus(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("Btn_Prm_Gen"));
    pressOnFocus(Qt::Key_Return);

    QCOMPARE(shown, (QStringList{"FNew_Project", "FParGen"}));
    // The only message is the poll time refusal.
    QCOMPARE(prompt.messages.size(), 1);
    const QByteArray saved = folder.readFile("PROJECTS/Hall B/ParGen.xml");
    // Saved fields: both addresses split into their four parts, the poll time, and version 2 on
    // with version 1 off.
    for (const char *element :
         {"<OPC_UA_Server_IP1>10</OPC_UA_Server_IP1><OPC_UA_Server_IP2>0</OPC_UA_Server_IP2>"
          "<OPC_UA_Server_IP3>0</OPC_UA_Server_IP3><OPC_UA_Server_IP4>7</OPC_UA_Server_IP4>",
          "<NTP_Poll_Time>60</NTP_Poll_Time>",
          "<SNMP_Agent_IP1>10</SNMP_Agent_IP1><SNMP_Agent_IP2>0</SNMP_Agent_IP2>"
          "<SNMP_Agent_IP3>0</SNMP_Agent_IP3><SNMP_Agent_IP4>8</SNMP_Agent_IP4>",
          "<SNMP_Agent_VERSION1>0</SNMP_Agent_VERSION1><SNMP_Agent_VERSION2>1</SNMP_Agent_VERSION2>"})
        QVERIFY2(saved.contains(element), saved.constData());
}

void TestMainWindow::screenshot()
{
    TempProgramFolder folder;
    TFOrbitoreFirmWare window(folder.path());
    const QImage image = window.grab().toImage();
    // Dividing by the device pixel ratio compares logical sizes, so high-density screens give the
    // same 694 by 484.
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(694, 484));
    // The picture is saved beside the test program.
    QVERIFY(image.save(QDir(QCoreApplication::applicationDirPath()).filePath("mainwindow.png")));
}

// QTEST_MAIN creates the application and runs every private slot of the class in order.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
