#pragma once

#include "common/GridModel.h"
#include "opcua/OpcUaVariables.h"

#include <QStringList>

// A grid row as one text: "Y|Type|Position|Length|Name|R/W|Mnemonic", a "!" after a read-only Length.
inline QString describeRow(const GridModel &grid, int row)
{
    QStringList cells{grid.isChecked(row, kOpcUaEnableColumn) ? "Y" : "N"};
    for (int column = kOpcUaTypeColumn; column < kOpcUaColumnCount; ++column) {
        QString text = grid.text(row, column);
        if (column == kOpcUaLengthColumn && grid.isReadOnly(row, column))
            text += QLatin1Char('!');
        cells << text;
    }
    return cells.join(QLatin1Char('|'));
}
