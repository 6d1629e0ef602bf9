#pragma once

#include "common/TableWindow.h"
#include "csv/CsvExchange.h"

#include <QPointer>

class CheckPanel;
class GridModel;
class QTabWidget;
class TFExchangeMap;
struct ConfigurationProblem;
class QWidget;

// The window in which the user edits the SNMP agent's read and write rules of the open configuration, one
// table per page. It is created once and reused: every opening reloads SNMP_Trap.xml into both grids, OK
// checks the enabled rules of both tables and rewrites the file, Cancel discards the edits. The row buttons
// act on the grid of the page in front.
class TFSNMP_Trap_Access : public TableWindow
{
    Q_OBJECT

public:
    explicit TFSNMP_Trap_Access(QWidget *parent = nullptr);

    // Reloads both grids from workspace().snmpTrapPath and numbers their rows. When the file exists but
    // cannot be read, shows the parser's message and returns false: the window must not be shown, or OK
    // could overwrite the file with empty tables.
    bool FormShow();

    // Checks both tables; on the first failure brings the cell it names to the front with the focus, shows
    // the message and returns false.
    bool Controllo_dati() override;

    void Set_Lang() override;

    // Import CSV...: the rules of a CSV file replace those of the page in front, after the question, as one
    // undo step; nothing is saved before OK.
    void Btn_ImportCsvClick();
    // Export CSV...: the used part of the page in front, unsaved edits included, to a CSV file.
    void Btn_ExportCsvClick();
    CsvExchange &csvExchange() { return m_csv; }
    // Check: the whole configuration with both grids as they stand, every problem listed in the panel below
    // them.
    void Btn_CheckClick();
    // A problem chosen in the panel: a cell of either grid is selected, its page brought to the front;
    // problems elsewhere select nothing.
    void showProblemCell(const ConfigurationProblem &problem);
    CheckPanel *checkPanel() const { return P_Check; }
    // Memory Map: the exchange memory map of both grids as they stand and of OPC_UA_Server.xml, beside the
    // window.
    void Btn_MapClick();
    TFExchangeMap *exchangeMap() const;

    ColumnGrid *readGrid() const { return ACG_SNMP_Read; }
    ColumnGrid *writeGrid() const { return ACG_SNMP_Write; }
    QTabWidget *pageControl() const { return PageControl1; }

protected:
    bool saveFile() override;
    ColumnGrid *activeGrid() const override;
    QString deleteRowQuestion(int rowNumber) const override;

private:
    QWidget *addPage(const char *name, ColumnGrid *grid);
    // A click on an Enable box renumbers the rows of that grid.
    void numberOnEnableClick(ColumnGrid *grid);

    QPushButton *Btn_Check = nullptr;
    QTabWidget *PageControl1;
    ColumnGrid *ACG_SNMP_Read;
    ColumnGrid *ACG_SNMP_Write;
    QWidget *TS_SNMP_Read;
    QWidget *TS_SNMP_Write;
    CsvExchange m_csv;
    CheckPanel *P_Check;
    QPushButton *Btn_Map = nullptr;
    QPointer<TFExchangeMap> m_map;
};
