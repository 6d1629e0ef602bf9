#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class GridComboBoxDelegate;
class GridModel;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;
class QWidget;

// The window in which the user edits the OPC UA variables of the open configuration. It is created once
// and reused: every opening reloads OPC_UA_Server.xml into the grid, OK checks and rewrites the file,
// Cancel discards the edits.
class TFOPC_UA_Server_Access : public QDialog
{
    Q_OBJECT

public:
    explicit TFOPC_UA_Server_Access(QWidget *parent = nullptr);

    // Reloads the grid from workspace().opcUaServerPath. When the file exists but cannot be read, shows
    // the parser's message and returns false: the window must not be shown, or OK could overwrite the
    // file with an empty table.
    bool FormShow();
    // Captions, hints and column headers from the string table.
    void Set_Lang();

    // Checks the variables; on the first failure shows its message, selects the cell and returns false.
    bool Controllo_dati();

    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    // A choice made in a drop-down cell: a Type choice applies the length rule to its row.
    void ASGComboChange(const QModelIndex &index, const QString &text);

    GridModel *gridModel() const { return m_model; }
    QTableView *grid() const { return ASG; }
    // The model row of the selected cell (0 is the first data row).
    int currentRow() const;
    bool copyDone() const { return Do_Copy; }

private:
    void FormCreate();
    void Init_Table();
    QWidget *createButtonPanel();

    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QTableView *ASG = nullptr;
    GridModel *m_model = nullptr;
    GridComboBoxDelegate *m_typeDelegate = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;

    QStringList VarType; // items of the Type drop-down
    QStringList RWType;  // items of the R/W drop-down
    bool Do_Copy = false;
    QList<bool> m_copiedCheckColumns; // which copied columns were check boxes, for this window's paste
};
