/*
 * Stores a grid of a fixed shape, set at construction, as rows of cells that each hold a text, a
 * tick and a read-only flag. A per-column check box flag decides whether a cell shows its text or
 * its tick, and flags() turns the read-only flag and column 0 into the editability that setData()
 * obeys. Presentation roles come from a per-column hash, which a separate hash overrides for
 * read-only cells. The cell setters signal only real changes, while setRow and replaceAllRows keep
 * the shape and send a single dataChanged.
 */
#include "common/GridModel.h"

// Both per-column lists are sized to the column count so that at(column) is valid for any column
// validCell accepts; each row starts with that many default cells.
GridModel::GridModel(int rows, int columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns), m_checkColumns(columns, false), m_columnRoles(columns)
{
    m_rows.fill(GridRow(columns), rows);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows, so views never look for children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

bool GridModel::validCell(int row, int column) const
{
    return row >= 0 && row < m_rows.size() && column >= 0 && column < m_columns;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    // The range check also covers an index left over from before a change of shape.
    if (!index.isValid() || !validCell(index.row(), index.column()))
        return QVariant();
    const int column = index.column();
    const GridCell &c = cell(index.row(), column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A check box cell shows its tick only.
        return m_checkColumns.at(column) ? QVariant() : QVariant(c.text);
    case Qt::CheckStateRole:
        return m_checkColumns.at(column) ? QVariant(c.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    default:
        // For example, after setReadOnlyRoleData(ForegroundRole, grey) a read-only cell returns
        // grey even when its column has its own ForegroundRole. Other roles fall through to the
        // column hash, and a role stored nowhere gives an empty variant.
        if (c.readOnly && m_readOnlyRoles.contains(role))
            return m_readOnlyRoles.value(role);
        return m_columnRoles.at(column).value(role);
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags() gives neither bit for column 0, read-only cells or out-of-range indexes, so all of
    // these are refused here.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int row = index.row();
    const int column = index.column();
    if (m_checkColumns.at(column)) {
        if (role != Qt::CheckStateRole)
            return false;
        // Only Qt::Checked ticks, so a partially checked value unticks. It returns true even when
        // the tick was already so, although setChecked then sends no signal.
        setChecked(row, column, value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    setText(row, column, value.toString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !validCell(index.row(), index.column()))
        return Qt::NoItemFlags;
    // The row number column is fixed: it is shown but never selected or edited.
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isReadOnly(index.row(), index.column()))
        return result;
    // Each editable cell gets exactly one of the two bits, which is what setData and the check box
    // delegate test.
    return result | (m_checkColumns.at(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        // The row header counts from 1: model row 0 shows 1.
        if (role == Qt::DisplayRole && section >= 0 && section < m_rows.size())
            return section + 1;
        return QVariant();
    }
    if (section < 0 || section >= m_columns)
        return QVariant();
    // EditRole is stored under DisplayRole, so a header set through either role reads back through
    // both.
    const int key = role == Qt::EditRole ? int(Qt::DisplayRole) : role;
    return m_headers.value(section).value(key);
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return false;
    const int key = role == Qt::EditRole ? int(Qt::DisplayRole) : role;
    m_headers[section][key] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

void GridModel::setCheckColumn(int column, bool isCheckBox)
{
    if (column < 0 || column >= m_columns)
        return;
    // The whole column is signalled because its cells switch between giving text and giving a
    // tick. With no rows there is no valid index to signal.
    m_checkColumns[column] = isCheckBox;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column));
}

bool GridModel::isCheckColumn(int column) const
{
    return column >= 0 && column < m_columns && m_checkColumns.at(column);
}

void GridModel::setColumnRoleData(int column, int role, const QVariant &value)
{
    if (column < 0 || column >= m_columns)
        return;
    m_columnRoles[column][role] = value;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), {role});
}

void GridModel::setReadOnlyRoleData(int role, const QVariant &value)
{
    m_readOnlyRoles[role] = value;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, m_columns - 1), {role});
}

void GridModel::cellChanged(int row, int column)
{
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

void GridModel::setText(int row, int column, const QString &text)
{
    // Positions outside the grid and unchanged values return without a signal, so repeated writes
    // cause no repaint.
    if (!validCell(row, column) || m_rows[row][column].text == text)
        return;
    m_rows[row][column].text = text;
    cellChanged(row, column);
}

void GridModel::setChecked(int row, int column, bool checked)
{
    if (!validCell(row, column) || m_rows[row][column].checked == checked)
        return;
    m_rows[row][column].checked = checked;
    cellChanged(row, column);
}

void GridModel::setReadOnly(int row, int column, bool readOnly)
{
    if (!validCell(row, column) || m_rows[row][column].readOnly == readOnly)
        return;
    // This is signalled as well, because the cell's flags and its read-only role data change with
    // it.
    m_rows[row][column].readOnly = readOnly;
    cellChanged(row, column);
}

void GridModel::setRow(int row, const GridRow &cells)
{
    // The row must have full width, the row number cell included.
    if (row < 0 || row >= m_rows.size() || cells.size() != m_columns)
        return;
    m_rows[row] = cells;
    emit dataChanged(index(row, 0), index(row, m_columns - 1));
}

void GridModel::replaceAllRows(const QList<GridRow> &rows)
{
    // Every row is checked before anything is assigned, so a wrong count or width leaves the grid
    // untouched.
    if (rows.size() != m_rows.size())
        return;
    for (const GridRow &r : rows) {
        if (r.size() != m_columns)
            return;
    }
    // The shape stays the same, so a single dataChanged keeps the view's selection and current cell.
    m_rows = rows;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, m_columns - 1));
}
