#pragma once

#include "common/GridModel.h"

#include <QList>
#include <QString>

// The OPC UA variable list as the variables window holds it: a grid of 250 rows of cell texts, and the
// rules that work on it without a window (length rule, check, paste follow-up, grid to list and back).

// Columns of the variables grid; column 0 holds the fixed row numbers.
enum OpcUaColumn {
    kOpcUaNumberColumn = 0,
    kOpcUaEnableColumn = 1,
    kOpcUaTypeColumn = 2,
    kOpcUaPositionColumn = 3,
    kOpcUaLengthColumn = 4,
    kOpcUaNameColumn = 5,
    kOpcUaReadWriteColumn = 6,
    kOpcUaMnemonicColumn = 7,
    kOpcUaColumnCount = 8
};

inline constexpr int kOpcUaRowCount = 250;
// The exchange memory bytes a variable may start at: positions 0 to kOpcUaPositionCount - 1.
inline constexpr int kOpcUaPositionCount = 2000;

// One variable as stored in OPC_UA_Server.xml; every field is text, a missing attribute a null one (the
// window shows it empty, the image builder has its own rule for a missing Length).
struct OpcUaVariable
{
    QString enable; // the stored text; the window ticks the box unless it is exactly "N"
    QString type;
    QString position;
    QString length;
    QString name;
    QString readWrite;
    QString mnemonic;

    bool operator==(const OpcUaVariable &other) const;
};

// A variable's Length as the device is given it: a missing Length is 0, one that is not a number 1.
qint32 opcUaCompiledLength(const QString &length);

// A grid shaped for the variables: 250 rows, 8 columns, column 1 a check box column, row numbers written.
void setupOpcUaGrid(GridModel &grid);

// Every data row back to its opening state: row number, Enable ticked, the other cells empty. Read-only
// flags stay as they are.
void resetOpcUaGrid(GridModel &grid);

// Resets the grid and fills it from the list (at most 250 variables), applying the length rule to each
// row right after its Type, before the stored Length and R/W replace what the rule proposed.
void loadOpcUaGrid(GridModel &grid, const QList<OpcUaVariable> &variables);

// The used part of the grid: the rows from the first down to, not including, the first row whose Type is
// blank after trimming. Enable is "Y" for a ticked box, "N" otherwise; the other texts are untouched.
QList<OpcUaVariable> opcUaGridVariables(const GridModel &grid);

// The length rule for a type name chosen or loaded in a row (model row, 0 is the first data row): a
// numeric type fixes the Length and makes it read-only, "String" and "ByteString" propose "10" and make it
// editable, any other text leaves it alone; then an empty R/W cell becomes "Read/Write".
void VarSetLength(GridModel &grid, const QString &typeName, int row);

// The outcome of the check of the variables: row is the grid row number (1 to 250) of the first failure,
// 0 when everything passed.
struct OpcUaCheckResult
{
    int row = 0;
    QString message;
    bool ok() const { return row == 0; }
};

// Checks every ticked row with a Type, the rows below the first typeless one included: the Position must
// be a number from 0 to 1999. The message of a failure is entry 1427 filled with the row number and 2000.
// Gives every failure in row order.
QList<OpcUaCheckResult> opcUaCheckFailures(const GridModel &grid);
// The first failure of opcUaCheckFailures, or a passed result.
OpcUaCheckResult Controllo_dati(const GridModel &grid);

// The follow-up of Paste Row in the variables window, run also when the paste was declined or refused: the
// row's length rule for its Type with the Length text put back, so a pasted string length survives and the
// Length cell takes the read-only state of the pasted type.
void VarSetLengthAfterPaste(GridModel &grid, int row);
