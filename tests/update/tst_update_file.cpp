/*
 * Checks the Ethernet update file that the configurator builds for a device. ethernetUpdateXml is
 * flattened by describeElements into one "path=text" line per element. Those lines are compared,
 * one by one, with kHeader followed by the Operation blocks that each update option must produce.
 * The same request also fixes the list of files that the operations name, the bytes written into
 * the program folder, and the error when that write fails. numericIpv4Address is checked on its
 * own against dotted texts it must accept or refuse, and against the 32-bit value of each accepted
 * one.
 */
#include "support/TestSupport.h"
#include "update/DeviceAddress.h"
#include "update/EthernetUpdateFile.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Every element of the file in document order as "path=text", the path from the document element down;
// the texts of elements that hold others are left out.
QStringList describeElements(const QByteArray &xmlBytes)
{
    QStringList lines;
    QStringList path;
    QXmlStreamReader xml(xmlBytes);
    QString text;
    // Each start tag sets leaf and each end tag clears it, so a parent's end, which follows its
    // last child's end, is written without "=text". For example, <A><B>x</B></A> gives "A/B=x" and
    // then "A".
    bool leaf = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            path << xml.name().toString();
            // Only characters after the latest opening tag count. Characters that fall between
            // child elements are gathered too, but they never reach a line, because the parent's
            // end is not a leaf end.
            text.clear();
            leaf = true;
            break;
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            // A line is written at the element's end, so a parent comes after all its children, as
            // in kHeader where "Ethernet_Update/Protections" follows its Protection child.
            lines << path.join('/') + (leaf ? "=" + text : QString());
            path.removeLast();
            leaf = false;
            break;
        default:
            break;
        }
    }
    // A parse error becomes one more line, which makes the comparison fail there instead of
    // passing on a list that stops early.
    if (xml.hasError())
        lines << "ERROR " + xml.errorString();
    return lines;
}

const QStringList kHeader = {
    "Ethernet_Update/Version=1000",
    "Ethernet_Update/Title=Norvane - SWQ3900 Ethernet Update",
    "Ethernet_Update/IP_Address_Dev=10.1.2.3",
    "Ethernet_Update/Application_Port=10000",
    "Ethernet_Update/Boot_Port=2008",
    "Ethernet_Update/Boot_Port_Sec=2007",
    "Ethernet_Update/Address_Protection=0x07800",
    "Ethernet_Update/Protections/Protection=0x2BB",
    "Ethernet_Update/Protections",
};

// Selects which of the three Operation blocks operation() builds. Bank1 and Bank2 differ only in
// their start address; the file, read back and go-to-application values are passed in.
enum Kind { Firmware, Bank1, Bank2 };

// One Operation element as the file must hold it.
QStringList operation(Kind kind, const QString &file, const char *readBack, const char *goToAppAfter)
{
    // The lines come out in element order and end with the Operation element itself. Empty
    // Ope_Protection_Enabled and Ope_IP_Address are elements with no text, which describeElements
    // writes as "name=". The file path goes through toNativeSeparators, so on Windows the expected
    // text holds backslashes.
    const QString o = "Ethernet_Update/Operations/Operation/";
    return {
        o + "Ope_Protection_Enabled=",
        o + "Ope_GoToBoot_Before=0",
        o + "Ope_GoToApp_Before=0",
        o + "Ope_IP_Address=",
        o + "Ope_Port=2008",
        o + "Ope_Port_Sec=2007",
        o + "Ope_Erase_Memory=0",
        o + "Ope_FileName=" + QDir::toNativeSeparators(file),
        o + "Ope_Start_Address=" +
            (kind == Firmware ? "0x8000"
             : kind == Bank1  ? "0x07000"
                              : "0x98000"),
        o + "Ope_Memory_Type=0",
        o + "Ope_Bank_Type=" + (kind == Firmware ? "1" : "2"),
        o + "Ope_Read_Back=" + readBack,
        o + "Ope_Write_CSS=" + (kind == Firmware ? "1" : "0"),
        o + "Ope_Address_CSS=0x07A00",
        o + "Ope_Command_CSS=0x02",
        o + "Ope_Write_Internal_Data=0",
        o + "Ope_WID_Address=0x07810",
        o + "Ope_WID_Command=0x02",
        o + "Ope_WID_Data=0x00, 0x00, 0x00, 0x01",
        o + "Ope_GoToApp_After=" + goToAppAfter,
        "Ethernet_Update/Operations/Operation",
    };
}

// These tests never create either folder; only the paths built from them are compared. The blank
// in the project path has to come through unchanged into Ope_FileName.
const QString kProgram = "/opt/orbiter";
const QString kProject = "/opt/orbiter/PROJECTS/Plant 7";

} // namespace

class TestUpdateFile : public QObject
{
    Q_OBJECT

private slots:
    void everyElementForEachOption_data();
    void everyElementForEachOption();
    void noDeclarationAndNoIndentation();
    void writtenIntoTheProgramFolder();
    void writeFailureNamesTheFile();
    void numericAddress_data();
    void numericAddress();
};

// Option 0 yields all three operations, option 1 only the firmware and option 2 only the two
// banks. In every row only the last operation carries Ope_GoToApp_After 1, and the readBack column
// sets Ope_Read_Back in each operation.
void TestUpdateFile::everyElementForEachOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("readBack");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("files");

    // The firmware comes from the program folder's MASTER folder, and the banks come from the
    // project's bin folder.
    const QString firmware = kProgram + "/MASTER/SimQ3210.sim";
    const QString bank1 = kProject + "/bin/bank1.bin";
    const QString bank2 = kProject + "/bin/bank2.bin";
    QTest::newRow("firmware + configuration, read back")
        << 0 << true
        << operation(Firmware, firmware, "1", "0") + operation(Bank1, bank1, "1", "0") +
               operation(Bank2, bank2, "1", "1")
        << QStringList{firmware, bank1, bank2};
    QTest::newRow("firmware + configuration, no read back")
        << 0 << false
        << operation(Firmware, firmware, "0", "0") + operation(Bank1, bank1, "0", "0") +
               operation(Bank2, bank2, "0", "1")
        << QStringList{firmware, bank1, bank2};
    QTest::newRow("firmware, read back") << 1 << true << operation(Firmware, firmware, "1", "1")
                                         << QStringList{firmware};
    QTest::newRow("firmware, no read back")
        << 1 << false << operation(Firmware, firmware, "0", "1") << QStringList{firmware};
    QTest::newRow("configuration, read back")
        << 2 << true << operation(Bank1, bank1, "1", "0") + operation(Bank2, bank2, "1", "1")
        << QStringList{bank1, bank2};
    QTest::newRow("configuration, no read back")
        << 2 << false << operation(Bank1, bank1, "0", "0") + operation(Bank2, bank2, "0", "1")
        << QStringList{bank1, bank2};
}

void TestUpdateFile::everyElementForEachOption()
{
    QFETCH(int, option);
    QFETCH(bool, readBack);
    QFETCH(QStringList, operations);
    QFETCH(QStringList, files);
    EthernetUpdateRequest request;
    request.deviceAddress = "10.1.2.3";
    request.option = updateOptionAt(option);
    request.readBack = readBack;
    request.programFolder = kProgram;
    request.projectFolder = kProject;

    // After the operations, the Operations element and then the document element close the list,
    // since each parent is written after its children.
    const QStringList expected = kHeader + operations + QStringList{"Ethernet_Update/Operations", "Ethernet_Update"};
    const QStringList actual = describeElements(ethernetUpdateXml(request));
    // Comparing entry by entry before comparing sizes makes a failure name the first element that
    // differs, not just a count that does not match.
    for (qsizetype i = 0; i < qMin(expected.size(), actual.size()); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    QCOMPARE(actual.size(), expected.size());

    QStringList nativeFiles;
    for (const QString &file : files)
        nativeFiles << QDir::toNativeSeparators(file);
    // updateOperationFiles gives the same paths as the Ope_FileName texts, in operation order,
    // with native separators.
    QCOMPARE(updateOperationFiles(request), nativeFiles);
}

// The file carries no XML declaration and no line breaks. It starts directly at the document
// element and ends with the firmware option's single Operation, which has Ope_GoToApp_After 1.
void TestUpdateFile::noDeclarationAndNoIndentation()
{
    EthernetUpdateRequest request;
    request.deviceAddress = "192.168.2.205";
    request.option = UpdateOption::Firmware;
    request.programFolder = kProgram;
    request.projectFolder = kProject;
    const QByteArray bytes = ethernetUpdateXml(request);
    QVERIFY2(bytes.startsWith("<Ethernet_Update><Version>1000</Version><Title>Norvane - SWQ3900 Ethernet Update"
                              "</Title><IP_Address_Dev>192.168.2.205</IP_Address_Dev>"),
             bytes.constData());
    QVERIFY(bytes.endsWith("<Ope_GoToApp_After>1</Ope_GoToApp_After></Operation></Operations></Ethernet_Update>"));
    QVERIFY(!bytes.contains('\n'));
}

void TestUpdateFile::writtenIntoTheProgramFolder()
{
    TempProgramFolder folder;
    // The earlier file is longer than the new one. The endsWith check below would fail if its tail
    // were left behind the new content.
    folder.writeFile("Ethernet_Update.xml", "an earlier, longer file that must be replaced whole ..................");
    EthernetUpdateRequest request;
    request.deviceAddress = "127.0.0.1";
    request.option = UpdateOption::Configuration;
    request.programFolder = folder.path();
    request.projectFolder = folder.path() + "/PROJECTS/P";
    const FileResult written = writeEthernetUpdateFile(request);
    QVERIFY2(written.ok, qPrintable(written.error));
    const QByteArray bytes = folder.readFile("Ethernet_Update.xml");
    QVERIFY(bytes.startsWith("<Ethernet_Update><Version>1000</Version>"));
    QVERIFY(bytes.endsWith("</Ethernet_Update>"));
    // The Configuration option writes the two bank operations only.
    QCOMPARE(bytes.count("<Operation>"), 2);
}

// With a folder standing where the file should go, the write must fail. The error must name the
// file, and the folder must still be there afterwards.
void TestUpdateFile::writeFailureNamesTheFile()
{
    TempProgramFolder folder;
    // A folder in the file's place: it cannot be replaced by the file.
    QVERIFY(QDir(folder.path()).mkdir("Ethernet_Update.xml"));
    EthernetUpdateRequest request;
    request.deviceAddress = "127.0.0.1";
    request.programFolder = folder.path();
    request.projectFolder = folder.path() + "/PROJECTS/P";
    const FileResult written = writeEthernetUpdateFile(request);
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains("Ethernet_Update.xml"), qPrintable(written.error));
    QVERIFY(QFileInfo(folder.path() + "/Ethernet_Update.xml").isDir());
}

void TestUpdateFile::numericAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<quint32>("address");
    QTest::newRow("loopback") << "127.0.0.1" << true << quint32(0x7F000001);
    QTest::newRow("factory address") << "192.168.2.205" << true << quint32(0xC0A802CD);
    QTest::newRow("all 255") << "255.255.255.255" << true << quint32(0xFFFFFFFF);
    QTest::newRow("leading zero is decimal") << "010.0.0.1" << true << quint32(0x0A000001);
    QTest::newRow("host name") << "device.example.com" << false << quint32(0);
    QTest::newRow("name without dots") << "localhost..." << false << quint32(0);
    QTest::newRow("part above 255") << "192.168.2.256" << false << quint32(0);
    QTest::newRow("three parts") << "192.168.2" << false << quint32(0);
    QTest::newRow("five parts") << "1.2.3.4.5" << false << quint32(0);
    QTest::newRow("empty part") << "192..2.205" << false << quint32(0);
    QTest::newRow("blank in a part") << "192. 168.2.205" << false << quint32(0);
    QTest::newRow("trailing blank") << "192.168.2.205 " << false << quint32(0);
    QTest::newRow("sign") << "+192.168.2.205" << false << quint32(0);
    QTest::newRow("hexadecimal part") << "$C0.168.2.205" << false << quint32(0);
    QTest::newRow("four digits") << "0192.168.2.205" << false << quint32(0);
    QTest::newRow("empty") << "" << false << quint32(0);
}

void TestUpdateFile::numericAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(quint32, address);
    const std::optional<quint32> parsed = numericIpv4Address(text);
    // A refused text must give no value at all; the address is compared only when the text is
    // accepted.
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(*parsed, address);
}

// No widget is needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestUpdateFile)
#include "tst_update_file.moc"
