// CSV files as spreadsheets write them, and the three tables through them: what is read, what is written,
// that a table comes back identical, and that every line that cannot be taken is named with its reason.

#include "csv/CsvFile.h"
#include "csv/TableCsv.h"

#include <QtTest>

namespace {

// "line:field|field" per record.
QStringList describe(const QList<CsvRecord> &records)
{
    QStringList lines;
    for (const CsvRecord &record : records)
        lines << QStringLiteral("%1:%2").arg(record.line).arg(record.fields.join(QLatin1Char('|')));
    return lines;
}

// "line: reason" per refusal.
QStringList describe(const QList<CsvRefusal> &refusals)
{
    QStringList lines;
    for (const CsvRefusal &refusal : refusals)
        lines << QStringLiteral("%1: %2").arg(refusal.line).arg(refusal.reason);
    return lines;
}

const char kVariablesHeader[] = "Enable,Type,Position,Length,Name,ReadWrite,Mnemonic\r\n";
// Fourteen columns, so each read-rule data line in the tests carries fourteen fields, empty ones
// included.
const char kReadHeader[] = "Enable,Community_Name,Type,On_Change,On_Command,On_Timer,Time,Position,Bit,NumBits,"
                           "Description,IP_Address,Conversion,Mnemonic\r\n";
// Nine columns; the "too many fields" reason for write rules quotes this count.
const char kWriteHeader[] = "Enable,Community_Name,Type,Position,Bit,NumBits,Description,Conversion,Mnemonic\r\n";

// The refusals of an import into the named table; rows is how many rows it still gave.
QStringList importRefusals(const QString &table, const QByteArray &bytes, qsizetype *rows)
{
    // Any table name other than "variables" and "read-rules" falls through to the write rules, so
    // "write-rules" reaches the last branch.
    if (table == QLatin1String("variables")) {
        const CsvImport<OpcUaVariable> import = variablesFromCsv(bytes);
        *rows = import.records.size();
        return describe(import.refusals);
    }
    if (table == QLatin1String("read-rules")) {
        const CsvImport<SnmpReadRule> import = readRulesFromCsv(bytes);
        *rows = import.records.size();
        return describe(import.refusals);
    }
    const CsvImport<SnmpWriteRule> import = writeRulesFromCsv(bytes);
    *rows = import.records.size();
    return describe(import.refusals);
}

QByteArray variableLines(int count)
{
    QByteArray bytes = kVariablesHeader;
    for (int i = 0; i < count; ++i)
        bytes += "Y,Byte," + QByteArray::number(i) + ",1,v,Read Only,\r\n";
    return bytes;
}

} // namespace

// Each private slot runs as one test. A slot ending in _data fills the table of rows that the slot
// of the same name without the suffix then fetches once per row.
class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void variablesRoundTrip();
    void rulesRoundTrip();
    void semicolonFileFromASpreadsheet();
    void missingColumnsTakeTheWindowDefaults();
    void refusedLines_data();
    void refusedLines();
    void rowsBeyondTheTable();
    void refusalLinesNameTheFile();
};

void TestCsv::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("refusals");

    // Expected records are in the form of describe: the starting line, a colon, then the fields
    // joined by '|'.
    QTest::newRow("comma, CR LF") << QByteArray("a,b\r\nc,d\r\n") << "," << QStringList{"1:a|b", "2:c|d"}
                                  << QStringList();
    QTest::newRow("LF, no final break") << QByteArray("a,b\nc,d") << "," << QStringList{"1:a|b", "2:c|d"}
                                        << QStringList();
    // A lone CR ends a line just as CR LF and LF do, so this gives the same two records as the
    // rows above.
    QTest::newRow("CR alone ends a line")
        << QByteArray("a,b\rc,d\r") << "," << QStringList{"1:a|b", "2:c|d"} << QStringList();
    // The byte-order mark is dropped before parsing, so the first field reads "Name" with nothing
    // in front of it, and the semicolon of the first line sets the separator.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFName;x\r\n\xC3\xA9t\xC3\xA9;1\r\n") << ";"
                                     << QStringList{"1:Name|x", QString::fromUtf8("2:\xC3\xA9t\xC3\xA9|1")}
                                     << QStringList();
    // The separator is taken from the first line; here the semicolon comes first, and the comma
    // then stays inside the fields as plain text.
    QTest::newRow("semicolon first") << QByteArray("a;b,c\r\n1;2,3\r\n") << ";" << QStringList{"1:a|b,c", "2:1|2,3"}
                                     << QStringList();
    // A semicolon inside quotes does not count, so the comma after the closing quote decides the
    // separator.
    QTest::newRow("separator in a quoted header field")
        << QByteArray("\"a;b\",c\r\n1,2\r\n") << "," << QStringList{"1:a;b|c", "2:1|2"} << QStringList();
    QTest::newRow("quotes, separators and line breaks")
        << QByteArray("a,b\r\n\"say \"\"hi\"\"\",\"x,y\"\r\n\"two\r\nlines\",\"three\nmore\nlines\"\r\nlast,1\r\n")
        << "," << QStringList{"1:a|b", "2:say \"hi\"|x,y", "3:two\r\nlines|three\nmore\nlines", "7:last|1"}
        << QStringList();
    // The empty line still yields a record at this level, shown as "3:"; describe gives the same
    // text for no fields and for one empty field.
    QTest::newRow("empty fields and empty line")
        << QByteArray("a,b\r\n,\r\n\r\nx,\r\n") << "," << QStringList{"1:a|b", "2:|", "3:", "4:x|"} << QStringList();
    // A quote that does not open a field is kept as a literal character.
    QTest::newRow("quote inside an unquoted field")
        << QByteArray("a,b\r\n5\" disk,1\r\n") << "," << QStringList{"1:a|b", "2:5\" disk|1"} << QStringList();
    QTest::newRow("quoted field never closed")
        << QByteArray("a,b\r\n1,2\r\n3,\"open\r\n4,5\r\n") << "," << QStringList{"1:a|b", "2:1|2"}
        << QStringList{"3: a quoted field is never closed"};
    QTest::newRow("text after a closing quote")
        << QByteArray("a,b\r\n\"x\"y,2\r\n3,4\r\n") << "," << QStringList{"1:a|b", "2:x|2", "3:3|4"}
        << QStringList{"2: text follows the closing quote of a field"};
    QTest::newRow("not UTF-8") << QByteArray("a,b\r\n1,2\r\n\xE9t\xE9,3\r\n4,\xFF\r\n") << "," << QStringList()
                               << QStringList{"3: the text is not UTF-8", "4: the text is not UTF-8"};
    // Empty input gives the comma as separator and neither records nor refusals.
    QTest::newRow("empty") << QByteArray() << "," << QStringList() << QStringList();
}

void TestCsv::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, separator);
    QFETCH(QStringList, records);
    QFETCH(QStringList, refusals);
    const CsvDocument document = parseCsv(bytes);
    // The parsed separator is a single character, so it is widened to a string to compare it with
    // the table column.
    QCOMPARE(QString(document.separator), separator);
    QCOMPARE(describe(document.records), records);
    QCOMPARE(describe(document.refusals), refusals);
}

void TestCsv::writing_data()
{
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QByteArray>("bytes");

    // The empty last field still leaves its comma, and each written record ends with CR LF.
    QTest::newRow("plain") << QStringList{"Y", "Int16", "5", ""} << QByteArray("Y,Int16,5,\r\n");
    // The writer separates with a comma, yet it quotes a field holding either a comma or a
    // semicolon, so the bytes read the same under either separator.
    QTest::newRow("separators") << QStringList{"a,b", "c;d"} << QByteArray("\"a,b\",\"c;d\"\r\n");
    // Each quote inside a field is doubled, and the field is wrapped in quotes.
    QTest::newRow("quotes") << QStringList{"say \"hi\"", "5\""} << QByteArray("\"say \"\"hi\"\"\",\"5\"\"\"\r\n");
    // Line breaks are written unchanged inside a quoted field, LF and CR LF alike.
    QTest::newRow("line breaks") << QStringList{"a\nb", "c\r\nd"} << QByteArray("\"a\nb\",\"c\r\nd\"\r\n");
    // Blanks at the start or end of a field make it quoted; blanks inside a field do not.
    QTest::newRow("blanks at the ends") << QStringList{" lead", "trail ", "in side"}
                                        << QByteArray("\" lead\",\"trail \",in side\r\n");
    // Non-ASCII text is written as plain UTF-8, with no byte-order mark in front.
    QTest::newRow("non-ASCII, no byte-order mark")
        << QStringList{QString::fromUtf8("T\xC3\xBCr")} << QByteArray("T\xC3\xBCr\r\n");
}

void TestCsv::writing()
{
    QFETCH(QStringList, record);
    QFETCH(QByteArray, bytes);
    // csvBytes takes a list of records, and a single record gives a single line.
    QCOMPARE(csvBytes({record}), bytes);
}

void TestCsv::variablesRoundTrip()
{
    // Fields follow the header order. The rows cover separators, quotes and line breaks inside
    // fields, blanks at both ends, non-ASCII text, "-0" and empty cells, all of which must come
    // back unchanged.
    const QList<OpcUaVariable> variables{
        {"Y", "Int16", "5", "2", "plain", "Read/Write", ""},
        {"N", "String", "10", "24", "comma, semicolon; \"quoted\"", "Read Only", "two\r\nlines\nand more"},
        {"Y", "Double", "-0", "8", QString::fromUtf8("Temp\xC3\xA9rature \xE2\x84\x83 \xE6\xB8\xA9\xE5\xBA\xA6"), "",
         " blanks "},
        {"Y", "ByteString", "", "", "", "Read/Write", "\"\""},
    };
    const QByteArray bytes = variablesCsv(variables);
    QVERIFY(bytes.startsWith(kVariablesHeader));
    const CsvImport<OpcUaVariable> back = variablesFromCsv(bytes);
    QCOMPARE(describe(back.refusals), QStringList());
    QCOMPARE(back.records, variables);
}

// Rule cells are matched less strictly than variable cells: lower-case "y", "n" and "int" and an
// empty flag come back as they were written, and a fifteen-character Community_Name is still
// within its limit.
void TestCsv::rulesRoundTrip()
{
    const QList<SnmpReadRule> read{
        {"Y", "public", "Int", "Y", "N", "Y", "1000", "10", "0", "16", "temp", "192.168.1.125", "Float * 10", ""},
        {"y", "a23456789012345", "int", "", "n", "", "", "1439", "7", "64", "", "10.0.0.1", "None",
         QString::fromUtf8("note; \"x\", \xC3\xA0\nnext")},
        {"N", "Private", "", "N", "N", "N", "", "", "", "", "", "", "", ""},
    };
    // "STRING" in capitals is accepted as a rule type, and a Mnemonic holding only CR LF must
    // survive the round trip.
    const QList<SnmpWriteRule> write{
        {"Y", "private", "String", "3", "0", "4", "label", "None", "a,b;c"},
        {"N", " spaced ", "STRING", "", "", "", "d23456789012345", "Float / 100", "\r\n"},
    };
    const CsvImport<SnmpReadRule> readBack = readRulesFromCsv(readRulesCsv(read));
    QCOMPARE(describe(readBack.refusals), QStringList());
    QCOMPARE(readBack.records, read);
    const CsvImport<SnmpWriteRule> writeBack = writeRulesFromCsv(writeRulesCsv(write));
    QCOMPARE(describe(writeBack.refusals), QStringList());
    QCOMPARE(writeBack.records, write);
}

void TestCsv::semicolonFileFromASpreadsheet()
{
    // As a spreadsheet of a semicolon locale saves it: byte-order mark, every field quoted that holds a
    // semicolon, quote or line break, a comma as the decimal sign left as it is.
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "Enable;Type;Position;Length;Name;ReadWrite;Mnemonic\r\n"
                             "Y;Float;12;4;\"K\xC3\xBChlwasser; Vorlauf\";Read Only;\"1,5 \"\"bar\"\"\nmax\"\r\n"
                             "N;String;16;32;\xE6\xB8\xA9\xE5\xBA\xA6;Read/Write;\r\n";
    const CsvImport<OpcUaVariable> imported = variablesFromCsv(bytes);
    QCOMPARE(describe(imported.refusals), QStringList());
    const QList<OpcUaVariable> expected{
        {"Y", "Float", "12", "4", QString::fromUtf8("K\xC3\xBChlwasser; Vorlauf"), "Read Only", "1,5 \"bar\"\nmax"},
        {"N", "String", "16", "32", QString::fromUtf8("\xE6\xB8\xA9\xE5\xBA\xA6"), "Read/Write", ""},
    };
    QCOMPARE(imported.records, expected);
    // Writing the imported rows back out with the comma separator and reading them again gives the
    // same rows.
    QCOMPARE(variablesFromCsv(variablesCsv(imported.records)).records, expected);
}

void TestCsv::missingColumnsTakeTheWindowDefaults()
{
    // Columns may come in any order and any of them may be left out. The second row has fewer
    // fields than the header, which leaves Name empty instead of refusing the line.
    const CsvImport<OpcUaVariable> variables = variablesFromCsv("Position,Type,Name\r\n"
                                                                "4,UInt32,a\r\n"
                                                                "9,String\r\n");
    QCOMPARE(describe(variables.refusals), QStringList());
    // A missing Enable becomes "Y", ReadWrite becomes "Read/Write", and Length follows the type: 4
    // for UInt32 and 10 for String.
    const QList<OpcUaVariable> expectedVariables{
        {"Y", "UInt32", "4", "4", "a", "Read/Write", ""},
        {"Y", "String", "9", "10", "", "Read/Write", ""},
    };
    QCOMPARE(variables.records, expectedVariables);

    // The semicolon separator is found from the header here too; the missing flags become "N" and
    // Conversion becomes "None".
    const CsvImport<SnmpReadRule> read = readRulesFromCsv("Community_Name;Description\r\npublic;temp\r\n");
    QCOMPARE(describe(read.refusals), QStringList());
    const QList<SnmpReadRule> expectedRead{{"Y", "public", "", "N", "N", "N", "", "", "", "", "temp", "", "None", ""}};
    QCOMPARE(read.records, expectedRead);

    // When the Enable column is present, its empty cell stays empty and takes no default; the
    // columns that are absent get the defaults.
    const CsvImport<SnmpWriteRule> write = writeRulesFromCsv("Type,Community_Name,Enable\r\nInt,private,\r\n");
    QCOMPARE(describe(write.refusals), QStringList());
    const QList<SnmpWriteRule> expectedWrite{{"", "private", "Int", "", "", "", "", "None", ""}};
    QCOMPARE(write.records, expectedWrite);
}

void TestCsv::refusedLines_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("refusals");

    QTest::newRow("empty file") << "variables" << QByteArray("\xEF\xBB\xBF")
                                << QStringList{"1: the file is empty: its first line must name the columns "
                                               "(Enable,Type,Position,Length,Name,ReadWrite,Mnemonic)"};
    // A data line in the place of the header is refused as having no header, and the reason lists
    // the columns the table expects.
    QTest::newRow("no header") << "write-rules" << QByteArray("Y,public,Int,1,0,8,abc,None,\r\n")
                               << QStringList{"1: no header: the first line must name the columns (Enable,"
                                              "Community_Name,Type,Position,Bit,NumBits,Description,Conversion,"
                                              "Mnemonic)"};
    QTest::newRow("unknown and repeated columns")
        << "variables" << QByteArray("Type,Positon,Name,Type\r\nByte,1,a,Byte\r\n")
        << QStringList{"1: unknown column \"Positon\" (the columns are Enable,Type,Position,Length,Name,ReadWrite,"
                       "Mnemonic)",
                       "1: column \"Type\" is named twice"};
    // Each table has a key column, Community_Name here and Type for variables, and a header
    // without it is refused.
    QTest::newRow("no key column") << "read-rules" << QByteArray("Enable,Type\r\nY,Int\r\n")
                                   << QStringList{"1: no column \"Community_Name\": every row needs one"};
    QTest::newRow("too many fields") << "variables"
                                     << QByteArray(kVariablesHeader) + "Y,Byte,1,1,a,Read Only,,\r\n"
                                                                       "Y,Byte,2,1,b,Read Only\r\n"
                                                                       "Y,Byte,3,1,\"c,d\",Read Only,m,x,y\r\n"
                                     << QStringList{"2: 8 fields, more than the 7 columns of the header",
                                                    "4: 9 fields, more than the 7 columns of the header"};
    // Variable types must match exactly: a difference in case or an added blank is refused.
    QTest::newRow("unknown variable types")
        << "variables"
        << QByteArray(kVariablesHeader) + "Y,int16,1,2,a,Read Only,\r\n"
                                          "Y,Int16,3,2,b,Read Only,\r\n"
                                          "Y,Int 16,5,2,c,Read Only,\r\n"
        << QStringList{"2: unknown type \"int16\" (a type is written as the Type list shows it)",
                       "4: unknown type \"Int 16\" (a type is written as the Type list shows it)"};
    QTest::newRow("unknown rule types") << "write-rules"
                                        << QByteArray(kWriteHeader) + "Y,public,Integer,1,0,8,a,None,\r\n"
                                                                      "Y,public,sTrInG,1,0,8,b,None,\r\n"
                                                                      "Y,public,\xC4\xB1nt,1,0,8,c,None,\r\n"
                                        << QStringList{"2: unknown type \"Integer\" (a rule is Int or String)",
                                                       QString::fromUtf8("4: unknown type \"\xC4\xB1nt\" (a rule is "
                                                                         "Int or String)")};
    QTest::newRow("empty key cells") << "read-rules"
                                     << QByteArray(kReadHeader) + "Y,public,Int,N,N,N,,1,0,8,a,,None,\r\n"
                                                                  "Y,  ,Int,N,N,N,,1,0,8,b,,None,\r\n"
                                                                  "Y,private,Int,N,N,N,,1,0,8,c,,None,\r\n"
                                     << QStringList{"3: Community_Name is empty: a row without it would end the "
                                                    "table"};
    QTest::newRow("empty variable type") << "variables" << QByteArray(kVariablesHeader) + "Y,,1,2,a,Read Only,\r\n"
                                         << QStringList{"2: Type is empty: a row without it would end the table"};
    // The limit is 15 characters: 16 are refused, while the 15-character cell on the other line
    // passes.
    QTest::newRow("texts longer than their fields")
        << "write-rules"
        << QByteArray(kWriteHeader) + "Y,a234567890123456,Int,1,0,8,b23456789012345,None,\r\n"
                                      "Y,a23456789012345,Int,1,0,8,b234567890123456,None,\r\n"
        << QStringList{"2: Community_Name is longer than 15 characters", "3: Description is longer than 15 characters"};
    QTest::newRow("flags") << "read-rules"
                           << QByteArray(kReadHeader) + "yes,public,Int,N,N,N,,1,0,8,a,,None,\r\n"
                                                        "Y,public,Int,true,n,,,1,0,8,b,,None,\r\n"
                           << QStringList{"2: Enable is \"yes\": it takes Y, N or nothing",
                                          "3: On_Change is \"true\": it takes Y, N or nothing"};
    // The Enable of a variable is stricter than that of a rule: lower case and an empty cell are
    // both refused.
    QTest::newRow("variable Enable") << "variables"
                                     << QByteArray(kVariablesHeader) + "y,Byte,1,1,a,Read Only,\r\n"
                                                                       ",Byte,2,1,b,Read Only,\r\n"
                                     << QStringList{"2: Enable is \"y\": it takes Y or N",
                                                    "3: Enable is \"\": it takes Y or N"};
    // The control character in Name is refused, while the tab in Mnemonic passes.
    QTest::newRow("control character") << "variables"
                                       << QByteArray(kVariablesHeader) + "Y,Byte,1,1,a\x01,Read Only,tab\tok\r\n"
                                       << QStringList{"2: Name holds a control character that a project file "
                                                      "cannot hold"};
    QTest::newRow("every reason of every line, in line order")
        << "write-rules"
        << QByteArray(kWriteHeader) + "Y,,Int,1,0,8,b,None,,extra\r\n"
                                      "Y,ok,Int,1,0,8,b,None,\"open\r\n"
        << QStringList{"2: 10 fields, more than the 9 columns of the header",
                       "2: Community_Name is empty: a row without it would end the table",
                       "3: a quoted field is never closed"};
    QTest::newRow("not UTF-8") << "variables" << QByteArray(kVariablesHeader) + "Y,Byte,1,1,\xE9t\xE9,Read Only,\r\n"
                               << QStringList{"2: the text is not UTF-8"};
}

void TestCsv::refusedLines()
{
    QFETCH(QString, table);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, refusals);
    // Starting at -1 means that a result of 0 shows the import really set the count.
    qsizetype rows = -1;
    QCOMPARE(importRefusals(table, bytes, &rows), refusals);
    // A refused line leaves nothing to import, the lines that could be taken included.
    QCOMPARE(rows, 0);
}

void TestCsv::rowsBeyondTheTable()
{
    // Lines of empty fields only are skipped and do not count as rows.
    QByteArray bytes = variableLines(250) + ",,,,,,\r\n";
    const CsvImport<OpcUaVariable> full = variablesFromCsv(bytes);
    QCOMPARE(describe(full.refusals), QStringList());
    QCOMPARE(full.records.size(), 250);
    QCOMPARE(full.records.last().position, QString("249"));

    bytes += "Y,Byte,250,1,v,Read Only,\r\nY,Byte,251,1,v,Read Only,\r\n";
    QCOMPARE(describe(variablesFromCsv(bytes).refusals),
             (QStringList{"253: more rows than the table holds (250)", "254: more rows than the table holds (250)"}));

    QByteArray rules = kWriteHeader;
    for (int i = 0; i < 257; ++i)
        rules += "Y,public,Int,1,0,8,,None,\r\n";
    QCOMPARE(describe(writeRulesFromCsv(rules).refusals), QStringList{"258: more rows than the table holds (256)"});
}

void TestCsv::refusalLinesNameTheFile()
{
    // Each refusal becomes the path, a colon, the line number, a colon and a blank, then the
    // reason, in the order given.
    QCOMPARE(csvRefusalLines("/tmp/list.csv", {{3, "unknown type \"x\""}, {12, "too long"}}),
             (QStringList{"/tmp/list.csv:3: unknown type \"x\"", "/tmp/list.csv:12: too long"}));
}

// The tests run with a QCoreApplication, which is enough because no widgets are used.
QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
