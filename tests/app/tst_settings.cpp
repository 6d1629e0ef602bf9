/*
 * Tests how the settings file Orbiter.xml is read and written. The file has a Conf_Settings root
 * holding the project name, the last IP address, the language and four flags under lastinternet.
 * Each test works in a temporary program folder and either writes the file there or leaves it out.
 * It then calls readSettingsFile, writeSettingsFile or settingsFileContent with a Workspace and
 * compares the fields or the exact bytes. For a file that cannot be parsed or is refused, the
 * tests expect result.ok to be false and the workspace to end up at its defaults.
 */
#include "app/SettingsFile.h"
#include "common/Workspace.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <sys/stat.h>

// QTest runs these private slots in the order they are declared, and each slot whose name ends in
// _data supplies the rows for the slot of the same name without that suffix.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void writtenTreeAndOrder();
    void extraElementGoneAfterWrite();
    void unwritableFileIsReported();
    void refusedFileGivesTheDefaults_data();
    void refusedFileGivesTheDefaults();
};

namespace {

// Sets every value the reader knows. The project name ends in a blank, so the "every value" row
// also shows that the reader keeps surrounding blanks.
const QByteArray kFullFile = "<Conf_Settings><lastproj><projectname>Plant A </projectname></lastproj>"
                             "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
                             "<lastlang><language>Deutsch</language></lastlang>"
                             "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
                             "<enable_jump_field_tables>1</enable_jump_field_tables>"
                             "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>";

} // namespace

void TestSettings::reading_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file at all
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("language");
    // Each digit is 0 or 1. reading() builds the same four-digit string from the workspace's bools
    // to compare against it.
    QTest::addColumn<QString>("flags"); // internet, update, jump, auto size

    QTest::newRow("no file") << QByteArray() << ""
                             << "192.168.2.205"
                             << "English"
                             << "0000";
    QTest::newRow("every value") << kFullFile << "Plant A "
                                 << "10.0.0.7"
                                 << "Deutsch"
                                 << "1111";
    QTest::newRow("only a language")
        << QByteArray("<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>") << ""
        << "192.168.2.205"
        << "Italiano"
        << "0000";
    // A flag is on only when its text is exactly 1. Here "yes" reads as off and the plain 1 reads
    // as on, which gives 0100.
    QTest::newRow("flag holding a word") << QByteArray(
                                                "<Conf_Settings><lastinternet><enable_internet>yes</enable_internet>"
                                                "<enable_update>1</enable_update></lastinternet></Conf_Settings>")
                                         << ""
                                         << "192.168.2.205"
                                         << "English"
                                         << "0100";
    // A leading blank, the word true and an empty element all read as off. Only the last flag,
    // which holds exactly 1, is on, which gives 0001.
    QTest::newRow("flag with blanks, true, empty")
        << QByteArray("<Conf_Settings><lastinternet><enable_internet> 1</enable_internet>"
                      "<enable_update>true</enable_update><enable_jump_field_tables/>"
                      "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>")
        << ""
        << "192.168.2.205"
        << "English"
        << "0001";
    // The flags are taken only from inside lastinternet. The same element placed directly under
    // the root is ignored.
    QTest::newRow("flags outside lastinternet are not read")
        << QByteArray("<Conf_Settings><enable_internet>1</enable_internet></Conf_Settings>") << ""
        << "192.168.2.205"
        << "English"
        << "0000";
    // The root's name is not checked. A root named Other still yields its ipaddress, and ok stays
    // true.
    QTest::newRow("root of another name")
        << QByteArray("<Other><lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd></Other>") << ""
        << "1.2.3.4"
        << "English"
        << "0000";
    // An unclosed element makes the parse fail. reading() expects ok to be false only for this row
    // and the empty-file row, and all values stay at their defaults.
    QTest::newRow("not well-formed") << QByteArray("<Conf_Settings><lastlang><language>X</lastlang>") << ""
                                     << "192.168.2.205"
                                     << "English"
                                     << "0000";
    // A single blank counts as an empty file and makes the read fail, unlike a file that is
    // missing altogether.
    QTest::newRow("empty file") << QByteArray(" ") << ""
                                << "192.168.2.205"
                                << "English"
                                << "0000";
    // The declaration before the root does not get in the way: the language is still found.
    QTest::newRow("XML declaration is no node")
        << QByteArray(
               "<?xml version=\"1.0\"?>\n<Conf_Settings><lastlang><language>X</language></lastlang></Conf_Settings>")
        << ""
        << "192.168.2.205"
        << "X"
        << "0000";
    // A value is the text of all its descendants joined in order. Here that is a, then the b
    // inside the element, then the CDATA text, with the comment dropped, giving "ab<d>". The
    // single blank in ipaddress is kept as it is, not trimmed and not replaced by the default.
    QTest::newRow("the text of elements inside a value, blanks kept")
        << QByteArray("<Conf_Settings><lastproj><projectname>a<b>b<!--c--></b><![CDATA[<d>]]></projectname></lastproj>"
                      "<lastipadd><ipaddress> </ipaddress></lastipadd></Conf_Settings>")
        << "ab<d>"
        << " "
        << "English"
        << "0000";
    // Only the first lastlang and its first language count, so A is read and B and C are ignored.
    QTest::newRow("first element of a name counts")
        << QByteArray("<Conf_Settings><lastlang><language>A</language><language>B</language></lastlang>"
                      "<lastlang><language>C</language></lastlang></Conf_Settings>")
        << ""
        << "192.168.2.205"
        << "A"
        << "0000";
    // With a comment before the root nothing is read, so the language stays English. Still, ok
    // stays true because this tag is not one of the two failing ones.
    QTest::newRow("comment before the root")
        << QByteArray("<!-- c --><Conf_Settings><lastlang><language>X</language></lastlang></Conf_Settings>") << ""
        << "192.168.2.205"
        << "English"
        << "0000";
}

// The stale values set beforehand make each row prove that the reader overwrites them.
// projectFolder is never in the file, yet it must come back empty.
void TestSettings::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(QString, language);
    QFETCH(QString, flags);
    TempProgramFolder folder;
    const QString path = folder.path() + "/Orbiter.xml";
    // An empty data value means no file is written at all, which covers the missing-file case.
    if (!file.isEmpty())
        folder.writeFile("Orbiter.xml", file);
    Workspace ws;
    ws.configurationName = "stale";
    ws.projectFolder = "stale";
    ws.enableInternet = true;
    const FileResult result = readSettingsFile(path, &ws);
    const QByteArray tag = QTest::currentDataTag();
    // Only the two tags whose content cannot be parsed count as failures. A missing file and every
    // other row count as a successful read.
    QCOMPARE(result.ok, tag != "not well-formed" && tag != "empty file");
    QCOMPARE(ws.configurationName, name);
    QCOMPARE(ws.projectFolder, QString());
    QCOMPARE(ws.lastIpAddress, ip);
    QCOMPARE(ws.language, language);
    // For example, enableUpdate alone being on gives "0100".
    const QString read = QString("%1%2%3%4")
                             .arg(int(ws.enableInternet))
                             .arg(int(ws.enableUpdate))
                             .arg(int(ws.enableJumpFieldTables))
                             .arg(int(ws.doubleClickAutoSize));
    QCOMPARE(read, flags);
}

// settingsFileContent gives the exact bytes: no declaration and no indentation, a fixed element
// order, flags written as 0 or 1, and the inner and doubled blanks of the name kept.
void TestSettings::writtenTreeAndOrder()
{
    Workspace ws;
    ws.configurationName = " two  blanks ";
    ws.lastIpAddress = "10.1.2.3";
    ws.language = "Deutsch";
    ws.enableUpdate = true;
    ws.doubleClickAutoSize = true;
    QCOMPARE(settingsFileContent(ws),
             QByteArray("<Conf_Settings><lastproj><projectname> two  blanks </projectname></lastproj>"
                        "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>"
                        "<lastlang><language>Deutsch</language></lastlang>"
                        "<lastinternet><enable_internet>0</enable_internet><enable_update>1</enable_update>"
                        "<enable_jump_field_tables>0</enable_jump_field_tables>"
                        "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));

    // Markup characters in a value survive the round trip.
    TempProgramFolder folder;
    // The & and < have to be escaped when written and unescaped when read back, or the round trip
    // would break the XML.
    ws.configurationName = "A&B <1>";
    QVERIFY(writeSettingsFile(folder.path() + "/Orbiter.xml", ws).ok);
    Workspace back;
    // The result is not checked here. The comparisons below are what prove the read worked.
    readSettingsFile(folder.path() + "/Orbiter.xml", &back);
    QCOMPARE(back.configurationName, QString("A&B <1>"));
    QCOMPARE(back.lastIpAddress, QString("10.1.2.3"));
    // The three flags keep their on and off states through the write and the read.
    QVERIFY(back.enableUpdate && back.doubleClickAutoSize && !back.enableInternet);
}

// Writing rebuilds the file from the Workspace fields alone. The unknown extra element is
// therefore dropped, and the flag that held a word, read as off, is written back as 0.
void TestSettings::extraElementGoneAfterWrite()
{
    TempProgramFolder folder;
    const QString path = folder.writeFile(
        "Orbiter.xml", "<Conf_Settings><extra>keep?</extra><lastlang><language>Deutsch</language></lastlang>"
                       "<lastinternet><enable_internet>word</enable_internet></lastinternet></Conf_Settings>");
    Workspace ws;
    readSettingsFile(path, &ws);
    QCOMPARE(ws.language, QString("Deutsch"));
    QVERIFY(writeSettingsFile(path, ws).ok);
    const QByteArray written = folder.readFile("Orbiter.xml");
    QVERIFY(!written.contains("extra"));
    QVERIFY(written.startsWith("<Conf_Settings>"));
    QVERIFY(written.contains("<enable_internet>0</enable_internet>"));
}

void TestSettings::unwritableFileIsReported()
{
    TempProgramFolder folder;
    // A folder in the place of the file: it cannot be replaced by a file.
    QDir().mkpath(folder.path() + "/Orbiter.xml");
    // The default Workspace is enough here, because only the failure matters. The error text must
    // name the file so the user can find it.
    const FileResult written = writeSettingsFile(folder.path() + "/Orbiter.xml", Workspace());
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains("Orbiter.xml"), qPrintable(written.error));
}

void TestSettings::refusedFileGivesTheDefaults_data()
{
    QTest::addColumn<QString>("kind"); // what stands in the file's place
    QTest::addColumn<int>("levels");   // of nesting, for a file
    QTest::addColumn<QString>("reason");

    // 100000 copies of the three-byte <a> and the four-byte </a> make 700000 bytes, and the
    // surrounding text adds 80 more, giving 700080. That is over the 65536-byte limit, so the file
    // is refused by its size before any parsing.
    QTest::newRow("nested 100,000 levels (700 KB)")
        << "file" << 100000
        << "the file holds 700080 bytes, more than the 65536 bytes the settings file may hold; it was not read";
    QTest::newRow("nested 17 levels") << "file" << 15
                                      << "line 1: elements are nested deeper than 16 levels; the file was not read";
    // The reader turns down anything that is not a regular file. A pipe would block the read until
    // a writer opens it.
    QTest::newRow("a pipe, which would block the start") << "fifo" << 0 << "not a regular file; it was not read";
    // 1024 * 1024 * 1024 is 1073741824 bytes, the number the reason quotes. The file is refused by
    // its size.
    QTest::newRow("a file of 1 GB")
        << "large" << 0
        << "the file holds 1073741824 bytes, more than the 65536 bytes the settings file may hold; it was not read";
}

void TestSettings::refusedFileGivesTheDefaults()
{
    QFETCH(QString, kind);
    QFETCH(int, levels);
    QFETCH(QString, reason);
    TempProgramFolder folder;
    const QString path = folder.path() + "/Orbiter.xml";
    if (kind == "fifo") {
        // mkfifo returns 0 on success. The 0600 mode gives the owner alone read and write access.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "large") {
        QVERIFY(makeSparseFile(path, qint64(1024) * 1024 * 1024));
    } else {
        folder.writeFile("Orbiter.xml", "<Conf_Settings><lastlang><language>Deutsch</language>" +
                                            QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels) +
                                            "</lastlang></Conf_Settings>");
    }
    Workspace ws;
    ws.language = "stale";
    // The meter starts right before the read and is checked right after it, so it measures only
    // readSettingsFile on the refused file.
    const ResourceMeter meter;
    const FileResult read = readSettingsFile(path, &ws);
    QVERIFY2(meter.withinBounds(), qPrintable(meter.report()));
    QVERIFY(!read.ok);
    // The message is the native path, then the reason, then the sentence saying the program starts
    // with its defaults.
    QCOMPARE(read.error,
             QDir::toNativeSeparators(path) + ": " + reason + "; the program starts with its default settings");
    // The stale language is replaced, so a refused file never leaves earlier values in the
    // workspace.
    QCOMPARE(ws.language, QString("English"));
    QCOMPARE(ws.lastIpAddress, QString("192.168.2.205"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
