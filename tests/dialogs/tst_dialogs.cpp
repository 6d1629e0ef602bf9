#include "common/Workspace.h"
#include "dialogs/NewConfigurationDialog.h"
#include "dialogs/OpenConfigurationDialog.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Every path below the folder, to see that a refused name creates nothing anywhere.
QStringList everythingBelow(const QString &path)
{
    QStringList all;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    all.sort();
    return all;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void newRefusesBadNames_data();
    void newRefusesBadNames();
    void newCreatesTheConfiguration_data();
    void newCreatesTheConfiguration();
    void newWithoutProjectsFolder();
    void newShowEmptiesTheEdit();
    void openListsFoldersOnly();
    void openSelectionFollowsClicks();
    void captionsAndHints();
};

void TestDialogs::newRefusesBadNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString notValid = "Error! Name project is not valid";
    const QString exists = "Error! Name project is not valid because directory already exists";
    QTest::newRow("empty") << ""
                           << "Error! Name Project is not valid";
    QTest::newRow("existing") << "Existing" << exists;
    QTest::newRow("existing, other case") << "EXISTING" << exists;
    QTest::newRow("a file of that name") << "notes.txt" << notValid;
    QTest::newRow("slash") << "a/b" << notValid;
    QTest::newRow("leaving PROJECTS") << "../outside" << notValid;
    QTest::newRow("backslash") << "a\\b" << notValid;
    QTest::newRow("dot") << "." << notValid;
    QTest::newRow("dot dot") << ".." << notValid;
    QTest::newRow("blanks only") << "   " << notValid;
    QTest::newRow("refused by the file system: too long") << QString(300, 'n') << notValid;
    // Refused by Windows, where the configuration may be copied to.
    QTest::newRow("colon") << "Line 4: packing" << notValid;
    QTest::newRow("device name with an extension") << "Con.txt" << notValid;
    QTest::newRow("blank at the end") << "Plant " << notValid;
}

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
    TFNew_Project dialog([&setFilesCalls] { ++setFilesCalls; });
    dialog.FormShow();
    dialog.E_New_Proj->setText(name);
    dialog.Btn_OKClick();
    QCOMPARE(prompt.texts(), QStringList{message});
    QCOMPARE(prompt.messages.first().kind, PromptKind::Error);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.E_New_Proj->text(), name);
    QCOMPARE(everythingBelow(folder.path()), before);
    QCOMPARE(setFilesCalls, 0);
    QVERIFY(workspace().configurationName.isEmpty());
}

void TestDialogs::newCreatesTheConfiguration_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Plant";
    QTest::newRow("blank at the start") << " Plant";
    QTest::newRow("dots inside") << "v1.2";
    QTest::newRow("accents") << QString::fromUtf8("Stazione Città");
}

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
    QVERIFY(QFileInfo(folder.path() + "/PROJECTS/" + name + "/bin").isDir());
    QCOMPARE(QDir(folder.path() + "/PROJECTS").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{name});
    QCOMPARE(workspace().configurationName, name);
    QCOMPARE(workspace().projectFolder, folder.path() + "/PROJECTS/" + name);
    QCOMPARE(setFilesCalls, 1);
    QCOMPARE(workspace().snmpTrapPath, folder.path() + "/PROJECTS/" + name + "/SNMP_Trap.xml");
}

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

void TestDialogs::newShowEmptiesTheEdit()
{
    TempProgramFolder folder;
    TFNew_Project dialog([] {});
    dialog.E_New_Proj->setText("left over");
    dialog.FormShow();
    QVERIFY(dialog.E_New_Proj->text().isEmpty());
}

void TestDialogs::openListsFoldersOnly()
{
    TempProgramFolder folder;
    QDir().mkpath(folder.path() + "/PROJECTS/One/bin");
    QDir().mkpath(folder.path() + "/PROJECTS/.hidden");
    QDir().mkpath(folder.path() + "/PROJECTS/Two");
    folder.writeFile("PROJECTS/readme.txt", "x");
    TFOpenConf dialog;
    dialog.FormShow();
    QStringList sorted = dialog.SL;
    sorted.sort();
    QCOMPARE(sorted, (QStringList{".hidden", "One", "Two"}));
    QStringList shown;
    for (int i = 0; i < dialog.ListBox1->count(); ++i)
        shown << dialog.ListBox1->item(i)->text();
    QCOMPARE(shown, dialog.SL);

    // Each showing reads the disk again.
    QDir(folder.path() + "/PROJECTS/Two").removeRecursively();
    dialog.FormShow();
    QCOMPARE(dialog.SL.size(), 2);
}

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
    QVERIFY(open.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("openconf.png")));
    QVERIFY(newProject.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("newproject.png")));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
