/*
 * Drives the new-configuration and open-configuration dialogs through Qt Test, and each test
 * creates a fresh temporary program folder whose PROJECTS subfolder holds the configurations.
 * Data-driven slots pair a _data table of names or buttons with a body that fetches one row at a
 * time. The new dialog takes a callback that the tests count, to see whether accepting a name went
 * on to the next step. A RecordingPrompt in scope records the prompts raised, and the tests
 * compare them by text and kind. Some tests call the dialogs' handlers directly; others show the
 * window, wait until it is active and send real mouse and key events.
 */
#include "common/Workspace.h"
#include "dialogs/Configurations.h"
#include "dialogs/NewConfigurationDialog.h"
#include "dialogs/OpenConfigurationDialog.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// Every path below the folder, to see that a refused name creates nothing anywhere.
QStringList everythingBelow(const QString &path)
{
    QStringList all;
    // Hidden entries and every subfolder are included, so a refused name that left behind a
    // dot-file or a nested folder still changes the list.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    // Sorted so that two snapshots compare equal whatever order the iterator yields entries in.
    all.sort();
    return all;
}

// Texts of the list rows in display order, row 0 first, for comparison with an expected
// QStringList.
QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Returns whether the window became active within QTest's default wait; tests that send real mouse
// or key events check this first so the events reach the dialog.
bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// Each private slot is one test run by QTEST_MAIN; a slot ending in _data supplies the rows for
// the slot of the same name without that suffix.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void newRefusesBadNames_data();
    void newRefusesBadNames();
    void namesWindowsCannotMakeAFolderOf_data();
    void namesWindowsCannotMakeAFolderOf();
    void newCreatesTheConfiguration_data();
    void newCreatesTheConfiguration();
    void newWithoutProjectsFolder();
    void newShowEmptiesTheEdit();
    void openListsFoldersOnly();
    void openSelectionFollowsClicks();
    void openListsSortedIgnoringCase();
    void openDoubleClickOpens();
    void openOkDisabledWhileListEmpty();
    void openMinimumSizeKeepsListAndButtons();
    void dialogsOpenCentred();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void captionsAndHints();
};

// Each row gives a name typed into the new dialog and the one error text expected; the empty name
// has its own wording, with a capital P in Project.
void TestDialogs::newRefusesBadNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString notValid = "Error! Name project is not valid";
    const QString exists = "Error! Name project is not valid because directory already exists";
    QTest::newRow("empty") << ""
                           << "Error! Name Project is not valid";
    // The body creates PROJECTS/Existing, so the upper-case row checks that the clash is found
    // ignoring letter case and gets the already-exists message.
    QTest::newRow("existing") << "Existing" << exists;
    QTest::newRow("existing, other case") << "EXISTING" << exists;
    // notes.txt exists as a file under PROJECTS, so the name is refused with the plain message,
    // not the already-exists one.
    QTest::newRow("a file of that name") << "notes.txt" << notValid;
    QTest::newRow("slash") << "a/b" << notValid;
    // A relative path that would place the folder outside PROJECTS.
    QTest::newRow("leaving PROJECTS") << "../outside" << notValid;
    QTest::newRow("backslash") << "a\\b" << notValid;
    QTest::newRow("dot") << "." << notValid;
    QTest::newRow("dot dot") << ".." << notValid;
    QTest::newRow("blanks only") << "   " << notValid;
    // 300 characters, longer than the file systems in common use accept for a single name.
    QTest::newRow("refused by the file system: too long") << QString(300, 'n') << notValid;
    // Refused by Windows, where the configuration may be copied to.
    QTest::newRow("colon") << "Line 4: packing" << notValid;
    QTest::newRow("device name with an extension") << "Con.txt" << notValid;
    QTest::newRow("blank at the end") << "Plant " << notValid;
}

// Sets up one folder and one file under PROJECTS and snapshots the tree before pressing OK.
// Afterwards the dialog must not be accepted, must keep the typed text and must leave the disk
// unchanged. The callback must not have run and no configuration may have become active.
void TestDialogs::newRefusesBadNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS/Existing");
    folder.writeFile("PROJECTS/notes.txt", "not a configuration");
    const QStringList before = everythingBelow(folder.path());
    RecordingPrompt prompt;
    int setFilesCalls = 0;
    // The callback only counts its calls; for every refused name the count must stay at zero.
    TFNew_Project dialog([&setFilesCalls] { ++setFilesCalls; });
    dialog.FormShow();
    dialog.E_New_Proj->setText(name);
    dialog.Btn_OKClick();
    // Exactly one message, with the row's text, and its kind is an error.
    QCOMPARE(prompt.texts(), QStringList{message});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.E_New_Proj->text(), name);
    QCOMPARE(everythingBelow(folder.path()), before);
    QCOMPARE(setFilesCalls, 0);
    QVERIFY(workspace().configurationName.isEmpty());
}

// entry is the value newConfigurationNameError is expected to return: 105 for every name in the
// first block, 0 for the names in the last block.
void TestDialogs::namesWindowsCannotMakeAFolderOf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry"); // 0: the name can be used

    // Each character Windows reserves in file names, embedded as in "Line < B", gives a row named
    // after the character.
    for (const char *c : {"<", ">", ":", "\"", "|", "?", "*"})
        QTest::newRow(c) << QStringLiteral("Line %1 B").arg(QLatin1String(c)) << 105;
    QTest::newRow("tab") << "Line\t4" << 105;
    QTest::newRow("control character 1") << "Line\x01" << 105;
    QTest::newRow("control character 31") << "Line\x1f" << 105;
    // Reserved device names are refused in any letter case and with any extension, even with a
    // blank before the dot as in "COM2 .log".
    QTest::newRow("CON") << "CON" << 105;
    QTest::newRow("con") << "con" << 105;
    QTest::newRow("Prn") << "Prn" << 105;
    QTest::newRow("aux") << "aux" << 105;
    QTest::newRow("NUL") << "NUL" << 105;
    QTest::newRow("COM1") << "COM1" << 105;
    QTest::newRow("com9") << "com9" << 105;
    QTest::newRow("LPT1") << "LPT1" << 105;
    QTest::newRow("Lpt9") << "Lpt9" << 105;
    QTest::newRow("con.txt") << "con.txt" << 105;
    QTest::newRow("NUL.tar.gz") << "NUL.tar.gz" << 105;
    QTest::newRow("COM2 .log") << "COM2 .log" << 105;
    // A trailing dot, blank or tab is refused.
    QTest::newRow("ending in a dot") << "Plant." << 105;
    QTest::newRow("ending in a blank") << "Plant " << 105;
    QTest::newRow("ending in a tab") << "Plant\t" << 105;

    // The device rule matches only the whole part before the first dot: CONSOLE, COM10, LPT alone,
    // plant.con and my-aux all pass.
    QTest::newRow("device name inside a word") << "CONSOLE" << 0;
    QTest::newRow("COM10") << "COM10" << 0;
    QTest::newRow("LPT alone") << "LPT" << 0;
    QTest::newRow("device name as extension") << "plant.con" << 0;
    QTest::newRow("device name after a prefix") << "my-aux" << 0;
    QTest::newRow("dot inside") << "v1.2" << 0;
    // Only trailing white space is refused; a leading blank is allowed.
    QTest::newRow("blank at the start") << " Plant" << 0;
    QTest::newRow("brackets and ampersand") << "Plant (B) & [C]" << 0;
}

// Calls the name check directly, with no dialog and no prompt, so only its return value is tested.
void TestDialogs::namesWindowsCannotMakeAFolderOf()
{
    QFETCH(QString, name);
    QFETCH(int, entry);
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS");
    QCOMPARE(newConfigurationNameError(workspace().projectsPath, name), entry);
}

// Names that must be accepted and used as given: a leading blank, an inner dot and non-ASCII
// letters.
void TestDialogs::newCreatesTheConfiguration_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Plant";
    QTest::newRow("blank at the start") << " Plant";
    QTest::newRow("dots inside") << "v1.2";
    QTest::newRow("accents") << QString::fromUtf8("Stazione Città");
}

// The callback here also calls workspace().setProjectFiles(), so the test can check a path derived
// from the new configuration.
void TestDialogs::newCreatesTheConfiguration()
{
    QFETCH(QString, name);
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS");
    RecordingPrompt prompt;
    int setFilesCalls = 0;
    TFNew_Project dialog([&setFilesCalls] {
        ++setFilesCalls;
        workspace().setProjectFiles();
    });
    dialog.FormShow();
    dialog.E_New_Proj->setText(name);
    dialog.Btn_OKClick();
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The new configuration folder is created with a bin subfolder, and it is the only folder
    // under PROJECTS.
    QVERIFY(QFileInfo(folder.path() + "/PROJECTS/" + name + "/bin").isDir());
    QCOMPARE(QDir(folder.path() + "/PROJECTS").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{name});
    QCOMPARE(workspace().configurationName, name);
    QCOMPARE(workspace().projectFolder, folder.path() + "/PROJECTS/" + name);
    QCOMPARE(setFilesCalls, 1);
    // Expected inside the new folder, so the callback has to run after the dialog has recorded the
    // new configuration's folder.
    QCOMPARE(workspace().snmpTrapPath, folder.path() + "/PROJECTS/" + name + "/SNMP_Trap.xml");
}

// PROJECTS is missing, so even a good name is refused with the plain message and the folder is not
// made on the way. FormShow is never called, so OK has to work on a dialog that was never shown.
void TestDialogs::newWithoutProjectsFolder()
{
    TempProgramFolder folder; // PROJECTS was never created
    RecordingPrompt prompt;
    TFNew_Project dialog([] {});
    dialog.E_New_Proj->setText("Plant");
    dialog.Btn_OKClick();
    QCOMPARE(prompt.texts(), QStringList{"Error! Name project is not valid"});
    QVERIFY(!QFileInfo::exists(folder.path() + "/PROJECTS"));
}

// FormShow clears text left in the edit, so an earlier attempt never carries over into a new
// showing.
void TestDialogs::newShowEmptiesTheEdit()
{
    TempProgramFolder folder;
    TFNew_Project dialog([] {});
    dialog.E_New_Proj->setText("left over");
    dialog.FormShow();
    QVERIFY(dialog.E_New_Proj->text().isEmpty());
}

// SL holds the folders under PROJECTS, hidden ones included, and no files; the list widget shows
// SL row for row.
void TestDialogs::openListsFoldersOnly()
{
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS/One/bin");
    QDir().mkpath(folder.path() + "/PROJECTS/.hidden");
    QDir().mkpath(folder.path() + "/PROJECTS/Two");
    folder.writeFile("PROJECTS/readme.txt", "x");
    TFOpenConf dialog;
    dialog.FormShow();
    // Sorting a copy makes this check about which names are listed; their order is checked in
    // openListsSortedIgnoringCase.
    QStringList sorted = dialog.SL;
    sorted.sort();
    QCOMPARE(sorted, (QStringList{".hidden", "One", "Two"}));
    QStringList shown;
    for (int i = 0; i < dialog.ListBox1->count(); ++i)
        shown << dialog.ListBox1->item(i)->text();
    QCOMPARE(shown, dialog.SL);

    // Each showing reads the disk again.
    QDir(folder.path() + "/PROJECTS/Two").removeRecursively();
    // Each FormShow reads PROJECTS again, so after removing Two only One and .hidden remain.
    dialog.FormShow();
    QCOMPARE(dialog.SL.size(), 2);
}

// The current folder is spelled "two", yet Two is selected on showing, so the match ignores case.
// Changing the current row updates Name_Conf at once, without OK.
void TestDialogs::openSelectionFollowsClicks()
{
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS/One");
    QDir().mkpath(folder.path() + "/PROJECTS/Two");
    workspace().projectFolder = workspace().projectsPath + "/two";
    TFOpenConf dialog;
    dialog.FormShow();
    QCOMPARE(dialog.Name_Conf, QString("Two"));
    dialog.ListBox1->setCurrentRow(dialog.SL.indexOf("One"));
    QCOMPARE(dialog.Name_Conf, QString("One"));
}

// The expected order ignores case: 10 Hall and _spare come before letters, and beta comes before
// Delta, which a case-sensitive sort would reverse. After showing, the first row, 10 Hall, is the
// selection.
void TestDialogs::openListsSortedIgnoringCase()
{
    TempProgramFolder folder;
    for (const char *name : {"beta", "Alpha", "gamma", "Delta", "alpha2", "_spare", "10 Hall"})
        QDir().mkpath(folder.path() + "/PROJECTS/" + name);
    TFOpenConf dialog;
    dialog.FormShow();
    const QStringList expected = {"10 Hall", "_spare", "Alpha", "alpha2", "beta", "Delta", "gamma"};
    QCOMPARE(dialog.SL, expected);
    QCOMPARE(itemsOf(dialog.ListBox1), expected);
    QCOMPARE(dialog.Name_Conf, QString("10 Hall"));
}

// Rows follow the sorted names One, Three, Two, so row 2 is Two; One is selected on showing.
void TestDialogs::openDoubleClickOpens()
{
    TempProgramFolder folder;
    for (const char *name : {"One", "Three", "Two"})
        QDir().mkpath(folder.path() + "/PROJECTS/" + name);
    TFOpenConf dialog;
    QVERIFY(showActive(&dialog));
    QCOMPARE(dialog.Name_Conf, QString("One"));
    QListWidgetItem *two = dialog.ListBox1->item(2);
    QCOMPARE(two->text(), QString("Two"));
    // Centre of that row in viewport coordinates, where the mouse events are sent.
    const QPoint at = dialog.ListBox1->visualItemRect(two).center();
    // A double click as the system delivers it: a click, then the double click.
    QTest::mouseClick(dialog.ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(dialog.ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The double click alone must accept and close the dialog, with the clicked row as Name_Conf.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Name_Conf, QString("Two"));
}

// With no configurations OK is disabled, and Return in the empty list neither accepts nor closes
// the dialog.
void TestDialogs::openOkDisabledWhileListEmpty()
{
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS");
    TFOpenConf dialog;
    QVERIFY(showActive(&dialog));
    QCOMPARE(dialog.ListBox1->count(), 0);
    QVERIFY(!dialog.Btn_OK->isEnabled());
    // Enter in the empty list opens nothing either.
    dialog.ListBox1->setFocus();
    QTest::keyClick(dialog.ListBox1, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Closes the dialog so the next showActive shows it afresh.
    dialog.reject();

    // A configuration appears: the next showing lets OK open it.
    QDir().mkpath(folder.path() + "/PROJECTS/Plant");
    // Showing again rereads PROJECTS, enables OK and selects the only entry.
    QVERIFY(showActive(&dialog));
    QVERIFY(dialog.Btn_OK->isEnabled());
    QCOMPARE(dialog.Name_Conf, QString("Plant"));
}

// Asks for a 10 by 10 window; the dialog's minimum size must keep it larger, with room for the
// list and both buttons.
void TestDialogs::openMinimumSizeKeepsListAndButtons()
{
    TempProgramFolder folder;
    for (const char *name : {"A", "B", "C", "D"})
        QDir().mkpath(folder.path() + "/PROJECTS/" + name);
    TFOpenConf dialog;
    QVERIFY(showActive(&dialog));
    dialog.resize(10, 10);
    QCoreApplication::processEvents();
    const QRect window = dialog.rect();
    // rect() is read after processEvents has applied the resize, so it reflects the size the
    // minimum allowed.
    QVERIFY2(dialog.width() > 10 && dialog.height() > 10, "the dialog shrank to nothing");

    // The list shows at least three names below its label, and both buttons lie whole inside the window,
    // side by side.
    const QRect list = dialog.ListBox1->geometry();
    QVERIFY(window.contains(list));
    QVERIFY(list.top() >= 94);
    // The viewport must fit three rows of the first row's height; on failure the message prints
    // the height found.
    QVERIFY2(dialog.ListBox1->viewport()->height() >= 3 * dialog.ListBox1->sizeHintForRow(0),
             qPrintable(QString::number(dialog.ListBox1->viewport()->height())));
    // The buttons may sit inside nested widgets, so their rectangles are mapped to dialog
    // coordinates before comparing with the window and the list.
    const QRect ok(dialog.Btn_OK->mapTo(&dialog, QPoint(0, 0)), dialog.Btn_OK->size());
    const QRect cancel(dialog.Btn_Cancel->mapTo(&dialog, QPoint(0, 0)), dialog.Btn_Cancel->size());
    QVERIFY(window.contains(ok));
    QVERIFY(window.contains(cancel));
    QVERIFY(!ok.intersects(cancel));
    QVERIFY(!ok.intersects(list) && !cancel.intersects(list));
    QVERIFY(dialog.Btn_OK->isVisible() && dialog.Btn_Cancel->isVisible());
}

// Each dialog is moved to the corner, then shown, and its frame must be centred on its screen's
// available area within two pixels of Manhattan distance. The objectName identifies the dialog in
// a failure message.
void TestDialogs::dialogsOpenCentred()
{
    TempProgramFolder folder;
    TFNew_Project newProject([] {});
    TFOpenConf open;
    for (QDialog *dialog : {static_cast<QDialog *>(&newProject), static_cast<QDialog *>(&open)}) {
        // Left anywhere before: each opening centres again.
        dialog->move(0, 0);
        QVERIFY(showActive(dialog));
        const QPoint screenCentre = dialog->screen()->availableGeometry().center();
        const QPoint offset = dialog->frameGeometry().center() - screenCentre;
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(dialog->objectName()));
        dialog->reject();
    }
}

// Rows name a dialog and a button by object name; result is the dialog result expected after
// Return, and configuration the active configuration name afterwards.
void TestDialogs::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("configuration"); // the active one afterwards

    QTest::newRow("New, OK") << "FNew_Project"
                             << "Btn_OK" << int(QDialog::Accepted) << "Plant";
    QTest::newRow("New, Cancel") << "FNew_Project"
                                 << "Btn_Cancel" << int(QDialog::Rejected) << "";
    QTest::newRow("Open, OK") << "FOpenConf"
                              << "Btn_OK" << int(QDialog::Accepted) << "";
    // Cancel was no default button, so Enter on it used to reach the dialog and press OK.
    QTest::newRow("Open, Cancel") << "FOpenConf"
                                  << "Btn_Cancel" << int(QDialog::Rejected) << "";
}

// Both dialogs are built, but only the one whose objectName matches the row is shown; any name
// other than the new dialog's picks the open dialog.
void TestDialogs::enterPressesTheFocusedButton()
{
    QFETCH(QString, dialogName);
    QFETCH(QString, buttonName);
    QFETCH(int, result);
    QFETCH(QString, configuration);
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS/Existing");
    RecordingPrompt prompt;
    TFNew_Project newProject([] {});
    TFOpenConf open;
    QDialog *dialog = dialogName == newProject.objectName() ? static_cast<QDialog *>(&newProject) : &open;
    QVERIFY(showActive(dialog));
    if (dialog == &newProject)
        typeIntoFocus("Plant");
    QVERIFY(tabTo(buttonName));
    // Return goes to the button reached by tabbing; the dialog must close with that button's
    // result and raise no prompt.
    pressOnFocus(Qt::Key_Return);
    QCOMPARE(dialog->result(), result);
    QCOMPARE(dialog->isVisible(), false);
    QCOMPARE(workspace().configurationName, configuration);
    QVERIFY(prompt.messages.isEmpty());
    // PROJECTS/Plant exists only in the row where OK on the new dialog creates it. Existing gives
    // the open dialog a row to accept, and accepting it leaves the active configuration empty.
    QCOMPARE(QFileInfo::exists(folder.path() + "/PROJECTS/Plant"), configuration == "Plant");
}

// Fixed captions, tooltips and geometry, then a check that resizing the open dialog stretches the
// list only.
void TestDialogs::captionsAndHints()
{
    TempProgramFolder folder;
    TFNew_Project newProject([] {});
    QCOMPARE(newProject.windowTitle(), QString("Create New Configuration"));
    QCOMPARE(newProject.size(), QSize(331, 162));
    QCOMPARE(newProject.E_New_Proj->toolTip(), QString("Insert here the name of new configuration"));
    QCOMPARE(newProject.Btn_Cancel->toolTip(), QString("Cancel the New Configuration"));
    QCOMPARE(newProject.E_New_Proj->geometry(), QRect(16, 94, 297, 22));

    TFOpenConf open;
    QCOMPARE(open.windowTitle(), QString("Open Configuration"));
    QCOMPARE(open.ListBox1->toolTip(), QString("Select from this list the configuration to open"));
    QCOMPARE(open.Btn_OK->toolTip(), QString("Open the Selected Configuration"));
    QCOMPARE(open.Btn_Cancel->text(), QString("&Cancel"));

    // The list grows with the window.
    open.resize(377, 351);
    open.show();
    const QSize before = open.ListBox1->size();
    open.resize(577, 451);
    QCoreApplication::processEvents();
    QCOMPARE(open.ListBox1->size(), before + QSize(200, 100));
    // Screenshots go next to the test executable, and each save must succeed.
    QVERIFY(open.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("openconf.png")));
    QVERIFY(newProject.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("newproject.png")));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
