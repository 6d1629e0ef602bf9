// The device images, byte for byte: each case writes a small project, runs the builder as Update Device
// does, and compares the written files with bytes laid out here by hand from the image formats.

#include "ImageFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The parameter block when the configuration has no ParGen.xml, and its checksum, worked out by hand:
// 2 × (0x90 + 0xD0 + 0x03) + (0x80 + 0x25) + (192 + 168 + 2 + 205) + 3 × 255 + 4 × 255 + (0x10 + 0x27)
// + 2 × (0x11 + 0x27) + 8 × 8 + 2 × (0x80 + 0x09) + (0xB0 + 0x09) + (0xE0 + 0x09) = 4150 = 0x1036.
QByteArray defaultParameterBlock()
{
    // Every byte not named in a patch stays zero.
    QByteArray block(2048, '\0');
    // The word at 0x1E8 and the two at 0x5A4 are 0x98000 and 0x9B000, low byte first: 0x98000 plus
    // the file offsets 0 and 0x3000 of the two rule tables in bank2.bin. The word at 0x620 is
    // 0x9E000, which is 0x98000 + 0x6000, where the OPC UA area starts. The last word is the
    // checksum 0x1036, low byte first.
    patchAll(block, {"0x000:90D00300 90D00300 00000000 80250000", "0x028:C0A802CD FFFFFF00 FFFFFFFF 1027 1127 1127",
                     "0x1B4:0808080808080808", "0x1E8:00800900", "0x5A4:00800900 00B00900", "0x620:00E00900",
                     "0x7FC:36100000"});
    return block;
}

// The block of a ParGen.xml in which every element is missing: each field takes its element default.
QByteArray parGenDefaultBlock()
{
    // Starts from the block of a configuration without ParGen.xml and changes only the fields
    // whose element default differs. The checksum at 0x7FC is left as it was, so callers compare
    // the bytes before it and check the checksum separately.
    QByteArray block = defaultParameterBlock();
    patchAll(block, {"0x028:C0A80005 FFFFFF00 FFFFFFFF", "0x184:C0A8000A FFFFFF00 FFFFFFFF", "0x58C:00000000"});
    // The 11 characters are followed by five zeros that fill the 16-byte field.
    block.replace(0x050, 16, ascii("devicename1", 16));
    return block;
}

// quad("X", "a", "b", "c", "d") gives <X1>a</X1><X2>b</X2><X3>c</X3><X4>d</X4>, the four elements
// of one address.
QString quad(const QString &name, const QString &a, const QString &b, const QString &c, const QString &d)
{
    const QString values[4] = {a, b, c, d};
    QString elements;
    for (int i = 0; i < 4; ++i)
        elements += QStringLiteral("<%1%2>%3</%1%2>").arg(name, QString::number(i + 1), values[i]);
    return elements;
}

// The two rule tables come first in bank2.bin, 48 × 256 = 12288 = 0x3000 bytes each, so the OPC UA
// header starts at 2 × 0x3000 = 0x6000 = 24576.
constexpr int kOpcUaArea = 0x6000;
// 410 characters plus the terminating zero make the 411-byte names that dataAreaLimit counts with.
const QString kLong410 = QString(410, QLatin1Char('n'));

} // namespace

class TestImage : public QObject
{
    Q_OBJECT

private slots:
    void noProjectFilesGiveTheDefaultImages();
    void parameterBlock_data();
    void parameterBlock();
    void opcUaWorkedExamples_data();
    void opcUaWorkedExamples();
    void opcUaVariableFields_data();
    void opcUaVariableFields();
    void snmpRuleEntryLayout();
    void snmpRuleFields_data();
    void snmpRuleFields();
    void snmpRulesArePackedAndCounted();
    void fullReadTableKeepsWriteTableInPlace();
    void surplusRowsAreIgnored();
    void ipTextToBytes_data();
    void ipTextToBytes();
    void dataAreaLimit();
    void declarationBeforeTheRulesIsNoNode();
    void unreadableProjectStopsTheBuild_data();
    void unreadableProjectStopsTheBuild();
    void binFolderStateIsReported_data();
    void binFolderStateIsReported();
    void missingBinFolderIsCreated();
    void failedWriteGivesTheSystemsReason();
    void pairIsReplacedAsOne_data();
    void pairIsReplacedAsOne();
    void eachBuildStartsFromScratch();
};

void TestImage::noProjectFilesGiveTheDefaultImages()
{
    Project project;
    // With no project files, the build and the write still succeed and give the default images.
    QVERIFY(project.update());

    const QByteArray block = project.read(QStringLiteral("bin/bank1.bin"));
    QCOMPARE(block.size(), 2048);
    QCOMPARE(block.toHex(' '), defaultParameterBlock().toHex(' '));

    // Both tables zero, then the OPC UA header: port 4840, no variables, the table and the NTP text both
    // at 0x9E010 (the shared empty text right after the empty table), poll time 10, and the empty text.
    QByteArray area(24576, '\0');
    area += QByteArray::fromHex("E812 0000 10E00900 10E00900 0A000000 00");
    const QByteArray written = project.read(QStringLiteral("bin/bank2.bin"));
    // 24576 bytes of empty rule tables, a 16-byte header and 1 byte of empty text: 24593.
    QCOMPARE(written.size(), 24593);
    QCOMPARE(written.toHex(' '), area.toHex(' '));
}

void TestImage::parameterBlock_data()
{
    QTest::addColumn<QByteArray>("file");
    // Each patch text is offset:hex, applied by patch from ImageFixture.h.
    QTest::addColumn<QStringList>("patches"); // over the block of a ParGen.xml without elements

    // With no elements the block equals parGenDefaultBlock exactly, so the patch list is empty.
    QTest::newRow("no elements") << parGen(QString()) << QStringList();
    // When the first node is a comment no record is read, so every field keeps its default even
    // though SNMP_Agent_IP1 is given.
    QTest::newRow("first node a comment: no record")
        << QByteArray("<!--x--><Par_Gen><SNMP_Agent_IP1>1</SNMP_Agent_IP1></Par_Gen>") << QStringList();
    // The XML declaration is skipped, so Par_Gen is the first node and its IP1 of 1 reaches byte
    // 0x028.
    QTest::newRow("XML declaration is not a node: the record is read")
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Par_Gen><SNMP_Agent_IP1>1</SNMP_Agent_IP1></Par_Gen>")
        << QStringList{"0x028:01"};
    // A prefixed element does not match the plain name, so IP1 keeps its default.
    QTest::newRow("prefixed name is another name")
        << QByteArray("<Par_Gen xmlns:p=\"urn:x\"><p:SNMP_Agent_IP1>1</p:SNMP_Agent_IP1></Par_Gen>") << QStringList();
    // The record's own name is not checked: any first element is read as the record.
    QTest::newRow("other record name is read")
        << QByteArray("<Other><SNMP_Agent_IP1>1</SNMP_Agent_IP1></Other>") << QStringList{"0x028:01"};
    // When a name appears twice, the first value, 1, is used and the second is ignored.
    QTest::newRow("first occurrence counts")
        << parGen(element("SNMP_Agent_IP1", "1") + element("SNMP_Agent_IP1", "2")) << QStringList{"0x028:01"};

    // An unticked gateway box overrides every byte, whatever it holds.
    QTest::newRow("agent gateway off") << parGen(quad("SNMP_Agent_GAT", "192", "168", "0", "1") +
                                                 element("SNMP_Agent_EN_GAT", "0"))
                                       << QStringList{"0x030:FFFFFFFF"};
    // When the flag is off, the byte texts are not read at all, so even out-of-range or
    // non-numeric values give FFFFFFFF.
    QTest::newRow("agent gateway off, bad bytes")
        << parGen(quad("SNMP_Agent_GAT", "256", "x", "-1", "7 ") + element("SNMP_Agent_EN_GAT", "0"))
        << QStringList{"0x030:FFFFFFFF"};
    QTest::newRow("agent gateway on") << parGen(quad("SNMP_Agent_GAT", "192", "168", "0", "1") +
                                                element("SNMP_Agent_EN_GAT", "1"))
                                      << QStringList{"0x030:C0A80001"};
    // With the flag on but no address elements, each byte takes its element default: C0A80001.
    QTest::newRow("agent gateway on, elements missing")
        << parGen(element("SNMP_Agent_EN_GAT", "1")) << QStringList{"0x030:C0A80001"};
    // " 1" is not exactly "1", so the flag counts as off and the invalid bytes never matter.
    QTest::newRow("agent gateway flag with a blank, bad bytes")
        << parGen(quad("SNMP_Agent_GAT", "", "$100", "abc", "-2") + element("SNMP_Agent_EN_GAT", " 1"))
        << QStringList{"0x030:FFFFFFFF"};
    QTest::newRow("server gateway on") << parGen(quad("OPC_UA_Server_GAT", "10", "1", "2", "254") +
                                                 element("OPC_UA_Server_EN_GAT", "1"))
                                       << QStringList{"0x18C:0A0102FE"};
    QTest::newRow("server gateway off") << parGen(quad("OPC_UA_Server_GAT", "10", "1", "2", "254") +
                                                  element("OPC_UA_Server_EN_GAT", "0"))
                                        << QStringList{"0x18C:FFFFFFFF"};
    // A missing flag counts as off, the same as "0".
    QTest::newRow("server gateway missing flag, bad bytes")
        << parGen(quad("OPC_UA_Server_GAT", "-1", "300", " ", "y")) << QStringList{"0x18C:FFFFFFFF"};
    QTest::newRow("DNS on") << parGen(quad("OPC_UA_Server_DNS", "8", "8", "4", "4") +
                                      element("OPC_UA_Server_EN_DNS", "1"))
                            << QStringList{"0x58C:08080404"};
    // An unticked DNS box writes zeros, not FF bytes as the gateways do.
    QTest::newRow("DNS off") << parGen(quad("OPC_UA_Server_DNS", "8", "8", "4", "4") +
                                       element("OPC_UA_Server_EN_DNS", "0"))
                             << QStringList{"0x58C:00000000"};
    // DNS bytes missing with the box ticked fall back to 8 in each byte.
    QTest::newRow("DNS on, elements missing")
        << parGen(element("OPC_UA_Server_EN_DNS", "1")) << QStringList{"0x58C:08080808"};

    // Numbers keep their low 8 bits: 256 gives 00 and -1 gives FF. A non-number such as "abc"
    // keeps the element default A8. A "$" prefix reads hex, so $7F gives 7F.
    QTest::newRow("256, letters, -1, hex")
        << parGen(quad("SNMP_Agent_IP", "256", "abc", "-1", "$7F")) << QStringList{"0x028:00A8FF7F"};
    // The server address defaults to C0A8000A. "10 " is not a number, so C0 stays. "  10" gives
    // 0A. The empty text keeps 00. "0x10" reads as hex and gives 10.
    QTest::newRow("trailing blank is no number, leading blanks are")
        << parGen(quad("OPC_UA_Server_IP", "10 ", "  10", "", "0x10")) << QStringList{"0x184:C00A0010"};
    QTest::newRow("server address and mask")
        << parGen(quad("OPC_UA_Server_IP", "172", "16", "5", "9") + quad("OPC_UA_Server_SM", "255", "255", "0", "0"))
        << QStringList{"0x184:AC100509 FFFF0000"};
    QTest::newRow("agent address and mask")
        << parGen(quad("SNMP_Agent_IP", "10", "0", "0", "7") + quad("SNMP_Agent_SM", "255", "0", "0", "0"))
        << QStringList{"0x028:0A000007 FF000000"};

    // Comparing the rows gives the word's bits: 0x001 version 1, 0x002 version 2, 0x004 version 3,
    // 0x010 authentication, 0x020 privacy, 0x040 MD5, 0x080 SHA, 0x100 DES, 0x200 AES. Here 0x200
    // + 0x80 + 0x20 + 0x10 + 0x4 + 0x1 = 0x2B5. The user is at 0x5B0, the authentication text at
    // 0x5C4 and the privacy text at 0x5D4.
    QTest::newRow("0x2B5: versions 1 and 3, privacy, SHA, AES")
        << parGen(element("SNMP_Agent_VERSION1", "1") + element("SNMP_Agent_VERSION3", "1") +
                  element("SNMP_Agent_VER3_USER", "operator") +
                  element("SNMP_Agent_VER3_SECURITY_LEVEL", "Authority Privacy") +
                  element("SNMP_Agent_VER3_AUTHORITY", "authpass") + element("SNMP_Agent_VER3_AUTHORITY_MODE", "SHA") +
                  element("SNMP_Agent_VER3_PRIVACY", "privpass") + element("SNMP_Agent_VER3_PRIVACY_MODE", "AES"))
        << QStringList{"0x5AC:B5020000", "0x5B0:6F70657261746F72", "0x5C4:6175746870617373", "0x5D4:7072697670617373"};
    // The level is matched after trimming and in any letter case. Without privacy, the privacy
    // text and its AES mode are not written: 0x40 + 0x10 + 0x4 = 0x54.
    QTest::newRow("authentication only, MD5: no privacy text")
        << parGen(element("SNMP_Agent_VERSION3", "1") + element("SNMP_Agent_VER3_USER", "u") +
                  element("SNMP_Agent_VER3_SECURITY_LEVEL", " authority noprivacy ") +
                  element("SNMP_Agent_VER3_AUTHORITY", "a") + element("SNMP_Agent_VER3_AUTHORITY_MODE", "MD5") +
                  element("SNMP_Agent_VER3_PRIVACY", "p") + element("SNMP_Agent_VER3_PRIVACY_MODE", "AES"))
        << QStringList{"0x5AC:54000000", "0x5B0:75", "0x5C4:61"};
    // Without a security level only the user is written, and both passwords are dropped: just the
    // version 3 bit, 0x04.
    QTest::newRow("no authentication: user only")
        << parGen(element("SNMP_Agent_VERSION3", "1") + element("SNMP_Agent_VER3_USER", "u") +
                  element("SNMP_Agent_VER3_AUTHORITY", "a") + element("SNMP_Agent_VER3_PRIVACY", "p"))
        << QStringList{"0x5AC:04000000", "0x5B0:75"};
    // The missing modes default to MD5 and DES: 0x100 + 0x40 + 0x20 + 0x10 + 0x4 = 0x174.
    QTest::newRow("privacy with modes missing: MD5 and DES")
        << parGen(element("SNMP_Agent_VERSION3", "1") + element("SNMP_Agent_VER3_SECURITY_LEVEL", "Authority Privacy"))
        << QStringList{"0x5AC:74010000"};
    // With version 3 off, neither the user nor the passwords are written. Only the version 2 bit,
    // 0x02, is set.
    QTest::newRow("version 3 off with a user")
        << parGen(element("SNMP_Agent_VERSION2", "1") + element("SNMP_Agent_VER3_USER", "operator") +
                  element("SNMP_Agent_VER3_SECURITY_LEVEL", "Authority Privacy") +
                  element("SNMP_Agent_VER3_AUTHORITY", "authpass") + element("SNMP_Agent_VER3_PRIVACY", "privpass"))
        << QStringList{"0x5AC:02000000"};
    // "true" and "01" are not exactly "1", so no version bit is set and the word stays zero.
    QTest::newRow("version flag must be exactly 1")
        << parGen(element("SNMP_Agent_VERSION1", "true") + element("SNMP_Agent_VERSION2", "01")) << QStringList();

    // A 15-character text still leaves a terminating zero in its 16-byte field. A 16-character
    // text fills the field with no zero; the contact at 0x740 runs right up to the location at
    // 0x750.
    QTest::newRow("15 and 16 characters")
        << parGen(element("SNMP_Agent_Name_of_Station", "abcdefghijklmno") +
                  element("SNMP_Agent_Contact", "ABCDEFGHIJKLMNOP") + element("SNMP_Agent_Location", "L"))
        << QStringList{"0x050:6162636465666768696A6B6C6D6E6F00", "0x740:4142434445464748494A4B4C4D4E4F50", "0x750:4C"};
    // The 20 bytes from 0x5B0 up to 0x5C4 are the user field, so the 24-character user is cut to
    // 20. The missing location and authentication texts leave zeros where they start.
    QTest::newRow("longer texts are cut to their fields")
        << parGen(element("SNMP_Agent_Name_of_Station", "abcdefghijklmnopqrs") +
                  element("SNMP_Agent_Contact", "ABCDEFGHIJKLMNOPQRS") + element("SNMP_Agent_VERSION3", "1") +
                  element("SNMP_Agent_VER3_USER", "uvwxyzuvwxyzuvwxyzuvwxyz"))
        << QStringList{"0x050:6162636465666768696A6B6C6D6E6F70",
                       "0x740:4142434445464748494A4B4C4D4E4F50",
                       "0x750:00",
                       "0x5AC:04000000",
                       "0x5B0:75767778797A75767778797A75767778797A7576",
                       "0x5C4:00"};
    // Each character keeps only its low 8 bits: U+0141 gives 41, U+20AC gives AC, U+00E9 gives E9,
    // and the entity &#x100; gives 00 even though x follows it.
    QTest::newRow("characters above 255 keep their low 8 bits")
        << parGen(element("SNMP_Agent_Name_of_Station", QString::fromUtf8("\xC5\x81\xE2\x82\xAC\xC3\xA9&#x100;x")))
        << QStringList{"0x050:41ACE90078000000000000000000000000"};
    // An empty name clears all 11 bytes of the default "devicename1". Blanks are not trimmed and
    // are written as 20.
    QTest::newRow("blank-only and empty texts")
        << parGen(element("SNMP_Agent_Name_of_Station", "") + element("SNMP_Agent_Contact", "   "))
        << QStringList{"0x050:0000000000000000000000", "0x740:202020"};
}

void TestImage::parameterBlock()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, patches);
    Project project;
    // Only ParGen.xml is written; the missing rule and variable files leave bank2.bin at its
    // defaults.
    project.write(QStringLiteral("ParGen.xml"), file);
    QVERIFY(project.update());

    QByteArray expected = parGenDefaultBlock();
    patchAll(expected, patches);
    const QByteArray block = project.read(QStringLiteral("bin/bank1.bin"));
    QCOMPARE(block.size(), 2048);
    // The checksum is left out because the expected block still carries the default one.
    QCOMPARE(block.left(0x7FC).toHex(' '), expected.left(0x7FC).toHex(' '));
    // The last four bytes must hold the byte sum of the first 0x7FC bytes of the written block,
    // low byte first.
    QCOMPARE(block.mid(0x7FC), u32(byteSum(block, 0x7FC)));
}

void TestImage::opcUaWorkedExamples_data()
{
    QTest::addColumn<QByteArray>("parGenFile"); // empty: no ParGen.xml
    QTest::addColumn<QByteArray>("opcUaArea");

    // Rows "Y", "N", "Y"; the first named abcd, the others unnamed.
    QTest::newRow("without NTP text: 24630 bytes")
        << QByteArray()
        << QByteArray::fromHex("E812 0200 10E00900 30E00900 0A000000" // header, E = 0x9E030
                               "03000000 0500 0200 01000000 31E00900" // Int16 at 5, read/write, name at 0x9E031
                               "09000000 0700 0400 00000000 30E00900" // Float at 7, read only, empty name
                               "00"                                   // 0x9E030: the empty text
                               "6162636400");                         // 0x9E031: abcd
    // With the NTP text "pool", NTP points at 0x9E031 (4 characters and a zero), which moves
    // "abcd" to 0x9E036 and adds 5 bytes: 24630 + 5 = 24635. The poll time 3600 is 0xE10 and port
    // 4841 is 0x12E9.
    QTest::newRow("with NTP text of 4 characters: 24635 bytes")
        << parGen(element("NTP_Server_URL", "pool") + element("NTP_Poll_Time", "3600") +
                  element("OPC_UA_Server_Port", "4841"))
        << QByteArray::fromHex("E912 0200 10E00900 31E00900 100E0000" // port 4841, NTP at 0x9E031, 3600 s
                               "03000000 0500 0200 01000000 36E00900" // name at 0x9E036
                               "09000000 0700 0400 00000000 30E00900"
                               "00"           // 0x9E030
                               "706F6F6C00"   // 0x9E031: pool
                               "6162636400"); // 0x9E036: abcd
}

void TestImage::opcUaWorkedExamples()
{
    QFETCH(QByteArray, parGenFile);
    QFETCH(QByteArray, opcUaArea);
    Project project;
    // An empty parGenFile means the configuration has no ParGen.xml, so NTP text, poll time and
    // port keep their defaults.
    if (!parGenFile.isEmpty())
        project.write(QStringLiteral("ParGen.xml"), parGenFile);
    // The disabled middle row takes no entry, so the two enabled rows are packed: 16 + 2 × 16
    // bytes put E at 0x9E010 + 0x20 = 0x9E030.
    project.write(
        QStringLiteral("OPC_UA_Server.xml"),
        opcUaServer(
            R"(<row Enable="Y" Type="Int16" Position="5" Length="2" Name="abcd" ReadWrite="Read/Write" Mnemonic="m"/>)"
            R"(<row Enable="N" Type="Byte" Position="1" Length="1" Name="" ReadWrite="Read Only" Mnemonic=""/>)"
            R"(<row Enable="Y" Type="Float" Position="7" Length="4" Name="" ReadWrite="Read Only" Mnemonic=""/>)"));
    QVERIFY(project.update());

    const QByteArray area = project.read(QStringLiteral("bin/bank2.bin"));
    QCOMPARE(area.size(), 24576 + opcUaArea.size());
    // Both rule tables stay zero because there is no SNMP_Trap.xml.
    QCOMPARE(area.left(24576), QByteArray(24576, '\0'));
    QCOMPARE(area.mid(kOpcUaArea).toHex(' '), opcUaArea.toHex(' '));
}

void TestImage::opcUaVariableFields_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("entry"); // the 16 bytes of the variable's entry

    // The entry's name address is 0x9E020 (the empty text right after one entry) unless a name follows.
    QTest::newRow("Read/Write") << R"(Enable="Y" Type="Boolean" Position="0" Length="1" ReadWrite="Read/Write")"
                                << QByteArray::fromHex("00000000 0000 0100 01000000 20E00900");
    // ReadWrite must match "Read/Write" exactly; lower case counts as read only.
    QTest::newRow("read/write in lower case")
        << R"(Enable="Y" Type="Boolean" Position="0" Length="1" ReadWrite="read/write")"
        << QByteArray::fromHex("00000000 0000 0100 00000000 20E00900");
    // Position 1999 is 0x7CF, written low byte first as CF07.
    QTest::newRow("Read Only") << R"(Enable="Y" Type="Double" Position="1999" Length="8" ReadWrite="Read Only")"
                               << QByteArray::fromHex("0A000000 CF07 0800 00000000 20E00900");
    // A Length that is not a number counts as 1.
    QTest::newRow("Length not a number") << R"(Enable="Y" Type="String" Position="3" Length="ten" ReadWrite="")"
                                         << QByteArray::fromHex("0B000000 0300 0100 00000000 20E00900");
    // A missing Length is 0, unlike an empty one, which counts as a non-number and gives 1.
    QTest::newRow("Length missing") << R"(Enable="Y" Type="ByteString" Position="3")"
                                    << QByteArray::fromHex("0E000000 0300 0000 00000000 20E00900");
    QTest::newRow("Length empty is not a number") << R"(Enable="Y" Type="ByteString" Position="3" Length="")"
                                                  << QByteArray::fromHex("0E000000 0300 0100 00000000 20E00900");
    // The type must match in letter case: "int16" does not give Int16's 03. A non-numeric position
    // gives 0.
    QTest::newRow("type in lower case, position not a number")
        << R"(Enable="Y" Type="int16" Position="x" Length="3")"
        << QByteArray::fromHex("00000000 0000 0300 00000000 20E00900");
    QTest::newRow("everything missing") << R"(Enable="Y")"
                                        << QByteArray::fromHex("00000000 0000 0000 00000000 20E00900");
    // 65537 keeps its low 16 bits, giving 1, and -1 gives FFFF.
    QTest::newRow("low 16 bits") << R"(Enable="Y" Type="UInt64" Position="65537" Length="-1")"
                                 << QByteArray::fromHex("08000000 0100 FFFF 00000000 20E00900");
}

void TestImage::opcUaVariableFields()
{
    QFETCH(QString, row);
    QFETCH(QByteArray, entry);
    Project project;
    // The second row is not compiled: its Enable is not exactly "Y".
    project.write(
        QStringLiteral("OPC_UA_Server.xml"),
        opcUaServer(QStringLiteral("<row %1/><row Enable=\"y\" Type=\"Byte\"/><row Type=\"Byte\"/>").arg(row)));
    QVERIFY(project.update());

    const QByteArray area = project.read(QStringLiteral("bin/bank2.bin"));
    // Header, one 16-byte entry and the 1-byte empty text. No name text is added because the rows
    // give no names.
    QCOMPARE(area.size(), 24576 + 16 + 16 + 1);
    // Count 1 and table address 0x9E010.
    QCOMPARE(area.mid(kOpcUaArea, 8).toHex(' '), QByteArray::fromHex("E8120100 10E00900").toHex(' '));
    QCOMPARE(area.mid(kOpcUaArea + 16, 16).toHex(' '), entry.toHex(' '));
}

// A rule entry is 48 bytes: position, bit and size as 16-bit values, then the conversion and flags
// bytes, a 32-bit period, 16 bytes each of community and description, and the address with its
// bytes reversed.
void TestImage::snmpRuleEntryLayout()
{
    Project project;
    project.write(
        QStringLiteral("SNMP_Trap.xml"),
        snmpTrap(R"(<row Enable="Y" Community_Name="public" Type="Int" On_Change="Y" On_Command="N" On_Timer="y" )"
                 R"(Time="1000" Position="10" Bit="3" NumBits="12" Description="temp" IP_Address="192.168.1.125" )"
                 R"(Conversion=" Float * 10 " Mnemonic="ignored"/>)",
                 R"(<row Enable="Y" Community_Name="private" Type="String" Position="1439" Bit="0" NumBits="16" )"
                 R"(Description="setpoint" Conversion="Float / 100" Mnemonic=""/>)"));
    QVERIFY(project.update());

    const QByteArray area = project.read(QStringLiteral("bin/bank2.bin"));
    QCOMPARE(area.size(), 24593);
    const QByteArray read = QByteArray::fromHex("0A00 0300 0C00 02 0D E8030000"
                                                "7075626C696300000000000000000000"
                                                "74656D70000000000000000000000000"
                                                "7D01A8C0");
    QCOMPARE(area.mid(0, 48).toHex(' '), read.toHex(' '));
    // The unused 255 slots of the read table stay zero up to 0x3000.
    QCOMPARE(area.mid(48, 12288 - 48), QByteArray(12288 - 48, '\0'));
    // String of 16 bytes: 128 bits; no trap fields in the write table.
    const QByteArray write = QByteArray::fromHex("9F05 0000 8000 05 00 00000000"
                                                 "70726976617465000000000000000000"
                                                 "736574706F696E740000000000000000"
                                                 "00000000");
    QCOMPARE(area.mid(0x3000, 48).toHex(' '), write.toHex(' '));
    QCOMPARE(area.mid(0x3000 + 48, 12288 - 48), QByteArray(12288 - 48, '\0'));

    const QByteArray block = project.read(QStringLiteral("bin/bank1.bin"));
    // At 0x59C the read and write counts, both 1, come before the two table addresses.
    QCOMPARE(block.mid(0x59C, 16).toHex(' '), QByteArray::fromHex("01000000 01000000 00800900 00B00900").toHex(' '));
}

void TestImage::snmpRuleFields_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("entry");

    const QByteArray noAddress(4, '\0');
    // A string's NumBits counts bytes and is written as bits: 16 × 8 = 128.
    QTest::newRow("String NumBits 16") << R"(Enable="Y" Type="String" NumBits="16")"
                                       << ruleEntry(0, 0, 128, 0, 0x00, 0, "", "", noAddress);
    QTest::newRow("Int NumBits 16") << R"(Enable="Y" Type="Int" NumBits="16")"
                                    << ruleEntry(0, 0, 16, 0, 0x08, 0, "", "", noAddress);
    QTest::newRow("int in lower case") << R"(Enable="Y" Type="int" NumBits="16")"
                                       << ruleEntry(0, 0, 16, 0, 0x08, 0, "", "", noAddress);
    // A missing Type is taken as a string: NumBits 2 gives 2 × 8 = 16 bits, and the Int flag 0x08
    // is not set.
    QTest::newRow("Type missing is string")
        << R"(Enable="Y" NumBits="2")" << ruleEntry(0, 0, 16, 0, 0, 0, "", "", noAddress);
    // A NumBits that is not a number counts as 1, so a string gets 8 bits and an integer 1 bit.
    QTest::newRow("NumBits not a number, string")
        << R"(Enable="Y" Type="String" NumBits="many")" << ruleEntry(0, 0, 8, 0, 0, 0, "", "", noAddress);
    QTest::newRow("NumBits not a number, integer")
        << R"(Enable="Y" Type="Int" NumBits="")" << ruleEntry(0, 0, 1, 0, 0x08, 0, "", "", noAddress);
    // 8193 × 8 = 65544, and its low 16 bits are 65544 − 65536 = 8.
    QTest::newRow("string size kept to 16 bits")
        << R"(Enable="Y" Type="String" NumBits="8193")" << ruleEntry(0, 0, 8, 0, 0, 0, "", "", noAddress);
    QTest::newRow("reversed IP") << R"(Enable="Y" Type="Int" IP_Address="192.168.1.125")"
                                 << ruleEntry(0, 0, 0, 0, 0x08, 0, "", "", QByteArray::fromHex("7D01A8C0"));
    QTest::newRow("IP with a trailing blank")
        << R"(Enable="Y" Type="Int" IP_Address="192.168.1.125 ")"
        << ruleEntry(0, 0, 0, 0, 0x08, 0, "", "", QByteArray::fromHex("0001A8C0"));
    QTest::newRow("IP with blanks before the parts")
        << R"(Enable="Y" Type="Int" IP_Address=" 10. 0.0.1")"
        << ruleEntry(0, 0, 0, 0, 0x08, 0, "", "", QByteArray::fromHex("0100000A"));
    // The third part finds no dot and is empty; the fourth is what is left.
    QTest::newRow("IP with three parts") << R"(Enable="Y" Type="Int" IP_Address="10.0.1")"
                                         << ruleEntry(0, 0, 0, 0, 0x08, 0, "", "", QByteArray::fromHex("0100000A"));
    // The conversion text is trimmed and matched in any letter case, but the blanks around the
    // operator are required: "Float*10" falls back to 0.
    QTest::newRow("Float * 10 with blanks around")
        << R"(Enable="Y" Type="Int" Conversion=" Float * 10 ")" << ruleEntry(0, 0, 0, 2, 0x08, 0, "", "", noAddress);
    QTest::newRow("Float*10 without blanks")
        << R"(Enable="Y" Type="Int" Conversion="Float*10")" << ruleEntry(0, 0, 0, 0, 0x08, 0, "", "", noAddress);
    QTest::newRow("Float") << R"(Enable="Y" Type="Int" Conversion="Float")"
                           << ruleEntry(0, 0, 0, 1, 0x08, 0, "", "", noAddress);
    QTest::newRow("float * 100 in lower case")
        << R"(Enable="Y" Type="Int" Conversion="float * 100")" << ruleEntry(0, 0, 0, 3, 0x08, 0, "", "", noAddress);
    QTest::newRow("Float / 10") << R"(Enable="Y" Type="Int" Conversion="Float / 10")"
                                << ruleEntry(0, 0, 0, 4, 0x08, 0, "", "", noAddress);
    // The tab given by the character reference is trimmed like a blank.
    QTest::newRow("Float / 100 after a tab") << "Enable=\"Y\" Type=\"Int\" Conversion=\"&#9;Float / 100\""
                                             << ruleEntry(0, 0, 0, 5, 0x08, 0, "", "", noAddress);
    QTest::newRow("None") << R"(Enable="Y" Type="Int" Conversion="None")"
                          << ruleEntry(0, 0, 0, 0, 0x08, 0, "", "", noAddress);
    // The letter-case match does not expand the ligature to "fl", so the text is not "Float" and
    // the conversion is 0.
    QTest::newRow("ligature does not spell Float")
        << QString::fromUtf8("Enable=\"Y\" Type=\"Int\" Conversion=\"\xEF\xAC\x82oat\"")
        << ruleEntry(0, 0, 0, 0, 0x08, 0, "", "", noAddress);
    // The dotless i does not match "i", so the type counts as a string: NumBits 1 gives 8 bits
    // with no Int flag.
    QTest::newRow("dotless i does not spell Int") << QString::fromUtf8("Enable=\"Y\" Type=\"\xC4\xB1nt\" NumBits=\"1\"")
                                                  << ruleEntry(0, 0, 8, 0, 0, 0, "", "", noAddress);
    // Trap flags accept "Y" or "y": 0x08 + 0x01 (change) + 0x02 (command) = 0x0B. "$10" reads as
    // hex, giving a period of 16.
    QTest::newRow("trap flags and period")
        << R"(Enable="Y" Type="Int" On_Change="y" On_Command="Y" On_Timer="N" Time="$10")"
        << ruleEntry(0, 0, 0, 0, 0x0B, 16, "", "", noAddress);
    // "YES" and " Y" are not Y, and "1 " is not a number, so only the Int flag remains and the
    // period is 0.
    QTest::newRow("Time not a number, flags not Y")
        << R"(Enable="Y" Type="Int" On_Change="YES" On_Timer=" Y" Time="1 ")"
        << ruleEntry(0, 0, 0, 0, 0x08, 0, "", "", noAddress);
    // A non-numeric position gives 0, and Bit 65543 keeps its low 16 bits: 7.
    QTest::newRow("Position and Bit not numbers, low 16 bits")
        << R"(Enable="Y" Type="Int" Position="p" Bit="65543")" << ruleEntry(0, 7, 0, 0, 0x08, 0, "", "", noAddress);
    QTest::newRow("community and description cut to 16")
        << R"(Enable="Y" Type="Int" Community_Name="ABCDEFGHIJKLMNOPQ" Description="abcdefghijklmnopq")"
        << ruleEntry(0, 0, 0, 0, 0x08, 0, "ABCDEFGHIJKLMNOP", "abcdefghijklmnop", noAddress);
}

void TestImage::snmpRuleFields()
{
    QFETCH(QString, row);
    QFETCH(QByteArray, entry);
    Project project;
    // The row goes into the read table, whose first entry starts at offset 0.
    project.write(QStringLiteral("SNMP_Trap.xml"), snmpTrap(QStringLiteral("<row %1/>").arg(row), QString()));
    QVERIFY(project.update());
    const QByteArray area = project.read(QStringLiteral("bin/bank2.bin"));
    QCOMPARE(area.mid(0, 48).toHex(' '), entry.toHex(' '));
}

void TestImage::snmpRulesArePackedAndCounted()
{
    Project project;
    // Enabled, disabled, enabled, no Enable, blank Enable, lower-case y, a comment: rules 1, 3 and 6 count.
    project.write(
        QStringLiteral("SNMP_Trap.xml"),
        snmpTrap(R"(<row Enable="Y" Type="Int" Position="1"/><row Enable="N" Type="Int" Position="2"/>)"
                 R"(<row Enable="Y" Type="Int" Position="3"/><row Type="Int" Position="4"/>)"
                 R"(<row Enable="" Type="Int" Position="5"/><row Enable="y" Type="Int" Position="6"/><!--c-->)",
                 R"(<row Enable="N" Type="Int" Position="7"/><other Enable="Y" Type="Int" Position="8"/>)"));
    QVERIFY(project.update());

    const QByteArray area = project.read(QStringLiteral("bin/bank2.bin"));
    const QByteArray noAddress(4, '\0');
    QCOMPARE(area.mid(0, 48), ruleEntry(1, 0, 0, 0, 0x08, 0, "", "", noAddress));
    QCOMPARE(area.mid(48, 48), ruleEntry(3, 0, 0, 0, 0x08, 0, "", "", noAddress));
    QCOMPARE(area.mid(96, 48), ruleEntry(6, 0, 0, 0, 0x08, 0, "", "", noAddress));
    // Accepted rules are packed with no gaps, so the fourth slot is empty.
    QCOMPARE(area.mid(144, 48), QByteArray(48, '\0'));
    // Any node name counts as a row.
    QCOMPARE(area.mid(0x3000, 48), ruleEntry(8, 0, 0, 0, 0x08, 0, "", "", noAddress));

    const QByteArray block = project.read(QStringLiteral("bin/bank1.bin"));
    // Three read rules and one write rule (the "other" node) are counted. The checksum at 0x7FC
    // must follow the changed counts.
    QCOMPARE(block.mid(0x59C, 8).toHex(' '), QByteArray::fromHex("03000000 01000000").toHex(' '));
    QCOMPARE(block.mid(0x7FC), u32(byteSum(block, 0x7FC)));
}

void TestImage::fullReadTableKeepsWriteTableInPlace()
{
    Project project;
    QString readRows;
    // 256 entries × 48 bytes = 12288 = 0x3000 exactly, so a full read table ends where the write
    // table begins.
    for (int i = 0; i < 256; ++i)
        readRows += QStringLiteral("<row Enable=\"Y\" Type=\"Int\" Position=\"%1\" NumBits=\"1\"/>").arg(i);
    project.write(QStringLiteral("SNMP_Trap.xml"),
                  snmpTrap(readRows, R"(<row Enable="Y" Type="Int" Position="1000" NumBits="2"/>)"));
    QVERIFY(project.update());

    const QByteArray area = project.read(QStringLiteral("bin/bank2.bin"));
    QCOMPARE(area.size(), 24593);
    const QByteArray noAddress(4, '\0');
    QCOMPARE(area.mid(0, 48), ruleEntry(0, 0, 1, 0, 0x08, 0, "", "", noAddress));
    QCOMPARE(area.mid(255 * 48, 48), ruleEntry(255, 0, 1, 0, 0x08, 0, "", "", noAddress));
    QCOMPARE(area.mid(0x3000, 48), ruleEntry(1000, 0, 2, 0, 0x08, 0, "", "", noAddress));
    // The read count is 256 = 0x100, low byte first.
    QCOMPARE(project.read(QStringLiteral("bin/bank1.bin")).mid(0x59C, 8).toHex(' '),
             QByteArray::fromHex("00010000 01000000").toHex(' '));
}

void TestImage::surplusRowsAreIgnored()
{
    Project project;
    // A disabled row, then one enabled rule and variable more than the tables hold. Rows beyond the 256 of
    // a rules table and the 250 of the variables list are not read at all, as the windows do not show them:
    // the disabled row pushes the last two rules and variables out.
    QString readRows = QStringLiteral("<row Enable=\"N\" Type=\"Int\" Position=\"0\"/>");
    for (int i = 1; i <= 257; ++i)
        readRows += QStringLiteral("<row Enable=\"Y\" Type=\"Int\" Position=\"%1\"/>").arg(i);
    QString variables = QStringLiteral("<row Enable=\"N\" Type=\"Byte\" Position=\"0\"/>");
    for (int i = 1; i <= 251; ++i)
        variables += QStringLiteral("<row Enable=\"Y\" Type=\"Byte\" Position=\"%1\" Length=\"1\"/>").arg(i);
    project.write(QStringLiteral("SNMP_Trap.xml"), snmpTrap(readRows, QString()));
    project.write(QStringLiteral("OPC_UA_Server.xml"), opcUaServer(variables));
    QVERIFY(project.update());

    const QByteArray area = project.read(QStringLiteral("bin/bank2.bin"));
    const QByteArray noAddress(4, '\0');
    QCOMPARE(area.mid(0, 48), ruleEntry(1, 0, 0, 0, 0x08, 0, "", "", noAddress));
    // Slot 254 holds position 255, the last rule read; positions 256 and 257 were never read.
    QCOMPARE(area.mid(254 * 48, 48), ruleEntry(255, 0, 0, 0, 0x08, 0, "", "", noAddress));
    QCOMPARE(area.mid(255 * 48, 48), QByteArray(48, '\0'));
    QCOMPARE(area.mid(0x3000, 48), QByteArray(48, '\0'));
    // 255 = 0xFF read rules are counted, not the 257 that were enabled.
    QCOMPARE(project.read(QStringLiteral("bin/bank1.bin")).mid(0x59C, 4).toHex(), QByteArray("ff000000"));

    // 249 variables: E = 0x9E010 + 3984 = 0x9EFA0.
    QCOMPARE(area.size(), 24576 + 16 + 16 * 249 + 1);
    // The header counts 249 = 0xF9 variables, and both the table's end E and the empty NTP text
    // are at 0x9EFA0.
    QCOMPARE(area.mid(kOpcUaArea, 16).toHex(' '),
             QByteArray::fromHex("E812 F900 10E00900 A0EF0900 0A000000").toHex(' '));
    // The last entry is position 249 = 0xF9. With no name, its name address is E.
    QCOMPARE(area.mid(kOpcUaArea + 16 + 16 * 248, 16).toHex(' '),
             QByteArray::fromHex("02000000 F900 0100 00000000 A0EF0900").toHex(' '));
}

void TestImage::ipTextToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("bytes");

    // Here the bytes stay in written order; only the rule entries reverse them.
    QTest::newRow("address") << "192.168.1.125" << true << QByteArray::fromHex("C0A8017D");
    QTest::newRow("empty") << "" << false << QByteArray::fromHex("00000000");
    // A part with a trailing blank is rejected and written as 0, and the whole text is refused.
    QTest::newRow("trailing blank") << "192.168.1.125 " << false << QByteArray::fromHex("C0A80100");
    QTest::newRow("blank after a part") << "192 .168.1.1" << false << QByteArray::fromHex("00A80101");
    QTest::newRow("leading blanks") << " 1. 2. 3. 4" << true << QByteArray::fromHex("01020304");
    QTest::newRow("part above 255") << "1.256.3.4" << false << QByteArray::fromHex("01000304");
    // With no dot, the first three parts are empty and give 0, and the last part takes the 7.
    QTest::newRow("no dot") << "7" << false << QByteArray::fromHex("00000007");
    // The fourth part "4.5" is not a number, so it becomes 0.
    QTest::newRow("five parts") << "1.2.3.4.5" << false << QByteArray::fromHex("01020300");
    QTest::newRow("hexadecimal part") << "$C0.168.0.1" << true << QByteArray::fromHex("C0A80001");
}

void TestImage::ipTextToBytes()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, bytes);
    // Filled with 9s so that a byte left unwritten would show. Every row expects all four bytes
    // written, even when the text is refused.
    quint8 result[4] = {9, 9, 9, 9};
    QCOMPARE(IP_Text_To_Bytes(text, result), accepted);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(result), 4).toHex(), bytes.toHex());
}

void TestImage::dataAreaLimit()
{
    // 250 variables take 24576 + 16 + 4000 + 1 = 28593 bytes before their names; 249 names of 410
    // characters (411 bytes each) and one of 139 (140 bytes) make exactly 131072.
    const auto variables = [](int lastNameLength) {
        QString rows;
        for (int i = 0; i < 249; ++i)
            rows += QStringLiteral("<row Enable=\"Y\" Type=\"Byte\" Name=\"%1\"/>").arg(kLong410);
        rows += QStringLiteral("<row Enable=\"Y\" Type=\"Byte\" Name=\"%1\"/>")
                    .arg(QString(lastNameLength, QLatin1Char('z')));
        return opcUaServer(rows);
    };

    Project fits;
    fits.write(QStringLiteral("OPC_UA_Server.xml"), variables(139));
    QVERIFY(fits.update());
    const QByteArray area = fits.read(QStringLiteral("bin/bank2.bin"));
    QCOMPARE(area.size(), 131072);
    // The last 141 bytes are the zero ending the previous name, the 139 z's and their own zero.
    QCOMPARE(area.right(141), QByteArray(1, '\0') + QByteArray(139, 'z') + QByteArray(1, '\0'));

    Project tooLong;
    tooLong.write(QStringLiteral("bin/bank1.bin"), "old bank1");
    tooLong.write(QStringLiteral("bin/bank2.bin"), "old bank2");
    tooLong.write(QStringLiteral("OPC_UA_Server.xml"), variables(140));
    // One more character makes 131073 bytes. The build must fail and name the size, the limit and
    // the file.
    const FileResult built = Build_Images();
    QVERIFY(!built.ok);
    QVERIFY2(built.error.contains(QStringLiteral("131073 bytes")), qPrintable(built.error));
    QVERIFY2(built.error.contains(QStringLiteral("131072")), qPrintable(built.error));
    QVERIFY2(built.error.contains(QStringLiteral("OPC_UA_Server.xml")), qPrintable(built.error));
    // Writing after a failed build fails too, and the previous images are left untouched.
    QVERIFY(!Write_Images().ok);
    QCOMPARE(tooLong.read(QStringLiteral("bin/bank1.bin")), QByteArray("old bank1"));
    QCOMPARE(tooLong.read(QStringLiteral("bin/bank2.bin")), QByteArray("old bank2"));

    // Without variables, an NTP server text of 106478 characters (and its zero) fills the area exactly; one
    // more character is too much, and ParGen.xml, which holds it, is named, not the missing OPC_UA_Server.xml.
    Project ntp;
    ntp.write(QStringLiteral("ParGen.xml"), parGen(element("NTP_Server_URL", QString(106478, QLatin1Char('n')))));
    QVERIFY(ntp.update());
    // 24576 + 16 + 1 + 106478 + 1 = 131072.
    QCOMPARE(ntp.read(QStringLiteral("bin/bank2.bin")).size(), 131072);
    ntp.write(QStringLiteral("ParGen.xml"), parGen(element("NTP_Server_URL", QString(106479, QLatin1Char('n')))));
    const FileResult ntpBuilt = Build_Images();
    QVERIFY(!ntpBuilt.ok);
    // The whole message is fixed, with the path in native separators first.
    QCOMPARE(ntpBuilt.error, QDir::toNativeSeparators(ntp.path(QStringLiteral("ParGen.xml"))) +
                                 QStringLiteral(": the NTP server text of 106479 characters makes the data area of the "
                                                "device take 131073 bytes, more than the 131072 bytes it holds; "
                                                "shorten it or the variable names of OPC_UA_Server.xml"));
}

// A declaration before the root is skipped, unlike the leading comment in parameterBlock_data,
// which stops the record from being read.
void TestImage::declarationBeforeTheRulesIsNoNode()
{
    Project project;
    project.write(QStringLiteral("SNMP_Trap.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                      snmpTrap(R"(<row Enable="Y" Type="Int" Position="9"/>)", QString()));
    QVERIFY(project.update());
    QCOMPARE(project.read(QStringLiteral("bin/bank1.bin")).mid(0x59C, 4), QByteArray::fromHex("01000000"));
    // The single rule's position 9 is written, low byte first.
    QCOMPARE(project.read(QStringLiteral("bin/bank2.bin")).mid(0, 2), QByteArray::fromHex("0900"));
}

void TestImage::unreadableProjectStopsTheBuild_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("where"); // the expected "line L, column C" pattern

    QTest::newRow("ParGen.xml not well-formed")
        << "ParGen.xml" << QByteArray("<Par_Gen>\n<SNMP_Agent_IP1>1</SNMP_Agent_IP2>\n</Par_Gen>")
        << "line 2, column \\d+: ";
    QTest::newRow("OPC_UA_Server.xml not well-formed")
        << "OPC_UA_Server.xml" << QByteArray("<OPC_UA_Server>\n\n<OPC_UA_Server_Variables>") << "line 3, column \\d+: ";
    // A second root after the comment is an error even though the first root is complete.
    QTest::newRow("OPC_UA_Server.xml with a second root")
        << "OPC_UA_Server.xml" << QByteArray("<OPC_UA_Server/>\n<!--SW_VERSION = 1.000-->\n<OPC_UA_Server/>")
        << "line 3, column \\d+: ";
    QTest::newRow("SNMP_Trap.xml not well-formed")
        << "SNMP_Trap.xml" << QByteArray("<SNMP_Trap><SNMP_Trap_Read><row Enable=Y/>") << "line 1, column \\d+: ";
    // The tables were read correctly, but the broken element after them still fails the build, so
    // the whole file is parsed.
    QTest::newRow("SNMP_Trap.xml broken after the tables")
        << "SNMP_Trap.xml"
        << QByteArray("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/>\n<Other><x></Other></SNMP_Trap>")
        << "line 2, column \\d+: ";
}

void TestImage::unreadableProjectStopsTheBuild()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, where);
    Project project;
    // A good build first: its images must not survive into the failed one.
    QVERIFY(project.update());
    // The old files written after the good build show that the failed build and write below
    // replace nothing.
    project.write(QStringLiteral("bin/bank1.bin"), "old bank1");
    project.write(QStringLiteral("bin/bank2.bin"), "old bank2");
    project.write(file, content);

    const FileResult built = Build_Images();
    QVERIFY(!built.ok);
    // The error starts with the file's full path in native separators, followed by ": ".
    const QString path = QDir::toNativeSeparators(project.folder + QLatin1Char('/') + file);
    QVERIFY2(built.error.startsWith(path + QStringLiteral(": ")), qPrintable(built.error));
    QVERIFY2(QRegularExpression(where).match(built.error).hasMatch(), qPrintable(built.error));

    // A failed build leaves nothing to write, so Write_Images fails too.
    QVERIFY(!Write_Images().ok);
    QCOMPARE(project.read(QStringLiteral("bin/bank1.bin")), QByteArray("old bank1"));
    QCOMPARE(project.read(QStringLiteral("bin/bank2.bin")), QByteArray("old bank2"));
}

void TestImage::binFolderStateIsReported_data()
{
    QTest::addColumn<QString>("plainFile"); // a plain file made at this path of the project
    QTest::addColumn<QString>("folder");    // a folder made at this path
    QTest::addColumn<QString>("message");   // after the project folder

    QTest::newRow("bin a plain file") << "bin" << QString()
                                      << "/bin: a file, not a folder; bank1.bin and bank2.bin were not written";
    QTest::newRow("bank2.bin a folder") << QString() << "bin/bank2.bin"
                                        << "/bin/bank2.bin: not a file; bank1.bin and bank2.bin were not written";
}

void TestImage::binFolderStateIsReported()
{
    QFETCH(QString, plainFile);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    Project project;
    // The build succeeds first, so the failure can only come from the state of bin.
    QVERIFY(Build_Images().ok);
    if (!plainFile.isEmpty()) {
        // rmdir removes only an empty folder, so bin holds nothing before the plain file replaces
        // it.
        QVERIFY(QDir(project.folder).rmdir(QStringLiteral("bin")));
        project.write(plainFile, "plain");
    }
    if (!folder.isEmpty())
        QVERIFY(QDir().mkpath(project.path(folder)));

    const FileResult written = Write_Images();
    QVERIFY(!written.ok);
    QCOMPARE(written.error, QDir::toNativeSeparators(project.folder + message));
    QVERIFY(!QFileInfo::exists(project.path(QStringLiteral("bin/bank1.bin"))));
    // Nothing apart from bin is left in the project folder, so no swap folder survives the refused
    // write.
    QCOMPARE(QDir(project.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"bin"});
}

void TestImage::missingBinFolderIsCreated()
{
    Project project;
    // Writing must create bin itself.
    QVERIFY(QDir(project.folder).rmdir(QStringLiteral("bin")));
    QVERIFY(project.update());
    QCOMPARE(project.read(QStringLiteral("bin/bank1.bin")).toHex(' '), defaultParameterBlock().toHex(' '));
    QCOMPARE(project.read(QStringLiteral("bin/bank2.bin")).size(), 24593);
}

void TestImage::failedWriteGivesTheSystemsReason()
{
    Project project;
    project.write(QStringLiteral("bin/bank1.bin"), "old bank1");
    project.write(QStringLiteral("bin/bank2.bin"), "old bank2");
    QVERIFY(Build_Images().ok);
    // bank1.bin (2048 bytes) fits below the limit, bank2.bin does not.
    FileResult written;
    {
        // While fullDisk is in scope no file may grow past 4096 bytes: bank1.bin's 2048 fit,
        // bank2.bin's 24593 do not.
        const FileSizeLimit fullDisk(4096);
        written = Write_Images();
    }

    QVERIFY(!written.ok);
    // The reason after the path is the system's text for the refused size.
    QCOMPARE(written.error,
             QDir::toNativeSeparators(project.folder + QStringLiteral("/bin/bank2.bin: File too large")));
    // Even though bank1.bin fit, the old pair stays, so the two files change only together.
    QCOMPARE(project.read(QStringLiteral("bin/bank1.bin")), QByteArray("old bank1"));
    QCOMPARE(project.read(QStringLiteral("bin/bank2.bin")), QByteArray("old bank2"));
    QCOMPARE(QDir(project.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"bin"});
}

void TestImage::pairIsReplacedAsOne_data()
{
    QTest::addColumn<QStringList>("swapFolder"); // what an interrupted build left in .bin-swap
    QTest::addColumn<QStringList>("kept");       // other files of bin, also after the build

    QTest::newRow("nothing left over") << QStringList() << QStringList{"bin/notes.txt", "bin/old/bank1.bin"};
    QTest::newRow("interrupted while writing the new pair")
        << QStringList{"bank1.bin", "bank2.bin"} << QStringList{"bin/notes.txt"};
    QTest::newRow("interrupted after the exchange: the old pair and the other files")
        << QStringList{"bank1.bin", "bank2.bin", "notes.txt", "old/bank1.bin"} << QStringList{"bin/other.txt"};
}

void TestImage::pairIsReplacedAsOne()
{
    QFETCH(QStringList, swapFolder);
    QFETCH(QStringList, kept);
    Project project;
    project.write(QStringLiteral("bin/bank1.bin"), "old bank1");
    project.write(QStringLiteral("bin/bank2.bin"), "old bank2");
    for (const QString &file : kept)
        project.write(file, file.toUtf8());
    for (const QString &file : swapFolder)
        project.write(QStringLiteral(".bin-swap/") + file, ".bin-swap/" + file.toUtf8());

    QVERIFY(project.update());
    QCOMPARE(project.read(QStringLiteral("bin/bank1.bin")).toHex(' '), defaultParameterBlock().toHex(' '));
    QCOMPARE(project.read(QStringLiteral("bin/bank2.bin")).size(), 24593);
    // The other files of bin stay, those the interruption had taken along come back, the rest is gone.
    for (const QString &file : kept)
        QCOMPARE(project.read(file), file.toUtf8());
    QStringList expected{"bank1.bin", "bank2.bin"};
    // Builds the expected listing of bin: the new pair plus the top-level name of each other file.
    // For the third row this gives bank1.bin, bank2.bin, notes.txt, old and other.txt. For the
    // second row the swap folder adds only the pair, which is dropped.
    for (const QString &file : kept + swapFolder) {
        // Paths under bin skip their first section, and swap-folder paths start directly with
        // their top name.
        const int inBin = file.startsWith(QLatin1String("bin/")) ? 1 : 0;
        const QString top = file.section(QLatin1Char('/'), inBin, inBin);
        if (!expected.contains(top))
            expected << top;
    }
    expected.sort();
    QCOMPARE(
        QDir(project.path(QStringLiteral("bin"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        expected);
    // After the exchange, the subfolder comes back from the swap folder with the swap content.
    if (swapFolder.contains(QStringLiteral("notes.txt")))
        QCOMPARE(project.read(QStringLiteral("bin/old/bank1.bin")), QByteArray(".bin-swap/old/bank1.bin"));
    // The swap folder is gone after the build.
    QCOMPARE(QDir(project.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"bin"});
}

void TestImage::eachBuildStartsFromScratch()
{
    Project project;
    project.write(QStringLiteral("ParGen.xml"),
                  parGen(element("SNMP_Agent_VERSION3", "1") + element("SNMP_Agent_VER3_USER", "u") +
                         element("NTP_Server_URL", "ntp")));
    project.write(QStringLiteral("SNMP_Trap.xml"), snmpTrap(R"(<row Enable="Y" Type="Int" Position="9"/>)", QString()));
    project.write(QStringLiteral("OPC_UA_Server.xml"), opcUaServer(R"(<row Enable="Y" Type="Byte" Name="v"/>)"));
    QVERIFY(project.update());

    QVERIFY(QFile::remove(project.folder + QStringLiteral("/ParGen.xml")));
    QVERIFY(QFile::remove(project.folder + QStringLiteral("/SNMP_Trap.xml")));
    QVERIFY(QFile::remove(project.folder + QStringLiteral("/OPC_UA_Server.xml")));
    // With the files removed, the images return to the defaults: no user, NTP text, rule or
    // variable from the first build remains.
    QVERIFY(project.update());
    QCOMPARE(project.read(QStringLiteral("bin/bank1.bin")).toHex(' '), defaultParameterBlock().toHex(' '));
    QCOMPARE(project.read(QStringLiteral("bin/bank2.bin")).size(), 24593);
}

// QtTest main with a QCoreApplication and no GUI. The moc include is needed for the Q_OBJECT class
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestImage)
#include "tst_image.moc"
