#pragma once

#include "common/TableWindow.h"
#include "csv/CsvExchange.h"

#include <QPointer>
#include <QStringList>

class CheckPanel;
class GridModel;
struct ConfigurationProblem;
class QModelIndex;
class QTableView;
class TFExchangeMap;

// The window in which the user edits the OPC UA variables of the open configuration. It is created once
// and reused: every opening reloads OPC_UA_Server.xml into the grid, OK checks and rewrites the file,
// Cancel discards the edits once the user agrees.
class TFOPC_UA_Server_Access : public TableWindow
{
    Q_OBJECT

public:
    explicit TFOPC_UA_Server_Access(QWidget *parent = nullptr);

    // Reloads the grid from workspace().opcUaServerPath. When the file exists but cannot be read, shows
    // the parser's message and returns false: the window must not be shown, or OK could overwrite the
    // file with an empty table.
    bool FormShow();

    // Checks the variables; on the first failure shows its message, puts the focus on the cell and returns
    // false.
    bool Controllo_dati() override;

    void Set_Lang() override;

    // Check: the whole configuration with the grid as it stands, every problem listed in the panel below it.
    void Btn_CheckClick();
    // A problem chosen in the panel: a cell of the grid is selected; problems elsewhere select nothing.
    void showProblemCell(const ConfigurationProblem &problem);
    CheckPanel *checkPanel() const { return P_Check; }

    // A choice made in a drop-down cell: a Type choice applies the length rule to its row.
    void ASGComboChange(const QModelIndex &index, const QString &text);

    // Import CSV...: the variables of a CSV file replace the grid's, after the question, as one undo step;
    // nothing is saved before OK.
    void Btn_ImportCsvClick();
    // Export CSV...: the used part of the grid, unsaved edits included, to a CSV file.
    void Btn_ExportCsvClick();
    CsvExchange &csvExchange() { return m_csv; }
    // Memory Map: the exchange memory map of the grid as it stands and of SNMP_Trap.xml, beside the window.
    void Btn_MapClick();
    TFExchangeMap *exchangeMap() const;

    GridModel *gridModel() const;
    QTableView *grid() const;

protected:
    bool saveFile() override;
    QString deleteRowQuestion(int rowNumber) const override;
    void afterPasteRow(ColumnGrid &grid, int row) override;

private:
    QPushButton *Btn_Check = nullptr;
    ColumnGrid *ASG;
    CsvExchange m_csv;
    CheckPanel *P_Check;
    QPushButton *Btn_Map = nullptr;
    QPointer<TFExchangeMap> m_map;
};
