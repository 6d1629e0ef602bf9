#include "common/GridRows.h"
#include "text/AsciiText.h"

#include "common/GridModel.h"
#include "common/Prompt.h"
#include "common/Workspace.h"
#include "language/StringTable.h"

namespace {

constexpr int kEnableColumn = 1;

// The cells of an emptied row: blank texts, the Enable box as asked, every other box unticked.
void emptyRow(GridRow &row, bool EnableNew, bool readOnly)
{
    for (int column = 1; column < row.size(); ++column) {
        GridCell &c = row[column];
        c.text.clear();
        c.checked = EnableNew && column == kEnableColumn;
        c.readOnly = readOnly;
    }
}

// Row `to` takes every cell of row `from` except the row number.
void copyCells(const GridRow &from, GridRow &to)
{
    for (int column = 1; column < to.size(); ++column)
        to[column] = from.at(column);
}

bool rowInRange(const GridModel &Grid, int ARow)
{
    return ARow >= 0 && ARow < Grid.rowCount();
}

bool holdsText(const GridModel &Grid, int ARow)
{
    for (int column = 1; column < Grid.columnCount(); ++column) {
        if (!Grid.isCheckColumn(column) && !trimControl(Grid.text(ARow, column)).isEmpty())
            return true;
    }
    return false;
}

} // namespace

void Grid_Delete_Row(int ARow, GridModel &Grid, bool EnableNew, bool lockLastRow)
{
    if (!rowInRange(Grid, ARow))
        return;
    QList<GridRow> rows = Grid.allRows();
    const int last = int(rows.size()) - 1;
    for (int r = ARow; r < last; ++r)
        copyCells(rows.at(r + 1), rows[r]);
    emptyRow(rows[last], EnableNew, lockLastRow);
    Grid.replaceAllRows(rows);
}

void Grid_Insert_Row(int ARow, GridModel &Grid, bool EnableNew)
{
    if (!rowInRange(Grid, ARow))
        return;
    QList<GridRow> rows = Grid.allRows();
    for (int r = int(rows.size()) - 2; r >= ARow; --r)
        copyCells(rows.at(r), rows[r + 1]);
    emptyRow(rows[ARow], EnableNew, false);
    Grid.replaceAllRows(rows);
}

QList<bool> Grid_Copy_Row(const GridModel &Grid, int ARow)
{
    QStringList &clipboard = workspace().rowClipboard;
    clipboard.clear();
    QList<bool> checkColumns;
    if (!rowInRange(Grid, ARow))
        return checkColumns;
    for (int column = 1; column < Grid.columnCount(); ++column) {
        const bool isCheckBox = Grid.isCheckColumn(column);
        checkColumns.append(isCheckBox);
        if (isCheckBox)
            clipboard.append(Grid.isChecked(ARow, column) ? QStringLiteral("Y") : QStringLiteral("N"));
        else
            clipboard.append(Grid.text(ARow, column));
    }
    return checkColumns;
}

bool Grid_Paste_Row(GridModel &Grid, int ARow, bool Copied, const QList<bool> &copiedCheckColumns, bool blanksAreEmpty)
{
    if (!Copied) {
        showError(lng(1302));
        return false;
    }
    const QStringList clipboard = workspace().rowClipboard;
    if (Grid.columnCount() != clipboard.size() + 1) {
        showError(lng(1301));
        return false;
    }
    if (!rowInRange(Grid, ARow))
        return false;
    bool used = false;
    for (int column = 1; column < Grid.columnCount() && !used; ++column) {
        const QString text = blanksAreEmpty ? trimControl(Grid.text(ARow, column)) : Grid.text(ARow, column);
        used = !Grid.isCheckColumn(column) && !text.isEmpty();
    }
    if (used && !askYesNo(lng(1300)))
        return false;

    GridRow row = Grid.row(ARow);
    for (int column = 1; column < row.size(); ++column) {
        const QString &item = clipboard.at(column - 1);
        const bool isCheckBox = copiedCheckColumns.value(column - 1, Grid.isCheckColumn(column));
        if (isCheckBox)
            row[column].checked = item == QLatin1String("Y");
        else
            row[column].text = item;
    }
    Grid.setRow(ARow, row);
    return true;
}

int unsavedRowsStart(const GridModel &Grid, int keyColumn)
{
    int start = 0;
    while (start < Grid.rowCount() && !trimControl(Grid.text(start, keyColumn)).isEmpty())
        ++start;
    for (int row = start; row < Grid.rowCount(); ++row) {
        if (holdsText(Grid, row))
            return start;
    }
    return -1;
}
