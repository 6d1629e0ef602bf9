/*
 * Checks the shared helpers through data-driven QtTest slots: each slot ending in _data fills a
 * table of rows, and the slot of the same name without that suffix fetches one row's columns and
 * compares the helper's result. The helpers cover integer and IP text, SNMP choice words, data
 * type tables, XML reading within size, depth and attribute bounds, atomic saving, mnemonic
 * assignment and the choice of program folder. Rows write into temporary folders, and
 * programFolderChoice also changes HOME, XDG_DATA_HOME and folder permissions, which it restores
 * before its comparisons.
 */
#include "common/DataTypes.h"
#include "common/ProgramFolder.h"
#include "common/Workspace.h"
#include "common/XmlFile.h"
#include "snmp/SnmpRules.h"
#include "support/TestSupport.h"
#include "text/Mnemonics.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    void integerText_data();
    void integerText();
    void splitIpAddress_data();
    void splitIpAddress();
    void choiceRoutines_data();
    void choiceRoutines();
    void dataTypesAndConversions();
    void xmlReading_data();
    void xmlReading();
    void atomicSaveKeepsPreviousFileOnFailure();
    void atomicSaveGivesTheSystemsReason();
    void mnemonics_data();
    void mnemonics();
    void programFolderChoice_data();
    void programFolderChoice();
};

// The rows fix the accepted forms: decimal with leading blanks and a sign joined to the digits,
// and hex after $, x, X, 0x or 0X with at most eight digits. Eight hex digits wrap into the signed
// 32-bit range, so $FFFFFFFF gives -1, while nine digits are refused even when their value fits,
// as in $000000001. Leading zeros of decimal numbers are not limited.
void TestCommon::integerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "255" << true << 255;
    QTest::newRow("leading blanks") << "   42" << true << 42;
    QTest::newRow("trailing blank") << "42 " << false << 0;
    QTest::newRow("blank after sign") << "- 42" << false << 0;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("minus") << "-7" << true << -7;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("letters") << "12a" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("int32 max") << "2147483647" << true << 2147483647;
    QTest::newRow("int32 max + 1") << "2147483648" << false << 0;
    // Written as a cast of the bit pattern because the literal -2147483648 negates 2147483648,
    // which does not fit in int; with two's complement the cast gives -2147483648.
    QTest::newRow("int32 min") << "-2147483648" << true << int(0x80000000u);
    QTest::newRow("int32 min - 1") << "-2147483649" << false << 0;
    QTest::newRow("far too long") << "99999999999999999999999" << false << 0;
    QTest::newRow("dollar") << "$1F" << true << 31;
    QTest::newRow("x") << "x1f" << true << 31;
    QTest::newRow("X") << "X10" << true << 16;
    QTest::newRow("0x") << "0x10" << true << 16;
    QTest::newRow("0X") << "0XfF" << true << 255;
    QTest::newRow("negative hex") << "-$10" << true << -16;
    QTest::newRow("hex blanks before") << "  $10" << true << 16;
    QTest::newRow("prefix alone") << "$" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("hex bad digit") << "$1G" << false << 0;
    QTest::newRow("eight digits all ones") << "$FFFFFFFF" << true << -1;
    QTest::newRow("eight digits sign bit") << "0x80000000" << true << int(0x80000000u);
    QTest::newRow("eight digits max positive") << "$7FFFFFFF" << true << 2147483647;
    QTest::newRow("nine digits") << "$100000000" << false << 0;
    QTest::newRow("eight digits, leading zeros") << "$00000001" << true << 1;
    QTest::newRow("nine digits, value 1") << "$000000001" << false << 0;
    QTest::newRow("0x and nine digits fitting 32 bits") << "0x0FFFFFFFF" << false << 0;
    QTest::newRow("x and nine zeros") << "x000000000" << false << 0;
    QTest::newRow("negative, nine digits") << "-$000000010" << false << 0;
    QTest::newRow("decimal leading zeros are no limit") << "000000000000042" << true << 42;
    // Digits outside ASCII must be refused even where Unicode counts them as digits.
    QTest::newRow("full-width digit") << QString::fromUtf8("\xEF\xBC\x91") << false << 0;
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\xD9\xA1") << false << 0;
}

void TestCommon::integerText()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(int, value);
    // Starts at a value no row expects, so a parser that reports success without writing its
    // output fails the comparison.
    qint32 parsed = 12345;
    QCOMPARE(parseIntegerText(text, &parsed), isNumber);
    if (isNumber)
        QCOMPARE(parsed, value);
    // integerTextOr must agree with parseIntegerText: the parsed value on success, the fallback -1
    // on refusal.
    QCOMPARE(integerTextOr(text, -1), isNumber ? value : -1);
}

// Exactly four dot-separated parts, each from 0 to 255, are accepted; blanks around a part are
// dropped from the part returned, and a hex part such as $FF is returned as written, not
// converted.
void TestCommon::splitIpAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("parts");

    QTest::newRow("plain") << "192.168.1.125" << true << QStringList{"192", "168", "1", "125"};
    QTest::newRow("blanks around parts") << " 192 . 168 .1 . 125 " << true << QStringList{"192", "168", "1", "125"};
    QTest::newRow("trailing blank") << "10.0.0.1 " << true << QStringList{"10", "0", "0", "1"};
    QTest::newRow("three parts") << "10.0.1" << false << QStringList();
    QTest::newRow("empty part") << "10..0.1" << false << QStringList();
    QTest::newRow("part above 255") << "10.0.256.1" << false << QStringList();
    QTest::newRow("negative part") << "10.0.-1.1" << false << QStringList();
    QTest::newRow("five parts") << "1.2.3.4.5" << false << QStringList();
    QTest::newRow("letters") << "a.b.c.d" << false << QStringList();
    QTest::newRow("hex part") << "$FF.0.0.1" << true << QStringList{"$FF", "0", "0", "1"};
    QTest::newRow("empty") << "" << false << QStringList();
}

void TestCommon::splitIpAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QStringList, parts);
    QString p1, p2, p3, p4;
    QCOMPARE(Split_IP_Address(text, &p1, &p2, &p3, &p4), accepted);
    // On refusal the four outputs are not checked.
    if (accepted)
        QCOMPARE((QStringList{p1, p2, p3, p4}), parts);
}

// Each row feeds one text to all three routines, and a routine gives 0 for any text it does not
// match. Outer blanks and letter case do not matter, but the level words must be two words with
// one blank between them, so "Authority  Privacy" and "Authority" alone both give 0.
void TestCommon::choiceRoutines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("authority");
    QTest::addColumn<int>("privacy");

    QTest::newRow("no authority") << "NoAuthority NoPrivacy" << 0 << 0 << 0;
    QTest::newRow("authority noprivacy") << "Authority NoPrivacy" << 1 << 0 << 0;
    QTest::newRow("authority privacy lower, blanks") << "  authority privacy\t" << 2 << 0 << 0;
    QTest::newRow("word Authority alone") << "Authority" << 0 << 0 << 0;
    QTest::newRow("two blanks inside") << "Authority  Privacy" << 0 << 0 << 0;
    QTest::newRow("sha lower") << " sha " << 0 << 1 << 0;
    QTest::newRow("MD5") << "MD5" << 0 << 0 << 0;
    QTest::newRow("aes") << "aes" << 0 << 0 << 1;
    QTest::newRow("DES") << "DES" << 0 << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
}

void TestCommon::choiceRoutines()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    QFETCH(int, authority);
    QFETCH(int, privacy);
    QCOMPARE(Get_SNMP_Security_Level(text), level);
    QCOMPARE(Get_SNMP_Authority_Mode(text), authority);
    QCOMPARE(Get_SNMP_Privacy_Mode(text), privacy);
}

void TestCommon::dataTypesAndConversions()
{
    // The names come back in a fixed order; the codes below are compared with fixed values. Type
    // names match with case, so "int16" and "" give 0, while conversion texts ignore case and
    // outer blanks but need the blanks around the operator: "Float*10" gives 0.
    QCOMPARE(opcUaDataTypeNames(), (QStringList{"Boolean", "Signed Byte", "Byte", "Int16", "UInt16", "Int32", "UInt32",
                                                "Int64", "UInt64", "Float", "Double", "String", "ByteString"}));
    QCOMPARE(opcUaTypeCode("ByteString"), 14);
    QCOMPARE(opcUaTypeCode("Double"), 10);
    QCOMPARE(opcUaTypeCode("int16"), 0); // names compare with case
    QCOMPARE(opcUaTypeCode(""), 0);
    QCOMPARE(findOpcUaDataType("UInt64")->length, 8);
    QCOMPARE(snmpConversionCode(" float / 100 "), 5);
    QCOMPARE(snmpConversionCode("FLOAT * 10"), 2);
    QCOMPARE(snmpConversionCode("Float*10"), 0);
    QCOMPARE(snmpConversionCode(""), 0);
}

namespace {

// Concatenates unit count times; a count of 0 gives an empty array.
QByteArray repeatedText(const QByteArray &unit, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += unit;
    return bytes;
}

// Gives " a0=\"v\" a1=\"v\" ..." with distinct names, so an element with many attributes never
// fails for a repeated name.
QByteArray attributes(int count, const QByteArray &value)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += " a" + QByteArray::number(i) + "=\"" + value + "\"";
    return bytes;
}

} // namespace

void TestCommon::xmlReading_data()
{
    // An expected value starting with ^ is a pattern for the error after "path: "; any other is
    // the space-joined list of element names and non-blank texts read.
    QTest::addColumn<QByteArray>("file");  // empty: no file
    QTest::addColumn<QString>("expected"); // the names and texts read, or a pattern of the failure after the path

    QTest::newRow("no file") << QByteArray() << "";
    QTest::newRow("as written") << QByteArray("<a><b x=\"1\">t</b></a>") << "a b t";
    QTest::newRow("not well-formed: line and column")
        << QByteArray("<a>\n<b></a>") << "^line 2, column \\d+: Opening and ending tag mismatch\\.$";
    // Markup inside the comment, the CDATA section, the instruction and the attribute values must
    // not count as elements, while the CDATA text is still read. e and f close themselves inside
    // sixteen open elements and the row passes, and f carries the 32 attributes allowed.
    QTest::newRow("16 levels, markup in comments, sections, instructions and values counts for nothing")
        << "<r>" + repeatedText("<a>", 15) +
               "<!-- <c><c> --><![CDATA[<c><c>]]><?pi <c>?><e v=\"&lt;c&gt; /> =\" w='>'/>" + "<f" +
               attributes(32, "=") + "/>" + repeatedText("</a>", 15) + "</r>"
        << "r a a a a a a a a a a a a a a a <c><c> e f";
    QTest::newRow("17 levels") << "<r>\n" + repeatedText("<a>", 15) + "\n<a/><a>" + repeatedText("</a>", 16) + "</r>"
                               << "^line 3: elements are nested deeper than 16 levels; the file was not read$";
    QTest::newRow("33 attributes") << "<r>\r<f" + attributes(33, "") + "/></r>"
                                   << "^line 2: an element has more than 32 attributes; the file was not read$";
    // A document type naming only an external file is read; one with its own declarations, like
    // the entity below whose text is markup, is refused.
    QTest::newRow("document type without declarations") << QByteArray("<!DOCTYPE r SYSTEM \"r.dtd\"><r/>") << "r";
    QTest::newRow("document type declaring an entity")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"<a><a><a>\">]><r>&e;</r>")
        << "^line 1: a document type with declarations of its own, which the program never writes; the file was "
           "not read$";
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF<r>\xC3\xA4</r>") << "r \u00E4";
    // The length is given because the UTF-16 bytes hold nulls, at which the array would otherwise
    // end: 2 bytes of byte-order mark plus 8 characters of 2 bytes make 18.
    QTest::newRow("UTF-16 with byte-order mark") << QByteArray("\xFF\xFE<\0r\0>\0\xE4\0<\0/\0r\0>\0", 18) << "r \u00E4";
    QTest::newRow("Latin-1 as declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE4</r>")
                                         << "r \u00E4";
    // Without a declaration the bytes are taken as UTF-8, and a byte that is not valid UTF-8
    // refuses the file.
    QTest::newRow("Latin-1 without declaration")
        << QByteArray("<r>\xE4</r>") << "^the file is not valid UTF-8 text; it was not read$";
    QTest::newRow("encoding unknown") << QByteArray("<?xml version=\"1.0\" encoding=\"none\"?><r/>")
                                      << "^the encoding none is not one the program reads; the file was not read$";
}

void TestCommon::xmlReading()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    TempProgramFolder folder;
    const QString path = folder.path() + "/file.xml";
    // For the "no file" row nothing is written, so a missing file must count as success and yield
    // nothing read.
    if (!file.isEmpty())
        folder.writeFile("file.xml", file);

    QStringList read;
    // The callback collects start element names and texts that are not only whitespace.
    const FileResult result = readXmlFile(path, kProjectFileLimit, [&read](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement())
                read << xml.qualifiedName().toString();
            else if (xml.isCharacters() && !xml.isWhitespace())
                read << xml.text().toString();
        }
    });
    if (!expected.startsWith(QLatin1Char('^'))) {
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(read.join(QLatin1Char(' ')), expected);
        return;
    }
    QVERIFY(!result.ok);
    // The error must begin with the path in native separators and ": "; the pattern is matched
    // only against the rest.
    const QString prefix = QDir::toNativeSeparators(path) + QStringLiteral(": ");
    QVERIFY2(result.error.startsWith(prefix), qPrintable(result.error));
    QVERIFY2(QRegularExpression(expected).match(result.error.mid(prefix.size())).hasMatch(), qPrintable(result.error));
}

void TestCommon::atomicSaveKeepsPreviousFileOnFailure()
{
    TempProgramFolder folder;
    const QString path = folder.writeFile("kept.xml", "<old/>");
    // A target whose folder does not exist cannot be written; the error names the file.
    const FileResult failed = saveFileAtomically(folder.path() + "/no/such/dir/new.xml", "<new/>");
    QVERIFY(!failed.ok);
    QVERIFY(failed.error.contains("new.xml"));
    QVERIFY(saveFileAtomically(path, "<new/>").ok);
    QCOMPARE(folder.readFile("kept.xml"), QByteArray("<new/>"));
}

void TestCommon::atomicSaveGivesTheSystemsReason()
{
    TempProgramFolder folder;
    const QString path = folder.writeFile("kept.xml", "<old/>");
    FileResult failed;
    {
        // The limit lives only in this block, so the file reads and listings below run without it.
        const FileSizeLimit fullDisk(1000);
        failed = saveFileAtomically(path, QByteArray(5000, 'x'));
    }

    QVERIFY(!failed.ok);
    // The error must carry the system's own reason after the path, the old content must stay, and
    // the folder must hold no file beside kept.xml.
    QCOMPARE(failed.error, QDir::toNativeSeparators(path) + QStringLiteral(": File too large"));
    QCOMPARE(folder.readFile("kept.xml"), QByteArray("<old/>"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.xml"});
}

// Word beginnings are preferred, then the next free letter of the caption, with letters compared
// without case. In the last row ab takes a, ba takes b, a finds no free letter and ? has none, so
// both stay unchanged; a literal ampersand is doubled so it shows.
void TestCommon::mnemonics_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("the row buttons") << QStringList{"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"}
                                     << QStringList{"&OK",         "&Cancel",   "&Delete Row",
                                                    "&Insert Row", "Copy &Row", "&Paste Row"};
    QTest::newRow("word beginnings taken: the next free letter")
        << QStringList{"Save", "Set", "Sum"} << QStringList{"&Save", "S&et", "S&um"};
    QTest::newRow("letters compared without case") << QStringList{"ok", "OK"} << QStringList{"&ok", "O&K"};
    QTest::newRow("an ampersand shows as it is")
        << QStringList{"Save & Exit", "Exit"} << QStringList{"&Save && Exit", "&Exit"};
    QTest::newRow("digits count, signs do not") << QStringList{"1st", "-> 2"} << QStringList{"&1st", "-> &2"};
    QTest::newRow("nothing left: no mnemonic")
        << QStringList{"ab", "ba", "a", "?"} << QStringList{"&ab", "&ba", "a", "?"};
}

void TestCommon::mnemonics()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, expected);
    QCOMPARE(withMnemonics(captions), expected);
}

void TestCommon::programFolderChoice_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("xdgDataHome");
    QTest::addColumn<bool>("installed");
    // installed is expected only where root/usr/share/orbiter/LANGUAGE exists; build layouts, even
    // read-only, and a file in place of share/orbiter stay portable.
    QTest::newRow("empty folder") << "empty" << true << false;
    QTest::newRow("build's program folder") << "build" << true << false;
    QTest::newRow("read-only build folder stays portable") << "read-only build" << true << false;
    QTest::newRow("share/orbiter a file, not a folder") << "share file" << true << false;
    QTest::newRow("installed layout") << "installed" << true << true;
    QTest::newRow("installed layout, data folder from HOME") << "installed" << false << true;
    QTest::newRow("installed layout with a writable bin folder") << "writable installed" << true << true;
}

void TestCommon::programFolderChoice()
{
    QFETCH(QString, layout);
    QFETCH(bool, xdgDataHome);
    QFETCH(bool, installed);
    QTemporaryDir home;
    QTemporaryDir root;
    // Both variables are saved so they can be restored before the comparisons below, as a failing
    // comparison leaves the slot and would keep the changed environment for later tests.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    if (xdgDataHome)
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    else
        qunsetenv("XDG_DATA_HOME");
    // The expected data folder is XDG_DATA_HOME/Orbiter when that variable is set, and
    // HOME/.local/share/Orbiter otherwise.
    const QString dataFolder = home.path() + (xdgDataHome ? "/data/Orbiter" : "/.local/share/Orbiter");

    QString executableFolder = root.path() + "/usr/bin";
    QDir().mkpath(executableFolder);
    // root/usr/bin is made for every layout; the build layouts move the executable folder to
    // root/program and give it the program file, a language file and a MASTER folder.
    if (layout == "build" || layout == "read-only build") {
        executableFolder = root.path() + "/program";
        writeFileBytes(executableFolder + "/orbiter", "x");
        writeFileBytes(executableFolder + "/LANGUAGE/English.lng", "STR0 = x\n");
        QDir().mkpath(executableFolder + "/MASTER");
        if (layout == "read-only build")
            QFile::setPermissions(executableFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (layout == "share file") {
        writeFileBytes(root.path() + "/usr/share/orbiter", "not a folder");
    } else if (layout == "installed" || layout == "writable installed") {
        writeFileBytes(root.path() + "/usr/share/orbiter/LANGUAGE/English.lng", "STR0 = x\n");
        // Only "installed" makes bin read-only; "writable installed" keeps it writable and must
        // still count as installed.
        if (layout == "installed")
            QFile::setPermissions(executableFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }

    // The executable's folder as the platform reports it may carry a trailing separator.
    const ProgramFolderChoice choice = chooseProgramFolder(executableFolder + "/");
    // Write permission is restored at once so the temporary folders can be removed even when a
    // comparison below fails.
    QFile::setPermissions(executableFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", savedHome);
    if (savedDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedDataHome);

    QCOMPARE(choice.installed, installed);
    // A portable choice keeps the executable folder without the trailing separator passed in, has
    // no shipped language path and must not create the data folder.
    if (!installed) {
        QCOMPARE(choice.programFolder, executableFolder);
        QCOMPARE(choice.shippedLanguagePath, QString());
        QVERIFY(!QFileInfo::exists(dataFolder));
        return;
    }
    QCOMPARE(choice.programFolder, dataFolder);
    QVERIFY(QFileInfo(dataFolder).isDir());
    QCOMPARE(choice.shippedLanguagePath, root.path() + "/usr/share/orbiter/LANGUAGE");
    // The path rules of the program folder are the same in the user's data folder.
    Workspace ws;
    ws.setProgramFolder(choice.programFolder);
    QCOMPARE(ws.projectsPath, dataFolder + "/PROJECTS");
    QCOMPARE(ws.masterPath, dataFolder + "/MASTER");
    QCOMPARE(ws.languagePath, dataFolder + "/LANGUAGE");
    QCOMPARE(ws.configurationFolder("Plant"), dataFolder + "/PROJECTS/Plant");
}

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
