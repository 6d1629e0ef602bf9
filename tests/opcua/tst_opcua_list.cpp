/*
 * Drives the OPC UA variable list without a window: rows go into a GridModel in describeRow's pipe
 * form, then through opcUaGridVariables and writeOpcUaServerFile to disk, or back through
 * readOpcUaServerFile and loadOpcUaGrid. Further cases call the row rules directly: VarSetLength
 * for a chosen type, Controllo_dati for the position check, and the copy, paste and
 * VarSetLengthAfterPaste sequence. Each test builds its own Grid and, where files are involved,
 * its own TempProgramFolder, so no state carries from one case to the next. Expected values are
 * whole rows or the exact file bytes, so any change to the format shows up at once.
 */
#include "OpcUaRows.h"
#include "common/GridRows.h"
#include "common/Workspace.h"
#include "opcua/OpcUaServerFile.h"
#include "opcua/OpcUaVariables.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

// Fills a row from the form that describeRow gives (a trailing "!" on the Length makes it read-only).
void setRow(GridModel &grid, int row, const QString &description)
{
    // Cell 0 is the Enable mark; the cell for any later column sits one place to its left, because
    // the Number column has no cell in this form.
    const QStringList cells = description.split(QLatin1Char('|'));
    // Every row names all seven fields: a short one would be read past its end.
    QCOMPARE(cells.size(), int(kOpcUaColumnCount) - 1);
    // Only an exact upper-case "Y" ticks the box; "y", "N" or an empty cell all untick it.
    grid.setChecked(row, kOpcUaEnableColumn, cells.at(0) == QLatin1String("Y"));
    for (int column = kOpcUaTypeColumn; column < kOpcUaColumnCount; ++column) {
        QString text = cells.at(column - 1);
        // The read-only state of Length is written on every call, so a description without "!"
        // also makes an earlier read-only Length editable again.
        if (column == kOpcUaLengthColumn) {
            grid.setReadOnly(row, column, text.endsWith(QLatin1Char('!')));
            // The marker is removed before the text is stored, so "8!" stores "8" and marks the
            // cell read-only.
            if (text.endsWith(QLatin1Char('!')))
                text.chop(1);
        }
        grid.setText(row, column, text);
    }
}

// Pairs the model with a QAbstractItemModelTester, which checks the model's signals and indexes
// for as long as the Grid lives and reports any breach as a QtTest failure.
struct Grid
{
    // The tester below takes the model's address, so the model is declared first and is therefore
    // built before the tester.
    GridModel model{kOpcUaRowCount, kOpcUaColumnCount};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Every test starts from the state that setupOpcUaGrid gives a fresh grid, the same state the
    // tests compare against with "Y||||||".
    Grid() { setupOpcUaGrid(model); }
};

// The writer's opening and closing text for a list with at least one row. An empty list is written
// as a self-closed element instead, so those cases spell out the whole file.
const QByteArray kHead = "<OPC_UA_Server><OPC_UA_Server_Variables>";
// The version comment follows the root element directly, with no line break between them.
const QByteArray kTail = "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->";

} // namespace

class TestOpcUaList : public QObject
{
    Q_OBJECT

private slots:
    void save_data();
    void save();
    void load_data();
    void load();
    void loadIgnoresRowsBeyond250();
    void unreadableFileIsReported();
    void roundTripKeepsEveryCell();
    void lengthRule_data();
    void lengthRule();
    void check_data();
    void check();
    void pasteFollowUp_data();
    void pasteFollowUp();
};

// Each case gives the rows in describeRow form and the exact bytes the file must hold afterwards.
void TestOpcUaList::save_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no typed row") << QStringList{}
                                  << QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables/></OPC_UA_Server>"
                                                "<!--SW_VERSION = 1.000-->");
    // Writing stops at the first row with no type, so the typed rows 4 and 5 are dropped. An
    // unticked row above that point, such as row 2, is still written.
    QTest::newRow("stops at row 3 without type")
        << QStringList{"Y|Byte|0|1|a|Read/Write|m", "N|String|5|24|b|Read Only|", "Y||7|1|c||",
                       "Y|Int16|8|2|d|Read/Write|", "Y|Int16|9|2|e|Read/Write|"}
        << kHead +
               "<row Enable=\"Y\" Type=\"Byte\" Position=\"0\" Length=\"1\" Name=\"a\" ReadWrite=\"Read/Write\" "
               "Mnemonic=\"m\"/>"
               "<row Enable=\"N\" Type=\"String\" Position=\"5\" Length=\"24\" Name=\"b\" ReadWrite=\"Read Only\" "
               "Mnemonic=\"\"/>" +
               kTail;
    // A type made only of blanks counts as no type, so even this first row ends the list.
    QTest::newRow("a blank type ends the list too")
        << QStringList{"Y|  |1|1|a||"}
        << QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables/></OPC_UA_Server>"
                      "<!--SW_VERSION = 1.000-->");
    // Everything except the type test is written as it stands: leading and trailing blanks are
    // kept, and empty cells become empty attributes.
    QTest::newRow("texts untouched, empty cells written")
        << QStringList{"Y| int16 | 12 |||  |"}
        << kHead +
               "<row Enable=\"Y\" Type=\" int16 \" Position=\" 12 \" Length=\"\" Name=\"\" ReadWrite=\"  \" "
               "Mnemonic=\"\"/>" +
               kTail;
    // The literal is split after \x01 so that the "b" is not read as a further hex digit. \x01,
    // \x1F, U+FFFF and the lone surrogate U+D800 are not allowed in XML 1.0 and are dropped. The
    // tab is written as &#9; because a literal tab in an attribute would be read back as a blank.
    QTest::newRow("characters XML cannot hold are left out")
        << QStringList{QString("Y|Byte|1|1|a\x01"
                               "b\x1F|Read Only|tab\there") +
                       QChar(0xFFFF) + QChar(0xD800)}
        << kHead +
               "<row Enable=\"Y\" Type=\"Byte\" Position=\"1\" Length=\"1\" Name=\"ab\" "
               "ReadWrite=\"Read Only\" Mnemonic=\"tab&#9;here\"/>" +
               kTail;
    // <, &, " and > are escaped. The apostrophe is left as it is, because the attributes are
    // enclosed in double quotes.
    QTest::newRow("markup characters escaped")
        << QStringList{"Y|Byte|1|1|a<b&c\"d|Read Only|x>y 'z'"}
        << kHead +
               "<row Enable=\"Y\" Type=\"Byte\" Position=\"1\" Length=\"1\" Name=\"a&lt;b&amp;c&quot;d\" "
               "ReadWrite=\"Read Only\" Mnemonic=\"x&gt;y 'z'\"/>" +
               kTail;
}

void TestOpcUaList::save()
{
    QFETCH(QStringList, rows);
    QFETCH(QByteArray, expected);

    TempProgramFolder folder;
    Grid grid;
    for (int r = 0; r < rows.size(); ++r)
        setRow(grid.model, r, rows.at(r));
    const QString path = folder.path() + "/OPC_UA_Server.xml";
    // The rows pass through the list of variables first, so the stop at the first typeless row
    // must come from opcUaGridVariables or from the writer; the grid is never written directly.
    const FileResult written = writeOpcUaServerFile(path, opcUaGridVariables(grid.model));
    // On failure the writer's own error text is printed.
    QVERIFY2(written.ok, qPrintable(written.error));
    QCOMPARE(folder.readFile("OPC_UA_Server.xml"), expected);
}

// Each case gives the file's bytes and the rows expected at the top of the grid after it is
// loaded.
void TestOpcUaList::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected"); // the first rows; every row below is a blank ticked row

    const QString blank = "Y||||||";
    // Only an upper-case "N" unticks a row; "y", "n" and a missing Enable all tick it. The Byte
    // row has no stored Length, yet its Length is read-only: the known type sets the read-only
    // state, and the stored text, here empty, becomes the value.
    QTest::newRow("enable texts")
        << kHead + "<row Enable=\"y\" Type=\"Byte\"/><row Enable=\"N\"/><row Enable=\"n\"/><row/>" + kTail
        << QStringList{"Y|Byte||!|||", "N||||||", "Y||||||", "Y||||||", blank};
    // The stored 3 wins over Int16's own length of 2, but the cell is still read-only because the
    // type is numeric.
    QTest::newRow("stored length replaces the type's length, stays read-only")
        << kHead +
               "<row Enable=\"Y\" Type=\"Int16\" Position=\"4\" Length=\"3\" Name=\"v\" ReadWrite=\"Read Only\" "
               "Mnemonic=\"m\"/>" +
               kTail
        << QStringList{"Y|Int16|4|3!|v|Read Only|m", blank};
    // Types are matched by exact case, so "int16" is not known; its Length stays editable and
    // keeps the stored 3.
    QTest::newRow("type in another case leaves the length as stored")
        << kHead + "<row Type=\"int16\" Length=\"3\" ReadWrite=\"Read Only\"/>" + kTail
        << QStringList{"Y|int16||3||Read Only|", blank};
    // Loading does not fill a missing ReadWrite, unlike VarSetLength, which puts Read/Write into
    // an empty R/W cell.
    QTest::newRow("missing ReadWrite and Length")
        << kHead + "<row Type=\"Int32\" Position=\"8\"/><row Type=\"String\"/>" + kTail
        << QStringList{"Y|Int32|8|!|||", "Y|String|||||", blank};
    QTest::newRow("string length editable")
        << kHead + "<row Type=\"ByteString\" Length=\"24\" ReadWrite=\"Read/Write\"/>" + kTail
        << QStringList{"Y|ByteString||24||Read/Write|", blank};
    // The reader takes every child of the list as a row, whatever the element's name. Blanks
    // inside Name and Mnemonic are kept exactly.
    QTest::newRow("blanks kept, any element name")
        << kHead + "<variable Type=\"Float\" Name=\"  two  \" Mnemonic=\" \"/>" + kTail
        << QStringList{"Y|Float||!|  two  || ", blank};
    QTest::newRow("empty list") << QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables/></OPC_UA_Server>")
                                << QStringList{blank};
    // Rows placed directly under the root, outside the variables list, are not read.
    QTest::newRow("root without the list")
        << QByteArray("<OPC_UA_Server><row Type=\"Byte\"/></OPC_UA_Server>") << QStringList{blank};
    // An XML declaration, a comment and whitespace between the rows are all accepted.
    QTest::newRow("declaration and comment before the root")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved by hand -->\n" + kHead +
               "\n  <row Type=\"Double\" Length=\"8\"/>\n" + kTail
        << QStringList{"Y|Double||8!|||", blank};
}

void TestOpcUaList::load()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);

    TempProgramFolder folder;
    const QString path = folder.writeFile("OPC_UA_Server.xml", file);
    QList<OpcUaVariable> variables;
    const FileResult read = readOpcUaServerFile(path, &variables);
    QVERIFY2(read.ok, qPrintable(read.error));
    Grid grid;
    // Leftovers of an earlier opening are cleared, except read-only states.
    setRow(grid.model, 0, "N|Byte|1|1|old|Read Only|old");
    setRow(grid.model, 5, "N|Byte|1|1|old|Read Only|old");
    // Both Length cells start editable, so any "!" the test expects must come from the loaded type
    // and not from this setup.
    grid.model.setReadOnly(0, kOpcUaLengthColumn, false);
    grid.model.setReadOnly(5, kOpcUaLengthColumn, false);
    loadOpcUaGrid(grid.model, variables);

    for (int r = 0; r < expected.size(); ++r)
        QCOMPARE(describeRow(grid.model, r), expected.at(r));
    // Rows not named in the file come back blank and ticked, including the old row 5 and the last
    // row.
    QCOMPARE(describeRow(grid.model, 5), QString("Y||||||"));
    QCOMPARE(describeRow(grid.model, kOpcUaRowCount - 1), QString("Y||||||"));
    // The Number column survives loading: the 250th row still reads "250".
    QCOMPARE(grid.model.text(kOpcUaRowCount - 1, kOpcUaNumberColumn), QString("250"));
}

void TestOpcUaList::loadIgnoresRowsBeyond250()
{
    TempProgramFolder folder;
    QByteArray file = kHead;
    // 260 rows, named v1 to v260, so the name of the last row kept shows exactly where reading
    // stopped.
    for (int r = 1; r <= 260; ++r)
        file += "<row Type=\"Byte\" Name=\"v" + QByteArray::number(r) + "\"/>";
    file += kTail;
    QList<OpcUaVariable> variables;
    QVERIFY(readOpcUaServerFile(folder.writeFile("OPC_UA_Server.xml", file), &variables).ok);
    QCOMPARE(variables.size(), 250);
    QCOMPARE(variables.last().name, QString("v250"));

    // A missing file is an empty list, no error.
    QVERIFY(readOpcUaServerFile(folder.path() + "/none.xml", &variables).ok);
    QVERIFY(variables.isEmpty());
}

void TestOpcUaList::unreadableFileIsReported()
{
    TempProgramFolder folder;
    const QString path = folder.writeFile("OPC_UA_Server.xml", kHead + "\n<row Type=\"Byte\">\n" + kTail);
    // The list starts with one entry, so the isEmpty check below shows that a failed read empties
    // the list.
    QList<OpcUaVariable> variables{OpcUaVariable()};
    const FileResult read = readOpcUaServerFile(path, &variables);
    QVERIFY(!read.ok);
    QVERIFY(variables.isEmpty());
    QVERIFY2(read.error.contains("OPC_UA_Server.xml") && read.error.contains("line 3"), qPrintable(read.error));
}

void TestOpcUaList::roundTripKeepsEveryCell()
{
    TempProgramFolder folder;
    Grid grid;
    // The rows mix leading blanks, a signed zero, a hex position, non-ASCII letters, markup
    // characters, an empty R/W cell and a read-only Length, so that every path of escaping and
    // reading is exercised.
    const QStringList rows{
        "Y|Boolean|0|1|flag|Read Only|first",
        "N|String|  10|24| name with blanks |Read/Write|  ",
        "Y|int16|-0|3|Größe €|Read/Write|a<&>\"'",
        "N|ByteString|$FF||x||",
        "Y|UInt64|1999|8!|last||m",
    };
    for (int r = 0; r < rows.size(); ++r)
        setRow(grid.model, r, rows.at(r));
    const QString path = folder.path() + "/OPC_UA_Server.xml";
    QVERIFY(writeOpcUaServerFile(path, opcUaGridVariables(grid.model)).ok);

    QList<OpcUaVariable> variables;
    QVERIFY(readOpcUaServerFile(path, &variables).ok);
    Grid reopened;
    loadOpcUaGrid(reopened.model, variables);
    for (int r = 0; r < rows.size(); ++r) {
        // Column 0 is skipped because the Number column is never written to the file.
        for (int column = 1; column < kOpcUaColumnCount; ++column) {
            QCOMPARE(reopened.model.text(r, column), grid.model.text(r, column));
            QCOMPARE(reopened.model.isChecked(r, column), grid.model.isChecked(r, column));
        }
    }
    // UInt64 is a known type, so its Length comes back read-only. The "int16" row's Length stays
    // editable, because types are matched by case.
    QVERIFY(reopened.model.isReadOnly(4, kOpcUaLengthColumn));
    QCOMPARE(describeRow(reopened.model, 5), QString("Y||||||"));
}

void TestOpcUaList::lengthRule_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("before"); // the row before the rule
    QTest::addColumn<QString>("after");

    // The Type cell stays empty because lengthRule passes the type as an argument. Length 7 fits
    // none of the types, and the R/W cell is set in advance, so the result shows what the rule
    // changes.
    const QString typed = "Y||5|7||Read Only|";
    // Boolean, Signed Byte and Byte get length 1; Int16 and UInt16 get 2; Int32, UInt32 and Float
    // get 4; Int64, UInt64 and Double get 8. Each of these lengths is read-only, and an R/W cell
    // that is already set is kept.
    QTest::newRow("Boolean") << "Boolean" << typed << "Y||5|1!||Read Only|";
    QTest::newRow("Signed Byte") << "Signed Byte" << typed << "Y||5|1!||Read Only|";
    QTest::newRow("Byte") << "Byte" << typed << "Y||5|1!||Read Only|";
    QTest::newRow("Int16") << "Int16" << typed << "Y||5|2!||Read Only|";
    QTest::newRow("UInt16") << "UInt16" << typed << "Y||5|2!||Read Only|";
    QTest::newRow("Int32") << "Int32" << typed << "Y||5|4!||Read Only|";
    QTest::newRow("UInt32") << "UInt32" << typed << "Y||5|4!||Read Only|";
    QTest::newRow("Float") << "Float" << typed << "Y||5|4!||Read Only|";
    QTest::newRow("Int64") << "Int64" << typed << "Y||5|8!||Read Only|";
    QTest::newRow("UInt64") << "UInt64" << typed << "Y||5|8!||Read Only|";
    QTest::newRow("Double") << "Double" << typed << "Y||5|8!||Read Only|";
    // String always writes 10, even over a read-only 24, makes the Length editable and fills the
    // empty R/W cell with Read/Write.
    QTest::newRow("String overwrites a typed length") << "String"
                                                      << "Y||5|24!|||"
                                                      << "Y||5|10||Read/Write|";
    // ByteString also writes 10 and makes the Length editable, but it keeps the Read Only already
    // in place.
    QTest::newRow("ByteString") << "ByteString"
                                << "Y||5|4!||Read Only|"
                                << "Y||5|10||Read Only|";
    // An unknown type leaves both the Length and its read-only state as they were; only the empty
    // R/W cell is filled.
    QTest::newRow("other case: length unchanged") << "int16"
                                                  << "Y||5|7!|||"
                                                  << "Y||5|7!||Read/Write|";
    // "Int32 " with a trailing blank is not a known type, so the length rule does not touch the
    // row. The R/W cell already reads Read Only, so nothing changes.
    QTest::newRow("trailing blank is another text") << "Int32 " << typed << typed;
    QTest::newRow("empty type fills R/W only") << ""
                                               << "N||||||"
                                               << "N|||||Read/Write|";
}

void TestOpcUaList::lengthRule()
{
    QFETCH(QString, type);
    QFETCH(QString, before);
    QFETCH(QString, after);

    Grid grid;
    setRow(grid.model, 3, before);
    // The rule reads the type from its argument, not from the row; the row's Type cell is neither
    // read nor written.
    VarSetLength(grid.model, type, 3);
    QCOMPARE(describeRow(grid.model, 3), after);
}

// failingRow counts rows from 1, and 0 means that every row passed.
void TestOpcUaList::check_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("failingRow");
    QTest::addColumn<QString>("message");

    // 2000 itself is refused while 1999 passes, so the accepted positions run from 0 to 1999.
    QTest::newRow("2000 refused") << QStringList{"Y|Byte|0|1|||", "Y|Byte|2000|1|||"} << 2
                                  << "Error row 2!! Position Must be Between 0 and 2000";
    QTest::newRow("1999 and -0 accepted") << QStringList{"Y|Byte|1999|1|||", "Y|Int32|-0|4|||"} << 0 << "";
    // $7CF is hexadecimal for 7×256 + 12×16 + 15 = 1999, the highest position accepted.
    QTest::newRow("hexadecimal accepted") << QStringList{"Y|Byte|$7CF|1|||"} << 0 << "";
    QTest::newRow("negative refused") << QStringList{"Y|Byte|-1|1|||"} << 1
                                      << "Error row 1!! Position Must be Between 0 and 2000";
    QTest::newRow("blank position refused")
        << QStringList{"Y|Byte||1|||"} << 1 << "Error row 1!! Position Must be Between 0 and 2000";
    // The position must be a number with no surrounding blanks: "5 " is refused even though "5"
    // alone would pass.
    QTest::newRow("trailing blank is no number")
        << QStringList{"Y|Byte|5 |1|||"} << 1 << "Error row 1!! Position Must be Between 0 and 2000";
    // Unticked rows and rows without a type, including a type made of blanks, are skipped whatever
    // their position.
    QTest::newRow("unticked and typeless rows skipped")
        << QStringList{"N|Byte|5000|1|||", "Y||5000|1|||", "Y|  |5000||||"} << 0 << "";
    // Unlike saving, which stops at the first row without a type, the check goes on below that row
    // and finds "x" on row 3.
    QTest::newRow("rows below the first typeless row still checked")
        << QStringList{"Y|Byte|1|1|||", "Y||||||", "Y|Float|x|4|||"} << 3
        << "Error row 3!! Position Must be Between 0 and 2000";
    // The rows are checked from the top and only the first failure is reported, here row 2, not
    // row 3.
    QTest::newRow("first failure from the top") << QStringList{"Y|Byte|1|1|||", "Y|Byte|2001|1|||", "Y|Byte|-5|1|||"}
                                                << 2 << "Error row 2!! Position Must be Between 0 and 2000";
}

void TestOpcUaList::check()
{
    QFETCH(QStringList, rows);
    QFETCH(int, failingRow);
    QFETCH(QString, message);

    TempProgramFolder folder;
    Grid grid;
    for (int r = 0; r < rows.size(); ++r)
        setRow(grid.model, r, rows.at(r));
    const OpcUaCheckResult result = Controllo_dati(grid.model);
    QCOMPARE(result.row, failingRow);
    QCOMPARE(result.message, message);
    QCOMPARE(result.ok(), failingRow == 0);

    // The last grid row counts as much as any other.
    setRow(grid.model, kOpcUaRowCount - 1, "Y|Byte|2000|1|||");
    if (failingRow == 0)
        QCOMPARE(Controllo_dati(grid.model).message, QString("Error row 250!! Position Must be Between 0 and 2000"));
}

void TestOpcUaList::pasteFollowUp_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("expected");

    // Pasting onto a row that is in use asks one question. After a yes, the source's editable
    // length of 24 stays editable on the target, even though the target held a read-only Byte
    // length.
    QTest::newRow("string length survives onto a byte row")
        << "N|String|3|24|s|Read Only|m" << true << "Y|Byte|0|1!|b|Read/Write|" << QList<bool>{true}
        << "N|String|3|24|s|Read Only|m";
    // The target is empty, so no question is asked. The rule then makes Int64's length read-only
    // and fills the empty R/W cell.
    QTest::newRow("numeric type makes the length read-only")
        << "Y|Int64|16|8|v||" << true << "Y||||||" << QList<bool>{} << "Y|Int64|16|8!|v|Read/Write|";
    // After a no, the target keeps its own cells, but the rule still runs: Int32 makes the stored
    // 7 read-only and does not replace it with 4.
    QTest::newRow("declined paste still runs the rule")
        << "Y|Int64|16|8|v||" << true << "Y|Int32|0|7|||" << QList<bool>{false} << "Y|Int32|0|7!||Read/Write|";
    // When nothing was copied, no question is asked and no cell is pasted; the rule alone makes
    // the String length editable.
    QTest::newRow("refused paste still runs the rule")
        << "Y|Byte|0|1|||" << false << "Y|String|0|33!|||" << QList<bool>{} << "Y|String|0|33||Read/Write|";
}

void TestOpcUaList::pasteFollowUp()
{
    QFETCH(QString, source);
    QFETCH(bool, copied);
    QFETCH(QString, target);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, expected);

    TempProgramFolder folder;
    // RecordingPrompt answers questions from scriptedAnswers in place of a real dialog.
    RecordingPrompt prompt;
    prompt.scriptedAnswers = answers;
    Grid grid;
    setRow(grid.model, 0, source);
    setRow(grid.model, 1, target);
    // Grid_Copy_Row returns a list of flags that Grid_Paste_Row receives back, so the paste
    // depends on what was copied.
    const QList<bool> checkColumns = Grid_Copy_Row(grid.model, 0);
    Grid_Paste_Row(grid.model, 1, copied, checkColumns);
    VarSetLengthAfterPaste(grid.model, 1);
    QCOMPARE(describeRow(grid.model, 1), expected);
    // Every scripted answer has been used, so each case asked at least as many questions as it
    // scripted.
    QCOMPARE(prompt.scriptedAnswers.size(), 0);
}

QTEST_MAIN(TestOpcUaList)
#include "tst_opcua_list.moc"
