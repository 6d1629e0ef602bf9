#pragma once

#include "common/GridBlock.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>

class GridComboBoxDelegate;
class GridModel;

// How the cells of a grid column are edited.
enum class GridEditor {
    RowNumber,    // the fixed first column: numbered 1, 2, ... at creation, never edited or selected
    CheckBox,     // a tick in the middle of the cell
    Text,         // the view's line edit, with the column's typing limit
    List,         // a drop-down list that accepts only its items
    EditableList, // a drop-down list that also takes any text typed up to the typing limit
};

// The hint entry of a column whose header cell shows no hint.
inline constexpr int kNoHint = -1;

// One column of a table window's grid, one line of the window's column table.
struct GridColumn
{
    int headerEntry; // string table entry of the header text
    int hintEntry;   // string table entry of the header cell's hint, or kNoHint
    int width;       // pixels
    GridEditor editor;
    QStringList items; // the choices of a drop-down column
    QColor colour;     // background of every data cell
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int typingLimit = 0; // most characters the user may type into a cell; 0 for no limit
};

using GridColumns = QList<GridColumn>;

// What the row buttons do to a grid beyond moving its rows (Grid_Delete_Row, Grid_Paste_Row).
struct GridRowRules
{
    bool tickEmptiedLastRow = true; // Delete Row ticks the Enable box of the emptied last row
    bool lockEmptiedLastRow = true; // Delete Row makes the emptied last row read-only
    bool blanksAreEmpty = false;    // Paste Row asks to overwrite only a row with more than blanks in it
};

// A grid as its window declares it.
struct GridDefinition
{
    QString name;  // object name: "ASG", "ACG_SNMP_Read"
    int nameEntry; // string table entry of the name a screen reader gives the grid
    int rows;      // data rows below the header row
    GridColumns columns;
    GridRowRules rowRules = {};
    int keyColumn = 0; // the column whose first blank cell ends the used part; 0 for a grid saved whole
};

// A table window's grid, built from its column table: the model (cells, check box columns, colours,
// alignment, font), the view's look (fonts, header and row heights, column widths), the editor of each
// column, and the header texts and hints, which Set_Lang reads again from the string table. Header hints are
// the header cells' tool tips; data cells show none. Read-only cells show dimmed text.
//
// The keyboard works as in a spreadsheet: a key typed on an editable text cell starts its edit with that key
// in place of the text, F2 or a double click edit with the caret at the end, a key typed on a list cell
// chooses the first item that begins with what was typed, and a read-only cell takes no typing. There is no
// type-ahead search. Tab and Shift+Tab go from data cell to data cell, row after row, and leave the grid
// after the last cell or before the first; Ctrl+Tab always leaves. Ctrl+C copies the selected cells as
// tab-separated text, Ctrl+V pastes such a block (or fills the selection with one value), Delete empties
// the selected editable cells.
class ColumnGrid : public QTableView
{
    Q_OBJECT

public:
    // The protected override below would hide the view's public edit(index).
    using QTableView::edit;
    ColumnGrid(const GridDefinition &definition, QWidget *parent);

    GridModel *gridModel() const { return m_model; }
    const GridColumns &columns() const { return m_definition.columns; }
    const GridRowRules &rowRules() const { return m_definition.rowRules; }
    int keyColumn() const { return m_definition.keyColumn; }

    void Set_Lang();
    // New items for a drop-down column (a list whose length the window learns when it opens).
    void setColumnItems(int column, const QStringList &items);

    // The model row of the selected cell (0 is the first data row); 0 when no cell is selected.
    int currentRow() const;
    // Back to the top: the first data cell current, nothing selected.
    void selectFirstCell();
    // Makes the cell current and the only one selected, and scrolls it into view.
    void showCell(int row, int column);
    // Hands the text of an open cell edit to its cell and closes the edit.
    void commitEdit();

    // Ctrl+C: the selected cells, as the smallest block holding them, to the clipboard.
    void copySelection() const;
    // Ctrl+V: pastes a block at the first selected cell, or one value into every selected cell. A value that
    // a cell does not take refuses the whole paste with a message naming the cell; read-only cells keep
    // their text. A pasted list item is reported by itemChosen like a choice. Gives whether it pasted.
    bool pasteText(const QString &text);
    // Delete: empties the selected cells that are neither read-only nor boxes.
    void emptySelectedCells();

    // No type-ahead search: a typed key edits or chooses, it never moves to another row.
    void keyboardSearch(const QString &search) override;

    // The grid follows the two program options for tables, read at each key and double click: with
    // enableJumpFieldTables on, Enter moves to the next cell (from the last column to column 1 of the next
    // row, from the last row back to the first); with doubleClickAutoSize on, a double click on a header
    // cell fits its column to the content, and with it off a header double click does nothing.
    void followTableOptions();

signals:
    // The user chose an item in a drop-down cell; the model already holds it.
    void itemChosen(const QModelIndex &index, const QString &text);
    // Before and after each change the grid makes from a key or a paste, so that the window keeps the change
    // (with what itemChosen made of it) as an undo step of its own.
    void changeBoundary();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpModel();
    void setUpView();
    void setUpEditors();
    void jumpToNextCell();
    void fitColumnOnDoubleClick(int column);

    void handleKey(QKeyEvent *event);
    bool isListColumn(int column) const;
    QList<PasteColumn> pasteColumns() const;
    void chooseByTyping(const QModelIndex &cell, const QString &typed);
    // The data cell Tab (forward) or Shift+Tab goes to; invalid past the last or before the first cell.
    QModelIndex tabCell(const QModelIndex &from, bool forward) const;
    void leaveGrid(bool forward);

    GridDefinition m_definition;
    bool m_followsTableOptions = false;
    GridModel *m_model;
    QList<GridComboBoxDelegate *> m_lists; // per column, null where the column is no drop-down
    // What was typed on a list cell so far, to choose by more than the first letter.
    QString m_typedText;
    QPersistentModelIndex m_typedCell;
    QElapsedTimer m_typingClock;
};
