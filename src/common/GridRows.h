#pragma once

#include <QList>

class GridModel;

// The row buttons of the table windows, working on a grid model and on the program-wide row clipboard
// (workspace().rowClipboard). Rows are model rows: 0 is the first data row. Column 0, the row numbers,
// is never touched.

// Moves every row below row up by one: texts, ticks and read-only flags. The last row becomes empty and
// read-only (editable when lockLastRow is false, for grids without read-only cells); its column 1 box is
// ticked when enableNew is true, every other box unticked.
void Grid_Delete_Row(int row, GridModel &grid, bool enableNew, bool lockLastRow = true);

// Moves row and every row below it down by one, losing the last row. row becomes empty and editable;
// its column 1 box is ticked when enableNew is true, every other box unticked.
void Grid_Insert_Row(int row, GridModel &grid, bool enableNew);

// Fills the row clipboard with the row's cells from column 1: "Y"/"N" for a box, the text otherwise.
// Gives back, per copied column, whether it was a check box column; the window keeps that for its paste.
QList<bool> Grid_Copy_Row(const GridModel &grid, int row);

// Pastes the row clipboard into row, after the checks and the overwrite question (messages 1302, 1301,
// 1300). The question comes when a cell other than a box holds text (text other than blanks when
// blanksAreEmpty is true). copiedCheckColumns is what Grid_Copy_Row gave back; a shorter record leaves the
// grid's own column kinds in charge. Returns true when the row was pasted.
bool Grid_Paste_Row(GridModel &grid, int row, bool copied, const QList<bool> &copiedCheckColumns,
                    bool blanksAreEmpty = false);

// Where a save leaves rows out: a grid's used part ends at the first row whose key cell is blank after trimming,
// and only the rows above it are saved. Gives that row when it or a row below it still holds a text in a cell
// other than a box, so the window can ask before the text is lost; -1 when nothing with text is left out.
int unsavedRowsStart(const GridModel &grid, int keyColumn);
