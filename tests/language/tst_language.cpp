/*
 * Checks the table of 4200 interface texts: the built-in English entries, how one "STRn = text"
 * line changes one entry, and how file bytes with different line ends and encodings are decoded.
 * It also checks how loadLanguageInUse picks a file from the workspace's language setting. Loading
 * prefers the user's LANGUAGE folder over the shipped one and falls back to English for a name
 * that is missing or holds a path. It refuses folders, pipes, devices and oversized files while
 * showing built-in texts. Several tests share the global workspace() and stringTable(), so each
 * sets the language before calling loadLanguageInUse.
 */
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

#include <sys/stat.h>

namespace {

// U+00B6, the pilcrow. As the entry-line rows expect, one at the start of a text is dropped and
// keeps the blanks after it. A later one ends the text there, keeping the blanks before it and
// dropping the rest.
const QString kPilcrow = QString(QChar(0x00B6));

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void builtInTexts_data();
    void builtInTexts();
    void unusedIndexesHoldABlank();
    void entryLines_data();
    void entryLines();
    void lastLineWins();
    void lineEnds_data();
    void lineEnds();
    void encodings_data();
    void encodings();
    void shippedEnglishFileMatchesBuiltInTable();
    void switchFromLongerToShorterLanguage();
    void missingLanguageFallsBackToEnglish_data();
    void missingLanguageFallsBackToEnglish();
    void unreadableFileKeepsEnglish_data();
    void unreadableFileKeepsEnglish();
    void userLanguageFileWinsOverShipped_data();
    void userLanguageFileWinsOverShipped();
    void formatEntryNumbers_data();
    void formatEntryNumbers();
};

// Samples across the built-in table. Leading and trailing blanks in some texts are part of the
// entry, and "%d" places are kept as written for formatEntryNumbers to fill.
void TestLanguage::builtInTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Begin";
    QTest::newRow("9 ends in a blank") << 9 << "None Configuration Opened ";
    QTest::newRow("11 ends in a blank") << 11 << "Opened Configuration of the Converter : ";
    QTest::newRow("18") << 18 << "Error! Project not Valid";
    QTest::newRow("306 blanks at both ends") << 306 << " / ";
    QTest::newRow("317 blanks at both ends") << 317 << " to ";
    QTest::newRow("1136") << 1136 << "Error OPC UA Server!! Port must be between 0 and 65535, and different from 10000";
    QTest::newRow("1427 placeholder") << 1427 << "Error row %d!! Position Must be Between 0 and %d";
    QTest::newRow("3960") << 3960 << "Error row ";
    QTest::newRow("3975") << 3975 << "Are you sure to delete the Row number ";
    QTest::newRow("3977 quotes") << 3977
                                 << "!! [SNMP Read] Description is not correct (allowed characters are \"a\"..\"z\", "
                                    "\"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be "
                                    "lowercase";
    QTest::newRow("3986") << 3986 << "!! [SNMP Write] Conversion must be selected";
    QTest::newRow("4100 discard question") << 4100 << "The changes have not been saved. Discard them?";
    QTest::newRow("4101 placeholder") << 4101 << "The rows from row %d on will not be saved. Save anyway?";
    QTest::newRow("4104")
        << 4104 << "The pasted cells do not fit in the table from the selected cell. Nothing was pasted.";
    QTest::newRow("4140 map caption") << 4140 << "Exchange Memory Map";
    QTest::newRow("4159 last") << 4159 << "Position is not a number";
}

void TestLanguage::builtInTexts()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    StringTable table;
    table.fillBuiltInTexts();
    // The table has 4200 entries whatever index the row checks.
    QCOMPARE(table.size(), 4200);
    QCOMPARE(table.entry(index), text);
}

void TestLanguage::unusedIndexesHoldABlank()
{
    StringTable table;
    table.fillBuiltInTexts();
    // The samples include neighbours of filled entries, such as 3987 right after 3986, so a
    // built-in text placed one index too far would show up here.
    for (int index : {7, 8, 27, 56, 61, 99, 111, 199, 208, 322, 423, 1143, 1199, 1200, 1303, 1430, 3987, 3999})
        QCOMPARE(table.entry(index), QString(" "));
    // Counts each entry that is not the single blank; the sum expected below is 371.
    int shown = 0;
    for (int i = 0; i < table.size(); ++i)
        shown += table.entry(i) != QLatin1String(" ");
    // The 306 texts of the converter's own table, the five of the table windows' questions and paste refusals,
    // the update window's own 1240 to 1247, the eight of the table windows' CSV import and export (4110
    // to 4117), the exchange memory map's 4140 to 4159 and the 24 of the configuration check (4160 to 4183).
    QCOMPARE(shown, 306 + 5 + 8 + 8 + 20 + 24);
}

// Each row applies one line to the built-in table and then reads one index. A rejected line leaves
// that index at its built-in text, e.g. "Error! Project not Valid" for 18.
void TestLanguage::entryLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected"); // the entry afterwards

    QTest::newRow("index 0") << "STR0 = Anfang" << 0 << "Anfang";
    QTest::newRow("index 4199") << "STR4199 = Last" << 4199 << "Last";
    // Index 4200 lies beyond the table, so the line changes nothing and 4199 keeps its built-in
    // blank.
    QTest::newRow("index 4200 ignored") << "STR4200 = Beyond" << 4199 << " ";
    QTest::newRow("index -1 ignored") << "STR-1 = Before" << 0 << "Begin";
    QTest::newRow("blank after STR") << "STR 18 = Fehler" << 18 << "Fehler";
    QTest::newRow("several blanks before =") << "STR18   = Fehler" << 18 << "Fehler";
    QTest::newRow("lower-case prefix ignored") << "str18 = Fehler" << 18 << "Error! Project not Valid";
    // With no blank before "=", the index field loses its last digit. "STR18=" sets entry 1, while
    // "STR5=" leaves no digit at all, so entry 5 keeps "Step 5".
    QTest::newRow("missing blank drops a digit") << "STR18= Fehler" << 1 << "Fehler";
    QTest::newRow("missing blank, one digit") << "STR5= Fehler" << 5 << "Step 5";
    QTest::newRow("no equals sign") << "STR18 Fehler" << 18 << "Error! Project not Valid";
    QTest::newRow("nothing after equals") << "STR18 = " << 18 << "Error! Project not Valid";
    QTest::newRow("equals inside text") << "STR18 = a = b" << 18 << "a = b";
    QTest::newRow("indented line") << "  \tSTR18 = Fehler  " << 18 << "Fehler";
    // A "$" prefix reads the index as hex: 0x12 is 18.
    QTest::newRow("hex index") << "STR$12 = Fehler" << 18 << "Fehler";
    QTest::newRow("tab in the index field") << "STR\t18 = Fehler" << 18 << "Error! Project not Valid";
    QTest::newRow("index not a number") << "STRx1g = Fehler" << 18 << "Error! Project not Valid";
    // Text from "/#/" on is a note and is dropped along with the blanks before it. A text that is
    // all note counts as empty and changes nothing.
    QTest::newRow("comment") << "STR18 = Fehler /#/ translator's note" << 18 << "Fehler";
    QTest::newRow("text is all comment") << "STR18 = /#/ only a note" << 18 << "Error! Project not Valid";
    QTest::newRow("pilcrow keeps trailing blank") << "STR9 = Keine " + kPilcrow + " /#/ note" << 9 << "Keine ";
    QTest::newRow("pilcrow keeps leading blank") << "STR306 = " + kPilcrow + " / " + kPilcrow << 306 << " / ";
    // Only a pilcrow can set an empty text; a line with nothing after "=" leaves the entry as it
    // was.
    QTest::newRow("pilcrow alone empties") << "STR18 = " + kPilcrow << 18 << "";
    QTest::newRow("text cut at inner pilcrow") << "STR18 = ab" + kPilcrow + "cd" << 18 << "ab";
    // A bracketed heading line is not an entry and changes nothing.
    QTest::newRow("heading line") << "[Main window]" << 0 << "Begin";
}

void TestLanguage::entryLines()
{
    QFETCH(QString, line);
    QFETCH(int, index);
    QFETCH(QString, expected);
    StringTable table;
    table.fillBuiltInTexts();
    table.applyLanguageText(line + "\n");
    QCOMPARE(table.entry(index), expected);
    // The size stays 4200 even when the line's index is out of range.
    QCOMPARE(table.size(), 4200);
}

// Lines apply in order, so a later line for the same index overwrites an earlier one. Indexes that
// no line names keep their built-in texts, such as "Step 2".
void TestLanguage::lastLineWins()
{
    StringTable table;
    table.fillBuiltInTexts();
    table.applyLanguageText("STR0 = first\nSTR0 = second\nSTR1 = one");
    QCOMPARE(table.entry(0), QString("second"));
    QCOMPARE(table.entry(1), QString("one"));
    QCOMPARE(table.entry(2), QString("Step 2"));
}

// CR LF, LF, CR and a mix of them must all split lines. The CR LF row ends without a line end, so
// its last line must be read too.
void TestLanguage::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << QByteArray("STR0 = a\r\nSTR1 = b\r\nSTR2 = c");
    QTest::newRow("LF") << QByteArray("STR0 = a\nSTR1 = b\nSTR2 = c\n");
    QTest::newRow("CR") << QByteArray("STR0 = a\rSTR1 = b\rSTR2 = c\r");
    QTest::newRow("mixed") << QByteArray("STR0 = a\r\nSTR1 = b\rSTR2 = c\n");
}

void TestLanguage::lineEnds()
{
    QFETCH(QByteArray, bytes);
    StringTable table;
    table.fillBuiltInTexts();
    // decodeLanguageFile turns the raw bytes into text before the lines are applied.
    table.applyLanguageText(decodeLanguageFile(bytes));
    QCOMPARE(table.entry(0), QString("a"));
    QCOMPARE(table.entry(1), QString("b"));
    QCOMPARE(table.entry(2), QString("c"));
}

// Each row encodes the same line "STR0 = Größe €", and loading must reach the same entry from all
// of them. The Windows-1252 literal is split after \xDF so the "e" is not read as a further hex
// digit of that escape.
void TestLanguage::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QString::fromUtf8("STR0 = Größe €\r\n");

    // UTF-16 is built by hand after its byte order mark, one code unit per QChar split into low
    // and high byte. Each character of the text fits in one unit.
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-8 without BOM") << text.toUtf8();
    QTest::newRow("UTF-16 LE") << utf16le;
    QTest::newRow("UTF-16 BE") << utf16be;
    // Windows-1252: o umlaut 0xF6, sharp s 0xDF, euro 0x80.
    QTest::newRow("Windows-1252") << QByteArray("STR0 = Gr\xF6\xDF"
                                                "e \x80\r\n");
}

// Writes the bytes as LANGUAGE/Deutsch.lng in a temporary program folder and loads that path
// directly.
void TestLanguage::encodings()
{
    QFETCH(QByteArray, bytes);
    TempProgramFolder folder;
    const QString path = folder.writeFile("LANGUAGE/Deutsch.lng", bytes);
    StringTable table;
    table.fillBuiltInTexts();
    QVERIFY(table.loadLanguageFile(path).ok);
    QCOMPARE(table.entry(0), QString::fromUtf8("Größe €"));
}

void TestLanguage::shippedEnglishFileMatchesBuiltInTable()
{
    StringTable builtIn;
    builtIn.fillBuiltInTexts();
    StringTable loaded;
    loaded.fillBuiltInTexts();
    // Start from a table where every entry differs, so each entry the file must set is seen to be set.
    QString overwrite;
    for (int i = 0; i < 4200; ++i)
        overwrite += QStringLiteral("STR%1 = x\n").arg(i);
    loaded.applyLanguageText(overwrite);
    // The English file from the source tree's data/LANGUAGE folder must load.
    QVERIFY(loaded.loadLanguageFile(ORBITER_SOURCE_DIR "/data/LANGUAGE/English.lng").ok);
    // Entries blank in the built-in table are not checked, so the file may leave them at "x" or
    // set them to anything.
    for (int i = 0; i < 4200; ++i) {
        if (builtIn.entry(i) != QLatin1String(" "))
            QCOMPARE(loaded.entry(i), builtIn.entry(i));
    }
}

// The second file sets fewer entries than the first. After switching, entries 300 to 499 must be
// back at their built-in texts, such as "Set Communication" for 400 and the blank for 499. Loading
// must therefore restart from the built-in table rather than build on the first file.
void TestLanguage::switchFromLongerToShorterLanguage()
{
    TempProgramFolder folder;
    QByteArray first, second;
    for (int i = 0; i < 500; ++i)
        first += QStringLiteral("STR%1 = first %1\r\n").arg(i).toUtf8();
    for (int i = 0; i < 300; ++i)
        second += QStringLiteral("STR%1 = second %1\r\n").arg(i).toUtf8();
    folder.writeFile("LANGUAGE/First.lng", first);
    folder.writeFile("LANGUAGE/Second.lng", second);

    workspace().language = "First";
    loadLanguageInUse();
    QCOMPARE(lng(400), QString("first 400"));
    workspace().language = "Second";
    loadLanguageInUse();
    QCOMPARE(workspace().language, QString("Second"));
    QCOMPARE(lng(299), QString("second 299"));
    QCOMPARE(lng(400), QString("Set Communication"));
    QCOMPARE(lng(499), QString(" "));
}

// Names that match no file, hold a "/" or "\", or are ".." or empty must all end in English, read
// from LANGUAGE/English.lng.
void TestLanguage::missingLanguageFallsBackToEnglish_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("no such file") << "Klingon";
    QTest::newRow("path separator") << "../Deutsch";
    QTest::newRow("backslash") << "x\\Deutsch";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("empty") << "";
}

void TestLanguage::missingLanguageFallsBackToEnglish()
{
    QFETCH(QString, language);
    TempProgramFolder folder;
    folder.writeFile("LANGUAGE/English.lng", "STR0 = Begin here\n");
    // A file outside LANGUAGE that a path in the name would reach.
    folder.writeFile("Deutsch.lng", "STR0 = Anfang\n");
    // The file a backslash name would reach where the backslash separates folders.
    folder.writeFile("LANGUAGE/x/Deutsch.lng", "STR0 = Anfang\n");
    workspace().language = language;
    loadLanguageInUse();
    // The setting itself switches to English, and entry 0 comes from the English.lng written here
    // rather than the built-in "Begin".
    QCOMPARE(workspace().language, QString("English"));
    QCOMPARE(lng(0), QString("Begin here"));
}

// User files go to the program folder's LANGUAGE and shipped ones to a separate temporary folder.
// Entry 0 of each file names its origin, so the expected text shows which file was loaded.
void TestLanguage::userLanguageFileWinsOverShipped_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("userFiles");
    QTest::addColumn<QStringList>("shippedFiles");
    QTest::addColumn<QString>("languageInUse");
    QTest::addColumn<QString>("text");
    QTest::newRow("user's file wins") << "Italiano" << QStringList{"Italiano"} << QStringList{"Italiano"} << "Italiano"
                                      << "user Italiano";
    QTest::newRow("shipped file alone") << "Italiano" << QStringList{} << QStringList{"Italiano"} << "Italiano"
                                        << "shipped Italiano";
    QTest::newRow("user's file alone") << "Deutsch" << QStringList{"Deutsch"} << QStringList{"Italiano"} << "Deutsch"
                                       << "user Deutsch";
    QTest::newRow("missing: shipped English")
        << "Klingon" << QStringList{"Italiano"} << QStringList{"English"} << "English"
        << "shipped English";
    QTest::newRow("missing: user's English wins")
        << "Klingon" << QStringList{"English"} << QStringList{"English"} << "English"
        << "user English";
    // With no English file anywhere, a rejected name leaves the built-in English "Begin".
    QTest::newRow("a path cannot reach the shipped folder")
        << "../Italiano" << QStringList{} << QStringList{"Italiano"} << "English"
        << "Begin";
}

void TestLanguage::userLanguageFileWinsOverShipped()
{
    QFETCH(QString, language);
    QFETCH(QStringList, userFiles);
    QFETCH(QStringList, shippedFiles);
    QFETCH(QString, languageInUse);
    QFETCH(QString, text);
    TempProgramFolder folder;
    QTemporaryDir shipped;
    // Points the shipped folder of the global workspace at this test's temporary folder.
    workspace().shippedLanguagePath = shipped.path() + "/LANGUAGE";
    for (const QString &name : userFiles)
        folder.writeFile("LANGUAGE/" + name + ".lng", "STR0 = user " + name.toUtf8() + "\n");
    for (const QString &name : shippedFiles)
        writeFileBytes(shipped.path() + "/LANGUAGE/" + name + ".lng", "STR0 = shipped " + name.toUtf8() + "\n");
    workspace().language = language;
    loadLanguageInUse();
    QCOMPARE(workspace().language, languageInUse);
    QCOMPARE(lng(0), text);
}

// Each row puts something other than a readable language file at LANGUAGE/Deutsch.lng and gives
// the reason the load must report.
void TestLanguage::unreadableFileKeepsEnglish_data()
{
    QTest::addColumn<QString>("kind"); // what stands in the file's place
    QTest::addColumn<QString>("reason");

    QTest::newRow("a folder") << "folder"
                              << "a folder, not a file; it was not read";
    QTest::newRow("a pipe, which would block the start") << "fifo"
                                                         << "not a regular file; it was not read";
    QTest::newRow("a link to an endless device") << "device"
                                                 << "not a regular file; it was not read";
    // 1024 × 1024 × 1024 = 1073741824 bytes, against a limit of 4194304, which is 4 × 1024 × 1024.
    QTest::newRow("a file of 1 GB")
        << "large"
        << "the file holds 1073741824 bytes, more than the 4194304 bytes a language file may hold; it was "
           "not read";
}

void TestLanguage::unreadableFileKeepsEnglish()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TempProgramFolder folder;
    const QString path = folder.path() + "/LANGUAGE/Deutsch.lng";
    QDir().mkpath(folder.path() + "/LANGUAGE");
    // mkfifo and /dev/zero make the pipe and device rows POSIX only.
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "device") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else {
        QVERIFY(makeSparseFile(path, qint64(1024) * 1024 * 1024));
    }
    workspace().language = "Deutsch";
    // An entry set before the load shows that the failed load still resets the table: entry 0 must
    // come back as "Begin".
    stringTable().applyLanguageText("STR0 = stale");

    // The load runs under a ResourceMeter and must stay within its bounds; the meter's report
    // explains any failure.
    const ResourceMeter meter;
    const FileResult loaded = loadLanguageInUse();
    QVERIFY2(meter.withinBounds(), qPrintable(meter.report()));
    QVERIFY(!loaded.ok);
    // loadLanguageInUse adds to the reader's message that the built-in English texts are shown;
    // the path uses native separators.
    QCOMPARE(loaded.error, QDir::toNativeSeparators(path) + ": " + reason + "; the built-in English texts are shown");
    QCOMPARE(lng(0), QString("Begin"));
    QCOMPARE(stringTable().size(), 4200);
    // Unlike a missing file, an unreadable one leaves the language setting as it was.
    QCOMPARE(workspace().language, QString("Deutsch"));

    StringTable table;
    table.fillBuiltInTexts();
    // Loading the path straight into a table gives the same reason without that suffix and leaves
    // the built-in entry in place.
    QCOMPARE(table.loadLanguageFile(path).error, QDir::toNativeSeparators(path) + ": " + reason);
    QCOMPARE(table.entry(0), QString("Begin"));
}

// Each text is filled with the numbers 7 and 2000. "%d" places take them in order and "%%" becomes
// "%". Places beyond the numbers and other conversions stay as written without using a number, and
// a lone "%" at the end is kept.
void TestLanguage::formatEntryNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two numbers") << "Error row %d!! Position Must be Between 0 and %d"
                                 << "Error row 7!! Position Must be Between 0 and 2000";
    QTest::newRow("percent sign") << "%d%% of %d"
                                  << "7% of 2000";
    QTest::newRow("more places than numbers") << "%d %d %d"
                                              << "7 2000 %d";
    QTest::newRow("other conversions untouched") << "%s %x %d"
                                                 << "%s %x 7";
    QTest::newRow("no place") << "Row number "
                              << "Row number ";
    QTest::newRow("lone percent at the end") << "100%"
                                             << "100%";
}

void TestLanguage::formatEntryNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The :: is needed because inside this slot the unqualified name would find the member
    // function of the same name.
    QCOMPARE(::formatEntryNumbers(text, {7, 2000}), expected);
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
