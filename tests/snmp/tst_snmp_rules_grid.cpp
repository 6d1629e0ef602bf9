// The two tables of the SNMP agent rules window without the window: opening state, loading with the
// defaults of absent attributes, the texts of check box cells, the used part, row numbering and the check.

#include "common/GridRows.h"
#include "snmp/SnmpRulesGrid.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

using ReadField = QString SnmpReadRule::*;
using WriteField = QString SnmpWriteRule::*;

// Read rule fields in grid column order. Field k sits in grid column k + 1, because column 0 holds
// the row number.
const QList<ReadField> kReadFields{&SnmpReadRule::enable,     &SnmpReadRule::communityName, &SnmpReadRule::type,
                                   &SnmpReadRule::onChange,   &SnmpReadRule::onCommand,     &SnmpReadRule::onTimer,
                                   &SnmpReadRule::time,       &SnmpReadRule::position,      &SnmpReadRule::bit,
                                   &SnmpReadRule::numBits,    &SnmpReadRule::description,   &SnmpReadRule::ipAddress,
                                   &SnmpReadRule::conversion, &SnmpReadRule::mnemonic};
// Write rule fields in grid column order, with the same one-column shift.
const QList<WriteField> kWriteFields{
    &SnmpWriteRule::enable,      &SnmpWriteRule::communityName, &SnmpWriteRule::type,
    &SnmpWriteRule::position,    &SnmpWriteRule::bit,           &SnmpWriteRule::numBits,
    &SnmpWriteRule::description, &SnmpWriteRule::conversion,    &SnmpWriteRule::mnemonic};

// Rules are written as their fields in column order joined by "|"; "~" stands for an absent attribute.
template <typename Rule> Rule parseRule(const QString &description, const QList<QString Rule::*> &fields)
{
    // Splitting "N|r1" gives two texts. The other fields fall outside the list and become absent,
    // like "~".
    const QStringList texts = description.split(QLatin1Char('|'));
    Rule rule;
    for (int k = 0; k < fields.size(); ++k) {
        // value() gives a null string past the end, so missing texts count as absent.
        const QString text = texts.value(k);
        // "~" becomes null; any other text, the empty one included, is kept as it is.
        rule.*fields.at(k) = text == QLatin1String("~") ? QString() : text;
    }
    return rule;
}

// The inverse of parseRule, with "~" for a null field, so results can be compared including which
// fields are absent.
template <typename Rule> QString describeRule(const Rule &rule, const QList<QString Rule::*> &fields)
{
    QStringList texts;
    for (QString Rule::*field : fields)
        texts << ((rule.*field).isNull() ? QStringLiteral("~") : rule.*field);
    return texts.join(QLatin1Char('|'));
}

// One read rule per description, in the same order.
QList<SnmpReadRule> readRules(const QStringList &descriptions)
{
    QList<SnmpReadRule> rules;
    for (const QString &d : descriptions)
        rules << parseRule<SnmpReadRule>(d, kReadFields);
    return rules;
}

// One write rule per description, in the same order.
QList<SnmpWriteRule> writeRules(const QStringList &descriptions)
{
    QList<SnmpWriteRule> rules;
    for (const QString &d : descriptions)
        rules << parseRule<SnmpWriteRule>(d, kWriteFields);
    return rules;
}

QStringList describeRules(const QList<SnmpReadRule> &rules)
{
    QStringList result;
    for (const SnmpReadRule &rule : rules)
        result << describeRule(rule, kReadFields);
    return result;
}

QStringList describeRules(const QList<SnmpWriteRule> &rules)
{
    QStringList result;
    for (const SnmpWriteRule &rule : rules)
        result << describeRule(rule, kWriteFields);
    return result;
}

// A grid row as the texts that would be saved, then the ticks of its check box columns:
// "Y|Public|Int|N|N|N|... [YNNN]".
QString describeRow(const GridModel &grid, int row)
{
    // The texts the grid would save, and a separate string of the ticks.
    QStringList texts;
    QString ticks;
    // Column 0, the row number, is left out, so the texts start with Enable.
    for (int column = 1; column < grid.columnCount(); ++column) {
        // snmpCellText gives the text saving would take from the cell. For a check box cell it can
        // differ from what the box shows, as the checkBoxText cases show.
        texts << snmpCellText(grid, row, column);
        // The read grid has four check box columns, Enable and the three On_ flags, giving ticks
        // like "[YNNN]". The write grid has one, Enable.
        if (grid.isCheckColumn(column))
            ticks += grid.isChecked(row, column) ? QLatin1Char('Y') : QLatin1Char('N');
    }
    return texts.join(QLatin1Char('|')) + " [" + ticks + "]";
}

// The "N" column of the first rows, joined by ",".
QString numbers(const GridModel &grid, int rows)
{
    // A row without a ticked Enable shows an empty number, so the result can read "1,,2,3,4".
    QStringList result;
    for (int r = 0; r < rows; ++r)
        result << grid.text(r, 0);
    return result.join(QLatin1Char(','));
}

// A click on a check box cell, as the grid view makes it.
void click(GridModel &grid, int row, int column)
{
    // Reads the box's current state and asks for the other one. A model that refuses the change
    // fails the test.
    const QModelIndex index = grid.index(row, column);
    const bool ticked = grid.data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    QVERIFY(grid.setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
}

// Both tables of the window with 256 rows each. Each grid has a QAbstractItemModelTester that
// checks the model after every change and fails the running test through QtTest on a breach.
struct Grids
{
    GridModel read{kSnmpRuleRows, kSnmpReadColumnCount};
    GridModel write{kSnmpRuleRows, kSnmpWriteColumnCount};
    QAbstractItemModelTester readTester{&read, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester writeTester{&write, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // The testers exist before the constructor body runs, so the setup calls are checked too.
    Grids()
    {
        setupSnmpReadGrid(read);
        setupSnmpWriteGrid(write);
    }
};

// A row in its opening state: Enable holds "Y" and is ticked, every other text is empty and every
// other box unticked.
const QString kBlankReadRow = "Y||||||||||||| [YNNN]";
const QString kBlankWriteRow = "Y|||||||| [Y]";

// Rules that pass every check; the cases change one field at a time.
const QString kGoodRead = "Y|Public|Int|N|N|N||10|0|8|temp1|192.168.1.125|None|m";
// A write rule that passes every check: type String, Start Bit 0 and 16 bytes, the most a string
// allows.
const QString kGoodWrite = "Y|Private|String|20|0|16|set1|Float|m";

// Replaces one field by grid column, at index column − 1 because column 0 holds the row number.
// The rule's other texts stay.
QString with(const QString &rule, int column, const QString &text)
{
    QStringList texts = rule.split(QLatin1Char('|'));
    texts[column - 1] = text;
    return texts.join(QLatin1Char('|'));
}

// Changes apply in order, so a later change to the same column wins.
QString with(const QString &rule, std::initializer_list<std::pair<int, QString>> changes)
{
    QString result = rule;
    for (const auto &[column, text] : changes)
        result = with(result, column, text);
    return result;
}

} // namespace

class TestSnmpRulesGrid : public QObject
{
    Q_OBJECT

private slots:
    void newGrids();
    void numbering_data();
    void numbering();
    void load_data();
    void load();
    void loadIgnoresRowsBeyond256();
    void checkBoxText_data();
    void checkBoxText();
    void rowRoutinesKeepTheFlagsMeaning();
    void usedPart_data();
    void usedPart();
    void roundTripKeepsTexts();
    void characterRule_data();
    void characterRule();
    void check_data();
    void check();
    void typeLetterCase_data();
    void typeLetterCase();
    void checkFollowsClicks();
};

void TestSnmpRulesGrid::newGrids()
{
    Grids grids;
    // The read grid has 15 columns, fourteen fields plus the number; the write grid has 10.
    QCOMPARE(grids.read.rowCount(), 256);
    QCOMPARE(grids.read.columnCount(), 15);
    QCOMPARE(grids.write.rowCount(), 256);
    QCOMPARE(grids.write.columnCount(), 10);
    QString readBoxes;
    for (int column = 0; column < 15; ++column)
        readBoxes += grids.read.isCheckColumn(column) ? QLatin1Char('x') : QLatin1Char('.');
    // Check box columns are marked x: read columns 1, 4, 5 and 6 (Enable and the three flags) and
    // write column 1 (Enable).
    QCOMPARE(readBoxes, QString(".x..xxx........"));
    QString writeBoxes;
    for (int column = 0; column < 10; ++column)
        writeBoxes += grids.write.isCheckColumn(column) ? QLatin1Char('x') : QLatin1Char('.');
    QCOMPARE(writeBoxes, QString(".x........"));

    // Every row opens numbered from 1, holding the blank rule with Enable "Y".
    for (int r = 0; r < 256; ++r) {
        QCOMPARE(grids.read.text(r, 0), QString::number(r + 1));
        QCOMPARE(grids.write.text(r, 0), QString::number(r + 1));
        QCOMPARE(describeRow(grids.read, r), kBlankReadRow);
        QCOMPARE(describeRow(grids.write, r), kBlankWriteRow);
        QCOMPARE(grids.read.text(r, kSnmpReadEnableColumn), QString("Y"));
    }

    // A reset brings back the opening state from whatever an earlier opening left.
    grids.read.setText(3, 0, "x");
    // The row is changed in text, ticks, number and, on the last row, a read-only flag, all of
    // which the reset must undo.
    grids.read.setText(3, kSnmpReadTypeColumn, "Int");
    grids.read.setChecked(3, kSnmpReadEnableColumn, false);
    grids.read.setChecked(3, kSnmpReadOnTimerColumn, true);
    grids.read.setReadOnly(255, kSnmpReadMnemonicColumn, true);
    resetSnmpGrid(grids.read);
    // The number column is recomputed, so row 4 shows "4" again although its number cell was
    // overwritten.
    QCOMPARE(grids.read.text(3, 0), QString("4"));
    QCOMPARE(describeRow(grids.read, 3), kBlankReadRow);
    // The reset also clears the read-only flag on the last row.
    QVERIFY(!grids.read.isReadOnly(255, kSnmpReadMnemonicColumn));
}

// Only rows with a ticked Enable get a number. An unticked row shows an empty number, and the rows
// after it count on without a gap.
void TestSnmpRulesGrid::numbering_data()
{
    QTest::addColumn<QStringList>("enables"); // Enable texts loaded into the first read rows
    QTest::addColumn<QList<int>>("clicks");   // Enable boxes clicked afterwards (model rows)
    QTest::addColumn<QString>("first");       // "N" of the first five rows
    QTest::addColumn<QString>("last");        // "N" of row 256

    // Unticking row 2 gives "1,,2,3,4"; with one fewer numbered row, row 256 gets 255.
    QTest::newRow("row 2 unticked") << QStringList{} << QList<int>{1} << "1,,2,3,4"
                                    << "255";
    // "y" ticks, "N" and "" do not, the absent "~" takes the default "Y" and ticks, and " Y" with
    // a blank does not. Three of the 256 rows end unticked, so row 256 gets 253.
    QTest::newRow("loaded texts") << QStringList{"y", "N", "", "~", " Y"} << QList<int>{} << "1,,,2,"
                                  << "253";
    // The click ticks row 1's "N", while row 2's "n" stays unticked.
    QTest::newRow("a loaded N ticked") << QStringList{"N", "n"} << QList<int>{0} << "1,,2,3,4"
                                       << "255";
    // Two clicks on the same box restore the full numbering.
    QTest::newRow("clicked twice") << QStringList{} << QList<int>{2, 2} << "1,2,3,4,5"
                                   << "256";
    // Unticking the last row leaves only that row without a number.
    QTest::newRow("last row unticked") << QStringList{} << QList<int>{255} << "1,2,3,4,5"
                                       << "";
}

void TestSnmpRulesGrid::numbering()
{
    QFETCH(QStringList, enables);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, first);
    QFETCH(QString, last);

    Grids grids;
    QList<SnmpReadRule> rules;
    // Each rule gets its Enable text and community "c"; every other field is absent and takes the
    // window defaults.
    for (const QString &enable : enables)
        rules << parseRule<SnmpReadRule>(enable + "|c", kReadFields);
    loadSnmpReadGrid(grids.read, rules);
    for (int row : clicks) {
        click(grids.read, row, kSnmpReadEnableColumn);
        // The numbers are rebuilt after each click, before they are read.
        Index_Row_Build(grids.read);
    }
    QCOMPARE(numbers(grids.read, 5), first);
    QCOMPARE(grids.read.text(255, 0), last);
    // The other table keeps its numbers.
    QCOMPARE(numbers(grids.write, 5), QString("1,2,3,4,5"));
    QCOMPARE(grids.write.text(255, 0), QString("256"));
}

void TestSnmpRulesGrid::load_data()
{
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("write");
    QTest::addColumn<QStringList>("expectedRead");
    QTest::addColumn<QStringList>("expectedWrite");

    // Absent attributes take the window defaults: Enable "Y" ticked, the flags "N" unticked,
    // Conversion "None", other texts empty. The next row stays in the opening state.
    QTest::newRow("every attribute absent")
        << QStringList{"~|~|~|~|~|~|~|~|~|~|~|~|~|~"} << QStringList{"~|~|~|~|~|~|~|~|~"}
        << QStringList{"Y|||N|N|N|||||||None| [YNNN]", kBlankReadRow}
        << QStringList{"Y|||||||None| [Y]", kBlankWriteRow};
    // The read rule keeps Enable "N" unticked and ticks On_Change "Y". Its absent flags become
    // "N", Conversion becomes "None" and other absent texts become empty, giving [NYNN]. The write
    // rule's absent Enable becomes a ticked "Y".
    QTest::newRow("some attributes absent")
        << QStringList{"N|Public|Int|Y|~|~|~|3|0|8|abc|10.0.0.1|~|~"} << QStringList{"~|Private|~|7|~|~|~|~|x"}
        << QStringList{"N|Public|Int|Y|N|N||3|0|8|abc|10.0.0.1|None| [NYNN]"}
        << QStringList{"Y|Private||7||||None|x [Y]"};
    // Loaded texts are shown and saved unchanged, blanks and letter case included. "y" ticks
    // Enable and On_Timer's "Y" ticks its box, giving [YNNY], while the write rule's "n" leaves
    // Enable unticked.
    QTest::newRow("texts as stored, blanks kept")
        << QStringList{"y| Public |int|||Y|0010| 5 |7|x|De sc|1.2.3.4 |float| notes "}
        << QStringList{"n|a b|STRING|$10| |-1|Z|Float / 10|"}
        << QStringList{"y| Public |int|||Y|0010| 5 |7|x|De sc|1.2.3.4 |float| notes  [YNNY]"}
        << QStringList{"n|a b|STRING|$10| |-1|Z|Float / 10| [N]"};
    // Present but empty attributes get no defaults, so Enable stays empty and unticked.
    QTest::newRow("empty attributes stay empty") << QStringList{"|||||||||||||"} << QStringList{"||||||||"}
                                                 << QStringList{"||||||||||||| [NNNN]"} << QStringList{"|||||||| [N]"};
    // Only "Y" and "y" tick a box. "Y ", "yes", "0" and "YY" are kept as texts with their boxes
    // unticked.
    QTest::newRow("other flag spellings are not ticked")
        << QStringList{"Y |c||yes|N|0|||||||None|"} << QStringList{"YY|c|||||||"}
        << QStringList{"Y |c||yes|N|0|||||||None| [NNNN]"} << QStringList{"YY|c||||||| [N]"};
    // With no rules every row keeps the opening state.
    QTest::newRow("no rules") << QStringList{} << QStringList{} << QStringList{kBlankReadRow}
                              << QStringList{kBlankWriteRow};
}

void TestSnmpRulesGrid::load()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, write);
    QFETCH(QStringList, expectedRead);
    QFETCH(QStringList, expectedWrite);

    Grids grids;
    // Leftovers of an earlier opening are cleared.
    for (int row : {0, 1, 200}) {
        grids.read.setText(row, kSnmpReadTimeColumn, "old");
        grids.read.setChecked(row, kSnmpReadOnChangeColumn, true);
        grids.write.setText(row, kSnmpWriteMnemonicColumn, "old");
        grids.write.setChecked(row, kSnmpWriteEnableColumn, false);
    }
    loadSnmpReadGrid(grids.read, readRules(read));
    loadSnmpWriteGrid(grids.write, writeRules(write));

    for (int r = 0; r < expectedRead.size(); ++r)
        QCOMPARE(describeRow(grids.read, r), expectedRead.at(r));
    for (int r = 0; r < expectedWrite.size(); ++r)
        QCOMPARE(describeRow(grids.write, r), expectedWrite.at(r));
    // Row 200 lies beyond the loaded rules and is back in the opening state.
    QCOMPARE(describeRow(grids.read, 200), kBlankReadRow);
    QCOMPARE(describeRow(grids.write, 200), kBlankWriteRow);
    QCOMPARE(describeRow(grids.read, 255), kBlankReadRow);
}

// 260 rules per table; only the first 256 fit into the grid.
void TestSnmpRulesGrid::loadIgnoresRowsBeyond256()
{
    QStringList read;
    QStringList write;
    for (int r = 1; r <= 260; ++r) {
        read << QString("N|r%1").arg(r);
        write << QString("Y|w%1").arg(r);
    }
    Grids grids;
    loadSnmpReadGrid(grids.read, readRules(read));
    loadSnmpWriteGrid(grids.write, writeRules(write));
    // The last row holds rule 256, so rules 257 to 260 are dropped.
    QCOMPARE(grids.read.text(255, kSnmpReadCommunityColumn), QString("r256"));
    QCOMPARE(grids.write.text(255, kSnmpWriteCommunityColumn), QString("w256"));
    // Every read rule has Enable "N", so the read grid numbers no row and row 256 shows an empty
    // number. The write rules have "Y", so the write grid's row 256 is numbered 256.
    QCOMPARE(grids.read.text(255, 0), QString());
    QCOMPARE(grids.write.text(255, 0), QString("256"));
    // Every community is filled, so the used part spans all 256 rows.
    QCOMPARE(snmpReadGridRules(grids.read).size(), 256);
}

// The rows follow one pattern. While a box shows what its loaded text means, that text is saved
// unchanged; once the box differs, "Y" or "N" is saved. An absent attribute loads as "N".
void TestSnmpRulesGrid::checkBoxText_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("ticked");

    QTest::newRow("empty, never clicked") << "" << 0 << "" << false;
    QTest::newRow("empty, ticked") << "" << 1 << "Y" << true;
    QTest::newRow("empty, ticked and unticked") << "" << 2 << "" << false;
    QTest::newRow("N, ticked") << "N" << 1 << "Y" << true;
    QTest::newRow("y, never clicked") << "y" << 0 << "y" << true;
    QTest::newRow("y, unticked") << "y" << 1 << "N" << false;
    QTest::newRow("Y, unticked and ticked") << "Y" << 2 << "Y" << true;
    // "yes" means unticked, the box is unticked, so "yes" itself is saved.
    QTest::newRow("other text, never clicked") << "yes" << 0 << "yes" << false;
    QTest::newRow("other text, ticked") << "yes" << 1 << "Y" << true;
    QTest::newRow("absent, never clicked") << "~" << 0 << "N" << false;
}

void TestSnmpRulesGrid::checkBoxText()
{
    QFETCH(QString, loaded);
    QFETCH(int, clicks);
    QFETCH(QString, saved);
    QFETCH(bool, ticked);

    Grids grids;
    // Only On_Change varies; the other fields come from kGoodRead.
    const QString rule = with(kGoodRead, kSnmpReadOnChangeColumn, loaded);
    loadSnmpReadGrid(grids.read, readRules({rule}));
    for (int k = 0; k < clicks; ++k)
        click(grids.read, 0, kSnmpReadOnChangeColumn);
    QCOMPARE(grids.read.isChecked(0, kSnmpReadOnChangeColumn), ticked);
    QCOMPARE(snmpReadGridRules(grids.read).value(0).onChange, saved);
    // On_Command is never clicked and keeps its loaded "N".
    QCOMPARE(snmpReadGridRules(grids.read).value(0).onCommand, QString("N"));
}

void TestSnmpRulesGrid::rowRoutinesKeepTheFlagsMeaning()
{
    TempProgramFolder folder;
    // RecordingPrompt collects the messages that would be shown; the row routines must show none.
    RecordingPrompt prompt;
    Grids grids;
    // Row 1 has Enable "N" and a lowercase On_Timer "y", row 2 Enable "y" and On_Command "N".
    // These show whether flag texts keep their meaning when rows move.
    loadSnmpReadGrid(grids.read, readRules({"N|a|Int|||y|5|0|0|8|||None|", "y|b|String|Y|N||||0|1|||None|"}));

    // A row inserted above is a blank rule: Enable "Y", the flags empty.
    Grid_Insert_Row(0, grids.read, true);
    // The inserted row has an empty community, and the used part ends at the first blank
    // community, so no rule counts until it is filled.
    QCOMPARE(describeRules(snmpReadGridRules(grids.read)), QStringList());
    // With a community in row 1 all three rules count. The inserted rule reads "Y" with empty
    // flags, and the loaded ones keep their texts below it.
    grids.read.setText(0, kSnmpReadCommunityColumn, "n");
    QCOMPARE(describeRules(snmpReadGridRules(grids.read)),
             (QStringList{"Y|n||||||||||||", "N|a|Int|||y|5|0|0|8|||None|", "y|b|String|Y|N||||0|1|||None|"}));

    // Row 1 deleted: the rows below keep their texts, the emptied last row has no Enable.
    Grid_Delete_Row(0, grids.read, false, false);
    // Deleting row 1 shifts the loaded rules up with their texts unchanged.
    QCOMPARE(describeRules(snmpReadGridRules(grids.read)),
             (QStringList{"N|a|Int|||y|5|0|0|8|||None|", "y|b|String|Y|N||||0|1|||None|"}));
    // The row that comes in at the bottom has an empty Enable and an unticked box, not the opening
    // "Y".
    QCOMPARE(describeRow(grids.read, 255), QString("||||||||||||| [NNNN]"));

    // Pasted boxes show what the copied ones showed.
    Grid_Copy_Row(grids.read, 1);
    // Pastes model row 1, the rule loaded with "y" and "N", into row 6.
    QVERIFY(Grid_Paste_Row(grids.read, 5, true, QList<bool>()));
    // Ticked boxes paste as "Y" and unticked ones as empty. "y" becomes "Y" and On_Command's "N"
    // becomes empty, while the ticks [YYNN] match the copied row.
    QCOMPARE(describeRow(grids.read, 5), QString("Y|b|String|Y|||||0|1|||None| [YYNN]"));
    QVERIFY(prompt.messages.isEmpty());
}

void TestSnmpRulesGrid::usedPart_data()
{
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("write");
    QTest::addColumn<QStringList>("expectedRead");
    QTest::addColumn<QStringList>("expectedWrite");

    QTest::newRow("nothing entered") << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    // The used part ends before the first row whose community is empty or whitespace only. Filled
    // rows after it are dropped.
    QTest::newRow("stops at the first blank community")
        << QStringList{"Y|one|Int|N|N|N||1|0|8|||None|", "Y|  |Int|N|N|N||2|0|8|||None|",
                       "Y|three|Int|N|N|N||3|0|8|||None|"}
        << QStringList{"N|w1||||||None|", "Y|\t||||||None|", "Y|w3||||||None|"}
        << QStringList{"Y|one|Int|N|N|N||1|0|8|||None|"} << QStringList{"N|w1||||||None|"};
    // Everything before that row is returned with its texts unchanged, whatever its Enable or
    // validity.
    QTest::newRow("disabled and invalid rules kept, texts untouched")
        << QStringList{"N| c |  |x|||-5| 7 |||A b|300.1.1.1| |  note  ", "n|Public||||||||||||"}
        << QStringList{"|Private|int| | | |  |float /  10|"}
        << QStringList{"N| c |  |x|||-5| 7 |||A b|300.1.1.1| |  note  ", "n|Public||||||||||||"}
        << QStringList{"|Private|int| | | |  |float /  10|"};
}

void TestSnmpRulesGrid::usedPart()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, write);
    QFETCH(QStringList, expectedRead);
    QFETCH(QStringList, expectedWrite);

    Grids grids;
    loadSnmpReadGrid(grids.read, readRules(read));
    loadSnmpWriteGrid(grids.write, writeRules(write));
    QCOMPARE(describeRules(snmpReadGridRules(grids.read)), expectedRead);
    QCOMPARE(describeRules(snmpWriteGridRules(grids.write)), expectedWrite);
}

// Loading a grid and reading it back keeps every text: blanks, letter case, markup, a non-ASCII
// letter and an empty Enable.
void TestSnmpRulesGrid::roundTripKeepsTexts()
{
    const QStringList read{
        "Y|Public|Int|||Y|1000|0|0|8|temp|192.168.1.125|None|",
        "N|Private|String|Y|N||  |1439|0|16|name|  10.0.0.1  |Float * 10|free text",
        "y|c1|iNt|n|y|N|$3E8|12|7|1|Größe|1.2.3.4.5|float / 100|a<&>\"'",
        "|x||||||||||||",
    };
    const QStringList write{
        "Y|Public|Int|0|0|8|out1|None|",
        "|Private| String |  5|0|16|| |note",
        "n|w|int|7|3|64|Zz|Float / 10|m",
    };
    Grids grids;
    loadSnmpReadGrid(grids.read, readRules(read));
    loadSnmpWriteGrid(grids.write, writeRules(write));
    QCOMPARE(describeRules(snmpReadGridRules(grids.read)), read);
    QCOMPARE(describeRules(snmpWriteGridRules(grids.write)), write);
    // The rules read back also equal the parsed ones field for field.
    QVERIFY(snmpReadGridRules(grids.read) == readRules(read));
    QVERIFY(snmpWriteGridRules(grids.write) == writeRules(write));
}

// Check type 0 is the community rule: ASCII letters and digits only, empty allowed. Check type 1
// is the description rule: the same characters, and a non-empty text must begin with a lowercase
// letter.
void TestSnmpRulesGrid::characterRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("checkType");
    QTest::addColumn<bool>("fails");

    QTest::newRow("empty, community") << "" << 0 << false;
    QTest::newRow("empty, description") << "" << 1 << false;
    QTest::newRow("Public, community") << "Public" << 0 << false;
    QTest::newRow("Public, description") << "Public" << 1 << true;
    QTest::newRow("digit first, community") << "1abc" << 0 << false;
    QTest::newRow("digit first, description") << "1abc" << 1 << true;
    QTest::newRow("lowercase then digits") << "temp123" << 1 << false;
    QTest::newRow("mixed case after the first") << "aZ9" << 1 << false;
    QTest::newRow("one letter") << "z" << 1 << false;
    QTest::newRow("blank inside") << "ab c" << 0 << true;
    QTest::newRow("leading blank") << " abc" << 0 << true;
    QTest::newRow("trailing blank") << "abc " << 1 << true;
    QTest::newRow("underscore") << "ab_c" << 0 << true;
    QTest::newRow("hyphen") << "a-b" << 1 << true;
    QTest::newRow("accented letter") << "abé" << 0 << true;
    QTest::newRow("accented first letter") << "éa" << 1 << true;
    // The ends of the three ranges, 0, 9, A, Z, a and z, all pass.
    QTest::newRow("edges of the ranges") << "09AZaz" << 0 << false;
    QTest::newRow("neighbours of the ranges") << "a@" << 0 << true;
    // In ASCII '@' lies just below 'A', '[' just above 'Z', '`' just below 'a', '{' just above
    // 'z', '/' just below '0' and ':' just above '9'; each one fails.
    QTest::newRow("neighbours of the ranges 2") << "a[`{/:" << 0 << true;
}

void TestSnmpRulesGrid::characterRule()
{
    QFETCH(QString, text);
    QFETCH(int, checkType);
    QFETCH(bool, fails);
    // True means the text breaks the rule.
    QCOMPARE(Check_Error_CommName_Desc(text, checkType), fails);
}

// Table, row and column name the failing cell. Row 0, column 0 and an empty message mean every
// check passed.
void TestSnmpRulesGrid::check_data()
{
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("write");
    QTest::addColumn<QString>("table"); // "read", "write", or empty when everything passes
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    const QString r = kGoodRead;
    const QString w = kGoodWrite;
    // The second rule of each table needs a description of its own.
    const QString r2 = with(r, kSnmpReadDescriptionColumn, "temp2");
    const QString w2 = with(w, kSnmpWriteDescriptionColumn, "set2");

    QTest::newRow("good rules") << QStringList{r, r2} << QStringList{w, w2} << "" << 0 << 0 << "";
    QTest::newRow("nothing entered") << QStringList{} << QStringList{} << "" << 0 << 0 << "";

    // The read checks, each reached with the earlier ones passing.
    QTest::newRow("read community")
        << QStringList{r, with(r2, kSnmpReadCommunityColumn, "Pub lic")} << QStringList{} << "read" << 2
        << int(kSnmpReadCommunityColumn)
        << "Error row 2!! [SNMP Read] Community Name is not correct (allowed characters are \"a\"..\"z\", "
           "\"A\"..\"Z\" and \"0\"..\"9\")";
    // A type of a single blank counts as not selected; the third rule also gets its own
    // description, "t3".
    QTest::newRow("read type") << QStringList{r, r2,
                                              with(r, {{kSnmpReadTypeColumn, " "}, {kSnmpReadDescriptionColumn, "t3"}})}
                               << QStringList{} << "read" << 3 << int(kSnmpReadTypeColumn)
                               << "Error row 3!! [SNMP Read] Type must be selected";
    // With On_Timer ticked, Time must lie from 1 to 1000000000.
    QTest::newRow("read time 0 on timer")
        << QStringList{with(r, {{kSnmpReadOnTimerColumn, "Y"}, {kSnmpReadTimeColumn, "0"}})} << QStringList{} << "read"
        << 1 << int(kSnmpReadTimeColumn) << "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms";
    // Lowercase "y" counts as ticked, so the empty Time fails.
    QTest::newRow("read time blank on timer y")
        << QStringList{with(r, {{kSnmpReadOnTimerColumn, "y"}, {kSnmpReadTimeColumn, ""}})} << QStringList{} << "read"
        << 1 << int(kSnmpReadTimeColumn) << "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms";
    QTest::newRow("read time above on timer")
        << QStringList{with(r, {{kSnmpReadOnTimerColumn, "Y"}, {kSnmpReadTimeColumn, "1000000001"}})} << QStringList{}
        << "read" << 1 << int(kSnmpReadTimeColumn)
        << "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms";
    // Time is not trimmed, so "100 " fails, unlike the IP address further down.
    QTest::newRow("read time with trailing blank on timer")
        << QStringList{with(r, {{kSnmpReadOnTimerColumn, "Y"}, {kSnmpReadTimeColumn, "100 "}})} << QStringList{}
        << "read" << 1 << int(kSnmpReadTimeColumn)
        << "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms";
    QTest::newRow("read time limits on timer")
        << QStringList{with(r, {{kSnmpReadOnTimerColumn, "Y"}, {kSnmpReadTimeColumn, "1"}}),
                       with(r2, {{kSnmpReadOnTimerColumn, "Y"}, {kSnmpReadTimeColumn, "1000000000"}})}
        << QStringList{} << "" << 0 << 0 << "";
    // Without On_Timer ticked, Time is not checked, not even "x". On_Timer "N" and "" both count
    // as unticked.
    QTest::newRow("read time 0 without timer")
        << QStringList{with(r, {{kSnmpReadOnTimerColumn, "N"}, {kSnmpReadTimeColumn, "0"}}),
                       with(r2, {{kSnmpReadOnTimerColumn, ""}, {kSnmpReadTimeColumn, "x"}})}
        << QStringList{} << "" << 0 << 0 << "";
    QTest::newRow("read position") << QStringList{with(r, kSnmpReadPositionColumn, "")} << QStringList{} << "read" << 1
                                   << int(kSnmpReadPositionColumn)
                                   << "Error row 1!! [SNMP Read] Position must be selected";
    // Whitespace only counts as not selected.
    QTest::newRow("read start bit") << QStringList{with(r, kSnmpReadBitColumn, "  ")} << QStringList{} << "read" << 1
                                    << int(kSnmpReadBitColumn)
                                    << "Error row 1!! [SNMP Read] Start Bit must be selected";
    // With type String the Start Bit must be 0. This is checked before the size, so the size 99 is
    // never reported.
    QTest::newRow("read string start bit before size")
        << QStringList{with(
               r, {{kSnmpReadTypeColumn, "String"}, {kSnmpReadBitColumn, "3"}, {kSnmpReadNumBitsColumn, "99"}})}
        << QStringList{} << "read" << 1 << int(kSnmpReadBitColumn)
        << "Error row 1!! [SNMP Read] Start Bit must be 0 if Type is String";
    // An integer takes 1 to 64 bits from any start bit, so Start Bit 3 passes and 65 bits fail.
    QTest::newRow("read integer size") << QStringList{with(r,
                                                           {{kSnmpReadBitColumn, "3"}, {kSnmpReadNumBitsColumn, "65"}})}
                                       << QStringList{} << "read" << 1 << int(kSnmpReadNumBitsColumn)
                                       << "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits";
    QTest::newRow("read integer size 0") << QStringList{with(r, kSnmpReadNumBitsColumn, "0")} << QStringList{} << "read"
                                         << 1 << int(kSnmpReadNumBitsColumn)
                                         << "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits";
    // " 0 " passes as Start Bit 0 for a string, so the size 17 is what fails, 16 bytes being the
    // most.
    QTest::newRow("read string size") << QStringList{with(r, {{kSnmpReadTypeColumn, "String"},
                                                              {kSnmpReadBitColumn, " 0 "},
                                                              {kSnmpReadNumBitsColumn, "17"}})}
                                      << QStringList{} << "read" << 1 << int(kSnmpReadNumBitsColumn)
                                      << "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes";
    // Sizes at the limits pass: 64 bits, 1 bit, 1 byte, and "$10" as a string size.
    QTest::newRow("read size limits")
        << QStringList{with(r, kSnmpReadNumBitsColumn, "64"),
                       with(r2, {{kSnmpReadTypeColumn, "String"}, {kSnmpReadNumBitsColumn, "$10"}}),
                       with(r, {{kSnmpReadTypeColumn, "String"},
                                {kSnmpReadNumBitsColumn, "1"},
                                {kSnmpReadDescriptionColumn, "t3"}}),
                       with(r, {{kSnmpReadNumBitsColumn, "1"}, {kSnmpReadDescriptionColumn, "t4"}})}
        << QStringList{} << "" << 0 << 0 << "";
    QTest::newRow("read description uppercase first")
        << QStringList{with(r, kSnmpReadDescriptionColumn, "Temp")} << QStringList{} << "read" << 1
        << int(kSnmpReadDescriptionColumn)
        << "Error row 1!! [SNMP Read] Description is not correct (allowed characters are \"a\"..\"z\", "
           "\"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be lowercase";
    // A digit first fails like an uppercase letter first.
    QTest::newRow("read description digit first")
        << QStringList{with(r, kSnmpReadDescriptionColumn, "1temp")} << QStringList{} << "read" << 1
        << int(kSnmpReadDescriptionColumn)
        << "Error row 1!! [SNMP Read] Description is not correct (allowed characters are \"a\"..\"z\", "
           "\"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be lowercase";
    // An address of three parts fails.
    QTest::newRow("read ip address")
        << QStringList{with(r, kSnmpReadIpAddressColumn, "192.168.1")} << QStringList{} << "read" << 1
        << int(kSnmpReadIpAddressColumn)
        << "Error row 1!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
    // A part above 255 fails.
    QTest::newRow("read ip address part above 255")
        << QStringList{with(r, kSnmpReadIpAddressColumn, "192.168.1.256")} << QStringList{} << "read" << 1
        << int(kSnmpReadIpAddressColumn)
        << "Error row 1!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
    // Blanks around each part of the address are accepted.
    QTest::newRow("read ip address with blanks accepted")
        << QStringList{with(r, kSnmpReadIpAddressColumn, " 192 . 168 .1. 125 ")} << QStringList{} << "" << 0 << 0 << "";
    QTest::newRow("read conversion") << QStringList{with(r, kSnmpReadConversionColumn, " ")} << QStringList{} << "read"
                                     << 1 << int(kSnmpReadConversionColumn)
                                     << "Error row 1!! [SNMP Read] Conversion must be selected";

    // The first failing check of a row is the one shown.
    QTest::newRow("read community before type")
        << QStringList{with(r, {{kSnmpReadCommunityColumn, "a-b"}, {kSnmpReadTypeColumn, ""}})} << QStringList{}
        << "read" << 1 << int(kSnmpReadCommunityColumn)
        << "Error row 1!! [SNMP Read] Community Name is not correct (allowed characters are \"a\"..\"z\", "
           "\"A\"..\"Z\" and \"0\"..\"9\")";
    // Type is checked before Position, so only the Type error shows.
    QTest::newRow("read type before position")
        << QStringList{with(r, {{kSnmpReadTypeColumn, ""}, {kSnmpReadPositionColumn, ""}})} << QStringList{} << "read"
        << 1 << int(kSnmpReadTypeColumn) << "Error row 1!! [SNMP Read] Type must be selected";
    // Description is checked before the IP address.
    QTest::newRow("read description before ip address")
        << QStringList{with(r, {{kSnmpReadDescriptionColumn, "A"}, {kSnmpReadIpAddressColumn, ""}})} << QStringList{}
        << "read" << 1 << int(kSnmpReadDescriptionColumn)
        << "Error row 1!! [SNMP Read] Description is not correct (allowed characters are \"a\"..\"z\", "
           "\"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be lowercase";

    // Which rows are checked.
    QTest::newRow("disabled rules are not checked")
        << QStringList{"N|Public|||||0|||||||", "|Private|||||||||||||", "n|c||||Y|0||||Bad|x|"}
        << QStringList{"N|Public||||||||", "Yes|Private||||||||"} << "" << 0 << 0 << "";
    // Rows after the first blank community are not checked, even with an empty type or position.
    QTest::newRow("rows below a blank community are not checked")
        << QStringList{r, with(r, kSnmpReadCommunityColumn, " "), with(r, kSnmpReadTypeColumn, "")}
        << QStringList{w, with(w, kSnmpWriteCommunityColumn, ""), with(w, kSnmpWritePositionColumn, "")} << "" << 0 << 0
        << "";
    // The row in the message is the grid row. Row 1 is disabled, so the failing rule is reported
    // as row 2 although its number column shows 1.
    QTest::newRow("row number is the grid row")
        << QStringList{"N|a||||||||||||", with(r, kSnmpReadConversionColumn, "")} << QStringList{} << "read" << 2
        << int(kSnmpReadConversionColumn) << "Error row 2!! [SNMP Read] Conversion must be selected";
    // The read table is checked completely before the write table, so the write rule's empty type
    // is not reported.
    QTest::newRow("read table before write table")
        << QStringList{r, with(r2, kSnmpReadPositionColumn, "")} << QStringList{with(w, kSnmpWriteTypeColumn, "")}
        << "read" << 2 << int(kSnmpReadPositionColumn) << "Error row 2!! [SNMP Read] Position must be selected";

    // The write checks.
    QTest::newRow("write community")
        << QStringList{r} << QStringList{w, with(w2, kSnmpWriteCommunityColumn, "Priv.")} << "write" << 2
        << int(kSnmpWriteCommunityColumn)
        << "Error row 2!! [SNMP Write] Community Name is not correct (allowed characters are \"a\"..\"z\", "
           "\"A\"..\"Z\" and \"0\"..\"9\")";
    QTest::newRow("write type") << QStringList{} << QStringList{with(w, kSnmpWriteTypeColumn, "")} << "write" << 1
                                << int(kSnmpWriteTypeColumn) << "Error row 1!! [SNMP Write] Type must be selected";
    QTest::newRow("write position") << QStringList{} << QStringList{with(w, kSnmpWritePositionColumn, " ")} << "write"
                                    << 1 << int(kSnmpWritePositionColumn)
                                    << "Error row 1!! [SNMP Write] Position must be selected";
    QTest::newRow("write start bit") << QStringList{} << QStringList{with(w, kSnmpWriteBitColumn, "")} << "write" << 1
                                     << int(kSnmpWriteBitColumn)
                                     << "Error row 1!! [SNMP Write] Start Bit must be selected";
    // The String start-bit rule holds in the write table too and is checked before the size of 0.
    QTest::newRow("write string start bit before size")
        << QStringList{} << QStringList{with(w, {{kSnmpWriteBitColumn, "1"}, {kSnmpWriteNumBitsColumn, "0"}})}
        << "write" << 1 << int(kSnmpWriteBitColumn)
        << "Error row 1!! [SNMP Write] Start Bit must be 0 if Type is String";
    // An integer write rule may start at bit 7, but a size of -1 is out of range.
    QTest::newRow("write integer size") << QStringList{}
                                        << QStringList{with(w, {{kSnmpWriteTypeColumn, "Int"},
                                                                {kSnmpWriteBitColumn, "7"},
                                                                {kSnmpWriteNumBitsColumn, "-1"}})}
                                        << "write" << 1 << int(kSnmpWriteNumBitsColumn)
                                        << "Error row 1!! [SNMP Write] Num Bits/Bytes must be between 1 and 64 bits";
    // An empty size for a string gets the bytes message.
    QTest::newRow("write string size") << QStringList{} << QStringList{with(w, kSnmpWriteNumBitsColumn, "")} << "write"
                                       << 1 << int(kSnmpWriteNumBitsColumn)
                                       << "Error row 1!! [SNMP Write] Num Bits/Bytes must be between 1 and 16 bytes";
    // A blank inside the description fails.
    QTest::newRow("write description")
        << QStringList{} << QStringList{with(w, kSnmpWriteDescriptionColumn, "set 1")} << "write" << 1
        << int(kSnmpWriteDescriptionColumn)
        << "Error row 1!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", "
           "\"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be lowercase";
    QTest::newRow("write conversion") << QStringList{} << QStringList{w, with(w2, kSnmpWriteConversionColumn, "")}
                                      << "write" << 2 << int(kSnmpWriteConversionColumn)
                                      << "Error row 2!! [SNMP Write] Conversion must be selected";

    // Descriptions all different, across both tables, after every row check.
    const QString same = "Error!! The Descriptions must be all differents";
    // Two enabled rules with empty descriptions count as the same, and the error points at the
    // later one, read row 2.
    QTest::newRow("two empty descriptions")
        << QStringList{with(r, kSnmpReadDescriptionColumn, ""), with(r2, kSnmpReadDescriptionColumn, "")}
        << QStringList{} << "read" << 2 << int(kSnmpReadDescriptionColumn) << same;
    // A single empty description clashes with nothing and passes.
    QTest::newRow("one empty description")
        << QStringList{with(r, kSnmpReadDescriptionColumn, ""), r2} << QStringList{w} << "" << 0 << 0 << "";
    // The comparison spans both tables, and the later rule of the pair, write row 2, is reported.
    QTest::newRow("same description in both tables")
        << QStringList{r, r2} << QStringList{w, with(w2, kSnmpWriteDescriptionColumn, "temp2")} << "write" << 2
        << int(kSnmpWriteDescriptionColumn) << same;
    // Descriptions compare with case, so "temp1", "tEMP1" and "temP1" all differ.
    QTest::newRow("descriptions differing in case")
        << QStringList{r, with(r2, kSnmpReadDescriptionColumn, "tEMP1")}
        << QStringList{with(w, kSnmpWriteDescriptionColumn, "temP1")} << "" << 0 << 0 << "";
    // Read rows hold temp1, temp2, temp3 and temp2, and the write row holds temp1. The pair whose
    // first rule comes first wins: read row 1 with write row 1. The error therefore points at
    // write row 1, not at read row 4.
    QTest::newRow("first pair by its first rule") << QStringList{r, r2, with(r, kSnmpReadDescriptionColumn, "temp3"),
                                                                 with(r, kSnmpReadDescriptionColumn, "temp2")}
                                                  << QStringList{with(w, kSnmpWriteDescriptionColumn, "temp1")}
                                                  << "write" << 1 << int(kSnmpWriteDescriptionColumn) << same;
    // Disabled rules are left out of the comparison: read row 2 with "N" and write row 1 with an
    // empty Enable. Only read row 1 and write row 2 clash.
    QTest::newRow("disabled rule's description not compared")
        << QStringList{r, with(r, kSnmpReadEnableColumn, "N")}
        << QStringList{with(w, kSnmpWriteEnableColumn, ""), with(w, kSnmpWriteDescriptionColumn, "temp1")} << "write"
        << 2 << int(kSnmpWriteDescriptionColumn) << same;
    // The two identical read rules would clash, but the write row's empty type is reported first.
    // Every row check in both tables runs before descriptions are compared.
    QTest::newRow("row checks before descriptions")
        << QStringList{r, r} << QStringList{with(w, kSnmpWriteTypeColumn, "")} << "write" << 1
        << int(kSnmpWriteTypeColumn) << "Error row 1!! [SNMP Write] Type must be selected";
}

void TestSnmpRulesGrid::check()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, write);
    QFETCH(QString, table);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, message);

    TempProgramFolder folder;
    Grids grids;
    loadSnmpReadGrid(grids.read, readRules(read));
    loadSnmpWriteGrid(grids.write, writeRules(write));
    // Gives the first failure in check order, or a passing result.
    const SnmpCheckResult result = Controllo_dati(grids.read, grids.write);
    QCOMPARE(result.message, message);
    QCOMPARE(result.row, row);
    QCOMPARE(result.column, column);
    // ok() is true exactly when no row is reported.
    QCOMPARE(result.ok(), row == 0);
    // The table is compared only for failing cases.
    if (!table.isEmpty())
        QCOMPARE(result.table, table == QLatin1String("read") ? SnmpTable::Read : SnmpTable::Write);
}

// The type text decides integer or string: "int" in any letter case and nothing longer counts as
// integer.
void TestSnmpRulesGrid::typeLetterCase_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("integer");

    QTest::newRow("Int") << "Int" << true;
    QTest::newRow("int") << "int" << true;
    QTest::newRow("INT") << "INT" << true;
    QTest::newRow("iNt") << "iNt" << true;
    QTest::newRow("String") << "String" << false;
    QTest::newRow("sTRING") << "sTRING" << false;
    QTest::newRow("Integer") << "Integer" << false;
    QTest::newRow("Int with a trailing blank") << "Int " << false;
    QTest::newRow("other text") << "Float" << false;
}

void TestSnmpRulesGrid::typeLetterCase()
{
    QFETCH(QString, type);
    QFETCH(bool, integer);

    TempProgramFolder folder;
    Grids grids;
    // Start Bit 3 and 64 bits suit an integer only; a string refuses the Start Bit.
    const QString read =
        with(kGoodRead, {{kSnmpReadTypeColumn, type}, {kSnmpReadBitColumn, "3"}, {kSnmpReadNumBitsColumn, "64"}});
    // The same combination in the write table, so both tables apply the same type rule.
    const QString write =
        with(kGoodWrite, {{kSnmpWriteTypeColumn, type}, {kSnmpWriteBitColumn, "3"}, {kSnmpWriteNumBitsColumn, "64"}});
    loadSnmpReadGrid(grids.read, readRules({read}));
    loadSnmpWriteGrid(grids.write, writeRules({write}));
    // The read table is checked first, so only its error can show here.
    QCOMPARE(Controllo_dati(grids.read, grids.write).message,
             integer ? QString() : QString("Error row 1!! [SNMP Read] Start Bit must be 0 if Type is String"));
    // Loading an empty list clears the read table, so the write rule is checked on its own.
    loadSnmpReadGrid(grids.read, {});
    QCOMPARE(Controllo_dati(grids.read, grids.write).message,
             integer ? QString() : QString("Error row 1!! [SNMP Write] Start Bit must be 0 if Type is String"));
}

void TestSnmpRulesGrid::checkFollowsClicks()
{
    TempProgramFolder folder;
    Grids grids;
    // On_Timer is empty and Time is 0, so the first rule passes while its box is unticked.
    const QString timed = with(kGoodRead, {{kSnmpReadOnTimerColumn, ""}, {kSnmpReadTimeColumn, "0"}});
    // The second rule is enabled with community "b" but has no type.
    loadSnmpReadGrid(grids.read, readRules({timed, "Y|b|||||||||||None|"}));
    loadSnmpWriteGrid(grids.write, {});

    // The second rule is invalid until its Enable box is unticked.
    QCOMPARE(Controllo_dati(grids.read, grids.write).message,
             QString("Error row 2!! [SNMP Read] Type must be selected"));
    // Unticking Enable disables the rule, so it is no longer checked.
    click(grids.read, 1, kSnmpReadEnableColumn);
    QVERIFY(Controllo_dati(grids.read, grids.write).ok());

    // On Timer ticked by a click asks for a Time; unticked again it does not.
    click(grids.read, 0, kSnmpReadOnTimerColumn);
    const SnmpCheckResult result = Controllo_dati(grids.read, grids.write);
    // The error points at the Time column, not at the box that was clicked.
    QCOMPARE(result.message, QString("Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms"));
    QCOMPARE(result.column, int(kSnmpReadTimeColumn));
    click(grids.read, 0, kSnmpReadOnTimerColumn);
    QVERIFY(Controllo_dati(grids.read, grids.write).ok());
    // Unticked again, the box matches its loaded empty text, so that text is saved rather than
    // "N".
    QCOMPARE(snmpReadGridRules(grids.read).value(0).onTimer, QString());
}

QTEST_MAIN(TestSnmpRulesGrid)
#include "tst_snmp_rules_grid.moc"
