#include "app/SettingsFile.h"
#include "common/Workspace.h"
#include "support/TestSupport.h"

#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void writtenTreeAndOrder();
    void extraElementGoneAfterWrite();
    void unwritableFileIsReported();
};

namespace {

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
    QTest::newRow("flag holding a word") << QByteArray(
                                                "<Conf_Settings><lastinternet><enable_internet>yes</enable_internet>"
                                                "<enable_update>1</enable_update></lastinternet></Conf_Settings>")
                                         << ""
                                         << "192.168.2.205"
                                         << "English"
                                         << "0100";
    QTest::newRow("flag with blanks, true, empty")
        << QByteArray("<Conf_Settings><lastinternet><enable_internet> 1</enable_internet>"
                      "<enable_update>true</enable_update><enable_jump_field_tables/>"
                      "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>")
        << ""
        << "192.168.2.205"
        << "English"
        << "0001";
    QTest::newRow("flags outside lastinternet are not read")
        << QByteArray("<Conf_Settings><enable_internet>1</enable_internet></Conf_Settings>") << ""
        << "192.168.2.205"
        << "English"
        << "0000";
    QTest::newRow("root of another name")
        << QByteArray("<Other><lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd></Other>") << ""
        << "1.2.3.4"
        << "English"
        << "0000";
    QTest::newRow("not well-formed") << QByteArray("<Conf_Settings><lastlang><language>X</lastlang>") << ""
                                     << "192.168.2.205"
                                     << "English"
                                     << "0000";
    QTest::newRow("empty file") << QByteArray(" ") << ""
                                << "192.168.2.205"
                                << "English"
                                << "0000";
    QTest::newRow("comment before the root")
        << QByteArray("<!-- c --><Conf_Settings><lastlang><language>X</language></lastlang></Conf_Settings>") << ""
        << "192.168.2.205"
        << "English"
        << "0000";
}

void TestSettings::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(QString, language);
    QFETCH(QString, flags);
    TempProgramFolder folder;
    const QString path = folder.path() + "/Orbiter.xml";
    if (!file.isEmpty())
        folder.writeFile("Orbiter.xml", file);
    Workspace ws;
    ws.configurationName = "stale";
    ws.projectFolder = "stale";
    ws.enableInternet = true;
    readSettingsFile(path, &ws);
    QCOMPARE(ws.configurationName, name);
    QCOMPARE(ws.projectFolder, QString());
    QCOMPARE(ws.lastIpAddress, ip);
    QCOMPARE(ws.language, language);
    const QString read = QString("%1%2%3%4")
                             .arg(int(ws.enableInternet))
                             .arg(int(ws.enableUpdate))
                             .arg(int(ws.enableJumpFieldTables))
                             .arg(int(ws.doubleClickAutoSize));
    QCOMPARE(read, flags);
}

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
    ws.configurationName = "A&B <1>";
    QVERIFY(writeSettingsFile(folder.path() + "/Orbiter.xml", ws).ok);
    Workspace back;
    readSettingsFile(folder.path() + "/Orbiter.xml", &back);
    QCOMPARE(back.configurationName, QString("A&B <1>"));
    QCOMPARE(back.lastIpAddress, QString("10.1.2.3"));
    QVERIFY(back.enableUpdate && back.doubleClickAutoSize && !back.enableInternet);
}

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
    const FileResult written = writeSettingsFile(folder.path() + "/Orbiter.xml", Workspace());
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains("Orbiter.xml"), qPrintable(written.error));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
