/*
 * Builds the SNMP rules window on TableWindow: a tab widget with one ColumnGrid page per rule
 * table. It adds CSV import and export, an exchange map and a check panel. FormShow loads
 * SNMP_Trap.xml into both grids, Controllo_dati stops at the first failing cell and shows its
 * message, and saveFile writes the used rows back. A click on an Enable box renumbers its grid
 * through Index_Row_Build. The map window is made on first use and reads the grids through a
 * callback each time it needs the rules.
 */
#include "snmp/SnmpRulesWindow.h"

#include "check/CheckPanel.h"
#include "check/ConfigurationCheck.h"
#include "common/GridModel.h"
#include "common/Prompt.h"
#include "common/Workspace.h"
#include "language/StringTable.h"
#include "map/MapWindow.h"
#include "opcua/OpcUaServerFile.h"
#include "snmp/SnmpRulesGrid.h"
#include "snmp/SnmpTrapFile.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const TableWindowTexts kTexts = {3900, 3901, 3902, 3910};

// The colours follow the OPC UA variables window: grey row numbers, then one colour per group of columns.
const QColor kFixedColour(240, 240, 240);
// Colours below group the columns as the comments say. The read table's Time and IP Address use
// the trap colour.
const QColor kEnableColour(255, 216, 176);
const QColor kValueColour(224, 250, 254); // community, type and conversion: what the object is
const QColor kTrapColour(255, 250, 205);  // when and where its traps go
const QColor kPlaceColour(168, 255, 168); // where it lies in the exchange memory
const QColor kNamingColour(252, 214, 244);
const QColor kMnemonicColour(255, 255, 255);
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
// The Start Bit lists offer "0" to "7".
constexpr int kStartBits = 8;
constexpr int kEnableColumn = kSnmpReadEnableColumn;
// The Enable renumbering and the import focus use one column for both grids, which this assertion
// keeps true.
static_assert(int(kSnmpReadEnableColumn) == int(kSnmpWriteEnableColumn), "both tables keep Enable in one column");

// A deleted row leaves an empty last row, its Enable box unticked and every cell editable; a row of blanks
// is pasted over without a question.
constexpr GridRowRules kRuleRows = {false, false, true};

QStringList numberTexts(int count)
{
    QStringList texts;
    texts.reserve(count);
    // Example: count 3 gives "0", "1", "2".
    for (int n = 0; n < count; ++n)
        texts << QString::number(n);
    return texts;
}

const QStringList &positionItems()
{
    // Built once on first call and shared by both grids' Position lists, with kSnmpPositionCount
    // items.
    static const QStringList items = numberTexts(kSnmpPositionCount);
    return items;
}

QStringList communityItems()
{
    return {QStringLiteral("Public"), QStringLiteral("Private")};
}

GridColumn numberColumn(int headerEntry)
{
    return {headerEntry, kNoHint, 40, GridEditor::RowNumber, {}, kFixedColour, Qt::AlignCenter};
}

GridColumn checkColumn(int headerEntry, int hintEntry, int width, const QColor &colour)
{
    return {headerEntry, hintEntry, width, GridEditor::CheckBox, {}, colour, Qt::AlignCenter};
}

GridColumn communityColumn(int headerEntry, int hintEntry)
{
    // Offers Public and Private but still takes typed text, up to kSnmpTextLimit (15) characters.
    return {headerEntry,      hintEntry,    130,   GridEditor::EditableList,
            communityItems(), kValueColour, kLeft, kSnmpTextLimit};
}

GridColumn typeColumn(int headerEntry, int hintEntry)
{
    // The offered "Int" upper-cases to "INT", the text snmpIntegerType looks for.
    return {headerEntry, hintEntry, 60, GridEditor::List, {kSnmpTypeInt, kSnmpTypeString}, kValueColour, kLeft};
}

GridColumn positionColumn(int headerEntry, int hintEntry)
{
    return {headerEntry, hintEntry, 60, GridEditor::List, positionItems(), kPlaceColour, kLeft};
}

GridColumn startBitColumn(int headerEntry, int hintEntry)
{
    return {headerEntry, hintEntry, 60, GridEditor::List, numberTexts(kStartBits), kPlaceColour, kLeft};
}

GridColumn sizeColumn(int headerEntry, int hintEntry)
{
    return {headerEntry, hintEntry, 95, GridEditor::Text, {}, kPlaceColour, kLeft};
}

GridColumn descriptionColumn(int headerEntry, int hintEntry)
{
    return {headerEntry, hintEntry, 130, GridEditor::Text, {}, kNamingColour, kLeft, kSnmpTextLimit};
}

GridColumn conversionColumn(int headerEntry, int hintEntry)
{
    return {headerEntry, hintEntry, 100, GridEditor::List, snmpConversionTexts(), kValueColour, kLeft};
}

GridColumn mnemonicColumn(int headerEntry, int hintEntry, int width)
{
    return {headerEntry, hintEntry, width, GridEditor::Text, {}, kMnemonicColour, kLeft};
}

GridDefinition readRulesGrid()
{
    // Columns are listed in SnmpReadColumn order, so each list index equals its enum value. The
    // entries for Time and IP Address are written inline.
    return {QStringLiteral("ACG_SNMP_Read"),
            3908,
            kSnmpRuleRows,
            {
                numberColumn(3916),
                checkColumn(3917, 3939, 50, kEnableColour),
                communityColumn(3918, 3940),
                typeColumn(3919, 3941),
                checkColumn(3920, 3942, 75, kTrapColour),
                checkColumn(3921, 3943, 50, kTrapColour),
                checkColumn(3922, 3944, 60, kTrapColour),
                {3923, 3945, 65, GridEditor::Text, {}, kTrapColour, kLeft},
                positionColumn(3924, 3946),
                startBitColumn(3925, 3947),
                sizeColumn(3926, 3948),
                descriptionColumn(3927, 3949),
                {3928, 3950, 120, GridEditor::Text, {}, kTrapColour, kLeft},
                conversionColumn(3981, 3983),
                mnemonicColumn(3929, 3951, 130),
            },
            kRuleRows,
            kSnmpReadCommunityColumn};
}

GridDefinition writeRulesGrid()
{
    // Columns follow SnmpWriteColumn order. The mnemonic column is the widest here, at 500.
    return {QStringLiteral("ACG_SNMP_Write"),
            3909,
            kSnmpRuleRows,
            {
                numberColumn(3930),
                checkColumn(3931, 3952, 50, kEnableColour),
                communityColumn(3932, 3953),
                typeColumn(3933, 3954),
                positionColumn(3934, 3955),
                startBitColumn(3935, 3956),
                sizeColumn(3936, 3957),
                descriptionColumn(3937, 3958),
                conversionColumn(3982, 3984),
                mnemonicColumn(3938, 3959, 500),
            },
            kRuleRows,
            kSnmpWriteCommunityColumn};
}

} // namespace

// addPage adds tabs to PageControl1, so the tab widget must exist before the pages are made.
TFSNMP_Trap_Access::TFSNMP_Trap_Access(QWidget *parent)
    : TableWindow(QStringLiteral("FSNMP_Trap_Access"), QSize(1256, 337), kTexts, parent),
      PageControl1(new QTabWidget(this)), ACG_SNMP_Read(addGrid(readRulesGrid())),
      ACG_SNMP_Write(addGrid(writeRulesGrid())), TS_SNMP_Read(addPage("TS_SNMP_Read", ACG_SNMP_Read)),
      TS_SNMP_Write(addPage("TS_SNMP_Write", ACG_SNMP_Write)), m_csv(this),
      P_Check(new CheckPanel(this))
{
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Shapes the check box columns and resets the rows before FormShow loads any rules.
    setupSnmpReadGrid(*ACG_SNMP_Read->gridModel());
    setupSnmpWriteGrid(*ACG_SNMP_Write->gridModel());
    for (ColumnGrid *grid : {ACG_SNMP_Read, ACG_SNMP_Write}) {
        grid->followTableOptions();
        numberOnEnableClick(grid);
        m_csv.addToContextMenu(grid);
    }
    // The buttons and the CSV context-menu actions call the same slots.
    connect(addEndButton("Btn_ImportCsv", 4110, 4111), &QPushButton::clicked, this,
            &TFSNMP_Trap_Access::Btn_ImportCsvClick);
    connect(addEndButton("Btn_ExportCsv", 4112, 4113), &QPushButton::clicked, this,
            &TFSNMP_Trap_Access::Btn_ExportCsvClick);
    Btn_Map = addEndButton("Btn_Map", 4141, 4142);
    connect(Btn_Map, &QPushButton::clicked, this, &TFSNMP_Trap_Access::Btn_MapClick);
    Btn_Check = addEndButton("Btn_Check", 4160, 4161);
    // The CSV context-menu actions call the same slots as the Import and Export buttons.
    connect(m_csv.importAction(), &QAction::triggered, this, &TFSNMP_Trap_Access::Btn_ImportCsvClick);
    connect(m_csv.exportAction(), &QAction::triggered, this, &TFSNMP_Trap_Access::Btn_ExportCsvClick);
    setMiddle(PageControl1);
    addPanelBelowMiddle(P_Check);
    connect(Btn_Check, &QPushButton::clicked, this, &TFSNMP_Trap_Access::Btn_CheckClick);
    connect(P_Check, &CheckPanel::problemChosen, this, &TFSNMP_Trap_Access::showProblemCell);
    // Only creation brings the read page to the front; an opening keeps the page the user left.
    PageControl1->setCurrentWidget(TS_SNMP_Read);
    Set_Lang();
}

QWidget *TFSNMP_Trap_Access::addPage(const char *name, ColumnGrid *grid)
{
    // Zero margins let the grid fill its page. The tab text stays empty until Set_Lang sets it.
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    PageControl1->addTab(page, QString());
    return page;
}

void TFSNMP_Trap_Access::numberOnEnableClick(ColumnGrid *grid)
{
    // A click changes one cell; loading, numbering and the row buttons change whole rows at once.
    GridModel *model = grid->gridModel();
    // Only a single-cell change in Enable renumbers. The whole-grid replacement made by
    // Index_Row_Build does not set this off again.
    connect(model, &GridModel::dataChanged, this, [model](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
        if (topLeft == bottomRight && topLeft.column() == kEnableColumn)
            Index_Row_Build(*model);
    });
}

void TFSNMP_Trap_Access::Set_Lang()
{
    TableWindow::Set_Lang();
    // Tab titles use the same entries as the two grid definitions.
    PageControl1->setTabText(PageControl1->indexOf(TS_SNMP_Read), lng(3908));
    PageControl1->setTabText(PageControl1->indexOf(TS_SNMP_Write), lng(3909));
    m_csv.Set_Lang();
    P_Check->Set_Lang();
}

void TFSNMP_Trap_Access::Btn_ImportCsvClick()
{
    ColumnGrid *grid = activeGrid();
    // Commits any open editor, so its text is part of the undo step recorded before the import.
    grid->commitEdit();
    GridModel &model = *grid->gridModel();
    if (grid == ACG_SNMP_Read) {
        QList<SnmpReadRule> rules;
        // A cancelled or failed import returns here with no undo step and the grid untouched.
        if (!m_csv.importTable(readRulesFromCsv, &rules))
            return;
        // Edits made before the import stay a step of their own.
        recordUndoStep();
        loadSnmpReadGrid(model, rules);
    } else {
        QList<SnmpWriteRule> rules;
        if (!m_csv.importTable(writeRulesFromCsv, &rules))
            return;
        recordUndoStep();
        loadSnmpWriteGrid(model, rules);
    }
    // The loaded table becomes its own step, separate from the edits made before it.
    recordUndoStep();
    focusCell(grid, 0, kEnableColumn);
}

void TFSNMP_Trap_Access::Btn_ExportCsvClick()
{
    ColumnGrid *grid = activeGrid();
    grid->commitEdit();
    const GridModel &model = *grid->gridModel();
    // Exports only the used rows, as their saved cell texts.
    m_csv.exportTable(grid == ACG_SNMP_Read ? readRulesCsv(snmpReadGridRules(model))
                                            : writeRulesCsv(snmpWriteGridRules(model)));
}

bool TFSNMP_Trap_Access::FormShow()
{
    SnmpRules rules;
    const FileResult read = readSnmpTrapFile(workspace().snmpTrapPath, &rules);
    // On a read failure the grids keep their previous contents and the window reports false.
    if (!read.ok) {
        showError(read.error);
        return false;
    }
    loadSnmpReadGrid(*ACG_SNMP_Read->gridModel(), rules.read);
    loadSnmpWriteGrid(*ACG_SNMP_Write->gridModel(), rules.write);
    // Clears old problems that could point at rows of the previous contents.
    P_Check->clearProblems();
    beginOpening();
    return true;
}

void TFSNMP_Trap_Access::Btn_CheckClick()
{
    commitEdits();
    // Hands over the live grid models, so the configuration check sees unsaved edits instead of
    // the saved rule tables.
    UnsavedGrids unsaved;
    unsaved.readRules = ACG_SNMP_Read->gridModel();
    unsaved.writeRules = ACG_SNMP_Write->gridModel();
    P_Check->showProblems(checkConfiguration(ProjectFiles::ofWorkspace(), unsaved));
}

void TFSNMP_Trap_Access::showProblemCell(const ConfigurationProblem &problem)
{
    // Problem rows and columns are 1-based. A row or column of 0 or below names no cell, and
    // problems from other parts are ignored.
    if (problem.row <= 0 || problem.column <= 0)
        return;
    if (problem.part == ConfigurationPart::ReadRules)
        focusCell(ACG_SNMP_Read, problem.row - 1, problem.column);
    if (problem.part == ConfigurationPart::WriteRules)
        focusCell(ACG_SNMP_Write, problem.row - 1, problem.column);
}

bool TFSNMP_Trap_Access::Controllo_dati()
{
    const SnmpCheckResult result = ::Controllo_dati(*ACG_SNMP_Read->gridModel(), *ACG_SNMP_Write->gridModel());
    if (result.ok())
        return true;
    // result.row counts from 1 while the grid counts from 0, hence the - 1.
    focusCell(result.table == SnmpTable::Read ? ACG_SNMP_Read : ACG_SNMP_Write, result.row - 1, result.column);
    showError(result.message);
    return false;
}

bool TFSNMP_Trap_Access::saveFile()
{
    // Only the used rows are written, so rows below the first blank Community Name are not saved.
    const SnmpRules rules{snmpReadGridRules(*ACG_SNMP_Read->gridModel()),
                          snmpWriteGridRules(*ACG_SNMP_Write->gridModel())};
    const FileResult written = writeSnmpTrapFile(workspace().snmpTrapPath, rules);
    if (written.ok)
        return true;
    showError(written.error);
    return false;
}

ColumnGrid *TFSNMP_Trap_Access::activeGrid() const
{
    // Any page other than the write page counts as the read page.
    return PageControl1->currentWidget() == TS_SNMP_Write ? ACG_SNMP_Write : ACG_SNMP_Read;
}

QString TFSNMP_Trap_Access::deleteRowQuestion(int rowNumber) const
{
    // The question is entry 3975 followed by the row number.
    return lng(3975) + QString::number(rowNumber);
}

void TFSNMP_Trap_Access::Btn_MapClick()
{
    // The OPC UA variables are read once, when the map is first made. On a failed read the map
    // gets an empty list along with the error text.
    if (!m_map) {
        QList<OpcUaVariable> variables;
        const FileResult read = readOpcUaServerFile(workspace().opcUaServerPath, &variables);
        if (!read.ok)
            variables.clear();
        m_map =
            new TFExchangeMap(this, {MapTable::ReadRules, MapTable::WriteRules}, [this, variables, error = read.error] {
                // Runs each time the map asks, so it always sees the grids as they stand.
                return MapConfiguration{
                    variables,
                    {snmpReadGridRules(*ACG_SNMP_Read->gridModel()), snmpWriteGridRules(*ACG_SNMP_Write->gridModel())},
                    error};
            });
        m_map->followModel(ACG_SNMP_Read->gridModel());
        m_map->followModel(ACG_SNMP_Write->gridModel());
        // The map gives 1-based rows. The focus goes to that rule's Position cell.
        connect(m_map, &TFExchangeMap::useChosen, this, [this](MapTable table, int row) {
            if (table == MapTable::ReadRules)
                focusCell(ACG_SNMP_Read, row - 1, kSnmpReadPositionColumn);
            else
                focusCell(ACG_SNMP_Write, row - 1, kSnmpWritePositionColumn);
        });
    }
    m_map->showMap();
}

TFExchangeMap *TFSNMP_Trap_Access::exchangeMap() const
{
    // Null until the map button is first used.
    return m_map;
}
