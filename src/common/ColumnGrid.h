#pragma once

#include <QColor>
#include <QList>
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
struct GridSpec
{
    QString name;  // object name: "ASG", "ACG_SNMP_Read"
    int nameEntry; // string table entry of the name a screen reader gives the grid
    int rows;      // data rows below the header row
    GridColumns columns;
    GridRowRules rowRules = {};
};

// A table window's grid, built from its column table: the model (cells, check box columns, colours,
// alignment, font), the view's look (fonts, header and row heights, column widths), the editor of each
// column, and the header texts and hints, which Set_Lang reads again from the string table. Header hints are
// the header cells' tool tips; data cells show none.
class ColumnGrid : public QTableView
{
    Q_OBJECT

public:
    ColumnGrid(const GridSpec &spec, QWidget *parent);

    GridModel *gridModel() const { return m_model; }
    const GridColumns &columns() const { return m_spec.columns; }
    const GridRowRules &rowRules() const { return m_spec.rowRules; }

    void Set_Lang();
    // New items for a drop-down column (a list whose length the window learns when it opens).
    void setColumnItems(int column, const QStringList &items);

    // The model row of the selected cell (0 is the first data row); 0 when no cell is selected.
    int currentRow() const;
    // Back to the top: the first data cell current, nothing selected.
    void selectFirstCell();

    // The grid follows the two program options for tables, read at each key and double click: with
    // enable_jump_field_tables on, Enter moves to the next cell (from the last column to column 1 of the next
    // row, from the last row back to the first); with Double_Click_Auto_Size on, a double click on a header
    // cell fits its column to the content, and with it off a header double click does nothing.
    void followTableOptions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The user chose an item in a drop-down cell; the model already holds it.
    void itemChosen(const QModelIndex &index, const QString &text);

private:
    void setUpModel();
    void setUpView();
    void setUpEditors();
    void jumpToNextCell();
    void fitColumnOnDoubleClick(int column);

    GridSpec m_spec;
    bool m_followsTableOptions = false;
    GridModel *m_model;
    QList<GridComboBoxDelegate *> m_lists; // per column, null where the column is no drop-down
};
