#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One cell of a table window's grid. Every cell holds its text, its tick (used by check box columns only)
// and a read-only flag of its own that travels with the cell when rows move.
struct GridCell
{
    QString text;
    bool checked = false;
    bool readOnly = false;

    bool operator==(const GridCell &other) const
    {
        return text == other.text && checked == other.checked && readOnly == other.readOnly;
    }
};

using GridRow = QList<GridCell>;

// The table of the table windows: a fixed number of data rows and columns of cell texts. Column 0 is the
// fixed column of row numbers (never editable, never moved by the row routines); check box columns show
// their tick through Qt::CheckStateRole. Presentation per column (colour, alignment, font) is kept as
// plain role data so that the model needs no widget code.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    GridModel(int rows, int columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    void setCheckColumn(int column, bool isCheckBox);
    bool isCheckColumn(int column) const;
    // Data the model returns for every data cell of a column for that role (BackgroundRole,
    // TextAlignmentRole, FontRole...).
    void setColumnRoleData(int column, int role, const QVariant &value);
    // Data every read-only cell returns for that role instead of its column's (ForegroundRole dims them).
    void setReadOnlyRoleData(int role, const QVariant &value);

    // Cell access by model row (0 is the first data row) and column; every change is signalled.
    const GridCell &cell(int row, int column) const { return m_rows.at(row).at(column); }
    QString text(int row, int column) const { return cell(row, column).text; }
    bool isChecked(int row, int column) const { return cell(row, column).checked; }
    bool isReadOnly(int row, int column) const { return cell(row, column).readOnly; }
    void setText(int row, int column, const QString &text);
    void setChecked(int row, int column, bool checked);
    void setReadOnly(int row, int column, bool readOnly);

    const GridRow &row(int row) const { return m_rows.at(row); }
    void setRow(int row, const GridRow &cells);

    // Replaces every row at once (one reset instead of a signal per cell); rows must have the model's
    // size.
    void replaceAllRows(const QList<GridRow> &rows);
    const QList<GridRow> &allRows() const { return m_rows; }

private:
    bool validCell(int row, int column) const;
    void cellChanged(int row, int column);

    int m_columns;
    QList<GridRow> m_rows;
    QList<bool> m_checkColumns;
    QList<QHash<int, QVariant>> m_columnRoles;
    QHash<int, QVariant> m_readOnlyRoles;
    QHash<int, QHash<int, QVariant>> m_headers; // section -> role -> value
};
