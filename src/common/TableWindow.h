#pragma once

#include "common/ColumnGrid.h"
#include "common/GridModel.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QUndoStack;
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
// column tables (addGrid), places them with setMiddle, and brings its own checks (Controllo_dati) and file
// (saveFile); OK runs them.
//
// Every change of the grids in one opening can be undone and redone (Ctrl+Z, Ctrl+Y), a row button or a
// paste as one step. Cancel, Esc and the close box ask before changes are discarded. The window opens at its
// given size and can be resized and maximised; it keeps its size from one opening to the next. Tab leads
// from the grid to the buttons, Enter presses the focused button, Alt with the underlined letter any button.
class TableWindow : public QDialog
{
    Q_OBJECT

public:
    // Captions, hints, the description and every grid's headers and hints from the string table.
    virtual void Set_Lang();

    // Checks the grids; on the first failure shows its message, puts the focus on the cell it names
    // (focusCell) and gives false.
    virtual bool Controllo_dati() = 0;

    // OK: the checks, then the question when rows with text lie after a grid's used part (No leaves the
    // window open on the blank key cell), then the save; closes the window when all of them pass.
    void Btn_OKClick();
    // Asks, then deletes the current row of the active grid.
    void Btn_DelRowClick();
    // Inserts a blank row, its Enable box ticked, at the current row of the active grid.
    void Btn_InsRowClick();
    // Copies the current row of the active grid to the row clipboard.
    void Btn_CopyRowClick();
    // Pastes the row clipboard into the current row of the active grid, if a row of that grid was copied in
    // this opening; afterPasteRow follows a paste that was made.
    void Btn_PasteRowClick();

    // Cancel, Esc and the close box: closes at once without changes, asks before discarding them.
    void reject() override;
    // Whether a grid differs from what the opening loaded.
    bool hasChanges() const;

    // Undo and redo of the grid changes of this opening.
    QUndoStack *undoStack() const { return m_undoStack; }
    void undo();
    void redo();

    // The model row of the active grid's selected cell (0 is the first data row).
    int currentRow() const;
    // The grid of the last Copy Row in this opening; null before one.
    const ColumnGrid *copiedGrid() const { return m_copiedGrid; }
    bool copyDone() const { return m_copiedGrid && m_copiedGrid == activeGrid(); }

protected:
    TableWindow(const QString &name, QSize clientSize, const TableWindowTexts &texts, QWidget *parent);

    // Creates a grid from its column table; the window places it (setMiddle, or on a page of its own).
    ColumnGrid *addGrid(const GridDefinition &definition);
    // Puts the window's middle between the panels; the buttons follow the grids in the Tab order.
    void setMiddle(QWidget *middle);
    // Puts a panel below the middle, parted from it by a splitter the user can drag, after the buttons in the
    // Tab order. The middle keeps the room the panel does not take; a hidden panel takes none.
    void addPanelBelowMiddle(QWidget *panel);
    // Every opening starts here, after the grids are loaded: no copy yet, every grid back at its top, the
    // focus in the active grid, nothing to undo, and the grids as loaded kept to tell changes from them.
    void beginOpening();

    // Writes the window's project file from the grids; shows the error and gives false when it cannot.
    virtual bool saveFile() = 0;
    // The grid the row buttons act on; the first grid unless the window says otherwise.
    virtual ColumnGrid *activeGrid() const;
    // The Delete Row question for a row number (1 is the first data row).
    virtual QString deleteRowQuestion(int rowNumber) const = 0;
    // What the window does to a row after a paste by Paste Row.
    virtual void afterPasteRow(ColumnGrid &grid, int row);

    // A button at the right end of the button panel, after the ones added before it; it keeps to the right
    // edge when the window is resized, follows the row buttons in the Tab order and takes its caption and
    // hint from the string table (with a mnemonic among the panel's). Windows add these before setMiddle.
    QPushButton *addEndButton(const char *name, int captionEntry, int hintEntry);

    // Puts the focus on a cell named by a message: its page shown, the cell selected and scrolled into view.
    void focusCell(ColumnGrid *grid, int row, int column);
    // Keeps the changes made since the last step as one undo step; the row buttons and the window's own
    // changes end with it, edits in the grids are kept on the next turn of the event loop.
    void recordUndoStep();

    void keyPressEvent(QKeyEvent *event) override;
    // Ends the edit open in any grid, so what the user typed counts.
    void commitEdits();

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
    void createUndoKeys();
    QList<QPushButton *> buttons() const;
    void placeEndButtons();
    void givePanelRoom();
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Asks about the rows after each grid's used part; false when the user keeps the window open.
    bool confirmUsedParts();
    void scheduleUndoStep();
    void restoreRows(int gridIndex, const QList<GridRow> &rows);

    struct EndButton
    {
        QPushButton *button;
        int captionEntry;
        int hintEntry;
    };

    TableWindowTexts m_texts;
    QList<EndButton> m_endButtons;
    TitledLayout *m_layout;
    QWidget *m_middle = nullptr;
    QWidget *m_panelBelowMiddle = nullptr;
    QList<ColumnGrid *> m_grids;
    const ColumnGrid *m_copiedGrid = nullptr;
    QList<bool> m_copiedCheckColumns; // which copied columns were check boxes, for this window's paste
    QUndoStack *m_undoStack;
    QList<QList<GridRow>> m_openedRows;   // per grid, as the opening loaded it
    QList<QList<GridRow>> m_recordedRows; // per grid, as the last undo step left it
    bool m_undoStepPending = false;
};
