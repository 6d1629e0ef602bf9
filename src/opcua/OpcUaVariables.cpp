/*
 * Moves OPC UA variables between the grid model and the variable list and applies the rules that
 * tie cells together. Each change works on a copy of the rows and writes it back in one call, so
 * the model changes once per operation. applyLengthRule holds the length rule and is shared by
 * loading, type choice and the paste follow-up. Loading runs it before writing the stored texts,
 * so the stored Length wins while the read-only flag comes from the type.
 */
#include "opcua/OpcUaVariables.h"
#include "text/AsciiText.h"

#include "common/DataTypes.h"
#include "common/Workspace.h"
#include "language/StringTable.h"

namespace {

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

// The length rule on one row's cells.
void applyLengthRule(GridRow &row, const QString &typeName)
{
    // An unknown type name leaves Length and its read-only flag as they are; only the R/W default
    // below still applies.
    if (const OpcUaDataType *type = findOpcUaDataType(typeName)) {
        GridCell &length = row[kOpcUaLengthColumn];
        const bool fixed = type->length > 0;
        // A type with a fixed length of 4, for example, writes "4" as read-only; a type with
        // length 0 writes kProposedTextLength and leaves the cell editable.
        length.text = QString::number(fixed ? type->length : kProposedTextLength);
        length.readOnly = fixed;
    }
    if (row.at(kOpcUaReadWriteColumn).text.isEmpty())
        row[kOpcUaReadWriteColumn].text = kAccessReadWrite;
}

// Column 0 gets the row number counted from 1; every other cell is emptied, only the Enable column
// is ticked, and read-only flags are not touched.
void resetRow(GridRow &row, int rowIndex)
{
    row[kOpcUaNumberColumn].text = QString::number(rowIndex + 1);
    for (int column = 1; column < row.size(); ++column) {
        row[column].text.clear();
        row[column].checked = column == kOpcUaEnableColumn;
    }
}

} // namespace

bool OpcUaVariable::operator==(const OpcUaVariable &other) const
{
    return enable == other.enable && type == other.type && position == other.position && length == other.length &&
           name == other.name && readWrite == other.readWrite && mnemonic == other.mnemonic;
}

void setupOpcUaGrid(GridModel &grid)
{
    grid.setCheckColumn(kOpcUaEnableColumn, true);
    resetOpcUaGrid(grid);
}

void resetOpcUaGrid(GridModel &grid)
{
    QList<GridRow> rows = grid.allRows();
    for (int r = 0; r < rows.size(); ++r)
        resetRow(rows[r], r);
    grid.replaceAllRows(rows);
}

void loadOpcUaGrid(GridModel &grid, const QList<OpcUaVariable> &variables)
{
    QList<GridRow> rows = grid.allRows();
    for (int r = 0; r < rows.size(); ++r)
        resetRow(rows[r], r);
    // Variables beyond the grid's rows are dropped; rows beyond the list stay in their reset
    // state.
    const int count = qMin(int(variables.size()), int(rows.size()));
    for (int r = 0; r < count; ++r) {
        const OpcUaVariable &v = variables.at(r);
        GridRow &row = rows[r];
        // Any text other than exactly "N", a null one included, ticks the box.
        row[kOpcUaEnableColumn].checked = v.enable != kNo;
        row[kOpcUaTypeColumn].text = v.type;
        applyLengthRule(row, v.type);
        row[kOpcUaPositionColumn].text = v.position;
        row[kOpcUaLengthColumn].text = v.length;
        row[kOpcUaNameColumn].text = v.name;
        row[kOpcUaReadWriteColumn].text = v.readWrite;
        row[kOpcUaMnemonicColumn].text = v.mnemonic;
    }
    grid.replaceAllRows(rows);
}

QList<OpcUaVariable> opcUaGridVariables(const GridModel &grid)
{
    QList<OpcUaVariable> variables;
    for (int r = 0; r < grid.rowCount(); ++r) {
        // Stops at the first blank Type, so filled rows below it are left out of the list and so
        // out of the file and the CSV export.
        if (trimControl(grid.text(r, kOpcUaTypeColumn)).isEmpty())
            break;
        OpcUaVariable v;
        v.enable = grid.isChecked(r, kOpcUaEnableColumn) ? kYes : kNo;
        v.type = grid.text(r, kOpcUaTypeColumn);
        v.position = grid.text(r, kOpcUaPositionColumn);
        v.length = grid.text(r, kOpcUaLengthColumn);
        v.name = grid.text(r, kOpcUaNameColumn);
        v.readWrite = grid.text(r, kOpcUaReadWriteColumn);
        v.mnemonic = grid.text(r, kOpcUaMnemonicColumn);
        variables.append(v);
    }
    return variables;
}

void VarSetLength(GridModel &grid, const QString &typeName, int row)
{
    if (row < 0 || row >= grid.rowCount())
        return;
    GridRow cells = grid.row(row);
    applyLengthRule(cells, typeName);
    grid.setRow(row, cells);
}

QList<OpcUaCheckResult> opcUaCheckFailures(const GridModel &grid)
{
    QList<OpcUaCheckResult> failures;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (trimControl(grid.text(r, kOpcUaTypeColumn)).isEmpty() || !grid.isChecked(r, kOpcUaEnableColumn))
            continue;
        // A Position that is not a number becomes -1 and fails like one out of range; for example,
        // "1999" passes and "2000" fails.
        const qint32 position = integerTextOr(grid.text(r, kOpcUaPositionColumn), -1);
        if (position < 0 || position >= kOpcUaPositionCount)
            failures.append({r + 1, formatEntryNumbers(lng(1427), {r + 1, kOpcUaPositionCount})});
    }
    return failures;
}

OpcUaCheckResult Controllo_dati(const GridModel &grid)
{
    // value(0) on an empty list gives a default result with row 0, which ok() treats as passed.
    return opcUaCheckFailures(grid).value(0);
}

void VarSetLengthAfterPaste(GridModel &grid, int row)
{
    if (row < 0 || row >= grid.rowCount())
        return;
    // The Length is saved before the rule overwrites it and written back afterwards, so only the
    // rule's read-only flag and R/W default remain.
    const QString length = grid.text(row, kOpcUaLengthColumn);
    VarSetLength(grid, grid.text(row, kOpcUaTypeColumn), row);
    grid.setText(row, kOpcUaLengthColumn, length);
}

qint32 opcUaCompiledLength(const QString &length)
{
    // Only a null text, meaning a missing attribute, gives 0; an empty but present Length is not
    // null and goes through integerTextOr.
    return length.isNull() ? 0 : integerTextOr(length, 1);
}
