#pragma once

#include "common/GridModel.h"
#include "snmp/SnmpRules.h"

#include <QList>
#include <QString>

// The two tables of the SNMP agent rules window as grids of kSnmpRuleRows rows of cell texts, and the rules
// that work on them without a window: set-up, reset, rules to grid and back, row numbering and the check.
//
// Check box cells (Enable, On Change, On CMD, On Timer) keep the text they were loaded with beside their
// tick: the box shows ticked when the text upper-cased is "Y", and a click changes the tick only. The cell's
// text, as saved and as every rule reads it, is the loaded text while that still says what the box shows,
// "Y" or "N" from the tick otherwise. So a box never clicked keeps its text ("y" stays "y", an empty flag
// stays empty), a clicked box becomes "Y" or "N", and a box clicked back to how it was loaded keeps its
// loaded text. The row routines of the table windows work on ticks too and follow the same rule.

// Columns of the read grid; column 0 holds the row numbers.
enum SnmpReadColumn {
    kSnmpReadNumberColumn = 0,
    kSnmpReadEnableColumn = 1,
    kSnmpReadCommunityColumn = 2,
    kSnmpReadTypeColumn = 3,
    kSnmpReadOnChangeColumn = 4,
    kSnmpReadOnCommandColumn = 5,
    kSnmpReadOnTimerColumn = 6,
    kSnmpReadTimeColumn = 7,
    kSnmpReadPositionColumn = 8,
    kSnmpReadBitColumn = 9,
    kSnmpReadNumBitsColumn = 10,
    kSnmpReadDescriptionColumn = 11,
    kSnmpReadIpAddressColumn = 12,
    kSnmpReadConversionColumn = 13,
    kSnmpReadMnemonicColumn = 14,
    kSnmpReadColumnCount = 15
};

// Columns of the write grid; column 0 holds the row numbers.
enum SnmpWriteColumn {
    kSnmpWriteNumberColumn = 0,
    kSnmpWriteEnableColumn = 1,
    kSnmpWriteCommunityColumn = 2,
    kSnmpWriteTypeColumn = 3,
    kSnmpWritePositionColumn = 4,
    kSnmpWriteBitColumn = 5,
    kSnmpWriteNumBitsColumn = 6,
    kSnmpWriteDescriptionColumn = 7,
    kSnmpWriteConversionColumn = 8,
    kSnmpWriteMnemonicColumn = 9,
    kSnmpWriteColumnCount = 10
};

// The exchange memory bytes the Position lists of both grids offer: "0" to kSnmpPositionCount - 1.
inline constexpr int kSnmpPositionCount = 1440;

// A grid of kSnmpRuleRows x kSnmpReadColumnCount shaped for the read rules: check box columns Enable,
// On Change, On CMD and On Timer, every row reset.
void setupSnmpReadGrid(GridModel &grid);
// A grid of kSnmpRuleRows x kSnmpWriteColumnCount shaped for the write rules: check box column Enable,
// every row reset.
void setupSnmpWriteGrid(GridModel &grid);

// Every data row of either grid back to its opening state: the row number in column 0, Enable ticked with
// the text "Y", every other cell empty, unticked and editable.
void resetSnmpGrid(GridModel &grid);

// The cell's text as saved: for a check box cell after the rule above, otherwise the text itself; an empty
// cell gives an empty text, never a null one (every attribute is written).
QString snmpCellText(const GridModel &grid, int row, int column);

// Reset the grid, then fill it from the rules (at most kSnmpRuleRows) with the texts unchanged; an absent
// attribute takes the window's default: Enable "Y", On Change, On CMD and On Timer "N", Conversion "None",
// every other cell blank. Then numbers the rows (Index_Row_Build).
void loadSnmpReadGrid(GridModel &grid, const QList<SnmpReadRule> &rules);
void loadSnmpWriteGrid(GridModel &grid, const QList<SnmpWriteRule> &rules);

// The used part of the grid as rules: the rows from the first down to, not including, the first row whose
// Community Name is blank after trimming. Every field is the saved cell text, untouched.
QList<SnmpReadRule> snmpReadGridRules(const GridModel &grid);
QList<SnmpWriteRule> snmpWriteGridRules(const GridModel &grid);

// Numbers the enabled rows of one grid (either) from 1 down the whole grid in column 0; a row that is not
// enabled gets an empty number.
void Index_Row_Build(GridModel &grid);

// The character rule of community names and descriptions: true when the text fails, that is when a
// character is not "0".."9", "A".."Z" or "a".."z", or, with checkType 1, when the first character is not
// "a".."z". An empty text never fails.
bool Check_Error_CommName_Desc(const QString &text, int checkType);

enum class SnmpTable { Read, Write };

// The outcome of the check of both tables: the table, grid row (1 for the first data row) and column of
// the cell the message is about, and the message; row 0 when everything passed.
struct SnmpCheckResult
{
    SnmpTable table = SnmpTable::Read;
    int row = 0;
    int column = 0;
    QString message;
    bool ok() const { return row == 0; }
};

// Checks the enabled rules of the used part of both tables, read table first, each rule's cells in column
// order, and gives every failure: the first failing check of each cell. A row message is entry 3960, the
// grid row number and the entry's text run together. Then the descriptions that passed their own check,
// read ones first, are compared pair by pair (each with every later one); an equal pair (entry 3980, no
// row prefix) names the Description cell of the later rule of the pair, each such rule once.
QList<SnmpCheckResult> snmpCheckFailures(const GridModel &readGrid, const GridModel &writeGrid);
// The first failure of snmpCheckFailures, or a passed result: what OK refuses and shows.
SnmpCheckResult Controllo_dati(const GridModel &readGrid, const GridModel &writeGrid);
