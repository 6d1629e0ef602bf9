#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Blocks of cells as spreadsheets pass them through the clipboard, and the check a paste passes before it
// changes a grid. Rows are model rows (0 is the first data row), columns model columns (0 the row numbers).

// A block of cell texts, row by row.
using CellBlock = QList<QStringList>;

// One line per row, each ended by a line feed as spreadsheets do, cells separated by tabs.
QString cellBlockText(const CellBlock &block);
// Reads such a text: a line ends at a line feed (a carriage return before it goes too), and the empty line
// after the last line break is no row.
CellBlock parseCellBlock(const QString &text);

// What the cells of a column take from a paste.
struct PasteColumn
{
    enum Kind { Fixed, CheckBox, Text, List };
    Kind kind = Text;
    QStringList items;   // the choices of a List column
    int typingLimit = 0; // most characters of a Text column; 0 for no limit
};

struct CellPosition
{
    int row;
    int column;
};

// One cell a paste writes: the text, or the tick of a box.
struct PastedCell
{
    int row;
    int column;
    QString text;
    bool checked = false;
};

// A paste checked as a whole before anything is written: the cells to write, or the message refusing it.
struct GridPaste
{
    QList<PastedCell> cells;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The block with its first cell at (top, left), in a grid of rowCount rows and the given columns. A box takes
// "Y" or "N" (any case), a list cell one of its items (any case, written as the item) or nothing, a text cell
// a text within its typing limit. A block that runs past the grid's edge, or one value that a cell does not
// take, refuses the whole paste (entries 4104, 4102, 4103).
GridPaste placeCellBlock(const CellBlock &block, int top, int left, int rowCount, const QList<PasteColumn> &columns);
// One value for every given cell, as a single copied cell fills a selection; checked as above.
GridPaste fillCells(const QString &value, const QList<CellPosition> &cells, const QList<PasteColumn> &columns);
