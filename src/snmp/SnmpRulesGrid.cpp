/*
 * Moves SNMP rules between rule lists and the two grid models, and checks them. The load functions
 * reset every row, fill rows from the rules through withWindowDefaults, then renumber. The
 * gridRules functions read back the rows above the first blank Community Name through
 * snmpCellText, which reconciles each check box's loaded text with its tick. snmpCheckFailures
 * runs the per-rule checks on enabled rules, then compares descriptions, and Controllo_dati keeps
 * only its first failure. Index_Row_Build must run after any change to Enable, so that column 0
 * numbers exactly the enabled rows.
 */
#include "snmp/SnmpRulesGrid.h"

#include "common/Workspace.h"
#include "language/StringTable.h"
#include "text/AsciiText.h"
#include "text/IntegerText.h"

namespace {

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

// Enable sits in column 1 of both grids, so one constant serves the read and write grids.
constexpr int kEnableColumn = 1;
// Upper bound for Time, checked only when On Timer is ticked.
constexpr int kMaxTimerMs = 1000000000;
constexpr int kMaxIntegerBits = 64;
constexpr int kMaxStringBytes = 16;

bool isBlank(const QString &text)
{
    // Blank means empty once the characters trimControl strips from the ends are gone.
    return trimControl(text).isEmpty();
}

bool inRange(const QString &text, int low, int high)
{
    // integerTextOr gives -1 for a non-number, which lies below every low bound used here.
    // Example: "abc" fails 1..64, and so does "0".
    const qint32 value = integerTextOr(text, -1);
    return value >= low && value <= high;
}

void setCellText(GridRow &row, int column, const QString &text)
{
    // Sets the text only. The cell's checked state is left as it was.
    row[column].text = text;
}

// A check box cell shows the tick its text means.
void setCheckCellText(GridRow &row, int column, const QString &text)
{
    row[column].text = text;
    row[column].checked = snmpYes(text);
}

void resetRow(GridRow &row, int rowIndex)
{
    // Example: rowIndex 0 gets "1". Every other cell is emptied, then Enable becomes "Y" and
    // ticked.
    row[0].text = QString::number(rowIndex + 1);
    for (int column = 1; column < row.size(); ++column)
        row[column] = GridCell();
    setCheckCellText(row, kEnableColumn, kYes);
}

QList<GridRow> resetRows(const GridModel &grid)
{
    // Works on a copy, so the grid receives all reset rows in one replaceAllRows.
    QList<GridRow> rows = grid.allRows();
    for (int r = 0; r < rows.size(); ++r)
        resetRow(rows[r], r);
    return rows;
}

// Rows above the first one whose Community Name is blank.
int usedRowCount(const GridModel &grid, int communityColumn)
{
    int count = 0;
    // Counting stops at the first blank Community Name, so filled rows below a gap are not counted
    // as used.
    while (count < grid.rowCount() && !isBlank(grid.text(count, communityColumn)))
        ++count;
    return count;
}

SnmpCheckResult rowFailure(SnmpTable table, int row, int column, int entry)
{
    // The message is entry 3960, the row number and the given entry, run together.
    return {table, row, column, lng(3960) + QString::number(row) + lng(entry)};
}

// A description gathered by the check, with the cell it came from.
struct CheckedDescription
{
    QString text;
    SnmpTable table;
    int row;
    int column;
};

// The checks of one enabled read rule, in their order, each cell with its first failure; row is its grid
// row number. A description that passes its own check joins the descriptions compared afterwards.
void checkReadRule(const SnmpReadRule &rule, int row, QList<SnmpCheckResult> &failures,
                   QList<CheckedDescription> &descriptions)
{
    const SnmpTable t = SnmpTable::Read;
    const auto fail = [&](int column, int entry) { failures.append(rowFailure(t, row, column, entry)); };
    // Used rows always have a non-blank Community Name, so only the character rule (checkType 0)
    // can fail here.
    if (Check_Error_CommName_Desc(rule.communityName, 0))
        fail(kSnmpReadCommunityColumn, 3976);
    if (isBlank(rule.type))
        fail(kSnmpReadTypeColumn, 3961);
    // Time is checked only when On Timer says "Y". Otherwise any Time text passes.
    if (snmpYes(rule.onTimer) && !inRange(rule.time, 1, kMaxTimerMs))
        fail(kSnmpReadTimeColumn, 3962);
    if (isBlank(rule.position))
        fail(kSnmpReadPositionColumn, 3963);
    // A blank or unknown Type counts as string, so after the blank-type failure the string rules
    // for Bit and Num Bits still run.
    const bool integer = snmpIntegerType(rule.type);
    if (isBlank(rule.bit))
        fail(kSnmpReadBitColumn, 3964);
    else if (!integer && trimControl(rule.bit) != QLatin1String("0"))
        fail(kSnmpReadBitColumn, 3965);
    // Example: Int with Num Bits "65" fails with 3966. String with "17" fails with 3967, and "16"
    // passes.
    if (integer && !inRange(rule.numBits, 1, kMaxIntegerBits))
        fail(kSnmpReadNumBitsColumn, 3966);
    if (!integer && !inRange(rule.numBits, 1, kMaxStringBytes))
        fail(kSnmpReadNumBitsColumn, 3967);
    // Only a description that passes its character check takes part in the duplicate comparison
    // done later.
    if (Check_Error_CommName_Desc(rule.description, 1))
        fail(kSnmpReadDescriptionColumn, 3977);
    else
        descriptions.append({rule.description, t, row, kSnmpReadDescriptionColumn});
    // The parts are not wanted, so every output is nullptr and only the success of the split
    // counts.
    if (!Split_IP_Address(rule.ipAddress, nullptr, nullptr, nullptr, nullptr))
        fail(kSnmpReadIpAddressColumn, 3968);
    if (isBlank(rule.conversion))
        fail(kSnmpReadConversionColumn, 3985);
}

// The checks of one enabled write rule, likewise.
void checkWriteRule(const SnmpWriteRule &rule, int row, QList<SnmpCheckResult> &failures,
                    QList<CheckedDescription> &descriptions)
{
    const SnmpTable t = SnmpTable::Write;
    const auto fail = [&](int column, int entry) { failures.append(rowFailure(t, row, column, entry)); };
    // Same order as the read checks, without On Timer, Time and IP Address. Each failure carries
    // its own write-table entry.
    if (Check_Error_CommName_Desc(rule.communityName, 0))
        fail(kSnmpWriteCommunityColumn, 3978);
    if (isBlank(rule.type))
        fail(kSnmpWriteTypeColumn, 3969);
    if (isBlank(rule.position))
        fail(kSnmpWritePositionColumn, 3970);
    const bool integer = snmpIntegerType(rule.type);
    if (isBlank(rule.bit))
        fail(kSnmpWriteBitColumn, 3971);
    else if (!integer && trimControl(rule.bit) != QLatin1String("0"))
        fail(kSnmpWriteBitColumn, 3972);
    if (integer && !inRange(rule.numBits, 1, kMaxIntegerBits))
        fail(kSnmpWriteNumBitsColumn, 3973);
    if (!integer && !inRange(rule.numBits, 1, kMaxStringBytes))
        fail(kSnmpWriteNumBitsColumn, 3974);
    if (Check_Error_CommName_Desc(rule.description, 1))
        fail(kSnmpWriteDescriptionColumn, 3979);
    else
        descriptions.append({rule.description, t, row, kSnmpWriteDescriptionColumn});
    if (isBlank(rule.conversion))
        fail(kSnmpWriteConversionColumn, 3986);
}

bool isAsciiLower(QChar c)
{
    // Tests the code point directly, so non-ASCII letters and digits fail the character rule.
    return c.unicode() >= 'a' && c.unicode() <= 'z';
}

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return isAsciiLower(c) || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

} // namespace

void setupSnmpReadGrid(GridModel &grid)
{
    // The four flag columns become check boxes before the reset ticks Enable.
    for (int column :
         {kSnmpReadEnableColumn, kSnmpReadOnChangeColumn, kSnmpReadOnCommandColumn, kSnmpReadOnTimerColumn})
        grid.setCheckColumn(column, true);
    resetSnmpGrid(grid);
}

void setupSnmpWriteGrid(GridModel &grid)
{
    // Only Enable is a check box in the write grid.
    grid.setCheckColumn(kSnmpWriteEnableColumn, true);
    resetSnmpGrid(grid);
}

void resetSnmpGrid(GridModel &grid)
{
    // Every row is reset and written back in a single replacement.
    grid.replaceAllRows(resetRows(grid));
}

QString snmpCellText(const GridModel &grid, int row, int column)
{
    const GridCell &cell = grid.cell(row, column);
    // Example: loaded "y" still ticked keeps "y". The same cell unticked gives "N". An empty
    // loaded text left unticked stays empty, and ticked it gives "Y".
    if (grid.isCheckColumn(column) && snmpYes(cell.text) != cell.checked)
        return cell.checked ? kYes : kNo;
    // An empty cell is an attribute present with an empty value, never an absent one.
    return cell.text.isNull() ? QStringLiteral("") : cell.text;
}

void loadSnmpReadGrid(GridModel &grid, const QList<SnmpReadRule> &rules)
{
    QList<GridRow> rows = resetRows(grid);
    // Rules beyond the grid's rows are dropped.
    const int count = qMin(int(rules.size()), int(rows.size()));
    for (int r = 0; r < count; ++r) {
        // Only absent attributes take defaults. Present texts go into the cells unchanged.
        const SnmpReadRule rule = withWindowDefaults(rules.at(r));
        GridRow &row = rows[r];
        setCheckCellText(row, kSnmpReadEnableColumn, rule.enable);
        setCellText(row, kSnmpReadCommunityColumn, rule.communityName);
        setCellText(row, kSnmpReadTypeColumn, rule.type);
        setCheckCellText(row, kSnmpReadOnChangeColumn, rule.onChange);
        setCheckCellText(row, kSnmpReadOnCommandColumn, rule.onCommand);
        setCheckCellText(row, kSnmpReadOnTimerColumn, rule.onTimer);
        setCellText(row, kSnmpReadTimeColumn, rule.time);
        setCellText(row, kSnmpReadPositionColumn, rule.position);
        setCellText(row, kSnmpReadBitColumn, rule.bit);
        setCellText(row, kSnmpReadNumBitsColumn, rule.numBits);
        setCellText(row, kSnmpReadDescriptionColumn, rule.description);
        setCellText(row, kSnmpReadIpAddressColumn, rule.ipAddress);
        setCellText(row, kSnmpReadConversionColumn, rule.conversion);
        setCellText(row, kSnmpReadMnemonicColumn, rule.mnemonic);
    }
    // The whole grid is replaced at once, then numbered from the new Enable cells.
    grid.replaceAllRows(rows);
    Index_Row_Build(grid);
}

void loadSnmpWriteGrid(GridModel &grid, const QList<SnmpWriteRule> &rules)
{
    QList<GridRow> rows = resetRows(grid);
    const int count = qMin(int(rules.size()), int(rows.size()));
    for (int r = 0; r < count; ++r) {
        const SnmpWriteRule rule = withWindowDefaults(rules.at(r));
        GridRow &row = rows[r];
        setCheckCellText(row, kSnmpWriteEnableColumn, rule.enable);
        setCellText(row, kSnmpWriteCommunityColumn, rule.communityName);
        setCellText(row, kSnmpWriteTypeColumn, rule.type);
        setCellText(row, kSnmpWritePositionColumn, rule.position);
        setCellText(row, kSnmpWriteBitColumn, rule.bit);
        setCellText(row, kSnmpWriteNumBitsColumn, rule.numBits);
        setCellText(row, kSnmpWriteDescriptionColumn, rule.description);
        setCellText(row, kSnmpWriteConversionColumn, rule.conversion);
        setCellText(row, kSnmpWriteMnemonicColumn, rule.mnemonic);
    }
    grid.replaceAllRows(rows);
    Index_Row_Build(grid);
}

QList<SnmpReadRule> snmpReadGridRules(const GridModel &grid)
{
    QList<SnmpReadRule> rules;
    const int used = usedRowCount(grid, kSnmpReadCommunityColumn);
    // Disabled rows inside the used part are returned too. Only the check skips them.
    for (int r = 0; r < used; ++r) {
        // Every field goes through snmpCellText, so check box texts follow the tick rule.
        const auto cell = [&](int column) { return snmpCellText(grid, r, column); };
        rules.append({cell(kSnmpReadEnableColumn), cell(kSnmpReadCommunityColumn), cell(kSnmpReadTypeColumn),
                      cell(kSnmpReadOnChangeColumn), cell(kSnmpReadOnCommandColumn), cell(kSnmpReadOnTimerColumn),
                      cell(kSnmpReadTimeColumn), cell(kSnmpReadPositionColumn), cell(kSnmpReadBitColumn),
                      cell(kSnmpReadNumBitsColumn), cell(kSnmpReadDescriptionColumn), cell(kSnmpReadIpAddressColumn),
                      cell(kSnmpReadConversionColumn), cell(kSnmpReadMnemonicColumn)});
    }
    return rules;
}

QList<SnmpWriteRule> snmpWriteGridRules(const GridModel &grid)
{
    QList<SnmpWriteRule> rules;
    const int used = usedRowCount(grid, kSnmpWriteCommunityColumn);
    for (int r = 0; r < used; ++r) {
        const auto cell = [&](int column) { return snmpCellText(grid, r, column); };
        rules.append({cell(kSnmpWriteEnableColumn), cell(kSnmpWriteCommunityColumn), cell(kSnmpWriteTypeColumn),
                      cell(kSnmpWritePositionColumn), cell(kSnmpWriteBitColumn), cell(kSnmpWriteNumBitsColumn),
                      cell(kSnmpWriteDescriptionColumn), cell(kSnmpWriteConversionColumn),
                      cell(kSnmpWriteMnemonicColumn)});
    }
    return rules;
}

void Index_Row_Build(GridModel &grid)
{
    // One change signal for the whole column rather than one per row.
    QList<GridRow> rows = grid.allRows();
    // Advances only on enabled rows. Example: Enable Y, N, Y numbers the rows "1", "", "2".
    int counter = 1;
    for (int r = 0; r < rows.size(); ++r)
        rows[r][0].text = snmpYes(snmpCellText(grid, r, kEnableColumn)) ? QString::number(counter++) : QString();
    grid.replaceAllRows(rows);
}

bool Check_Error_CommName_Desc(const QString &text, int checkType)
{
    // An empty text returns false before the loop.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!isAsciiLetterOrDigit(c))
            return true;
    }
    // Example: "temp1" passes both checks. "Temp1" passes checkType 0 but fails checkType 1, and
    // "a_b" fails both.
    return checkType == 1 && !isAsciiLower(text.front());
}

QList<SnmpCheckResult> snmpCheckFailures(const GridModel &readGrid, const GridModel &writeGrid)
{
    QList<SnmpCheckResult> failures;
    QList<CheckedDescription> descriptions;
    const QList<SnmpReadRule> readRules = snmpReadGridRules(readGrid);
    for (int i = 0; i < readRules.size(); ++i) {
        // Row numbers are i + 1 because the used rows start at grid row 0.
        if (snmpYes(readRules.at(i).enable))
            checkReadRule(readRules.at(i), i + 1, failures, descriptions);
    }
    const QList<SnmpWriteRule> writeRules = snmpWriteGridRules(writeGrid);
    for (int i = 0; i < writeRules.size(); ++i) {
        if (snmpYes(writeRules.at(i).enable))
            checkWriteRule(writeRules.at(i), i + 1, failures, descriptions);
    }
    // Pair by pair, as the first failure has always been found; each later rule of an equal pair once.
    QList<bool> reported(descriptions.size(), false);
    // Example: descriptions A, B, A, A. When i is 0, positions 2 and 3 are reported. When i is 2,
    // position 3 is skipped because it is already reported.
    for (int i = 0; i < descriptions.size(); ++i) {
        for (int j = i + 1; j < descriptions.size(); ++j) {
            const CheckedDescription &later = descriptions.at(j);
            if (reported.at(j) || descriptions.at(i).text != later.text)
                continue;
            reported[j] = true;
            // A duplicate message has no row prefix and points at the later rule's Description
            // cell.
            failures.append({later.table, later.row, later.column, lng(3980)});
        }
    }
    return failures;
}

SnmpCheckResult Controllo_dati(const GridModel &readGrid, const GridModel &writeGrid)
{
    // value(0) gives a default SnmpCheckResult (row 0, so ok) when nothing failed.
    return snmpCheckFailures(readGrid, writeGrid).value(0);
}
