/*
 * Implements the row buttons on a copy of the grid's rows. Each routine shifts cells inside the
 * copy and writes it back through replaceAllRows, so the view gets one signal and keeps its
 * selection. Column 0 is skipped everywhere. Copy and paste go through the shared row clipboard,
 * which holds one string per column starting at column 1.
 */
#include "common/GridRows.h"
#include "text/AsciiText.h"

#include "common/GridModel.h"
#include "common/Prompt.h"
#include "common/Workspace.h"
#include "language/StringTable.h"

namespace {

// This is the box ticked in a new row when enableNew is true.
constexpr int kEnableColumn = 1;

// The cells of an emptied row: blank texts, the Enable box as asked, every other box unticked.
void emptyRow(GridRow &row, bool enableNew, bool readOnly)
{
    for (int column = 1; column < row.size(); ++column) {
        GridCell &c = row[column];
        c.text.clear();
        c.checked = enableNew && column == kEnableColumn;
        c.readOnly = readOnly;
    }
}

// Row `to` takes every cell of row `from` except the row number.
void copyCells(const GridRow &from, GridRow &to)
{
    for (int column = 1; column < to.size(); ++column)
        to[column] = from.at(column);
}

bool rowInRange(const GridModel &grid, int row)
{
    return row >= 0 && row < grid.rowCount();
}

bool holdsText(const GridModel &grid, int row)
{
    for (int column = 1; column < grid.columnCount(); ++column) {
        // Box columns never count, and a text that trimControl reduces to nothing counts as empty.
        if (!grid.isCheckColumn(column) && !trimControl(grid.text(row, column)).isEmpty())
            return true;
    }
    return false;
}

} // namespace

void Grid_Delete_Row(int row, GridModel &grid, bool enableNew, bool lockLastRow)
{
    if (!rowInRange(grid, row))
        return;
    QList<GridRow> rows = grid.allRows();
    const int last = int(rows.size()) - 1;
    // With 5 rows, deleting row 1 copies rows 2, 3 and 4 into 1, 2 and 3, and then row 4 is
    // emptied.
    for (int r = row; r < last; ++r)
        copyCells(rows.at(r + 1), rows[r]);
    emptyRow(rows[last], enableNew, lockLastRow);
    grid.replaceAllRows(rows);
}

void Grid_Insert_Row(int row, GridModel &grid, bool enableNew)
{
    if (!rowInRange(grid, row))
        return;
    QList<GridRow> rows = grid.allRows();
    // The loop runs from the bottom so that each row is copied before it is overwritten. With 5
    // rows, inserting at 1 copies 3 to 4, 2 to 3 and 1 to 2, and the old row 4 is lost.
    for (int r = int(rows.size()) - 2; r >= row; --r)
        copyCells(rows.at(r), rows[r + 1]);
    emptyRow(rows[row], enableNew, false);
    grid.replaceAllRows(rows);
}

QList<bool> Grid_Copy_Row(const GridModel &grid, int row)
{
    QStringList &clipboard = workspace().rowClipboard;
    // The clipboard is cleared before the range check, so a copy from an invalid row leaves it
    // empty.
    clipboard.clear();
    QList<bool> checkColumns;
    if (!rowInRange(grid, row))
        return checkColumns;
    for (int column = 1; column < grid.columnCount(); ++column) {
        const bool isCheckBox = grid.isCheckColumn(column);
        checkColumns.append(isCheckBox);
        if (isCheckBox)
            clipboard.append(grid.isChecked(row, column) ? QStringLiteral("Y") : QStringLiteral("N"));
        else
            clipboard.append(grid.text(row, column));
    }
    return checkColumns;
}

bool Grid_Paste_Row(GridModel &grid, int row, bool copied, const QList<bool> &copiedCheckColumns, bool blanksAreEmpty)
{
    if (!copied) {
        showError(lng(1302));
        return false;
    }
    const QStringList clipboard = workspace().rowClipboard;
    // A grid of N columns needs N-1 entries, so a row copied from a grid of another width is
    // refused.
    if (grid.columnCount() != clipboard.size() + 1) {
        showError(lng(1301));
        return false;
    }
    if (!rowInRange(grid, row))
        return false;
    bool used = false;
    // The loop stops at the first box-free cell that holds text.
    for (int column = 1; column < grid.columnCount() && !used; ++column) {
        const QString text = blanksAreEmpty ? trimControl(grid.text(row, column)) : grid.text(row, column);
        used = !grid.isCheckColumn(column) && !text.isEmpty();
    }
    if (used && !askYesNo(lng(1300)))
        return false;

    GridRow cells = grid.row(row);
    for (int column = 1; column < cells.size(); ++column) {
        const QString &item = clipboard.at(column - 1);
        const bool isCheckBox = copiedCheckColumns.value(column - 1, grid.isCheckColumn(column));
        if (isCheckBox)
            cells[column].checked = item == QLatin1String("Y");
        else
            cells[column].text = item;
    }
    // The row starts from the grid's own cells, so its read-only flags are kept, and the whole row
    // is written with one signal.
    grid.setRow(row, cells);
    return true;
}

int unsavedRowsStart(const GridModel &grid, int keyColumn)
{
    int start = 0;
    // For example, if key cells 0 to 2 hold text and row 3 is blank, start is 3. If row 5 holds
    // text the result is 3.
    while (start < grid.rowCount() && !trimControl(grid.text(start, keyColumn)).isEmpty())
        ++start;
    for (int row = start; row < grid.rowCount(); ++row) {
        if (holdsText(grid, row))
            return start;
    }
    return -1;
}
