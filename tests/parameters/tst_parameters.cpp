// The Par_Gen record, ParGen.xml, the save checks and the rules of the communication parameters window.

#include "ExpectedParGen.h"
#include "parameters/ParGen.h"
#include "parameters/ParGenRules.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Finds the field whose element name matches exactly by walking all kParGenFieldCount fields in
// order. A name that matches none stops the whole test program through qFatal, so a misspelled
// element in a data row fails loudly instead of quietly testing some other field.
ParGenField fieldNamed(const QString &element)
{
    for (int i = 0; i < kParGenFieldCount; ++i) {
        if (parGenFieldInfo(parGenFieldAt(i)).element == element)
            return parGenFieldAt(i);
    }
    qFatal("no field %s", qPrintable(element));
}

// Applies "Element=value" settings to the record.
void apply(Par_Gen *record, const QStringList &settings)
{
    // Splits each setting at its first '=', so a value may itself contain '=':
    // "NTP_Server_URL=a=b" sets "a=b". A setting with no '=' gives -1 here, left(-1) is then the
    // whole text, and that text must name a field.
    for (const QString &setting : settings) {
        const int equals = setting.indexOf(QLatin1Char('='));
        record->setText(fieldNamed(setting.left(equals)), setting.mid(equals + 1));
    }
}

} // namespace

// Qt Test runs the private slots in declaration order; each slot ending in _data supplies the rows
// for the test slot of the same name, which fetches one row per run.
class TestParameters : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAndDefaults();
    void writerLayout();
    void roundTripKeepsEveryText();
    void reading_data();
    void reading();
    void missingFileGivesDefaults();
    void notWellFormedFileIsReported_data();
    void notWellFormedFileIsReported();
    void failedWriteKeepsPreviousFile();
    void checks_data();
    void checks();
    void dotRule_data();
    void dotRule();
    void snmpV3Rows_data();
    void snmpV3Rows();
};

void TestParameters::fieldsAndDefaults()
{
    const Par_Gen record;
    // The hand-written table and the program's field list must agree in count, in order and in
    // default text; the loop compares the element name and the default of every index against the
    // same row of kDefaults.
    QCOMPARE(kDefaults.size(), kParGenFieldCount);
    for (int i = 0; i < kParGenFieldCount; ++i) {
        QCOMPARE(parGenFieldInfo(parGenFieldAt(i)).element, kDefaults.at(i).first);
        QCOMPARE(record.text(parGenFieldAt(i)), kDefaults.at(i).second);
    }
}

// The default record with a poll time, as the writer must lay it out: no declaration, no indentation,
// Par_Gen first and the version comment after it.
void TestParameters::writerLayout()
{
    TempProgramFolder folder;
    Par_Gen record;
    // The default poll time is empty; giving it 60 leaves exactly one element that differs from
    // the defaults, so the expected bytes show both forms: "<NTP_Poll_Time>60</NTP_Poll_Time>" and
    // self-closing tags such as "<NTP_Server_URL/>" for empty texts.
    record.setText(ParGenField::NTP_Poll_Time, QStringLiteral("60"));
    const QString path = folder.path() + QStringLiteral("/ParGen.xml");
    const FileResult written = writeParGen(path, record);
    QVERIFY2(written.ok, qPrintable(written.error));

    // Flags are written as 0 or 1 and the three choices as their words ("NoAuthority NoPrivacy",
    // "MD5", "DES"), in the same element order as kDefaults; the version comment follows the
    // closing tag with nothing between them.
    const QByteArray expected =
        "<Par_Gen>"
        "<OPC_UA_Server_IP1>192</OPC_UA_Server_IP1><OPC_UA_Server_IP2>168</OPC_UA_Server_IP2>"
        "<OPC_UA_Server_IP3>0</OPC_UA_Server_IP3><OPC_UA_Server_IP4>10</OPC_UA_Server_IP4>"
        "<OPC_UA_Server_SM1>255</OPC_UA_Server_SM1><OPC_UA_Server_SM2>255</OPC_UA_Server_SM2>"
        "<OPC_UA_Server_SM3>255</OPC_UA_Server_SM3><OPC_UA_Server_SM4>0</OPC_UA_Server_SM4>"
        "<OPC_UA_Server_GAT1>192</OPC_UA_Server_GAT1><OPC_UA_Server_GAT2>168</OPC_UA_Server_GAT2>"
        "<OPC_UA_Server_GAT3>0</OPC_UA_Server_GAT3><OPC_UA_Server_GAT4>1</OPC_UA_Server_GAT4>"
        "<OPC_UA_Server_EN_GAT>0</OPC_UA_Server_EN_GAT>"
        "<OPC_UA_Server_DNS1>8</OPC_UA_Server_DNS1><OPC_UA_Server_DNS2>8</OPC_UA_Server_DNS2>"
        "<OPC_UA_Server_DNS3>8</OPC_UA_Server_DNS3><OPC_UA_Server_DNS4>8</OPC_UA_Server_DNS4>"
        "<OPC_UA_Server_EN_DNS>0</OPC_UA_Server_EN_DNS>"
        "<OPC_UA_Server_Port>4840</OPC_UA_Server_Port>"
        "<NTP_Server_URL/><NTP_Poll_Time>60</NTP_Poll_Time>"
        "<SNMP_Agent_IP1>192</SNMP_Agent_IP1><SNMP_Agent_IP2>168</SNMP_Agent_IP2>"
        "<SNMP_Agent_IP3>0</SNMP_Agent_IP3><SNMP_Agent_IP4>5</SNMP_Agent_IP4>"
        "<SNMP_Agent_SM1>255</SNMP_Agent_SM1><SNMP_Agent_SM2>255</SNMP_Agent_SM2>"
        "<SNMP_Agent_SM3>255</SNMP_Agent_SM3><SNMP_Agent_SM4>0</SNMP_Agent_SM4>"
        "<SNMP_Agent_GAT1>192</SNMP_Agent_GAT1><SNMP_Agent_GAT2>168</SNMP_Agent_GAT2>"
        "<SNMP_Agent_GAT3>0</SNMP_Agent_GAT3><SNMP_Agent_GAT4>1</SNMP_Agent_GAT4>"
        "<SNMP_Agent_EN_GAT>0</SNMP_Agent_EN_GAT>"
        "<SNMP_Agent_Name_of_Station>devicename1</SNMP_Agent_Name_of_Station>"
        "<SNMP_Agent_Contact/><SNMP_Agent_Location/>"
        "<SNMP_Agent_VERSION1>0</SNMP_Agent_VERSION1><SNMP_Agent_VERSION2>0</SNMP_Agent_VERSION2>"
        "<SNMP_Agent_VERSION3>0</SNMP_Agent_VERSION3>"
        "<SNMP_Agent_VER3_USER/>"
        "<SNMP_Agent_VER3_SECURITY_LEVEL>NoAuthority NoPrivacy</SNMP_Agent_VER3_SECURITY_LEVEL>"
        "<SNMP_Agent_VER3_AUTHORITY/>"
        "<SNMP_Agent_VER3_AUTHORITY_MODE>MD5</SNMP_Agent_VER3_AUTHORITY_MODE>"
        "<SNMP_Agent_VER3_PRIVACY/>"
        "<SNMP_Agent_VER3_PRIVACY_MODE>DES</SNMP_Agent_VER3_PRIVACY_MODE>"
        "</Par_Gen><!--SW_VERSION = 1.000-->";
    // A line break at the very end is the writer's own business.
    QCOMPARE(folder.readFile(QStringLiteral("ParGen.xml")).trimmed(), expected);
}

// A save followed by a read must give back every text unchanged, including texts the window's
// checks would refuse.
void TestParameters::roundTripKeepsEveryText()
{
    TempProgramFolder folder;
    Par_Gen written;
    // Every field its own text: leading zeros, blanks, markup characters, a carriage return, texts over
    // the typing limits, letters where numbers belong.
    for (int i = 0; i < kParGenFieldCount; ++i)
        written.setText(parGenFieldAt(i), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    // These settings override some of the zero-padded index texts set just above; every other
    // field keeps its own three-digit text, for example field 7 keeps "007", so a field read into
    // the wrong slot shows up as a mismatch.
    apply(&written, {"OPC_UA_Server_IP1=  7", "OPC_UA_Server_IP2=7  ", "OPC_UA_Server_SM4=   ", "OPC_UA_Server_Port=",
                     "NTP_Server_URL=<pool.ntp.org> & \"time\" 'x'\r\n\tend", "NTP_Poll_Time=$3C",
                     "SNMP_Agent_GAT3=abc", "SNMP_Agent_Name_of_Station=A Name Longer Than Fifteen",
                     "SNMP_Agent_Contact=Zoë – ünïcödé 😀", "SNMP_Agent_VER3_PRIVACY= secret with blanks "});
    // Flags and choices are set after the texts, so for these fields the later call decides what
    // is saved; the loop below still compares them as texts.
    written.setFlag(ParGenField::OPC_UA_Server_EN_GAT, true);
    written.setFlag(ParGenField::OPC_UA_Server_EN_DNS, false);
    written.setFlag(ParGenField::SNMP_Agent_EN_GAT, true);
    written.setFlag(ParGenField::SNMP_Agent_VERSION1, false);
    written.setFlag(ParGenField::SNMP_Agent_VERSION2, true);
    written.setFlag(ParGenField::SNMP_Agent_VERSION3, true);
    written.setChoice(ParGenField::SNMP_Agent_VER3_SECURITY_LEVEL, 2);
    written.setChoice(ParGenField::SNMP_Agent_VER3_AUTHORITY_MODE, 1);
    written.setChoice(ParGenField::SNMP_Agent_VER3_PRIVACY_MODE, 1);

    const QString path = folder.path() + QStringLiteral("/ParGen.xml");
    const FileResult saved = writeParGen(path, written);
    QVERIFY2(saved.ok, qPrintable(saved.error));
    Par_Gen read;
    // A value put in before reading proves the reader overwrites the field from the file rather
    // than leaving what the record already held.
    read.setText(ParGenField::OPC_UA_Server_Port, QStringLiteral("stale"));
    const FileResult loaded = readParGen(path, &read);
    QVERIFY2(loaded.ok, qPrintable(loaded.error));
    for (int i = 0; i < kParGenFieldCount; ++i)
        QCOMPARE(read.text(parGenFieldAt(i)), written.text(parGenFieldAt(i)));
    // Choice 2 of the security level reads back as the text "Authority Privacy", and choice 1 of
    // the privacy mode as "AES", so a choice and its text describe the same stored value.
    QCOMPARE(read.text(ParGenField::SNMP_Agent_VER3_SECURITY_LEVEL), QStringLiteral("Authority Privacy"));
    QCOMPARE(read.choice(ParGenField::SNMP_Agent_VER3_AUTHORITY_MODE), 1);
    QCOMPARE(read.text(ParGenField::SNMP_Agent_VER3_PRIVACY_MODE), QStringLiteral("AES"));
    QVERIFY(read.flag(ParGenField::SNMP_Agent_VERSION3));
    QVERIFY(!read.flag(ParGenField::SNMP_Agent_VERSION1));
}

void TestParameters::reading_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("expected");

    // Only the exact text "1" reads as a ticked flag; "true", a blank before the 1 and an empty
    // element all read as "0".
    QTest::newRow("flag 1") << QByteArray("<Par_Gen><SNMP_Agent_VERSION2>1</SNMP_Agent_VERSION2></Par_Gen>")
                            << "SNMP_Agent_VERSION2" << "1";
    QTest::newRow("flag true") << QByteArray("<Par_Gen><SNMP_Agent_VERSION2>true</SNMP_Agent_VERSION2></Par_Gen>")
                               << "SNMP_Agent_VERSION2" << "0";
    QTest::newRow("flag blank 1") << QByteArray("<Par_Gen><OPC_UA_Server_EN_GAT> 1</OPC_UA_Server_EN_GAT></Par_Gen>")
                                  << "OPC_UA_Server_EN_GAT" << "0";
    QTest::newRow("flag empty") << QByteArray("<Par_Gen><OPC_UA_Server_EN_DNS/></Par_Gen>") << "OPC_UA_Server_EN_DNS"
                                << "0";
    // The security level is matched without regard to case after blanks and the line break around
    // it are dropped; a single word such as "Authority" that is not a whole level falls back to
    // the default level.
    QTest::newRow("level lower case with blanks")
        << QByteArray("<Par_Gen><SNMP_Agent_VER3_SECURITY_LEVEL>  authority privacy \n</SNMP_Agent_VER3_SECURITY_LEVEL>"
                      "</Par_Gen>")
        << "SNMP_Agent_VER3_SECURITY_LEVEL" << "Authority Privacy";
    QTest::newRow("level word Authority")
        << QByteArray("<Par_Gen><SNMP_Agent_VER3_SECURITY_LEVEL>Authority</SNMP_Agent_VER3_SECURITY_LEVEL></Par_Gen>")
        << "SNMP_Agent_VER3_SECURITY_LEVEL" << "NoAuthority NoPrivacy";
    // Modes follow the same matching, so "sha" reads as "SHA"; an empty choice element gives the
    // default "DES" instead of an empty text.
    QTest::newRow("mode sha") << QByteArray("<Par_Gen><SNMP_Agent_VER3_AUTHORITY_MODE>sha"
                                            "</SNMP_Agent_VER3_AUTHORITY_MODE></Par_Gen>")
                              << "SNMP_Agent_VER3_AUTHORITY_MODE" << "SHA";
    QTest::newRow("empty choice") << QByteArray("<Par_Gen><SNMP_Agent_VER3_PRIVACY_MODE/></Par_Gen>")
                                  << "SNMP_Agent_VER3_PRIVACY_MODE" << "DES";
    // When an element appears twice only the first one counts: 502 is kept and 503 ignored. If the
    // first one cannot be read, as in the next row, the field takes its default 4840, not the
    // later 503.
    QTest::newRow("duplicate: first counts")
        << QByteArray("<Par_Gen><OPC_UA_Server_Port>502</OPC_UA_Server_Port>"
                      "<OPC_UA_Server_Port>503</OPC_UA_Server_Port></Par_Gen>")
        << "OPC_UA_Server_Port" << "502";
    QTest::newRow("duplicate after unreadable one")
        << QByteArray("<Par_Gen><OPC_UA_Server_Port><x/></OPC_UA_Server_Port>"
                      "<OPC_UA_Server_Port>503</OPC_UA_Server_Port></Par_Gen>")
        << "OPC_UA_Server_Port" << "4840";
    // The root element's name is not checked; any root carries the fields.
    QTest::newRow("other record name") << QByteArray("<Record><OPC_UA_Server_Port>502</OPC_UA_Server_Port></Record>")
                                       << "OPC_UA_Server_Port" << "502";
    // The expected 4840 shows that a comment ahead of the root leaves the record unread, while the
    // declaration in the next row does not, so only the declaration may come before the root.
    QTest::newRow("comment before record")
        << QByteArray("<!--x--><Par_Gen><OPC_UA_Server_Port>502</OPC_UA_Server_Port></Par_Gen>") << "OPC_UA_Server_Port"
        << "4840";
    QTest::newRow("declaration is not a node")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      "<Par_Gen><OPC_UA_Server_Port>502</OPC_UA_Server_Port></Par_Gen>")
        << "OPC_UA_Server_Port" << "502";
    // A prefix makes the name different, so "p:OPC_UA_Server_Port" is not the port element even
    // with the namespace declared.
    QTest::newRow("prefixed name is another name")
        << QByteArray("<Par_Gen xmlns:p=\"urn:x\"><p:OPC_UA_Server_Port>502</p:OPC_UA_Server_Port></Par_Gen>")
        << "OPC_UA_Server_Port" << "4840";
    // Line breaks and indentation between elements, and the version comment after the root, do not
    // disturb reading.
    QTest::newRow("indented file")
        << QByteArray("<Par_Gen>\n  <OPC_UA_Server_IP1>10</OPC_UA_Server_IP1>\n</Par_Gen>\n<!--SW_VERSION = 1.000-->\n")
        << "OPC_UA_Server_IP1" << "10";
    // Texts are kept exactly as stored: leading zeros, blanks, over-long values; checking them is
    // left to the save checks, not to reading.
    QTest::newRow("leading zeros") << QByteArray("<Par_Gen><OPC_UA_Server_IP3>007</OPC_UA_Server_IP3></Par_Gen>")
                                   << "OPC_UA_Server_IP3" << "007";
    QTest::newRow("blanks only") << QByteArray("<Par_Gen><SNMP_Agent_Contact>   </SNMP_Agent_Contact></Par_Gen>")
                                 << "SNMP_Agent_Contact" << "   ";
    QTest::newRow("blanks around") << QByteArray("<Par_Gen><SNMP_Agent_IP1> 12 </SNMP_Agent_IP1></Par_Gen>")
                                   << "SNMP_Agent_IP1" << " 12 ";
    QTest::newRow("over-long text kept")
        << QByteArray("<Par_Gen><SNMP_Agent_Name_of_Station>Station-Name-Of-Thirty-Chars!</SNMP_Agent_Name_of_Station>"
                      "</Par_Gen>")
        << "SNMP_Agent_Name_of_Station" << "Station-Name-Of-Thirty-Chars!";
    // An element present but empty yields the empty text, while an absent element in the next row
    // yields the default "5".
    QTest::newRow("empty element is empty, not default")
        << QByteArray("<Par_Gen><SNMP_Agent_IP4></SNMP_Agent_IP4></Par_Gen>") << "SNMP_Agent_IP4" << "";
    QTest::newRow("missing element") << QByteArray("<Par_Gen><SNMP_Agent_IP1>1</SNMP_Agent_IP1></Par_Gen>")
                                     << "SNMP_Agent_IP4" << "5";
    // Any child element or comment mixed into the text makes the field unreadable, and it takes
    // its default instead of the text parts around it.
    QTest::newRow("child element gives default")
        << QByteArray("<Par_Gen><SNMP_Agent_Name_of_Station>a<b>c</b></SNMP_Agent_Name_of_Station></Par_Gen>")
        << "SNMP_Agent_Name_of_Station" << "devicename1";
    QTest::newRow("comment inside gives default")
        << QByteArray("<Par_Gen><OPC_UA_Server_IP1>1<!--c-->0</OPC_UA_Server_IP1></Par_Gen>") << "OPC_UA_Server_IP1"
        << "192";
    // Only direct children of the root are fields; the same name one level deeper is not looked
    // at.
    QTest::newRow("deeper element does not count")
        << QByteArray("<Par_Gen><Other><OPC_UA_Server_Port>1</OPC_UA_Server_Port></Other></Par_Gen>")
        << "OPC_UA_Server_Port" << "4840";
    QTest::newRow("names are case-sensitive")
        << QByteArray("<Par_Gen><opc_ua_server_port>1</opc_ua_server_port></Par_Gen>") << "OPC_UA_Server_Port"
        << "4840";
    // Entity references and CDATA count as ordinary text: "a&amp;b" gives "a&b", the CDATA part
    // gives "<c>" and "&#65;" gives "A".
    QTest::newRow("references and CDATA are text")
        << QByteArray("<Par_Gen><NTP_Server_URL>a&amp;b<![CDATA[<c>]]>&#65;</NTP_Server_URL></Par_Gen>")
        << "NTP_Server_URL" << "a&b<c>A";
    // Nesting inside a child, as deep as a file may go, is skipped in one pass.
    QTest::newRow("deeply nested child gives default")
        << "<Par_Gen><OPC_UA_Server_Port>" + QByteArray("<a>").repeated(14) + QByteArray("</a>").repeated(14) +
               "</OPC_UA_Server_Port></Par_Gen>"
        << "OPC_UA_Server_Port"
        << "4840";
    // An unreadable element costs only its own field; the neighbour still reads 99.
    QTest::newRow("a broken neighbour does not matter")
        << QByteArray("<Par_Gen><OPC_UA_Server_IP1><x/></OPC_UA_Server_IP1><OPC_UA_Server_IP2>99</OPC_UA_Server_IP2>"
                      "</Par_Gen>")
        << "OPC_UA_Server_IP2" << "99";
}

// Each row writes its bytes to ParGen.xml, primes the named field with "stale" and reads; the
// field must end with the expected text, so every field is assigned either from the file or from
// its default.
void TestParameters::reading()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, element);
    QFETCH(QString, expected);
    TempProgramFolder folder;
    const QString path = folder.writeFile(QStringLiteral("ParGen.xml"), xml);
    Par_Gen record;
    record.setText(fieldNamed(element), QStringLiteral("stale"));
    const FileResult read = readParGen(path, &record);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(record.text(fieldNamed(element)), expected);
}

// A missing file is not an error: reading succeeds and sets every field, including the primed IP1,
// to its default.
void TestParameters::missingFileGivesDefaults()
{
    TempProgramFolder folder;
    Par_Gen record;
    record.setText(ParGenField::OPC_UA_Server_IP1, QStringLiteral("stale"));
    QVERIFY(readParGen(folder.path() + QStringLiteral("/ParGen.xml"), &record).ok);
    for (int i = 0; i < kParGenFieldCount; ++i)
        QCOMPARE(record.text(parGenFieldAt(i)), kDefaults.at(i).second);
    // An empty path is likewise accepted as a missing file.
    QVERIFY(readParGen(QString(), &record).ok);
}

// A failed read reports the file in native form, then ": ", then "line L, column C" where the
// parser stopped, then the parser's own message.
void TestParameters::notWellFormedFileIsReported_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("where");

    QTest::newRow("cut short") << QByteArray("<Par_Gen>\n<OPC_UA_Server_IP1>1</OPC_UA_Server_IP1>\n<OPC_UA")
                               << "line 3, column 7";
    // Only the start of the location is fixed here, since the column where the second element is
    // refused is left open.
    QTest::newRow("junk after record") << QByteArray("<Par_Gen></Par_Gen>\n<Extra/>") << "line 2, column ";
    QTest::newRow("empty file") << QByteArray() << "line 1, column 0";
    // "<Par_Gen>" is 9 characters and "<NTP_Server_URL>" 16 more, so the unknown entity "&x;" ends
    // at column 28.
    QTest::newRow("undeclared entity") << QByteArray("<Par_Gen><NTP_Server_URL>&x;</NTP_Server_URL></Par_Gen>")
                                       << "line 1, column 28";
    // Nesting far deeper than any file the program writes is refused before the parser follows it.
    QTest::newRow("nested 200,000 levels")
        << "<Par_Gen><OPC_UA_Server_Port>" + QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000) +
               "</OPC_UA_Server_Port></Par_Gen>"
        << "line 1: elements are nested deeper than 16 levels";
}

void TestParameters::notWellFormedFileIsReported()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, where);
    TempProgramFolder folder;
    const QString path = folder.writeFile(QStringLiteral("ParGen.xml"), xml);
    Par_Gen record;
    record.setText(ParGenField::OPC_UA_Server_Port, QStringLiteral("kept"));
    const FileResult read = readParGen(path, &record);
    QVERIFY(!read.ok);
    // The file, then where the parser stopped, then the parser's own text.
    QVERIFY2(read.error.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ") + where),
             qPrintable(read.error));
    // The text after the last ": " must be longer than 3 characters, so a bare location without
    // the parser's message fails the test.
    QVERIFY2(read.error.section(QStringLiteral(": "), -1).size() > 3, qPrintable(read.error));
    // Nothing is read from a file that is not well-formed.
    QCOMPARE(record.text(ParGenField::OPC_UA_Server_Port), QStringLiteral("kept"));
}

// A failed save must leave the earlier file byte for byte as it was and must not create a file
// where none was.
void TestParameters::failedWriteKeepsPreviousFile()
{
    TempProgramFolder folder;
    const QByteArray previous = "<Par_Gen><OPC_UA_Server_Port>502</OPC_UA_Server_Port></Par_Gen>";
    const QString path = folder.writeFile(QStringLiteral("ParGen.xml"), previous);

    // A control character cannot be carried by XML: saving it would leave a file nobody can read back.
    Par_Gen record;
    // Character 7 is refused, and the error names the element that holds it.
    record.setText(ParGenField::SNMP_Agent_Contact, QStringLiteral("bell\x07"));
    FileResult written = writeParGen(path, record);
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains(QStringLiteral("SNMP_Agent_Contact")), qPrintable(written.error));
    QCOMPARE(folder.readFile(QStringLiteral("ParGen.xml")), previous);

    // A lone high surrogate, 0xD800, has no UTF-8 form and is refused the same way.
    record.setText(ParGenField::SNMP_Agent_Contact, QString(QChar(0xD800)));
    QVERIFY(!writeParGen(path, record).ok);
    QCOMPARE(folder.readFile(QStringLiteral("ParGen.xml")), previous);

    // Saving into a folder that does not exist fails with an error that begins with the native
    // path, and no file appears there.
    const QString missingFolder = folder.path() + QStringLiteral("/gone/ParGen.xml");
    written = writeParGen(missingFolder, Par_Gen());
    QVERIFY(!written.ok);
    QVERIFY2(written.error.startsWith(QDir::toNativeSeparators(missingFolder)), qPrintable(written.error));
    QVERIFY(!QFile::exists(missingFolder));
}

// Each row lists settings laid over a record whose poll time is 60, and the window entry number of
// the first failing check, or 0 when all pass.
void TestParameters::checks_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("entry"); // 0: every check passes

    QTest::newRow("base record") << QStringList() << 0;
    // The defaults alone do not pass: their empty poll time fails entry 1092.
    QTest::newRow("defaults: poll time empty") << QStringList{"NTP_Poll_Time="} << 1092;

    // An address byte must lie in 0 to 255. Blanks before the number are accepted but one after it
    // is not; "$FF" and "0x100" are read as hexadecimal, so the second, being 256, fails; a pasted
    // dotted address fails.
    QTest::newRow("ip1 0") << QStringList{"OPC_UA_Server_IP1=0"} << 0;
    QTest::newRow("ip1 255") << QStringList{"OPC_UA_Server_IP1=255"} << 0;
    QTest::newRow("ip1 256") << QStringList{"OPC_UA_Server_IP1=256"} << 922;
    QTest::newRow("ip1 -1") << QStringList{"OPC_UA_Server_IP1=-1"} << 922;
    QTest::newRow("ip1 letters") << QStringList{"OPC_UA_Server_IP1=abc"} << 922;
    QTest::newRow("ip1 empty") << QStringList{"OPC_UA_Server_IP1="} << 922;
    QTest::newRow("ip1 leading blanks") << QStringList{"OPC_UA_Server_IP1=  12"} << 0;
    QTest::newRow("ip1 trailing blank") << QStringList{"OPC_UA_Server_IP1=12 "} << 922;
    QTest::newRow("ip1 hex") << QStringList{"OPC_UA_Server_IP1=$FF"} << 0;
    QTest::newRow("ip1 hex 256") << QStringList{"OPC_UA_Server_IP1=0x100"} << 922;
    QTest::newRow("ip1 dotted paste") << QStringList{"OPC_UA_Server_IP1=192.168.0.1"} << 922;
    // Every byte of address and mask has its own entry, running 922 to 929 across IP1 to SM4;
    // "+256" still fails as 256.
    QTest::newRow("ip2") << QStringList{"OPC_UA_Server_IP2=256"} << 923;
    QTest::newRow("ip3") << QStringList{"OPC_UA_Server_IP3=x"} << 924;
    QTest::newRow("ip4") << QStringList{"OPC_UA_Server_IP4="} << 925;
    QTest::newRow("sm1") << QStringList{"OPC_UA_Server_SM1=256"} << 926;
    QTest::newRow("sm2") << QStringList{"OPC_UA_Server_SM2=-1"} << 927;
    QTest::newRow("sm3") << QStringList{"OPC_UA_Server_SM3=1000"} << 928;
    QTest::newRow("sm4") << QStringList{"OPC_UA_Server_SM4=+256"} << 929;
    // Gateway bytes are checked only while OPC_UA_Server_EN_GAT is ticked; then they take entries
    // 930 to 933.
    QTest::newRow("gateway unticked: anything")
        << QStringList{"OPC_UA_Server_GAT1=999", "OPC_UA_Server_GAT2=-1", "OPC_UA_Server_GAT3=", "OPC_UA_Server_GAT4=x"}
        << 0;
    QTest::newRow("gat1 ticked") << QStringList{"OPC_UA_Server_EN_GAT=1", "OPC_UA_Server_GAT1=999"} << 930;
    QTest::newRow("gat2 ticked") << QStringList{"OPC_UA_Server_EN_GAT=1", "OPC_UA_Server_GAT2=-1"} << 931;
    QTest::newRow("gat3 ticked") << QStringList{"OPC_UA_Server_EN_GAT=1", "OPC_UA_Server_GAT3="} << 932;
    QTest::newRow("gat4 ticked") << QStringList{"OPC_UA_Server_EN_GAT=1", "OPC_UA_Server_GAT4=x"} << 933;
    QTest::newRow("gateway ticked, valid") << QStringList{"OPC_UA_Server_EN_GAT=1", "OPC_UA_Server_GAT4=255"} << 0;
    // The DNS bytes are never checked, even with their own flag ticked and a value of 999.
    QTest::newRow("dns never checked") << QStringList{"OPC_UA_Server_EN_DNS=1", "OPC_UA_Server_DNS1=999"} << 0;
    // The port passes from 0 to 9999; 10000 fails entry 1136, also when written as "$2710", which
    // is 10000 in hexadecimal, and so do -1 and empty.
    QTest::newRow("port 0") << QStringList{"OPC_UA_Server_Port=0"} << 0;
    QTest::newRow("port 65535") << QStringList{"OPC_UA_Server_Port=65535"} << 0;
    QTest::newRow("port 65536") << QStringList{"OPC_UA_Server_Port=65536"} << 1136;
    QTest::newRow("port 10000") << QStringList{"OPC_UA_Server_Port=10000"} << 1136;
    QTest::newRow("port 10000 in hex") << QStringList{"OPC_UA_Server_Port=$2710"} << 1136;
    QTest::newRow("port 9999") << QStringList{"OPC_UA_Server_Port=9999"} << 0;
    QTest::newRow("port -1") << QStringList{"OPC_UA_Server_Port=-1"} << 1136;
    QTest::newRow("port empty") << QStringList{"OPC_UA_Server_Port="} << 1136;
    // The poll time passes from 0 to 10000000 and fails entry 1092 above that or with letters.
    QTest::newRow("poll 0") << QStringList{"NTP_Poll_Time=0"} << 0;
    QTest::newRow("poll 10000000") << QStringList{"NTP_Poll_Time=10000000"} << 0;
    QTest::newRow("poll 10000001") << QStringList{"NTP_Poll_Time=10000001"} << 1092;
    QTest::newRow("poll letters") << QStringList{"NTP_Poll_Time=1m"} << 1092;
    // The SNMP address and mask bytes use entries 1122 to 1129 and its gateway bytes 1130 to 1133,
    // the gateway again only while SNMP_Agent_EN_GAT is ticked.
    QTest::newRow("snmp ip1") << QStringList{"SNMP_Agent_IP1=256"} << 1122;
    QTest::newRow("snmp ip2") << QStringList{"SNMP_Agent_IP2=-1"} << 1123;
    QTest::newRow("snmp ip3") << QStringList{"SNMP_Agent_IP3="} << 1124;
    QTest::newRow("snmp ip4") << QStringList{"SNMP_Agent_IP4=a"} << 1125;
    QTest::newRow("snmp sm1") << QStringList{"SNMP_Agent_SM1=256"} << 1126;
    QTest::newRow("snmp sm2") << QStringList{"SNMP_Agent_SM2=256"} << 1127;
    QTest::newRow("snmp sm3") << QStringList{"SNMP_Agent_SM3=256"} << 1128;
    QTest::newRow("snmp sm4") << QStringList{"SNMP_Agent_SM4=256"} << 1129;
    QTest::newRow("snmp gateway unticked")
        << QStringList{"SNMP_Agent_GAT1=256", "SNMP_Agent_GAT2=xyz", "SNMP_Agent_GAT3=-1", "SNMP_Agent_GAT4=256"} << 0;
    QTest::newRow("snmp gat1 ticked") << QStringList{"SNMP_Agent_EN_GAT=1", "SNMP_Agent_GAT1=256"} << 1130;
    QTest::newRow("snmp gat2 ticked") << QStringList{"SNMP_Agent_EN_GAT=1", "SNMP_Agent_GAT2=256"} << 1131;
    QTest::newRow("snmp gat3 ticked") << QStringList{"SNMP_Agent_EN_GAT=1", "SNMP_Agent_GAT3=256"} << 1132;
    QTest::newRow("snmp gat4 ticked") << QStringList{"SNMP_Agent_EN_GAT=1", "SNMP_Agent_GAT4=256"} << 1133;
    // Each gateway group follows only its own flag: the OPC UA flag does not enable checks on the
    // SNMP gateway.
    QTest::newRow("other gateway flag does not count")
        << QStringList{"OPC_UA_Server_EN_GAT=1", "SNMP_Agent_GAT1=256"} << 0;
    // Free texts such as the station name, the NTP URL and the SNMP user are never checked, not
    // even for control characters.
    QTest::newRow("texts never checked")
        << QStringList{"SNMP_Agent_Name_of_Station=", "NTP_Server_URL=%%", "SNMP_Agent_VER3_USER=\x01"} << 0;
    // Checks run in a fixed order and the first failure is reported: the OPC UA address, mask and
    // gateway, then the port (1136), then the poll time (1092), then SNMP. Entry numbers do not
    // follow that order, as the port before poll row shows.
    QTest::newRow("first failure wins: ip before snmp") << QStringList{"SNMP_Agent_IP1=x", "OPC_UA_Server_IP4=x"}
                                                        << 925;
    QTest::newRow("first failure wins: port before poll") << QStringList{"NTP_Poll_Time=", "OPC_UA_Server_Port=x"}
                                                          << 1136;
    QTest::newRow("first failure wins: poll before snmp") << QStringList{"SNMP_Agent_IP1=x", "NTP_Poll_Time="}
                                                          << 1092;
    QTest::newRow("first failure wins: mask before gateway")
        << QStringList{"OPC_UA_Server_EN_GAT=1", "OPC_UA_Server_GAT1=x", "OPC_UA_Server_SM4=x"} << 929;
}

// Controllo_Dati gives no value when every check passes, which the comparison maps to 0, the same
// code the data rows use for success.
void TestParameters::checks()
{
    QFETCH(QStringList, settings);
    QFETCH(int, entry);
    Par_Gen record;
    record.setText(ParGenField::NTP_Poll_Time, QStringLiteral("60"));
    apply(&record, settings);
    const std::optional<ParGenCheckFailure> failing = Controllo_Dati(record);
    QCOMPARE(failing ? failing->entry : 0, entry);
}

// A dot typed in an address byte moves the focus to the next byte, across address, mask, gateway
// and DNS; the last byte of a group takes the dot but has no next field; fields that are not
// address bytes do not take it.
void TestParameters::dotRule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to"); // empty: the focus stays
    QTest::addColumn<bool>("takesDot");

    QTest::newRow("opc ip1") << "OPC_UA_Server_IP1" << "OPC_UA_Server_IP2" << true;
    QTest::newRow("opc ip4 to mask") << "OPC_UA_Server_IP4" << "OPC_UA_Server_SM1" << true;
    QTest::newRow("opc mask to gateway") << "OPC_UA_Server_SM4" << "OPC_UA_Server_GAT1" << true;
    QTest::newRow("opc gateway to dns") << "OPC_UA_Server_GAT4" << "OPC_UA_Server_DNS1" << true;
    QTest::newRow("opc dns3") << "OPC_UA_Server_DNS3" << "OPC_UA_Server_DNS4" << true;
    QTest::newRow("opc dns4: end") << "OPC_UA_Server_DNS4" << "" << true;
    QTest::newRow("snmp ip4 to mask") << "SNMP_Agent_IP4" << "SNMP_Agent_SM1" << true;
    QTest::newRow("snmp mask to gateway") << "SNMP_Agent_SM4" << "SNMP_Agent_GAT1" << true;
    QTest::newRow("snmp gat4: end") << "SNMP_Agent_GAT4" << "" << true;
    QTest::newRow("port") << "OPC_UA_Server_Port" << "" << false;
    QTest::newRow("poll time") << "NTP_Poll_Time" << "" << false;
    QTest::newRow("flag") << "OPC_UA_Server_EN_GAT" << "" << false;
}

// hasDotRule and dotRuleNext are checked separately, since DNS4 and SNMP GAT4 take the dot yet
// have no next field.
void TestParameters::dotRule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, takesDot);
    QCOMPARE(hasDotRule(fieldNamed(from)), takesDot);
    const std::optional<ParGenField> next = dotRuleNext(fieldNamed(from));
    QCOMPARE(next.has_value(), !to.isEmpty());
    if (next)
        QCOMPARE(parGenFieldInfo(*next).element, to);
}

// With version 3 off every row is disabled whatever the level; with it on, level 0 enables the
// user and level row, 1 adds the authority row and 2 the privacy row. lowest names the lowest
// control that is enabled.
void TestParameters::snmpV3Rows_data()
{
    QTest::addColumn<bool>("version3");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("user");
    QTest::addColumn<bool>("authority");
    QTest::addColumn<bool>("privacy");
    QTest::addColumn<QString>("lowest");

    for (int level = 0; level < 3; ++level)
        QTest::addRow("version 3 off, level %d", level)
            << false << level << false << false << false << "CB_SNMP_Agent_Version3";
    QTest::newRow("NoAuthority NoPrivacy") << true << 0 << true << false << false << "CB_SNMP_Agent_SecurityLevel";
    QTest::newRow("Authority NoPrivacy") << true << 1 << true << true << false << "CB_SNMP_Agent_AuthorityMode";
    QTest::newRow("Authority Privacy") << true << 2 << true << true << true << "CB_SNMP_Agent_PrivacyMode";
}

void TestParameters::snmpV3Rows()
{
    QFETCH(bool, version3);
    QFETCH(int, level);
    QFETCH(bool, user);
    QFETCH(bool, authority);
    QFETCH(bool, privacy);
    QFETCH(QString, lowest);
    // The :: is needed because the member slot snmpV3Rows would otherwise hide the free function
    // of the same name.
    const SnmpV3Rows rows = ::snmpV3Rows(version3, level);
    QCOMPARE(rows.userAndSecurityLevel, user);
    QCOMPARE(rows.authority, authority);
    QCOMPARE(rows.privacy, privacy);
    QCOMPARE(rows.lowestControl, lowest);
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application, and the moc include supplies the
// meta-object code for a Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestParameters)
#include "tst_parameters.moc"
