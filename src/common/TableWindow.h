#pragma once

#include "common/ColumnGrid.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class TitledLayout;

// String table entries of a table window's own texts. The six row buttons take six entries each from the
// first: OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row.
struct TableWindowTexts
{
    int caption;
    int description; // shown in the title panel
    int firstButtonCaption;
    int firstButtonHint;
};

// A window that edits one or more grids of a project file: the title panel, the window's own middle (one
// grid, or pages of grids) and the row button panel. The row buttons act on the grid the window names as
// active, through the Grid_* routines and the program-wide row clipboard. A window declares its grids as
// column tables (addGrid), places them with setMiddle, and brings its own checks, file and OK.
class TableWindow : public QDialog
{
    Q_OBJECT

public:
    // Captions, hints, the description and every grid's headers and hints from the string table.
    virtual void Set_Lang();

    // Checks the grids and saves the file; closes the window when both succeed.
    virtual void Btn_OKClick() = 0;
    // Asks, then deletes the current row of the active grid.
    void Btn_DelRowClick();
    // Inserts a blank row, its Enable box ticked, at the current row of the active grid.
    void Btn_InsRowClick();
    // Copies the current row of the active grid to the row clipboard.
    void Btn_CopyRowClick();
    // Pastes the row clipboard into the current row of the active grid, if a row of that grid was copied in
    // this opening; afterPasteRow follows whatever the outcome.
    void Btn_PasteRowClick();

    // The model row of the active grid's selected cell (0 is the first data row).
    int currentRow() const;
    // The grid of the last Copy Row in this opening; null before one.
    const ColumnGrid *copiedGrid() const { return m_copiedGrid; }
    bool copyDone() const { return m_copiedGrid && m_copiedGrid == activeGrid(); }

protected:
    TableWindow(const QString &name, QSize clientSize, const TableWindowTexts &texts, QWidget *parent);

    // Creates a grid from its column table; the window places it (setMiddle, or on a page of its own).
    ColumnGrid *addGrid(const GridSpec &spec);
    void setMiddle(QWidget *middle);
    // Every opening starts here, after the grids are loaded: no copy yet, every grid back at its top.
    void beginOpening();

    // The grid the row buttons act on; the first grid unless the window says otherwise.
    virtual ColumnGrid *activeGrid() const;
    // The Delete Row question for a row number (1 is the first data row).
    virtual QString deleteRowQuestion(int rowNumber) const = 0;
    // What the window does to a row after Paste Row, whether the paste was made, declined or refused.
    virtual void afterPasteRow(ColumnGrid &grid, int row);

    QLabel *L_SW_Code;
    QLabel *L_SW_Desc;
    QPushButton *Btn_OK;
    QPushButton *Btn_Cancel;
    QPushButton *Btn_DelRow;
    QPushButton *Btn_InsRow;
    QPushButton *Btn_CopyRow;
    QPushButton *Btn_PasteRow;

private:
    void createButtons();

    TableWindowTexts m_texts;
    TitledLayout *m_layout;
    QList<ColumnGrid *> m_grids;
    const ColumnGrid *m_copiedGrid = nullptr;
    QList<bool> m_copiedCheckColumns; // which copied columns were check boxes, for this window's paste
};
