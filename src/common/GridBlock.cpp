/*
 * Converts between tab-separated clipboard text and a block of cell strings. It also checks a
 * paste against each column's kind, either a block placed at one cell or one value filled into
 * chosen cells. The result is either the cells to write or the first refusal. A refusal empties
 * the gathered cells, so a paste writes all of its cells or none.
 */
#include "common/GridBlock.h"

#include "language/StringTable.h"
#include "text/AsciiText.h"

namespace {

const QLatin1Char kCellSeparator('\t');
const QLatin1Char kLineEnd('\n');
// String table entries of the paste refusals.
constexpr int kValueNotTakenEntry = 4102;
constexpr int kTooLongEntry = 4103;
constexpr int kBlockOutsideEntry = 4104;

// The cell as the paste writes it; an empty message when the column takes the text.
QString pastedCell(const PasteColumn &column, const QString &text, PastedCell *cell)
{
    // The message numbers the row from 1 for the user and gives the column index unchanged.
    const QList<int> place{cell->row + 1, cell->column};
    switch (column.kind) {
    case PasteColumn::Fixed:
        return formatEntryNumbers(lng(kValueNotTakenEntry), place);
    case PasteColumn::CheckBox: {
        // Only Y or N in either case is taken after trimControl, so "y" ticks, "n" clears and
        // "yes" is refused.
        const QString flag = asciiUpper(trimControl(text));
        if (flag != QLatin1String("Y") && flag != QLatin1String("N"))
            return formatEntryNumbers(lng(kValueNotTakenEntry), place);
        cell->checked = flag == QLatin1String("Y");
        return QString();
    }
    case PasteColumn::List: {
        // Empty text empties a list cell without being matched against the items.
        if (text.isEmpty())
            return QString();
        for (const QString &item : column.items) {
            if (item.compare(text, Qt::CaseInsensitive) == 0) {
                // The item's own spelling is written, so "abc" pasted into a list holding "ABC"
                // writes "ABC".
                cell->text = item;
                return QString();
            }
        }
        return formatEntryNumbers(lng(kValueNotTakenEntry), place);
    }
    case PasteColumn::Text:
        // Length counts QChars; with a limit of 10, an 11-character text is refused and the
        // message also gives the limit.
        if (column.typingLimit > 0 && text.size() > column.typingLimit)
            return formatEntryNumbers(lng(kTooLongEntry), {cell->row + 1, cell->column, column.typingLimit});
        cell->text = text;
        return QString();
    }
    return QString();
}

bool addCell(GridPaste &paste, const QList<PasteColumn> &columns, int row, int column, const QString &text)
{
    PastedCell cell{row, column, QString()};
    // The error is overwritten for each cell, so it holds only the message of the latest cell.
    paste.error = pastedCell(columns.at(column), text, &cell);
    if (!paste.ok()) {
        paste.cells.clear();
        return false;
    }
    paste.cells.append(cell);
    return true;
}

} // namespace

// Every row, the last included, ends with a newline: {{"a","b"},{"c"}} gives "a\tb\nc\n".
QString cellBlockText(const CellBlock &block)
{
    QString text;
    for (const QStringList &row : block)
        text += row.join(kCellSeparator) + kLineEnd;
    return text;
}

CellBlock parseCellBlock(const QString &text)
{
    CellBlock block;
    if (text.isEmpty())
        return block;
    QStringList lines = text.split(kLineEnd);
    // Only the piece after a final newline is dropped: "\n" splits into two empty lines and keeps
    // one row holding one empty cell.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (QString line : std::as_const(lines)) {
        // Lines ending in CR LF lose the CR, so such text parses like plain newlines.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        block << line.split(kCellSeparator);
    }
    return block;
}

GridPaste placeCellBlock(const CellBlock &block, int top, int left, int rowCount, const QList<PasteColumn> &columns)
{
    GridPaste paste;
    qsizetype width = 0;
    for (const QStringList &row : block)
        width = qMax(width, row.size());
    // The widest row must fit as well: a 3-row block at top 8 of 10 rows is refused, since 8 + 3 >
    // 10.
    if (top < 0 || left < 0 || top + block.size() > rowCount || left + width > columns.size()) {
        paste.error = lng(kBlockOutsideEntry);
        return paste;
    }
    // Cells are checked row by row, left to right, so the refusal names the first failing cell in
    // that order.
    for (int r = 0; r < block.size(); ++r) {
        const QStringList &row = block.at(r);
        for (int c = 0; c < row.size(); ++c) {
            if (!addCell(paste, columns, top + r, left + c, row.at(c)))
                return paste;
        }
    }
    return paste;
}

GridPaste fillCells(const QString &value, const QList<CellPosition> &cells, const QList<PasteColumn> &columns)
{
    GridPaste paste;
    for (const CellPosition &position : cells) {
        // Only the column is checked here; rows are passed on as given.
        if (position.column < 0 || position.column >= columns.size()) {
            paste.error = lng(kBlockOutsideEntry);
            paste.cells.clear();
            return paste;
        }
        if (!addCell(paste, columns, position.row, position.column, value))
            return paste;
    }
    return paste;
}
