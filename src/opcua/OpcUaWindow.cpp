/*
 * Builds the OPC UA variables table window on the shared TableWindow: one grid from variablesGrid,
 * CSV import and export, a check panel and a button that opens the exchange map. FormShow reads
 * the file into the grid and saveFile writes it back, both through the list conversions, while
 * TableWindow calls the overrides for the check, the delete question and the paste follow-up. A
 * type chosen in the grid runs the length rule on its row. The map window is created once; it
 * reads the grid afresh on each refresh, together with the SNMP rules as they were read when it
 * was created, and it sends chosen uses back as cell focus.
 */
#include "opcua/OpcUaWindow.h"

#include "check/CheckPanel.h"
#include "check/ConfigurationCheck.h"
#include "common/DataTypes.h"
#include "common/GridModel.h"
#include "common/Prompt.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "map/MapWindow.h"
#include "opcua/OpcUaServerFile.h"
#include "opcua/OpcUaVariables.h"
#include "snmp/SnmpTrapFile.h"

#include <QAction>
#include <QPushButton>

namespace {

const TableWindowTexts kTexts = {1400, 1401, 1402, 1408};

const QColor kFixedColour(240, 240, 240);
const QColor kEnableColour(255, 216, 176);
const QColor kTypeColour(224, 250, 254);
const QColor kPlaceColour(168, 255, 168);
const QColor kNamingColour(252, 214, 244);
const QColor kMnemonicColour(255, 255, 255);
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// The column definitions must follow the order of OpcUaColumn, eight of them for columns 0 to 7.
GridDefinition variablesGrid()
{
    return {QStringLiteral("ASG"),
            1400,
            kOpcUaRowCount,
            {
                {1414, kNoHint, 40, GridEditor::RowNumber, {}, kFixedColour, Qt::AlignCenter},
                {1415, kNoHint, 50, GridEditor::CheckBox, {}, kEnableColour, Qt::AlignCenter},
                {1416, kNoHint, 120, GridEditor::List, opcUaDataTypeNames(), kTypeColour, kLeft},
                {1417, kNoHint, 100, GridEditor::Text, {}, kPlaceColour, kLeft},
                {1418, kNoHint, 100, GridEditor::Text, {}, kPlaceColour, kLeft},
                {1419, kNoHint, 280, GridEditor::Text, {}, kNamingColour, kLeft},
                {1429, kNoHint, 100, GridEditor::List, {kAccessReadOnly, kAccessReadWrite}, kNamingColour, kLeft},
                {1420, kNoHint, 280, GridEditor::Text, {}, kMnemonicColour, kLeft},
            },
            {},
            kOpcUaTypeColumn};
}

} // namespace

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(QWidget *parent)
    : TableWindow(QStringLiteral("FOPC_UA_Server_Access"), QSize(1200, 337), kTexts, parent),
      ASG(addGrid(variablesGrid())), m_csv(this), P_Check(new CheckPanel(this))
{
    setupOpcUaGrid(*ASG->gridModel());
    connect(addEndButton("Btn_ImportCsv", 4110, 4111), &QPushButton::clicked, this,
            &TFOPC_UA_Server_Access::Btn_ImportCsvClick);
    connect(addEndButton("Btn_ExportCsv", 4112, 4113), &QPushButton::clicked, this,
            &TFOPC_UA_Server_Access::Btn_ExportCsvClick);
    Btn_Map = addEndButton("Btn_Map", 4141, 4142);
    connect(Btn_Map, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_MapClick);
    Btn_Check = addEndButton("Btn_Check", 4160, 4161);
    connect(m_csv.importAction(), &QAction::triggered, this, &TFOPC_UA_Server_Access::Btn_ImportCsvClick);
    connect(m_csv.exportAction(), &QAction::triggered, this, &TFOPC_UA_Server_Access::Btn_ExportCsvClick);
    m_csv.addToContextMenu(ASG);
    setMiddle(ASG);
    addPanelBelowMiddle(P_Check);
    connect(Btn_Check, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_CheckClick);
    connect(P_Check, &CheckPanel::problemChosen, this, &TFOPC_UA_Server_Access::showProblemCell);
    connect(ASG, &ColumnGrid::itemChosen, this, &TFOPC_UA_Server_Access::ASGComboChange);
    Set_Lang();
}

void TFOPC_UA_Server_Access::Set_Lang()
{
    TableWindow::Set_Lang();
    m_csv.Set_Lang();
    P_Check->Set_Lang();
}

void TFOPC_UA_Server_Access::Btn_ImportCsvClick()
{
    // Ends any open cell editor so that its text is in the model before the import replaces the
    // rows.
    ASG->commitEdit();
    QList<OpcUaVariable> variables;
    if (!m_csv.importTable(variablesFromCsv, &variables))
        return;
    // Edits made before the import stay a step of their own.
    recordUndoStep();
    loadOpcUaGrid(*gridModel(), variables);
    // The second step records the import itself, so a single undo goes back to the grid as it was
    // just before.
    recordUndoStep();
    focusCell(ASG, 0, kOpcUaEnableColumn);
}

void TFOPC_UA_Server_Access::Btn_ExportCsvClick()
{
    ASG->commitEdit();
    m_csv.exportTable(variablesCsv(opcUaGridVariables(*gridModel())));
}

GridModel *TFOPC_UA_Server_Access::gridModel() const
{
    return ASG->gridModel();
}

QTableView *TFOPC_UA_Server_Access::grid() const
{
    return ASG;
}

bool TFOPC_UA_Server_Access::FormShow()
{
    QList<OpcUaVariable> variables;
    const FileResult read = readOpcUaServerFile(workspace().opcUaServerPath, &variables);
    // A file that cannot be read keeps the window from opening and shows the error; a missing file
    // reads as an empty list, so the window opens empty.
    if (!read.ok) {
        showError(read.error);
        return false;
    }
    loadOpcUaGrid(*gridModel(), variables);
    P_Check->clearProblems();
    beginOpening();
    return true;
}

void TFOPC_UA_Server_Access::Btn_CheckClick()
{
    commitEdits();
    UnsavedGrids unsaved;
    // Passes the grid as unsaved, so the check sees the edits made in the window instead of what
    // the file holds.
    unsaved.variables = gridModel();
    P_Check->showProblems(checkConfiguration(ProjectFiles::ofWorkspace(), unsaved));
}

void TFOPC_UA_Server_Access::showProblemCell(const ConfigurationProblem &problem)
{
    // Only Variables problems with a cell are followed; row - 1 turns the row number into a model
    // row, and column 0, the row numbers, is never focused.
    if (problem.part == ConfigurationPart::Variables && problem.row > 0 && problem.column > 0)
        focusCell(ASG, problem.row - 1, problem.column);
}

bool TFOPC_UA_Server_Access::Controllo_dati()
{
    const OpcUaCheckResult result = ::Controllo_dati(*gridModel());
    if (result.ok())
        return true;
    // Focuses the Position cell of the first failing row, because Position is the only value this
    // check tests.
    focusCell(ASG, result.row - 1, kOpcUaPositionColumn);
    showError(result.message);
    return false;
}

bool TFOPC_UA_Server_Access::saveFile()
{
    // Only the rows down to the first blank Type are written.
    const FileResult written = writeOpcUaServerFile(workspace().opcUaServerPath, opcUaGridVariables(*gridModel()));
    if (written.ok)
        return true;
    showError(written.error);
    return false;
}

QString TFOPC_UA_Server_Access::deleteRowQuestion(int rowNumber) const
{
    return formatEntryNumbers(lng(1428), {rowNumber});
}

void TFOPC_UA_Server_Access::afterPasteRow(ColumnGrid &grid, int row)
{
    // Runs on the model of the grid passed in, not on ASG directly.
    VarSetLengthAfterPaste(*grid.gridModel(), row);
}

void TFOPC_UA_Server_Access::ASGComboChange(const QModelIndex &index, const QString &text)
{
    // Only a choice in the Type column triggers the length rule for that row.
    if (index.isValid() && index.column() == kOpcUaTypeColumn)
        VarSetLength(*gridModel(), text, index.row());
}

void TFOPC_UA_Server_Access::Btn_MapClick()
{
    if (!m_map) {
        SnmpRules rules;
        const FileResult read = readSnmpTrapFile(workspace().snmpTrapPath, &rules);
        // An unreadable SNMP file gives the map no rules; its error is passed on and appears first
        // in the map's list.
        if (!read.ok)
            rules = {};
        // Variables come from the grid on every refresh, so unsaved edits show, but the rules
        // captured here stay as they were when the map was first opened.
        m_map = new TFExchangeMap(this, {MapTable::Variables}, [this, rules, error = read.error] {
            return MapConfiguration{opcUaGridVariables(*gridModel()), rules, error};
        });
        m_map->followModel(gridModel());
        connect(m_map, &TFExchangeMap::useChosen, this,
                [this](MapTable, int row) { focusCell(ASG, row - 1, kOpcUaPositionColumn); });
    }
    m_map->showMap();
}

TFExchangeMap *TFOPC_UA_Server_Access::exchangeMap() const
{
    return m_map;
}
